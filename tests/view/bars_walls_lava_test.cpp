// Prison bars, a wall that sinks or rises, lava that cools: sixteen frames, each rebuilding one
// block around the cell in the layers. Beyond the grid stands the border wall.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "floor/turn.h"
#include "platform/headless/headless_host.h"
#include "script/interpreter.h"
#include "script/newgame.h"
#include "shell/startup.h"
#include "view/cellblock.h"
#include "view/door.h"
#include "view/floor_picture.h"
#include "view/golden.h"
#include "view/hero.h"
#include "view/present.h"
#include "view/view_fixture.h"

namespace {

using namespace viewtest;

struct AnimationTest : ViewTest {
  static constexpr int kCell = 60;  // row 5, column 5

  AnimationTest() {
    setFloor(kOpenFloor);
    placeHero(0, fcDown);
  }
  void redraw() {
    mhyouji(g);
    drawHero();
  }
  void start(int cell, int kind) {
    g.Script.top = 0;
    g.Script.push(skDoorFrame, cell, kind);
    doorstackin(g);
  }
  // One interpreter tick: the frame and its holder.
  void frame() {
    stackwork(g);
    stackwork(g);
  }
  void play(int cell, int kind) {
    start(cell, kind);
    for (int f = 1; f <= 16; ++f) frame();
  }
  // The 48 x 32 block a lava frame rebuilds.
  static qp::Rect lavaBlock(int cell) {
    const int x = anchorX(cell) - 8, y = anchorY(cell);
    return {x, y, x + 48, y + 32};
  }
  // The hero next to the lava, facing it, as the snow crystal's kind says where it lies.
  void heroBeside(int lava, int kind) {
    switch (kind) {
      case dkLavaLeft: placeHero(lava + 1, fcLeft); break;
      case dkLavaRight: placeHero(lava - 1, fcRight); break;
      case dkLavaBelow: placeHero(lava - 11, fcDown); break;
      default: placeHero(lava + 11, fcUp); break;
    }
  }
};

TEST_F(AnimationTest, EachKindLeavesItsCodeFromTheFirstFrameOn) {
  struct Case {
    const char* what;
    int kind, rotation;
    uint8_t before, after;
  };
  const Case cases[] = {
      {"bars edge on", dkPrisonBars, 0, ccPrisonBars, ccFloor},
      {"bars from the front", dkPrisonBars, 3, ccPrisonBars, ccFloor},
      {"bars on a floor turned no quarter way", dkPrisonBars, 4, ccPrisonBars, ccFloor},
      {"a crumbling wall collapses", dkWallCollapse, 0, ccCrumblingWall, ccFloor},
      {"a wall rises on event floor", dkWallRise, 0, ccEventFloor, ccWall},
      {"lava left of the hero", dkLavaLeft, 0, ccLava, ccFloor},
      {"lava right of the hero", dkLavaRight, 0, ccLava, ccFloor},
      {"lava below the hero", dkLavaBelow, 0, ccLava, ccFloor},
      {"lava above the hero", dkLavaAbove, 0, ccLava, ccFloor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setFloor(kOpenFloor);
    g.Status.Rotation = c.rotation;
    g.cells()[kCell] = c.before;
    redraw();
    start(kCell, c.kind);
    frame();
    EXPECT_EQ(g.cells()[kCell], c.after);
    for (int f = 2; f <= 16; ++f) frame();
    EXPECT_EQ(g.cells()[kCell], c.after);
    EXPECT_EQ(g.Script.top, 0);
  }
}

// Turned no quarter way the bars open without a picture: no layer, timer or window changes.
TEST_F(AnimationTest, BarsOnAFloorTurnedNoQuarterWayOnlyOpen) {
  for (const int rotation : {4, -1}) {
    SCOPED_TRACE("rotation " + std::to_string(rotation));
    g.Status.Rotation = 0;
    g.cells()[kCell] = ccPrisonBars;
    redraw();
    presentView(g, g.FrameA);
    g.Status.Rotation = rotation;
    g.Timer1.setInterval(123);
    g.Timer2.setInterval(456);
    const std::array<qp::Picture, 5> before = snapshot(g);
    const qp::Picture window = g.form.Client;
    play(kCell, dkPrisonBars);
    EXPECT_EQ(g.cells()[kCell], ccFloor);
    EXPECT_EQ(g.Timer1.interval(), 123);
    EXPECT_EQ(g.Timer2.interval(), 456);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(*layers(g)[i], before[i]) << kLayerName[i];
    EXPECT_EQ(g.form.Client, window);
  }
}

// From the front (a floor turned one or three quarters) the bars rise out of the picture behind
// the walls in front of them; edge on they sink two rows and slide one column left a frame, over
// the floor layer and the back frame's corner above left. No part of them stays behind, and the
// floor layer never holds them.
TEST_F(AnimationTest, BarsRiseFromTheFrontAndSinkEdgeOn) {
  const int x0 = anchorX(kCell), y0 = anchorY(kCell);
  for (int rotation = 0; rotation < 4; ++rotation) {
    SCOPED_TRACE("rotation " + std::to_string(rotation));
    const bool front = rotation % 2 == 1;
    setFloor(kOpenFloor);
    g.cells()[kCell - 12] = codeOf('m', 0);  // reaches into the corner taken from the back frame
    g.cells()[kCell + 1] = ccWall;
    g.cells()[kCell] = ccPrisonBars;
    g.Status.Rotation = rotation;
    redraw();
    const qp::Picture floor = g.FloorLayer, back = g.BackFrameA;
    const qp::Picture& bars = front ? *g.ImageList1.tile(4) : *g.ImageList4.tile(52);
    const qp::Picture& mask = front ? *g.ImageList3.tile(4) : *g.ImageList3.tile(173);
    const qp::Picture &wallFront = *g.ImageList3.tile(169), &wallMask = *g.ImageList3.tile(166);
    std::set<uint32_t> barsColours;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (mask.pixel(x, y) == qp::kBlack) barsColours.insert(bars.pixel(x, y));
    const int top = front ? y0 : y0 - 16;
    start(kCell, dkPrisonBars);
    for (int f = 1; f <= 16; ++f) {
      frame();
      ASSERT_EQ(g.FloorLayer, floor) << "frame " << f;
      int shown = 0;
      for (qp::Picture* layer : {&g.FrameA, &g.FrameB, &g.BackFrameA, &g.BackFrameB})
        for (int y = 0; y < 32; ++y)
          for (int x = 0; x < 32; ++x) {
            SCOPED_TRACE("frame " + std::to_string(f) + " at " + std::to_string(x) + ", " + std::to_string(y));
            const uint32_t got = layer->pixel(x0 + x, top + y), under = floor.pixel(x0 + x, top + y);
            const int bx = front ? x : x + f, by = front ? y + 2 * f : y - 2 * f;
            const bool inPicture = front ? by < 32 : x < 32 - f && by >= 0;
            if (front && wallMask.pixel(x, y) == qp::kBlack) {
              ASSERT_EQ(got, wallFront.pixel(x, y));
            } else if (inPicture && mask.pixel(bx, by) == qp::kBlack) {
              ASSERT_EQ(got, bars.pixel(bx, by));
              ++shown;
            } else if (!front && x < 8 && y < 16) {
              // The neighbour above left as the back frame has it, or the floor where the bars stood.
              if (got != under) {
                ASSERT_EQ(got, back.pixel(x0 + x, top + y));
              }
              ASSERT_EQ(barsColours.count(got), 0u);
            } else {
              ASSERT_EQ(got, under);
            }
          }
      if (f < 16) EXPECT_GT(shown, 0) << "frame " << f;
      else EXPECT_EQ(shown, 0);
    }
    int neighbour = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) neighbour += g.FrameA.pixel(x0 + x, top + y) != floor.pixel(x0 + x, top + y);
    if (!front) {
      EXPECT_GT(neighbour, 0) << "the neighbour above left keeps its corner";
    }
  }
}

// The wall sinks two rows a frame and is gone at the last; a rising one comes up two rows a
// frame from 30 below its place. Both in all five layers, the floor layer too.
TEST_F(AnimationTest, TheWallMovesTwoRowsAFrameInAllFiveLayers) {
  const qp::Rect block = blockOf(kCell);
  redraw();
  const qp::Picture floor = crop(g.FloorLayer, block);
  const fixture::WallShape wall;
  for (const int kind : {dkWallCollapse, dkWallRise}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    setFloor(kOpenFloor);
    g.cells()[kCell] = kind == dkWallCollapse ? ccCrumblingWall : ccFloor;
    redraw();
    start(kCell, kind);
    for (int f = 1; f <= 16; ++f) {
      frame();
      const bool standing = kind == dkWallRise || f < 16;
      const int s = kind == dkWallRise ? 32 - 2 * f : 2 * f;
      for (int i = 0; i < 5; ++i) {
        const qp::Picture got = crop(*layers(g)[i], block);
        for (int y = 0; y < 64; ++y)
          for (int x = 0; x < 48; ++x) {
            const int wx = x + 16, wy = y - s;
            const uint32_t expected = standing && wall.opaque(wx, wy) ? fixture::wallColour(wx, wy) : floor.pixel(x, y);
            ASSERT_EQ(got.pixel(x, y), expected) << kLayerName[i] << ", frame " << f << " at " << x << ", " << y;
          }
      }
    }
  }
}

// At the last frame the block is the cell block of its new code, floor or wall, in all five
// layers, whatever stands around it and wherever the hero stands beside it.
TEST_F(AnimationTest, TheLastWallFrameLeavesTheCellBlockOfItsNewCode) {
  // No doors, bars or altar sides: beside a moving wall they are drawn their own way.
  constexpr const char* kKinds = "####ws.....e0mmmmMk$LopuA";
  int besideHero = 0;
  for (uint32_t seed = 1; seed <= 2; ++seed) {
    randomFloor(seed, kKinds);
    std::array<uint8_t, kCells> layout;
    std::copy(g.cells(), g.cells() + kCells, layout.begin());
    for (int cell = 0; cell < kCells; ++cell) {
      std::copy(layout.begin(), layout.end(), g.cells());
      // The hero on a floor cell around it where there is one.
      placeHero(cell < 60 ? 120 : 0, fcDown);
      static constexpr int kAround[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
      for (int k = 0; k < 8; ++k) {
        const auto [dr, dc] = kAround[(k + cell + static_cast<int>(seed)) % 8];
        if (codeNear(cell, dr, dc) == ccFloor) {
          placeHero(cell + 11 * dr + dc, 1 + (cell + k) % 4);
          ++besideHero;
          break;
        }
      }
      for (const int kind : {dkWallCollapse, dkWallRise}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", cell " + std::to_string(cell) + ", kind " +
                     std::to_string(kind));
        g.cells()[cell] = kind == dkWallCollapse ? ccCrumblingWall : ccEventFloor;
        redraw();
        play(cell, kind);
        std::array<qp::Picture, 5> animated;
        for (int i = 0; i < 5; ++i) animated[i] = crop(*layers(g)[i], blockOf(cell));
        g.Script.top = 0;
        g.Script.push(skSetCell, cell, g.cells()[cell]);
        rebuildLayers(g, cell, kabe);
        for (int i = 0; i < 5; ++i) {
          const Difference d = differences(animated[i], crop(*layers(g)[i], blockOf(cell)));
          ASSERT_EQ(d.count, 0) << kLayerName[i] << ": " << d.text();
        }
      }
    }
  }
  EXPECT_GT(besideHero, 100);
}

// Below right a door stands in front of the rising wall in the four frames at every frame: edge on
// between the wall to the right and a wall below the door, else from the front.
TEST_F(AnimationTest, ADoorBelowRightStandsBeforeTheRisingWall) {
  const qp::Rect block = blockOf(kCell);
  for (const bool edgeOn : {true, false}) {
    SCOPED_TRACE(edgeOn ? "edge on" : "from the front");
    setFloor(kOpenFloor);
    g.cells()[kCell + 1] = ccWall;
    if (edgeOn) g.cells()[kCell + 23] = ccWall;
    g.cells()[kCell + 12] = ccBlueDoor;
    redraw();
    // The door's last slab: its picture's top left corner at (26, 32) edge on, (23, 50) from the front.
    const qp::Picture& door = edgeOn ? *g.ImageList4.tile(ccBlueDoor + 47) : *g.ImageList1.tile(ccBlueDoor - 1);
    const qp::Rect slab = edgeOn ? qp::Rect{34, 32, 48, 64} : qp::Rect{23, 50, 48, 64};
    const int dx = edgeOn ? 26 : 23, dy = edgeOn ? 32 : 50;
    start(kCell, dkWallRise);
    for (int f = 1; f <= 16; ++f) {
      frame();
      for (int i = 0; i < 5; ++i) {
        const qp::Picture got = crop(*layers(g)[i], block);
        int doorPixels = 0;
        for (int y = slab.top; y < slab.bottom; ++y)
          for (int x = slab.left; x < slab.right; ++x) doorPixels += got.pixel(x, y) == door.pixel(x - dx, y - dy);
        EXPECT_EQ(doorPixels, i == bmFloorLayer ? 0 : slab.width() * slab.height()) << kLayerName[i] << ", frame " << f;
      }
    }
    EXPECT_EQ(g.cells()[kCell], ccWall);
  }
}

// The floor spreads over the lava from the hero's side: a pixel it reaches shows the floor
// layer's from then on, in both back frames, and the floor layer stays as it was.
TEST_F(AnimationTest, TheFloorSpreadsOverTheLavaFromTheHerosSide) {
  struct Case {
    const char* what;
    int kind;
    bool across;  // the spread runs left or right, else up or down
    bool towardsLow;  // towards the left or the top
  };
  const Case cases[] = {{"lava left of the hero", dkLavaLeft, true, true},
                        {"lava right of the hero", dkLavaRight, true, false},
                        {"lava below the hero", dkLavaBelow, false, false},
                        {"lava above the hero", dkLavaAbove, false, true}};
  const qp::Rect area = lavaBlock(kCell);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setFloor(kOpenFloor);
    g.cells()[kCell] = ccLava;
    heroBeside(kCell, c.kind);
    redraw();
    const qp::Picture floor = g.FloorLayer;
    const qp::Picture floorBlock = crop(floor, area);
    qp::Picture previous = crop(g.BackFrameA, area);
    long along = 0, reached = 0;  // where the first half of the frames reached, summed
    start(kCell, c.kind);
    for (int f = 1; f <= 16; ++f) {
      frame();
      ASSERT_EQ(g.FloorLayer, floor) << "frame " << f;
      const qp::Picture now = crop(g.BackFrameA, area);
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
          if (now.pixel(x, y) == previous.pixel(x, y)) continue;
          ASSERT_EQ(now.pixel(x, y), floorBlock.pixel(x, y)) << "frame " << f << " at " << x << ", " << y;
          if (f <= 8) {
            along += c.across ? x : y;
            ++reached;
          }
        }
      previous = now;
      ASSERT_EQ(crop(g.BackFrameB, area), now) << "frame " << f;
      if (c.kind == dkLavaBelow || c.kind == dkLavaAbove) {
        ASSERT_EQ(crop(g.FrameA, area), now) << "frame " << f;
        ASSERT_EQ(crop(g.FrameB, area), now) << "frame " << f;
      }
    }
    ASSERT_GT(reached, 0);
    const double middle = c.across ? 24 : 16;
    if (c.towardsLow) EXPECT_GT(static_cast<double>(along) / reached, middle);
    else EXPECT_LT(static_cast<double>(along) / reached, middle);
    // Little of the lava's own picture is left.
    int lava = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 8; x < 40; ++x) lava += previous.pixel(x, y) != floorBlock.pixel(x, y);
    EXPECT_LT(lava, 32 * 32 / 8);
  }
}

