/*
 * Works out where a one-cell walk lies in the frames and puts the walls back in front of the
 * walker. A walk is a strip picked by direction; the walker's box slides through it, and a table
 * per direction lists the wall fronts that may cover him. For each listed cell that holds a wall,
 * pixels of the back frame are composed through an ImageList3 mask into BlockBitmap. BlockBitmap
 * must therefore already have the strip's size and hold the walker before the fronts are laid.
 */
#include "view/walk.h"

#include <array>

#include "view/floor_picture.h"
#include "view/present.h"

namespace q {

namespace {

const qp::Rect kBox{0, 0, 32, 32};

// Right and bottom are exclusive, so a box ending exactly at the picture's width or height still
// counts as inside.
bool inside(const qp::Rect& r, const qp::Picture& p) {
  return r.left >= 0 && r.top >= 0 && r.right <= p.width() && r.bottom <= p.height();
}

// One wall front of a walking strip: laid when the cell dr, dc from the walker's first cell is a
// wall.
struct StripFront {
  int dr, dc, mask;
  qp::Rect to;  // in the strip; the back frame is read at the same place
};

// By direction, in the order they are laid.
constexpr std::array<StripFront, 5> kFronts[5] = {
    {},
    {{{0, 1, 166, {16, 0, 48, 32}}, {1, 1, 177, {16, 16, 48, 48}}, {1, 1, 179, {16, 32, 48, 64}},
      {2, 0, 168, {0, 32, 32, 64}}, {2, 1, 181, {16, 32, 48, 64}}}},  // down
    {{{0, 1, 166, {32, 0, 64, 32}}, {1, -1, 168, {0, 0, 32, 32}}, {1, 0, 167, {0, 0, 32, 32}},
      {1, 0, 168, {32, 0, 64, 32}}, {1, 1, 167, {32, 0, 64, 32}}}},  // left
    {{{0, 2, 166, {32, 0, 64, 32}}, {1, 0, 168, {0, 0, 32, 32}}, {1, 1, 167, {0, 0, 32, 32}},
      {1, 1, 168, {32, 0, 64, 32}}, {1, 2, 167, {32, 0, 64, 32}}}},  // right
    {{{-1, 1, 166, {16, 0, 48, 32}}, {0, 1, 177, {16, 16, 48, 48}}, {0, 1, 179, {16, 32, 48, 64}},
      {1, 0, 168, {0, 32, 32, 64}}, {1, 1, 181, {16, 32, 48, 64}}}},  // up
};

}  // namespace

// Row and column are tested separately because the cell number alone would wrap: cell 10 with dc 1
// would give index 11, the first cell of the next row, instead of the border.
int neighbourCode(TQel3DKx& g, int cell, int dr, int dc) {
  const int r = cell / 11 + dr, c = cell % 11 + dc;
  return r >= 0 && r <= 10 && c >= 0 && c <= 10 ? g.cells()[r * 11 + c] : int{ccWall};
}

// Walking down from cell 0, whose anchor is (216, 48), gives {200, 48, 248, 112}; the lower cell's
// anchor (200, 80) is then the strip's own left edge, 32 down.
qp::Rect walkStrip(int from, int direction) {
  const int x = anchorX(from), y = anchorY(from);
  switch (direction) {
    case fcDown: return {x - 16, y, x + 32, y + 64};
    case fcLeft: return {x - 32, y, x + 32, y + 32};
    case fcRight: return {x, y, x + 64, y + 32};
    case fcUp: return {x, y - 32, x + 48, y + 32};
    default: return {};
  }
}

// Down with h = 0 gives {16, 0, 48, 32} and with h = 32 gives {0, 32, 32, 64}. An odd h rounds the
// sideways part down, and the default branch takes up together with any other value.
qp::Rect walkerInStrip(int direction, int h) {
  switch (direction) {
    case fcDown: return {16 - h / 2, h, 48 - h / 2, h + 32};
    case fcLeft: return {32 - h, 0, 64 - h, 32};
    case fcRight: return {h, 0, h + 32, 32};
    default: return {h / 2, 32 - h, h / 2 + 32, 64 - h};
  }
}

const qp::Picture* phaseBackFrame(TQel3DKx& g) {
  return g.FrameOffset == 0 ? &g.BackFrameA : g.FrameOffset == 1 ? &g.BackFrameB : nullptr;
}

void sizeScratch(TQel3DKx& g, int w, int h, bool covered) {
  g.BlockBitmap.setSize(w, h);
  if (!covered) g.BlockBitmap.fillWhite({0, 0, w, h});
  g.ImageBitmap.setSize(32, 32);
  g.MaskBitmap.setSize(32, 32);
}

// A missing mask returns before the registers are touched. Otherwise PieceRect and PlaceRect are
// set on both paths, since kasanegaki reads them and the direct path leaves them with the same
// values.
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

// A direction without fronts gives true, and non-wall cells and missing masks are passed over,
// because nothing would be laid for them.
bool wallFrontsStraight(TQel3DKx& g, int from, int direction, const qp::Picture& back, int x, int y) {
  if (direction < fcDown || direction > fcUp) return true;
  for (const StripFront& f : kFronts[direction]) {
    if (!isWall(neighbourCode(g, from, f.dr, f.dc))) continue;
    const qp::Picture* mask = g.ImageList3.tile(f.mask);
    if (!mask) continue;
    const qp::Rect at{x + f.to.left, y + f.to.top, x + f.to.left + 32, y + f.to.top + 32};
    if (!inside(at, back) || !inside(f.to, g.BlockBitmap) || mask->width() != 32 || mask->height() != 32) return false;
  }
  return true;
}

// Box limits and mask size are not tested here; wallFrontsStraight makes those tests for the same
// arguments.
void walkWallFrontsWithin(TQel3DKx& g, int from, int direction, const qp::Picture& back, int x, int y,
                          const qp::Rect& clip) {
  if (direction < fcDown || direction > fcUp) return;
  for (const StripFront& f : kFronts[direction]) {
    if (!isWall(neighbourCode(g, from, f.dr, f.dc))) continue;
    const qp::Picture* mask = g.ImageList3.tile(f.mask);
    if (!mask) continue;
    g.PieceRect = kBox;
    // Set before the clip is tested, so the registers name the whole front even when none of it
    // falls inside the clip.
    g.PlaceRect = f.to;
    const qp::Rect to = qp::intersection(f.to, clip);
    if (to.empty()) continue;
    // Back frame and mask are shifted by the same cut: front {32, 0, 64, 32} clipped to {40, 8,
    // 64, 32} reads the back frame at (x + 40, y + 8) and the mask from (8, 8).
    g.BlockBitmap.compose(to, back, x + to.left, y + to.top, *mask, to.left - f.to.left, to.top - f.to.top, true);
  }
}

void walkWallFronts(TQel3DKx& g, int from, int direction, const qp::Picture& back, int x, int y) {
  if (direction < fcDown || direction > fcUp) return;
  for (const StripFront& f : kFronts[direction])
    if (isWall(neighbourCode(g, from, f.dr, f.dc))) wallFront(g, back, f.mask, x + f.to.left, y + f.to.top, f.to);
}

}  // namespace q
