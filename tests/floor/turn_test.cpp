/*
 * Checks how a floor map turns by quarter turns and how stairs carry the hero between floors, on a
 * new game from the shared fixture. The tests write cells and hero state straight into the game,
 * run an action, then compare the floor record with an earlier copy or with kturnMap. Cells are
 * numbered row by row, 11 to a row. A floor left while turned is stored unturned, so the last
 * stairs test leans on the turning checked first.
 */
#include "floor/judgement.h"
#include "floor/turn.h"
#include "game_fixture.h"

using namespace q;

namespace {

// A right turn sends column x, row y to column 10 - y, row x: cell 11 is (0, 1) and goes to (9,
// 0), cell 9. The centre, 60, stays put.
TEST(TurnMap, QuarterTurnsOfCells) {
  const int cases[][2] = {{0, 10}, {10, 120}, {120, 110}, {110, 0}, {60, 60}, {1, 21}, {11, 9}};
  for (const auto& [c, t] : cases) EXPECT_EQ(kturnMap(c), t) << c;
  for (int c = 0; c < kCells; ++c) EXPECT_EQ(kturnMap(kturnMap(kturnMap(kturnMap(c)))), c);
}

struct Turning : GameTest {
  Turning() {
    g.Language = 1;
    g.Status.Floor = 5;
  }
};

// Cells, arrival cells, hero and facing have to turn together. The hero at (2, 7), cell 79, goes
// to (3, 2), cell 25, and the merchant from cell 3 to cell 43.
TEST_F(Turning, FourRightTurnsGiveTheFloorBack) {
  const TFloorRecord before = g.floorRecord();
  g.Status.HeroX = 2;
  g.Status.HeroY = 7;
  g.Status.Facing = fcLeft;
  g.floorRecord().Cells[3] = ccMerchant;
  const TFloorRecord marked = g.floorRecord();
  turnfloor(g, true);
  EXPECT_EQ(g.Status.Rotation, 1);
  EXPECT_EQ(g.Status.ChosenRotation, 1);
  EXPECT_EQ(g.Status.HeroY * 11 + g.Status.HeroX, kturnMap(7 * 11 + 2));
  EXPECT_EQ(g.Status.Facing, fcUp);
  EXPECT_EQ(g.floorRecord().Cells[kturnMap(3)], ccMerchant) << "cells move with the map";
  EXPECT_EQ(g.floorRecord().UpArrivalCell, kturnMap(before.UpArrivalCell));
  for (int i = 0; i < 3; ++i) turnfloor(g, true);
  EXPECT_EQ(g.floorRecord(), marked);
  EXPECT_EQ(g.Status.Rotation, 0);
  EXPECT_EQ(g.Status.HeroX, 2);
  EXPECT_EQ(g.Status.HeroY, 7);
  EXPECT_EQ(g.Status.Facing, fcLeft);
}

// The hero isn't placed here, so 115, the middle of the bottom row, is where the new game puts
// him.
TEST_F(Turning, LeftUndoesRight) {
  const TFloorRecord before = g.floorRecord();
  g.Status.Facing = fcDown;
  turnfloor(g, true);
  turnfloor(g, false);
  EXPECT_EQ(g.floorRecord(), before);
  EXPECT_EQ(g.Status.Rotation, 0);
  EXPECT_EQ(g.Status.Facing, fcDown);
  EXPECT_EQ(g.Status.HeroY * 11 + g.Status.HeroX, 115);
}

TEST_F(Turning, RecordTurnsMatchThePositionMap) {
  // A fixed cell turned by Rotation names the same cell that turning the floor moved it to.
  g.floorRecord().Cells[27] = ccCross;
  // Cell 27 passes through 63, 93 and 57; turnmodosu then undoes the three turns in one call.
  for (int r = 1; r <= 3; ++r) {
    turnfloor(g, true);
    EXPECT_EQ(g.cells()[kturn(g, 27)], ccCross) << "rotation " << r;
  }
  turnmodosu(g);
  EXPECT_EQ(g.cells()[27], ccCross);
}

TEST_F(Turning, FloorsFifteenAndThirtyFiveNeverTurn) {
  for (int floor : {15, 35}) {
    g.Status.Floor = floor;
    const TFloorRecord before = g.floorRecord();
    // This item switches logging on, so the empty log below shows a refused turn and not just a
    // game that isn't recording.
    g.Status.Items[itOrbOfHero] = 1;
    BitBtn5Click(g);
    EXPECT_EQ(g.StatusText, "This floor can't turn.");
    EXPECT_EQ(g.floorRecord(), before);
    EXPECT_EQ(g.Status.Rotation, 0);
    EXPECT_EQ(g.Status.MoveLogLast, -1) << "nothing is logged";
    host.advance(2000);
    EXPECT_TRUE(turnRight(g).Enabled) << "the buttons come back after the pushed step";
    g.Status.ChosenRotation = 2;
    turnwork(g);
    EXPECT_EQ(g.Status.Rotation, 0);
    EXPECT_EQ(g.floorRecord(), before);
  }
}

// MoveLogLast is the index of the last entry, -1 for an empty log, so two logged turns leave it at
// 1. A right turn is logged as 9, a left one as 10.
TEST_F(Turning, TurnsAreLoggedOnlyWhileRecording) {
  turnfloor(g, true);
  EXPECT_EQ(g.Status.MoveLogLast, -1);
  g.Status.Items[itOrbOfHero] = 1;
  turnfloor(g, true);
  turnfloor(g, false);
  ASSERT_EQ(g.Status.MoveLogLast, 1);
  EXPECT_EQ(g.MoveLog[0], 9);
  EXPECT_EQ(g.MoveLog[1], 10);
}

struct Stairs : GameTest {
  Stairs() { g.Language = 1; }
  // The hero stands below the stairs of `code` at cell `stairs` of `floor` and walks up onto them.
  void take(int floor, int code, int stairs = 16) {
    // The floor is set first because cells() works on the current floor.
    g.Status.Floor = floor;
    g.cells()[stairs] = static_cast<uint8_t>(code);
    // Stairs at 16, column 5 of row 1, put the hero at row 2. Stairs in the bottom row would put
    // him off the map.
    g.Status.HeroX = stairs % 11;
    g.Status.HeroY = stairs / 11 + 1;
    g.Status.Facing = fcUp;
    g.TargetCell = stairs;
    handan(g);
    host.advance(5000);
  }
};

TEST_F(Stairs, ArriveBesideTheStairsThatLeadBack) {
  struct Case {
    int floor, code, lands, maxFloor;
    int backCell;  // where the stairs leading back stand on the new floor
    int32_t facing;
  };
  const Case cases[] = {
      {1, ccStairsUp, 2, 2, 0, fcDown},        // floor 2 arrival (1, 0), stairs down above
      {2, ccStairsDown, 1, 2, 0, fcRight},     // floor 1 arrival (0, 1), stairs up on the left
      {43, ccStairsUp, 45, 45, 2, fcLeft},     // 43 leads to 45, arrival (0, 1)
      {45, ccStairsDown, 43, 45, 88, fcDown},  // and back, arrival (9, 0)
      {10, ccStairsUp, 11, 45, 115, fcUp},     // arrival (9, 5), stairs down below
  };
  // The cases share one game, so MaxFloor carries over: it goes from 1 to 2 to 45 and stays there
  // when the hero lands on 43 or 11.
  g.Status.MaxFloor = 1;
  for (const Case& c : cases) {
    const int target = c.lands;
    const bool up = c.code == ccStairsUp;
    const TFloorRecord& rec = g.Tower[static_cast<size_t>(target)];
    const int arrival = up ? rec.UpArrivalCell : rec.DownArrivalCell;
    // The target floor is emptied so that the staircase placed next is the one beside the arrival
    // cell; the hero must face away from it. In the last case he arrives at 9 * 11 + 5 = 104 with
    // stairs at 115, so he faces up.
    for (uint8_t& cell : g.Tower[static_cast<size_t>(target)].Cells) cell = ccFloor;
    g.Tower[static_cast<size_t>(target)].Cells[c.backCell] = up ? ccStairsDown : ccStairsUp;
    take(c.floor, c.code);
    EXPECT_EQ(g.Status.Floor, c.lands) << "from floor " << c.floor;
    EXPECT_EQ(g.Status.HeroY * 11 + g.Status.HeroX, arrival) << "from floor " << c.floor;
    EXPECT_EQ(g.Status.Facing, c.facing) << "from floor " << c.floor;
    EXPECT_EQ(g.Status.MaxFloor, c.maxFloor) << "from floor " << c.floor;
    EXPECT_EQ(g.StatusText, up ? "Went up the stairs." : "Went down the stairs.");
  }
}

TEST_F(Stairs, ThiefWaitsOnFloor29WhenGoingDownFromIt) {
  g.Status.MaxFloor = 29;
  take(29, ccStairsDown);
  EXPECT_EQ(g.Status.Floor, 28);
  EXPECT_EQ(g.Tower[29].Cells[17], ccThief);
  EXPECT_EQ(g.Tower[29].Cells[27], ccFloor);
  EXPECT_EQ(g.Tower[29].Cells[38], ccFloor);
  // The thief is removed first, so that a second one would show. With MaxFloor past 29 the same
  // walk must not bring him back.
  g.Tower[29].Cells[17] = ccFloor;
  g.Status.MaxFloor = 30;
  take(29, ccStairsDown);
  EXPECT_EQ(g.Tower[29].Cells[17], ccFloor);
}

// The fairy leaves the floor she was met on by the stairs she is left by, and only there.
TEST_F(Stairs, FairyLeavesHerFloorBehindTheHero) {
  struct Case {
    int floor, code, cell;
    bool leaves;
  };
  const Case cases[] = {{20, ccStairsUp, 49, true},   {25, ccStairsUp, 71, true},    {40, ccStairsUp, 60, true},
                        {25, ccStairsDown, 71, true}, {49, ccStairsDown, 16, true},  {20, ccStairsDown, 49, false},
                        {40, ccStairsDown, 60, false}, {49, ccStairsUp, 16, false}};
  for (const Case& c : cases) {
    g.Tower[static_cast<size_t>(c.floor)].Cells[c.cell] = ccFairy;
    // The stairs stand at 27 and not at the default 16, which is the fairy's own cell on floor 49.
    take(c.floor, c.code, 27);
    EXPECT_EQ(g.Tower[static_cast<size_t>(c.floor)].Cells[c.cell], c.leaves ? ccFloor : ccFairy)
        << "floor " << c.floor << (c.code == ccStairsUp ? " up" : " down");
    g.Tower[static_cast<size_t>(c.floor)].Cells[c.cell] = ccFloor;
  }
}

TEST_F(Stairs, LeavingATurnedFloorStoresItCanonical) {
  g.Status.Floor = 7;
  const TFloorRecord canonical7 = g.Tower[7];
  const TFloorRecord canonical8 = g.Tower[8];
  turnfloor(g, true);
  // Stairs up now at the hero's turned north neighbour.
  const int h = g.Status.HeroY * 11 + g.Status.HeroX;
  g.cells()[h - 11] = ccStairsUp;
  g.TargetCell = h - 11;
  g.Status.Facing = fcUp;
  // Three more right turns undo the one made: the hero went from 115 to 55, the stairs stand at
  // 44, and their unturned cell is 114.
  const int stairsCanonical = kturnMap(kturnMap(kturnMap(h - 11)));
  handan(g);
  EXPECT_EQ(g.Status.Floor, 8);
  EXPECT_EQ(g.Status.Rotation, 1);
  TFloorRecord expected7 = canonical7;
  expected7.Cells[stairsCanonical] = ccStairsUp;
  EXPECT_EQ(g.Tower[7], expected7);
  EXPECT_NE(g.Tower[8], canonical8) << "the new floor is turned to the chosen rotation";
  turnmodosu(g);
  EXPECT_EQ(g.Tower[8], canonical8);
}

}  // namespace
