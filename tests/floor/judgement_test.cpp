/*
 * Sends the hero into a single cell of a chosen code and checks what handan makes of it: the
 * status words it changes, the script it pushes and the move it logs. Most cases place the cell
 * and call handan, then compare what changed at once with what holds after the script has been
 * ticked to its end. All of them work on the one game object g, so a loop that lets the hero move
 * has to put him back before its next case. Scripts are stacks, with the highest entry run first.
 * The closing case builds its own window and steps the door animation by hand.
 */
#include <cstring>
#include <vector>

#include "floor/judgement.h"
#include "game_fixture.h"
#include "script/interpreter.h"
#include "script/newgame.h"
#include "shell/startup.h"
#include "state/catalogue.h"
#include "view/door.h"

using namespace q;

namespace {

struct Judgement : GameTest {
  Judgement() {
    g.Language = 1;
    g.Status.Items[itOrbOfHero] = 1;  // recording
  }
  // Puts `code` in the cell above the hero (row 9, column 5) and moves up into it.
  void moveUpInto(int code) {
    // Cell 104 is 9 * 11 + 5, so it lies above the hero only while he stands on column 5, row 10.
    // The helper does not put him there.
    g.cells()[104] = static_cast<uint8_t>(code);
    g.Status.MoveCode = 1;
    g.TargetCell = 104;
    g.Status.Facing = fcUp;
    handan(g);
  }
  // Ticks until the timer is off and the stack is empty. A stopped timer with entries left means a
  // dialogue is waiting; restarting the timer stands for its answer, without calling the button's
  // handler. The cap keeps a script that does not end from hanging the run.
  void runScript() {
    for (int i = 0; i < 100000 && (g.Timer2.enabled() || g.Script.top > 0); ++i) {
      if (!g.Timer2.enabled()) g.Timer2.setEnabled(true);  // answers a dialogue
      tick();
    }
  }
  // The cell index is row * 11 + column, so the start at column 5, row 10 is 115.
  int hero() const { return g.Status.HeroY * 11 + g.Status.HeroX; }
};

// Codes that block: no status line, no record, no script.
TEST_F(Judgement, BlockingCodesDoNothing) {
  // moveUpInto writes this word itself, so it is set before the first snapshot; otherwise the byte
  // comparison could report the helper's own write.
  g.Status.MoveCode = 1;
  for (int code : {0, 4, 5, 8, 13, 14, 15, 17, 18, 115, 116, 121, 123, 132, 158, 159, 255}) {
    const TStatusBlock before = g.Status;
    // StatusCode lies outside the status block, so the memcmp below does not cover it and it needs
    // its own reset and check.
    g.StatusCode = 0;
    moveUpInto(code);
    EXPECT_EQ(g.Script.top, 0) << code;
    EXPECT_EQ(g.StatusCode, 0) << code;
    EXPECT_FALSE(g.Timer2.enabled()) << code;
    EXPECT_EQ(0, std::memcmp(&before, &g.Status, sizeof before)) << code;
  }
}

// On a low floor this code acts like a blocking one. The same code on floor 50 starts the ending
// or a fight, as later cases show.
TEST_F(Judgement, ZenoOnlyOnTheTopFloors) {
  g.Status.Floor = 20;
  moveUpInto(ccZeno);
  EXPECT_EQ(g.Script.top, 0);
  EXPECT_EQ(g.Status.MoveLogLast, -1);
}

TEST_F(Judgement, FloorStepIsRecordedAndMovesTheHero) {
  moveUpInto(ccFloor);
  EXPECT_EQ(hero(), 104);
  // MoveLogLast is the index of the last entry, with -1 for an empty log, so the first recorded
  // step makes it 0.
  EXPECT_EQ(g.Status.MoveLogLast, 0);
  EXPECT_EQ(g.MoveLog[0], 1);
}

TEST_F(Judgement, NothingIsLoggedWithoutTheRecordingOrb) {
  // Recording needs the value 1 exactly: 2 logs as little as 0. The hero is put back each time
  // because a plain step moves him at once.
  for (int orb : {0, 2}) {
    g.Status.Items[itOrbOfHero] = orb;
    g.Status.HeroX = 5;
    g.Status.HeroY = 10;
    moveUpInto(ccFloor);
    EXPECT_EQ(g.Status.MoveLogLast, -1);
  }
}

TEST_F(Judgement, PlaybackMovesResumeTheClockAfterTheirScript) {
  g.Status.PlaybackSegment = 1;
  moveUpInto(ccFloor);
  EXPECT_EQ(g.Status.MoveLogLast, -1) << "playback logs nothing";
  EXPECT_FALSE(g.Timer1.enabled());
  // Entry 1 is the bottom of the stack and so runs last; the replay clock stays off until whatever
  // lies above it is done.
  ASSERT_EQ(g.Script.top, 1);
  EXPECT_EQ(g.Script.at(1).Kind, skResumeClock);
  EXPECT_TRUE(g.Timer2.enabled()) << "a step is recorded, then started";
  runScript();
  EXPECT_TRUE(g.Timer1.enabled());
}

TEST_F(Judgement, DoorsNeedTheirKey) {
  struct Case {
    int code;
    // A pointer to member lets one loop body check three different key counters.
    int32_t TStatusBlock::*keys;
    int refused, opened;
  };
  const Case cases[] = {{ccYellowDoor, &TStatusBlock::YellowKeys, 16, 4},
                        {ccBlueDoor, &TStatusBlock::BlueKeys, 17, 5},
                        {ccRedDoor, &TStatusBlock::RedKeys, 18, 6}};
  for (const Case& c : cases) {
    g.Status.*c.keys = 0;
    moveUpInto(c.code);
    EXPECT_EQ(g.StatusCode, c.refused);
    EXPECT_EQ(g.cells()[104], c.code);
    EXPECT_EQ(g.Status.MoveLogLast, -1) << "a refused door records nothing";
    // The refusal is run to its end as well, to show that nothing in its script replaces the
    // message.
    runScript();
    EXPECT_EQ(g.StatusCode, c.refused);

    g.Status.*c.keys = 1;
    moveUpInto(c.code);
    // The key is taken as soon as the door is judged, while the cell and the hero change when the
    // script runs.
    EXPECT_EQ(g.Status.*c.keys, 0);
    EXPECT_EQ(g.StatusCode, c.opened);
    EXPECT_EQ(g.Status.MoveLogLast, 0);
    runScript();
    EXPECT_EQ(g.cells()[104], ccFloor);
    EXPECT_EQ(hero(), 104) << "the hero walks into the doorway";
    EXPECT_EQ(g.Timer2.interval(), g.Options.Speed * 6) << "the last door frame restores the interpreter's pace";
    // Back for the next door.
    g.Status.HeroX = 5;
    g.Status.HeroY = 10;
    // The next door is first refused, and that check expects an empty log again.
    g.Status.MoveLogLast = -1;
  }
}

TEST_F(Judgement, KeysShowTheirTextAfterTheMove) {
  struct Case {
    int code;
    int32_t TStatusBlock::*keys;
    const char* text;
  };
  const Case cases[] = {{ccYellowKey, &TStatusBlock::YellowKeys, "You've get a key."},
                        {ccRedKey, &TStatusBlock::RedKeys, "You've get a red key."},
                        {ccBlueKey, &TStatusBlock::BlueKeys, "You've get a blue key."}};
  for (const Case& c : cases) {
    g.Status.HeroX = 5;
    g.Status.HeroY = 10;
    // Starting from 2 tells adding a key apart from setting the counter to 1.
    g.Status.*c.keys = 2;
    moveUpInto(c.code);
    runScript();
    EXPECT_EQ(g.Status.*c.keys, 3);
    EXPECT_EQ(g.cells()[104], ccFloor);
    EXPECT_EQ(hero(), 104);
    EXPECT_EQ(g.StatusCode, 1) << "the status line shows the text once the script has run";
    EXPECT_EQ(g.StatusText, c.text);
  }
}

// The kinds of the pushed script in the order they will run (top of the stack first).
std::vector<int> runOrder(const TQel3DKx& g) {
  std::vector<int> kinds;
  // Entries count from 1, so the walk stops there and slot 0 is not read.
  for (int i = g.Script.top; i >= 1; --i) kinds.push_back(g.Script.entries[static_cast<size_t>(i)].Kind);
  return kinds;
}

TEST_F(Judgement, ScriptsRunInTheirOrder) {
  moveUpInto(ccYellowKey);
  EXPECT_EQ(runOrder(g), (std::vector<int>{skSetCell, skPause, skMoveHero, skPause, skSound, skPause, skShowPanels,
                                           skStatusMessage}));
  // The script is inspected but not run; clearing the stack keeps its steps out of the next list.
  g.Script.top = 0;
  g.Status.HeroX = 5;
  g.Status.HeroY = 10;
  g.Status.YellowKeys = 1;
  moveUpInto(ccYellowDoor);
  std::vector<int> door = runOrder(g);
  // Sound, pause, 16 frames each over its frame holder, panels, status line, pause, the step in.
  ASSERT_EQ(door.size(), 2u + 32u + 2u + 4u);
  EXPECT_EQ(door[0], skSound);
  // Frame k sits at index 2k and its holder at 2k + 1: frame 1 at 2, the holder of frame 16 at 33.
  // The six closing steps fill 34 to 39.
  EXPECT_EQ(door[2], skDoorFrame);
  EXPECT_EQ(door[33], skPause) << "the holder of frame 16";
  EXPECT_EQ((std::vector<int>(door.end() - 6, door.end())),
            (std::vector<int>{skShowPanels, skStatusMessage, skMoveHero, skPause, skStatusMessage, skPause}));
  g.Script.top = 0;
  g.Status.HeroX = 5;
  g.Status.HeroY = 10;
  g.Status.Offense = 10;
  g.Status.Defense = 10;
  g.Status.Life = 100;
  moveUpInto(61);  // a slime: three exchanges, then the killing blow
  std::vector<int> fight = runOrder(g);
  // Only the first six and the last five steps are compared, so these checks do not fix the number
  // of exchanges between them.
  EXPECT_EQ((std::vector<int>(fight.begin(), fight.begin() + 6)),
            (std::vector<int>{skSound, skPause, skSpriteFrame, skPause, skHeroBlow, skPause}));
  EXPECT_EQ((std::vector<int>(fight.end() - 5, fight.end())),
            (std::vector<int>{skSetCellQuiet, skSetCellHero, skStatusMessage, skGainGold, skSubCommand}));
}

TEST_F(Judgement, ElixirsAndCrystalsGrowWithAreaAndLap) {
  struct Case {
    int code, floor, lap;
    int32_t TStatusBlock::*word;
    int32_t gain;
  };
  // The gains fit base * area * (lap + 1), with area = (floor + 9) div 10. A red elixir has base
  // 50: floor 10 gives area 1 and 50, floor 11 gives area 2 and 100, and lap 29 multiplies both by
  // 30. Floor 0 has area 0 and gives nothing.
  const Case cases[] = {
      {ccRedElixir, 10, 0, &TStatusBlock::Life, 50},     {ccRedElixir, 11, 0, &TStatusBlock::Life, 100},
      {ccRedElixir, 10, 29, &TStatusBlock::Life, 1500},  {ccRedElixir, 11, 29, &TStatusBlock::Life, 3000},
      {ccRedElixir, 0, 0, &TStatusBlock::Life, 0},       {ccBlueElixir, 41, 0, &TStatusBlock::Life, 1000},
      {ccRedCrystal, 25, 0, &TStatusBlock::Offense, 3},  {ccBlueCrystal, 50, 29, &TStatusBlock::Defense, 150},
  };
  for (const Case& c : cases) {
    g.Status.Floor = c.floor;
    g.Status.Lap = c.lap;
    g.Status.HeroX = 5;
    g.Status.HeroY = 10;
    const int32_t before = g.Status.*c.word;
    moveUpInto(c.code);
    EXPECT_EQ(g.Status.*c.word - before, c.gain) << "code " << c.code << " floor " << c.floor << " lap " << c.lap;
    EXPECT_EQ(g.StatusCode, 1);
    // The distance from ccRedElixir picks the text, so these codes and the catalogue texts from
    // 162 on must keep the same order.
    EXPECT_EQ(g.StatusText, catalogueText(1, 162 + c.code - ccRedElixir) + std::to_string(c.gain) + catalogueText(1, 166));
    runScript();
    EXPECT_EQ(g.cells()[104], ccFloor);
  }
}

TEST_F(Judgement, ItemsGoIntoTheirSlots) {
  const int codes[][3] = {{ccOrbOfWisdom, itOrbOfWisdom, 22}, {ccCross, itCross, 40}, {ccWarpStaff, itWarpStaff, 44},
                          {ccLuckyGold, itLuckyGold, 51},     {ccMagicKey, itMagicKey, 49}};
  for (const auto& [code, slot, status] : codes) {
    g.Status.HeroX = 5;
    g.Status.HeroY = 10;
    moveUpInto(code);
    // The staff starts with a count of 3, where the other items tested here just get a 1.
    EXPECT_EQ(g.Status.Items[slot], slot == itWarpStaff ? 3 : 1);
    EXPECT_EQ(g.StatusCode, status);
    runScript();
  }
}

TEST_F(Judgement, SwordsAndShieldsSetTheirLevelEvenWhenLower) {
  g.Status.SwordLevel = 3;
  // The level is replaced, here from 3 down to 1, but the sword's 10 is added to whatever offense
  // the hero already has.
  const int32_t offense = g.Status.Offense;
  moveUpInto(ccIronSword);
  EXPECT_EQ(g.Status.SwordLevel, 1);
  EXPECT_EQ(g.Status.SwordFound[1], 1);
  EXPECT_EQ(g.Status.Offense, offense + 10);
  EXPECT_EQ(g.StatusText, catalogueText(1, 152) + "10" + catalogueText(1, 166));
  runScript();
  g.Status.Lap = 29;
  const int32_t defense = g.Status.Defense;
  g.Status.HeroX = 5;
  g.Status.HeroY = 10;
  moveUpInto(ccSacredShield);
  EXPECT_EQ(g.Status.ShieldLevel, 5);
  EXPECT_EQ(g.Status.Defense, defense + 3000);
}

TEST_F(Judgement, AltarPriceGrowsWithEachOffering) {
  // The prices follow 20 + 10 * a * (a + 1): for a = 3 that is 20 + 120 = 140. The hero stays
  // where he is at an altar, so the loop needs no reset.
  const int32_t prices[] = {20, 40, 80, 140, 220};
  for (int a = 0; a < 5; ++a) {
    g.Status.AltarCount = a;
    moveUpInto(ccAltar);
    EXPECT_EQ(g.Price, prices[a]);
    EXPECT_EQ(g.DialogState, 2);
    EXPECT_EQ(g.YesNoContext, 1);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(g.form.RichEdit1.Visible && g.form.Button2.Visible && g.form.Button7.Visible);
  }
  // The message stands on the side away from the hero.
  EXPECT_EQ(g.form.RichEdit1.Left, g.form.ClientWidth - 294);
  // Column 5 put the message on the right; column 6 already puts it on the left. Cell 105 is the
  // one above him now, and moveUpInto serves only 104, so the move is set up by hand.
  g.Status.HeroX = 6;
  g.TargetCell = 105;
  g.cells()[105] = ccAltar;
  handan(g);
  EXPECT_EQ(g.form.RichEdit1.Left, 0);
  EXPECT_EQ(g.form.Button2.Left + g.form.Button2.Width + 16, g.form.Button7.Left);
}

TEST_F(Judgement, AltarReplayReadsTheAnswerFromTheLog) {
  g.Status.PlaybackSegment = 1;
  g.Status.Floor = 12;
  g.Status.Gold = 100;
  g.Status.MoveLogLast = 2;
  g.MoveLog[0] = 1;
  g.MoveLog[1] = 7;  // offense
  g.MoveLog[2] = 4;
  // The index names the last entry already consumed, so the altar reads its answer from
  // MoveLog[1].
  g.Status.PlaybackIndex = 0;
  const int32_t offense = g.Status.Offense;
  moveUpInto(ccAltar);
  EXPECT_EQ(g.Status.PlaybackIndex, 1);
  EXPECT_EQ(g.Status.Offense, offense + 4);  // (12 + 10) div 10 * 2
  // The first offering costs 20, taken from 100.
  EXPECT_EQ(g.Status.Gold, 80);
  EXPECT_EQ(g.Status.AltarCount, 1);
  moveUpInto(ccAltar);  // next logged code is a step: no offering
  EXPECT_EQ(g.Status.PlaybackIndex, 1);
  EXPECT_EQ(g.Status.AltarCount, 1);
}

TEST_F(Judgement, MerchantReplayDealsByFloor) {
  struct Case {
    int floor, gold;
    int32_t TStatusBlock::*word;
    int32_t gain;
    int goldAfter;
  };
  const Case cases[] = {{2, 0, &TStatusBlock::Gold, 1000, 1000}, {6, 60, &TStatusBlock::BlueKeys, 1, 10},
                        {7, 40, &TStatusBlock::YellowKeys, 0, 40}, {39, 2000, &TStatusBlock::BlueKeys, 3, 0},
                        {45, 1000, &TStatusBlock::Life, 2000, 0}};
  for (const Case& c : cases) {
    g.Status.PlaybackSegment = 1;
    g.Status.Floor = c.floor;
    g.Status.Gold = c.gold;
    g.Status.MoveLogLast = 0;
    g.MoveLog[0] = 5;
    // With -1 the next entry to read is MoveLog[0], the merchant's answer.
    g.Status.PlaybackIndex = -1;
    // On floor 2 the word under test is the gold itself, which has just been set to 0.
    const int32_t before = c.word == &TStatusBlock::Gold ? 0 : g.Status.*c.word;
    moveUpInto(ccMerchant);
    EXPECT_EQ(g.Status.*c.word - before, c.gain) << "floor " << c.floor;
    EXPECT_EQ(g.Status.Gold, c.goldAfter) << "floor " << c.floor;
    EXPECT_EQ(g.Status.PlaybackIndex, 0) << "the answer is consumed whether or not the deal is made";
  }
}

TEST_F(Judgement, CrumblingWallCollapsesWithoutMovingTheHero) {
  moveUpInto(ccCrumblingWall);
  EXPECT_EQ(g.StatusText, "The wall collapsed!");
  runScript();
  EXPECT_EQ(g.cells()[104], ccFloor);
  EXPECT_EQ(hero(), 115);
  // The move is logged although the hero stays in place, so the log also holds moves that change
  // just the floor.
  EXPECT_EQ(g.Status.MoveLogLast, 0);
}

TEST_F(Judgement, SecretWallsRevealByFloor) {
  struct Case {
    int floor, cell, revealed;
  };
  const Case cases[] = {{12, 10, ccMerchant}, {16, 120, ccOldMan}, {19, 27, ccCross}};
  for (const Case& c : cases) {
    g.Status.Floor = c.floor;
    g.cells()[c.cell] = ccSecretWall;
    // handan judges TargetCell, so the hero need not stand beside the wall.
    g.TargetCell = c.cell;
    handan(g);
    runScript();
    EXPECT_EQ(g.cells()[c.cell], c.revealed) << "floor " << c.floor;
  }
  g.Status.Floor = 5;  // no secret here
  g.cells()[10] = ccSecretWall;
  g.TargetCell = 10;
  handan(g);
  EXPECT_EQ(g.Script.top, 0);
}

TEST_F(Judgement, PrincessRebuildsFloor24OnceTheFloor25BossIsBeaten) {
  g.Status.Floor = 26;
  // An empty cell 60 on floor 25 stands for the beaten boss.
  g.Tower[25].Cells[60] = ccFloor;
  moveUpInto(ccPrincess);
  // Floor 24 is not the current floor, so it is read from the tower; its cells have changed before
  // any step of the script runs.
  const uint8_t* f24 = g.Tower[24].Cells;
  EXPECT_EQ(f24[4], ccWall);
  EXPECT_EQ(f24[6], ccWall);
  EXPECT_EQ(f24[5], ccEventFloor);
  EXPECT_EQ(f24[16], ccFloor);
  EXPECT_EQ(g.Script.topEntry().Kind, skPause);
  int dialogues = 0;
  for (int i = 1; i <= g.Script.top; ++i) dialogues += g.Script.at(i).Kind == skDialogue;
  EXPECT_EQ(dialogues, 2);
}

TEST_F(Judgement, PrincessReplayKeepsTheStoryFlag) {
  g.Status.Floor = 26;
  g.Status.PlaybackSegment = 1;
  moveUpInto(ccPrincess);
  runScript();
  EXPECT_EQ(g.Status.StorySeen[26], 1);
  EXPECT_EQ(g.cells()[60], ccPrincess);
}

TEST_F(Judgement, EndingOnFloor50InTheFirstLap) {
  g.Status.Floor = 50;
  moveUpInto(ccZeno);
  EXPECT_FALSE(g.Timer1.enabled());
  EXPECT_EQ(g.Script.topEntry().Kind, skSubCommand);
  EXPECT_EQ(g.Script.topEntry().Arg1, ssHideSidePanels);
  EXPECT_EQ(g.Script.at(1).Kind, skPause);
  EXPECT_EQ(g.Script.at(2).Kind, skSubCommand);
  EXPECT_EQ(g.Script.at(2).Arg1, ssNewLap) << "the new lap runs last";
  int stage4 = 0, stage5 = 0;
  // Looks at each pair of neighbouring entries and counts the lower one by its Arg1 when the upper
  // one is a cut-scene command. The loop ends one short of the top because it reads the entry
  // above.
  for (int i = 1; i < g.Script.top; ++i) {
    if (g.Script.at(i + 1).Kind == skSubCommand && g.Script.at(i + 1).Arg1 == ssCutScene) {
      stage4 += g.Script.at(i).Arg1 == 4;
      stage5 += g.Script.at(i).Arg1 == 5;
    }
  }
  EXPECT_EQ(stage4, 77);
  EXPECT_EQ(stage5, 400);
}

TEST_F(Judgement, ZenoOnFloor50InALaterLapIsFoughtWeakened) {
  g.Status.Floor = 50;
  g.Status.Lap = 29;
  // From a later lap on, the same cell brings a fight instead of the ending, and Zeno's record in
  // the monster table is overwritten before it starts.
  moveUpInto(ccZeno);
  EXPECT_EQ(g.MonsterTable[kZenoKind].Life, 1000);
  EXPECT_EQ(g.MonsterTable[kZenoKind].Offense, 625);
  EXPECT_EQ(g.MonsterTable[kZenoKind].Defense, 125);
  EXPECT_EQ(g.Status.MoveLogLast, -1) << "this fight is not recorded";
}

TEST(DoorFrames, ExpandIntoSixteenFramesThatWriteTheEndCode) {
  qp::HeadlessHost host;
  TQel3DKx g(host);
  q::setUpMainWindow(g);
  gameover(g);
  struct Case {
    int kind, before, after;
  };
  // Kind 13 lies outside 1 to 12 and must leave both the cell and the timer alone. The second case
  // shows that a door kind does not turn every cell into floor: code 11 stays 11.
  const Case cases[] = {{dkYellowDoor, ccYellowDoor, ccFloor}, {dkRedDoor, 11, 11}, {dkGateClose, ccFloor, ccGate},
                        {dkWallRise, ccFloor, ccWall},       {dkLavaAbove, ccLava, ccFloor}, {13, ccWall, ccWall}};
  for (const Case& c : cases) {
    g.Script.top = 0;
    // A value that neither the animation nor its end sets here, so an untouched interval can be
    // recognised.
    g.Timer2.setInterval(500);
    g.cells()[40] = static_cast<uint8_t>(c.before);
    g.Script.push(skDoorFrame, 40, c.kind);
    doorstackin(g);
    // The single request is replaced, not kept: 16 frames with a holder each make 32. The holder
    // of frame k is at 33 - 2k, so frame 16 is at 1 and frame 1 at 31.
    ASSERT_EQ(g.Script.top, 32);
    EXPECT_EQ(g.Script.at(1).Arg2, 16);
    EXPECT_EQ(g.Script.at(31).Arg2, 1);
    stackwork(g);
    // Code that reads the cell during the animation already sees the end state; the remaining
    // frames are for show.
    EXPECT_EQ(g.cells()[40], c.after) << "from the first frame on";
    EXPECT_EQ(g.Timer2.interval(), (c.kind >= 1 && c.kind <= 12) ? 10 : 500);
    while (g.Script.top > 0) stackwork(g);
    EXPECT_EQ(g.Timer2.interval(), (c.kind >= 1 && c.kind <= 12) ? g.Options.Speed * 6 : 500);
  }
}

}  // namespace
