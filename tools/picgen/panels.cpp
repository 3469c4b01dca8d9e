// The stone side panels with their slots, the monster panel, the turn buttons' glyphs and the
// About box's characters. The slots are cut where the window lays its values and icons.
#include <cmath>

#include "pictures.h"
#include "scenery.h"

namespace picgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Begins with StoneLook's own defaults and overrides only what differs, so the front side in play
// changes nothing but the seed. Order matters: the moonlight is mixed into whichever base the side
// has chosen, and the gem picked there replaces the one set for the back side.
StoneLook stoneOf(bool backSide, bool play) {
  StoneLook s;
  if (backSide) {
    s.base = hex(0x6E3A42);
    s.mortar = hex(0x2A1216);
    s.trim = hex(0xC4C4D4);
    s.trimDark = hex(0x50506A);
    s.gem = hex(0xE02838);
  }
  if (!play) {  // the opening's panels: the same stone by moonlight
    s.base = mix(s.base, hex(0x303A60), 0.25f);
    s.gem = backSide ? hex(0xFF8030) : hex(0x9A5AE0);
  }
  // The four combinations get a brick pattern each: 10 and 11 for the front, 20 and 21 for the
  // back, the odd ones in play.
  s.seed = (backSide ? 20u : 10u) + (play ? 1u : 0u);
  return s;
}

void frame(Canvas& c, const StoneLook& s) {
  const Box all{0, 0, c.width(), c.height()};
  bevel(c, all, s.trimDark * 0.6f, s.trimDark * 0.6f, 1, true);
  bevel(c, {1, 1, c.width() - 1, c.height() - 1}, mix(s.trim, hex(0xFFFFFF), 0.4f), s.trimDark, 1, true);
  bevel(c, {2, 2, c.width() - 2, c.height() - 2}, s.trim, s.trim, 1, true);
  bevel(c, {3, 3, c.width() - 3, c.height() - 3}, s.trimDark, mix(s.trim, hex(0xFFFFFF), 0.3f), 1, true);
}

// A round medallion with the tower on it.
void medallion(Canvas& c, float cx, float cy, float r, const StoneLook& s, bool backSide) {
  c.fillEllipse(cx + 2, cy + 2, r + 3, r + 3, hex(0x000000), 0.45f);
  c.fillEllipse(cx, cy, r + 3, r + 3, s.trimDark);
  c.fillEllipse(cx, cy, r + 2, r + 2, s.trim);
  c.fillEllipse(cx, cy, r, r, [&](int, int y) {
    const float t = (static_cast<float>(y) - (cy - r)) / (2 * r);
    return backSide ? mix(hex(0x2A0608), hex(0x8A2A1A), t) : mix(hex(0x0E1438), hex(0x4A3A78), t);
  });
  TowerLook look;
  if (backSide) {
    look.stone = hex(0x8A6A6E);
    look.roof = hex(0x5A0E18);
    look.lit = hex(0xFF6A30);
  }
  // The tower is drawn on a copy of the disc so that the last call can clip it to the circle. For
  // cx 62.5 and r 30 the copy is 60 x 60 and starts at column 32; the paste and the lookup below
  // must truncate the same way, or the picture shifts within its rim.
  Canvas medal(static_cast<int>(2 * r), static_cast<int>(2 * r));
  medal.paste(c, -static_cast<int>(cx - r), -static_cast<int>(cy - r));
  tower(medal, r, 2 * r - r * 0.12f, r * 0.18f, r * 0.26f, look, 5);
  c.fillEllipse(cx, cy, r, r, [&](int x, int y) { return medal.get(x - static_cast<int>(cx - r), y - static_cast<int>(cy - r)); });
}

}  // namespace

