/*
 * Feeds key presses, mouse presses and direct move calls to the game and checks the hero's place,
 * the facing, the floor's rotation and the move log. The fixture hands the hero the orb and clears
 * the floor, so that a move is stopped only by what a test sets up. The hero's place is a column x
 * and a row y, which together make the cell y * 11 + x. The log is an array with the index of its
 * last entry in MoveLogLast, where -1 means empty.
 */
#include <vector>

#include "game_fixture.h"
#include "script/newgame.h"
#include "shell/input.h"
#include "shell/options.h"
#include "shell/startup.h"
#include "state/movelog.h"
#include "state/uilock.h"

using namespace q;

namespace {

struct Input : GameTest {
  Input() {
    // Moves are recorded only with the orb held; without it the log checks below would find
    // nothing.
    g.Status.Items[itOrbOfHero] = 1;
    for (uint8_t& c : g.floorRecord().Cells) c = ccFloor;
  }
  // Puts the hero down directly, without a move, so nothing is logged and the facing stays as it
  // was.
  void at(int x, int y) {
    g.Status.HeroX = x;
    g.Status.HeroY = y;
  }
};

TEST_F(Input, MovesByTheTable) {
  struct Case {
    int direction, facing, x, y;
  };
  // Rows count downwards, so direction 1, up, leads from row 5 to row 4.
  const Case cases[] = {{1, fcUp, 5, 4}, {2, fcLeft, 4, 5}, {3, fcRight, 6, 5}, {4, fcDown, 5, 6}};
  for (const Case& c : cases) {
    at(5, 5);
    // With the log emptied, the one move of this row has to land at index 0.
    g.Status.MoveLogLast = -1;
    heromove(g, c.direction);
    EXPECT_EQ(g.Status.Facing, c.facing);
    EXPECT_EQ(g.MoveDirection, c.direction);
    EXPECT_EQ(g.Status.HeroX, c.x);
    EXPECT_EQ(g.Status.HeroY, c.y);
    EXPECT_EQ(g.Status.MoveLogLast, 0);
    EXPECT_EQ(g.MoveLog[0], c.direction);
    host.advance(1000);
  }
}

TEST_F(Input, AtTheEdgeTheHeroOnlyTurns) {
  at(3, 0);
  g.Status.Facing = fcDown;
  heromove(g, 1);
  EXPECT_EQ(g.Status.Facing, fcUp);
  EXPECT_EQ(g.Status.HeroY, 0);
  // A turn without a step is not a move for the log.
  EXPECT_EQ(g.Status.MoveLogLast, -1);
}

TEST_F(Input, RefusedWhileLockedRunningOrInPlayback) {
  // Each pass sets up one reason for refusing and takes it away again at its end, so no pass can
  // succeed because of the one before.
  for (int which = 0; which < 3; ++which) {
    at(5, 5);
    if (which == 0) itemdel(g);
    if (which == 1) g.Script.push(skPause);
    if (which == 2) g.Status.PlaybackLock = 1;
    heromove(g, 1);
    EXPECT_EQ(g.Status.HeroY, 5) << which;
    itemlive(g);
    g.Script.top = 0;
    g.Status.PlaybackLock = 0;
  }
}

// Every landing is a code of its own, also right after another flight; nothing is logged
// while a playback runs.
TEST(MoveLog, AppendsWhileRecordingEachFlightAsItsOwnCode) {
  qp::HeadlessHost host;
  TQel3DKx g(host);
  q::setUpMainWindow(g);
  gameover(g);
  TStatusBlock& s = g.Status;
  // keystackin takes the code from MoveCode, so it is stored there before each call.
  auto log = [&](int code) {
    s.MoveCode = code;
    keystackin(g);
  };
  log(1);
  EXPECT_EQ(s.MoveLogLast, -1) << "no orb, no record";
  s.Items[itOrbOfHero] = 1;
  log(1);
  log(60);
  log(-72);
  log(9);
  log(55);
  // Stops the test here on failure, because the next check reads the first five entries.
  ASSERT_EQ(s.MoveLogLast, 4);
  EXPECT_EQ(std::vector<int>(g.MoveLog.begin(), g.MoveLog.begin() + 5), (std::vector<int>{1, 60, -72, 9, 55}));
  s.PlaybackSegment = 1;
  log(2);
  appendAnswer(g, acMerchantDeal);
  EXPECT_EQ(s.MoveLogLast, 4) << "a replay records nothing";
  s.PlaybackSegment = 0;
  // Pretends that the last slot is taken; one more entry would be written past the end of the
  // array.
  s.MoveLogLast = kMoveLogSize - 1;
  log(2);
  EXPECT_EQ(s.MoveLogLast, kMoveLogSize - 1) << "a full log takes nothing";
}

}  // namespace

