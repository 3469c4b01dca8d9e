#pragma once
// The fairy and her rating of the player.
#include "state/game.h"

namespace q {

void yousei(TQel3DKx& g);  // the fairy

}  // namespace q
