#pragma once
// The frames of a wall that sinks or rises.
#include "state/game.h"

namespace q {

// Each draws frame ImageIndex of the door entry on top into the layers, the cell's sprite anchor
// in DrawX, DrawY.
void wallFrame(TQel3DKx& g);  // dkWallCollapse or dkWallRise, in all five layers

}  // namespace q
