/*
 * Checks the script interpreter by pushing entries on the game's stack, running them and looking
 * at the game afterwards. The entry on top runs first, so pushInRunOrder, or a push in reverse,
 * puts a script down in the order it is read. Some tests call stackwork for a single step; others
 * start Timer2 with timer2on and let ticks or the virtual clock run the steps, which also brings
 * in the interface lock. A step may replace or empty the stack it runs from, as death, restart and
 * a new lap do, so the stack's height is checked along with the status.
 */
#include <string>
#include <vector>

#include "floor/turn.h"
#include "game_fixture.h"
#include "script/interpreter.h"
#include "script/newgame.h"
#include "state/uilock.h"

using namespace q;

namespace {

// What can be seen between ticks: the entries left, whether the timer goes on, and whether the
// player is still shut out. The last two can differ, since a dialogue stops the timer but keeps
// the lock.
struct AfterTick {
  int top;
  bool timer2;
  bool locked;
};

struct ScriptCase {
  const char* name;
  std::vector<TScriptEntry> script;  // in the order it runs
  std::vector<AfterTick> ticks;      // the state after each tick
};
// googletest picks this up for its messages and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

// How the interpreter walks a script: two steps a tick, the tick that finds the stack empty
// switches Timer2 off and unlocks, a dialogue stops the timer and keeps the lock.
const ScriptCase kScripts[] = {
    {"empty", {}, {{0, false, false}}},
    {"one step", {{skPause, 0, 0}}, {{0, false, false}}},
    {"two steps", {{skPause, 0, 0}, {skPause, 0, 0}}, {{0, true, true}, {0, false, false}}},
    {"three steps", {{skPause, 0, 0}, {skPause, 0, 0}, {skPause, 0, 0}}, {{1, true, true}, {0, false, false}}},
    {"dialogue then pause", {{skDialogue, 5, 0}, {skPause, 0, 0}}, {{0, false, true}}},
    {"dialogue alone", {{skDialogue, 5, 0}}, {{0, false, true}}},
    // The death script (twelve entries) takes the death step's place; its first pause runs at once.
    {"death", {{skHeroDeath, 0, 0}}, {{11, true, true}}},
    {"unknown kinds", {{-1, 0, 0}, {29, 0, 0}, {skSubCommand, 0, 0}, {skSubCommand, 16, 0}, {skSound, 11, 0}},
     {{3, true, true}, {1, true, true}, {0, false, false}}},
    {"restart", {{skRestart, 0, 0}, {skPause, 0, 0}, {skPause, 0, 0}}, {{0, false, false}}},
    {"new lap", {{skSubCommand, ssNewLap, 0}, {skPause, 0, 0}}, {{0, false, false}}},
};

class ScriptRun : public GameTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptRun, WalksTheStackTickByTick) {
  const ScriptCase& c = GetParam();
  // Pushed from the last step to the first, so that the first one ends on top and runs first.
  for (auto it = c.script.rbegin(); it != c.script.rend(); ++it) g.Script.push(it->Kind, it->Arg1, it->Arg2);
  timer2on(g);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(g.Timer2.enabled());
  // Three pauses show the count: the first tick leaves one, the second runs it, finds the stack
  // empty with its other step and ends the script. With two pauses the first tick leaves an empty
  // stack but is used up, so a further tick is needed to unlock.
  for (size_t i = 0; i < c.ticks.size(); ++i) {
    tick();
    SCOPED_TRACE("tick " + std::to_string(i + 1));
    EXPECT_EQ(g.Script.top, c.ticks[i].top);
    EXPECT_EQ(g.Timer2.enabled(), c.ticks[i].timer2);
    EXPECT_EQ(locked(), c.ticks[i].locked);
  }
}

// googletest allows only letters, digits and underscores in a test's name, so the case's words go
// through caseName.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptRun, ::testing::ValuesIn(kScripts), [](const auto& p) { return caseName(p.param.name); });

using Interpreter = GameTest;

