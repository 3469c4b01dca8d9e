#pragma once
// Zeno, the sergeants and the sorcerers wiped in where they appear.
#include "state/game.h"

namespace q {

void zenolivework(TQel3DKx& g);      // Zeno wiped in at the cell in ImageIndex
void madoushilivework(TQel3DKx& g);  // four sergeants at ScratchB, ScratchA, MaskIndex, ImageIndex
void madoushi2(TQel3DKx& g);         // the ring of sorcerers

}  // namespace q