// With more lava to its left the floor stops at the slanted edge of the cell's own tile; with
// floor or a wall there it also covers the left part.
TEST_F(AnimationTest, LavaBesideLavaCoolsUpToItsSlantedEdge) {
  const qp::Rect area = lavaBlock(kCell);
  for (const int kind : {dkLavaLeft, dkLavaBelow, dkLavaAbove}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    // What is left of the lava's own picture in its left half and right half, by the left neighbour.
    std::vector<std::pair<int, int>> left;
    for (const uint8_t neighbour : {ccFloor, ccWall, ccLava}) {
      setFloor(kOpenFloor);
      g.cells()[kCell] = ccLava;
      g.cells()[kCell - 1] = neighbour;
      heroBeside(kCell, kind);
      redraw();
      play(kCell, kind);
      const qp::Picture now = crop(g.BackFrameA, area), floor = crop(g.FloorLayer, area);
      std::pair<int, int> lava{0, 0};
      for (int y = 0; y < 32; ++y)
        for (int x = 8; x < 40; ++x)
          if (now.pixel(x, y) != floor.pixel(x, y)) ++(x < 24 ? lava.first : lava.second);
      left.push_back(lava);
    }
    EXPECT_EQ(left[0], left[1]) << "floor or a wall to the left";
    EXPECT_GT(left[2].first, left[0].first) << "lava to the left";
    EXPECT_EQ(left[2].second, left[0].second) << "lava to the left";
  }
}

