#include "platform/picture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include <immintrin.h>

namespace qp {

namespace {

std::atomic<uint64_t> pictures{0};

// Eight pixels at once.
using Eight = uint32_t __attribute__((vector_size(32)));

// The smallest rectangle around both; an empty one adds nothing.
Rect around(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

uint64_t Picture::newId() { return ++pictures; }

namespace {

// Pictures this large share their pixels when copied; smaller ones are copied at once into the
// room they have, as scratch pictures are again and again.
constexpr size_t kShared = size_t{1} << 16;

// The pixels of large pictures let go, kept for the next that needs as many: a fresh buffer costs
// its pages again. Never destroyed, so that a picture outliving the others can still give its back.
class Spare {
 public:
  std::vector<uint32_t>* take(size_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
      if ((*it)->capacity() >= count) {
        std::vector<uint32_t>* b = *it;
        kept_.erase(it);
        return b;
      }
    return nullptr;
  }
  // A full store gives up its smallest for a larger one: the frames' size is the one asked again.
  void give(std::vector<uint32_t>* b) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (b->capacity() >= kShared) {
        if (kept_.size() < kMost) {
          kept_.push_back(b);
          return;
        }
        auto smallest = std::min_element(kept_.begin(), kept_.end(),
                                         [](auto* x, auto* y) { return x->capacity() < y->capacity(); });
        if ((*smallest)->capacity() < b->capacity()) std::swap(*smallest, b);
      }
    }
    delete b;
  }

 private:
  static constexpr size_t kMost = 2;  // a frame and its back frame parting after a full redraw
  std::mutex mutex_;
  std::vector<std::vector<uint32_t>*> kept_;
};
Spare& spare() {
  static Spare* s = new Spare;
  return *s;
}

std::shared_ptr<std::vector<uint32_t>> buffer(size_t count) {
  std::vector<uint32_t>* b = count >= kShared ? spare().take(count) : nullptr;
  if (!b) {
    b = new std::vector<uint32_t>;
    // Room to grow a little, as the frames do between the redraw's size and the window's.
    if (count >= kShared) b->reserve(count + count / 16);
  }
  b->resize(count, kWhite);
  return std::shared_ptr<std::vector<uint32_t>>(b, [](std::vector<uint32_t>* p) { spare().give(p); });
}

}  // namespace

const Picture::Buffer& Picture::px() const {
  static const Buffer none;
  return pixels_ ? *pixels_ : none;
}

Picture::Buffer& Picture::own() {
  if (!pixels_) {
    pixels_ = buffer(0);
  } else if (pixels_.use_count() > 1) {
    std::shared_ptr<Buffer> mine = buffer(pixels_->size());
    std::copy(pixels_->begin(), pixels_->end(), mine->begin());
    pixels_ = std::move(mine);
  }
  return *pixels_;
}

Picture::Buffer& Picture::fresh(size_t count) {
  if (!pixels_ || pixels_.use_count() > 1) pixels_ = buffer(count);
  else pixels_->resize(count, kWhite);
  return *pixels_;
}

Picture::Picture(Picture&& o) noexcept
    : width_(o.width_), height_(o.height_), pixels_(std::move(o.pixels_)), id_(newId()) {
  o.width_ = o.height_ = 0;
  o.touchAll();
  touchAll();
}

Picture& Picture::operator=(const Picture& o) {
  if (this == &o) return *this;
  width_ = o.width_;
  height_ = o.height_;
  if (o.px().size() >= kShared || !o.pixels_) {
    pixels_ = o.pixels_;
  } else {
    Buffer& mine = fresh(o.pixels_->size());
    std::copy(o.pixels_->begin(), o.pixels_->end(), mine.begin());
  }
  touchAll();
  return *this;
}

Picture& Picture::operator=(Picture&& o) noexcept {
  if (this == &o) return *this;
  width_ = o.width_;
  height_ = o.height_;
  pixels_ = std::move(o.pixels_);
  o.width_ = o.height_ = 0;
  o.touchAll();
  touchAll();
  return *this;
}

void Picture::swap(Picture& o) noexcept {
  using std::swap;
  swap(width_, o.width_);
  swap(height_, o.height_);
  swap(pixels_, o.pixels_);
  swap(id_, o.id_);
  swap(writes_, o.writes_);
  swap(changed_, o.changed_);
  swap(copiedAt_, o.copiedAt_);
  swap(lastSource_, o.lastSource_);
  swap(lastSourceWrites_, o.lastSourceWrites_);
  swap(written_, o.written_);
  swap(lastFrom_, o.lastFrom_);
  swap(lastX_, o.lastX_);
  swap(lastY_, o.lastY_);
  swap(ink_, o.ink_);
  swap(inkAt_, o.inkAt_);
}

void Picture::touch(const Rect& r) {
  ++writes_;
  const Rect in = intersection(r, {0, 0, width_, height_});
  if (in.empty()) return;
  changed_ = around(changed_, in);
  written_ = around(written_, in);
}

void Picture::setSize(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == width_ && h == height_) return;
  const int cw = std::min(w, width_), ch = std::min(h, height_);
  const size_t size = static_cast<size_t>(w) * h;
  if (pixels_ && pixels_.use_count() > 1) {
    // Shared: the kept rows go straight into pixels of its own, at the new width.
    const std::shared_ptr<Buffer> was = pixels_;
    Buffer& b = fresh(size);
    for (int y = 0; y < ch; ++y) {
      std::copy_n(was->begin() + static_cast<long>(y) * width_, cw, b.begin() + static_cast<long>(y) * w);
      std::fill_n(b.begin() + static_cast<long>(y) * w + cw, w - cw, kWhite);
    }
    std::fill(b.begin() + static_cast<long>(ch) * w, b.end(), kWhite);
    width_ = w;
    height_ = h;
    touchAll();
    return;
  }
  Buffer& b = own();
  if (w <= width_) {
    // Narrower (or as wide): the kept rows move forward in place, so no allocation is needed;
    // scratch pictures flip between sizes many times in one redraw.
    for (int y = 1; y < ch; ++y)
      std::copy_n(b.begin() + static_cast<long>(y) * width_, cw, b.begin() + static_cast<long>(y) * w);
    const size_t kept = static_cast<size_t>(ch) * w;
    b.resize(std::max(size, kept));
    std::fill(b.begin() + static_cast<long>(kept), b.begin() + static_cast<long>(size), kWhite);
    for (int y = 0; y < ch; ++y)  // the right part of each kept row, when it grew
      std::fill_n(b.begin() + static_cast<long>(y) * w + cw, w - cw, kWhite);
    b.resize(size);
  } else {
    // Wider: rows move backward, from the bottom up, after the vector has grown.
    if (b.size() < size) b.resize(size);
    for (int y = ch - 1; y >= 0; --y) {
      std::copy_backward(b.begin() + static_cast<long>(y) * width_,
                         b.begin() + static_cast<long>(y) * width_ + cw,
                         b.begin() + static_cast<long>(y) * w + cw);
      std::fill_n(b.begin() + static_cast<long>(y) * w + cw, w - cw, kWhite);
    }
    std::fill(b.begin() + static_cast<long>(ch) * w, b.begin() + static_cast<long>(size), kWhite);
    b.resize(size);
  }
  width_ = w;
  height_ = h;
  touchAll();
}

