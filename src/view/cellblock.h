#pragma once
// One cell redrawn in place: its 48 x 64 block for a layer and its 32 x 32 sprite box.
#include "state/game.h"

namespace q {

class BlockRecipe;

void kabe(TQel3DKx& g);         // one cell's 48 x 64 block for BlockMode
void kabe2(TQel3DKx& g);        // the same for a cell redrawn outside a script
// The drawings of the cell's block for BlockMode written into the recipe, the registers set as
// drawing it sets them.
void recordCellBlock(TQel3DKx& g, int cell, BlockRecipe& recipe);
// Whether the hero reaches into the cell's block: only then do its blocks for FrameA and FrameB
// differ from those for the back frames.
bool heroInCellBlock(TQel3DKx& g, int cell);
void d3iconmake(TQel3DKx& g);   // the 32 x 32 picture of a cell
void d3iconmake2(TQel3DKx& g);  // fronts of neighbouring walls and door edges over a sprite box
// BlockBitmap, ImageBitmap and MaskBitmap made 32 x 32, keeping what lies inside.
void sizeSpriteBox(TQel3DKx& g);

}  // namespace q
