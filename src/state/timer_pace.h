#pragma once
// The pace of the main window's timers, from the game speed of the options.
#include "state/game.h"

namespace q {

// Timer1 = Speed x 6 ms; Timer2 the same, or two thirds of it during a playback; Timer3 and
// Timer5 the same as Timer1.
void paceTimers(TQel3DKx& g);

}  // namespace q
