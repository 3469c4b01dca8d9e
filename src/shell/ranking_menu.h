#pragma once
// The main window's Ranking menu.
#include "state/game.h"

namespace q {

// The running game handed to the ranking window through the backup slot, with no board chosen
// and no entry pending, and the window shown; a backup that cannot be written opens nothing.
void HighScore1Click(TQel3DKx& g);

}  // namespace q
