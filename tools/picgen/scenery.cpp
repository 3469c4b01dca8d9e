/*
 * Paints the parts that the pictures share, from skies and land to buildings, figures, stone and
 * icons, out of plain shapes and seeded noise. The drawing functions work straight on the caller's
 * Canvas, in its pixels with y pointing down, and paint over what is there, so a scene must be
 * built from back to front. People go through one helper that turns body units into pixels, which
 * lets a figure and its silhouette share one routine. No state is kept here between calls:
 * variation comes from seeds, so equal arguments on an equal canvas give an equal picture.
 */
#include "scenery.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace picgen {

namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
// Stays within 0 to 1 for negative values too, so frac(-0.2) is 0.8; the tower's brick pattern
// counts below zero on its left half and relies on this.
float frac(float v) { return v - std::floor(v); }

// Figures are drawn in their own units: x across (0 the middle), y up from the feet, 1 the
// figure's height. `flat` paints every part in one colour, for silhouettes against a light.
struct Figure {
  Canvas& c;
  float x, feetY, h;
  bool flip;
  std::optional<Rgb> flat;

  // A figure 100 pixels high at x 50 with its feet at 200 has the point (0.1, 0.86) at (60, 114),
  // or at (40, 114) when flipped.
  Point at(float fx, float fy) const { return {x + (flip ? -fx : fx) * h, feetY - fy * h}; }
  Contour shape(std::initializer_list<Point> pts) const {
    Contour out;
    for (const Point& p : pts) out.push_back(at(p.x, p.y));
    return out;
  }
  void poly(std::initializer_list<Point> pts, Rgb colour) const { c.fillPolygon(shape(pts), flat ? *flat : colour); }
  // Lit from the upper left: lighter towards the figure's left side.
  void shadedPoly(std::initializer_list<Point> pts, Rgb colour) const {
    // A silhouette must leave before the shading, which would break its single colour. The shade
    // falls from 1.15 of the colour at the left to 0.75 at the right and is measured in canvas
    // pixels, so a flipped figure is still lit from the picture's left.
    if (flat) return poly(pts, colour);
    const float cx = x, half = 0.25f * h;
    c.fillPolygon(shape(pts), [=](int px, int) {
      const float u = clamp01((static_cast<float>(px) - cx + half) / (2 * half));
      return colour * (1.15f - 0.4f * u);
    });
  }
  void disc(float fx, float fy, float r, Rgb colour) const {
    const Point p = at(fx, fy);
    c.fillEllipse(p.x, p.y, r * h, r * h, flat ? *flat : colour);
  }
  void limb(float x0, float y0, float x1, float y1, float w, Rgb colour) const {
    const Point a = at(x0, y0), b = at(x1, y1);
    c.line(a.x, a.y, b.x, b.y, w * h, flat ? *flat : colour);
  }
  // The eyes are about 0.011 of the height in radius, so below 48 pixels they would shrink to
  // about half a pixel and only smudge the face.
  bool detailed() const { return !flat && h >= 48; }
};

// Parts are laid back to front, cape first, so that the joints end up covered. The right hand
// comes after the sword so that it closes over the hilt.
void drawHero(const Figure& f) {
  const Rgb cape = hex(0xB3262E), tunic = hex(0x2F5FB0), legs = hex(0x5A4030), boots = hex(0x2B1E14);
  const Rgb skin = hex(0xF0C8A0), hair = hex(0x6B3E1E), steel = hex(0xD8DEE8), gold = hex(0xE0B040);
  f.shadedPoly({{-0.13f, 0.76f}, {0.13f, 0.76f}, {0.2f, 0.07f}, {0.0f, 0.1f}, {-0.2f, 0.07f}}, cape * 0.85f);
  f.poly({{-0.085f, 0.42f}, {-0.01f, 0.42f}, {-0.02f, 0.06f}, {-0.08f, 0.06f}}, legs);
  f.poly({{0.01f, 0.42f}, {0.085f, 0.42f}, {0.08f, 0.06f}, {0.02f, 0.06f}}, legs);
  f.poly({{-0.095f, 0.1f}, {-0.012f, 0.1f}, {-0.01f, 0.0f}, {-0.11f, 0.0f}}, boots);
  f.poly({{0.012f, 0.1f}, {0.095f, 0.1f}, {0.11f, 0.0f}, {0.01f, 0.0f}}, boots);
  f.shadedPoly({{-0.12f, 0.75f}, {0.12f, 0.75f}, {0.145f, 0.38f}, {-0.145f, 0.38f}}, tunic);
  f.poly({{-0.14f, 0.49f}, {0.14f, 0.49f}, {0.142f, 0.45f}, {-0.142f, 0.45f}}, hex(0x5A3A1A));
  if (!f.flat) f.disc(0.0f, 0.47f, 0.022f, gold);
  f.limb(-0.115f, 0.72f, -0.175f, 0.47f, 0.06f, tunic * 0.9f);
  f.limb(0.115f, 0.72f, 0.175f, 0.47f, 0.06f, tunic * 0.9f);
  f.disc(-0.178f, 0.455f, 0.032f, skin);
  // The sword hangs from the right hand, point down.
  f.limb(0.18f, 0.47f, 0.215f, 0.13f, 0.035f, steel);
  f.limb(0.14f, 0.47f, 0.225f, 0.475f, 0.025f, gold);
  f.disc(0.178f, 0.455f, 0.032f, skin);
  f.limb(-0.018f, 0.78f, 0.018f, 0.78f, 0.06f, skin);
  f.disc(0.0f, 0.86f, 0.088f, skin);
  // Hair over the top of the head, a red band across it.
  const Point hc = f.at(0.0f, 0.875f);
  f.c.fillPath({arcBand(hc.x, hc.y, 0.0f, 0.094f * f.h, kPi, 2 * kPi)}, f.flat ? *f.flat : hair);
  if (f.flat) return;
  f.poly({{-0.092f, 0.895f}, {0.092f, 0.895f}, {0.09f, 0.875f}, {-0.09f, 0.875f}}, hex(0xC02828));
  if (f.detailed()) {
    f.disc(-0.03f, 0.85f, 0.011f, hex(0x2A1A10));
    f.disc(0.03f, 0.85f, 0.011f, hex(0x2A1A10));
  }
}

