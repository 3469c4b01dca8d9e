// The Play commands and the replay step: what a refused start leaves, the thief's test, each kind
// of code replayed, the end of a playback and what it leaves unlocked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "floor/turn.h"
#include "save_fixture.h"
#include "shell/input.h"
#include "shell/playback.h"
#include "state/catalogue.h"
#include "state/movelog.h"
#include "state/script.h"

using namespace q;
namespace fs = std::filesystem;

namespace {

struct Playback : SaveTest {
  TStatusBlock& s = g.Status;

  Playback() { g.Tower[2].Cells[67] = ccFloor; }  // the thief of floor 2 broke out
  // The running game saved into `slot` as a recording that starts here: its start snapshot is
  // this moment.
  void savedForPlayback(int slot) {
    g.StatusSnapshots[0] = s;
    g.TowerSnapshots[0] = g.Tower;
    fs::remove(this->slot(slot));
    saveClick(g, slot);
  }
  // The running game replayed from here: `codes` the log, none replayed yet.
  void replaying(std::initializer_list<int> codes) {
    int i = 0;
    for (int c : codes) g.MoveLog[static_cast<size_t>(i++)] = static_cast<int8_t>(c);
    s.MoveLogLast = i - 1;
    s.PlaybackIndex = -1;
    s.PlaybackSegment = 1;
    s.PlaybackLock = 1;
    itemdel(g);
    g.Timer1.setEnabled(true);
  }
  // The scripts a replayed code started, run to their end.
  void runScripts() {
    for (int i = 0; i < 10000 && g.Timer2.enabled(); ++i) tick();
  }
  void standAt(int floor, int cell) {
    turnmodosu(g);
    s.Floor = floor;
    turnwork(g);
    s.HeroX = cell % 11;
    s.HeroY = cell / 11;
    g.HeroCell = 0;  // stale, as the last step left it
  }
};

// A refused start shows one message and starts a new game: a damaged file (the running game's own
// thief is not looked at), or a game whose floor-2 thief was never freed, also one saved on
// floor 2 turned, where the unturned cells 67 and 68 are floor whatever he did.
TEST_F(Playback, ARefusedStartShowsWhyAndStartsANewGame) {
  const struct {
    const char* what;
    void (*make)(Playback&);
    int message;
  } cases[] = {
      {"a damaged file",
       [](Playback& t) {
         t.write(t.slot(2), {1, 2, 3});
         t.g.Tower[2].Cells[67] = ccWall;
       },
       377},
      {"a snapshot off the tower",
       [](Playback& t) {
         t.g.Status.CheckpointLast = 1;
         t.g.StatusSnapshots[1] = t.g.Status;
         t.g.StatusSnapshots[1].Floor = 51;
         t.g.Status.CheckpointLogIndex[1] = 0;
         t.savedForPlayback(2);
         t.g.Status.CheckpointLast = 0;
         t.g.Tower[2].Cells[67] = ccWall;
       },
       377},
      {"the thief kept",
       [](Playback& t) {
         t.g.Tower[2].Cells[67] = ccWall;
         t.savedForPlayback(2);
       },
       424},
      {"the thief kept, saved on floor 2 turned",
       [](Playback& t) {
         t.g.Tower[2].Cells[67] = ccWall;
         t.standAt(2, 60);
         t.g.Status.ChosenRotation = 1;
         turnwork(t.g);
         ASSERT_EQ(t.g.cells()[67], ccFloor);
         ASSERT_EQ(t.g.cells()[68], ccFloor);
         t.savedForPlayback(2);
       },
       424},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(*this);
    s.Gold = 4321;  // the running game, which the backup keeps
    const std::vector<uint8_t> running = encodeSaveBlocks(g);
    g.form.N41.setCheckedBoth(true);
    host.shown.clear();
    playClick(g, 2);
    EXPECT_EQ(host.shown, std::vector<std::string>{msg(g, c.message)});
    EXPECT_EQ(read(slot(0)), running);
    EXPECT_EQ(s.Gold, 0) << "a new game";
    EXPECT_EQ(s.Floor, 1);
    EXPECT_EQ(s.PlaybackSegment, 0);
    EXPECT_EQ(s.PlaybackLock, 0);
    EXPECT_EQ(s.LoadFailed, 0);
    EXPECT_FALSE(g.form.N24.Checked || g.form.n24p.Checked || g.form.N41.Checked);
    EXPECT_FALSE(locked());
    s.Items[itOrbOfHero] = 1;
    itemlive(g);
  }
}

// On floor 2 turned, the freed thief's cells are found where the turn put them.
TEST_F(Playback, TheThiefFreedOnFloor2TurnedLetsThePlaybackStart) {
  // Only the wall he broke is floor, and the cells the turn brings to 67 and 68 are not.
  for (int c : {68, 94, 105}) g.Tower[2].Cells[c] = ccWall;
  standAt(2, 60);
  s.ChosenRotation = 1;
  turnwork(g);
  ASSERT_NE(g.cells()[67], ccFloor);
  ASSERT_NE(g.cells()[68], ccFloor);
  savedForPlayback(3);
  host.shown.clear();
  playClick(g, 3);
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(s.PlaybackSegment, 1);
  EXPECT_TRUE(g.form.N31.Checked && g.form.n31p.Checked);
}

// Without its backup nothing is read: the game, its lock and the prologue stay as they were.
TEST_F(Playback, APlayWhoseBackupCannotBeWrittenChangesNothing) {
  savedForPlayback(1);
  g.form.Memo12.Lines[0] = (folder / "gone").string();
  g.Timer4.setEnabled(true);
  const std::vector<uint8_t> before = encodeSaveBlocks(g);
  const std::vector<bool> lock = lockNow();
  host.shown.clear();
  playClick(g, 1);
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_NE(host.shown[0].find("savekx0.dat"), std::string::npos);
  EXPECT_EQ(encodeSaveBlocks(g), before);
  EXPECT_EQ(lockNow(), lock);
  EXPECT_TRUE(g.Timer4.enabled());
  g.Timer4.setEnabled(false);
}

// A start snapshot taken while a refused load was still marked plays all the same, and the
// prologue gives way to it.
TEST_F(Playback, AStartSnapshotMarkedByARefusedLoadStillPlays) {
  s.LoadFailed = 1;
  s.Floor = 4;
  savedForPlayback(1);
  s.Floor = 1;
  g.MoveLog[0] = acStepUp;
  s.MoveLogLast = 0;
  host.answers.push_back("yes");
  saveClick(g, 1);
  g.Timer4.setEnabled(true);
  playClick(g, 1);
  EXPECT_FALSE(g.Timer4.enabled());
  EXPECT_EQ(s.Floor, 4) << "the start snapshot";
  EXPECT_EQ(s.LoadFailed, 0);
  EXPECT_EQ(s.PlaybackIndex, -1);
  EXPECT_EQ(g.StatusCode, 133);
  host.advance(g.Timer1.interval());
  EXPECT_EQ(s.PlaybackIndex, 0) << "the replay runs";
}

// Codes that replay nothing, the merchant's answer taken before the orb among them, take one tick
// each and leave the game as it was; a turn is replayed on the floors that never turn by hand.
TEST_F(Playback, EachCodeReplaysWhatItRecorded) {
  const struct {
    const char* what;
    int code;
    int floor;
    int32_t rotation;  // afterwards
  } cases[] = {
      {"a deal before the orb", acMerchantDeal, 5, 0},
      {"an offering never asked", acAltarLife, 5, 0},
      {"no action", 0, 5, 0},
      {"no item", 21, 5, 0},
      {"past the flights", 100, 5, 0},
      {"a turn right on floor 15", acTurnRight, 15, 1},
      {"a turn left", acTurnLeft, 5, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    standAt(c.floor, 60);
    s.Rotation = s.ChosenRotation = 0;
    replaying({c.code, acStepUp});
    TStatusBlock expected = s;
    const std::vector<bool> lock = lockNow();
    saisei(g);
    EXPECT_EQ(s.PlaybackIndex, 0);
    EXPECT_EQ(s.Rotation, c.rotation);
    EXPECT_EQ(s.MoveLogLast, 1) << "nothing recorded";
    EXPECT_EQ(lockNow(), lock) << "the turn buttons untouched";
    if (c.rotation == 0) {
      expected.PlaybackIndex = 0;
      EXPECT_EQ(std::memcmp(&expected, &s, sizeof s), 0);
    } else {
      EXPECT_EQ(s.heroCell(), 60) << "the centre stays the centre";
    }
  }
}

// A replayed warp aims from where the hero stands and spends a use only when he warps; its sound
// plays at once and no script holds the replay.
TEST_F(Playback, AReplayedWarpSpendsOnlyAWarp) {
  const struct {
    const char* what;
    int target;  // what the mirrored cell holds
    int32_t uses, cell, status;
  } cases[] = {{"refused", ccWall, 3, 13, 68}, {"warped", ccFloor, 2, 107, 62}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    standAt(5, 13);
    g.cells()[107] = static_cast<uint8_t>(c.target);
    s.Items[itWarpStaff] = 3;
    replaying({acUseWarpStaff});
    g.form.wavon1.setCheckedBoth(true);
    host.headlessAudio().log.clear();
    saisei(g);
    EXPECT_EQ(s.Items[itWarpStaff], c.uses);
    EXPECT_EQ(s.heroCell(), c.cell);
    EXPECT_EQ(g.StatusCode, c.status);
    EXPECT_EQ(g.Script.top, 0);
    EXPECT_FALSE(g.Timer2.enabled());
    EXPECT_TRUE(g.Timer1.enabled());
    const bool sounded = std::any_of(host.headlessAudio().log.begin(), host.headlessAudio().log.end(),
                                     [](const std::string& e) { return e.rfind("play", 0) == 0 && e.find("get.wav") != std::string::npos; });
    EXPECT_EQ(sounded, c.status == 62);
    EXPECT_EQ(s.MoveLogLast, 0);
  }
}

// A replayed use that starts a script holds the replay until the script's end; a wing that does
// not fly and an item no longer held start nothing.
TEST_F(Playback, AReplayedUseHoldsTheReplayUntilItsScriptEnds) {
  const struct {
    const char* what;
    int code;
    int32_t held;
    uint8_t above;  // the cell of floor 6 over the hero
    bool script;
    int floor;  // afterwards
  } cases[] = {
      {"the elixir", acUseMagicElixir, 1, ccFloor, true, 5},
      {"the wing up", acUseWingUp, 1, ccFloor, true, 6},
      {"the wing up blocked", acUseWingUp, 1, ccWall, false, 5},
      {"the elixir not held", acUseMagicElixir, 0, ccFloor, false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    standAt(5, 60);
    g.Tower[6].Cells[60] = c.above;
    s.Items[c.code - 11] = c.held;
    const int32_t life = s.Life;
    replaying({c.code, 0, 0, 0, 0, 0});  // and more to come
    saisei(g);
    EXPECT_EQ(g.Timer1.enabled(), !c.script);
    EXPECT_EQ(g.Timer2.enabled(), c.script);
    if (c.script) {
      EXPECT_EQ(g.Script.at(1).Kind, skResumeClock) << "at the bottom";
    }
    runScripts();
    EXPECT_TRUE(g.Timer1.enabled());
    EXPECT_EQ(s.Floor, c.floor);
    EXPECT_EQ(s.Life > life, c.code == acUseMagicElixir && c.held == 1);
    EXPECT_EQ(s.MoveLogLast, 5) << "nothing recorded";
    EXPECT_TRUE(locked()) << "the playback keeps the interface locked";
  }
}

// A scene that a replayed step starts holds the replay until its last step, also while its
// script rests between steps.
TEST_F(Playback, AScenePlayedBackHoldsTheReplayUntilItsLastStep) {
  standAt(10, 60);  // below floor 10's event cell: the skeletons' trap
  replaying({acStepUp, acStepDown, 0});
  host.advance(g.Timer1.interval());
  ASSERT_EQ(s.PlaybackIndex, 0);
  ASSERT_EQ(s.PlaybackWait, 1);
  int ticks = 0;
  while (s.PlaybackWait == 1 && ticks < 100000) {
    host.advance(1);
    ++ticks;
    ASSERT_EQ(s.PlaybackIndex, 0) << "after " << ticks << " ms";
  }
  EXPECT_EQ(s.PlaybackWait, 0) << "the scene ends";
  EXPECT_GT(ticks, 10 * g.Timer1.interval()) << "a long scene";
  host.advance(3 * g.Timer1.interval());
  EXPECT_EQ(s.PlaybackIndex, 1) << "the replay goes on";
}

// Past the last code the playback ends: the message, the marks gone, Ranking, Load and Options
// back, moves still refused; an unlock later gives the same, whatever the orb word of the
// snapshot, never Save, the items or the turn buttons.
TEST_F(Playback, ThePlaybackEndsLookedAtNotPlayedOn) {
  g.form.MouseControl1.click();  // the turn buttons shown
  for (int32_t orb : {1, 2}) {
    SCOPED_TRACE(orb);
    standAt(5, 60);
    s.Items[itOrbOfHero] = orb;
    s.Items[itMagicElixir] = 1;
    replaying({acStepUp});
    g.form.N51.setCheckedBoth(true);
    saisei(g);
    runScripts();
    host.shown.clear();
    host.advance(g.Timer1.interval());
    EXPECT_EQ(host.shown, std::vector<std::string>{msg(g, 379)});
    EXPECT_EQ(s.PlaybackSegment, 0);
    EXPECT_EQ(s.PlaybackLock, 1);
    EXPECT_FALSE(g.form.N51.Checked || g.form.n51p.Checked);
    for (int pass = 0; pass < 2; ++pass) {
      for (const qp::MenuItem* m : {&g.form.HighScore1, &g.form.GameLoad1, &g.form.Option1}) {
        EXPECT_TRUE(m->Enabled && m->Twin->Enabled) << m->name();
      }
      EXPECT_FALSE(g.form.GameSave1.Enabled || g.form.GameSave1p.Enabled);
      EXPECT_FALSE(g.form.Image6.Enabled || g.form.Image8.Enabled);
      EXPECT_TRUE(turnRight(g).Visible);
      EXPECT_FALSE(turnRight(g).Enabled || turnLeft(g).Enabled);
      itemdel(g);
      itemlive(g);  // as the options' end unlocks
    }
    const int hero = s.heroCell();
    for (int key : {kVkUp, kVkLeft, kVkNext}) formkeydown(g, key);
    formonmousedown(g, 340, 330);
    EXPECT_EQ(s.heroCell(), hero);
    EXPECT_EQ(s.Rotation, 0);
    GameStart1Click(g);
    s.Items[itOrbOfHero] = 1;
    itemlive(g);
  }
}

// A refused Load during a playback brings back the game being played, marks and all, and the
// replay stands still; the Play item chosen again goes on from the next checkpoint.
TEST_F(Playback, ARefusedLoadHoldsThePlaybackUntilPlayIsChosenAgain) {
  g.MoveLog[0] = acStepUp;
  g.MoveLog[1] = acStepUp;
  s.MoveLogLast = 1;
  s.CheckpointLast = 1;
  s.CheckpointLogIndex[1] = 0;
  g.StatusSnapshots[1] = s;
  g.StatusSnapshots[1].Floor = 7;
  g.TowerSnapshots[1] = g.Tower;
  g.Tower[2].Cells[67] = ccFloor;
  g.StatusSnapshots[0] = s;
  g.TowerSnapshots[0] = g.Tower;
  saveClick(g, 1);
  playClick(g, 1);
  ASSERT_EQ(s.PlaybackSegment, 1);
  write(slot(5), {0});
  loadClick(g, 5);
  EXPECT_EQ(s.LoadFailed, 1);
  EXPECT_EQ(s.PlaybackSegment, 1);
  EXPECT_TRUE(g.form.N110.Checked);
  host.advance(10 * g.Timer1.interval());
  EXPECT_EQ(s.PlaybackIndex, -1) << "the replay stands still";
  playClick(g, 1);
  EXPECT_EQ(s.PlaybackSegment, 2);
  EXPECT_EQ(s.Floor, 7);
  EXPECT_EQ(s.LoadFailed, 0);
  EXPECT_EQ(s.PlaybackIndex, 0);
}

// A checkpoint whose log index lies past the log, as a file may hold it, ends the playback at the
// jump's first tick.
TEST_F(Playback, ACheckpointPastTheLogEndsThePlayback) {
  for (int32_t index : {2, 90000, INT32_MAX}) {
    SCOPED_TRACE(index);
    GameStart1Click(g);
    g.Tower[2].Cells[67] = ccFloor;
    s.Items[itOrbOfHero] = 1;
    g.MoveLog[0] = g.MoveLog[1] = acStepUp;
    s.MoveLogLast = 1;
    s.CheckpointLast = 1;
    s.CheckpointLogIndex[1] = index;
    g.StatusSnapshots[1] = s;
    g.TowerSnapshots[1] = g.Tower;
    savedForPlayback(1);
    playClick(g, 1);
    playClick(g, 1);
    ASSERT_EQ(s.PlaybackSegment, 2);
    host.shown.clear();
    host.advance(g.Timer1.interval());
    EXPECT_EQ(s.PlaybackSegment, 0);
    EXPECT_EQ(host.shown, std::vector<std::string>{msg(g, 379)});
  }
}

// The Play items and their pop-up twins reach the command of their slot.
TEST_F(Playback, EachPlayItemPlaysItsSlot) {
  savedForPlayback(1);
  for (int n = 2; n <= 8; ++n) fs::copy_file(slot(1), slot(n), fs::copy_options::overwrite_existing);
  enableFoundSlots(g);
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    qp::MenuItem& item = playItem(g.form, n);
    (n % 2 ? item : *item.Twin).click();
    EXPECT_EQ(s.PlaybackSegment, 1);
    EXPECT_TRUE(item.Checked && item.Twin->Checked);
    for (int m = 1; m <= 8; ++m) {
      EXPECT_EQ(playItem(g.form, m).Checked, m == n) << m;
    }
  }
}

}  // namespace