Canvas sidePicture(bool right, bool backSide, bool play) {
  Canvas c(125, 448);
  const StoneLook s = stoneOf(backSide, play);
  stoneWall(c, {0, 0, 125, 448}, s, 16, 30);
  frame(c, s);
  if (!right) {
    TextStyle title = goldLettering(20);
    if (backSide) title.color = hex(0xFFFFFF), title.color2 = hex(0x9A9AB4), title.outlineColor = hex(0x1A0A0E);
    drawText(c, "Quelmira", 62.5f, 11, title, Align::Center, {5, 5, 120, 42});
    slot(c, {13, 45, 116, 69}, s);  // the floor label
    // Rows sit 24 pixels apart and their wells are 20 high. The 20-pixel icons cover columns 14 to
    // 33 and stay clear of the wells, which begin at 40.
    const float rows[4] = {78, 102, 126, 150};
    for (int i = 0; i < 4; ++i) {
      slot(c, {40, static_cast<int>(rows[i]), 116, static_cast<int>(rows[i]) + 20}, s);
      const float x = 14, y = rows[i];
      switch (i) {
        case 0: iconHeart(c, x, y, 20); break;
        case 1: iconSword(c, x, y, 20); break;
        case 2: iconShield(c, x, y, 20); break;
        default: iconCoin(c, x, y, 20); break;
      }
    }
    slot(c, {16, 192, 112, 352}, s, 3);  // the item panel
    medallion(c, 62.5f, 400, 30, s, backSide);
    gem(c, 18, 428, 4, s.gem);
    gem(c, 107, 428, 4, s.gem);
  } else {
    // A lintel with gems across the top.
    c.fillRect(10, 12, 115, 36, s.trim);
    bevel(c, {10, 12, 115, 36}, mix(s.trim, hex(0xFFFFFF), 0.5f), s.trimDark, 2, true);
    c.fillRect(14, 16, 111, 32, s.trimDark * 0.9f);
    gem(c, 62.5f, 24, 7, s.gem);
    gem(c, 34, 24, 4, s.gem);
    gem(c, 91, 24, 4, s.gem);
    iconSword(c, 9, 45, 16);
    slot(c, {80, 48, 112, 80}, s);  // sword icon
    slot(c, {9, 64, 77, 84}, s);    // its name
    iconShield(c, 9, 93, 16);
    slot(c, {80, 96, 112, 128}, s);
    slot(c, {9, 112, 77, 132}, s);
    slot(c, {13, 144, 109, 208}, s);   // the key panel
    // This well is 104 by 148, exactly the canvas of monsterPanel, so the two sizes must change
    // together.
    slot(c, {9, 224, 113, 372}, s, 3);  // the monster panel lies here
    slot(c, {19, 389, 105, 427}, s);  // the turn buttons
  }
  return c;
}

Canvas monsterPanel() {
  Canvas c(104, 148);
  StoneLook s = stoneOf(false, true);
  s.base = s.base * 0.8f;
  stoneWall(c, {0, 0, 104, 148}, s, 12, 26);
  frame(c, s);
  slot(c, {36, 6, 68, 38}, s, 1);  // the monster's icon
  gem(c, 16, 22, 5, s.gem);
  gem(c, 88, 22, 5, s.gem);
  // The name band and the value rows run to the right edge.
  c.fillRect(3, 43, 101, 65, s.mortar * 0.7f);
  c.fillRect(3, 42, 101, 43, s.trim);
  c.fillRect(3, 65, 101, 66, s.trim);
  for (int i = 0; i < 4; ++i) {
    const float y = 64 + 20.0f * static_cast<float>(i);
    c.fillRect(32, static_cast<int>(y) + 1, 101, static_cast<int>(y) + 19, s.mortar * 0.6f);
    switch (i) {
      case 0: iconHeart(c, 8, y + 1, 18); break;
      case 1: iconSword(c, 8, y + 1, 18); break;
      case 2: iconShield(c, 8, y + 1, 18); break;
      default: iconCoin(c, 8, y + 1, 18); break;
    }
  }
  return c;
}

Canvas turnGlyph(bool right, bool backSide) {
  // Drawn four times larger and averaged down; the corner pixel is the button's own grey.
  constexpr float k = 4;
  const Rgb face = hex(0xC0C0C0);
  Canvas c(96, 96, face);
  const Rgb fill = backSide ? hex(0xD02828) : hex(0x2458C8), edge = backSide ? hex(0x400808) : hex(0x0A1A48);
  const float cx = 12 * k, cy = 12.5f * k, r = 7.5f * k, w = 3.6f * k;
  // With y pointing down, growing angles turn clockwise on the picture. The sweep is 1.35 pi, or
  // 243 degrees: it starts on the left a little below the centre, passes over the top and ends at
  // 36 degrees, below the centre on the right, where the head is set.
  const float a0 = -kPi * 1.15f, a1 = kPi * 0.2f;  // clockwise from the upper left to the right
  Contour band = arcBand(cx, cy, r - w / 2, r + w / 2, a0, a1, 40);
  const float ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1);
  const float tx = -std::sin(a1), ty = std::cos(a1);  // the turning direction
  const float nx = std::cos(a1), ny = std::sin(a1);
  // The head's base lies across the band, 4.2 units to each side of its middle line against the
  // band's 1.8, and the tip reaches 5.2 units ahead along the tangent.
  Contour head = {{ex + nx * 4.2f * k, ey + ny * 4.2f * k}, {ex + tx * 5.2f * k, ey + ty * 5.2f * k}, {ex - nx * 4.2f * k, ey - ny * 4.2f * k}};
  if (!right) {
    for (Point& p : band) p.x = 96 - p.x;
    for (Point& p : head) p.x = 96 - p.x;
  }
  // A dark pen around the arrow, then its colour inside.
  Canvas shape(96, 96, hex(0x000000));
  shape.fillPolygon(band, hex(0xFFFFFF));
  shape.fillPolygon(head, hex(0xFFFFFF));
  // Band and head were painted white on black so that they merge into one mask; outlining them one
  // by one would draw a line where they join.
  Mask m(96, 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) m.ref(x, y) = shape.get(x, y).r;
  int grow = 0;
  // The grown mask is larger than m by the margin left in grow, so it is drawn that far up and to
  // the left to stay centred on the arrow.
  const Mask pen = dilate(m, 1.2f * k, grow);
  c.fill(face);
  c.drawMask(pen, -grow, -grow, edge);
  c.drawMask(m, 0, 0, [&](int, int y) { return fill * (1.25f - 0.5f * static_cast<float>(y) / 96.0f); });
  Canvas out = c.resampled(24, 24);
  // Set after the averaging, which could have mixed in other colours, so that this pixel is
  // exactly the face grey.
  out.set(0, 23, face);
  return out;
}

