// The hero: his standing pictures, the walls and doors laid back over him, the walking frames.
#include <set>
#include <utility>
#include <vector>

#include "floor/step.h"
#include "script/newgame.h"
#include "shell/startup.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/present.h"
#include "view/view_fixture.h"

namespace {

using namespace viewtest;

int base(int facing) { return 217 + 8 * (facing - 1); }
uint32_t poseColour(int pose) { return fixture::flat(1, pose); }

// Where the hero's pose shows when his box has its corner at (x, y): his mask's black part.
qp::Rect poseAt(int pose, int x, int y) {
  const qp::Rect r = fixture::heroOutline(pose + 1);  // the mask is the next picture
  return {x + r.left, y + r.top, x + r.right, y + r.bottom};
}

struct HeroTest : ViewTest {
  HeroTest() { setFloor(kOpenFloor); }
};

// ---- yusyahyouji1, yusyahyouji ----------------------------------------------------------------

TEST_F(HeroTest, StandingHeroHasOnePoseInEachFrameAndNoneInTheBackFrames) {
  for (int facing = 1; facing <= 4; ++facing) {
    SCOPED_TRACE(facing);
    placeHero(5 * 11 + 5, facing);
    mhyouji(g);
    yusyahyouji1(g);
    const int x = anchorX(heroCell()), y = anchorY(heroCell());
    EXPECT_EQ(around(g.FrameB, poseColour(base(facing))), poseAt(base(facing), x, y));
    EXPECT_EQ(around(g.FrameA, poseColour(base(facing) + 2)), poseAt(base(facing) + 2, x, y));
    EXPECT_EQ(around(g.BackFrameA, poseColour(base(facing) + 2)), qp::Rect{});
    EXPECT_EQ(around(g.BackFrameB, poseColour(base(facing))), qp::Rect{});
  }
}

TEST_F(HeroTest, NoFacingDrawsNoHero) {
  placeHero(5 * 11 + 5, 0);
  mhyouji(g);
  const std::array<qp::Picture, 5> before = snapshot(g);
  yusyahyouji1(g);
  g.MaskIndex = 8;
  yusyaidou(g);
  EXPECT_TRUE(snapshot(g) == before);
}

// Walls in front of him show again over him exactly where their fronts stand: the back frame's
// pixels there. Beyond column 10 and row 10 stands the border, whatever the next row begins with.
TEST_F(HeroTest, WallFrontsInFrontOfHimShowTheBackFrame) {
  const struct Case {
    int row, col;
    std::vector<std::pair<int, int>> walls;  // cells made walls
    std::vector<int> masks;                  // fronts expected over him
  } cases[] = {
      {5, 5, {}, {}},
      {5, 5, {{5, 6}}, {166}},
      {5, 5, {{6, 5}}, {168}},
      {5, 5, {{6, 6}}, {167}},
      {5, 5, {{5, 6}, {6, 5}, {6, 6}}, {166, 167, 168}},
      {4, 10, {}, {166, 167}},  // the cell after him is the next row's first: floor
      {10, 4, {}, {167, 168}},
      {10, 10, {}, {166, 167, 168}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("hero at row " + std::to_string(c.row) + ", column " + std::to_string(c.col));
    setFloor(kOpenFloor);
    for (const auto& [r, col] : c.walls) g.cells()[r * 11 + col] = ccWall;
    placeHero(c.row * 11 + c.col, fcDown);
    mhyouji(g);
    g.ImageIndex = 221;
    g.FrameOffset = 0;
    yusyahyouji(g);
    const qp::Picture back = crop(g.BackFrameA, boxOf(heroCell()));
    // Black in some front mask: the back frame; elsewhere where the pose is opaque: the hero.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        bool front = false;
        for (int m : c.masks) front = front || g.ImageList3.tile(m)->pixel(x, y) == qp::kBlack;
        const bool hero = g.ImageList1.tile(222)->pixel(x, y) == qp::kBlack;
        const uint32_t want = front ? back.pixel(x, y) : hero ? poseColour(221) : back.pixel(x, y);
        ASSERT_EQ(g.BlockBitmap.pixel(x, y), want) << x << ", " << y;
      }
  }
}

// The top rows of a door in front of his feet: below him always, below right only from the front.
TEST_F(HeroTest, DoorsBelowHimCoverHisFeet) {
  const struct Case {
    const char* what;
    std::vector<std::pair<int, int>> walls;
    int doorRow, doorCol;
    qp::Rect edge;  // in the box; empty for none
  } cases[] = {
      {"door below", {}, 6, 5, {0, 30, 17, 32}},
      {"door below right, front view", {}, 6, 6, {17, 30, 32, 32}},
      {"door below right in a wall line", {{5, 6}, {7, 6}}, 6, 6, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setFloor(kOpenFloor);
    for (const auto& [r, col] : c.walls) g.cells()[r * 11 + col] = ccWall;
    g.cells()[c.doorRow * 11 + c.doorCol] = ccBlueDoor;
    placeHero(5 * 11 + 5, fcDown);
    mhyouji(g);
    g.ImageIndex = 221;
    g.FrameOffset = 1;
    yusyahyouji(g);
    // The blue door's pattern is no other picture's colour.
    qp::Picture doorPixels(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        doorPixels.setPixel(x, y, (g.BlockBitmap.pixel(x, y) & 0x00FC0000u) == 0x00840000u ? qp::kBlack : qp::kWhite);
    const qp::Rect got = around(doorPixels, qp::kBlack);
    EXPECT_EQ(got, c.edge);
  }
}

// ---- yusyaidou: the walking frames ------------------------------------------------------------

// Frame A gets pose b at offsets divisible by 8, frame B pose b + 2 at the others, both at 32; the
// strip written and the hero in it move along the sheared grid.
TEST_F(HeroTest, WalkingFramesByFacing) {
  // The hero at row 5, column 5: anchor (296, 208).
  const struct Case {
    int facing, offset;
    bool frameA, frameB;
    qp::Rect strip;    // in the frames
    int heroX, heroY;  // the hero box's corner in the frames
  } cases[] = {
      {fcDown, 0, true, false, {280, 208, 328, 272}, 296, 208},
      {fcDown, 2, false, true, {280, 208, 328, 272}, 295, 210},
      {fcDown, 8, true, false, {280, 208, 328, 272}, 292, 216},
      {fcDown, 32, true, true, {280, 208, 328, 272}, 280, 240},
      {fcLeft, 0, true, false, {264, 208, 328, 240}, 296, 208},
      {fcLeft, 6, false, true, {264, 208, 328, 240}, 290, 208},
      {fcLeft, 16, true, false, {264, 208, 328, 240}, 280, 208},
      {fcLeft, 32, true, true, {264, 208, 328, 240}, 264, 208},
      {fcRight, 0, true, false, {296, 208, 360, 240}, 296, 208},
      {fcRight, 10, false, true, {296, 208, 360, 240}, 306, 208},
      {fcRight, 24, true, false, {296, 208, 360, 240}, 320, 208},
      {fcRight, 32, true, true, {296, 208, 360, 240}, 328, 208},
      {fcUp, 0, true, false, {296, 176, 344, 240}, 296, 208},
      {fcUp, 4, false, true, {296, 176, 344, 240}, 298, 204},
      {fcUp, 16, true, false, {296, 176, 344, 240}, 304, 192},
      {fcUp, 32, true, true, {296, 176, 344, 240}, 312, 176},
  };
  placeHero(5 * 11 + 5, fcDown);
  mhyouji(g);
  for (const Case& c : cases) {
    SCOPED_TRACE("facing " + std::to_string(c.facing) + ", offset " + std::to_string(c.offset));
    g.Status.Facing = c.facing;
    // As the step sets it: the anchor, moved back a cell when he walks left or up.
    g.DrawX = anchorX(heroCell()) - (c.facing == fcLeft ? 32 : 0);
    g.DrawY = anchorY(heroCell()) - (c.facing == fcUp ? 32 : 0);
    g.MaskIndex = c.offset;
    g.FrameA = qp::Picture(624, 448);  // all white: what is written shows
    g.FrameB = qp::Picture(624, 448);
    yusyaidou(g);
    const qp::Picture white(624, 448);
    const struct {
      const qp::Picture& frame;
      bool written;
      int pose;
    } frames[] = {{g.FrameA, c.frameA, base(c.facing)}, {g.FrameB, c.frameB, base(c.facing) + 2}};
    for (const auto& f : frames) {
      const Difference d = differences(f.frame, white);
      if (!f.written) {
        EXPECT_EQ(d.count, 0);
        continue;
      }
      EXPECT_EQ(d.box, c.strip);
      EXPECT_EQ(around(f.frame, poseColour(f.pose)), poseAt(f.pose, c.heroX, c.heroY));
    }
  }
}

// Where the walk starts and where it ends, the strip shows the hero as he stands there, walls in
// front of him included.
TEST_F(HeroTest, WalkStartsAndEndsAsTheHeroStands) {
  const struct {
    int facing, dr, dc;
    int startX, startY, endX, endY;  // the boxes in the strip
  } walks[] = {
      {fcDown, 1, 0, 16, 0, 0, 32},
      {fcLeft, 0, -1, 32, 0, 0, 0},
      {fcRight, 0, 1, 0, 0, 32, 0},
      {fcUp, -1, 0, 0, 32, 16, 0},
  };
  int checked = 0;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    const std::vector<int> floors = randomFloor(seed, "###.....");
    mhyouji(g);
    for (const int from : floors) {
      for (const auto& w : walks) {
        const int r = from / 11 + w.dr, c = from % 11 + w.dc;
        if (r < 0 || r > 10 || c < 0 || c > 10 || g.cells()[r * 11 + c] != ccFloor) continue;
        SCOPED_TRACE("seed " + std::to_string(seed) + ", cell " + std::to_string(from) + ", facing " +
                     std::to_string(w.facing));
        for (const int h : {0, 32}) {
          // At 32 the frame-B strip, pose b + 2, is built last.
          placeHero(h == 0 ? from : r * 11 + c, w.facing);
          g.ImageIndex = base(w.facing) + (h == 32 ? 2 : 0);
          g.FrameOffset = h == 32 ? 1 : 0;
          yusyahyouji(g);
          const qp::Picture standing = g.BlockBitmap;
          placeHero(from, w.facing);
          g.DrawX = anchorX(from) - (w.facing == fcLeft ? 32 : 0);
          g.DrawY = anchorY(from) - (w.facing == fcUp ? 32 : 0);
          g.MaskIndex = h;
          yusyaidou(g);
          const int x = h == 0 ? w.startX : w.endX, y = h == 0 ? w.startY : w.endY;
          ASSERT_EQ(differences(crop(g.BlockBitmap, {x, y, x + 32, y + 32}), standing).text(), Difference{}.text())
              << "offset " << h;
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 300);
}

TEST_F(HeroTest, WalkingRightFromColumnNineMeetsTheBorderWallFront) {
  placeHero(5 * 11 + 9, fcRight);
  mhyouji(g);
  g.DrawX = anchorX(heroCell());
  g.DrawY = anchorY(heroCell());
  g.MaskIndex = 32;
  yusyaidou(g);
  const qp::Picture& mask = *g.ImageList3.tile(166);
  const int x = g.DrawX + 32, y = g.DrawY;
  int covered = 0;
  for (int py = 0; py < 32; ++py)
    for (int px = 0; px < 32; ++px)
      if (mask.pixel(px, py) == qp::kBlack) {
        ASSERT_EQ(g.FrameA.pixel(x + px, y + py), g.BackFrameA.pixel(x + px, y + py)) << px << ", " << py;
        ++covered;
      }
  EXPECT_GT(covered, 0);
}

// A host that keeps what the window showed at each frame of a handler.
struct RecordingHost : qp::HeadlessHost {
  q::TQel3DKx* game = nullptr;
  std::vector<qp::Picture> shown;
  bool forgetStrips = false;  // each walking frame drawn from nothing, none over the last
  void showFrame() override {
    if (!game) return;
    shown.push_back(game->form.Client);
    if (forgetStrips) game->HeroStrip = {};
  }
};

struct StepTest : ::testing::Test {
  RecordingHost host;
  q::TQel3DKx g{host};
  StepTest() {
    q::setUpMainWindow(g);
    q::gameover(g);
    fixture::install(g, fixture::makeSheets());
    g.Status.Rotation = 0;
    for (int cell = 0; cell < kCells; ++cell) g.cells()[cell] = ccFloor;
  }
};

TEST_F(StepTest, AStepShowsSeventeenFramesAndTheHeroInFivePlaces) {
  g.Status.HeroX = 4;
  g.Status.HeroY = 5;
  g.Status.Facing = fcRight;
  mhyouji(g);
  yusyahyouji1(g);
  g.TargetCell = 5 * 11 + 5;
  host.game = &g;
  idou(g);
  ASSERT_EQ(host.shown.size(), 17u);
  std::set<std::pair<int, int>> places;
  for (const qp::Picture& window : host.shown) {
    const qp::Rect r = around(window, poseColour(base(fcRight)));
    places.insert({r.left, r.top});
  }
  EXPECT_EQ(places.size(), 5u);
  EXPECT_EQ(g.Status.HeroX, 5);
}

// The step leaves the frames as drawing every one of its walking frames leaves them, in each
// direction and beside walls.
TEST_F(StepTest, AStepLeavesTheFramesOfAllItsWalkingFrames) {
  for (const int cell : {12, 13, 23}) g.cells()[cell] = ccWall;
  const struct {
    int facing, from, to;
  } steps[] = {{fcRight, 24, 25}, {fcDown, 24, 35}, {fcLeft, 25, 24}, {fcUp, 35, 24}, {fcRight, 1, 2}};
  for (const auto& step : steps) {
    SCOPED_TRACE("facing " + std::to_string(step.facing) + " from " + std::to_string(step.from));
    auto place = [&] {
      g.Status.HeroX = step.from % 11;
      g.Status.HeroY = step.from / 11;
      g.Status.Facing = step.facing;
      mhyouji(g);
      yusyahyouji1(g);
    };
    place();
    g.TargetCell = step.to;
    idou(g);
    const qp::Picture a = g.FrameA, b = g.FrameB;
    place();
    const int x = anchorX(step.from), y = anchorY(step.from);
    g.FrameA.copyFrom(g.BackFrameA, {x, y, x + 32, y + 32}, x, y);
    g.FrameB.copyFrom(g.BackFrameB, {x, y, x + 32, y + 32}, x, y);
    g.DrawX = x - (step.facing == fcLeft ? 32 : 0);
    g.DrawY = y - (step.facing == fcUp ? 32 : 0);
    for (int h = 0; h <= 32; h += 2) {
      g.MaskIndex = h;
      yusyaidou(g);
    }
    g.Status.HeroX = step.to % 11;
    g.Status.HeroY = step.to / 11;
    yusyahyouji1(g);
    EXPECT_TRUE(g.FrameA == a);
    EXPECT_TRUE(g.FrameB == b);
  }
}

// Walls in front of him all the way, in each direction: every frame a step shows, drawn over the
// last one, is the frame drawn from nothing.
TEST_F(StepTest, WalkingFramesDrawnOverTheLastAreThoseDrawnFromNothing) {
  const int from = 60;
  const struct {
    int facing;
    std::vector<std::pair<int, int>> walls;  // rows and columns from the first cell
  } steps[] = {
      {fcDown, {{0, 1}, {1, 1}, {2, 0}, {2, 1}}},
      {fcLeft, {{0, 1}, {1, -1}, {1, 0}, {1, 1}}},
      {fcRight, {{0, 2}, {1, 0}, {1, 1}, {1, 2}}},
      {fcUp, {{-1, 1}, {0, 1}, {1, 0}, {1, 1}}},
  };
  host.game = &g;
  for (const auto& step : steps) {
    SCOPED_TRACE("facing " + std::to_string(step.facing));
    for (int cell = 0; cell < kCells; ++cell) g.cells()[cell] = ccFloor;
    for (const auto& [dr, dc] : step.walls) g.cells()[from + 11 * dr + dc] = ccWall;
    std::vector<qp::Picture> shown[2];
    for (const bool fromNothing : {false, true}) {
      g.Status.HeroX = from % 11;
      g.Status.HeroY = from / 11;
      g.Status.Facing = step.facing;
      mhyouji(g);
      yusyahyouji1(g);
      g.TargetCell = from + (step.facing == fcDown ? 11 : step.facing == fcUp ? -11 : step.facing == fcLeft ? -1 : 1);
      host.shown.clear();
      host.forgetStrips = fromNothing;
      idou(g);
      shown[fromNothing] = host.shown;
    }
    ASSERT_EQ(shown[0].size(), 17u);
    for (size_t i = 0; i < shown[0].size(); ++i) EXPECT_TRUE(shown[0][i] == shown[1][i]) << "frame " << i;
  }
}

}  // namespace
