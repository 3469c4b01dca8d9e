// The hero: never part of a layer, drawn into FrameA and FrameB over the background that the back
// frames keep, with the walls and doors in front of him laid back over him.
#include "view/hero.h"

#include <utility>

#include "view/floor_picture.h"
#include "view/walk.h"

namespace q {

namespace {

const qp::Rect kBox{0, 0, 32, 32};

int heroNeighbour(TQel3DKx& g, int dr, int dc) { return neighbourCode(g, g.Status.heroCell(), dr, dc); }
bool wallNear(TQel3DKx& g, int dr, int dc) { return isWall(heroNeighbour(g, dr, dc)); }

int standingBase(int facing) { return facing >= 1 && facing <= 4 ? 217 + 8 * (facing - 1) : -1; }

bool inside(const qp::Rect& r, const qp::Picture& p) {
  return r.left >= 0 && r.top >= 0 && r.right <= p.width() && r.bottom <= p.height();
}

// ImageList1 picture n composed with its mask, the next picture of the same list, over the block's
// `place`; nothing when they are not in the list.
void heroPose(TQel3DKx& g, int n, const qp::Rect& place) {
  overlay(g, g.ImageList1.tile(n), g.ImageList1.tile(n + 1), kBox, place);
}

// How far left of DrawX the strip starts: DrawX is the anchor of his cell, moved back a cell when
// he walks left.
int stripLeft(int facing) { return facing == fcDown ? 16 : 0; }

// The walking strip for the offset in MaskIndex, pose ImageIndex, phase FrameOffset.
void walkingStrip(TQel3DKx& g, int facing) {
  const qp::Rect shape = walkStrip(g.Status.heroCell(), facing);
  const int x = g.DrawX - stripLeft(facing), y = g.DrawY;
  const qp::Picture* back = phaseBackFrame(g);
  const qp::Rect strip{x, y, x + shape.width(), y + shape.height()};
  const qp::Rect walker = walkerInStrip(facing, g.MaskIndex);
  const int from = g.Status.heroCell();
  const bool covered = back && inside(strip, *back);
  sizeScratch(g, strip.width(), strip.height(), covered);
  TQel3DKx::StripDrawn& last = g.HeroStrip;
  // The last strip still in the block: the back frame but for his last box.
  if (covered && last.block == PictureStamp::of(g.BlockBitmap) && last.back == PictureStamp::of(*back) &&
      last.strip == strip && wallFrontsStraight(g, from, facing, *back, x, y)) {
    const qp::Rect& was = last.walker;
    g.BlockBitmap.copyRect(was, *back, {x + was.left, y + was.top, x + was.right, y + was.bottom});
    heroPose(g, g.ImageIndex, walker);
    walkWallFrontsWithin(g, from, facing, *back, x, y, walker);
  } else {
    if (back) g.BlockBitmap.copyRect({0, 0, strip.width(), strip.height()}, *back, strip);
    heroPose(g, g.ImageIndex, walker);
    if (back) walkWallFronts(g, from, facing, *back, x, y);
  }
  last = {};
  if (covered) last = {PictureStamp::of(g.BlockBitmap), PictureStamp::of(*back), strip, walker};
}

void yusyai1(TQel3DKx& g) { walkingStrip(g, fcDown); }
void yusyai2(TQel3DKx& g) { walkingStrip(g, fcLeft); }
void yusyai3(TQel3DKx& g) { walkingStrip(g, fcRight); }
void yusyai4(TQel3DKx& g) { walkingStrip(g, fcUp); }

}  // namespace

void yusyahyouji(TQel3DKx& g) {
  const int hx = g.Status.HeroX, hy = g.Status.HeroY;
  const int x = 216 + 32 * hx - 16 * hy, y = 48 + 32 * hy;
  const qp::Picture* back = phaseBackFrame(g);
  const qp::Rect box{x, y, x + 32, y + 32};
  sizeScratch(g, 32, 32, back && inside(box, *back));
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
  const int left = stripLeft(facing);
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
