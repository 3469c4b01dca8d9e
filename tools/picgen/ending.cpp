// The ending: twenty slides in four scenes of five frames, each frame shown for under half a
// second, so a caption holds for a whole scene; then the close-up the zoom arrives at, the
// closing text, the final picture and the button to the back side.
#include <cmath>

#include "pictures.h"
#include "scenery.h"

namespace picgen {

namespace {

// Draws the ending's pictures, each on a fresh canvas that is returned whole. A slide number is
// split into a scene and a frame; the scene functions turn the frame into positions, sizes and
// colours, and the caption goes on last. Painting runs from back to front, so the order of the
// calls decides what covers what. Random numbers start from fixed seeds, so a run repeats exactly.
// The pictures after the slides stand alone: the closing text is cut down to two colours, while
// the final picture and its button are drawn larger and then resampled.
constexpr float kPi = 3.14159265358979f;
// The caption band covers the canvas from this row down, so what a scene has to show must stand
// above it. In the third scene, for example, the feet get no lower than 334 + 13 * 4 = 386.
constexpr int kCaptionTop = 392;

struct Stops {
  Rgb top, middle, bottom;
};

// Blends two skies stop by stop, with k running from 0 (a) to 1 (b) over a scene. Both share the
// stop positions 0, 0.55 and 1, so just the colours move, not the bands.
void sky(Canvas& c, int y1, const Stops& a, const Stops& b, float k) {
  c.verticalGradient(0, 0, c.width(), y1,
                     {{0.0f, mix(a.top, b.top, k)}, {0.55f, mix(a.middle, b.middle, k)}, {1.0f, mix(a.bottom, b.bottom, k)}});
}

// Scene 1: the spell over the tower's crown breaks in a burst of light.
void spellBreaks(Canvas& c, float k) {
  sky(c, 448, {hex(0x080414), hex(0x1A0C34), hex(0x2A1440)}, {hex(0x0E1640), hex(0x28306A), hex(0x3A4A90)}, k);
  stars(c, 71, 120, {0, 0, 800, 392}, hex(0xC0C8FF), 0.4f + 0.6f * k);
  const float tipX = 400, tipY = 74;
  // Eighteen rays stand 20 degrees apart. The small offset keeps them from lying exactly level or
  // upright.
  for (int i = 0; i < 18; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 18 + 0.09f;
    // Rays grow from 140 pixels in the first frame to 560 in the last, and widen as they do.
    const float len = 140 + 420 * k, spread = 0.05f + 0.03f * k;
    for (int layer = 1; layer <= 4; ++layer) {  // shorter layers over longer ones: a ray that fades out
      // The layers reach 1/4, 2/4, 3/4 and 4/4 of the length. The quarter nearest the tip is
      // therefore covered four times and the outermost once, which makes the fade out of flat
      // polygons.
      const float l = len * static_cast<float>(layer) / 4;
      c.fillPolygon({{tipX, tipY}, {tipX + l * std::cos(a - spread), tipY + l * std::sin(a - spread)},
                     {tipX + l * std::cos(a + spread), tipY + l * std::sin(a + spread)}},
                    hex(0xFFE6A0), 0.04f + 0.05f * k);
    }
  }
  // The clouds of the spell drift apart and thin out.
  clouds(c, 72, {static_cast<int>(40 - 160 * k), 40, static_cast<int>(300 - 160 * k), 360}, 6, hex(0x140A24), 0.8f * (1 - k) + 0.1f, 220);
  // This box moves right by the 160 pixels the other one moves left, and both stay 260 wide. The
  // strength falls from 0.9 at k = 0 to 0.1 at k = 1, so a trace of cloud is left in the last
  // frame.
  clouds(c, 73, {static_cast<int>(500 + 160 * k), 40, static_cast<int>(760 + 160 * k), 360}, 6, hex(0x140A24), 0.8f * (1 - k) + 0.1f, 220);
  TowerLook look;
  look.light = 0.55f + 0.45f * k;
  look.litShare = 0.4f + 0.6f * k;
  tower(c, 400, 1030, 30, 193, look, 74);
  // Drawn after the tower so that the light lies over the crown instead of behind it.
  c.glow(tipX, tipY + 40, 60 + 170 * k, hex(0xFFE0A0), 0.5f + 0.5f * k);
}

// Scene 2: the monsters flee the tower and the night ends.
void dawnComes(Canvas& c, float k, int frame) {
  sky(c, 392, {hex(0x080A26), hex(0x1A2050), hex(0x2A2A60)}, {hex(0x3A4A90), hex(0xC07A8A), hex(0xF8B070)}, k);
  // The stars fade as the sky brightens and reach strength 0 in the last frame.
  stars(c, 81, 110, {0, 0, 800, 300}, hex(0xC0C8FF), 1.0f - k);
  // The glow comes before the tower and the hills, which then stand dark against it.
  c.glow(400, 392, 300, hex(0xFFA060), 0.15f + 0.6f * k);
  TowerLook look;
  look.light = 0.55f + 0.45f * k;
  look.litShare = 0.6f;
  tower(c, 400, 386, 64, 46, look, 82);
  hills(c, 83, 376, 14, 140, mix(hex(0x141834), hex(0x4A3A5A), k), mix(hex(0x0A0C1C), hex(0x2A2438), k));
  // Seeded anew for each frame and read in the same order, so bat i gets the same two offsets in
  // all five frames and flies on along one line instead of jumping about.
  Random rnd(84);
  for (int i = 0; i < 16; ++i) {
    // Angles run from -0.08 pi to -0.92 pi. Rows count downwards, so negative angles fan the bats
    // out over the upper half.
    const float a = -kPi * (0.08f + 0.84f * static_cast<float>(i) / 15) + rnd.range(-0.05f, 0.05f);
    // Distance from the crown: 62 pixels more per frame, with i % 3 and the random part breaking
    // up the ring. In frame 4 it lies between 284 and 336.
    const float d = 36 + static_cast<float>(frame) * 62 + static_cast<float>(i % 3) * 16 + rnd.range(0, 20);
    // The path is stretched sideways and flattened, and the size shrinks from 20 to 11.2 as the
    // bats get away. The last argument switches with the frame, so the wings beat, and neighbours
    // beat in opposite time.
    bat(c, 400 + d * std::cos(a) * 1.3f, 110 + d * std::sin(a) * 0.7f, 20 - static_cast<float>(frame) * 2.2f,
        hex(0x0C0810), (i + frame) % 2 == 0 ? 1.0f : -0.6f);
  }
}

// Scene 3: the hero leads the princess out of the gate.
void leavingTheTower(Canvas& c, int frame) {
  c.verticalGradient(0, 0, 800, 330, {{0.0f, hex(0x7AAAE0)}, {1.0f, hex(0xF4DCB4)}});
  clouds(c, 91, {0, 20, 800, 120}, 5, hex(0xFFFFFF), 0.7f, 160);
  TowerLook look;
  look.stone = hex(0xA4A6B4);
  tower(c, 400, 330, -2270, 290, look, 92);
  c.fillRect(0, 330, 800, 448, [](int, int y) { return mix(hex(0x6A9A48), hex(0x3A6A2A), static_cast<float>(y - 330) / 118.0f); });
  // The path is 120 pixels wide at the gate and 440 at the bottom edge, which gives the ground its
  // depth.
  c.fillPolygon({{340, 330}, {460, 330}, {620, 448}, {180, 448}}, [](int, int y) {
    return mix(hex(0xB8A078), hex(0xD8C098), static_cast<float>(y - 330) / 118.0f);
  });
  const float t = static_cast<float>(frame);
  // Coming nearer means moving down and growing together: from feet 334 and height 84 in frame 0
  // to feet 386 and height 164 in frame 4.
  const float x = 392 + 30 * t, feet = 334 + 13 * t, h = 84 + 20 * t;
  // The gap between the two is a share of h, so it widens as they grow. The hero is drawn second
  // and covers the princess where they overlap.
  princess(c, x - 0.16f * h, feet, h * 0.93f);
  hero(c, x + 0.16f * h, feet, h);
}

// The hill's outline as a parabola with its top at x = 320, y = 258; larger y is lower. The ground
// and the walkers' feet both use it, so a change here keeps them together.
float hillY(float x) { return 258 + 0.00082f * (x - 320) * (x - 320); }

// Scene 4: home over the hill at sunrise; the last frame is where the zoom goes in.
void homecoming(Canvas& c, float k, int frame) {
  sky(c, 392, {hex(0x4A5AA0), hex(0xD88A80), hex(0xF6B878)}, {hex(0x6AA0E0), hex(0xB8D0EC), hex(0xF8E4B8)}, k);
  // The sun climbs from row 300 to row 210. It is painted before the clouds, tower and hills so
  // that they can pass in front of it.
  const float sunY = 300 - 90 * k;
  c.glow(560, sunY, 260, hex(0xFFD090), 0.6f);
  c.fillEllipse(560, sunY, 38, 38, hex(0xFFF4D0));
  clouds(c, 101, {0, 40, 800, 160}, 4, hex(0xFFF0E8), 0.5f, 170);
  TowerLook far;
  far.stone = hex(0x8A8CA8);
  far.roof = hex(0x5A6090);
  far.light = 0.9f;
  far.litShare = 0.0f;
  tower(c, 110, 306, 150, 17, far, 102);
  hills(c, 103, 306, 10, 120, hex(0x8A9AB0), hex(0x7A8AA0));
  castle(c, 660, 312, 1.4f, hex(0xD8D0D8), hex(0x5A6AA8), hex(0x303848));
  hills(c, 104, 330, 8, 160, hex(0x6A9A60), hex(0x4A7A40));
  Contour hill;
  // The outline starts and ends 10 pixels outside the canvas, so the polygon's upright sides and
  // their soft edges don't show.
  for (int x = -10; x <= 810; x += 5) hill.push_back({static_cast<float>(x), hillY(static_cast<float>(x))});
  hill.push_back({810, 449});
  hill.push_back({-10, 449});
  c.fillPolygon(hill, [](int, int y) { return mix(hex(0x7AB050), hex(0x3A7028), static_cast<float>(y - 258) / 190.0f); });
  // The walk ends on the hilltop: x goes from 230 to 320 over the five frames, where hillY gives
  // 258 and the feet stand at 260.
  const float x = 230 + 22.5f * static_cast<float>(frame), h = 100 + 2.5f * static_cast<float>(frame);
  // Two rows below the outline, so the feet sink into the grass and no gap shows under them on the
  // slope.
  const float feet = hillY(x) + 2;
  princess(c, x - 0.14f * h, feet, h * 0.93f);
  hero(c, x + 0.14f * h, feet, h, true);
}

struct Caption {
  const char* english;
  const char* japanese;
};

// Indexed by scene, so the order must match the switch in endingSlide.
constexpr Caption kCaptions[4] = {
    {"Zeno has fallen, and his spell is broken.", "ゼノは倒れ、塔の魔法は解けた。"},
    {"The monsters flee, and dawn comes to the tower.", "魔物は逃げ去り、塔に夜明けが来た。"},
    {"The hero leads the princess out of the tower.", "勇者は姫の手を引いて塔を出た。"},
    {"At last, the road home to the kingdom.", "ふたりは王国への帰り道につく。"},
};

// Sends each pixel to one of two colours by its brightness; the weights add up to 1, so the limit
// of 0.5 is the middle of the range. This removes the in-between shades of antialiased edges,
// which a two-colour bitmap can't hold.
void twoColours(Canvas& c, Rgb dark, Rgb light) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const Rgb p = c.get(x, y);
      c.set(x, y, p.r * 0.3f + p.g * 0.59f + p.b * 0.11f >= 0.5f ? light : dark);
    }
}

}  // namespace