namespace {

// The window point at the middle of cell (r, c)'s floor tile.
int tileX(int r, int c) { return 325 + 32 * c - 16 * r; }
// Tiles are 32 points wide and high, and each row lies 16 points further left than the one above.
// Cell (5, 5) has its middle at x = 325 + 160 - 80 = 405 and y = 48 + 160 = 208.
int tileY(int r) { return 48 + 32 * r; }

TEST_F(Input, MouseMovesOneStepTowardsThePress) {
  struct Case {
    int dr, dc;
    int x, y;  // where the hero ends
  };
  // The longer distance decides the direction: two rows up and one column left moves up. Equal
  // distances move sideways, as 3 down and 3 left goes left, and a press on the hero's own tile
  // goes right.
  const Case cases[] = {{-1, 0, 5, 4}, {0, 1, 6, 5}, {0, 0, 6, 5}, {-2, -1, 5, 4}, {-1, -1, 4, 5}, {3, -3, 4, 5}, {2, 1, 5, 6}};
  for (const Case& c : cases) {
    at(5, 5);
    formonmousedown(g, tileX(5 + c.dr, 5 + c.dc), tileY(5 + c.dr));
    EXPECT_EQ(g.Status.HeroX, c.x) << c.dr << "," << c.dc;
    EXPECT_EQ(g.Status.HeroY, c.y) << c.dr << "," << c.dc;
  }
}

TEST_F(Input, PageKeysTurnTheFloorAndArrowsMove) {
  g.Status.Floor = 5;
  formkeydown(g, kVkNext);
  EXPECT_EQ(g.Status.Rotation, 1);
  formkeydown(g, kVkPrior);
  EXPECT_EQ(g.Status.Rotation, 0);
  at(5, 5);
  formkeydown(g, kVkLeft);
  EXPECT_EQ(g.Status.HeroX, 4);
  formkeydown(g, 65);  // any other key
  EXPECT_EQ(g.Status.HeroX, 4);
}

TEST_F(Input, TheCursorModeFollowsTheCursorShown) {
  g.Status.Items[itOrbOfHero] = 0;
  formkeydown(g, kVkEnter);  // nothing owned: no cursor, so the arrows still move the hero
  EXPECT_EQ(g.ItemCursorMode, 0);
  at(5, 5);
  formkeydown(g, kVkUp);
  EXPECT_EQ(g.Status.HeroY, 4);
}

// The options unlock the interface while the prologue runs; the game under it is not drawn yet.
TEST_F(Input, NoMoveIsTakenWhileThePrologueRuns) {
  at(5, 5);
  // Cell 59 is next to the hero's 60, so the later move to the left would start a fight if it were
  // accepted.
  g.cells()[59] = 61;  // a monster to the left
  g.Timer4.setEnabled(true);
  optionl1(g);
  // The interface must really be unlocked here; otherwise the lock would refuse the moves and the
  // test would say nothing about the prologue.
  ASSERT_FALSE(locked());
  const qp::Picture before = g.form.Client;
  const int32_t rotation = g.Status.Rotation, logged = g.Status.MoveLogLast;
  for (int key : {kVkUp, kVkLeft, kVkRight, kVkDown, kVkNext, kVkPrior, kVkEnter}) formkeydown(g, key);
  formonmousedown(g, 400, 200);
  heromove(g, 2);
  EXPECT_EQ(g.Status.heroCell(), 60);
  EXPECT_EQ(g.Status.Rotation, rotation);
  EXPECT_EQ(g.Script.top, 0) << "no fight";
  EXPECT_FALSE(g.Timer2.enabled());
  EXPECT_EQ(g.Status.MoveLogLast, logged);
  EXPECT_FALSE(g.form.Image22.Visible) << "no item cursor";
  EXPECT_TRUE(g.form.Client == before) << "nothing drawn over the prologue";

  g.Timer4.setEnabled(false);
  // One row up is 11 cells less, from 60 to 49.
  formkeydown(g, kVkUp);
  EXPECT_EQ(g.Status.heroCell(), 49) << "the game takes moves once the prologue is over";
}

}  // namespace
