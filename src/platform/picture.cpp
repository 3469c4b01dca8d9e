#include "platform/picture.h"

#include <algorithm>
#include <cstring>

namespace qp {

void Picture::setSize(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == width_ && h == height_) return;
  const int cw = std::min(w, width_), ch = std::min(h, height_);
  const size_t size = static_cast<size_t>(w) * h;
  if (w <= width_) {
    // Narrower (or as wide): the kept rows move forward in place, so no allocation is needed;
    // scratch pictures flip between sizes many times in one redraw.
    for (int y = 1; y < ch; ++y)
      std::copy_n(pixels_.begin() + static_cast<long>(y) * width_, cw, pixels_.begin() + static_cast<long>(y) * w);
    const size_t kept = static_cast<size_t>(ch) * w;
    pixels_.resize(std::max(size, kept));
    std::fill(pixels_.begin() + static_cast<long>(kept), pixels_.begin() + static_cast<long>(size), kWhite);
    for (int y = 0; y < ch; ++y)  // the right part of each kept row, when it grew
      std::fill_n(pixels_.begin() + static_cast<long>(y) * w + cw, w - cw, kWhite);
    pixels_.resize(size);
  } else {
    // Wider: rows move backward, from the bottom up, after the vector has grown.
    if (pixels_.size() < size) pixels_.resize(size);
    for (int y = ch - 1; y >= 0; --y) {
      std::copy_backward(pixels_.begin() + static_cast<long>(y) * width_,
                         pixels_.begin() + static_cast<long>(y) * width_ + cw,
                         pixels_.begin() + static_cast<long>(y) * w + cw);
      std::fill_n(pixels_.begin() + static_cast<long>(y) * w + cw, w - cw, kWhite);
    }
    std::fill(pixels_.begin() + static_cast<long>(ch) * w, pixels_.begin() + static_cast<long>(size), kWhite);
    pixels_.resize(size);
  }
  width_ = w;
  height_ = h;
}

namespace {

// Clips one axis of a same-size copy against the source and the target, moving both corners together.
void clipAxis(int& a, int& b, int& len, int limitA, int limitB) {
  if (a < 0) { b -= a; len += a; a = 0; }
  if (b < 0) { a -= b; len += b; b = 0; }
  len = std::min({len, limitA - a, limitB - b});
}

// For one axis of a stretched copy: the first target coordinate whose source lies inside the
// source, and the source coordinate of each target coordinate from there on. The mapping never
// decreases, so the valid targets form one run.
int stretchAxis(int toStart, int toLen, int fromStart, int fromLen, int targetLimit, int sourceLimit,
                std::vector<int>& map) {
  map.clear();
  int first = 0;
  const int end = static_cast<int>(std::min<int64_t>(int64_t{toStart} + toLen, targetLimit));
  for (int t = std::max(toStart, 0); t < end; ++t) {
    const int64_t s = fromStart + (int64_t{t} - toStart) * fromLen / toLen;
    if (s < 0) continue;
    if (s >= sourceLimit) break;
    if (map.empty()) first = t;
    map.push_back(static_cast<int>(s));
  }
  return first;
}

// Each row of a copy with one operation; the operation is inlined into the inner loop. Source and
// target never overlap here (self-copies come as a snapshot or in place), and blocks of eight
// pixels let the compiler vectorise the rows even at -O2.
template <class Op>
void sameSizeRows(uint32_t* __restrict d, int dStride, const uint32_t* __restrict s, int sStride, int w, int h,
                  Op op) {
  for (int y = 0; y < h; ++y, d += dStride, s += sStride) {
    int x = 0;
    for (; x + 8 <= w; x += 8)
      for (int k = 0; k < 8; ++k) d[x + k] = op(d[x + k], s[x + k]);
    for (; x < w; ++x) d[x] = op(d[x], s[x]);
  }
}

template <class Op>
void inPlaceRows(uint32_t* d, int stride, int w, int h, Op op) {
  for (int y = 0; y < h; ++y, d += stride) {
    int x = 0;
    for (; x + 8 <= w; x += 8)
      for (int k = 0; k < 8; ++k) d[x + k] = op(d[x + k], d[x + k]);
    for (; x < w; ++x) d[x] = op(d[x], d[x]);
  }
}

template <class Op>
void stretchedRows(uint32_t* d, int dStride, const uint32_t* src, int sStride, const std::vector<int>& cols,
                   const std::vector<int>& rows, Op op) {
  const size_t w = cols.size();
  const int* c = cols.data();
  for (const int sy : rows) {
    const uint32_t* s = src + static_cast<size_t>(sy) * sStride;
    for (size_t x = 0; x < w; ++x) d[x] = op(d[x], s[c[x]]);
    d += dStride;
  }
}

template <class Rows>
void byMode(CopyMode mode, Rows rows) {
  switch (mode) {
    case CopyMode::Plain: rows([](uint32_t, uint32_t s) { return s; }); break;
    case CopyMode::Or: rows([](uint32_t d, uint32_t s) { return (d | s) & kWhite; }); break;
    case CopyMode::Not: rows([](uint32_t, uint32_t s) { return ~s & kWhite; }); break;
    case CopyMode::And: rows([](uint32_t d, uint32_t s) { return d & s & kWhite; }); break;
  }
}

}  // namespace

