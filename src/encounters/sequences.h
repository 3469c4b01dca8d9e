#pragma once
// The cut-scene frames of the opening and the ending.
#include "state/game.h"

namespace q {

void openning9(TQel3DKx& g);  // one frame of the stage the entry below names
void append(TQel3DKx& g);     // the ending's continue picture clicked: on to the next lap

}  // namespace q
