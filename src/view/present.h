#pragma once
// Showing a frame of the floor picture in the window, and where a cell's sprite stands in it.
#include "state/game.h"

namespace q {

// The sprite anchor of a cell of the current floor in the frame pictures.
inline int anchorX(int cell) { return 216 + 32 * (cell % 11) - 16 * (cell / 11); }
inline int anchorY(int cell) { return 48 + 32 * (cell / 11); }

// Copies the 550-pixel view of a frame onto the window's client picture at (125, ViewTop). Shown
// again, the frame costs only what was drawn in it since (qp::Picture::copyFrom).
void presentView(TQel3DKx& g, const qp::Picture& frame);

}  // namespace q
