#pragma once
// The vampire's appearance among his bats.
#include "state/game.h"

namespace q {

void banpaiawork(TQel3DKx& g);       // composes one frame of the appearance in BlockBitmap
void drawVampireFrame(TQel3DKx& g);  // sub-command 4: that frame in both frames, shown

}  // namespace q
