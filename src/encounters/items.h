#pragma once
// The item cursor and the use of the item under it.
#include "state/game.h"

namespace q {

void itemichiwork(TQel3DKx& g, int way);  // the item cursor: brought into range, moved, shown
void useItemAtCursor(TQel3DKx& g);        // Enter on the item under the cursor

}  // namespace q
