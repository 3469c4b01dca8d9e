#pragma once
// A float RGB canvas with antialiased shapes, for drawing the installation's pictures.
// Deterministic throughout: no clocks and no system randomness.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace picgen {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

Rgb hex(uint32_t rrggbb);
Rgb mix(Rgb a, Rgb b, float t);
Rgb operator*(Rgb a, float k);
Rgb operator+(Rgb a, Rgb b);

struct Point {
  float x = 0, y = 0;
};
using Contour = std::vector<Point>;

// Coverage 0..1 per pixel.
struct Mask {
  int width = 0, height = 0;
  std::vector<float> a;
  Mask() = default;
  Mask(int w, int h) : width(w), height(h), a(static_cast<size_t>(w) * h, 0.0f) {}
  float at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : a[static_cast<size_t>(y) * width + x];
  }
  float& ref(int x, int y) { return a[static_cast<size_t>(y) * width + x]; }
};

// Grows the mask's shapes by `radius` pixels (a round pen), keeping a margin for the growth.
Mask dilate(const Mask& m, float radius, int& grow);

using Shader = std::function<Rgb(int x, int y)>;

class Canvas {
 public:
  Canvas(int w, int h, Rgb fill = {});

  int width() const { return w_; }
  int height() const { return h_; }
  Rgb get(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
  void set(int x, int y, Rgb c) { px_[static_cast<size_t>(y) * w_ + x] = c; }
  void blend(int x, int y, Rgb c, float a);

  void fill(Rgb c);
  void fillRect(int x0, int y0, int x1, int y1, Rgb c, float a = 1.0f);
  void fillRect(int x0, int y0, int x1, int y1, const Shader& shade, float a = 1.0f);
  // Stops are (position 0..1 from y0 to y1, colour), in rising order.
  void verticalGradient(int x0, int y0, int x1, int y1, const std::vector<std::pair<float, Rgb>>& stops);

  // Even-odd fill of one or more closed contours, edges antialiased.
  void fillPath(const std::vector<Contour>& contours, const Shader& shade, float a = 1.0f);
  void fillPath(const std::vector<Contour>& contours, Rgb c, float a = 1.0f);
  void fillPolygon(const Contour& pts, Rgb c, float a = 1.0f) { fillPath({pts}, c, a); }
  void fillPolygon(const Contour& pts, const Shader& shade, float a = 1.0f) { fillPath({pts}, shade, a); }
  void fillEllipse(float cx, float cy, float rx, float ry, Rgb c, float a = 1.0f);
  void fillEllipse(float cx, float cy, float rx, float ry, const Shader& shade, float a = 1.0f);
  void line(float x0, float y0, float x1, float y1, float width, Rgb c, float a = 1.0f);
  // Light that fades from the centre to nothing at `radius`.
  void glow(float cx, float cy, float radius, Rgb c, float strength);

  void drawMask(const Mask& m, int x, int y, Rgb c, float a = 1.0f);
  void drawMask(const Mask& m, int x, int y, const Shader& shade, float a = 1.0f);
  void paste(const Canvas& src, int x, int y);

  // Area-averaged resampling to any size, for pictures the window shows stretched.
  Canvas resampled(int w, int h) const;
  qp::Picture toPicture() const;

 private:
  int w_, h_;
  std::vector<Rgb> px_;
};

// Shapes.
Contour ellipse(float cx, float cy, float rx, float ry, int steps = 0);
Contour rect(float x0, float y0, float x1, float y1);
Contour roundedRect(float x0, float y0, float x1, float y1, float r);
// A thick polyline as one closed outline (square ends).
Contour stroke(float x0, float y0, float x1, float y1, float width);
Contour arcBand(float cx, float cy, float r0, float r1, float a0, float a1, int steps = 48);
Contour translated(Contour c, float dx, float dy);
Contour scaled(Contour c, float cx, float cy, float k);

// Deterministic noise.
uint32_t hash3(uint32_t a, uint32_t b, uint32_t c);
float noise(float x, float y, uint32_t seed);  // smooth value noise 0..1
float fbm(float x, float y, uint32_t seed, int octaves = 4);

class Random {
 public:
  explicit Random(uint32_t seed) : s_((seed * 2654435761u + 0x9E3779B9u) | 1u) {}
  uint32_t next();
  float uniform();  // 0..1
  float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

 private:
  uint32_t s_;
};

// Stops the generator with a message naming the picture being drawn.
[[noreturn]] void die(const std::string& why);
void setCurrentPicture(const std::string& name);

}  // namespace picgen
