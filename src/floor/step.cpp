#include "encounters/encounters.h"
#include "floor/floor.h"
#include "shell/messages.h"
#include "state/engine.h"
#include "state/present.h"
#include "view/view.h"

namespace q {

namespace {

// The hero's neighbours in the order every check looks at them: up, left, right, down.
template <class F>
void eachNeighbour(const TStatusBlock& s, F&& f) {
  const int h = s.HeroY * 11 + s.HeroX;
  if (s.HeroY >= 1) f(h - 11, 0);
  if (s.HeroX >= 1) f(h - 1, 1);
  if (s.HeroX <= 9) f(h + 1, 2);
  if (s.HeroY <= 9) f(h + 11, 3);
}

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
  const int h = s.HeroY * 11 + s.HeroX;
  g.HeroCell = h;
  const int x = anchorX(h), y = anchorY(h);
  g.FrameA.copyFrom(g.BackFrameA, {x, y, x + 32, y + 32}, x, y);
  g.FrameB.copyFrom(g.BackFrameB, {x, y, x + 32, y + 32}, x, y);
  g.DrawX = x - (s.Facing == fcLeft ? 32 : 0);
  g.DrawY = y - (s.Facing == fcUp ? 32 : 0);
  for (int i = 0; i <= 16; ++i) {
    g.MaskIndex = 2 * i;
    yusyaidou(g);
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

namespace {

void clearMonsterPanel(TQel3DKx& g) {
  for (qp::Memo* m : {&g.form.Memo8, &g.form.Memo5, &g.form.Memo6, &g.form.Memo7, &g.form.Memo13}) m->setText("");
  g.form.Image31.Visible = false;
  g.setStatusText(catalogueText(g.Language, 243));
  disp(g);
}

// Faces the hero away from the stairs of `code` beside him; the last match wins.
void faceAwayFrom(TQel3DKx& g, int code) {
  static constexpr int32_t kAway[4] = {fcDown, fcRight, fcLeft, fcUp};
  eachNeighbour(g.Status, [&](int cell, int side) {
    g.MaskIndex = cell;
    if (g.cells()[cell] == code) g.Status.Facing = kAway[side];
  });
}

void placeOnArrival(TQel3DKx& g, uint8_t cell) {
  g.Status.HeroX = cell % 11;
  g.Status.HeroY = (cell / 11) % 11;
}

void fairyLeaves(TQel3DKx& g, std::initializer_list<std::pair<int, int>> places) {
  for (const auto& [floor, cell] : places)
    if (g.Tower[static_cast<size_t>(floor)].Cells[cell] == ccFairy) g.Tower[static_cast<size_t>(floor)].Cells[cell] = ccFloor;
}

}  // namespace

void kaidanupcheck(TQel3DKx& g) { faceAwayFrom(g, ccStairsDown); }

void kaidandowncheck(TQel3DKx& g) {
  g.StatusCode = 0;
  faceAwayFrom(g, ccStairsUp);
}

void kaidanup(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  clearMonsterPanel(g);
  fairyLeaves(g, {{20, 49}, {25, 71}, {40, 60}});
  s.Floor = s.Floor == 43 ? 45 : std::min(s.Floor + 1, 50);
  if (s.Floor > s.MaxFloor) s.MaxFloor = s.Floor;
  turnwork(g);
  placeOnArrival(g, g.floorRecord().UpArrivalCell);
  kaidanupcheck(g);
  g.setStatusText(catalogueText(g.Language, 134));
  mhyouji(g);
}

void kaidandown(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  clearMonsterPanel(g);
  fairyLeaves(g, {{25, 71}, {49, 16}});
  s.Floor = s.Floor == 45 ? 43 : std::max(s.Floor - 1, 0);
  if (s.MaxFloor == 29 && s.Floor == 28) {  // the thief waits on floor 29
    uint8_t* f29 = g.Tower[29].Cells;
    f29[38] = f29[27] = ccFloor;
    f29[17] = ccThief;
  }
  turnwork(g);
  placeOnArrival(g, g.floorRecord().DownArrivalCell);
  kaidandowncheck(g);
  g.setStatusText(catalogueText(g.Language, 135));
  mhyouji(g);
}

}  // namespace q
