#pragma once
// The checks after a battle and the tile puzzle at a door.
#include "state/game.h"

namespace q {

void doorcheck(TQel3DKx& g);  // the floor-39 tile puzzle at a door
void moncheck(TQel3DKx& g);   // the checks after a battle
// Floor 24 opens its way to the last scene once the doll is seen and the master of floor 25 beaten.
void openFloor24(TQel3DKx& g);

}  // namespace q
