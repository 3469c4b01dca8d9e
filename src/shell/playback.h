#pragma once
// Playing a recorded game back.
#include "state/game.h"

namespace q {

void saisei(TQel3DKx& g);  // one recorded action replayed

}  // namespace q