// Slides are numbered 4 to 23, and any other number stops the generator. Number 17, for example,
// gives 13 / 5 = scene 2 and 13 % 5 = frame 3, hence k = 0.75.
Canvas endingSlide(int number) {
  if (number < 4 || number > 23) die("no ending slide " + std::to_string(number));
  Canvas c(800, 448);
  const int scene = (number - 4) / 5, frame = (number - 4) % 5;
  const float k = static_cast<float>(frame) / 4.0f;
  switch (scene) {
    case 0: spellBreaks(c, k); break;
    case 1: dawnComes(c, k, frame); break;
    case 2: leavingTheTower(c, frame); break;
    default: homecoming(c, k, frame); break;
  }
  captionBand(c, kCaptionTop, 448, kCaptions[scene].english, kCaptions[scene].japanese);
  return c;
}

Canvas endingCloseUp() {
  Canvas c(800, 448);
  c.verticalGradient(0, 0, 800, 448, {{0.0f, hex(0xB8607A)}, {0.5f, hex(0xF0A880)}, {1.0f, hex(0xFCD8A0)}});
  c.glow(400, 300, 440, hex(0xFFE0A0), 0.7f);
  c.fillEllipse(400, 300, 150, 150, hex(0xFFF6D8));
  stars(c, 111, 30, {0, 0, 800, 150}, hex(0xFFE0F0), 0.6f);
  clouds(c, 112, {0, 60, 800, 140}, 4, hex(0xFFD8C8), 0.45f, 190);
  const Rgb dark = hex(0x24121C), rim = hex(0xFFE8C0);
  Contour ground;
  for (int x = -10; x <= 810; x += 5) {
    const float dx = static_cast<float>(x - 400) / 400.0f;
    // The ground's top is at 380 in the middle and 50 pixels lower at the sides of the picture.
    ground.push_back({static_cast<float>(x), 380 + 50 * dx * dx});
  }
  ground.push_back({810, 449});
  ground.push_back({-10, 449});
  // A rim of light along their upper left, then their shapes.
  silhouettePrincess(c, 352, 383, 200, rim);
  silhouetteHero(c, 444, 383, 215, rim);
  // The dark shapes lie 1.5 pixels right of and below the light ones, which leaves the rim visible
  // along the upper left.
  silhouettePrincess(c, 353.5f, 384.5f, 200, dark);
  silhouetteHero(c, 445.5f, 384.5f, 215, dark);
  // Painted after the figures: their feet at 383 to 384.5 lie just below the ground's top there,
  // so the same dark colour joins them to it.
  c.fillPolygon(ground, dark);
  Random rnd(113);
  for (int i = 0; i < 14; ++i) {  // petals on the wind
    const float x = rnd.range(20, 780), y = rnd.range(120, 370);
    c.fillEllipse(x, y, 3.5f, 2, hex(0xFFC0D0), 0.85f);
  }
  return c;
}

