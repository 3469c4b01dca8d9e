#include "floor/step.h"

#include "encounters/magic.h"
#include "state/uilock.h"
#include "view/hero.h"
#include "view/panels.h"
#include "view/present.h"

namespace q {

namespace {

bool isStairs(int code) { return code == ccStairsUp || code == ccStairsDown; }

}  // namespace

void mmes(TQel3DKx& g) {
  if (!validCell(g.MaskIndex)) return;
  switch (g.cells()[g.MaskIndex]) {
    case 11: case 12: g.StatusCode = 19; break;
    case 13: g.StatusCode = 52; break;
    case 16: case 18: g.StatusCode = 24; break;
    case 19: case 20: g.StatusCode = 13; break;
    case 21: case 22: g.StatusCode = 15; break;
    case 23: case 24: g.StatusCode = 14; break;
    case 25: case 26: g.StatusCode = 12; break;
    case 151: case 152: g.StatusCode = 110; break;
    case 153: case 154: g.StatusCode = 111; break;
    default: break;
  }
}

void idou(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  if (!validCell(g.TargetCell)) return;
  const int h = s.heroCell();
  g.HeroCell = h;
  const int x = anchorX(h), y = anchorY(h);
  g.FrameA.copyFrom(g.BackFrameA, {x, y, x + 32, y + 32}, x, y);
  g.FrameB.copyFrom(g.BackFrameB, {x, y, x + 32, y + 32}, x, y);
  g.DrawX = x - (s.Facing == fcLeft ? 32 : 0);
  g.DrawY = y - (s.Facing == fcUp ? 32 : 0);
  for (int i = 0; i <= 16; ++i) {
    g.MaskIndex = 2 * i;
    // The frames between FrameA's 8-pixel jumps go into FrameB, which the window does not show
    // during the walk, each over the last in the same strip: only the one at 32 stays.
    if (g.MaskIndex % 8 == 0) yusyaidou(g);
    presentView(g, g.FrameA);
    g.host.showFrame();
  }
  s.HeroX = g.TargetCell % 11;
  s.HeroY = g.TargetCell / 11;
  const int to = g.TargetCell;
  g.DrawX = anchorX(to);
  g.DrawY = anchorY(to);
  yusyahyouji1(g);
  g.ScratchA = 0;
  g.BlockMode = 0;
  g.StatusCode = 0;
  g.ImageIndex = to;
  // A step onto stairs leaves the floor at once: a spell would act on the next floor's cells.
  if (!isStairs(g.cells()[to])) {
    if (s.Floor48Event != 1) {
      eachNeighbour(s, [&](int cell, int) {
        g.MaskIndex = cell;
        mmes(g);
        if (g.StatusCode != 110 && g.StatusCode != 111) return;
        g.BlockMode = 2 * (cell - to);
        mazyutu1(g);
      });
    }
    if (s.ShieldFound[5] == 0) {
      const uint8_t* c = g.cells();
      if (s.HeroX >= 1 && s.HeroX <= 9 && c[to - 1] == ccMagicSergeant && c[to + 1] == ccMagicSergeant) madoushi1(g);
      if (s.HeroY >= 1 && s.HeroY <= 9 && c[to - 11] == ccMagicSergeant && c[to + 11] == ccMagicSergeant) madoushi1(g);
    }
  }
  if (g.ScratchA == 0) {
    g.StatusCode = 0;
    eachNeighbour(s, [&](int cell, int) {
      g.MaskIndex = cell;
      mmes(g);
    });
    disp(g);
  }
  if (g.inPlayback() && g.Script.top >= 1) timer2on(g);
}

}  // namespace q
