#pragma once
// Movement and floor events.
#include "state/game.h"

namespace q {

void handan(TQel3DKx& g);      // the judgement of the cell ahead (TargetCell)
void idou(TQel3DKx& g);        // the hero walks one cell to TargetCell
void kaidanup(TQel3DKx& g);    // up the stairs: the next floor, the hero placed, redrawn
void kaidandown(TQel3DKx& g);  // down the stairs
void turnmodosu(TQel3DKx& g);  // turns the current floor back to its canonical layout
void turnwork(TQel3DKx& g);    // turns the current floor to ChosenRotation
void turnichi(TQel3DKx& g, int cell);  // TurnCell := the canonical cell as turned by Rotation
void mevent(TQel3DKx& g);      // the event of the current floor's event cell
void ichicheck(TQel3DKx& g);   // position-triggered scenes
void doorcheck(TQel3DKx& g);   // the floor-39 tile puzzle at a door
void moncheck(TQel3DKx& g);    // the checks after a battle

// A fixed cell of the current floor's canonical layout, turned as the floor now is.
inline int turn(TQel3DKx& g, int cell) {
  turnichi(g, cell);
  return g.Status.TurnCell;
}

}  // namespace q
