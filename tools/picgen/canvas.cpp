/*
 * Draws shapes with smooth edges into a floating point RGB picture and converts it to 8 bit
 * channels at the end. Builders such as ellipse() and stroke() only make contours; fillPath()
 * turns these into coverage per pixel and passes it to blend(), which clips and mixes. The flat
 * colour overloads wrap their colour in a shader, so both kinds share one code path. Separate from
 * the canvas, noise(), fbm() and Random supply repeatable variation from their inputs or state.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace picgen {

namespace {

// Each thread has its own copy, so die() names the picture its own thread is working on; a thread
// that never called setCurrentPicture() reports "?".
thread_local std::string currentPicture = "?";

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

constexpr int kSubRows = 5;  // sub-scanlines per pixel row for the edge coverage
constexpr float kPi = 3.14159265358979f;

}  // namespace

void setCurrentPicture(const std::string& name) { currentPicture = name; }

void die(const std::string& why) {
  std::cerr << "picgen: " << currentPicture << ": " << why << "\n";
  // std::_Exit need not flush open streams, so the message is pushed out first.
  std::cerr.flush();
  std::_Exit(1);  // no static destructors: Qt may still be up
}

// Reads v as 0xRRGGBB and ignores the top byte: 0xFF8000 becomes about (1, 0.502, 0).
Rgb hex(uint32_t v) {
  return {static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
          static_cast<float>(v & 0xFF) / 255.0f};
}

Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

// Widens the mask by taking, for each output pixel, the strongest weighted input within reach. The
// result is grow pixels larger on every side, so it must be drawn at x - grow, y - grow to line up
// with m. The loop asks m.at() for coordinates up to 2 * grow outside m.
Mask dilate(const Mask& m, float radius, int& grow) {
  grow = static_cast<int>(std::ceil(radius));
  Mask out(m.width + 2 * grow, m.height + 2 * grow);
  std::vector<std::pair<int, int>> offsets;
  std::vector<float> weights;
  for (int dy = -grow; dy <= grow; ++dy)
    for (int dx = -grow; dx <= grow; ++dx) {
      const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
      if (d > radius + 0.5f) continue;
      offsets.emplace_back(dx, dy);
      // The weight fades over the last pixel to keep the rim smooth: for radius 1.5 a direct
      // neighbour counts 1, a diagonal one about 0.59 and one at distance 2 counts 0.
      weights.push_back(clamp01(radius + 0.5f - d));
    }
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      float best = 0;
      for (size_t i = 0; i < offsets.size(); ++i) {
        const float v = m.at(x - grow + offsets[i].first, y - grow + offsets[i].second) * weights[i];
        if (v > best) best = v;
      }
      out.ref(x, y) = best;
    }
  return out;
}

Canvas::Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

void Canvas::blend(int x, int y, Rgb c, float a) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
  Rgb& p = px_[static_cast<size_t>(y) * w_ + x];
  // Also catches a above 1, where mix() would run past c.
  if (a >= 1) {
    p = c;
    return;
  }
  p = mix(p, c, a);
}

void Canvas::fill(Rgb c) { std::fill(px_.begin(), px_.end(), c); }

void Canvas::fillRect(int x0, int y0, int x1, int y1, Rgb c, float a) {
  fillRect(x0, y0, x1, y1, [c](int, int) { return c; }, a);
}

// x1 and y1 are exclusive, and the shader receives canvas coordinates, not offsets within the
// rectangle.
void Canvas::fillRect(int x0, int y0, int x1, int y1, const Shader& shade, float a) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w_), y1 = std::min(y1, h_);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) blend(x, y, shade(x, y), a);
}

// Needs at least one stop, in ascending order of position. t is measured from the unclipped y0 and
// reaches 1 on row y1 - 1, so a gradient partly off the canvas keeps its slope: with rows 0 to 10,
// row 5 has t = 0.5.
void Canvas::verticalGradient(int x0, int y0, int x1, int y1, const std::vector<std::pair<float, Rgb>>& stops) {
  for (int y = std::max(y0, 0); y < std::min(y1, h_); ++y) {
    const float t = y1 - 1 > y0 ? static_cast<float>(y - y0) / static_cast<float>(y1 - 1 - y0) : 0.0f;
    Rgb c = stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
      if (t <= stops[i].first) {
        const float span = stops[i].first - stops[i - 1].first;
        // If the first two stops share a position the span is 0, and the second colour is taken
        // instead of dividing by zero.
        c = mix(stops[i - 1].second, stops[i].second, span > 0 ? clamp01((t - stops[i - 1].first) / span) : 1.0f);
        break;
      }
      c = stops[i].second;
    }
    for (int x = std::max(x0, 0); x < std::min(x1, w_); ++x) set(x, y, c);
  }
}

void Canvas::fillPath(const std::vector<Contour>& contours, Rgb c, float a) {
  fillPath(contours, [c](int, int) { return c; }, a);
}

void Canvas::fillPath(const std::vector<Contour>& contours, const Shader& shade, float a) {
  // Without any points these limits stay put and the range test below returns early. 1e9 still
  // fits an int, which the casts need.
  float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
  for (const Contour& c : contours)
    for (const Point& p : c) {
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    }
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(h_, static_cast<int>(std::ceil(maxY)) + 1);
  const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(w_, static_cast<int>(std::ceil(maxX)) + 1);
  if (y0 >= y1 || x0 >= x1) return;
  std::vector<float> cover(static_cast<size_t>(x1 - x0) + 1);
  std::vector<float> xs;
  for (int y = y0; y < y1; ++y) {
    std::fill(cover.begin(), cover.end(), 0.0f);
    for (int s = 0; s < kSubRows; ++s) {
      // Samples run through the middle of each sub-row, at y + 0.1, 0.3, 0.5, 0.7 and 0.9.
      const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
      xs.clear();
      for (const Contour& c : contours)
        for (size_t i = 0; i < c.size(); ++i) {
          const Point& p = c[i];
          const Point& q = c[(i + 1) % c.size()];
          // Counting an end on the line as above it makes a vertex shared by two edges count once.
          // Horizontal edges are skipped too, so the division below never meets a zero height.
          if ((p.y <= sy) == (q.y <= sy)) continue;
          xs.push_back(p.x + (sy - p.y) / (q.y - p.y) * (q.x - p.x));
        }
      std::sort(xs.begin(), xs.end());
      // Sorted crossings are taken in pairs, the even-odd rule: crossings at 2, 5, 7 and 9 fill 2
      // to 5 and 7 to 9, so a contour inside another cuts a hole.
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        const float xa = std::max(xs[i], static_cast<float>(x0));
        const float xb = std::min(xs[i + 1], static_cast<float>(x1));
        if (xb <= xa) continue;
        const int ia = static_cast<int>(std::floor(xa)), ib = static_cast<int>(std::floor(xb));
        constexpr float w = 1.0f / kSubRows;
        if (ia == ib) {
          cover[static_cast<size_t>(ia - x0)] += (xb - xa) * w;
          continue;
        }
        // End pixels get the exact fraction covered. A span from 2.25 to 4.5 adds 0.75 of a
        // sub-row to pixel 2, a full one to pixel 3 and 0.5 to pixel 4.
        cover[static_cast<size_t>(ia - x0)] += (static_cast<float>(ia + 1) - xa) * w;
        for (int k = ia + 1; k < ib; ++k) cover[static_cast<size_t>(k - x0)] += w;
        if (ib < x1) cover[static_cast<size_t>(ib - x0)] += (xb - static_cast<float>(ib)) * w;
      }
    }
    for (int x = x0; x < x1; ++x) {
      const float cv = clamp01(cover[static_cast<size_t>(x - x0)]);
      if (cv > 0.002f) blend(x, y, shade(x, y), cv * a);
    }
  }
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Rgb c, float a) {
  fillPath({ellipse(cx, cy, rx, ry)}, c, a);
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, const Shader& shade, float a) {
  fillPath({ellipse(cx, cy, rx, ry)}, shade, a);
}

void Canvas::line(float x0, float y0, float x1, float y1, float width, Rgb c, float a) {
  fillPath({stroke(x0, y0, x1, y1, width)}, c, a);
}

// Adds light instead of mixing, so overlapping glows build up until a channel stops at 1. The
// strength falls with the square of the remaining distance: halfway out it is a quarter. radius
// must be above 0, as distances are divided by it.
void Canvas::glow(float cx, float cy, float radius, Rgb c, float strength) {
  const int x0 = static_cast<int>(cx - radius), x1 = static_cast<int>(cx + radius) + 1;
  const int y0 = static_cast<int>(cy - radius), y1 = static_cast<int>(cy + radius) + 1;
  for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy) / radius;
      if (d >= 1) continue;
      const float k = (1 - d) * (1 - d) * strength;
      Rgb p = get(x, y);
      set(x, y, {std::min(1.0f, p.r + c.r * k), std::min(1.0f, p.g + c.g * k), std::min(1.0f, p.b + c.b * k)});
    }
}

void Canvas::drawMask(const Mask& m, int x, int y, Rgb c, float a) {
  drawMask(m, x, y, [c](int, int) { return c; }, a);
}

void Canvas::drawMask(const Mask& m, int x, int y, const Shader& shade, float a) {
  for (int j = 0; j < m.height; ++j)
    for (int i = 0; i < m.width; ++i) {
      const float v = m.a[static_cast<size_t>(j) * m.width + i];
      if (v > 0) blend(x + i, y + j, shade(x + i, y + j), v * a);
    }
}

void Canvas::paste(const Canvas& src, int x, int y) {
  for (int j = 0; j < src.height(); ++j)
    for (int i = 0; i < src.width(); ++i)
      if (x + i >= 0 && y + j >= 0 && x + i < w_ && y + j < h_) set(x + i, y + j, src.get(i, j));
}

Canvas Canvas::resampled(int w, int h) const {
  Canvas out(w, h);
  const double kx = static_cast<double>(w_) / w, ky = static_cast<double>(h_) / h;
  for (int y = 0; y < h; ++y) {
    const double sy0 = y * ky, sy1 = (y + 1) * ky;
    for (int x = 0; x < w; ++x) {
      const double sx0 = x * kx, sx1 = (x + 1) * kx;
      double r = 0, g = 0, b = 0, total = 0;
      for (int j = static_cast<int>(sy0); j < std::min(h_, static_cast<int>(std::ceil(sy1))); ++j) {
        const double wy = std::min(sy1, j + 1.0) - std::max(sy0, static_cast<double>(j));
        for (int i = static_cast<int>(sx0); i < std::min(w_, static_cast<int>(std::ceil(sx1))); ++i) {
          const double wx = std::min(sx1, i + 1.0) - std::max(sx0, static_cast<double>(i));
          const double wt = wx * wy;
          const Rgb p = get(i, j);
          r += p.r * wt, g += p.g * wt, b += p.b * wt, total += wt;
        }
      }
      out.set(x, y, {static_cast<float>(r / total), static_cast<float>(g / total), static_cast<float>(b / total)});
    }
  }
  return out;
}

qp::Picture Canvas::toPicture() const {
  qp::Picture p(w_, h_);
  // Clamping comes first because a channel above 1 would spill into the next one's bits; adding
  // 0.5 rounds, so 0.5 becomes 128.
  const auto byte = [](float v) { return static_cast<uint32_t>(clamp01(v) * 255.0f + 0.5f); };
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const Rgb c = get(x, y);
      p.setPixel(x, y, (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b));
    }
  return p;
}

Contour ellipse(float cx, float cy, float rx, float ry, int steps) {
  // 0 asks for a count that suits the size: radii of 20 and 20 give 60 points, small ellipses at
  // least 16.
  if (steps == 0) steps = std::max(16, static_cast<int>((rx + ry) * 1.5f));
  Contour c;
  for (int i = 0; i < steps; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
    c.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
  return c;
}

Contour rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Contour roundedRect(float x0, float y0, float x1, float y1, float r) {
  Contour c;
  const float cxs[4] = {x1 - r, x1 - r, x0 + r, x0 + r}, cys[4] = {y0 + r, y1 - r, y1 - r, y0 + r};
  // Corners go top right, bottom right, bottom left, top left, each a quarter turn of nine points;
  // the straight sides come from joining them. r should not exceed half the shorter side, or the
  // corners overlap.
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= 8; ++i) {
      const float t = kPi / 2 * (static_cast<float>(k) - 1 + static_cast<float>(i) / 8);
      c.push_back({cxs[k] + r * std::cos(t), cys[k] + r * std::sin(t)});
    }
  return c;
}

Contour stroke(float x0, float y0, float x1, float y1, float width) {
  float dx = x1 - x0, dy = y1 - y0;
  const float len = std::sqrt(dx * dx + dy * dy);
  // A line without length has no direction to divide out, so it becomes a square dot as wide as
  // the stroke.
  if (len == 0) return rect(x0 - width / 2, y0 - width / 2, x0 + width / 2, y0 + width / 2);
  dx /= len, dy /= len;
  const float nx = -dy * width / 2, ny = dx * width / 2;
  return {{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}};
}

Contour arcBand(float cx, float cy, float r0, float r1, float a0, float a1, int steps) {
  Contour c;
  for (int i = 0; i <= steps; ++i) {
    const float t = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    c.push_back({cx + r1 * std::cos(t), cy + r1 * std::sin(t)});
  }
  // The inner arc runs backwards so that the outline closes without crossing itself. steps must be
  // at least 1.
  for (int i = steps; i >= 0; --i) {
    const float t = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    c.push_back({cx + r0 * std::cos(t), cy + r0 * std::sin(t)});
  }
  return c;
}

Contour translated(Contour c, float dx, float dy) {
  for (Point& p : c) p.x += dx, p.y += dy;
  return c;
}

Contour scaled(Contour c, float cx, float cy, float k) {
  for (Point& p : c) p.x = cx + (p.x - cx) * k, p.y = cy + (p.y - cy) * k;
  return c;
}

// Unsigned arithmetic wraps by definition, so equal inputs hash alike everywhere; three zeros give
// 0.
uint32_t hash3(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 0x8DA6B343u ^ b * 0xD8163841u ^ c * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

float noise(float x, float y, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  // The cast goes through int32_t because converting a negative float straight to unsigned is
  // undefined. Column -1 becomes 0xFFFFFFFF, and ix + 1 wraps to 0 as it should.
  const auto ix = static_cast<uint32_t>(static_cast<int32_t>(fx)), iy = static_cast<uint32_t>(static_cast<int32_t>(fy));
  const auto v = [&](uint32_t i, uint32_t j) { return static_cast<float>(hash3(i, j, seed) & 0xFFFF) / 65535.0f; };
  float tx = x - fx, ty = y - fy;
  // Eases the fractions so that the slope is zero at lattice points and no creases show there.
  tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
  const float a = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
  const float b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
  return a + (b - a) * ty;
}

float fbm(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += noise(x, y, seed + static_cast<uint32_t>(i) * 101u) * amp;
    total += amp;
    x *= 2, y *= 2, amp *= 0.5f;
  }
  // Dividing by the summed weights keeps the result within 0 to 1: two octaves weigh 0.5 and 0.25,
  // total 0.75. octaves must be at least 1, or this is 0 / 0.
  return sum / total;
}

// Shifts and xors can't leave zero, so s_ must start nonzero or each result is 0.
uint32_t Random::next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return s_;
}

// Uses 24 bits because a float holds these exactly; the largest, 16777215 / 16777216, stays below
// 1, where 32 bits could round up to it.
float Random::uniform() { return static_cast<float>(next() & 0xFFFFFF) / 16777216.0f; }

}  // namespace picgen
