#pragma once
// The idle clock: the floor picture shown, the hero drawn, a playback step taken.
#include "state/game.h"

namespace q {

void Timer1Timer(TQel3DKx& g);

}  // namespace q
