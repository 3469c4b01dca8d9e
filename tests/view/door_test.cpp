// A door, a gate: sixteen frames that slide the pieces apart, drawn into the cell's block only.
#include "script/interpreter.h"
#include "script/newgame.h"
#include "shell/startup.h"
#include "view/door.h"
#include "view/floor_picture.h"
#include "view/golden.h"
#include "view/hero.h"
#include "view/present.h"
#include "view/view_fixture.h"

namespace {

using namespace viewtest;

struct DoorTest : ViewTest {
  DoorTest() {
    setFloor(kOpenFloor);
    placeHero(0, fcDown);
  }
  void redraw() {
    mhyouji(g);
    drawHero();
  }
  // Frames 1..last of an animation of `kind` on `cell`, one interpreter tick each.
  void play(int cell, int kind, int last = 16) {
    g.Script.top = 0;
    g.Script.push(skDoorFrame, cell, kind);
    doorstackin(g);
    for (int f = 1; f <= last; ++f) {
      stackwork(g);  // the frame
      stackwork(g);  // its holder
    }
  }
  qp::Rect frontBlock(int cell) {
    const int x = anchorX(cell), y = anchorY(cell);
    return {x - 1, y - 2, x + 33, y + 34};
  }
};

// The door is edge on only in a wall line that runs up and down the screen; the last frame leaves
// the registers of its view (the side view builds its fourth block for BlockMode 4).
TEST_F(DoorTest, IsSeenEdgeOnOnlyBetweenWallsAboveAndBelow) {
  struct Case {
    const char* what;
    int cell;
    int above, below;  // -1: no cell there
    bool side;
  };
  const Case cases[] = {
      {"row 0, wall below", 5, -1, ccWall, true},
      {"row 10, wall above", 115, ccWall, -1, true},
      {"walls above and below", 60, ccWall, ccCrumblingWall, true},
      {"wall above, floor below", 60, ccWall, ccFloor, false},
      {"floor above, wall below", 60, ccFloor, ccSecretWall, false},
      {"row 0, floor below", 5, -1, ccFloor, false},
  };
  for (const Case& c : cases) {
    setFloor(kOpenFloor);
    if (c.above >= 0) g.cells()[c.cell - 11] = static_cast<uint8_t>(c.above);
    if (c.below >= 0) g.cells()[c.cell + 11] = static_cast<uint8_t>(c.below);
    g.cells()[c.cell] = ccYellowDoor;
    redraw();
    play(c.cell, dkYellowDoor, 1);
    EXPECT_EQ(g.BlockMode, c.side ? 4 : 1) << c.what;
    EXPECT_EQ(g.BlockBitmap.width(), 32) << c.what;
  }
}

// Opened, a door or gate leaves no piece behind: on open floor the block is the floor layer's.
// Closed, the gate stands whole.
TEST_F(DoorTest, LastFrameLeavesTheFloorOrTheWholeGate) {
  const int cell = 60;
  placeHero(0, fcLeft);  // facing down, an opening gate also lays the picture of the cell below
  for (int kind : {dkYellowDoor, dkBlueDoor, dkRedDoor, dkGateOpen}) {
    setFloor(kOpenFloor);
    g.cells()[cell] = static_cast<uint8_t>(kind == dkGateOpen ? int{ccGate} : kind);
    redraw();
    play(cell, kind);
    for (qp::Picture* layer : {&g.FrameA, &g.FrameB, &g.BackFrameA, &g.BackFrameB})
      EXPECT_EQ(differences(crop(*layer, frontBlock(cell)), crop(g.FloorLayer, frontBlock(cell))).count, 0)
          << "kind " << kind << " " << differences(crop(*layer, frontBlock(cell)), crop(g.FloorLayer, frontBlock(cell))).text();
    EXPECT_EQ(g.cells()[cell], ccFloor);
  }
  setFloor(kOpenFloor);
  redraw();
  play(cell, dkGateClose, 1);
  const qp::Picture first = crop(g.FrameA, frontBlock(cell));
  play(cell, dkGateClose);
  const qp::Picture closed = crop(g.FrameA, frontBlock(cell));
  // The gate's quarters meet in the middle only at the last frame.
  const int x = 17, y = 18;
  EXPECT_EQ(first.pixel(x, y), g.FloorLayer.pixel(frontBlock(cell).left + x, frontBlock(cell).top + y));
  EXPECT_NE(closed.pixel(x, y), g.FloorLayer.pixel(frontBlock(cell).left + x, frontBlock(cell).top + y));
  EXPECT_EQ(g.cells()[cell], ccGate);
}

// The hero standing right above the door, facing it, keeps his feet over the block in the frames
// he is drawn in, not in the back frames.
TEST_F(DoorTest, HeroAboveKeepsHisFeetInTheFramesWithHim) {
  const int cell = 60;
  g.cells()[cell] = ccYellowDoor;
  placeHero(cell - 11, fcDown);
  redraw();
  play(cell, dkYellowDoor);
  const qp::Rect feet{anchorX(cell) + 16, anchorY(cell) - 2, anchorX(cell) + 32, anchorY(cell)};
  EXPECT_GT(differences(crop(g.FrameA, feet), crop(g.FloorLayer, feet)).count, 0);
  EXPECT_GT(differences(crop(g.FrameB, feet), crop(g.FloorLayer, feet)).count, 0);
  EXPECT_EQ(differences(crop(g.BackFrameA, feet), crop(g.FloorLayer, feet)).count, 0);
  EXPECT_EQ(differences(crop(g.BackFrameB, feet), crop(g.FloorLayer, feet)).count, 0);
}

// On floor 39 the puzzle's door opens on the item put into its cell, which stays there.
TEST_F(DoorTest, PuzzleDoorUncoversItsItem) {
  const int cell = 60;
  g.Status.Floor = 39;
  g.cells()[cell] = ccYellowDoor;
  redraw();
  g.cells()[cell] = ccWarpStaff;
  g.Status.Floor39Door = 1;
  play(cell, dkYellowDoor);
  EXPECT_EQ(g.cells()[cell], ccWarpStaff);
  const qp::Picture& item = *g.ImageList1.tile(ccWarpStaff - 1);
  const int x = anchorX(cell), y = anchorY(cell);
  for (qp::Picture* layer : {&g.FrameA, &g.FrameB, &g.BackFrameA, &g.BackFrameB}) {
    int shown = 0, opaque = 0;
    for (int py = 0; py < 32; ++py)
      for (int px = 0; px < 32; ++px)
        if (item.pixel(px, py) != qp::kBlack) {
          ++opaque;
          shown += layer->pixel(x + px, y + py) == item.pixel(px, py);
        }
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(shown, opaque);
  }
}

// The last frame gives the interpreter back its pace; in playback two thirds of it.
TEST_F(DoorTest, LastFrameRestoresThePace) {
  for (int segment : {0, 3}) {
    g.Status.PlaybackSegment = segment;
    g.cells()[60] = ccYellowDoor;
    play(60, dkYellowDoor, 15);
    EXPECT_EQ(g.Timer2.interval(), 10);
    play(60, dkYellowDoor);
    const int speed = g.Options.Speed * 6;
    EXPECT_EQ(g.Timer1.interval(), speed);
    EXPECT_EQ(g.Timer2.interval(), segment ? speed * 2 / 3 : speed);
    EXPECT_EQ(g.Timer3.interval(), speed);
  }
}

// A door of floor 1 opening, seen from the front and edge on, and a gate opening and closing there,
// against reviewed pictures: the sixteen frames of FrameA around the cell side by side.
TEST(DoorGolden, FramesMatchTheReviewedSequence) {
  struct Case {
    const char* name;
    int door, hero, facing, kind;
  };
  const Case cases[] = {{"door_front", 45, 56, fcUp, dkYellowDoor},
                        {"door_side", 60, 59, fcRight, dkYellowDoor},
                        {"gate_opening_front", 45, 56, fcUp, dkGateOpen},
                        {"gate_closing_side", 60, 59, fcRight, dkGateClose}};
  for (const Case& c : cases) {
    qp::HeadlessHost host;
    TQel3DKx g(host);
    q::setUpMainWindow(g);
    ASSERT_TRUE(golden::useInstalledSheets(g));
    gameover(g);
    g.Status.HeroX = c.hero % 11;
    g.Status.HeroY = c.hero / 11;
    g.Status.Facing = c.facing;
    ASSERT_EQ(g.cells()[c.door], ccYellowDoor) << c.name;
    if (c.kind == dkGateOpen) g.cells()[c.door] = ccGate;
    if (c.kind == dkGateClose) g.cells()[c.door] = ccFloor;
    mhyouji(g);
    yusyahyouji1(g);
    const qp::Rect around{anchorX(c.door) - 16, anchorY(c.door) - 24, anchorX(c.door) + 48, anchorY(c.door) + 48};
    qp::Picture strip(around.width() * 16, around.height());
    g.Script.push(skDoorFrame, c.door, c.kind);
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
