#pragma once
// The keys and presses of the main window, and the hero's moves they make.
#include "state/game.h"

namespace q {

// The keys the game takes (virtual-key codes).
enum : int { kVkEnter = 13, kVkEscape = 27, kVkPrior = 33, kVkNext = 34, kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40 };

// A move of the hero in a direction of MoveDirection's numbering (1 up, 2 left, 3 right, 4 down),
// as the arrow keys and the mouse make it; refused while input is locked.
void heromove(TQel3DKx& g, int direction);
// The same move without the guard and unrecorded, as a replay makes it: the hero turned that
// way, and the cell ahead judged unless he stands on the edge.
void stepToward(TQel3DKx& g, int direction);
void formkeydown(TQel3DKx& g, int key);
void formonmousedown(TQel3DKx& g, int x, int y);  // a left press, client coordinates

}  // namespace q