TEST_F(Interpreter, DialogueRestsUntilOkStartsTheTimerAgain) {
  g.Script.pushInRunOrder({{skDialogue, 7, 0}, {skPause, 0, 0}});
  timer2on(g);
  // This one tick runs both steps, the dialogue and the pause under it, so the stack is already
  // empty while the message waits.
  tick();
  EXPECT_EQ(g.DialogState, 17);
  EXPECT_EQ(g.StoryNumber, 7);
  EXPECT_EQ(g.DialogPending, 0);  // the pause after it cleared it
  // Ten intervals pass with the timer off. A tick in that time would find the empty stack and
  // unlock too early.
  host.advance(10 * g.Timer2.interval());
  EXPECT_TRUE(locked()) << "nothing unlocks while the message window waits";
  g.Timer2.setEnabled(true);  // the message window's OK
  tick();
  EXPECT_FALSE(g.Timer2.enabled());
  EXPECT_FALSE(locked());
}

TEST_F(Interpreter, DeathStepsKeepTheInterfaceLocked) {
  g.Status.Life = 3;
  g.Script.pushInRunOrder({{skAddLife, -5, 0}, {skPause, 0, 0}, {skPause, 0, 0}});
  timer2on(g);
  // One step only, unlike a tick, which would also run the first entry of the death script and
  // leave 11. The loss of 5 from a life of 3 stops at 0 and doesn't go below it.
  stackwork(g);
  EXPECT_EQ(g.Status.Life, 0);
  EXPECT_EQ(g.Status.HeroHidden, 1);
  EXPECT_EQ(g.DialogState, 9);
  EXPECT_EQ(g.DialogPending, 1);
  EXPECT_EQ(g.Script.top, 12) << "the rest of the running script gives way to the death script";
}

TEST_F(Interpreter, DeathEndsInTheGameOverBoxWithLoadingOpen) {
  g.Language = 1;
  g.Status.Life = 10;
  // Halving rounds down, so a life of 10 goes 5, 2, 1, 0 and the fourth step brings the death.
  g.Script.pushInRunOrder({{skHalveLife, 0, 0}, {skHalveLife, 0, 0}, {skHalveLife, 0, 0}, {skHalveLife, 0, 0}});
  timer2on(g);
  host.advance(60 * 1000);
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0], "You have no power of life. Try again.");
  EXPECT_FALSE(g.Timer2.enabled());
  // The game over text stops the walk with entries still on the stack. The player gets out by
  // loading, which is why the load items are open while the others stay shut.
  EXPECT_GT(g.Script.top, 0) << "the restart below the text never runs";
  EXPECT_TRUE(g.form.GameLoad1.Enabled && g.form.GameLoad1p.Enabled);
  EXPECT_FALSE(g.form.Option1.Enabled) << "moves stay refused";
  EXPECT_EQ(g.Status.Life, 0);
}

TEST_F(Interpreter, DeathInPlaybackRestartsAtOnce) {
  // In playback no player is there to answer the box, so the death script goes straight on to its
  // restart.
  g.Status.PlaybackSegment = 1;
  g.Status.Life = 1;
  g.Status.Floor = 9;
  g.Script.pushInRunOrder({{skHalveLife, 0, 0}});
  timer2on(g);
  host.advance(10 * 1000);
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(g.Status.Floor, 1) << "a new game in the first lap";
  EXPECT_EQ(g.Status.Life, 1000);
  EXPECT_EQ(g.Script.top, 0);
}

// Both steps empty the stack while they are themselves being run. Taking the finished step off
// afterwards as well would bring the height to -1, and the next push would land in the wrong
// place.
TEST_F(Interpreter, RestartAndNewLapLeaveAnEmptyStackNotMinusOne) {
  for (int sub : {0, 1}) {
    g.Script.top = 0;
    g.Script.push(skPause);
    if (sub) g.Script.push(skSubCommand, ssNewLap);
    else g.Script.push(skRestart);
    stackwork(g);
    EXPECT_EQ(g.Script.top, 0);
  }
}