// The long hair goes first because it falls behind the back; a half disc of it is added over the
// head later. The forearms run inward from the shoulders and meet in one disc for the hands. The
// crown's middle point is at 1.0, so the given height includes the crown, while the hero's hair
// ends at about 0.97.
void drawPrincess(const Figure& f) {
  const Rgb hair = hex(0xE8C04A), dress = hex(0xE06A9A), skin = hex(0xF4D0B0), gold = hex(0xF0C040);
  f.poly({{-0.095f, 0.92f}, {0.095f, 0.92f}, {0.115f, 0.78f}, {0.125f, 0.6f}, {0.08f, 0.57f}, {0.0f, 0.6f}, {-0.08f, 0.57f},
          {-0.125f, 0.6f}, {-0.115f, 0.78f}},
         hair * 0.85f);
  f.shadedPoly({{-0.085f, 0.62f}, {0.085f, 0.62f}, {0.23f, 0.0f}, {-0.23f, 0.0f}}, dress);
  if (!f.flat) {
    f.poly({{-0.2f, 0.1f}, {0.2f, 0.1f}, {0.23f, 0.0f}, {-0.23f, 0.0f}}, hex(0xF8B0CC));
    f.poly({{-0.12f, 0.36f}, {0.12f, 0.36f}, {0.135f, 0.33f}, {-0.135f, 0.33f}}, hex(0xF8B0CC));
  }
  f.shadedPoly({{-0.09f, 0.76f}, {0.09f, 0.76f}, {0.07f, 0.58f}, {-0.07f, 0.58f}}, dress * 0.85f);
  f.disc(-0.095f, 0.74f, 0.04f, hex(0xFBE3EE));
  f.disc(0.095f, 0.74f, 0.04f, hex(0xFBE3EE));
  f.limb(-0.1f, 0.72f, -0.03f, 0.57f, 0.04f, skin);
  f.limb(0.1f, 0.72f, 0.03f, 0.57f, 0.04f, skin);
  f.disc(0.0f, 0.565f, 0.03f, skin);
  f.limb(-0.015f, 0.78f, 0.015f, 0.78f, 0.05f, skin);
  f.disc(0.0f, 0.85f, 0.082f, skin);
  const Point hc = f.at(0.0f, 0.865f);
  f.c.fillPath({arcBand(hc.x, hc.y, 0.0f, 0.088f * f.h, kPi, 2 * kPi)}, f.flat ? *f.flat : hair);
  f.poly({{-0.06f, 0.93f}, {-0.06f, 0.99f}, {-0.03f, 0.955f}, {0.0f, 1.0f}, {0.03f, 0.955f}, {0.06f, 0.99f}, {0.06f, 0.93f}},
         gold);
  if (f.flat) return;
  f.disc(0.0f, 0.952f, 0.012f, hex(0xD02040));
  if (f.detailed()) {
    f.disc(-0.028f, 0.84f, 0.01f, hex(0x3A2010));
    f.disc(0.028f, 0.84f, 0.01f, hex(0x3A2010));
    f.disc(0.0f, 0.805f, 0.008f, hex(0xD86070));
  }
}

}  // namespace

// --- Skies and land -----------------------------------------------------------------------

void stars(Canvas& c, uint32_t seed, int count, Box region, Rgb tint, float brightness) {
  Random rnd(seed);
  for (int i = 0; i < count; ++i) {
    const float x = rnd.range(static_cast<float>(region.x0), static_cast<float>(region.x1));
    const float y = rnd.range(static_cast<float>(region.y0), static_cast<float>(region.y1));
    // One random value sets both brightness and shape. At 0.5 the star has 0.35 + 0.65 x 0.25,
    // about 0.51 of the full brightness, and is a single pixel; above 0.7 it is a small disc,
    // above 0.93 a cross with a glow. The draws are the same for each kind, so raising the count
    // adds stars without moving the earlier ones.
    const float k = rnd.uniform();
    const float b = brightness * (0.35f + 0.65f * k * k);
    const Rgb col = mix(hex(0xFFFFFF), tint, rnd.uniform() * 0.6f);
    if (k > 0.93f) {
      c.glow(x, y, 5.0f, col, 0.5f * b);
      c.line(x - 4, y, x + 4, y, 0.8f, col, 0.7f * b);
      c.line(x, y - 4, x, y + 4, 0.8f, col, 0.7f * b);
    } else if (k > 0.7f) {
      c.fillEllipse(x, y, 0.9f, 0.9f, col, b);
    } else {
      c.blend(static_cast<int>(x), static_cast<int>(y), col, b);
    }
  }
}