void Picture::setSizeToDrawOver(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == width_ && h == height_ && (!pixels_ || pixels_.use_count() == 1)) return;
  // Shared pixels are not written: the picture takes others of its own.
  fresh(static_cast<size_t>(w) * h);
  width_ = w;
  height_ = h;
  touchAll();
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

// Plain rows. Source and target never overlap but in the copy of a rectangle onto itself, which
// writes every pixel as it was; the short rows of sprites and tiles go without a call each.
__attribute__((target_clones("avx2", "default"))) void copyRows(uint32_t* d, int dStride, const uint32_t* s,
                                                                int sStride, int w, int h) {
  if (w == dStride && w == sStride) {
    std::memmove(d, s, sizeof(uint32_t) * static_cast<size_t>(w) * h);
    return;
  }
  if (w > 64) {
    for (int y = 0; y < h; ++y, d += dStride, s += sStride) std::memmove(d, s, sizeof(uint32_t) * w);
    return;
  }
  for (int y = 0; y < h; ++y, d += dStride, s += sStride) {
    int x = 0;
    for (; x + 8 <= w; x += 8) {
      Eight v;
      std::memcpy(&v, s + x, sizeof v);
      std::memcpy(d + x, &v, sizeof v);
    }
    for (; x < w; ++x) d[x] = s[x];
  }
}