TEST_F(Interpreter, NewLapByLap) {
  struct Case {
    int lap, cont, orb;
    int lapAfter, contAfter, orbAfter;
  };
  const Case cases[] = {
      {0, 0, 1, 29, 0, 0},  // first clear: lap 29, and the new game starts with nothing
      {29, 0, 1, 29, 1, 0},  // later clear: continue, a recording orb is taken
      {29, 0, 2, 29, 1, 2},  // an orb not yet recording is left
      {29, 1, 0, 29, 1, 0},
  };
  for (const Case& c : cases) {
    // Everything a new lap depends on is set again for each case, because the case before has
    // changed it.
    g.Status.Lap = c.lap;
    g.Status.Continue = c.cont;
    g.Status.Items[itOrbOfHero] = c.orb;
    g.Script.top = 0;
    g.Script.push(skSubCommand, ssNewLap);
    stackwork(g);
    EXPECT_EQ(g.Status.Lap, c.lapAfter);
    EXPECT_EQ(g.Status.Continue, c.contAfter);
    EXPECT_EQ(g.Status.Items[itOrbOfHero], c.orbAfter);
    EXPECT_EQ(g.Status.Floor, 1);
  }
}

// The state before a blow and the two lives after it. A monster's blow may change only the hero's
// life, and the other two kinds only the monster's.
struct BlowCase {
  const char* what;
  int kind;  // skMonsterBlow, skHeroBlow or skBigFightFrame
  int monster, lap, life, offense, defense, monsterLife;
  int cross, slayer;
  int lifeAfter, monsterLifeAfter;
};
void PrintTo(const BlowCase& c, std::ostream* os) { *os << c.what; }

class Blows : public GameTest, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(Blows, ChangeLifeByTheBlow) {
  const BlowCase& c = GetParam();
  g.MonsterKind = c.monster;
  g.Status.Lap = c.lap;
  g.Status.Life = c.life;
  g.Status.Offense = c.offense;
  g.Status.Defense = c.defense;
  g.MonsterLife = c.monsterLife;
  g.Status.Items[itCross] = c.cross;
  g.Status.Items[itDragonSlayer] = c.slayer;
  // A blow step has a second entry beneath it, so that one must be pushed first.
  g.Script.push(skPause, 6, ccFloor);  // data entry of kind 14
  g.Script.push(c.kind, 60, 201);
  stackwork(g);
  EXPECT_EQ(g.Status.Life, c.lifeAfter) << c.what;
  EXPECT_EQ(g.MonsterLife, c.monsterLifeAfter) << c.what;
  // The number on the window must follow the blow too: Memo1 shows the hero's life, Memo5 the
  // monster's.
  if (c.kind == skMonsterBlow) EXPECT_EQ(g.form.Memo1.text(), std::to_string(c.lifeAfter));
  else EXPECT_EQ(g.form.Memo5.text(), std::to_string(c.monsterLifeAfter));
}

// A blow is the attacker's offense less the other's defense, and neither a blow nor a life goes
// below 0. The slime takes 18 - 10 = 8 from the hero. In lap 29 its offense counts thirty times:
// 18 * 30 - 10 = 530, so 1000 becomes 470. Cross and slayer double the hero's offense before the
// defense is taken off: 2 * 300 - 250 = 350 leaves the dragon 1150, where the big fight's single
// 300 takes only 50.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, Blows,
    ::testing::Values(
        BlowCase{"slime hits", skMonsterBlow, 0, 0, 100, 10, 10, 35, 0, 0, 92, 35},
        BlowCase{"defense above offense", skMonsterBlow, 0, 0, 100, 10, 50, 35, 0, 0, 100, 35},
        BlowCase{"blow larger than life", skMonsterBlow, 19, 0, 100, 10, 10, 1500, 0, 0, 0, 1500},
        BlowCase{"later lap multiplies", skMonsterBlow, 0, 29, 1000, 10, 10, 35, 0, 0, 470, 35},
        BlowCase{"hero hits", skHeroBlow, 0, 0, 100, 10, 10, 35, 0, 0, 100, 26},
        BlowCase{"hero cannot hurt", skHeroBlow, 19, 0, 100, 10, 10, 1500, 0, 0, 100, 1500},
        BlowCase{"cross doubles on zombie", skHeroBlow, 12, 0, 100, 25, 10, 260, 1, 0, 100, 215},
        BlowCase{"cross not on slime", skHeroBlow, 0, 0, 100, 25, 10, 35, 1, 0, 100, 11},
        BlowCase{"slayer doubles on dragon", skHeroBlow, 19, 0, 100, 300, 10, 1500, 0, 1, 100, 1150},
        BlowCase{"blow past zero", skHeroBlow, 0, 0, 100, 500, 10, 35, 0, 0, 100, 0},
        BlowCase{"big fight never doubles", skBigFightFrame, 19, 0, 100, 300, 10, 1500, 0, 1, 100, 1450}),
    [](const auto& p) { return caseName(p.param.what); });