void moon(Canvas& c, float cx, float cy, float r, Rgb face, Rgb halo) {
  c.glow(cx, cy, r * 3.2f, halo, 0.35f);
  c.fillEllipse(cx, cy, r, r, [=](int x, int y) {
    // The noise is sampled at canvas positions, scaled by the radius so that the patches grow with
    // the moon; moving the moon therefore changes its markings. The rim term falls from 1 in the
    // middle to 0.75 at the edge and rounds the disc.
    const float n = fbm(static_cast<float>(x) / (r * 0.45f), static_cast<float>(y) / (r * 0.45f), 77);
    const float dx = (static_cast<float>(x) - cx) / r, dy = (static_cast<float>(y) - cy) / r;
    const float rim = 1.0f - 0.25f * (dx * dx + dy * dy);
    return face * ((0.82f + 0.3f * n) * rim);
  });
}

void clouds(Canvas& c, uint32_t seed, Box region, int count, Rgb colour, float alpha, float size) {
  struct Puff {
    float x, y, rx, ry;
  };
  std::vector<Puff> puffs;
  Random rnd(seed);
  for (int i = 0; i < count; ++i) {
    const float cx = rnd.range(static_cast<float>(region.x0), static_cast<float>(region.x1));
    const float cy = rnd.range(static_cast<float>(region.y0), static_cast<float>(region.y1));
    const float w = size * rnd.range(0.7f, 1.4f);
    const int n = 5 + static_cast<int>(rnd.uniform() * 4);
    for (int p = 0; p < n; ++p) {
      const float t = static_cast<float>(p) / static_cast<float>(n - 1) - 0.5f;
      // Puffs at the ends are scaled to half of what the middle gets. Being raised by 0.4 of its
      // radius, a puff reaches 1.15 radii above the cloud's line but only 0.35 below it, which
      // keeps the underside nearly flat.
      const float pr = w * rnd.range(0.16f, 0.3f) * (1.0f - std::fabs(t));
      puffs.push_back({cx + t * w, cy - pr * 0.4f, pr * 1.3f, pr * 0.75f});
    }
  }
  // The puffs are merged into one shape first, so that their overlaps do not show.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Puff& p : puffs)
    x0 = std::min(x0, p.x - p.rx), y0 = std::min(y0, p.y - p.ry), x1 = std::max(x1, p.x + p.rx), y1 = std::max(y1, p.y + p.ry);
  // Only the part on the canvas is kept. With no puffs the start values pass through and give a
  // width near minus two thousand million, which a 32-bit int still holds, and the function
  // returns early; clouds well outside the canvas end the same way.
  const int left = std::max(0, static_cast<int>(x0)), top = std::max(0, static_cast<int>(y0));
  const int w = std::min(c.width(), static_cast<int>(x1) + 2) - left, h = std::min(c.height(), static_cast<int>(y1) + 2) - top;
  if (w <= 0 || h <= 0) return;
  Canvas shape(w, h);
  for (const Puff& p : puffs)
    shape.fillEllipse(p.x - static_cast<float>(left), p.y - static_cast<float>(top), p.rx, p.ry, hex(0xFFFFFF));
  Mask m(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m.ref(x, y) = shape.get(x, y).r;
  const float span = y1 - y0;
  c.drawMask(m, left, top, [=](int, int y) { return colour * (1.15f - 0.3f * clamp01((static_cast<float>(y) - y0) / span)); }, alpha);
}

void hills(Canvas& c, uint32_t seed, float baseY, float amplitude, float wavelength, Rgb top, Rgb bottom) {
  Contour ridge;
  const float h = static_cast<float>(c.height());
  // The ridge starts and ends outside the canvas and is closed one pixel below it, so the
  // polygon's sides do not show. Holding the noise's second coordinate at 0.5 takes a single line
  // through it, steady for a given seed.
  for (int x = -4; x <= c.width() + 4; x += 4) {
    const float y = baseY - amplitude * (fbm(static_cast<float>(x) / wavelength, 0.5f, seed, 3) - 0.5f) * 2;
    ridge.push_back({static_cast<float>(x), y});
  }
  ridge.push_back({static_cast<float>(c.width() + 4), h + 1});
  ridge.push_back({-4.0f, h + 1});
  // This height must lie above the bottom of the canvas, as the shade divides by the distance
  // between them.
  const float y0 = baseY - amplitude;
  c.fillPolygon(ridge, [=](int, int y) { return mix(top, bottom, clamp01((static_cast<float>(y) - y0) / (h - y0))); });
}

void bat(Canvas& c, float x, float y, float span, Rgb colour, float flap) {
  // The wing tips lie at x - s and x + s. A positive flap lifts the outer edge by the full amount,
  // the trailing points by 0.2 to 0.5 of it and the points at the body not at all, so the wing
  // bends instead of tilting.
  const float s = span / 2, lift = flap * s * 0.5f;
  for (int side = -1; side <= 1; side += 2) {
    const auto sx = [&](float v) { return x + static_cast<float>(side) * v * s; };
    c.fillPolygon({{sx(0.1f), y - 0.1f * s},
                   {sx(0.55f), y - 0.35f * s - lift},
                   {sx(1.0f), y - 0.15f * s - lift},
                   {sx(0.8f), y + 0.12f * s - lift * 0.4f},
                   {sx(0.62f), y + 0.02f * s - lift * 0.5f},
                   {sx(0.45f), y + 0.2f * s - lift * 0.2f},
                   {sx(0.3f), y + 0.08f * s},
                   {sx(0.12f), y + 0.22f * s}},
                  colour);
  }
  c.fillEllipse(x, y, 0.16f * s, 0.24f * s, colour);
  c.fillPolygon({{x - 0.14f * s, y - 0.15f * s}, {x - 0.1f * s, y - 0.38f * s}, {x - 0.02f * s, y - 0.2f * s}}, colour);
  c.fillPolygon({{x + 0.14f * s, y - 0.15f * s}, {x + 0.1f * s, y - 0.38f * s}, {x + 0.02f * s, y - 0.2f * s}}, colour);
}

// --- The tower ------------------------------------------------------------------------------

void tower(Canvas& c, float cx, float baseY, float topY, float halfWidth, const TowerLook& look, uint32_t seed) {
  // Heights are shares of the whole, measured from the flagpole's top. With topY 20 and baseY 420
  // the spire ends at 40, the crown spans 128 to 150 and the body fills the 270 pixels below it,
  // in five tiers of 54.
  const float H = baseY - topY;
  const float poleTop = topY, spireTip = topY + 0.05f * H;
  const float crownTop = topY + 0.27f * H, crownBottom = crownTop + 0.055f * H;
  const float bodyTop = crownBottom;
  const float topHalf = halfWidth * 0.68f;
  const auto half = [&](float y) { return halfWidth + (topHalf - halfWidth) * clamp01((baseY - y) / (baseY - bodyTop)); };
  const float brickH = std::max(2.0f, H / 70.0f);
  const float lx = -0.55f, lz = 0.835f;  // light from the left and in front

  // Brick work on a round wall: the bricks narrow towards the edges.
  const auto wall = [&](float y, float hw, float lightK, float px) {
    // u is -1 at the wall's left edge and 1 at its right, kept short of both so that the root and
    // the arcsine stay defined for pixels just outside. The wall is brightest at u = -0.55, where
    // it faces the light.
    const float u = std::clamp((px + 0.5f - cx) / hw, -0.999f, 0.999f);
    const float nz = std::sqrt(1 - u * u);
    const float diffuse = std::max(0.0f, lx * u + lz * nz);
    const float lum = (0.22f + 0.78f * diffuse) * look.light * lightK;
    const float row = (baseY - y) / brickH;
    // The arcsine turns the position into an angle, and the half turn in view holds nine bricks,
    // so one near the edge looks narrower than one in the middle. Even rows are shifted by half a
    // brick to break the joints.
    const float around = std::asin(u) / kPi * 9.0f + (static_cast<int>(std::floor(row)) % 2 == 0 ? 0.5f : 0.0f);
    const bool mortar = frac(row) < 0.18f || frac(around) < 0.07f;
    const auto brick = hash3(static_cast<uint32_t>(static_cast<int>(std::floor(row)) + 1000),
                             static_cast<uint32_t>(static_cast<int>(std::floor(around)) + 1000), seed);
    const float vary = 0.88f + 0.24f * static_cast<float>(brick & 0xFF) / 255.0f;
    return (mortar ? look.mortar : look.stone * vary) * lum;
  };

  // The body in tiers, each with a ledge on top.
  const int tiers = 5;
  const float tierH = (baseY - bodyTop) / tiers;
  Contour body = {{cx - halfWidth, baseY}, {cx - topHalf, bodyTop}, {cx + topHalf, bodyTop}, {cx + halfWidth, baseY}};
  c.fillPolygon(body, [&](int px, int py) {
    const float y = static_cast<float>(py) + 0.5f;
    return wall(y, half(y), 1.0f, static_cast<float>(px));
  });
  Random rnd(seed * 31u + 7u);
  for (int t = 0; t < tiers; ++t) {
    const float y1 = baseY - tierH * static_cast<float>(t);  // bottom of the tier
    const float y0 = y1 - tierH;
    // Windows, foreshortened at their angle.
    const int windows = t == 0 ? 0 : 2;
    for (int w = 0; w < windows; ++w) {
      const float angle = (w == 0 ? -0.55f : 0.45f) + rnd.range(-0.12f, 0.12f);
      const float hw = half(y0 + tierH * 0.5f);
      // A window turned away by an angle moves out with its sine and narrows with its cosine: at
      // 0.45 it sits 0.43 of the half width out and keeps 0.90 of its breadth.
      const float wx = cx + std::sin(angle) * hw;
      const float ww = 0.13f * hw * std::cos(angle), wh = tierH * 0.42f;
      const float wy1 = y0 + tierH * 0.72f, wy0 = wy1 - wh;
      // Leaves out windows under 1.6 pixels wide. The skip comes before the draw for light, so a
      // small tower may light different windows from a large one with the same seed.
      if (ww < 0.8f) continue;
      const bool lit = rnd.uniform() < look.litShare;
      Contour arch = {{wx - ww, wy1}, {wx - ww, wy0 + ww}};
      for (int i = 0; i <= 10; ++i) {
        const float a = kPi + kPi * static_cast<float>(i) / 10;
        arch.push_back({wx + ww * std::cos(a), wy0 + ww + ww * std::sin(a)});
      }
      arch.push_back({wx + ww, wy1});
      c.fillPolygon(arch, lit ? look.lit : look.window);
      if (lit) c.glow(wx, (wy0 + wy1) / 2, wh * 1.4f, look.lit * 0.8f, 0.35f);
    }
    // The ledge.
    const float lh = std::max(2.0f, tierH * 0.09f);
    const float hw = half(y0) * 1.07f;
    c.fillRect(static_cast<int>(cx - hw), static_cast<int>(y0), static_cast<int>(cx + hw) + 1,
               static_cast<int>(y0 + lh) + 1, [&](int px, int) { return wall(y0, hw, 1.15f, static_cast<float>(px)) * 1.1f; });
    c.fillRect(static_cast<int>(cx - hw), static_cast<int>(y0 + lh) + 1, static_cast<int>(cx + hw) + 1,
               static_cast<int>(y0 + lh) + 2, look.mortar * 0.5f, 0.6f);
  }
  // The gate.
  {
    // At most three quarters of a tier high: the surround, enlarged 1.18 times from the ground,
    // then reaches 0.885 of the tier and, on a large tower, stays under the ledge, which takes the
    // top 0.09.
    const float gw = halfWidth * 0.2f, gh = std::min(tierH * 0.75f, gw * 3.0f);
    Contour arch = {{cx - gw, baseY}, {cx - gw, baseY - gh + gw}};
    for (int i = 0; i <= 12; ++i) {
      const float a = kPi + kPi * static_cast<float>(i) / 12;
      arch.push_back({cx + gw * std::cos(a), baseY - gh + gw + gw * std::sin(a)});
    }
    arch.push_back({cx + gw, baseY});
    c.fillPolygon(scaled(arch, cx, baseY, 1.18f), look.stone * (0.5f * look.light));
    c.fillPolygon(arch, look.window);
  }
  // The crown with its battlement.
  const float crownHalf = topHalf * 1.14f;
  c.fillRect(static_cast<int>(cx - crownHalf), static_cast<int>(crownTop), static_cast<int>(cx + crownHalf) + 1,
             static_cast<int>(crownBottom) + 1,
             [&](int px, int py) { return wall(static_cast<float>(py), crownHalf, 1.05f, static_cast<float>(px)); });
  const int merlons = 7;
  // Seven merlons and the six gaps between them share the crown's width evenly: 2 x 7 - 1 = 13
  // parts.
  const float mw = 2 * crownHalf / (2 * merlons - 1), mh = std::max(2.0f, 0.022f * H);
  for (int m = 0; m < merlons; ++m) {
    const float x0 = cx - crownHalf + static_cast<float>(2 * m) * mw;
    c.fillRect(static_cast<int>(x0), static_cast<int>(crownTop - mh), static_cast<int>(x0 + mw) + 1,
               static_cast<int>(crownTop) + 1,
               [&](int px, int py) { return wall(static_cast<float>(py), crownHalf, 1.05f, static_cast<float>(px)); });
  }
  // The spire, tiled in scallops.
  const float spireBase = crownTop - mh, spireHalf = crownHalf * 0.82f;
  c.fillPolygon({{cx - spireHalf, spireBase}, {cx, spireTip}, {cx + spireHalf, spireBase}}, [&](int px, int py) {
    const float y = static_cast<float>(py) + 0.5f;
    // The cone's half width at this height, with a floor of half a pixel so that the division
    // below holds at the tip.
    const float hw = std::max(0.5f, spireHalf * (y - spireTip) / (spireBase - spireTip));
    const float u = std::clamp((static_cast<float>(px) + 0.5f - cx) / hw, -0.999f, 0.999f);
    const float diffuse = std::max(0.0f, lx * u + lz * std::sqrt(1 - u * u));
    const float row = (spireBase - y) / std::max(2.0f, brickH * 1.2f);
    const float scallop = frac(row) < 0.2f ? 0.7f : 1.0f;
    return look.roof * ((0.25f + 0.85f * diffuse) * scallop * look.light);
  });
  // The flag.
  const float poleW = std::max(1.0f, H / 250.0f);
  c.line(cx, spireTip + 1, cx, poleTop, poleW, hex(0x3A3020) * look.light);
  const float fw = 0.06f * H, fh = 0.03f * H;
  c.fillPolygon({{cx + poleW / 2, poleTop}, {cx + fw, poleTop + fh * 0.35f}, {cx + fw * 0.85f, poleTop + fh * 0.6f},
                 {cx + poleW / 2, poleTop + fh}},
                look.flag * look.light);
}

void castle(Canvas& c, float cx, float baseY, float s, Rgb wall, Rgb roof, Rgb window) {
  // Measures are in units of s pixels, with y counted up from the ground, so the larger height
  // becomes the upper edge on the canvas. The whole is 70 units high, the middle tower's 54 plus
  // 16 of roof, and 92 wide across the overhanging roofs.
  const auto box = [&](float x0, float y0, float x1, float y1, Rgb col) {
    c.fillPolygon(rect(cx + x0 * s, baseY - y1 * s, cx + x1 * s, baseY - y0 * s), col);
  };
  box(-40, 0, 40, 22, wall);
  for (int i = 0; i < 8; ++i) box(-40 + static_cast<float>(i) * 10.6f, 22, -35 + static_cast<float>(i) * 10.6f, 26, wall);
  box(-14, 0, 14, 40, wall * 0.92f);
  const float towers[3][3] = {{-44, -32, 34}, {32, 44, 34}, {-6, 6, 54}};
  for (const auto& t : towers) {
    box(t[0], 0, t[1], t[2], wall * 0.95f);
    c.fillPolygon({{cx + (t[0] - 2) * s, baseY - t[2] * s}, {cx + (t[0] + t[1]) / 2 * s, baseY - (t[2] + 16) * s},
                   {cx + (t[1] + 2) * s, baseY - t[2] * s}},
                  roof);
  }
  const float wins[5][2] = {{-38, 26}, {38, 26}, {0, 44}, {-8, 28}, {8, 28}};
  for (const auto& w : wins) box(w[0] - 1.3f, w[1] - 4, w[0] + 1.3f, w[1], window);
  box(-5, 0, 5, 12, hex(0x201810));
}

// --- Figures --------------------------------------------------------------------------------

void hero(Canvas& c, float x, float feetY, float height, bool facingLeft) {
  drawHero({c, x, feetY, height, facingLeft, std::nullopt});
}
void princess(Canvas& c, float x, float feetY, float height, bool facingLeft) {
  drawPrincess({c, x, feetY, height, facingLeft, std::nullopt});
}
void silhouetteHero(Canvas& c, float x, float feetY, float height, Rgb colour) {
  drawHero({c, x, feetY, height, false, colour});
}
void silhouettePrincess(Canvas& c, float x, float feetY, float height, Rgb colour) {
  drawPrincess({c, x, feetY, height, false, colour});
}

void sorcerer(Canvas& c, float x, float feetY, float height, Rgb robe, Rgb eyes, float eyeGlow) {
  const Figure f{c, x, feetY, height, false, std::nullopt};
  const Rgb gold = hex(0xD8A838);
  // The staff first, the robe's sleeve over it.
  f.limb(0.3f, 0.0f, 0.34f, 1.02f, 0.028f, hex(0x5A3A20));
  // Centred at 1.05 with a radius of 0.045, the orb rises about a tenth above the given height.
  const Point orb = f.at(0.34f, 1.05f);
  c.glow(orb.x, orb.y, 0.16f * height, eyes, 0.6f * eyeGlow + 0.2f);
  c.fillEllipse(orb.x, orb.y, 0.045f * height, 0.045f * height, mix(eyes, hex(0xFFFFFF), 0.5f));
  c.fillPolygon(f.shape({{0.0f, 1.0f}, {0.15f, 0.86f}, {0.23f, 0.7f}, {0.33f, 0.0f}, {-0.33f, 0.0f}, {-0.23f, 0.7f},
                         {-0.15f, 0.86f}}),
                [&](int px, int) {
                  // The robe is wider than the range shadedPoly shades, so it measures its own u
                  // over the hem's half width of 0.33; the cosine adds soft upright folds.
                  const float u = (static_cast<float>(px) - x) / (0.33f * height);
                  const float fold = 0.85f + 0.15f * std::cos(u * 9.0f);
                  return robe * ((1.1f - 0.45f * clamp01((u + 1) / 2)) * fold);
                });
  f.poly({{-0.33f, 0.0f}, {0.33f, 0.0f}, {0.32f, 0.04f}, {-0.32f, 0.04f}}, gold);
  f.poly({{-0.02f, 0.7f}, {0.02f, 0.7f}, {0.03f, 0.0f}, {-0.03f, 0.0f}}, gold * 0.9f);
  f.limb(0.2f, 0.68f, 0.31f, 0.5f, 0.1f, robe * 0.8f);
  f.disc(0.31f, 0.5f, 0.04f, hex(0xC8B8A8));
  const Point face = f.at(0.0f, 0.84f);
  c.fillEllipse(face.x, face.y, 0.085f * height, 0.075f * height, hex(0x06040A));
  for (int side = -1; side <= 1; side += 2) {
    const Point e = f.at(0.035f * static_cast<float>(side), 0.845f);
    c.glow(e.x, e.y, 0.06f * height, eyes, eyeGlow);
    c.fillEllipse(e.x, e.y, 0.018f * height, 0.011f * height, mix(eyes, hex(0xFFFFFF), 0.4f));
  }
}

// --- Stone and frames -----------------------------------------------------------------------

void stoneWall(Canvas& c, Box b, const StoneLook& look, int brickH, int brickW) {
  c.fillRect(b.x0, b.y0, b.x1, b.y1, [&](int x, int y) {
    const int row = (y - b.y0) / brickH;
    // Odd rows move by half a brick: with bricks 30 wide their joints fall 15 pixels in. Joints
    // are counted from the box's corner, so they stay with the box wherever it lies, while the
    // grain follows the canvas.
    const int shift = (row % 2) * brickW / 2;
    const int col = (x - b.x0 + shift) / brickW;
    const int bx = (x - b.x0 + shift) % brickW, by = (y - b.y0) % brickH;
    if (bx == 0 || by == 0) return look.mortar;
    const uint32_t h = hash3(static_cast<uint32_t>(row), static_cast<uint32_t>(col), look.seed);
    const float vary = 0.85f + 0.25f * static_cast<float>(h & 0xFF) / 255.0f;
    const float grain = 0.85f + 0.3f * fbm(static_cast<float>(x) / 6.0f, static_cast<float>(y) / 6.0f, look.seed + 5);
    float edge = 1.0f;
    if (by == 1 || bx == 1) edge = 1.18f;
    if (by == brickH - 1 || bx == brickW - 1) edge = 0.72f;
    return look.base * (vary * grain * edge);
  });
}

void bevel(Canvas& c, Box b, Rgb light, Rgb dark, int width, bool raised) {
  const Rgb tl = raised ? light : dark, br = raised ? dark : light;
  for (int i = 0; i < width; ++i) {
    // Each turn draws a ring one pixel further in. The top right corner keeps the upper colour,
    // since the right side starts a row lower; the bottom row is drawn after the left side and
    // takes the bottom left corner.
    c.fillRect(b.x0 + i, b.y0 + i, b.x1 - i, b.y0 + i + 1, tl);
    c.fillRect(b.x0 + i, b.y0 + i, b.x0 + i + 1, b.y1 - i, tl);
    c.fillRect(b.x0 + i, b.y1 - i - 1, b.x1 - i, b.y1 - i, br);
    c.fillRect(b.x1 - i - 1, b.y0 + i + 1, b.x1 - i, b.y1 - i, br);
  }
}

void slot(Canvas& c, Box inner, const StoneLook& look, int rim) {
  // inner is the area left for content. For {16, 192, 112, 352} and a rim of 3 the outside is {12,
  // 188, 116, 356}. The well's sunken bevel lies on the one-pixel ring just around inner, so it
  // takes nothing from the content.
  const Box outer{inner.x0 - rim - 1, inner.y0 - rim - 1, inner.x1 + rim + 1, inner.y1 + rim + 1};
  c.fillRect(outer.x0 + 1, outer.y0 + 1, outer.x1 + 1, outer.y1 + 1, hex(0x000000), 0.45f);  // drop shadow
  c.fillRect(outer.x0, outer.y0, outer.x1, outer.y1, look.trim);
  bevel(c, outer, mix(look.trim, hex(0xFFFFFF), 0.5f), look.trimDark, 1, true);
  const Box well{inner.x0 - 1, inner.y0 - 1, inner.x1 + 1, inner.y1 + 1};
  c.fillRect(well.x0, well.y0, well.x1, well.y1, look.mortar * 0.7f);
  bevel(c, well, look.trimDark * 0.6f, mix(look.trim, hex(0xFFFFFF), 0.3f), 1, false);
}

void gem(Canvas& c, float cx, float cy, float r, Rgb colour) {
  c.fillEllipse(cx, cy, r + 1.2f, r + 1.2f, hex(0x2A1E08));
  c.fillEllipse(cx, cy, r, r, [=](int x, int y) {
    const float dx = (static_cast<float>(x) + 0.5f - cx) / r, dy = (static_cast<float>(y) + 0.5f - cy) / r;
    // On the circle dx + dy runs from about -1.4 at the upper left to 1.4 at the lower right, so
    // the colour falls from 1.2 to 0.7 along the diagonal.
    return colour * (1.2f - 0.5f * clamp01((dx + dy + 1.4f) / 2.8f));
  });
  c.fillEllipse(cx - r * 0.35f, cy - r * 0.35f, r * 0.3f, r * 0.3f, hex(0xFFFFFF), 0.8f);
}

// --- Icons ----------------------------------------------------------------------------------

void iconHeart(Canvas& c, float x, float y, float s) {
  const Rgb red = hex(0xE03040), dark = hex(0x801018);
  Contour heart;
  for (int i = 0; i < 64; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / 64;
    // The curve reaches 16 units either way, with y up, hence the minus below. The exponent is
    // whole, so a negative sine keeps its sign. Divided by 36 and enlarged 1.12 times for the dark
    // edge, the width is 0.996 of s and still fits.
    const float hx = 16 * std::pow(std::sin(t), 3.0f);
    const float hy = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    heart.push_back({x + s / 2 + hx * s / 36, y + s * 0.46f - hy * s / 36});
  }
  c.fillPolygon(scaled(heart, x + s / 2, y + s / 2, 1.12f), dark);
  c.fillPolygon(heart, red);
  c.fillEllipse(x + s * 0.34f, y + s * 0.32f, s * 0.08f, s * 0.06f, hex(0xFFFFFF), 0.8f);
}

void iconSword(Canvas& c, float x, float y, float s) {
  const Rgb steel = hex(0xE0E6F0), gold = hex(0xE8B840), dark = hex(0x303848);
  c.line(x + s * 0.22f, y + s * 0.78f, x + s * 0.84f, y + s * 0.16f, s * 0.2f, dark);
  c.line(x + s * 0.26f, y + s * 0.74f, x + s * 0.82f, y + s * 0.18f, s * 0.12f, steel);
  // The guard crosses the blade's line at a right angle just where the steel begins, and the grip
  // ends at the same point.
  c.line(x + s * 0.12f, y + s * 0.6f, x + s * 0.4f, y + s * 0.88f, s * 0.12f, gold);
  c.line(x + s * 0.08f, y + s * 0.92f, x + s * 0.26f, y + s * 0.74f, s * 0.12f, hex(0x7A4A20));
}

void iconShield(Canvas& c, float x, float y, float s) {
  const Contour shape = {{x + s * 0.14f, y + s * 0.12f}, {x + s * 0.5f, y + s * 0.04f}, {x + s * 0.86f, y + s * 0.12f},
                         {x + s * 0.84f, y + s * 0.5f},  {x + s * 0.5f, y + s * 0.96f}, {x + s * 0.16f, y + s * 0.5f}};
  c.fillPolygon(shape, hex(0xE8B840));
  c.fillPolygon(scaled(shape, x + s * 0.5f, y + s * 0.45f, 0.76f), hex(0x2850A8));
  c.line(x + s * 0.5f, y + s * 0.22f, x + s * 0.5f, y + s * 0.74f, s * 0.08f, hex(0xE8B840));
  c.line(x + s * 0.3f, y + s * 0.38f, x + s * 0.7f, y + s * 0.38f, s * 0.08f, hex(0xE8B840));
}

void iconCoin(Canvas& c, float x, float y, float s) {
  const float cx = x + s / 2, cy = y + s / 2, r = s * 0.42f;
  c.fillEllipse(cx, cy, r, r, hex(0x8A5A10));
  // The lighter discs are set slightly up and left of the darker ones beneath, which leaves a
  // thicker shadow at the lower right.
  c.fillEllipse(cx - s * 0.02f, cy - s * 0.02f, r * 0.92f, r * 0.92f, hex(0xF0C040));
  c.fillEllipse(cx, cy, r * 0.62f, r * 0.62f, hex(0xC89020));
  c.fillEllipse(cx - s * 0.01f, cy - s * 0.01f, r * 0.52f, r * 0.52f, hex(0xF4D060));
  c.fillEllipse(cx - r * 0.45f, cy - r * 0.45f, r * 0.18f, r * 0.14f, hex(0xFFFFFF), 0.8f);
}

TextStyle goldLettering(int px) {
  TextStyle st;
  st.px = px;
  st.bold = true;
  st.gradient = true;
  st.color = hex(0xFFF4C0);
  st.color2 = hex(0xC88A18);
  // For 20 pixels the outline is 1.9 wide and the shadow falls 2 right and 2 down; the added 1
  // keeps the shadow at small sizes, where the integer divisions give 0.
  st.outline = static_cast<float>(px) / 22.0f + 1.0f;
  st.outlineColor = hex(0x2A1404);
  st.shadowX = px / 20 + 1;
  st.shadowY = px / 16 + 1;
  st.shadowAlpha = 0.65f;
  return st;
}

void captionBand(Canvas& c, int y0, int y1, const std::string& english, const std::string& japanese) {
  const int w = c.width();
  for (int y = y0; y < y1; ++y) {
    const float t = static_cast<float>(y - y0) / static_cast<float>(y1 - y0);
    // Opacity climbs to 0.62 over the top quarter of the band and holds until the last rows, where
    // it drops towards 0.4 of that, so the lower edge stays visible.
    const float a = 0.62f * clamp01(t * 4.0f) * clamp01((1 - t) * 8.0f + 0.4f);
    c.fillRect(0, y, w, y + 1, hex(0x05060C), a);
  }
  TextStyle en;
  en.px = 18;
  en.bold = true;
  en.color = hex(0xFFF6E0);
  en.outline = 1.5f;
  en.outlineColor = hex(0x101018);
  TextStyle ja = en;
  ja.px = 16;
  ja.bold = false;
  ja.color = hex(0xF0E0B8);
  const int h1 = lineHeight(en.px, en.bold), h2 = lineHeight(ja.px, ja.bold);
  // Centres both lines and their gap as one block, then moves it 2 pixels down. With line heights
  // of 22 and 20 in a band of 80 the text starts 35 / 2 + 2 = 19 pixels below y0.
  const int gap = 3, top = y0 + (y1 - y0 - h1 - gap - h2) / 2 + 2;
  const Box inside{8, y0, w - 8, y1};
  drawText(c, english, static_cast<float>(w) / 2, top, en, Align::Center, inside);
  drawText(c, japanese, static_cast<float>(w) / 2, top + h1 + gap, ja, Align::Center, inside);
}

}  // namespace picgen
