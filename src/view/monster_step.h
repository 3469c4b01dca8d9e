#pragma once
// A monster or character sliding one cell in a scripted scene.
#include "state/game.h"

namespace q {

// The step on top: the walker from Arg1 to the neighbouring Arg2 in 32 positions, drawn back to
// back into the four frames and the window; then the codes move. Between cells that are no
// neighbours the codes move at once and both cells are rebuilt. The entry is not popped.
void monidou(TQel3DKx& g);
// The strip of the step on top at offset MaskIndex in BlockBitmap: the back frame of the phase
// FrameOffset, the walker's first cell cleared, the doors above behind him, walker ImageIndex.
void monidouwork(TQel3DKx& g);
// The walls and door edges in front of the walker laid over the strip, and the hero beside an
// upright strip kept; Price tells where he stands: 0 nowhere, 1 left of it, 2 right of it.
void monidoud3(TQel3DKx& g);

}  // namespace q
