#pragma once
// Doors, gates, bars, walls and lava that open, close, collapse or cool in sixteen frames.
#include "state/game.h"

namespace q {

enum TDoorKind : int16_t {
  dkYellowDoor = 1,
  dkBlueDoor = 2,
  dkRedDoor = 3,
  dkGateOpen = 4,
  dkGateClose = 5,
  dkPrisonBars = 6,
  dkWallCollapse = 7,
  dkWallRise = 8,
  dkLavaLeft = 9,
  dkLavaRight = 10,
  dkLavaBelow = 11,
  dkLavaAbove = 12,
};

void doorstackin(TQel3DKx& g);  // expands the door entry on top into its 16 frames
void dooropen(TQel3DKx& g);     // one frame of a door-like animation

}  // namespace q
