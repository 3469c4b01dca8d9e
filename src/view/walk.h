#pragma once
// A one-cell walk's strip, the hero's or a monster's: where it lies, the walker in it, the walls before him.
#include "platform/picture.h"
#include "state/game.h"

namespace q {

// The code dr rows and dc columns from a cell; beyond the grid the border wall.
int neighbourCode(TQel3DKx& g, int cell, int dr, int dc);

// Directions are numbered as Facing: 1 down, 2 left, 3 right, 4 up.
// The strip of a walk from `from` in the frames: across, 64 x 32 from the sprite anchor of the
// left cell of the two; up and down, 48 x 64 from the upper cell's anchor moved 16 left. Empty
// for any other direction.
qp::Rect walkStrip(int from, int direction);
// The walker's 32 x 32 box in the strip h pixels along the way; up and down he moves 16 pixels
// sideways per 32 of height, along the shear of the grid.
qp::Rect walkerInStrip(int direction, int h);

// The back frame of the phase in FrameOffset, or none for any other value.
const qp::Picture* phaseBackFrame(TQel3DKx& g);
// The scratch pictures at the size a routine wants them, reused: BlockBitmap w x h, white as a
// fresh picture is unless the back frame will cover it whole; ImageBitmap and MaskBitmap 32 x 32.
void sizeScratch(TQel3DKx& g, int w, int h, bool covered);
// The back frame at (fromX, fromY) seen again through wall-front mask m (ImageList3) over the
// block's `to`: where the wall stands in front of the walker.
void wallFront(TQel3DKx& g, const qp::Picture& back, int m, int fromX, int fromY, const qp::Rect& to);
// The fronts of the walls before a walker leaving `from`, laid over the strip in BlockBitmap from
// `back`, the phase's back frame; the strip lies at (x, y) of the frames.
void walkWallFronts(TQel3DKx& g, int from, int direction, const qp::Picture& back, int x, int y);
// Whether every one of those fronts is laid straight from the back frame, through a mask of its
// own size, as it is on the grid.
bool wallFrontsStraight(TQel3DKx& g, int from, int direction, const qp::Picture& back, int x, int y);
// Those fronts laid straight over `clip` of the strip alone, for a block that holds them laid
// everywhere else already (as the back frame does: a front leaves it as it is).
void walkWallFrontsWithin(TQel3DKx& g, int from, int direction, const qp::Picture& back, int x, int y,
                          const qp::Rect& clip);

}  // namespace q
