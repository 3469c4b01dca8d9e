/*
 * Checks what starting a game writes into the fixture's game object g. A test first fills the
 * status block, the window or the monster table with values that differ from the expected ones,
 * then calls syokidata or syokidata2 and sorts what was overwritten from what survived. The lock
 * tests call itemdel and then itemlive, whose result depends on the items, the playback segment
 * and the floor held in the same status block. The last two tests need no fixture and compare the
 * initial tower and the monster code mapping with literal values.
 */
#include <cstring>

#include "game_fixture.h"
#include "script/newgame.h"
#include "state/uilock.h"

using namespace q;

namespace {

using NewGame = GameTest;

// What a new game keeps of the game before, by the Lap and Continue its caller left.
TEST_F(NewGame, KeepsByLapAndContinue) {
  struct Case {
    int lap, cont;
    bool keepsValues, keepsGoldFloorItems;
  };
  // The rows show that the two conditions work independently: Lap 29 alone keeps Life at 7777 but
  // puts Gold back to 0, while Continue 1 alone keeps Gold at 321 but puts Life back to 1000.
  const Case cases[] = {{0, 0, false, false}, {29, 0, true, false}, {29, 1, true, true}, {0, 1, false, true}};
  for (const Case& c : cases) {
    // s refers to the same game in every row, so all fields are filled again each time; otherwise
    // a row would start from what the row before had reset.
    TStatusBlock& s = g.Status;
    s.Life = 7777;
    s.Offense = 555;
    s.Defense = 444;
    s.Gold = 321;
    s.MaxFloor = 33;
    s.Items[itCross] = 1;
    s.Items[itWarpStaff] = 2;
    s.SwordFound[2] = 1;
    // Set against its reset value, like the sword flag above: a reset gives sword 2 a 0 and shield
    // 5 a 1, so a kept flag can be told from a reset one.
    s.ShieldFound[5] = 0;
    s.SwordLevel = 2;
    s.Floor = 20;
    s.YellowKeys = 4;
    s.StorySeen[10] = 1;
    s.PlaybackSegment = 2;
    s.Reserved169 = 99;
    s.Lap = c.lap;
    s.Continue = c.cont;
    syokidata(g);
    SCOPED_TRACE(::testing::Message() << "Lap " << c.lap << " Continue " << c.cont);
    EXPECT_EQ(s.Life, c.keepsValues ? 7777 : 1000);
    EXPECT_EQ(s.Offense, c.keepsValues ? 555 : 100);
    EXPECT_EQ(s.Defense, c.keepsValues ? 444 : 100);
    EXPECT_EQ(s.Gold, c.keepsGoldFloorItems ? 321 : 0);
    EXPECT_EQ(s.MaxFloor, c.keepsGoldFloorItems ? 33 : 1);
    EXPECT_EQ(s.Items[itCross], c.keepsGoldFloorItems ? 1 : 0);
    EXPECT_EQ(s.Items[itWarpStaff], c.keepsGoldFloorItems ? 2 : 0);
    EXPECT_EQ(s.SwordFound[2], c.keepsGoldFloorItems ? 1 : 0);
    EXPECT_EQ(s.ShieldFound[5], c.keepsGoldFloorItems ? 0 : 1);
    // Always reset, whatever is kept.
    EXPECT_EQ(s.SwordLevel, 5);
    EXPECT_EQ(s.ShieldLevel, 5);
    EXPECT_EQ(s.Floor, 1);
    EXPECT_EQ(s.HeroX, 5);
    EXPECT_EQ(s.HeroY, 10);
    EXPECT_EQ(s.Facing, fcUp);
    EXPECT_EQ(s.YellowKeys, 0);
    EXPECT_EQ(s.StorySeen[10], 0);
    EXPECT_EQ(s.PlaybackSegment, 0);
    EXPECT_EQ(s.MoveLogLast, -1);
    EXPECT_EQ(s.VersionMarker, -10);
    EXPECT_EQ(s.Reserved187, 130);
    // Never touched.
    EXPECT_EQ(s.Lap, c.lap);
    EXPECT_EQ(s.Continue, c.cont);
    EXPECT_EQ(s.Reserved169, 99);
    EXPECT_EQ(g.Tower, initialTower());
  }
}

TEST_F(NewGame, ZenoRecordFromBossFlagInEveryLap) {
  struct Case {
    int bossFlag, lap, life, offense, defense;
  };
  // Each flag value is paired with laps 0 and 29 to show that the lap has no say. With the flag
  // set, all three values are a tenth of the others, for example Life 800 instead of 8000.
  const Case cases[] = {{0, 0, 8000, 5000, 1000}, {0, 29, 8000, 5000, 1000}, {1, 0, 800, 500, 100}, {1, 29, 800, 500, 100}};
  for (const Case& c : cases) {
    g.Status.BossFlag = c.bossFlag;
    g.Status.Lap = c.lap;
    g.MonsterTable[kZenoKind].Gold = 77;
    syokidata2(g);
    const TMonsterStats& z = g.MonsterTable[kZenoKind];
    EXPECT_EQ(z.Life, c.life);
    EXPECT_EQ(z.Offense, c.offense);
    EXPECT_EQ(z.Defense, c.defense);
    EXPECT_EQ(z.Gold, 77) << "gold is not touched";
  }
}

TEST_F(NewGame, ResetEmptiesTheStackAndShowsThePanels) {
  g.Script.push(skPause);
  g.Script.push(skPause);
  // The controls start in the opposite state to the one expected, so a reset that skipped one
  // would be noticed.
  g.form.Panel2.Visible = false;
  g.form.RichEdit1.Visible = true;
  g.form.Button20.Visible = true;
  g.form.Edit40.Visible = true;
  syokidata2(g);
  EXPECT_EQ(g.Script.top, 0);
  EXPECT_TRUE(g.form.Panel2.Visible);
  EXPECT_TRUE(g.form.Edit8.Visible);
  EXPECT_FALSE(g.form.RichEdit1.Visible);
  EXPECT_FALSE(g.form.Button20.Visible);
  EXPECT_FALSE(g.form.Edit40.Visible);
  EXPECT_EQ(g.FrameA.width(), 808 - 125 - 40);
  EXPECT_EQ(g.FrameA.height(), 448);
  EXPECT_EQ(g.ShownFrame, 1);
  EXPECT_EQ(g.HeroCell, 115);
}

TEST_F(NewGame, OpensTheFourCommonSoundsAndSidePictures) {
  g.form.Memo12.Lines[1] = "/nowhere";
  g.Status.Lap = 29;
  syokidata2(g);
  EXPECT_EQ(g.MediaPlayer1.FileName, "/nowhere/wav/open.wav");
  EXPECT_EQ(g.MediaPlayer4.FileName, "/nowhere/wav/zeno.wav");
  EXPECT_TRUE(g.MediaPlayer3.isOpen());
  EXPECT_EQ(g.form.Image2.FileName, "/nowhere/data/left3d2R.bmp");
  EXPECT_EQ(g.form.Image3.FileName, "/nowhere/data/right3d2R.bmp");
}

TEST_F(NewGame, UnlocksForWhatTheHeroHolds) {
  g.Status.Items[itOrbOfHero] = 1;
  g.Status.Items[itWarpStaff] = 3;
  g.Status.Items[itCross] = 1;
  // Locking first makes sure that the enabled states checked below come from itemlive and not from
  // the fixture's setup.
  itemdel(g);
  EXPECT_FALSE(g.form.Image11.Enabled);
  EXPECT_FALSE(g.form.GameSave1p.Enabled);
  itemlive(g);
  EXPECT_TRUE(g.form.Image6.Enabled);
  EXPECT_TRUE(g.form.GameSave1.Enabled && g.form.GameSave1p.Enabled);
  EXPECT_TRUE(g.form.Image11.Enabled);
  EXPECT_TRUE(g.form.Image7.Visible);
  EXPECT_FALSE(g.form.Image14.Visible) << "the dragon slayer is not held";
  EXPECT_TRUE(g.form.Option1.Enabled && g.form.Option1p.Enabled);
  // Turn buttons in mouse mode: the pair of the lap, disabled on the floors that never turn.
  g.form.MouseControl1.setEnabledBoth(false);
  // A disabled MouseControl1 is what marks mouse mode as current. Floor 15 shows the button but
  // disables it, and floor 16 straight after proves that itemlive also enables it again.
  for (int floor : {15, 16}) {
    g.Status.Floor = floor;
    itemlive(g);
    EXPECT_TRUE(g.form.BitBtn5.Visible);
    EXPECT_EQ(g.form.BitBtn5.Enabled, floor != 15);
    EXPECT_FALSE(g.form.BitBtn1.Visible);
  }
}

TEST_F(NewGame, UnlockWaitsWhileTheOrbIsBeingGivenOrInPlayback) {
  for (int which : {0, 1}) {
    itemdel(g);
    // Each pass sets both fields, so just one reason holds the unlocking back: an orb value of 2
    // in the first pass, a playback segment in the second.
    g.Status.Items[itOrbOfHero] = which == 0 ? 2 : 0;
    g.Status.PlaybackSegment = which == 1 ? 1 : 0;
    itemlive(g);
    EXPECT_FALSE(g.form.Option1.Enabled);
  }
  g.Status.PlaybackSegment = 1;
  g.form.GameLoad1.setEnabledBoth(true);
  itemdel(g);
  EXPECT_TRUE(g.form.GameLoad1.Enabled) << "loading stays possible during a playback";
}

TEST(InitialTower, HoldsTheFixedFloors) {
  const TTower& t = initialTower();
  const uint8_t floor1Row0[11] = {11, 6, 61, 63, 61, 6, 6, 6, 6, 6, 6};
  EXPECT_EQ(0, std::memcmp(t[1].Cells, floor1Row0, 11));
  // Cells are stored row by row, 11 to a row, so 115 is row 10, column 5, the place where
  // syokidata puts the hero.
  EXPECT_EQ(t[1].Cells[115], ccFloor);
  EXPECT_EQ(t[2].Cells[6 * 11 + 2], ccThief);
  EXPECT_EQ(t[2].Cells[3 * 11 + 10], ccMerchant);
  EXPECT_EQ(t[3].Cells[92], ccEventFloor);
  EXPECT_EQ(t[3].Cells[120], ccStairsUp);
  // Both creatures fill a block of three by three cells with consecutive codes. The core is the
  // middle of the bottom row: i = 7 gives cell 5 * 11 + 5 = 60 on floor 15 and 6 * 11 + 5 = 71 on
  // floor 35, so the core constants must be 104 and 122.
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(t[15].Cells[(3 + i / 3) * 11 + 4 + i % 3], 97 + i);
    EXPECT_EQ(t[35].Cells[(4 + i / 3) * 11 + 4 + i % 3], 115 + i);
  }
  EXPECT_EQ(t[15].Cells[60], ccOctopusCore);
  EXPECT_EQ(t[35].Cells[71], ccDragonCore);
  EXPECT_EQ(t[15].Cells[27], ccGate);
  EXPECT_EQ(t[35].Cells[27], ccGate);
  for (int c = 0; c < kCells; ++c) {
    const int r = c / 11, k = c % 11;
    // The wall is the border of the square from row and column 3 to 7: cell 36 (row 3, column 3)
    // is wall, cell 48 (row 4, column 4) inside it is floor.
    const bool ring = r >= 3 && r <= 7 && k >= 3 && k <= 7 && (r == 3 || r == 7 || k == 3 || k == 7);
    EXPECT_EQ(t[50].Cells[c], ring ? ccWall : ccFloor) << "floor 50 cell " << c;
  }
  const int arrivals[][3] = {{0, 0, 11}, {1, 111, 1}, {22, 104, 71}, {40, 119, 4}, {44, 0, 0}, {50, 71, 0}};
  for (const auto& [f, up, down] : arrivals) {
    EXPECT_EQ(t[f].UpArrivalCell, up) << "floor " << f;
    EXPECT_EQ(t[f].DownArrivalCell, down) << "floor " << f;
  }
}

TEST(MonsterKinds, FromStoredCodes) {
  // Several codes can share one kind, as 97 and 114 do with kind 18. The codes 60 and 159, just
  // outside the range, give -1.
  const int cases[][2] = {{61, 0}, {62, 0}, {91, 15}, {95, 17}, {96, 17}, {97, 18}, {114, 18},
                          {122, 19}, {132, 19}, {133, 20}, {145, 26}, {157, 32}, {158, 32}, {60, -1}, {159, -1}};
  for (const auto& [code, kind] : cases) EXPECT_EQ(monsterKind(code), kind) << code;
}

}  // namespace