Canvas closingPicture(bool japanese) {
  const Rgb navy = hex(0x0C1230), ivory = hex(0xF2E8C8);
  Canvas c(800, 448, navy);
  // Everything stays above row 400: the reveal stops there.
  bevel(c, {18, 14, 782, 396}, ivory, ivory, 2, true);
  bevel(c, {26, 22, 774, 388}, ivory, ivory, 1, true);
  for (const Point p : {Point{40, 36}, Point{760, 36}, Point{40, 374}, Point{760, 374}}) {
    // A four-pointed star: points 9 pixels out, with the corners between them 3 pixels in.
    c.fillPolygon({{p.x, p.y - 9}, {p.x + 3, p.y - 3}, {p.x + 9, p.y}, {p.x + 3, p.y + 3}, {p.x, p.y + 9}, {p.x - 3, p.y + 3},
                   {p.x - 9, p.y}, {p.x - 3, p.y - 3}},
                  ivory);
  }
  Random rnd(121);
  for (int i = 0; i < 70; ++i) {
    // Both coordinates are drawn before the test below, while the width takes a number only for
    // specks that are kept. Changing the limits therefore moves the later specks too.
    const int x = static_cast<int>(rnd.range(34, 766)), y = static_cast<int>(rnd.range(30, 380));
    if (x > 90 && x < 710) continue;  // keep the text clear
    c.fillRect(x, y, x + 1 + static_cast<int>(rnd.uniform() * 1.5f), y + 1, ivory);
  }
  TextStyle head;
  head.px = japanese ? 50 : 56;
  head.bold = true;
  head.antialias = false;
  head.color = ivory;
  // Copied after head is set up, so the text lines inherit its colour and its lack of
  // antialiasing.
  TextStyle body = head;
  body.px = 21;
  body.bold = false;
  const Box inside{40, 30, 760, 384};
  drawText(c, japanese ? "クエルミラ" : "Quelmira", 400, 40, head, Align::Center, inside);
  c.fillRect(300, 112, 500, 114, ivory);
  const std::vector<std::string> lines =
      japanese ? std::vector<std::string>{"姫は無事に王国へ帰り、", "国に平和がもどった。", "",
                                          "クエルミラの塔は、ふたたび静けさにつつまれた……",
                                          "だが、塔には「裏」の顔があるという。",
                                          "魔物が30倍の強さで待ちうける、もうひとつの塔が……"}
               : std::vector<std::string>{"The princess returned safely to her kingdom,",
                                          "and peace came back to the land.", "",
                                          "The tower of Quelmira stands silent once more...",
                                          "but they say the tower has a back side,",
                                          "where the monsters are thirty times as strong."};
  // Both languages have six entries 30 rows apart, from 134 to 284, which leaves room for the end
  // line at 330. An empty entry draws nothing but still takes its row.
  int y = 134;
  for (const std::string& l : lines) {
    if (!l.empty()) drawText(c, l, 400, y, body, Align::Center, inside);
    y += 30;
  }
  TextStyle end = head;
  end.px = 40;
  drawText(c, japanese ? "― 完 ―" : "THE END", 400, 330, end, Align::Center, inside);
  // Must come after the drawing: the stars at the corners have soft edges, and the file is written
  // with two colours.
  twoColours(c, navy, ivory);
  return c;
}

