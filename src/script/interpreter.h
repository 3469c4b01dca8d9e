#pragma once
// The interpreter: one tick of Timer2, and each script step handed to its subsystem.
#include "state/game.h"

namespace q {

void timer2timer(TQel3DKx& g);  // one tick of Timer2: up to two steps
void stackwork(TQel3DKx& g);    // runs the top entry and pops it

}  // namespace q
