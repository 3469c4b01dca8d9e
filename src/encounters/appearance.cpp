/*
 * Queues the steps that wipe monsters in through rising mask numbers, ending at 215. Each routine
 * readies the 32 by 32 bitmaps and the timer, then builds one order and pushes it whole. Where
 * several cells take part, each mask goes to all of them before the next mask, so the sprites
 * appear together.
 */
#include "encounters/appearance.h"

#include "floor/turn.h"
#include "state/producer.h"
#include "state/uilock.h"

namespace q {

namespace {

void prepare(TQel3DKx& g) {
  g.BlockBitmap.setSize(32, 32);
  g.ImageBitmap.setSize(32, 32);
  g.MaskBitmap.setSize(32, 32);
  g.PieceRect = {0, 0, 32, 32};
  timer2on(g);
}

// One wipe frame: the sprite of `code` at `cell` through mask m, over its data entry.
void frame(RunOrder& r, int cell, int mask, int code) { r.step(skSpriteFrame, cell, mask).step(skPause, 6, code); }

}  // namespace

void zenolivework(TQel3DKx& g) {
  prepare(g);
  RunOrder r(g);
  r.step(skSound, se3F).pause();
  for (int m = 199; m <= 215; ++m) frame(r, g.ImageIndex, m, ccZeno);
  r.push();
}

void madoushilivework(TQel3DKx& g) {
  const int cells[4] = {g.ImageIndex, g.MaskIndex, g.ScratchA, g.ScratchB};
  for (int c : cells)
    if (validCell(c)) g.cells()[c] = ccMagicSergeant;
  prepare(g);
  RunOrder r(g);
  r.step(skSound, se3F).pause();
  for (int m : {200, 202, 204, 208, 215})
    for (int c : cells) frame(r, c, m, ccMagicSergeant);
  r.push();
}

void madoushi2(TQel3DKx& g) {
  int ring[8];
  int i = 0;
  // The eight cells around cell 27 on rows of eleven, each turned by kturn before use.
  for (int c : {15, 16, 17, 28, 39, 38, 37, 26}) ring[i++] = kturn(g, c);
  for (int c : ring) g.cells()[c] = ccMagicSergeant;
  prepare(g);
  RunOrder r(g);
  for (int m : {200, 202, 204, 206, 208, 210, 212, 215})
    for (int c : ring) frame(r, c, m, ccMagicSergeant);
  r.push();
}

}  // namespace q