// Beside the hero the block takes his nearest eight columns into FrameA and FrameB: 32 rows, or
// 16 with a wall below right of the lava. Beyond the last row and column stands the border wall,
// whatever the bytes after the floor's cells hold.
TEST_F(AnimationTest, BesideTheHeroTheFramesKeepHisNearestColumns) {
  struct Case {
    const char* what;
    int kind, lava;
    bool wallBelowRight;
    int rows;
  };
  const Case cases[] = {
      {"lava left of the hero", dkLavaLeft, kCell, false, 32},
      {"a wall below right of the lava", dkLavaLeft, kCell, true, 16},
      {"lava right of the hero", dkLavaRight, kCell, false, 32},
      {"lava right of the hero, a wall below right", dkLavaRight, kCell, true, 16},
      {"lava in column 10", dkLavaRight, 5 * 11 + 10, false, 16},
      {"lava in row 10, left of the hero", dkLavaLeft, 10 * 11 + 5, false, 16},
      {"lava in row 10, right of the hero", dkLavaRight, 10 * 11 + 5, false, 16},
  };
  const TTower tower = g.Tower;
  for (const Case& c : cases) {
    for (const uint8_t beyond : {ccFloor, ccWall}) {
      SCOPED_TRACE(std::string(c.what) + ", code " + std::to_string(beyond) + " after the floor");
      g.Tower = tower;
      std::fill_n(reinterpret_cast<uint8_t*>(&g.Tower[static_cast<size_t>(g.Status.Floor) + 1]), sizeof(TFloorRecord),
                  beyond);
      setFloor(kOpenFloor);
      g.cells()[c.lava] = ccLava;
      if (c.wallBelowRight) g.cells()[c.lava + 12] = ccWall;
      heroBeside(c.lava, c.kind);
      redraw();
      play(c.lava, c.kind);
      const qp::Rect area = lavaBlock(c.lava);
      const qp::Picture back = crop(g.BackFrameA, area);
      const int pose = restingPose(g.Status.Facing);
      const qp::Picture &hero = *g.ImageList1.tile(pose), &mask = *g.ImageList1.tile(pose + 1);
      for (qp::Picture* frame : {&g.FrameA, &g.FrameB}) {
        const qp::Picture got = crop(*frame, area);
        int heroPixels = 0;
        for (int y = 0; y < 32; ++y)
          for (int x = 0; x < 48; ++x) {
            const bool columns = c.kind == dkLavaLeft ? x >= 40 : x < 8;
            const int hx = c.kind == dkLavaLeft ? x - 40 : x + 24;
            uint32_t expected = back.pixel(x, y);
            if (columns && y < c.rows && mask.pixel(hx, y) == qp::kBlack) {
              expected = hero.pixel(hx, y);
              ++heroPixels;
            }
            ASSERT_EQ(got.pixel(x, y), expected) << "at " << x << ", " << y;
          }
        EXPECT_GT(heroPixels, 0);
      }
    }
  }
}

