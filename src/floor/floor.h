#pragma once
// Movement and floor events.
#include "state/game.h"

namespace q {

void idou(TQel3DKx& g);        // the hero walks one cell to TargetCell
void turnmodosu(TQel3DKx& g);  // turns the current floor back to its canonical layout
void turnwork(TQel3DKx& g);    // turns the current floor to ChosenRotation
void turnichi(TQel3DKx& g, int cell);  // TurnCell := the canonical cell as turned by Rotation
void moncheck(TQel3DKx& g);    // the checks after a battle

}  // namespace q