// White rows, eight pixels a store.
__attribute__((target_clones("avx2", "default"))) void whiteRows(uint32_t* d, int stride, int w, int h) {
  const Eight white = Eight{} + kWhite;
  for (int y = 0; y < h; ++y, d += stride) {
    int x = 0;
    for (; x + 8 <= w; x += 8) std::memcpy(d + x, &white, sizeof white);
    for (; x < w; ++x) d[x] = kWhite;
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

// A plain stretched row. Where eight neighbouring targets read from within eight source pixels,
// as in a stretch that enlarges, the eight are one load and one shuffle.
__attribute__((target("avx2"))) void enlargedRowAvx2(uint32_t* d, const uint32_t* s, const int* c, size_t w,
                                                     int sWidth) {
  size_t x = 0;
  for (; x + 8 <= w; x += 8) {
    const int first = c[x];
    if (c[x + 7] - first >= 8 || first + 8 > sWidth) {
      for (size_t k = x; k < x + 8; ++k) d[k] = s[c[k]];
      continue;
    }
    const __m256i at =
        _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + x)), _mm256_set1_epi32(first));
    const __m256i from = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + first));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_permutevar8x32_epi32(from, at));
  }
  for (; x < w; ++x) d[x] = s[c[x]];
}

// With `overwrites` the operation does not read the target: a row from the same source row as the
// one above is that row again, copied whole.
template <class Op>
void stretchedRows(uint32_t* d, int dStride, const uint32_t* src, int sStride, const std::vector<int>& cols,
                   const std::vector<int>& rows, Op op, bool overwrites, bool enlarged) {
  const size_t w = cols.size();
  const int* c = cols.data();
  for (size_t y = 0; y < rows.size(); ++y, d += dStride) {
    if (overwrites && y > 0 && rows[y] == rows[y - 1]) {
      std::memcpy(d, d - dStride, sizeof(uint32_t) * w);
      continue;
    }
    const uint32_t* s = src + static_cast<size_t>(rows[y]) * sStride;
    if (enlarged) {
      enlargedRowAvx2(d, s, c, w, sStride);
      continue;
    }
    for (size_t x = 0; x < w; ++x) d[x] = op(d[x], s[c[x]]);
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
  if (&src == this) {
    copyRect({toX, toY, toX + from.width(), toY + from.height()}, src, from);
    return;
  }
  const Rect place{toX, toY, toX + from.width(), toY + from.height()};
  const bool repeat = lastSource_ == src.id_ && lastSourceWrites_ == src.copiedAt_ && lastFrom_ == from &&
                      lastX_ == toX && lastY_ == toY && intersection(written_, place).empty();
  // What a repeat would rewrite outside the changed part is there already.
  const Rect part = repeat ? intersection(src.changed_, from) : from;
  if (!part.empty())
    copyRect({toX + part.left - from.left, toY + part.top - from.top, toX + part.right - from.left,
              toY + part.bottom - from.top},
             src, part);
  src.changed_ = {};
  src.copiedAt_ = src.writes_;
  lastSource_ = src.id_;
  lastSourceWrites_ = src.writes_;
  written_ = {};
  lastFrom_ = from;
  lastX_ = toX;
  lastY_ = toY;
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
    touch({tx, ty, tx + w, ty + h});
    uint32_t* d = own().data() + static_cast<size_t>(ty) * width_ + tx;
    const uint32_t* s = src.px().data() + static_cast<size_t>(sy) * src.width_ + sx;
    if (mode == CopyMode::Plain) {
      copyRows(d, width_, s, src.width_, w, h);
      return;
    }
    if (d == s)
      byMode(mode, [&](auto op) { inPlaceRows(d, width_, w, h, op); });
    else
      byMode(mode, [&](auto op) { sameSizeRows(d, width_, s, src.width_, w, h, op); });
    return;
  }

  // Kept from call to call: a zoom stretches every frame.
  thread_local std::vector<int> cols, rows;
  const int tx = stretchAxis(to.left, to.width(), from.left, from.width(), width_, src.width_, cols);
  const int ty = stretchAxis(to.top, to.height(), from.top, from.height(), height_, src.height_, rows);
  if (cols.empty() || rows.empty()) return;
  touch({tx, ty, tx + static_cast<int>(cols.size()), ty + static_cast<int>(rows.size())});
  uint32_t* d = own().data() + static_cast<size_t>(ty) * width_ + tx;
  const bool overwrites = mode == CopyMode::Plain || mode == CopyMode::Not;
  static const bool avx2 = __builtin_cpu_supports("avx2");
  const bool enlarged = mode == CopyMode::Plain && avx2;
  byMode(mode, [&](auto op) {
    stretchedRows(d, width_, src.px().data(), src.width_, cols, rows, op, overwrites, enlarged);
  });
}