void Picture::copyFrom(const Picture& src, const Rect& from, int toX, int toY) {
  copyRect({toX, toY, toX + from.width(), toY + from.height()}, src, from);
}

void Picture::copyRect(const Rect& to, const Picture& src, const Rect& from, CopyMode mode) {
  if (to.empty() || from.empty()) return;

  // A copy within this picture onto another rectangle reads a snapshot of the source part, so that
  // overlapping rectangles and stretches see the untouched pixels. Onto the same rectangle every
  // pixel reads only itself, which needs no snapshot (mask := NOT mask).
  if (&src == this && to != from) {
    const Rect inside{std::max(from.left, 0), std::max(from.top, 0), std::min(from.right, width_),
                      std::min(from.bottom, height_)};
    if (inside.empty()) return;
    Picture part(inside.width(), inside.height());
    part.copyRect({0, 0, part.width_, part.height_}, *this, inside);
    copyRect(to, part,
             {from.left - inside.left, from.top - inside.top, from.right - inside.left, from.bottom - inside.top},
             mode);
    return;
  }

  if (to.width() == from.width() && to.height() == from.height()) {
    int sx = from.left, sy = from.top, tx = to.left, ty = to.top, w = to.width(), h = to.height();
    clipAxis(sx, tx, w, src.width_, width_);
    clipAxis(sy, ty, h, src.height_, height_);
    if (w <= 0 || h <= 0) return;
    uint32_t* d = pixels_.data() + static_cast<size_t>(ty) * width_ + tx;
    const uint32_t* s = src.pixels_.data() + static_cast<size_t>(sy) * src.width_ + sx;
    if (mode == CopyMode::Plain) {
      for (int y = 0; y < h; ++y) std::memmove(d + static_cast<size_t>(y) * width_,
                                               s + static_cast<size_t>(y) * src.width_, sizeof(uint32_t) * w);
      return;
    }
    if (d == s)
      byMode(mode, [&](auto op) { inPlaceRows(d, width_, w, h, op); });
    else
      byMode(mode, [&](auto op) { sameSizeRows(d, width_, s, src.width_, w, h, op); });
    return;
  }

  std::vector<int> cols, rows;
  const int tx = stretchAxis(to.left, to.width(), from.left, from.width(), width_, src.width_, cols);
  const int ty = stretchAxis(to.top, to.height(), from.top, from.height(), height_, src.height_, rows);
  if (cols.empty() || rows.empty()) return;
  uint32_t* d = pixels_.data() + static_cast<size_t>(ty) * width_ + tx;
  byMode(mode, [&](auto op) { stretchedRows(d, width_, src.pixels_.data(), src.width_, cols, rows, op); });
}

void Picture::fillWhite(const Rect& r) {
  const int left = std::max(r.left, 0), right = std::min(r.right, width_);
  const int top = std::max(r.top, 0), bottom = std::min(r.bottom, height_);
  if (left >= right) return;
  for (int y = top; y < bottom; ++y)
    std::fill_n(pixels_.begin() + static_cast<long>(y) * width_ + left, right - left, kWhite);
}

void Picture::draw(int x, int y, const Picture& src) {
  copyRect({x, y, x + src.width_, y + src.height_}, src, {0, 0, src.width_, src.height_});
}

}  // namespace qp
