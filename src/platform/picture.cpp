#include "platform/picture.h"

#include <algorithm>
#include <cstring>

namespace qp {

void Picture::setSize(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == width_ && h == height_) return;
  std::vector<uint32_t> next(static_cast<size_t>(w) * h, kWhite);
  const int cw = std::min(w, width_), ch = std::min(h, height_);
  for (int y = 0; y < ch; ++y)
    std::copy_n(pixels_.begin() + static_cast<long>(y) * width_, cw, next.begin() + static_cast<long>(y) * w);
  pixels_ = std::move(next);
  width_ = w;
  height_ = h;
}

void Picture::copyFrom(const Picture& src, const Rect& from, int toX, int toY) {
  int sx = from.left, sy = from.top, w = from.width(), h = from.height();
  // Clip against the source, then the target, moving both corners together.
  auto clip = [&](int& a, int& b, int& len, int limitA, int limitB) {
    if (a < 0) { b -= a; len += a; a = 0; }
    if (b < 0) { a -= b; len += b; b = 0; }
    len = std::min({len, limitA - a, limitB - b});
  };
  clip(sx, toX, w, src.width_, width_);
  clip(sy, toY, h, src.height_, height_);
  if (w <= 0 || h <= 0) return;
  // memmove per row, bottom-up when the rows overlap downwards, so a self-copy works.
  const bool up = &src == this && sy < toY;
  for (int i = 0; i < h; ++i) {
    const int y = up ? h - 1 - i : i;
    std::memmove(&pixels_[static_cast<size_t>(toY + y) * width_ + toX],
                 &src.pixels_[static_cast<size_t>(sy + y) * src.width_ + sx], sizeof(uint32_t) * w);
  }
}

}  // namespace qp