void Picture::fillWhite(const Rect& r) {
  const int left = std::max(r.left, 0), right = std::min(r.right, width_);
  const int top = std::max(r.top, 0), bottom = std::min(r.bottom, height_);
  if (left >= right || top >= bottom) return;
  touch({left, top, right, bottom});
  // Whole rows are one run.
  const bool whole = left == 0 && right == width_;
  whiteRows(own().data() + static_cast<size_t>(top) * width_ + left, width_, whole ? width_ * (bottom - top) : right - left,
            whole ? 1 : bottom - top);
}

namespace {

// The rows of the masked composition, built a second time for AVX2 and picked when the processor
// has it. The composition is idempotent (a pixel composed twice is a pixel composed once), so a
// row's last pixels are done as one block that overlaps the block before.
struct ComposeRows {
  uint32_t* d;                     // the target's pixels
  const uint32_t* p;               // the picture's row read for the first target row
  const uint32_t* m;               // the mask's row likewise
  int dStride, pStride, mStride;
  int left, right;                 // target columns
  int pOffset, mOffset;            // picture and mask column of target column 0
  int top, rows;                   // first target row and the number of rows
  const Picture::Ink::Run* runs;   // the mask's ink; null: every column
  const int* rowStart;             // the ink's runs from the first target row's mask row on
  int inkOffset;                   // target column of mask column 0
};

__attribute__((target_clones("avx2", "default"))) void composeRows(const ComposeRows& c) {
  uint32_t* dRow = c.d + static_cast<size_t>(c.top) * c.dStride;
  const uint32_t* pRow = c.p + c.pOffset;
  const uint32_t* mRow = c.m + c.mOffset;
  // Where the mask is black the picture shows: its pixel is the composition's.
  auto shown = [](uint32_t* d, const uint32_t* p, int w) {
    if (w < 8) {
      for (int x = 0; x < w; ++x) d[x] = p[x] & kWhite;
      return;
    }
    auto block = [&](int x) {
      Eight pv;
      std::memcpy(&pv, p + x, sizeof pv);
      pv &= kWhite;
      std::memcpy(d + x, &pv, sizeof pv);
    };
    int x = 0;
    for (; x + 8 <= w; x += 8) block(x);
    if (x < w) block(w - 8);
  };
  auto composed = [](uint32_t* d, const uint32_t* p, const uint32_t* m, int w) {
    if (w < 8) {
      for (int x = 0; x < w; ++x) d[x] = (d[x] | ~m[x]) & (p[x] | m[x]) & kWhite;
      return;
    }
    auto block = [&](int x) {
      Eight dv, pv, mv;
      std::memcpy(&dv, d + x, sizeof dv);
      std::memcpy(&pv, p + x, sizeof pv);
      std::memcpy(&mv, m + x, sizeof mv);
      dv = (dv | ~mv) & (pv | mv) & kWhite;
      std::memcpy(d + x, &dv, sizeof dv);
    };
    int x = 0;
    for (; x + 8 <= w; x += 8) block(x);
    if (x < w) block(w - 8);
  };
  for (int r = 0; r < c.rows; ++r, dRow += c.dStride, pRow += c.pStride, mRow += c.mStride) {
    if (!c.runs) {
      if (c.right > c.left) composed(dRow + c.left, pRow + c.left, mRow + c.left, c.right - c.left);
      continue;
    }
    // A white mask pixel keeps the 24 bits of the target as they are.
    for (int k = c.rowStart[r]; k < c.rowStart[r + 1]; ++k) {
      const Picture::Ink::Run& run = c.runs[k];
      const int from = std::max(c.left, c.inkOffset + run.begin), until = std::min(c.right, c.inkOffset + run.end);
      if (until <= from) continue;
      if (run.black)
        shown(dRow + from, pRow + from, until - from);
      else
        composed(dRow + from, pRow + from, mRow + from, until - from);
    }
  }
}

}  // namespace

