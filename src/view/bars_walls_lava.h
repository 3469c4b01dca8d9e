#pragma once
// The frames of prison bars that open, a wall that sinks or rises and lava that cools.
#include "state/game.h"

namespace q {

// Each draws frame ImageIndex of the door entry on top into the layers, the cell's sprite anchor
// in DrawX, DrawY.
void barsFrame(TQel3DKx& g);  // the bars rise out of sight, or sink and slide edge on
void wallFrame(TQel3DKx& g);  // dkWallCollapse or dkWallRise, in all five layers
void lavaFrame(TQel3DKx& g);  // dkLavaLeft .. dkLavaAbove: the floor spreads from the hero's side

}  // namespace q