// The bitmap is 528 rows high but shown at 446, so shapes in it are deliberately too tall: a
// circle 100 wide in the window is about 118 high in the file and round again when shown.
Canvas finalPicture() {
  // Drawn at twice the 800 x 446 the window shows it at, then brought to the bitmap's height.
  constexpr float k = 2;
  Canvas c(1600, 892);
  // Turns window coordinates into canvas coordinates; the 800 x 446 window becomes 1600 x 892. The
  // box for the text is given in canvas pixels already.
  const auto S = [](float v) { return v * k; };
  c.verticalGradient(0, 0, 1600, 892, {{0.0f, hex(0x060A24)}, {0.55f, hex(0x24205A)}, {1.0f, hex(0x5A3A70)}});
  stars(c, 131, 420, {0, 0, 1600, 700}, hex(0xC0C8FF));
  // Fireworks over the kingdom.
  const struct {
    float x, y, r;
    uint32_t colour;
  } bursts[] = {{130, 90, 60, 0xFFD070}, {680, 80, 54, 0xFF8AB0}, {560, 320, 40, 0x90E0FF}, {250, 300, 36, 0xB0FF90}};
  for (const auto& b : bursts) {
    c.glow(S(b.x), S(b.y), S(b.r * 1.3f), hex(b.colour), 0.35f);
    // Each burst has 24 rays, 15 degrees apart, from 0.3 to 1.0 of its radius, with a white spark
    // just beyond the tip.
    for (int i = 0; i < 24; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / 24;
      c.line(S(b.x + b.r * 0.3f * std::cos(a)), S(b.y + b.r * 0.3f * std::sin(a)), S(b.x + b.r * std::cos(a)),
             S(b.y + b.r * std::sin(a)), S(1.6f), hex(b.colour), 0.85f);
      c.fillEllipse(S(b.x + b.r * 1.08f * std::cos(a)), S(b.y + b.r * 1.08f * std::sin(a)), S(1.6f), S(1.6f), hex(0xFFFFFF));
    }
  }
  TowerLook look;
  look.light = 0.7f;
  look.litShare = 0.8f;
  tower(c, S(720), S(392), S(170), S(24), look, 132);
  castle(c, S(380), S(396), S(1.6f), hex(0x3A3458), hex(0x2A2448), hex(0xFFD070));
  hills(c, 133, S(392), S(10), S(150), hex(0x1A1630), hex(0x0A0818));
  // The two of them on the hill; the continue button will lie at the bottom right.
  silhouettePrincess(c, S(118), S(400), S(62), hex(0x04030A));
  silhouetteHero(c, S(150), S(400), S(68), hex(0x04030A));
  const Box inside{20, 20, 1580, 872};
  drawText(c, "Thank you for playing!", S(400), static_cast<int>(S(150)), goldLettering(static_cast<int>(S(56))), Align::Center,
           inside);
  TextStyle ja;
  ja.px = static_cast<int>(S(30));
  ja.bold = true;
  ja.color = hex(0xF8F0E0);
  ja.outline = S(2);
  ja.outlineColor = hex(0x141030);
  drawText(c, "遊んでくれてありがとう！", S(400), static_cast<int>(S(232)), ja, Align::Center, inside);
  return c.resampled(800, 528);
}

