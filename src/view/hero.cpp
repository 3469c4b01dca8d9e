// The hero: never part of a layer, drawn into FrameA and FrameB over the background that the back
// frames keep, with the walls and doors in front of him laid back over him.
#include "view/hero.h"

#include <array>
#include <utility>

#include "view/floor_picture.h"

namespace q {

namespace {

const qp::Rect kBox{0, 0, 32, 32};

// The code of the cell dr rows and dc columns from the hero; beyond the grid the border wall.
int heroNeighbour(TQel3DKx& g, int dr, int dc) {
  const int r = g.Status.HeroY + dr, c = g.Status.HeroX + dc;
  return r >= 0 && r <= 10 && c >= 0 && c <= 10 ? g.cells()[r * 11 + c] : int{ccWall};
}
bool wallNear(TQel3DKx& g, int dr, int dc) { return isWall(heroNeighbour(g, dr, dc)); }

int standingBase(int facing) { return facing >= 1 && facing <= 4 ? 217 + 8 * (facing - 1) : -1; }

// The back frame of the phase in FrameOffset, or none for any other value.
const qp::Picture* backFrame(TQel3DKx& g) {
  return g.FrameOffset == 0 ? &g.BackFrameA : g.FrameOffset == 1 ? &g.BackFrameB : nullptr;
}

// The scratch pictures at the size a routine wants them, reused; the block starts white, as a
// fresh picture does, unless the back frame will cover it whole.
void scratch(TQel3DKx& g, int w, int h, bool covered) {
  g.BlockBitmap.setSize(w, h);
  if (!covered) g.BlockBitmap.fillWhite({0, 0, w, h});
  g.ImageBitmap.setSize(32, 32);
  g.MaskBitmap.setSize(32, 32);
}

bool inside(const qp::Rect& r, const qp::Picture& p) {
  return r.left >= 0 && r.top >= 0 && r.right <= p.width() && r.bottom <= p.height();
}

// ImageList1 picture n composed with its mask, the next picture of the same list, over the block's
// `place`; nothing when they are not in the list.
void heroPose(TQel3DKx& g, int n, const qp::Rect& place) {
  overlay(g, g.ImageList1.tile(n), g.ImageList1.tile(n + 1), kBox, place);
}

// The back frame at (fromX, fromY) seen again through wall-front mask m over the block's `to`:
// where the wall stands in front of the hero.
void wallFront(TQel3DKx& g, const qp::Picture& back, int m, int fromX, int fromY, const qp::Rect& to) {
  const qp::Picture* mask = g.ImageList3.tile(m);
  if (!mask) return;
  const qp::Rect from{fromX, fromY, fromX + 32, fromY + 32};
  g.PieceRect = kBox;
  g.PlaceRect = to;
  // Straight from the back frame when the box lies inside it, as it always does on the grid.
  if (inside(from, back) && inside(to, g.BlockBitmap) && mask->width() == 32 && mask->height() == 32) {
    g.BlockBitmap.compose(to, back, fromX, fromY, *mask, 0, 0, true);
    return;
  }
  g.ImageBitmap.copyRect(kBox, back, from);
  g.ImageList3.drawInto(g.MaskBitmap, m);
  kasanegaki(g);
}

// One wall front of a walking strip: laid when the cell dr, dc from the hero is a wall.
struct StripFront {
  int dr, dc, mask;
  qp::Rect to;  // in the strip; the back frame is read at the same place
};

struct Walk {
  int width, height, left;           // the strip, and how far left of DrawX it starts
  std::array<StripFront, 5> fronts;  // in the order they are laid
};

// By Facing.
constexpr Walk kWalks[5] = {
    {},
    {48, 64, 16, {{{0, 1, 166, {16, 0, 48, 32}}, {1, 1, 177, {16, 16, 48, 48}}, {1, 1, 179, {16, 32, 48, 64}},
                   {2, 0, 168, {0, 32, 32, 64}}, {2, 1, 181, {16, 32, 48, 64}}}}},  // down
    {64, 32, 0, {{{0, 1, 166, {32, 0, 64, 32}}, {1, -1, 168, {0, 0, 32, 32}}, {1, 0, 167, {0, 0, 32, 32}},
                  {1, 0, 168, {32, 0, 64, 32}}, {1, 1, 167, {32, 0, 64, 32}}}}},  // left
    {64, 32, 0, {{{0, 2, 166, {32, 0, 64, 32}}, {1, 0, 168, {0, 0, 32, 32}}, {1, 1, 167, {0, 0, 32, 32}},
                  {1, 1, 168, {32, 0, 64, 32}}, {1, 2, 167, {32, 0, 64, 32}}}}},  // right
    {48, 64, 0, {{{-1, 1, 166, {16, 0, 48, 32}}, {0, 1, 177, {16, 16, 48, 48}}, {0, 1, 179, {16, 32, 48, 64}},
                  {1, 0, 168, {0, 32, 32, 64}}, {1, 1, 181, {16, 32, 48, 64}}}}},  // up
};

// Where the hero stands in the strip h pixels along the way; up and down he moves 16 pixels
// sideways per 32 of height, along the shear of the grid.
qp::Rect heroInStrip(int facing, int h) {
  switch (facing) {
    case fcDown: return {16 - h / 2, h, 48 - h / 2, h + 32};
    case fcLeft: return {32 - h, 0, 64 - h, 32};
    case fcRight: return {h, 0, h + 32, 32};
    default: return {h / 2, 32 - h, h / 2 + 32, 64 - h};
  }
}

// The walking strip for the offset in MaskIndex, pose ImageIndex, phase FrameOffset.
void walkingStrip(TQel3DKx& g, int facing) {
  const Walk& w = kWalks[facing];
  const int x = g.DrawX - w.left, y = g.DrawY;
  const qp::Picture* back = backFrame(g);
  const qp::Rect strip{x, y, x + w.width, y + w.height};
  scratch(g, w.width, w.height, back && inside(strip, *back));
  if (back) g.BlockBitmap.copyRect({0, 0, w.width, w.height}, *back, strip);
  heroPose(g, g.ImageIndex, heroInStrip(facing, g.MaskIndex));
  if (!back) return;
  for (const StripFront& f : w.fronts)
    if (wallNear(g, f.dr, f.dc)) wallFront(g, *back, f.mask, x + f.to.left, y + f.to.top, f.to);
}

void yusyai1(TQel3DKx& g) { walkingStrip(g, fcDown); }
void yusyai2(TQel3DKx& g) { walkingStrip(g, fcLeft); }
void yusyai3(TQel3DKx& g) { walkingStrip(g, fcRight); }
void yusyai4(TQel3DKx& g) { walkingStrip(g, fcUp); }

}  // namespace

void yusyahyouji(TQel3DKx& g) {
  const int hx = g.Status.HeroX, hy = g.Status.HeroY;
  const int x = 216 + 32 * hx - 16 * hy, y = 48 + 32 * hy;
  const qp::Picture* back = backFrame(g);
  const qp::Rect box{x, y, x + 32, y + 32};
  scratch(g, 32, 32, back && inside(box, *back));
  if (back) g.BlockBitmap.copyRect(kBox, *back, box);
  heroPose(g, g.ImageIndex, kBox);
  // Walls in front of him, and the top rows of the doors in front of his feet, in the order the
  // full redraw lays them: the wall below right covers the door below.
  if (back && wallNear(g, 0, 1)) wallFront(g, *back, 166, x, y, kBox);
  if (back && wallNear(g, 1, 0)) wallFront(g, *back, 168, x, y, kBox);
  const int below = heroNeighbour(g, 1, 0), belowRight = heroNeighbour(g, 1, 1);
  if (isDoor(below) && g.ImageList1.tile(below - 1)) {
    g.ImageList1.drawInto(g.ImageBitmap, below - 1);
    g.BlockBitmap.copyRect({0, 30, 17, 32}, g.ImageBitmap, {15, 0, 32, 2});
  }
  if (back && wallNear(g, 1, 1)) wallFront(g, *back, 167, x, y, kBox);
  const bool sideView = wallNear(g, 0, 1) && wallNear(g, 2, 1);
  if (hx != 10 && isDoor(belowRight) && !sideView && g.ImageList1.tile(belowRight - 1)) {
    g.ImageList1.drawInto(g.ImageBitmap, belowRight - 1);
    g.BlockBitmap.copyRect({17, 30, 32, 32}, g.ImageBitmap, {0, 0, 15, 2});
  }
  // A side-view door below right stands in front of him where the wall to his right leaves off.
  if (isDoor(belowRight) && sideView && g.ImageList4.tile(belowRight + 47) && g.ImageList3.tile(172)) {
    for (const auto& [from, to] : {std::pair<qp::Rect, qp::Rect>{{0, 0, 18, 16}, {14, 16, 32, 32}},
                                   {{0, 0, 16, 16}, {16, 16, 32, 32}},
                                   {{0, 0, 14, 16}, {18, 16, 32, 32}}})
      overlay(g, g.ImageList4.tile(belowRight + 47), g.ImageList3.tile(172), from, to);
  }
}

void yusyahyouji1(TQel3DKx& g) {
  const int b = standingBase(g.Status.Facing);
  if (b < 0) return;
  g.MaskIndex = 216 + 32 * g.Status.HeroX - 16 * g.Status.HeroY;
  g.ScratchA = 48 + 32 * g.Status.HeroY;
  g.ImageIndex = b;
  g.FrameOffset = 1;
  yusyahyouji(g);
  g.FrameB.copyFrom(g.BlockBitmap, kBox, g.MaskIndex, g.ScratchA);
  g.ImageIndex = b + 2;
  g.FrameOffset = 0;
  yusyahyouji(g);
  g.FrameA.copyFrom(g.BlockBitmap, kBox, g.MaskIndex, g.ScratchA);
}

void yusyaidou(TQel3DKx& g) {
  const int facing = g.Status.Facing;
  const int b = standingBase(facing);
  if (b < 0) return;
  const int h = g.MaskIndex;
  static void (*const kStrip[5])(TQel3DKx&) = {nullptr, yusyai1, yusyai2, yusyai3, yusyai4};  // by Facing
  void (*const strip)(TQel3DKx&) = kStrip[facing];
  const int left = kWalks[facing].left;
  auto frame = [&](int pose, int phase, qp::Picture& target) {
    g.ImageIndex = pose;
    g.FrameOffset = phase;
    strip(g);
    target.copyFrom(g.BlockBitmap, {0, 0, g.BlockBitmap.width(), g.BlockBitmap.height()}, g.DrawX - left, g.DrawY);
  };
  // FrameA, which the window shows during the walk, moves in 8-pixel jumps.
  if (h % 8 == 0)
    frame(b, 0, g.FrameA);
  else
    frame(b + 2, 1, g.FrameB);
  if (h == 32) frame(b + 2, 1, g.FrameB);
}

int restingPose(int facing) { return facing >= 1 && facing <= 4 ? 221 + 8 * (facing - 1) : -1; }

}  // namespace q