// Death comes at exactly 0: a loss of 9 from 10 leaves 1 and the hero lives, a loss of 10 kills.
// Halving 3 gives 1, halving 1 gives 0.
TEST_F(Interpreter, LifeStepsAndDeath) {
  struct Case {
    int kind, arg, life, lifeAfter;
    bool dies;
  };
  const Case cases[] = {
      {skHalveLife, 0, 1, 0, true}, {skHalveLife, 0, 3, 1, false},  {skAddLife, 50, 10, 60, false},
      {skAddLife, -10, 10, 0, true}, {skAddLife, -30, 10, 0, true}, {skAddLife, -9, 10, 1, false},
      {skAddLife, 100, INT32_MAX - 5, INT32_MAX, false},  // saturates instead of wrapping to a death
  };
  for (const Case& c : cases) {
    g.Status.Life = c.life;
    // A death leaves the hero hidden and its own script on the stack, so both are reset before the
    // next case.
    g.Status.HeroHidden = 0;
    g.Script.top = 0;
    g.Script.push(c.kind, c.arg, 0);
    stackwork(g);
    EXPECT_EQ(g.Status.Life, c.lifeAfter) << "kind " << c.kind << " arg " << c.arg << " life " << c.life;
    // The hidden hero is the sign that the death script was started.
    EXPECT_EQ(g.Status.HeroHidden, c.dies ? 1 : 0);
  }
}

// Valid operands are cells 0 to 120, status words 0 to 200 and floors 0 to 50. The cases lie just
// past an end or far beyond it, and such a step is used up without writing anywhere.
TEST_F(Interpreter, CellAndStatusOperandsOutOfRangeDoNothing) {
  const TTower before = g.Tower;
  const TStatusBlock status = g.Status;
  g.Script.pushInRunOrder({{skSetCellQuiet, 121, 8}, {skSetCellQuiet, -1, 8}, {skSetCell, 500, 8},
                           {skSetStatus, 201, 7}, {skSetStatus, -1, 7}, {skSubCommand, ssChangeFloor, 51}});
  while (g.Script.top > 0) stackwork(g);
  EXPECT_EQ(g.Tower, before);
  // Compares the whole block byte by byte, so a write to a neighbouring word would show as well.
  EXPECT_EQ(0, std::memcmp(&g.Status, &status, sizeof status));
}

TEST_F(Interpreter, CellStepsWriteTheLowByte) {
  // A cell is one byte, so 256 + ccWall is stored as ccWall.
  g.Script.pushInRunOrder({{skSetCellQuiet, 12, 256 + ccWall}, {skSetCell, 13, ccYellowKey},
                           {skSetCellHero, 14, ccStairsUp}, {skSetStatus, 177, 0}});
  // Word 177 of the status is PlaybackWait; it is set to 1 so that the script's last step has
  // something to clear.
  g.Status.PlaybackWait = 1;
  while (g.Script.top > 0) stackwork(g);
  EXPECT_EQ(g.cells()[12], ccWall);
  EXPECT_EQ(g.cells()[13], ccYellowKey);
  EXPECT_EQ(g.cells()[14], ccStairsUp);
  EXPECT_EQ(g.Status.PlaybackWait, 0);
}

