// A walker's slide: 32 positions of a 64 x 32 or 48 x 64 strip between its two cells, drawn within
// one interpreter tick, with what stands in front of it laid back over it.
#include "view/monster_step.h"

#include <algorithm>
#include <span>

#include "view/cellblock.h"
#include "view/floor_picture.h"
#include "view/present.h"
#include "view/walk.h"

namespace q {

namespace {

const qp::Rect kBox{0, 0, 32, 32};

// The direction of a step between neighbours, numbered as Facing; 0 for cells that are not.
int stepDirection(int from, int to) {
  if (!validCell(from) || !validCell(to)) return 0;
  switch (to - from) {
    case 11: return fcDown;
    case -11: return fcUp;
    case -1: return from % 11 != 0 ? fcLeft : 0;
    case 1: return from % 11 != 10 ? fcRight : 0;
    default: return 0;
  }
}

struct Slide {
  int from, to, direction;
  qp::Rect strip;  // in the frames
};

Slide slideOnTop(const TQel3DKx& g) {
  const TScriptEntry e = g.Script.topEntry();
  const int direction = stepDirection(e.Arg1, e.Arg2);
  return {e.Arg1, e.Arg2, direction, walkStrip(e.Arg1, direction)};
}

// The edge rows of a door next to the strip, copied plain from its picture.
struct DoorEdge {
  int direction;
  int dr, dc;         // the door, from the walker's first cell
  qp::Rect from, to;  // the door picture's rows, and where they go in the strip
};

// The bottom rows of the doors above the strip, which clearing the walker's cell took away.
constexpr DoorEdge kDoorsBehind[] = {
    {fcDown, -1, -1, {16, 30, 25, 32}, {15, 0, 24, 2}},
    {fcLeft, -1, -2, {17, 30, 25, 32}, {0, 0, 8, 2}},
    {fcLeft, -1, -1, {0, 30, 25, 32}, {15, 0, 40, 2}},
    {fcLeft, -1, 0, {0, 30, 17, 32}, {47, 0, 64, 2}},
    {fcRight, -1, -1, {17, 30, 25, 32}, {0, 0, 8, 2}},
    {fcRight, -1, 0, {0, 30, 24, 32}, {15, 0, 39, 2}},
    {fcRight, -1, 1, {0, 30, 8, 32}, {47, 0, 55, 2}},
};

// The top rows of the doors below the strip, in front of the walker's feet.
constexpr DoorEdge kDoorsInFront[] = {
    {fcLeft, 1, -1, {15, 0, 31, 2}, {0, 30, 16, 32}},  {fcLeft, 1, 0, {0, 0, 31, 2}, {17, 30, 48, 32}},
    {fcLeft, 1, 1, {0, 0, 15, 2}, {49, 30, 64, 32}},   {fcRight, 1, 0, {15, 0, 31, 2}, {0, 30, 16, 32}},
    {fcRight, 1, 1, {0, 0, 31, 2}, {17, 30, 48, 32}},  {fcRight, 1, 2, {0, 0, 15, 2}, {49, 30, 64, 32}},
    {fcUp, 1, 1, {0, 0, 31, 2}, {17, 62, 48, 64}},
};

bool inside(const qp::Rect& r, const qp::Picture& p) {
  return r.left >= 0 && r.top >= 0 && r.right <= p.width() && r.bottom <= p.height();
}

// A plain copy of src's `from` onto the block's `to` of the same size, over `clip` of the block alone.
void copyWithin(TQel3DKx& g, const qp::Rect& to, const qp::Picture& src, const qp::Rect& from, const qp::Rect& clip) {
  const qp::Rect t = qp::intersection(to, clip);
  if (t.empty()) return;
  const int dx = from.left - to.left, dy = from.top - to.top;
  g.BlockBitmap.copyRect(t, src, {t.left + dx, t.top + dy, t.right + dx, t.bottom + dy});
}

// A door's edge shows beside a strip going down when the cells above and below the door are not
// plain walls, beside the others when the cells left and right of it are not floor. Every cell is
// looked at through neighbourCode, so a door or a neighbour beyond the grid is the border wall.
void doorEdges(TQel3DKx& g, const Slide& s, std::span<const DoorEdge> edges, const qp::Rect& clip) {
  for (const DoorEdge& e : edges) {
    if (e.direction != s.direction) continue;
    const int door = neighbourCode(g, s.from, e.dr, e.dc);
    if (!isDoor(door)) continue;
    const bool shows = s.direction == fcDown ? neighbourCode(g, s.from, e.dr - 1, e.dc) != ccWall &&
                                                   neighbourCode(g, s.from, e.dr + 1, e.dc) != ccWall
                                             : neighbourCode(g, s.from, e.dr, e.dc - 1) != ccFloor &&
                                                   neighbourCode(g, s.from, e.dr, e.dc + 1) != ccFloor;
    const qp::Picture* picture = g.ImageList1.tile(door - 1);
    if (!shows || !picture) continue;
    g.PieceRect = e.from;
    g.PlaceRect = e.to;
    copyWithin(g, e.to, *picture, e.from, clip);
  }
}

// The frame of the phase in FrameOffset, which holds the hero; none for any other value.
const qp::Picture* phaseFrame(TQel3DKx& g) {
  return g.FrameOffset == 0 ? &g.FrameA : g.FrameOffset == 1 ? &g.FrameB : nullptr;
}

// Where the hero's pixels come into an upright strip: the right half of the box left of the upper
// cell, the left half of the box right of the lower cell; by Price.
constexpr qp::Rect kHeroBeside[3] = {{}, {0, 0, 16, 32}, {32, 32, 48, 64}};

// Two cells that are no neighbours: the walker is there at once.
void moveAtOnce(TQel3DKx& g, int from, int to) {
  if (!validCell(from) || !validCell(to)) return;
  uint8_t* cells = g.cells();
  cells[to] = cells[from];
  cells[from] = ccFloor;
  const int target = g.TargetCell;
  for (int cell : {from, to}) {
    g.TargetCell = cell;
    rebuildLayers(g, cell, kabe2);
  }
  g.TargetCell = target;
  presentView(g, g.FrameA);
}

}  // namespace

namespace {

// The strip at offset MaskIndex over `clip` of it alone, or over the whole of it when the block
// holds no strip of this slide to draw over (`last`, null for none): the clip it was drawn over.
qp::Rect drawWork(TQel3DKx& g, const Slide& s, const TQel3DKx::StripDrawn* last) {
  const int w = s.strip.width(), h = s.strip.height();
  const qp::Picture* back = phaseBackFrame(g);
  sizeScratch(g, w, h, back != nullptr);
  const qp::Rect whole{0, 0, w, h}, walker = walkerInStrip(s.direction, g.MaskIndex);
  // The strip drawn over the last one of the slide: all but the walker's last box and his new one
  // stays as it is.
  qp::Rect clip = whole;
  if (last && back && inside(s.strip, *back) && last->block == PictureStamp::of(g.BlockBitmap) &&
      last->back == PictureStamp::of(*back) && last->strip == s.strip &&
      wallFrontsStraight(g, s.from, s.direction, *back, s.strip.left, s.strip.top)) {
    const qp::Rect& was = last->walker;
    clip = {std::min(was.left, walker.left), std::min(was.top, walker.top), std::max(was.right, walker.right),
            std::max(was.bottom, walker.bottom)};
  }
  if (back) copyWithin(g, whole, *back, s.strip, clip);
  // The walker leaves its cell: the floor layer's box there, without him.
  const int x = anchorX(s.from), y = anchorY(s.from);
  const qp::Rect box{x - s.strip.left, y - s.strip.top, x - s.strip.left + 32, y - s.strip.top + 32};
  copyWithin(g, box, g.FloorLayer, {x, y, x + 32, y + 32}, clip);
  doorEdges(g, s, kDoorsBehind, clip);
  overlay(g, g.ImageList1.tile(g.ImageIndex), g.ImageList3.tile(g.ImageIndex), kBox, walker);
  return clip;
}

void drawFront(TQel3DKx& g, const Slide& s, const qp::Rect& clip) {
  const int x = s.strip.left, y = s.strip.top;
  if (const qp::Picture* back = phaseBackFrame(g)) {
    if (clip == qp::Rect{0, 0, s.strip.width(), s.strip.height()})
      walkWallFronts(g, s.from, s.direction, *back, x, y);
    else
      walkWallFrontsWithin(g, s.from, s.direction, *back, x, y, clip);
  }
  if (s.direction == fcDown || s.direction == fcUp) {
    // The back frames have no hero: beside the strip he is taken from the frame he is drawn in.
    const int upper = std::min(s.from, s.to), lower = std::max(s.from, s.to), hero = g.Status.heroCell();
    if (upper % 11 != 0 && hero == upper - 1) g.Price = 1;
    if (lower % 11 != 10 && hero == lower + 1) g.Price = 2;
    const qp::Picture* frame = phaseFrame(g);
    if (g.Price != 0 && frame) {
      const qp::Rect& r = kHeroBeside[g.Price];
      copyWithin(g, r, *frame, {x + r.left, y + r.top, x + r.right, y + r.bottom}, clip);
    }
  }
  doorEdges(g, s, kDoorsInFront, clip);
}

}  // namespace

void monidouwork(TQel3DKx& g) {
  const Slide s = slideOnTop(g);
  if (!s.direction) return;
  drawWork(g, s, nullptr);
}

void monidoud3(TQel3DKx& g) {
  g.Price = 0;
  const Slide s = slideOnTop(g);
  if (!s.direction) return;
  drawFront(g, s, {0, 0, s.strip.width(), s.strip.height()});
}

void monidou(TQel3DKx& g) {
  const Slide s = slideOnTop(g);
  if (!s.direction) {
    const TScriptEntry e = g.Script.topEntry();
    moveAtOnce(g, e.Arg1, e.Arg2);
    return;
  }
  uint8_t* cells = g.cells();
  const int code = cells[s.from];
  const qp::Rect& strip = s.strip;
  const qp::Rect whole{0, 0, strip.width(), strip.height()};
  // The strip's anchor: the upper cell of an upright step, the left cell of one across.
  const int anchor = s.direction == fcDown || s.direction == fcRight ? s.from : s.to;
  g.BlockMode = s.direction;
  // Each position drawn over the last when the block still holds it, as the slide goes on.
  TQel3DKx::StripDrawn& last = g.MonsterStrip;
  last = {};
  auto position = [&](int i, int picture, int phase) {
    g.MaskIndex = i;
    g.ImageSet = i;
    g.ImageIndex = picture;
    g.FrameOffset = phase;
    const qp::Rect clip = drawWork(g, s, &last);
    g.DrawX = anchorX(anchor);
    g.DrawY = anchorY(anchor);
    g.Price = 0;
    drawFront(g, s, clip);
    const qp::Picture* back = phaseBackFrame(g);
    last = {};
    if (back && inside(strip, *back))
      last = {PictureStamp::of(g.BlockBitmap), PictureStamp::of(*back), strip, walkerInStrip(s.direction, i)};
  };
  // FrameA, which the window shows, moves in four jumps of 8 pixels; FrameB takes every other
  // position, the second picture of the walker.
  for (int i = 1; i <= 32; ++i) {
    if (i % 8 == 0) {
      position(i, code - 1, 0);
      g.FrameA.copyFrom(g.BlockBitmap, whole, strip.left, strip.top);
      if (i == 32) g.BackFrameA.copyFrom(g.BlockBitmap, whole, strip.left, strip.top);
    } else {
      position(i, code, 1);
      g.FrameB.copyFrom(g.BlockBitmap, whole, strip.left, strip.top);
    }
    presentView(g, g.FrameA);
    g.host.showFrame();
  }
  position(32, code, 1);
  g.FrameB.copyFrom(g.BlockBitmap, whole, strip.left, strip.top);
  g.BackFrameB.copyFrom(g.BlockBitmap, whole, strip.left, strip.top);
  // The back frames took the hero's pixels with the strip; there they are floor again.
  if (g.Price != 0) {
    const qp::Rect& r = kHeroBeside[g.Price];
    const qp::Rect at{strip.left + r.left, strip.top + r.top, strip.left + r.right, strip.top + r.bottom};
    g.BackFrameA.copyRect(at, g.FloorLayer, at);
    g.BackFrameB.copyRect(at, g.FloorLayer, at);
  }
  cells[s.to] = static_cast<uint8_t>(code);
  cells[s.from] = ccFloor;
}

}  // namespace q