const Picture::Ink& Picture::ink() const {
  if (inkAt_ == writes_) return ink_;
  ink_.runs.clear();
  ink_.rowStart.assign(1, 0);
  constexpr int kLong = 8;  // the least length of a white or black stretch that is a run of its own
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = px().data() + static_cast<size_t>(y) * width_;
    // The stretches of white (0), black (1) and other (2) pixels, a short white or black one
    // between others taken as other.
    int x = 0;
    int runBegin = -1, runEnd = -1;
    bool runBlack = false;
    auto add = [&](int begin, int end, bool black) {
      if (runBegin >= 0 && runEnd == begin && !runBlack && !black) {
        runEnd = end;  // one mix
        return;
      }
      if (runBegin >= 0) ink_.runs.push_back({runBegin, runEnd, runBlack});
      runBegin = begin;
      runEnd = end;
      runBlack = black;
    };
    while (x < width_) {
      const uint32_t v = row[x] & kWhite;
      const int kind = v == kWhite ? 0 : v == 0 ? 1 : 2;
      int end = x + 1;
      while (end < width_ && ((row[end] & kWhite) == kWhite ? 0 : (row[end] & kWhite) == 0 ? 1 : 2) == kind) ++end;
      const bool inside = x > 0 && end < width_;  // white at a row's ends is always left out
      if (kind == 0 && (end - x >= kLong || !inside)) {
        if (runBegin >= 0) ink_.runs.push_back({runBegin, runEnd, runBlack});
        runBegin = -1;
      } else {
        add(x, end, kind == 1 && end - x >= kLong);
      }
      x = end;
    }
    if (runBegin >= 0) ink_.runs.push_back({runBegin, runEnd, runBlack});
    ink_.rowStart.push_back(static_cast<int>(ink_.runs.size()));
  }
  inkAt_ = writes_;
  return ink_;
}

void Picture::compose(const Rect& to, const Picture& picture, int px, int py, const Picture& mask, int mx, int my,
                      bool byInk) {
  if (to.empty()) return;
  if (&picture == this || &mask == this) {
    const Picture p = picture, m = mask;
    compose(to, p, px, py, m, mx, my, byInk);
    return;
  }
  // Target pixel (x, y) reads picture pixel (px + x - to.left, py + y - to.top), the mask likewise.
  const int left = std::max({to.left, 0, to.left - px, to.left - mx});
  const int right = std::min({to.right, width_, to.left - px + picture.width_, to.left - mx + mask.width_});
  const int top = std::max({to.top, 0, to.top - py, to.top - my});
  const int bottom = std::min({to.bottom, height_, to.top - py + picture.height_, to.top - my + mask.height_});
  if (left >= right || top >= bottom) return;
  touch({left, top, right, bottom});
  ComposeRows c;
  c.d = own().data();
  c.dStride = width_;
  c.p = picture.px().data() + static_cast<size_t>(py + top - to.top) * picture.width_;
  c.pStride = picture.width_;
  c.pOffset = px - to.left;
  c.m = mask.px().data() + static_cast<size_t>(my + top - to.top) * mask.width_;
  c.mStride = mask.width_;
  c.mOffset = mx - to.left;
  c.left = left;
  c.right = right;
  c.top = top;
  c.rows = bottom - top;
  if (byInk) {
    const Ink& ink = mask.ink();
    c.runs = ink.runs.data();
    c.rowStart = ink.rowStart.data() + (my + top - to.top);
  } else {
    c.runs = nullptr;
    c.rowStart = nullptr;
  }
  c.inkOffset = to.left - mx;
  composeRows(c);
}

void Picture::draw(int x, int y, const Picture& src) {
  copyRect({x, y, x + src.width_, y + src.height_}, src, {0, 0, src.width_, src.height_});
}

}  // namespace qp