// Beyond column 10 and row 10 stand the border walls: what the far side of the grid holds (where
// a row wraps into the next), the hero standing there and the bytes around the floor's cells
// change no frame of any kind.
TEST_F(AnimationTest, NoFrameLooksBeyondTheGrid) {
  g.Status.Floor = 10;
  const TTower tower = g.Tower;
  const std::vector<std::pair<int, int>> kinds = {{dkYellowDoor, 0},   {dkBlueDoor, 0},     {dkRedDoor, 0},
                                                  {dkGateOpen, 0},     {dkGateClose, 0},    {dkPrisonBars, 0},
                                                  {dkPrisonBars, 1},   {dkWallCollapse, 0}, {dkWallRise, 0},
                                                  {dkLavaLeft, 0},     {dkLavaRight, 0},    {dkLavaBelow, 0},
                                                  {dkLavaAbove, 0}};
  auto ownCode = [](int kind) -> uint8_t {
    if (kind <= dkRedDoor) return static_cast<uint8_t>(kind);
    if (kind == dkGateOpen) return ccGate;
    if (kind == dkPrisonBars) return ccPrisonBars;
    if (kind == dkWallCollapse) return ccCrumblingWall;
    return kind >= dkLavaLeft ? ccLava : ccFloor;
  };
  for (int cell = 0; cell < kCells; ++cell) {
    const int r = cell / 11, c = cell % 11;
    if (r != 0 && r != 10 && c != 0 && c != 10) continue;
    const qp::Rect block = blockOf(cell);
    // The hero where a row's end meets the next row's start.
    std::vector<int> wrapped;
    for (const int h : c == 10 ? std::vector<int>{cell + 1, cell + 12} : c == 0 ? std::vector<int>{cell - 1, cell - 12}
                                                                                : std::vector<int>{})
      if (validCell(h)) wrapped.push_back(h);
    for (const auto& [kind, rotation] : kinds) {
      SCOPED_TRACE("cell " + std::to_string(cell) + ", kind " + std::to_string(kind) + ", rotation " +
                   std::to_string(rotation));
      g.Status.Rotation = rotation;
      g.Tower = tower;
      setFloor(kOpenFloor);
      placeHero(kCell, fcLeft);
      g.cells()[cell] = ownCode(kind);
      mhyouji(g);
      const std::array<qp::Picture, 5> before = snapshot(g);
      play(cell, kind);
      std::array<qp::Picture, 5> first;
      for (int i = 0; i < 5; ++i) first[i] = crop(*layers(g)[i], block);
      const uint8_t codes[] = {1, 8, 6, 61, 5, 13};
      for (size_t k = 0; k < std::size(codes); ++k) {
        const uint8_t code = codes[k];
        for (int i = 0; i < 5; ++i) layers(g)[i]->copyRect(block, before[i], block);
        for (int rr = 0; rr < 11; ++rr) {
          if (c == 10) g.cells()[rr * 11] = g.cells()[rr * 11 + 1] = code;
          if (c == 0) g.cells()[rr * 11 + 10] = code;
        }
        g.cells()[cell] = ownCode(kind);
        for (TFloorRecord* f : {&g.Tower[9], &g.Tower[11]}) {
          f->UpArrivalCell = f->DownArrivalCell = code;
          std::fill(std::begin(f->Cells), std::end(f->Cells), code);
        }
        g.floorRecord().UpArrivalCell = g.floorRecord().DownArrivalCell = code;
        if (!wrapped.empty()) placeHero(wrapped[k % wrapped.size()], fcLeft);
        play(cell, kind);
        for (int i = 0; i < 5; ++i) {
          const Difference d = differences(crop(*layers(g)[i], block), first[i]);
          ASSERT_EQ(d.count, 0) << kLayerName[i] << " with code " << int{code} << " beyond: " << d.text();
        }
      }
    }
  }
}

