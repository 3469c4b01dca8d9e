// The title, the opening's pictures and the prologue's.
#include <cmath>

#include "pictures.h"
#include "scenery.h"

namespace picgen {

namespace {

// The opening's scroll shows the story's top 130 rows at once; above them the story picture is
// the scene itself, so that the scroll seems to unroll from there.
constexpr int kScrollTop = 130;

}  // namespace

// Both sides share one layout and differ in colours, seeds and lettering. The layers are painted
// from back to front, so their order is part of the picture.
Canvas titlePicture(bool backSide, bool japanese) {
  Canvas c(550, 448);
  if (!backSide)
    c.verticalGradient(0, 0, 550, 448, {{0.0f, hex(0x060920)}, {0.45f, hex(0x1A2060)}, {0.8f, hex(0x4A3A78)}, {1.0f, hex(0x7A4A70)}});
  else
    c.verticalGradient(0, 0, 550, 448, {{0.0f, hex(0x0A0205)}, {0.45f, hex(0x3A0812)}, {0.8f, hex(0x7A1A1A)}, {1.0f, hex(0xB04020)}});
  stars(c, backSide ? 12 : 11, backSide ? 70 : 160, {0, 0, 550, 330}, backSide ? hex(0xFF9080) : hex(0xA0B0FF));
  if (!backSide) moon(c, 448, 168, 30, hex(0xF6EED6), hex(0x8090FF));
  else moon(c, 448, 168, 30, hex(0xE04830), hex(0xFF3010));
  clouds(c, 5, {0, 200, 550, 300}, 5, backSide ? hex(0x2A0608) : hex(0x1A1840), 0.55f, 150);
  hills(c, 21, 392, 18, 140, backSide ? hex(0x2A0A0C) : hex(0x1C1C40), backSide ? hex(0x100204) : hex(0x0A0A1C));

  // Fields not set below keep TowerLook's defaults, on the back side the unlit windows' colour and
  // the light.
  TowerLook look;
  if (backSide) {
    look.stone = hex(0x7A5A5E);
    look.mortar = hex(0x2A1014);
    look.roof = hex(0x5A0E18);
    look.lit = hex(0xFF6A30);
    look.flag = hex(0x101010);
    look.litShare = 0.7f;
  }
  tower(c, 275, 440, 136, 76, look, backSide ? 8 : 3);
  // This ridge runs around y 432, above the tower's foot at 440, and is painted after the tower so
  // that the ground hides its base.
  hills(c, 23, 432, 8, 90, backSide ? hex(0x140406) : hex(0x08081A), hex(0x040408));

  // Lettering, outline and shadow must keep 4 pixels away from the picture's edge, or drawText
  // stops the generator.
  const Box whole{4, 4, 546, 444};
  if (japanese) {
    drawText(c, "クエルミラ", 275, 16, goldLettering(66), Align::Center, whole);
    TextStyle sub;
    sub.px = 26;
    sub.bold = true;
    sub.color = hex(0xE8ECF8);
    sub.outline = 2;
    sub.outlineColor = hex(0x101020);
    drawText(c, "Quelmira", 275, 92, sub, Align::Center, whole);
    if (backSide) {
      // A red seal stamped beside the name.
      c.fillEllipse(496, 58, 36, 36, hex(0xF0E0C0));
      c.fillEllipse(496, 58, 33, 33, hex(0xC01820));
      TextStyle seal;
      seal.px = 44;
      seal.bold = true;
      seal.color = hex(0xFFF4E0);
      // The box is the square around the outer disc: 496 and 58, each minus and plus 36. Half the
      // line height is taken off so that the line is centred on the disc.
      drawText(c, "裏", 496, 58 - lineHeight(44, true) / 2, seal, Align::Center, {460, 22, 532, 94});
    }
  } else {
    drawText(c, "Quelmira", 275, 16, goldLettering(80), Align::Center, whole);
    if (backSide) {
      TextStyle sub;
      sub.px = 28;
      sub.bold = true;
      sub.gradient = true;
      sub.color = hex(0xFFD0C0);
      sub.color2 = hex(0xE04030);
      sub.outline = 2;
      sub.outlineColor = hex(0x200404);
      drawText(c, "- Back Side -", 275, 106, sub, Align::Center, whole);
    }
  }
  return c;
}

Canvas openingScene() {
  Canvas c(800, 448);
  c.verticalGradient(0, 0, 800, 448, {{0.0f, hex(0x08040F)}, {0.35f, hex(0x1E0E34)}, {0.75f, hex(0x3A1E4A)}, {1.0f, hex(0x4A2A40)}});
  stars(c, 31, 90, {0, 0, 800, 260}, hex(0xC0A0FF), 0.8f);
  clouds(c, 32, {0, 20, 800, 180}, 9, hex(0x120820), 0.7f, 220);
  // Zeno looms over the land: a hood and shoulders darker than the storm, and his eyes.
  const Contour robe = {{330, -30}, {420, 20}, {470, 110}, {600, 200}, {700, 448}, {-40, 448}, {60, 200}, {190, 110}, {240, 20}};
  // The same outline, 3 pixels higher, goes down first; the robe then covers all of it but a thin
  // violet rim along the upper edges.
  c.fillPolygon(translated(robe, 0, -3), hex(0x8A50C0), 0.55f);
  c.fillPolygon(robe, [](int x, int y) {
    const float n = fbm(static_cast<float>(x) / 60.0f, static_cast<float>(y) / 60.0f, 37);
    return mix(hex(0x07030E), hex(0x160A24), n);
  });
  // The folds fan out from x 330: the left one runs from 250 to 178, the middle one straight down,
  // the right one from 410 to 482.
  for (const float fold : {250.0f, 330.0f, 410.0f})
    c.line(fold, 150, fold + (fold - 330) * 0.9f, 448, 7, hex(0x2A1640), 0.35f);
  c.fillEllipse(330, 72, 62, 54, hex(0x040208));
  for (const float ex : {305.0f, 355.0f}) {
    c.glow(ex, 70, 40, hex(0xFF2020), 0.9f);
    c.fillEllipse(ex, 70, 13, 7, hex(0xFF8070));
  }
  // A second bank of clouds, painted after the figure so that it drifts across the robe.
  clouds(c, 33, {0, 170, 800, 260}, 6, hex(0x1A0C26), 0.45f, 240);
  // Lightning from his staff's orb to the tower.
  const float bolt[][2] = {{610, 0}, {596, 40}, {618, 62}, {600, 104}, {624, 126}, {610, 170}};
  // Six points make five segments, each a wide faint stroke with a thin bright core over it.
  for (size_t i = 0; i + 1 < std::size(bolt); ++i) {
    c.line(bolt[i][0], bolt[i][1], bolt[i + 1][0], bolt[i + 1][1], 6, hex(0x8060FF), 0.35f);
    c.line(bolt[i][0], bolt[i][1], bolt[i + 1][0], bolt[i + 1][1], 2, hex(0xF0E8FF));
  }
  c.glow(612, 170, 60, hex(0x9070FF), 0.5f);
  hills(c, 34, 388, 26, 160, hex(0x1A1028), hex(0x08040C));
  TowerLook look;
  look.stone = hex(0x6A6880);
  look.light = 0.8f;
  look.litShare = 0.3f;
  look.lit = hex(0xC0A0FF);
  tower(c, 640, 430, 180, 52, look, 35);
  hills(c, 36, 428, 10, 100, hex(0x0C0812), hex(0x040206));
  return c;
}

// Starts from the finished opening scene, so that everything outside the scroll matches it
// exactly.
Canvas openingStory(bool japanese) {
  Canvas c = openingScene();
  const int x0 = 132, x1 = 668, top = kScrollTop + 6, bottom = 398;
  // The parchment, stained towards its edges.
  c.fillRect(x0 + 4, top + 4, x1 + 4, bottom + 4, hex(0x000000), 0.4f);
  c.fillRect(x0, top, x1, bottom, [&](int x, int y) {
    const float n = fbm(static_cast<float>(x) / 40.0f, static_cast<float>(y) / 40.0f, 41);
    // Distance to the nearest side in units of 24 pixels: 0 on the border, and 1 or more from 24
    // pixels inwards, where the stain ends.
    const float ex = std::min(x - x0, x1 - 1 - x) / 24.0f, ey = std::min(y - top, bottom - 1 - y) / 24.0f;
    const float edge = std::min(1.0f, std::min(ex, ey));
    // The edge factor runs from 0.55 on the border to 1 inside, and the noise then scales it to
    // make the parchment blotchy.
    return mix(hex(0xB08850), hex(0xF0DEB0), (0.55f + 0.45f * edge) * (0.8f + 0.3f * n));
  });
  // Wooden rollers at both ends.
  for (const int y : {kScrollTop, bottom - 6}) {
    c.fillRect(x0 - 12, y, x1 + 12, y + 12, [&](int, int py) {
      const float t = static_cast<float>(py - y) / 12.0f;
      // Shades the roller as if round: brightest, 1.25, about a third of the way down, 0.97 at its
      // top row and about 0.8 at its last.
      return hex(0x6A3A18) * (1.25f - 0.8f * std::fabs(t - 0.35f));
    });
    for (const int kx : {x0 - 15, x1 + 15}) {
      c.fillEllipse(static_cast<float>(kx), static_cast<float>(y) + 6, 6, 6, hex(0xC89838));
      c.fillEllipse(static_cast<float>(kx) - 2, static_cast<float>(y) + 4, 3, 3, hex(0xFFF0C0), 0.8f);
    }
  }

  const std::vector<std::string> paragraphs =
      japanese ? std::vector<std::string>{
                     "その昔、クエルミラの塔は光の塔だった。だが魔導軍曹ゼノがあらわれて塔を魔物で満たし、王国の姫を塔の頂上へ連れ去った。",
                     "ひとりの若き勇者が、姫を救うため塔へ向かった。しかし3階でゼノの魔導師たちに捕らえられ、剣と盾を奪われて、2階の牢獄へ投げこまれてしまう。",
                     "勇者の戦いは、この暗闇から始まる……",
                 }
               : std::vector<std::string>{
                     "Long ago, the tower of Quelmira was a tower of light. Then Zeno, the Magic Sergeant, came and "
                     "filled it with monsters, and he carried the princess of the kingdom away to its top.",
                     "A young hero climbed the tower alone to save her, but on the third floor Zeno's sorcerers "
                     "seized him. They took his sword and shield and threw him into the dungeon below.",
                     "There, in the dark, his climb begins...",
                 };
  // 484 pixels wide and 234 high. Wrapping and the choice of size go by this box.
  const Box inside{x0 + 26, top + 14, x1 - 26, bottom - 14};  // the text column
  // Wider than the text column by 16 pixels at the sides and 6 above and below, so a glyph that
  // overhangs its advance a little does not stop the generator.
  const Box parchment{x0 + 10, top + 8, x1 - 10, bottom - 8};
  // The largest size at which the story fits the scroll.
  for (int px = 19; px >= 14; --px) {
    // At px 19 the lines are 28 pixels apart and paragraphs get 9 more.
    const int lead = px + px / 2, gap = px / 2;
    std::vector<std::vector<std::string>> wrapped;
    int height = 0;
    for (const std::string& p : paragraphs) {
      wrapped.push_back(wrapText(p, px, false, inside.x1 - inside.x0));
      height += lead * static_cast<int>(wrapped.back().size()) + gap;
    }
    // The loop added a gap after the last paragraph and a full lead for the last line; both are
    // taken back, so that the height ends where the last line's own height ends.
    height -= gap + lead - lineHeight(px, false);
    if (height > inside.y1 - inside.y0) continue;
    TextStyle ink;
    ink.px = px;
    ink.color = hex(0x3A2208);
    int y = inside.y0 + (inside.y1 - inside.y0 - height) / 2;
    for (const auto& lines : wrapped) {
      for (const std::string& l : lines) {
        drawText(c, l, static_cast<float>(inside.x0), y, ink, Align::Left, parchment);
        y += lead;
      }
      y += gap;
    }
    return c;
  }
  // Reached only when even px 14 was too tall, so a longer story text shows up here.
  die("the story does not fit the scroll");
}

Canvas prologueRoad() {
  Canvas c(800, 448);
  // The gradient stops at y 310 because the hills, filled down to the bottom, cover the rest.
  c.verticalGradient(0, 0, 800, 310, {{0.0f, hex(0x1A1D4A)}, {0.45f, hex(0x6A3A7A)}, {0.8f, hex(0xE0705A)}, {1.0f, hex(0xF8B868)}});
  stars(c, 51, 40, {0, 0, 800, 110}, hex(0xC0C8FF), 0.7f);
  c.glow(400, 296, 220, hex(0xFFB060), 0.55f);
  c.fillEllipse(400, 296, 44, 44, hex(0xFFE0A0));
  clouds(c, 52, {0, 150, 800, 240}, 6, hex(0x7A3A5A), 0.5f, 200);
  TowerLook far;
  far.stone = hex(0x4A3048);
  far.mortar = hex(0x2A1A28);
  far.roof = hex(0x301830);
  far.light = 0.7f;
  far.litShare = 0.6f;
  // Its foot at 304 lies below the next ridge's base line at 300, so the tower seems to stand
  // behind the hill.
  tower(c, 400, 304, 112, 22, far, 53);
  hills(c, 54, 300, 16, 120, hex(0x4A2A50), hex(0x2A1A38));
  hills(c, 55, 336, 16, 180, hex(0x2E3A30), hex(0x1A2A20));
  // The road narrows to the tower's foot; the walker of the prologue keeps to its middle.
  c.fillPolygon({{396, 304}, {404, 304}, {478, 448}, {322, 448}}, [](int, int y) {
    const float t = static_cast<float>(y - 304) / 144.0f;
    return mix(hex(0x6A5048), hex(0xC8A878), t);
  });
  // The fixed seed gives the same grass on each run.
  Random rnd(56);
  for (int i = 0; i < 160; ++i) {
    const float x = rnd.range(0, 800), y = rnd.range(340, 448);
    // Size grows towards the viewer: about 0.3 at y 340 and 3.9 at y 448. Length, thickness and
    // brightness follow it.
    const float s = (y - 330) / 30.0f;
    // The road polygon's half width at this height: 4 at y 304 and 78 at y 448. It must change
    // together with the polygon's corners.
    const float roadHalf = 4 + (y - 304) / 144.0f * 74;
    // This skips the tuft before its lean is drawn from rnd, so reshaping the road also changes
    // the tufts that follow.
    if (std::fabs(x - 400) < roadHalf + 4) continue;
    c.line(x, y, x + rnd.range(-1.5f, 1.5f) * s, y - 3 * s, 0.6f + 0.2f * s, hex(0x3A5A30) * (0.7f + 0.1f * s));
  }
  captionBand(c, 6, 62, "The hero sets out for the tower of Quelmira.", "勇者はクエルミラの塔をめざす。");
  return c;
}

// Takes no language, since the name is written in both scripts.
Canvas prologueGate() {
  Canvas c(800, 448);
  c.verticalGradient(0, 0, 800, 448, {{0.0f, hex(0x060818)}, {1.0f, hex(0x1A1838)}});
  stars(c, 61, 60, {0, 0, 800, 448}, hex(0xA0B0FF));
  TowerLook look;
  look.stone = hex(0x7A7C90);
  look.light = 0.9f;
  // The tip lies far above the canvas, so only the lowest part shows, 330 pixels to each side of
  // the middle, with its foot on the bottom edge.
  tower(c, 400, 448, -2300, 330, look, 62);
  // Light pours out of the open gate; torches on either side.
  c.glow(400, 380, 200, hex(0xFFB050), 0.55f);
  for (const float x : {300.0f, 500.0f}) {
    c.fillRect(static_cast<int>(x) - 3, 300, static_cast<int>(x) + 3, 340, hex(0x3A2814));
    c.glow(x, 290, 60, hex(0xFF9030), 0.8f);
    c.fillEllipse(x, 292, 7, 12, hex(0xFFD070));
    c.fillEllipse(x, 295, 3.5f, 6, hex(0xFFF8E0));
  }
  // The light on the ground widens from 60 pixels at y 420 to 120 at the bottom edge.
  c.fillPolygon({{340, 448}, {460, 448}, {430, 420}, {370, 420}}, hex(0xFFD890), 0.35f);
  drawText(c, "Quelmira", 400, 40, goldLettering(96), Align::Center, {20, 10, 780, 440});
  TextStyle sub;
  sub.px = 34;
  sub.bold = true;
  sub.color = hex(0xF0E6D0);
  sub.outline = 2.5f;
  sub.outlineColor = hex(0x141018);
  drawText(c, "クエルミラ", 400, 150, sub, Align::Center, {20, 10, 780, 440});
  return c;
}

}  // namespace picgen