// A message step with 0 means no change, not an empty message; clearing takes a step of its own
// kind.
TEST_F(Interpreter, StatusMessageZeroKeepsTheCode) {
  g.StatusCode = 5;
  g.Script.pushInRunOrder({{skStatusMessage, 0, 0}});
  stackwork(g);
  EXPECT_EQ(g.StatusCode, 5);
  g.Script.pushInRunOrder({{skStatusMessage, 9, 0}, {skClearMessage, 0, 0}});
  stackwork(g);
  EXPECT_EQ(g.StatusCode, 9);
  stackwork(g);
  EXPECT_EQ(g.StatusCode, 0);
}

TEST_F(Interpreter, GoldCountsDoubleWithLuckyGold) {
  g.Status.Gold = 10;
  g.Script.pushInRunOrder({{skGainGold, 5, 0}});
  stackwork(g);
  g.Status.Items[itLuckyGold] = 1;
  g.Script.pushInRunOrder({{skGainGold, 5, 0}});
  stackwork(g);
  // 10 + 5 without the item, then 5 * 2 with it: 25.
  EXPECT_EQ(g.Status.Gold, 25);
}

TEST_F(Interpreter, ChangeFloorToFiftyPlacesTheHeroByRotation) {
  const int facing[4] = {fcUp, fcRight, fcDown, fcLeft};
  // Cell 71 is row 6, column 5 (6 * 11 + 5) of the unturned floor.
  int arrival = 71;  // floor 50's up-arrival cell, turned with the floor
  for (int r = 0; r < 4; ++r) {
    g.Status.ChosenRotation = r;
    g.Status.HeroHidden = 1;
    g.Script.pushInRunOrder({{skSubCommand, ssChangeFloor, 50}});
    stackwork(g);
    EXPECT_EQ(g.Status.Floor, 50);
    EXPECT_EQ(g.Status.Rotation, r);
    EXPECT_EQ(g.Status.HeroY * 11 + g.Status.HeroX, arrival);
    EXPECT_EQ(g.HeroCell, arrival);
    // Moves the expected cell on by one turn for the next pass, after this pass has been checked.
    arrival = kturnMap(arrival);
    EXPECT_EQ(g.Status.Facing, facing[r]);
    EXPECT_EQ(g.Status.HeroHidden, 0);
  }
  // The floor is still turned three times here, so leaving it also shows that it is turned back
  // before it is stored.
  const int hero = g.Status.HeroY * 11 + g.Status.HeroX;
  g.Script.pushInRunOrder({{skSubCommand, ssChangeFloor, 7}});
  stackwork(g);
  EXPECT_EQ(g.Status.Floor, 7);
  EXPECT_EQ(g.Status.HeroY * 11 + g.Status.HeroX, hero) << "only floor 50 moves the hero";
  EXPECT_EQ(g.Tower[50], initialTower()[50]) << "the floor left is stored canonical";
}

TEST_F(Interpreter, ClocksAndTurnButtons) {
  g.Script.pushInRunOrder({{skSubCommand, ssStopClock, 0}});
  stackwork(g);
  EXPECT_FALSE(g.Timer1.enabled());
  g.Script.pushInRunOrder({{skResumeClock, 0, 0}});
  stackwork(g);
  EXPECT_TRUE(g.Timer1.enabled());
  // All four buttons start shut, so the step itself must have opened the first pair, and in lap 29
  // it must leave the second pair alone.
  g.form.BitBtn1.Enabled = g.form.BitBtn2.Enabled = false;
  g.form.BitBtn5.Enabled = g.form.BitBtn6.Enabled = false;
  g.Status.Lap = 29;
  g.Script.pushInRunOrder({{skEnableTurn, 0, 0}});
  stackwork(g);
  EXPECT_TRUE(g.form.BitBtn1.Enabled && g.form.BitBtn2.Enabled);
  EXPECT_FALSE(g.form.BitBtn5.Enabled || g.form.BitBtn6.Enabled);
}

