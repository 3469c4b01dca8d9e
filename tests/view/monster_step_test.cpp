// A walker's slide to the next cell: 32 positions within one interpreter tick, four of them in
// the window, the walls and door edges in front of it and the hero beside it kept, the codes moved
// last; beyond the grid stands the border wall, whatever the bytes there hold.
#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_host.h"
#include "script/interpreter.h"
#include "script/newgame.h"
#include "shell/startup.h"
#include "view/floor_picture.h"
#include "view/golden.h"
#include "view/hero.h"
#include "view/monster_step.h"
#include "view/present.h"
#include "view/view_fixture.h"

namespace {

using namespace viewtest;

constexpr int kWalker = 70;  // a monster: picture 69 in phase A, its second picture 70 in phase B

constexpr int kDirections[] = {fcDown, fcLeft, fcRight, fcUp};
const char* const kDirectionName[5] = {"", "down", "left", "right", "up"};

// The cell next to `from` in a direction, or -1 beyond the grid.
int toward(int from, int direction) {
  const int r = from / 11, c = from % 11;
  switch (direction) {
    case fcDown: return r < 10 ? from + 11 : -1;
    case fcLeft: return c > 0 ? from - 1 : -1;
    case fcRight: return c < 10 ? from + 1 : -1;
    default: return r > 0 ? from - 11 : -1;
  }
}

// The strip the slide draws: the two cells' boxes and what lies between them.
qp::Rect stripOf(int from, int to) {
  const qp::Rect a = boxOf(from), b = boxOf(to);
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

qp::Rect moved(const qp::Rect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// A host that keeps what the window and the two frames held over a region at every frame shown.
struct RecordingHost : qp::HeadlessHost {
  TQel3DKx* game = nullptr;
  qp::Rect region;  // in the frames
  std::vector<qp::Picture> window, frameA, frameB;
  bool forgetStrips = false;  // each position drawn from nothing, none over the last
  void showFrame() override {
    if (!game) return;
    window.push_back(crop(game->form.Client, moved(region, 125 - TQel3DKx::ViewLeft, 0)));
    frameA.push_back(crop(game->FrameA, region));
    frameB.push_back(crop(game->FrameB, region));
    if (forgetStrips) game->MonsterStrip = {};
  }
  // What position i (1..32) was drawn into: FrameA at every eighth, FrameB at the others.
  const qp::Picture& drawn(int i) const { return i % 8 == 0 ? frameA[i - 1] : frameB[i - 1]; }
};

struct SlideTest : ::testing::Test {
  RecordingHost host;
  TQel3DKx g{host};
  SlideTest() {
    setUpMainWindow(g);
    gameover(g);
    fixture::install(g, fixture::makeSheets());
    g.Status.Rotation = 0;
    g.Status.HeroHidden = 0;
    setFloor(kOpenFloor);
    placeHero(0, fcDown);
  }
  void setFloor(const char* const rows[11]) {
    for (int r = 0; r < 11; ++r)
      for (int c = 0; c < 11; ++c) g.cells()[r * 11 + c] = codeOf(rows[r][c], r * 11 + c);
  }
  void placeHero(int cell, int facing) {
    g.Status.HeroX = cell % 11;
    g.Status.HeroY = cell / 11;
    g.Status.Facing = facing;
  }
  void redraw() {
    mhyouji(g);
    yusyahyouji1(g);
    presentView(g, g.FrameA);
  }
  // The step as the interpreter runs it, recorded over `region` (the strip when empty).
  void slide(int from, int to, const qp::Rect& region = {}) {
    host.window.clear();
    host.frameA.clear();
    host.frameB.clear();
    host.region = region.empty() ? stripOf(from, to) : region;
    host.game = &g;
    g.Script.top = 0;
    g.Script.push(skMonsterStep, from, to);
    stackwork(g);
    host.game = nullptr;
  }
  // The walker on `from`, the floor drawn, and its slide to `to`.
  void walk(int from, int to) {
    g.cells()[from] = kWalker;
    redraw();
    slide(from, to);
  }
  // The outline of sprite picture n: its mask's black part.
  qp::Rect outline(int n) { return around(*g.ImageList3.tile(n), qp::kBlack); }
};

// ---- the slide as a whole ---------------------------------------------------------------------

// Walls in front of the walker, doors beside the strip and the hero beside it: every position of a
// slide, drawn over the last one, is the position drawn from nothing.
TEST_F(SlideTest, PositionsDrawnOverTheLastAreThoseDrawnFromNothing) {
  const int from = 60;
  const struct {
    int to, hero;
    std::vector<std::pair<int, int>> walls, doors;  // rows and columns from the first cell
  } cases[] = {
      {71, 59, {{0, 1}, {1, 1}, {2, 0}, {2, 1}}, {{-1, -1}}},
      {59, 93, {{0, 1}, {1, -1}, {1, 0}}, {{-1, -1}, {1, 1}}},
      {61, 35, {{0, 2}, {1, 0}, {1, 2}}, {{-1, 0}, {1, 1}}},
      {49, 61, {{-1, 1}, {0, 1}, {1, 0}}, {{1, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("to " + std::to_string(c.to));
    std::vector<qp::Picture> shown[2];
    for (const bool fromNothing : {false, true}) {
      setFloor(kOpenFloor);
      for (const auto& [dr, dc] : c.walls) g.cells()[from + 11 * dr + dc] = ccWall;
      for (const auto& [dr, dc] : c.doors) g.cells()[from + 11 * dr + dc] = ccYellowDoor;
      placeHero(c.hero, fcUp);
      host.forgetStrips = fromNothing;
      walk(from, c.to);
      shown[fromNothing] = host.frameB;
      shown[fromNothing].insert(shown[fromNothing].end(), host.window.begin(), host.window.end());
      shown[fromNothing].push_back(g.BackFrameB);
    }
    ASSERT_EQ(shown[0].size(), 65u);
    for (size_t i = 0; i < shown[0].size(); ++i) EXPECT_TRUE(shown[0][i] == shown[1][i]) << "picture " << i;
  }
  host.forgetStrips = false;
}

// When the slide ends, the four frames are what the full redraw draws with the walker on its new
// cell: he is part of the back frames, the walls in front of him on both cells cover him as they
// cover any object, the border too, the hero beside him is kept, and nothing outside the strip
// changed. Each walk goes on from the picture its last step left, which the check redraws.
TEST_F(SlideTest, EndsAsTheFullRedrawDrawsTheWalkerOnItsNewCell) {
  int checked = 0;
  // Steps from `from` along `directions`, redrawn after each; the walker stays off the hero.
  auto walkAlong = [&](const std::string& where, int from, const std::vector<int>& directions) {
    g.cells()[from] = kWalker;
    redraw();
    for (const int d : directions) {
      const int to = toward(from, d);
      if (to < 0 || to == g.Status.heroCell() || g.cells()[to] != ccFloor) continue;
      SCOPED_TRACE(where + ": " + std::to_string(from) + " to " + std::to_string(to));
      std::vector<uint8_t> want(g.cells(), g.cells() + kCells);
      want[to] = kWalker;
      want[from] = ccFloor;
      slide(from, to);
      ASSERT_EQ(std::vector<uint8_t>(g.cells(), g.cells() + kCells), want);
      const std::array<qp::Picture, 5> got = snapshot(g);
      redraw();
      for (int i = bmFrameA; i <= bmBackFrameB; ++i)
        if (got[i] != *layers(g)[i]) FAIL() << kLayerName[i] << ": " << differences(got[i], *layers(g)[i]).text();
      from = to;
      ++checked;
    }
  };
  // Around the border on open floor, both ways.
  std::vector<int> around;
  for (const int d : {fcRight, fcDown, fcLeft, fcUp}) around.insert(around.end(), 10, d);
  placeHero(60, fcDown);
  walkAlong("the border, clockwise", 0, around);
  setFloor(kOpenFloor);
  std::vector<int> back;
  for (const int d : {fcDown, fcRight, fcUp, fcLeft}) back.insert(back.end(), 10, d);
  walkAlong("the border, the other way", 0, back);
  // Among walls, the hero wherever the floor leaves him, now and then beside the walker.
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    std::mt19937 rng(seed);
    for (int cell = 0; cell < kCells; ++cell) g.cells()[cell] = rng() % 8 < 3 ? ccWall : ccFloor;
    const int from = static_cast<int>(rng() % kCells), hero = static_cast<int>(rng() % kCells);
    g.cells()[hero] = ccFloor;
    placeHero(hero, 1 + static_cast<int>(rng() % 4));
    std::vector<int> directions;
    for (int k = 0; k < 60; ++k) directions.push_back(kDirections[rng() % 4]);
    if (from != hero) walkAlong("seed " + std::to_string(seed), from, directions);
  }
  EXPECT_GT(checked, 150);
}

// The slide goes straight from one cell's place to the next, 1/32 of the way at each position,
// drawn into FrameA at every eighth and into FrameB at the others; the window shows FrameA each
// time, so it moves in four jumps of 8 pixels with the walker's first picture.
TEST_F(SlideTest, MovesAPixelAPositionAndTheWindowInFourJumps) {
  const int from = 60;
  for (const int d : kDirections) {
    SCOPED_TRACE(kDirectionName[d]);
    const int to = toward(from, d);
    g.cells()[from] = kWalker;
    redraw();
    const qp::Rect region = stripOf(from, to);
    const qp::Picture windowBefore = crop(g.form.Client, moved(region, 125 - TQel3DKx::ViewLeft, 0));
    slide(from, to);
    ASSERT_EQ(host.window.size(), 32u);
    const int dx = anchorX(to) - anchorX(from), dy = anchorY(to) - anchorY(from);
    for (int i = 1; i <= 32; ++i) {
      SCOPED_TRACE("position " + std::to_string(i));
      const int picture = i % 8 == 0 ? kWalker - 1 : kWalker;
      const int x = anchorX(from) + dx * i / 32 - region.left, y = anchorY(from) + dy * i / 32 - region.top;
      EXPECT_EQ(around(host.drawn(i), fixture::flat(1, picture)), moved(outline(picture), x, y));
      const qp::Picture& previous = i == 1 ? windowBefore : host.window[i - 2];
      EXPECT_EQ(host.window[i - 1] != previous, i % 8 == 0);
    }
    EXPECT_EQ(host.window.back(), host.frameA.back());
    EXPECT_EQ(g.cells()[to], kWalker);
    setFloor(kOpenFloor);
  }
}

// The codes move last and whatever the new cell held goes; two cells that are no neighbours (no
// scene asks for such a step) swap at once, both rebuilt as the full redraw draws them.
TEST_F(SlideTest, MovesTheCodesWhateverTheNewCellHeld) {
  const struct Case {
    const char* what;
    int from, to, held;
    bool slides;
  } cases[] = {
      {"down onto floor", 60, 71, ccFloor, true},
      {"left onto a wall", 60, 59, ccWall, true},
      {"right onto a key", 60, 61, ccYellowKey, true},
      {"up onto event floor", 60, 49, ccEventFloor, true},
      {"across the row's end", 54, 55, ccFloor, false},
      {"back across the row's start", 55, 54, ccWall, false},
      {"two cells apart", 60, 62, ccFloor, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setFloor(kOpenFloor);
    placeHero(0, fcDown);
    g.cells()[c.to] = static_cast<uint8_t>(c.held);
    std::vector<uint8_t> want(g.cells(), g.cells() + kCells);
    want[c.to] = kWalker;
    want[c.from] = ccFloor;
    walk(c.from, c.to);
    EXPECT_EQ(std::vector<uint8_t>(g.cells(), g.cells() + kCells), want);
    if (c.slides) {
      EXPECT_EQ(host.window.size(), 32u);
      continue;
    }
    EXPECT_EQ(host.window.size(), 0u);
    const std::array<qp::Picture, 5> got = snapshot(g);
    redraw();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], *layers(g)[i]) << kLayerName[i];
  }
}

// A scene's walk of three cells is three script steps, each its own slide of 32 positions.
TEST_F(SlideTest, AWalkOfThreeCellsIsThreeSlides) {
  g.cells()[68] = ccThief;
  redraw();
  host.region = stripOf(66, 77);
  host.game = &g;
  g.Script.pushInRunOrder({{skMonsterStep, 68, 67}, {skMonsterStep, 67, 66}, {skMonsterStep, 66, 77}});
  std::vector<size_t> shown;
  while (g.Script.top > 0) {
    stackwork(g);
    shown.push_back(host.window.size());
  }
  EXPECT_EQ(shown, (std::vector<size_t>{32, 64, 96}));
  EXPECT_EQ(g.cells()[77], ccThief);
  for (const int cell : {66, 67, 68}) EXPECT_EQ(g.cells()[cell], ccFloor) << cell;
}

// ---- what stands in front ---------------------------------------------------------------------

// The hero beside an upright strip stands in its outer corners: he stays in the window all the
// way, and the back frames, which took the strip, hold no hero pixels after it.
TEST_F(SlideTest, HeroBesideAnUprightStripStaysAndLeavesNoPixelsBehind) {
  const struct Case {
    const char* what;
    int from, direction, hero, price;
  } cases[] = {
      {"down, the hero left of its cell", 60, fcDown, 59, 1},
      {"down, the hero right of its new cell", 60, fcDown, 72, 2},
      {"up, the hero left of its new cell", 60, fcUp, 48, 1},
      {"up, the hero right of its cell", 60, fcUp, 61, 2},
      {"down from column 0, the hero at the end of the row above", 55, fcDown, 54, 0},
      {"up from column 10, the hero at the start of the row below", 65, fcUp, 66, 0},
      {"right, the hero below", 60, fcRight, 71, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setFloor(kOpenFloor);
    placeHero(c.hero, fcRight);
    g.cells()[c.from] = kWalker;
    redraw();
    const std::array<qp::Picture, 5> before = snapshot(g);
    const qp::Rect hero = boxOf(c.hero);
    const int to = toward(c.from, c.direction);
    slide(c.from, to, hero);
    EXPECT_EQ(g.Price, c.price);
    for (size_t i = 0; i < host.window.size(); ++i)
      ASSERT_EQ(host.window[i], crop(before[bmFrameA], hero)) << "position " << i + 1;
    for (int i = bmFrameA; i <= bmBackFrameB; ++i)
      EXPECT_EQ(differences(crop(*layers(g)[i], hero), crop(before[i], hero)).text(), Difference{}.text())
          << kLayerName[i];
  }
}

// The walls of the border stand in front of a walker on row 10 and column 10 at every position:
// where their fronts stand, the frame drawn shows the back frame, never the walker.
TEST_F(SlideTest, BorderWallsCoverTheWalkerAllTheWay) {
  const struct Case {
    const char* what;
    int from, to, mask;
    int boxLeft, boxTop;  // the wall front's box in the strip
  } cases[] = {
      {"right into column 10", 64, 65, 166, 32, 0}, {"up in column 10", 65, 54, 166, 16, 0},
      {"left in row 10, new cell", 115, 114, 168, 0, 0}, {"left in row 10, old cell", 115, 114, 168, 32, 0},
      {"down into row 10", 104, 115, 168, 0, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setFloor(kOpenFloor);
    g.cells()[c.from] = kWalker;
    redraw();
    const qp::Picture backA = crop(g.BackFrameA, stripOf(c.from, c.to)), backB = crop(g.BackFrameB, stripOf(c.from, c.to));
    slide(c.from, c.to);
    const qp::Picture& mask = *g.ImageList3.tile(c.mask);
    int covered = 0;
    for (int i = 1; i <= 32; ++i)
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          if (mask.pixel(x, y) != qp::kBlack) continue;
          const int sx = c.boxLeft + x, sy = c.boxTop + y;
          ASSERT_EQ(host.drawn(i).pixel(sx, sy), (i % 8 == 0 ? backA : backB).pixel(sx, sy))
              << "position " << i << " at " << sx << ", " << sy;
          ++covered;
        }
    EXPECT_GT(covered, 32 * 100);
  }
}

// ---- door edges --------------------------------------------------------------------------------

// Doors are the only thing in the slide's picture: the back frames and the floor layer white,
// no walker drawn; where a door's pixels land in the strip.
struct DoorEdgeTest : SlideTest {
  // The strip at offset 16 of phase A for the step from `from` to `to`.
  qp::Picture strip(int from, int to) {
    g.FloorLayer.fillWhite({0, 0, g.FloorLayer.width(), g.FloorLayer.height()});
    g.BackFrameA.fillWhite({0, 0, g.BackFrameA.width(), g.BackFrameA.height()});
    g.Script.top = 0;
    g.Script.push(skMonsterStep, from, to);
    g.MaskIndex = 16;
    g.ImageIndex = -1;
    g.FrameOffset = 0;
    monidouwork(g);
    monidoud3(g);
    return g.BlockBitmap;
  }
  // The door patterns of the test's sheets are no other picture's colours.
  static bool isDoorPixel(uint32_t p) { return (p >> 18) >= 0x20 && (p >> 18) <= 0x23; }
  // Each door pixel of the strip, and that it comes from the rows of the door named for its place.
  struct Edge {
    int door;  // the door's cell
    qp::Rect from, to;
  };
  void expectEdges(const qp::Picture& got, const std::vector<Edge>& edges) {
    for (int y = 0; y < got.height(); ++y)
      for (int x = 0; x < got.width(); ++x) {
        const Edge* e = nullptr;
        for (const Edge& edge : edges)
          if (x >= edge.to.left && x < edge.to.right && y >= edge.to.top && y < edge.to.bottom) e = &edge;
        if (!e) {
          ASSERT_FALSE(isDoorPixel(got.pixel(x, y))) << "a door's pixel at " << x << ", " << y;
          continue;
        }
        const qp::Picture& door = *g.ImageList1.tile(g.cells()[e->door] - 1);
        ASSERT_EQ(got.pixel(x, y), door.pixel(e->from.left + x - e->to.left, e->from.top + y - e->to.top))
            << x << ", " << y;
      }
  }
};

// Behind the strip, the bottom rows of a door above it; in front, the top rows of a door below.
// Beside a step down a door shows between cells that are no plain walls; beside the others
// between cells that are no floor.
TEST_F(DoorEdgeTest, DoorsAboveAndBelowLayTheirEdges) {
  const struct Case {
    const char* what;
    int direction, dr, dc;  // the door from the walker's cell at 60
    const char* beside;     // the door's neighbours: "-" left and right are walls, "|" above and below floor
    qp::Rect from, to;      // empty for none
  } cases[] = {
      {"down, above left", fcDown, -1, -1, "|", {16, 30, 25, 32}, {15, 0, 24, 2}},
      {"left, two left above", fcLeft, -1, -2, "-", {17, 30, 25, 32}, {0, 0, 8, 2}},
      {"left, left above", fcLeft, -1, -1, "-", {0, 30, 25, 32}, {15, 0, 40, 2}},
      {"left, above", fcLeft, -1, 0, "-", {0, 30, 17, 32}, {47, 0, 64, 2}},
      {"right, left above", fcRight, -1, -1, "-", {17, 30, 25, 32}, {0, 0, 8, 2}},
      {"right, above", fcRight, -1, 0, "-", {0, 30, 24, 32}, {15, 0, 39, 2}},
      {"right, right above", fcRight, -1, 1, "-", {0, 30, 8, 32}, {47, 0, 55, 2}},
      {"left, left below", fcLeft, 1, -1, "-", {15, 0, 31, 2}, {0, 30, 16, 32}},
      {"left, below", fcLeft, 1, 0, "-", {0, 0, 31, 2}, {17, 30, 48, 32}},
      {"left, right below", fcLeft, 1, 1, "-", {0, 0, 15, 2}, {49, 30, 64, 32}},
      {"right, below", fcRight, 1, 0, "-", {15, 0, 31, 2}, {0, 30, 16, 32}},
      {"right, right below", fcRight, 1, 1, "-", {0, 0, 31, 2}, {17, 30, 48, 32}},
      {"right, two right below", fcRight, 1, 2, "-", {0, 0, 15, 2}, {49, 30, 64, 32}},
      {"up, right below", fcUp, 1, 1, "-", {0, 0, 31, 2}, {17, 62, 48, 64}},
      // Not shown.
      {"left, left above, floor to its right", fcLeft, -1, -1, "-.", {}, {}},
      {"right, below, floor to its left", fcRight, 1, 0, ".-", {}, {}},
      {"up, right below, floor on both sides", fcUp, 1, 1, "", {}, {}},
      {"down, above left, a wall above it", fcDown, -1, -1, "#|", {}, {}},
      {"down, above left, a crumbling wall above it is no plain wall", fcDown, -1, -1, "w|", {16, 30, 25, 32},
       {15, 0, 24, 2}},
      {"down, right of its new cell", fcDown, 1, 1, "", {}, {}},
      {"up, left of its new cell", fcUp, -1, -1, "-", {}, {}},
  };
  const int from = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setFloor(kOpenFloor);
    const int door = from + 11 * c.dr + c.dc;
    g.cells()[door] = ccBlueDoor;
    const std::string beside = c.beside;
    if (beside.find('-') != std::string::npos) {
      // Walls left and right of the door unless a floor is named on that side.
      g.cells()[door - 1] = beside.size() == 2 && beside[0] == '.' ? ccFloor : ccWall;
      g.cells()[door + 1] = beside.size() == 2 && beside[1] == '.' ? ccFloor : ccWall;
    }
    if (beside.size() == 2 && beside[1] == '|') g.cells()[door - 11] = codeOf(beside[0], 0);
    g.cells()[from] = kWalker;
    const qp::Picture got = strip(from, toward(from, c.direction));
    expectEdges(got, c.to.empty() ? std::vector<Edge>{} : std::vector<Edge>{{door, c.from, c.to}});
  }
}

// Beyond the grid stands the border wall: a door there is no door, a door's neighbour there is a
// wall, and no row runs on into the next.
TEST_F(DoorEdgeTest, BeyondTheGridIsTheBorderWall) {
  const struct Case {
    const char* what;
    int from, to;
    std::vector<std::pair<int, int>> cells;  // codes put on cells
    std::vector<Edge> edges;
  } cases[] = {
      {"down from row 1: the door in row 0 has the border above it", 13, 24, {{1, ccBlueDoor}}, {}},
      {"down from row 2: the door in row 1 has floor above it", 24, 35, {{12, ccBlueDoor}},
       {{12, {16, 30, 25, 32}, {15, 0, 24, 2}}}},
      {"left in row 9: the door on the last cell has the border to its right", 109, 108,
       {{120, ccBlueDoor}, {119, ccWall}}, {{120, {0, 0, 31, 2}, {17, 30, 48, 32}}}},
      {"right into column 10: the door below has the border to its right", 64, 65, {{76, ccBlueDoor}, {75, ccWall}},
       {{76, {0, 0, 31, 2}, {17, 30, 48, 32}}}},
      {"right into column 10: the next row's first cell is no door below right", 64, 65,
       {{77, ccRedDoor}, {76, ccWall}, {78, ccWall}}, {}},
      {"right into column 10: the door above has the border to its right", 64, 65, {{54, ccBlueDoor}, {53, ccWall}},
       {{54, {0, 30, 8, 32}, {47, 0, 55, 2}}}},
      {"left into column 0: the door above has the border to its left", 56, 55, {{44, ccBlueDoor}, {45, ccWall}},
       {{44, {0, 30, 25, 32}, {15, 0, 40, 2}}}},
      {"left into column 0: the row above's last cell is no door above left", 56, 55,
       {{43, ccRedDoor}, {42, ccWall}, {44, ccWall}}, {}},
      {"right in row 0: nothing above", 3, 4, {}, {}},
      {"up from row 1: nothing above the strip", 14, 3, {}, {}},
  };
  g.Status.Floor = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setFloor(kOpenFloor);
    for (const auto& [cell, code] : c.cells) g.cells()[cell] = static_cast<uint8_t>(code);
    g.cells()[c.from] = kWalker;
    // The bytes before and after the floor's cells, and the cells where a row wraps into the
    // next: floor, where a door's neighbour would let it show and a wall above would not.
    for (TFloorRecord* f : {&g.Tower[9], &g.Tower[11]}) {
      f->UpArrivalCell = f->DownArrivalCell = ccFloor;
      std::fill(std::begin(f->Cells), std::end(f->Cells), ccFloor);
    }
    g.floorRecord().UpArrivalCell = g.floorRecord().DownArrivalCell = ccFloor;
    expectEdges(strip(c.from, c.to), c.edges);
  }
}

// Whatever the cells on the far side of the grid (where a row wraps into the next) and the bytes
// around the floor's cells hold, a slide along the border draws the same. Doors everywhere, so
// that every door test of the slide has a door to look at.
TEST_F(SlideTest, BytesBeyondTheGridChangeNothing) {
  g.Status.Floor = 10;
  std::fill(g.cells(), g.cells() + kCells, ccBlueDoor);
  redraw();
  const std::array<qp::Picture, 5> drawn = snapshot(g);
  const TTower tower = g.Tower;
  int checked = 0;
  for (int from = 0; from < kCells; ++from)
    for (const int d : kDirections) {
      const int to = toward(from, d);
      if (to < 0) continue;
      const int minRow = std::min(from, to) / 11, maxRow = std::max(from, to) / 11;
      const int minCol = std::min(from % 11, to % 11), maxCol = std::max(from % 11, to % 11);
      if (minRow > 1 && maxRow < 9 && minCol > 1 && maxCol < 9) continue;
      SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
      const qp::Rect strip = stripOf(from, to);
      auto run = [&] {
        g.cells()[from] = kWalker;
        g.cells()[to] = ccFloor;
        g.Script.top = 0;
        g.Script.push(skMonsterStep, from, to);
        stackwork(g);
        std::vector<qp::Picture> out;
        for (int i = bmFrameA; i <= bmBackFrameB; ++i) {
          out.push_back(crop(*layers(g)[i], strip));
          layers(g)[i]->copyRect(strip, drawn[i], strip);
        }
        g.cells()[to] = ccBlueDoor;
        return out;
      };
      g.Tower = tower;
      const std::vector<qp::Picture> first = run();
      // Columns that the slide's cells and their neighbours never reach.
      const bool farLeft = minCol >= 4, farRight = maxCol <= 6;
      for (const int code : {ccFloor, ccWall}) {
        for (int r = 0; r < 11; ++r) {
          if (farLeft) g.cells()[r * 11] = g.cells()[r * 11 + 1] = static_cast<uint8_t>(code);
          if (farRight) g.cells()[r * 11 + 9] = g.cells()[r * 11 + 10] = static_cast<uint8_t>(code);
        }
        for (TFloorRecord* f : {&g.Tower[9], &g.Tower[11]}) {
          f->UpArrivalCell = f->DownArrivalCell = static_cast<uint8_t>(code);
          std::fill(std::begin(f->Cells), std::end(f->Cells), static_cast<uint8_t>(code));
        }
        g.floorRecord().UpArrivalCell = g.floorRecord().DownArrivalCell = static_cast<uint8_t>(code);
        const std::vector<qp::Picture> now = run();
        for (size_t k = 0; k < now.size(); ++k)
          ASSERT_EQ(now[k], first[k]) << "code " << code << " beyond, " << kLayerName[bmFrameA + k];
      }
      ++checked;
    }
  EXPECT_GT(checked, 250);
}

// ---- the game's own art ------------------------------------------------------------------------

// A monster sliding behind walls and in front of them, with the installed sheets, against reviewed
// pictures: every position as drawn side by side, then the two back frames after the slide.
TEST_F(SlideTest, SlidesMatchTheReviewedPictures) {
  ASSERT_TRUE(golden::useInstalledSheets(g));
  const struct Case {
    const char* name;
    const char* floor[11];
    int from, to, hero, walker;
  } cases[] = {
      // Down beside a wall line on its right, onto a cell with a wall below, the hero to the left of its cell.
      {"monster_step_down_behind_wall",
       {"...........", "...........", "...........", "...........", "....#......", "......#....",
        "......#....", ".....##....", "...........", "...........", "..........."},
       60, 71, 59, 73},
      // Right along a wall line below, a door in it under the new cell.
      {"monster_step_right_behind_wall",
       {"...........", "...........", "...........", "...........", "...........", "...........",
        "...##Y##...", "...........", "...........", "...........", "..........."},
       59, 60, 35, 71},
      // Left below a wall line with a door in it, above its new cell.
      {"monster_step_left_in_front_of_wall",
       {"...........", "...........", "...........", "...........", "...#Y###...", "...........",
        "...........", "...........", "...........", "...........", "..........."},
       61, 60, 93, ccThief},
      // Up past a wall on its left, the hero to the right of its cell.
      {"monster_step_up_in_front_of_wall",
       {"...........", "...........", "...........", "....#......", "....#......", "....#......",
        "...........", "...........", "...........", "...........", "..........."},
       60, 49, 61, 87},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setFloor(c.floor);
    placeHero(c.hero, fcUp);
    g.cells()[c.from] = static_cast<uint8_t>(c.walker);
    redraw();
    const qp::Rect strip = stripOf(c.from, c.to);
    const qp::Rect region{strip.left - 16, strip.top - 16, strip.right + 16, strip.bottom + 16};
    slide(c.from, c.to, region);
    ASSERT_EQ(host.window.size(), 32u);
    const int w = region.width(), h = region.height();
    qp::Picture sheet(w * 34, h);
    for (int i = 1; i <= 32; ++i) sheet.copyRect({(i - 1) * w, 0, i * w, h}, host.drawn(i), {0, 0, w, h});
    sheet.copyRect({32 * w, 0, 33 * w, h}, g.BackFrameA, region);
    sheet.copyRect({33 * w, 0, 34 * w, h}, g.BackFrameB, region);
    golden::expectMatches(c.name, sheet);
  }
}

}  // namespace