// The animations on the tower's own floors, against reviewed pictures: the sixteen frames of
// FrameA around the cell side by side.
TEST(BarsWallsLavaGolden, FramesMatchTheReviewedSequence) {
  struct Case {
    const char* name;
    int floor, quarterTurns;
    int cell, hero, facing, kind;  // cells of the floor as built
  };
  const Case cases[] = {
      {"bars_side", 2, 0, 48, 49, fcLeft, dkPrisonBars},
      {"bars_front", 2, 1, 48, 49, fcLeft, dkPrisonBars},
      {"wall_collapse", 1, 0, 17, 6, fcDown, dkWallCollapse},
      {"wall_rise", 23, 0, 37, 38, fcLeft, dkWallRise},
      {"lava_left", 26, 0, 90, 91, fcLeft, dkLavaLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qp::HeadlessHost host;
    TQel3DKx g(host);
    q::setUpMainWindow(g);
    ASSERT_TRUE(golden::useInstalledSheets(g));
    gameover(g);
    g.Status.Floor = c.floor;
    turnwork(g);
    g.Status.HeroX = c.hero % 11;
    g.Status.HeroY = c.hero / 11;
    g.Status.Facing = c.facing;
    for (int i = 0; i < c.quarterTurns; ++i) turnfloor(g, true);
    const int cell = kturn(g, c.cell);
    mhyouji(g);
    yusyahyouji1(g);
    const qp::Rect around{anchorX(cell) - 16, anchorY(cell) - 24, anchorX(cell) + 48, anchorY(cell) + 48};
    qp::Picture strip(around.width() * 16, around.height());
    g.Script.top = 0;
    g.Script.push(skDoorFrame, cell, c.kind);
    doorstackin(g);
    for (int f = 0; f < 16; ++f) {
      stackwork(g);  // the frame
      stackwork(g);  // its holder
      strip.copyRect({f * around.width(), 0, (f + 1) * around.width(), around.height()}, g.FrameA, around);
    }
    golden::expectMatches(c.name, strip);
  }
}

}  // namespace