TEST(ScriptStackTest, RefusesPushesPastTheLastEntry) {
  ScriptStack s;
  for (int i = 0; i < kScriptCapacity; ++i) ASSERT_TRUE(s.push(skPause, i));
  EXPECT_FALSE(s.push(skSound, 1));
  EXPECT_EQ(s.top, kScriptCapacity);
  EXPECT_EQ(s.refused, 1);
  // Pushes are numbered from 0, so the last one accepted has capacity - 1. The refused push is
  // counted and changes nothing on the stack.
  EXPECT_EQ(s.topEntry().Arg1, kScriptCapacity - 1);
}

TEST(ScriptStackTest, RunOrderPutsTheFirstStepOnTop) {
  ScriptStack s;
  s.pushInRunOrder({{skSound, 1, 0}, {skPause, 0, 0}, {skDialogue, 3, 0}});
  EXPECT_EQ(s.top, 3);
  EXPECT_EQ(s.topEntry().Kind, skSound);
  EXPECT_EQ(s.belowTop().Kind, skPause);
  // Entries are counted from 1 at the bottom, so the step that runs last is at 1 and the first to
  // run is at the top, here 3.
  EXPECT_EQ(s.at(1).Kind, skDialogue);
}

}  // namespace

namespace {

using Sounds = GameTest;

TEST_F(Sounds, PlayOnlyWithTheirMenuChecks) {
  // The second settings line is the folder the sounds are played from; syokidata2 has to run after
  // it is set.
  g.form.Memo12.Lines[1] = "/inst";
  syokidata2(g);
  auto& log = host.headlessAudio().log;
  for (bool on : {false, true}) {
    g.form.wavon1.Checked = on;
    log.clear();
    // Sounds 0 and 11 stand for no sound and must leave no trace in the log, even with sound on.
    g.Script.pushInRunOrder({{skSound, seOpen, 0}, {skSound, seKai2, 0}, {skSound, 0, 0}, {skSound, 11, 0}});
    while (g.Script.top > 0) stackwork(g);
    const std::vector<std::string> expected =
        on ? std::vector<std::string>{"play /inst/wav/open.wav", "open /inst/wav/kai2.wav", "play /inst/wav/kai2.wav"}
           : std::vector<std::string>{};
    EXPECT_EQ(log, expected) << "sound " << (on ? "on" : "off");
  }
}

TEST_F(Sounds, MusicOffClosesThePlayerOnlyWithMusicOn) {
  g.MediaPlayer5.FileName = "/inst/midi/x.mid";
  for (bool on : {false, true}) {
    // Opened again in each pass, so that the check sees what this step did to the player.
    g.MediaPlayer5.Open();
    g.form.BGMON1.Checked = on;
    g.Script.pushInRunOrder({{skSound, seMusicOff, 0}});
    stackwork(g);
    // With the music unchecked the step leaves the player as it is, so it is still open after the
    // first pass.
    EXPECT_EQ(g.MediaPlayer5.isOpen(), !on);
  }
}

}  // namespace

namespace {

TEST_F(Interpreter, MonsterStepMovesTheWalkerAndLeavesFloor) {
  g.cells()[68] = ccThief;
  g.cells()[67] = ccWall;
  // The second step begins where the first ended, so the walker goes from 68 over 67 to 66. Each
  // step leaves floor behind, which is why the wall at 67 is gone.
  g.Script.pushInRunOrder({{skMonsterStep, 68, 67}, {skMonsterStep, 67, 66}});
  while (g.Script.top > 0) stackwork(g);
  EXPECT_EQ(g.cells()[66], ccThief);
  EXPECT_EQ(g.cells()[67], ccFloor) << "whatever it held before";
  EXPECT_EQ(g.cells()[68], ccFloor);
}

}  // namespace
