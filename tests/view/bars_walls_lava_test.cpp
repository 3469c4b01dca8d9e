// Prison bars, a wall that sinks or rises: sixteen frames, each rebuilding one block around the
// cell in the layers.
#include <algorithm>
#include <array>
#include <set>
#include <string>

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
};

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
