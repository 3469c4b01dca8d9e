#pragma once
// The scenes of the floors' event cells and of the hero's position.
#include "state/game.h"

namespace q {

void mevent(TQel3DKx& g);     // the event of the current floor's event cell
void ichicheck(TQel3DKx& g);  // position-triggered scenes

}  // namespace q
