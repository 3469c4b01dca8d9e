#pragma once
// A list of equal square pictures cut from a sprite sheet, drawn by number.
#include <vector>

#include "platform/picture.h"

namespace qp {

class PictureList {
 public:
  PictureList() = default;
  // Cuts `count` tiles of tileSize x tileSize from the sheet, row by row, left to right: picture n
  // is at (T * (n mod k), T * (n div k)) with k = sheet width / T (at least 1). What lies beyond
  // the sheet stays white, as in any fresh picture.
  PictureList(const Picture& sheet, int tileSize, int count);

  int count() const { return static_cast<int>(tiles_.size()); }
  int tileSize() const { return tile_; }
  // Picture n, or null when n is not in the list.
  const Picture* tile(int n) const { return n >= 0 && n < count() ? &tiles_[static_cast<size_t>(n)] : nullptr; }

  // Picture n opaque with its top-left corner at (x, y); a number outside the list draws nothing.
  void draw(Picture& target, int x, int y, int n) const;
  // Picture n over the T x T square at the target's origin, the way a picture is taken into a
  // scratch picture; a number outside the list leaves the target as it is.
  void drawInto(Picture& target, int n) const { draw(target, 0, 0, n); }
  // Picture n with black as the transparent colour: black pixels leave the target unchanged.
  void drawTransparent(Picture& target, int x, int y, int n) const;

 private:
  int tile_ = 0;
  std::vector<Picture> tiles_;
};

}  // namespace qp
