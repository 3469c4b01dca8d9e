#pragma once
// The frames of prison bars that open and of a wall that sinks or rises.
#include "state/game.h"

namespace q {

// Each draws frame ImageIndex of the door entry on top into the layers, the cell's sprite anchor
// in DrawX, DrawY.
void barsFrame(TQel3DKx& g);  // the bars rise out of sight, or sink and slide edge on
void wallFrame(TQel3DKx& g);  // dkWallCollapse or dkWallRise, in all five layers

}  // namespace q
