#pragma once
// Turning the floor by quarter turns, and the turned place of a fixed cell.
#include "state/game.h"

namespace q {

void turnmodosu(TQel3DKx& g);  // turns the current floor back to its canonical layout
void turnwork(TQel3DKx& g);    // turns the current floor to ChosenRotation
void turnichi(TQel3DKx& g, int cell);  // TurnCell := the canonical cell as turned by Rotation
int kturn(TQel3DKx& g, int cell);       // the same, returned
int kturnMap(int cell);                 // one clockwise quarter turn: (r, k) -> (k, 10 - r)
// One quarter turn of the floor as the turn buttons and the Page keys make it (right: clockwise),
// without the buttons' own steps; refused on the floors that never turn.
void turnfloor(TQel3DKx& g, bool right);
// The quarter turn itself, hero, facing and cells, and the redraw; a replay turns any floor.
void quarterTurnFloor(TQel3DKx& g, bool right);
void BitBtn5Click(TQel3DKx& g);  // turn right (also BitBtn1)
void BitBtn6Click(TQel3DKx& g);  // turn left (also BitBtn2)

// A fixed cell of the current floor's canonical layout, turned as the floor now is.
inline int turn(TQel3DKx& g, int cell) {
  turnichi(g, cell);
  return g.Status.TurnCell;
}

}  // namespace q
