#pragma once
// The cut-scene frames of the opening and the ending.
#include "state/game.h"

namespace q {

void openning9(TQel3DKx& g);  // one frame of the stage the entry below names
// The ending's continue button clicked (or Enter while it shows): the screen cleared, the ending
// script goes on to the next lap.
void append(TQel3DKx& g);
void image34click(TQel3DKx& g);  // the continue button's click

}  // namespace q
