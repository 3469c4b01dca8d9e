// The window is given only what changed in the frame it shows: it must end as when given all.
#include <memory>

#include "floor/step.h"
#include "script/interpreter.h"
#include "script/newgame.h"
#include "shell/idle_clock.h"
#include "shell/startup.h"
#include "view/door.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/view_fixture.h"

namespace {

using namespace viewtest;

// Two games given the same moves; in the second every view is shown in full, since its window's
// picture is made anew before each move. The windows must stay alike.
struct PresentTest : ::testing::Test {
  struct Game {
    qp::HeadlessHost host;
    TQel3DKx g{host};
    Game() {
      q::setUpMainWindow(g);
      gameover(g);
      fixture::install(g, fixture::makeSheets());
      g.Status.Rotation = 0;
      g.Status.HeroHidden = 0;
      constexpr const char* kRows[11] = {
          "...........", "..#.Y..m...", "..#........", "...k...#...", ".....m.....", "...#.......",
          ".....Y.....", "...........", "..m..#.....", "...........", "...........",
      };
      for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c) g.cells()[r * 11 + c] = codeOf(kRows[r][c], r * 11 + c);
      g.Status.HeroX = 4;
      g.Status.HeroY = 4;
      g.Status.Facing = fcRight;
    }
  };
  std::unique_ptr<Game> shown = std::make_unique<Game>(), whole = std::make_unique<Game>();

  template <class Move>
  void both(const char* what, Move move) {
    SCOPED_TRACE(what);
    whole->g.form.Client = qp::Picture(whole->g.form.Client);
    move(shown->g);
    move(whole->g);
    ASSERT_EQ(shown->g.form.Client, whole->g.form.Client);
  }
  static void walk(TQel3DKx& g, int facing, int to) {
    g.Status.Facing = facing;
    g.TargetCell = to;
    idou(g);
  }
  static void idle(TQel3DKx& g) {
    for (int i = 0; i < 3; ++i) Timer1Timer(g);
  }
};

TEST_F(PresentTest, ShowingOnlyWhatChangedLeavesTheWindowOfShowingAll) {
  both("redraw", [](TQel3DKx& g) {
    mhyouji(g);
    yusyahyouji1(g);
    idle(g);
  });
  both("walk right", [](TQel3DKx& g) { walk(g, fcRight, 4 * 11 + 5); });
  both("idle", idle);
  both("walk down", [](TQel3DKx& g) { walk(g, fcDown, 5 * 11 + 5); });
  both("a cell rebuilt", [](TQel3DKx& g) {
    g.Script.top = 0;
    g.Script.push(skSetCell, 4 * 11 + 5, ccYellowKey);
    stackwork(g);
  });
  both("idle", idle);
  both("a door opens", [](TQel3DKx& g) {
    g.Script.top = 0;
    g.Script.push(skDoorFrame, 6 * 11 + 5, dkYellowDoor);
    doorstackin(g);
    while (g.Script.top > 0) stackwork(g);
  });
  both("walk up", [](TQel3DKx& g) { walk(g, fcUp, 4 * 11 + 5); });
  both("idle", idle);
  both("in playback a redraw shows itself", [](TQel3DKx& g) {
    g.Status.PlaybackSegment = 1;
    g.Status.Floor = 2;
    mhyouji(g);
    g.Status.PlaybackSegment = 0;
  });
  both("idle", idle);
  both("a wall collapses", [](TQel3DKx& g) {
    g.Script.top = 0;
    g.Script.push(skDoorFrame, 5 * 11 + 3, dkWallCollapse);
    doorstackin(g);
    while (g.Script.top > 0) stackwork(g);
  });
  both("idle", idle);
  // Drawn over the window between two ticks, as a cut scene does, and shown over again.
  both("a picture over the window, one tick", [](TQel3DKx& g) {
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; x += 3) g.form.Client.setPixel(x, y, 0x3060A0);
    Timer1Timer(g);
  });
  {
    // Beside the view the window keeps what was drawn over it; in the view it shows the frame.
    const TQel3DKx& g = shown->g;
    const qp::Picture& frame = g.ShownFrame == 1 ? g.FrameA : g.FrameB;  // the tick's, before it flipped
    EXPECT_EQ(g.form.Client.pixel(9, 10), 0x3060A0u);
    EXPECT_EQ(g.form.Client.pixel(126, 5), frame.pixel(TQel3DKx::ViewLeft + 1, 5));
  }
  both("idle", idle);
  both("one tick", [](TQel3DKx& g) { Timer1Timer(g); });
  both("idle", idle);
}

}  // namespace