// Positions are given on the final 48-pixel grid and S enlarges them by four; the reduction at the
// end smooths the edges. Later shapes cover earlier ones, so the head must precede the bandana and
// the mask, and the hand must follow the mattock's handle to seem to grip it.
Canvas aboutThief() {
  constexpr float k = 4;
  Canvas c(192, 192, hex(0xFFFFFF));
  const auto S = [](float v) { return v * k; };
  // Shoulders and vest.
  c.fillPolygon({{S(8), S(48)}, {S(12), S(38)}, {S(24), S(34)}, {S(36), S(38)}, {S(40), S(48)}}, hex(0x6A4424));
  c.fillPolygon({{S(20), S(48)}, {S(22), S(36)}, {S(26), S(36)}, {S(28), S(48)}}, hex(0xE8D8B0));
  c.fillEllipse(S(24), S(22), S(11), S(12), hex(0xF0C8A0));
  // The bandana and its knot.
  c.fillPath({arcBand(S(24), S(21), 0, S(11.6f), kPi, 2 * kPi)}, hex(0x2A7A3A));
  c.fillRect(static_cast<int>(S(12.4f)), static_cast<int>(S(18)), static_cast<int>(S(35.6f)), static_cast<int>(S(21)), hex(0x2A7A3A));
  c.fillPolygon({{S(34), S(15)}, {S(44), S(12)}, {S(42), S(18)}}, hex(0x2A7A3A));
  c.fillPolygon({{S(34), S(17)}, {S(43), S(22)}, {S(38), S(24)}}, hex(0x246A30));
  for (int i = 0; i < 4; ++i) c.fillEllipse(S(16 + 5.0f * static_cast<float>(i)), S(14), S(0.9f), S(0.9f), hex(0xF0F0E0));
  // The mask over his eyes, and a grin.
  c.fillRect(static_cast<int>(S(13)), static_cast<int>(S(21)), static_cast<int>(S(35)), static_cast<int>(S(26)), hex(0x181818));
  c.fillEllipse(S(19.5f), S(23.5f), S(2.4f), S(1.6f), hex(0xFFFFFF));
  c.fillEllipse(S(28.5f), S(23.5f), S(2.4f), S(1.6f), hex(0xFFFFFF));
  c.fillEllipse(S(20), S(23.6f), S(1), S(1), hex(0x101010));
  c.fillEllipse(S(29), S(23.6f), S(1), S(1), hex(0x101010));
  c.fillPath({arcBand(S(24), S(27.5f), S(3.2f), S(4.6f), 0.15f * kPi, 0.85f * kPi)}, hex(0x7A2A20));
  c.fillEllipse(S(24), S(26.6f), S(1.2f), S(0.9f), hex(0xC08060));
  // His mattock, held up at his side.
  c.line(S(41), S(47), S(43.5f), S(13), S(2.6f), hex(0x7A4A20));
  c.fillPolygon({{S(35), S(9)}, {S(43), S(10.5f)}, {S(47.5f), S(16)}, {S(46), S(17)}, {S(42.5f), S(13.5f)}, {S(35.5f), S(12)}},
                hex(0x8890A0));
  c.fillEllipse(S(41), S(40), S(2.6f), S(2.6f), hex(0xF0C8A0));
  return c.resampled(48, 48);
}

Canvas aboutSorcerer(int frame) {
  constexpr float k = 4;
  Canvas c(192, 192, hex(0xFFFFFF));
  const bool second = frame == 2;
  if (second) c.glow(150, 30, 90, hex(0xFFD060), 0.5f);
  // Feet at 200 lie below the 192-pixel canvas, so the hem is cut off. The orb comes out at 78 +
  // 0.34 x 184, about 141, and 200 - 1.05 x 184, about 7: the rays below are centred on that point
  // and must follow changes to these three numbers.
  sorcerer(c, 78, 200, 184, hex(0x4A2A80), second ? hex(0xFFD040) : hex(0xFF3030), second ? 1.0f : 0.6f);
  if (second) {
    for (int i = 0; i < 8; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / 8 + 0.2f;
      c.line(141 + 16 * std::cos(a), 7 + 16 * std::sin(a), 141 + 30 * std::cos(a), 7 + 30 * std::sin(a), k, hex(0xF0A020));
    }
  }
  return c.resampled(48, 48);
}

}  // namespace picgen
