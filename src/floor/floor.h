#pragma once
// Movement and floor events.
#include "state/game.h"

namespace q {

void handan(TQel3DKx& g);      // the judgement of the cell ahead (TargetCell)
void idou(TQel3DKx& g);        // the hero walks one cell to TargetCell
void kaidanup(TQel3DKx& g);    // up the stairs: the next floor, the hero placed, redrawn
void kaidandown(TQel3DKx& g);  // down the stairs
void kaidanupcheck(TQel3DKx& g);    // faces the hero away from the stairs down beside him
void kaidandowncheck(TQel3DKx& g);  // faces the hero away from the stairs up beside him
void mmes(TQel3DKx& g);        // StatusCode := the notice for the cell in MaskIndex
void turnmodosu(TQel3DKx& g);  // turns the current floor back to its canonical layout
void turnwork(TQel3DKx& g);    // turns the current floor to ChosenRotation
void turnichi(TQel3DKx& g, int cell);  // TurnCell := the canonical cell as turned by Rotation
int kturn(TQel3DKx& g, int cell);       // the same, returned
int kturnMap(int cell);                 // one clockwise quarter turn: (r, k) -> (k, 10 - r)
// One quarter turn of the floor as the turn buttons and the Page keys make it (right: clockwise),
// without the buttons' own steps; refused on the floors that never turn.
void turnfloor(TQel3DKx& g, bool right);
void BitBtn5Click(TQel3DKx& g);  // turn right (also BitBtn1)
void BitBtn6Click(TQel3DKx& g);  // turn left (also BitBtn2)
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