Canvas continueButton() {
  // Drawn at four times the 180 x 36 the window shows it at.
  constexpr float k = 4;
  Canvas c(720, 144, hex(0x0A0818));
  // Sizes are in window pixels times k. The gold shape is inset by 1 and the red one on top of it
  // by 3, so 2 window pixels of gold remain as the border.
  const Contour body = roundedRect(k * 1, k * 1, 720 - k * 1, 144 - k * 1, k * 8);
  c.fillPolygon(body, hex(0xE8C050));
  c.fillPolygon(roundedRect(k * 3, k * 3, 720 - k * 3, 144 - k * 3, k * 6), [](int, int y) {
    return mix(hex(0xD03040), hex(0x5A0C18), static_cast<float>(y) / 144.0f);
  });
  // A faint white band over the upper part gives the button its shine.
  c.fillPolygon(roundedRect(k * 5, k * 4, 720 - k * 5, k * 15, k * 5), hex(0xFFFFFF), 0.14f);
  // An arrow at the right end.
  c.fillPolygon({{k * 156, k * 10}, {k * 172, k * 18}, {k * 156, k * 26}}, hex(0xFFE8A0));
  TextStyle ja;
  ja.px = static_cast<int>(k * 15);
  ja.bold = true;
  ja.color = hex(0xFFFFFF);
  ja.outline = k * 1;
  ja.outlineColor = hex(0x3A0408);
  TextStyle en = ja;
  en.px = static_cast<int>(k * 11);
  en.color = hex(0xFFE4A0);
  // The text box ends at 153 and the arrow starts at 156, so the two can't meet; the text is
  // centred on 80 instead of 90 for the same reason.
  const Box inside{static_cast<int>(k * 3), static_cast<int>(k * 1), static_cast<int>(k * 153), static_cast<int>(k * 35)};
  const int top = static_cast<int>(k * 4);
  drawText(c, "裏の塔へ", k * 80, top, ja, Align::Center, inside);
  // The second line follows the measured height of the first and moves up by 2 window pixels to
  // close the gap.
  drawText(c, "Go to the back side", k * 80, top + lineHeight(ja.px, true) - static_cast<int>(2 * k), en, Align::Center, inside);
  return c.resampled(215, 49);
}

}  // namespace picgen
