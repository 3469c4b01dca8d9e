/*
 * Cuts a sheet into separate tile pictures once, at construction; opaque drawing then goes through
 * Picture::draw, while black-keyed drawing writes the target's words directly and so clips for
 * itself.
 */
#include "platform/picture_list.h"

#include <algorithm>

namespace qp {

PictureList::PictureList(const Picture& sheet, int tileSize, int count) : tile_(std::max(tileSize, 0)) {
  if (tile_ == 0 || count <= 0) return;
  // The early return above keeps this from dividing by zero, and the minimum of 1 does so for a
  // sheet narrower than a tile. A sheet 100 wide with tiles of 32 gives 3 per row, so n = 4 is cut
  // at (32, 32).
  const int perRow = std::max(sheet.width() / tile_, 1);
  tiles_.reserve(static_cast<size_t>(count));
  for (int n = 0; n < count; ++n) {
    Picture t(tile_, tile_);
    const int x = tile_ * (n % perRow), y = tile_ * (n / perRow);
    t.copyRect({0, 0, tile_, tile_}, sheet, {x, y, x + tile_, y + tile_});
    tiles_.push_back(std::move(t));
  }
}

void PictureList::draw(Picture& target, int x, int y, int n) const {
  if (const Picture* p = tile(n)) target.draw(x, y, *p);
}

void PictureList::drawTransparent(Picture& target, int x, int y, int n) const {
  const Picture* p = tile(n);
  if (!p) return;
  const int left = std::max(x, 0), right = std::min(x + tile_, target.width());
  const int top = std::max(y, 0), bottom = std::min(y + tile_, target.height());
  // Leaves before pixels() is called, as that marks the whole target as changed.
  if (left >= right) return;
  std::vector<uint32_t>& dst = target.pixels();
  const std::vector<uint32_t>& src = p->pixels();
  for (int ty = top; ty < bottom; ++ty) {
    uint32_t* d = dst.data() + static_cast<size_t>(ty) * target.width();
    // With y = -5, top is 0 and reading starts at the tile's row 5.
    const uint32_t* s = src.data() + static_cast<size_t>(ty - y) * tile_;
    for (int tx = left; tx < right; ++tx)
      if (s[tx - x] != kBlack) d[tx] = s[tx - x];
  }
}

}  // namespace qp
