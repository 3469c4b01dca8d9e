#pragma once
// A new game: the start values, the tower, the controls and the first picture.
#include "state/game.h"

namespace q {

void syokidata(TQel3DKx& g);   // start values and the initial tower
void syokidata2(TQel3DKx& g);  // controls, script stack and work state reset for the state now held
void gameover(TQel3DKx& g);    // a new game from the Lap and Continue the caller left

}  // namespace q
