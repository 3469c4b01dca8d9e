#pragma once
// The start-up prologue: a little figure walks into the picture on Timer4, then the first game
// starts.
#include "state/game.h"

namespace q {

void Timer4Timer(TQel3DKx& g);   // one step of the prologue
// Ends the prologue at once, its picture no longer sizing itself, leaving the game to whoever
// stops it: New game, Load and Play call it before they set up their game.
void stopPrologue(TQel3DKx& g);

}  // namespace q
