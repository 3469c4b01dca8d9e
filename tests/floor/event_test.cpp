#include <string>
#include <tuple>
#include <vector>

#include "floor/event.h"
#include "floor/turn.h"
#include "game_fixture.h"
#include "shell/input.h"
#include "state/uilock.h"
#include "view/floor_picture.h"

using namespace q;

namespace {

constexpr int seen(int story) { return 90 + story; }  // the status word of StorySeen[story]
constexpr int kFloor32Visited = 155, kBossFlag = 156, kMusicTrack = 90;

struct Events : GameTest {
  Events() {
    g.Language = 1;
    TStatusBlock& s = g.Status;
    // Strong enough that every scripted fight is won without a blow taken, in every lap.
    s.Life = 1'000'000;
    s.Offense = 100'000;
    s.Defense = 100'000;
    g.form.BGMON1.Checked = false;
  }

  // The tower as a new game has it, the interface free, nothing running.
  void freshTower() {
    g.Tower = initialTower();
    g.Status.Rotation = 0;
    g.Script.top = 0;
    g.Timer2.setEnabled(false);
    itemlive(g);
  }
  int t(int c) { return kturn(g, c); }
  int at(int c) { return g.cells()[t(c)]; }
  int hero() { return g.Status.heroCell(); }

  // The hero on `floor`, turned by `rotation`, standing on canonical cell `cell`.
  void enter(int floor, int rotation, int cell) {
    turnmodosu(g);
    g.Status.Floor = floor;
    g.Status.ChosenRotation = rotation;
    turnwork(g);
    g.Status.HeroX = t(cell) % 11;
    g.Status.HeroY = t(cell) / 11;
    mhyouji(g);
  }
  // A move of the hero into the canonical cell beside him, as an arrow key makes it.
  void walkInto(int cell) {
    const int d = t(cell) - hero();
    heromove(g, d == -11 ? 1 : d == -1 ? 2 : d == 1 ? 3 : 4);
  }
  // Runs the scripts to their end, each dialogue answered with its OK and the ending continued; the
  // number of dialogues answered.
  int settle() {
    int answered = 0;
    for (int i = 0; i < 200'000; ++i) {
      if (g.Timer2.enabled()) {
        tick();
      } else if (g.form.Button1.Visible && g.form.Button1.Enabled) {
        g.form.Button1.OnClick();
        ++answered;
      } else if (g.form.Image34.Visible) {
        g.form.Image34.OnClick();  // the ending's continue button
      } else {
        return answered;
      }
    }
    ADD_FAILURE() << "the scene never ends";
    return answered;
  }
  // Whether a step (kind, arg1) lies anywhere on the stack.
  bool pushed(int kind, int arg1) {
    for (int i = 1; i <= g.Script.top; ++i)
      if (g.Script.at(i).Kind == kind && g.Script.at(i).Arg1 == arg1) return true;
    return false;
  }
};

// ---- Every floor's scene, run to its end on an unturned and a turned floor ----

struct Placed {
  int floor, cell, code;  // a canonical cell of a floor that is not the current one
};

struct SceneCase {
  const char* name;
  int floor, from, into;            // the hero walks from one canonical cell into the other
  void (*prepare)(TQel3DKx&);       // the game as the scene finds it, canonical
  int endFloor, endHero;            // where the scene leaves the hero
  std::vector<std::pair<int, int>> cells;  // canonical cells of the floor it ends on
  std::vector<Placed> elsewhere;
  std::vector<std::pair<int, int>> words;  // status words
  int dialogues;
};

void nothing(TQel3DKx&) {}

void floor24Opened(TQel3DKx& g) {  // as the princess leaves it once the floor-25 boss is beaten
  uint8_t* c = g.Tower[24].Cells;
  c[4] = c[6] = ccWall;
  c[16] = c[27] = c[38] = ccFloor;
  c[5] = ccEventFloor;
}

const std::vector<SceneCase>& sceneCases() {
  static const std::vector<SceneCase> cases = {
      {"floor 10 guard trap", 10, 60, 49, nothing, 10, 49,
       {{49, 6}, {5, 81}, {16, 6}, {27, 4}, {71, 4}, {36, 4}, {40, 4}, {60, 79}, {38, 79}, {59, 77}, {61, 77},
        {48, 77}, {50, 77}, {37, 77}, {39, 77}, {22, 6}, {23, 6}, {24, 6}, {30, 6}, {31, 6}, {32, 6}, {34, 6}, {42, 6}},
       {},
       {{seen(16), 1}, {seen(13), 1}},
       1},
      {"floor 10 thief", 10, 60, 49,
       [](TQel3DKx& g) {
         g.Tower[10].Cells[22] = ccFloor;  // one skeleton fought from outside
         g.Tower[2].Cells[67] = g.Tower[2].Cells[68] = ccFloor;
       },
       10, 49,
       {{49, 6}, {99, 6}, {104, 6}, {115, 11}, {23, 77}, {38, 81}},
       {{15, 8, ccThief}},
       {{seen(17), 1}, {seen(16), 0}},
       1},
      {"floor 15", 15, 93, 82, [](TQel3DKx& g) { g.Tower[15].Cells[93] = ccFloor; }, 15, 82, {{82, 6}, {93, 4}}, {}, {}, 0},
      {"floor 20 vampire", 20, 93, 82, nothing, 20, 82,
       {{82, 6}, {93, 4}, {60, 95}, {48, 6}, {49, 6}, {50, 6}, {59, 6}, {61, 6}, {70, 6}, {71, 6}, {72, 6}},
       {},
       {{seen(20), 1}},
       1},
      {"floor 23", 23, 13, 12, nothing, 23, 13, {{12, 8}, {1, 7}, {23, 7}}, {}, {}, 0},
      {"floor 24 first lap", 24, 16, 5, floor24Opened, 50, 71,
       {{49, 91}, {60, 6}, {71, 6}},
       {{24, 5, ccFloor}},
       {{seen(48), 1}, {seen(53), 1}, {seen(57), 1}},
       10},
      {"floor 24 later lap",
       24, 16, 5,
       [](TQel3DKx& g) {
         floor24Opened(g);
         g.Status.Lap = 29;
       },
       // Zeno beaten on 71, the checks after the fight play the ending into the next lap.
       1, 115,
       {},
       {},
       {{159, 29}},
       11},
      {"floor 25", 25, 104, 93, [](TQel3DKx& g) { g.Tower[25].Cells[104] = ccFloor; }, 25, 93,
       {{93, 6}, {104, 4}}, {}, {{seen(23), 1}}, 1},
      {"floor 30", 30, 49, 60, nothing, 30, 60, {{60, 6}, {38, 4}, {71, 4}}, {}, {}, 0},
      // The checks after the knight's fight bring his second scene: he walks off and leaves the stairs.
      {"floor 32 first arrival", 31, 104, 115, nothing, 32, 104,
       {{9, 6}, {60, 6}, {104, 6}, {10, 11}},
       {{29, 17, ccFloor}, {2, 120, ccThief}},
       {{kFloor32Visited, 1}, {seen(30), 1}, {seen(31), 1}},
       2},
      {"floor 33 gates", 33, 42, 53, nothing, 33, 53, {{53, 6}, {42, 4}, {86, 4}, {106, 6}}, {}, {}, 0},
      {"floor 33 wall", 33, 106, 107, nothing, 33, 107, {{107, 6}, {106, 8}, {42, 6}, {86, 6}}, {}, {}, 0},
      {"floor 38", 38, 45, 56, nothing, 38, 56, {{56, 6}, {45, 8}}, {}, {}, 0},
      {"floor 40 thirteen duels",
       40, 82, 71,
       [](TQel3DKx& g) {
         g.Tower[40].Cells[36] = ccFloor;  // guards fought before the event
         g.Tower[40].Cells[16] = ccFloor;
       },
       40, 71,
       // The checks at the scene's end leave the fairy and the rewards on the guards' cells.
       {{71, 6}, {82, 6}, {5, 11}, {60, ccFairy}, {35, ccBlueElixir}, {36, ccBlueElixir}, {37, ccBlueElixir},
        {39, ccYellowKey}, {40, ccYellowKey}, {41, ccYellowKey}, {12, ccRedCrystal}, {13, ccRedCrystal},
        {14, ccRedCrystal}, {18, ccBlueCrystal}, {19, ccBlueCrystal}, {20, ccBlueCrystal}, {16, 6}},
       {},
       {{seen(34), 1}, {seen(35), 1}, {seen(36), 1}, {seen(37), 1}, {seen(38), 1}, {seen(39), 1}},
       6},
      {"floor 42 first arrival", 41, 104, 115, nothing, 42, 104,
       {{60, 6}, {71, 6}, {93, 6}, {81, 6}, {83, 6}, {82, 6}},
       {{35, 103, ccFloor}, {50, 49, ccThief}},
       {{seen(41), 1}, {seen(42), 1}, {seen(43), 1}, {seen(44), 1}},
       4},
      {"floor 43 door", 43, 6, 7, [](TQel3DKx& g) { g.Status.YellowKeys = 1; }, 43, 7,
       {{7, 6}, {6, 4}, {9, 4}, {8, 6}, {10, 93}}, {}, {}, 0},
      {"floor 48", 48, 1, 0, nothing, 48, 1, {{0, 93}}, {}, {}, 0},
      {"floor 49", 49, 71, 60, [](TQel3DKx& g) { g.Tower[49].Cells[71] = ccFloor; }, 49, 60,
       {{60, 6}, {71, 4}, {27, 91}, {15, 93}, {16, 93}, {17, 93}, {28, 93}, {39, 93}, {38, 93}, {37, 93}, {26, 93}},
       {},
       {{seen(45), 1}},
       1},
  };
  return cases;
}

struct SceneRun : Events, ::testing::WithParamInterface<std::tuple<size_t, int>> {};

TEST_P(SceneRun, LeavesItsCellsAndWords) {
  const SceneCase& c = sceneCases()[std::get<0>(GetParam())];
  const int rotation = std::get<1>(GetParam());
  c.prepare(g);
  const TFloorRecord before = g.Tower[static_cast<size_t>(c.endFloor)];
  enter(c.floor, rotation, c.from);
  walkInto(c.into);
  const int dialogues = settle();

  ASSERT_EQ(g.Status.Floor, c.endFloor);
  // Floor 15 never turns; a new lap starts unturned.
  EXPECT_EQ(g.Status.Rotation, c.endFloor == 15 || c.endFloor == 1 ? 0 : rotation);
  EXPECT_EQ(hero(), t(c.endHero));
  std::vector<bool> listed(kCells);
  for (const auto& [cell, code] : c.cells) {
    EXPECT_EQ(at(cell), code) << "cell " << cell;
    listed[static_cast<size_t>(cell)] = true;
  }
  for (int cell = 0; cell < kCells; ++cell) {
    if (listed[static_cast<size_t>(cell)]) continue;
    EXPECT_EQ(at(cell), before.Cells[cell]) << "cell " << cell << " changed";
  }
  for (const Placed& p : c.elsewhere) EXPECT_EQ(g.Tower[p.floor].Cells[p.cell], p.code) << p.floor << "/" << p.cell;
  for (const auto& [word, value] : c.words) EXPECT_EQ(g.Status.word(word), value) << "word " << word;
  EXPECT_EQ(dialogues, c.dialogues);
  EXPECT_EQ(g.Script.top, 0);
  EXPECT_FALSE(locked()) << "the interface is given back";
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneRun,
                         ::testing::Combine(::testing::Range<size_t>(0, sceneCases().size()), ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<SceneRun::ParamType>& p) {
                           return caseName(std::string(sceneCases()[std::get<0>(p.param)].name) + " rotation " +
                                           std::to_string(std::get<1>(p.param)));
                         });

// The floor changes of the climb leave every floor they pass canonical; only floor 50 is turned.
TEST_F(Events, Floor24ClimbLeavesThePassedFloorsCanonical) {
  floor24Opened(g);
  const TTower before = g.Tower;
  enter(24, 3, 16);
  walkInto(5);
  settle();
  ASSERT_EQ(g.Status.Floor, 50);
  for (int f = 25; f <= 49; ++f) EXPECT_EQ(g.Tower[f], before[f]) << "floor " << f;
  EXPECT_EQ(g.Tower[50].Cells[kturnMap(kturnMap(kturnMap(49)))], ccZeno);
}

// ---- Zeno's record on floor 24: changed at once, before the scene runs ----

TEST_F(Events, Floor24SetsZenosRecordAtOnce) {
  struct Case {
    int bossFlag, lap, cont;
    int32_t life, offense, defense;  // 0: the record as it was, times `times`
    int times;
    bool fight;
  };
  const TMonsterStats base = g.MonsterTable[kZenoKind];
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, 1, false},       {1, 0, 0, 0, 0, 0, 10, false},      {0, 29, 0, 1000, 625, 125, 1, true},
      {1, 29, 0, 1000, 625, 125, 1, true}, {0, 29, 1, 0, 0, 0, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "BossFlag " << k.bossFlag << " Lap " << k.lap << " Continue " << k.cont);
    g.MonsterTable[kZenoKind] = base;
    freshTower();
    floor24Opened(g);
    g.Status.BossFlag = k.bossFlag;
    g.Status.Lap = k.lap;
    g.Status.Continue = k.cont;
    enter(24, 0, 16);
    walkInto(5);
    const TMonsterStats& z = g.MonsterTable[kZenoKind];
    EXPECT_EQ(z.Life, k.life ? k.life : base.Life * k.times);
    EXPECT_EQ(z.Offense, k.offense ? k.offense : base.Offense * k.times);
    EXPECT_EQ(z.Defense, k.defense ? k.defense : base.Defense * k.times);
    EXPECT_EQ(z.Gold, base.Gold);
    EXPECT_EQ(g.Status.BossFlag, 0);
    EXPECT_EQ(pushed(skSubCommand, ssBattle), k.fight);
    EXPECT_EQ(g.form.Button1.Caption, "OK");
  }
}

// ---- Floor 40: the guards fought before come back, and all thirteen are fought on the hero's cell ----

TEST_F(Events, Floor40FightsThirteenDuels) {
  g.Tower[40].Cells[36] = ccFloor;
  g.Tower[40].Cells[16] = ccFloor;
  enter(40, 1, 82);
  walkInto(71);
  // Put back at once, before the first step runs.
  EXPECT_EQ(at(36), 141);
  EXPECT_EQ(at(16), 133);
  int battles = 0;
  for (int i = 1; i <= g.Script.top; ++i) {
    const TScriptEntry& e = g.Script.at(i);
    if (e.Kind == skSubCommand && e.Arg1 == ssBattle) {
      EXPECT_EQ(e.Arg2, t(71));
      ++battles;
    }
  }
  EXPECT_EQ(battles, 13);
  int64_t gold = g.Status.Gold;
  for (int code : {141, 141, 141, 139, 139, 139, 137, 137, 137, 135, 135, 135, 133})
    gold += g.MonsterTable[monsterKind(code)].Gold;
  settle();
  EXPECT_EQ(g.Status.Gold, gold);
}

// ---- Playback: no pauses and no dialogues, and the replay waits for the scene's last step ----

TEST_F(Events, PlaybackWaitsForTheScene) {
  struct Case {
    const char* name;
    int floor, from, into;
    int seenWord;  // a flag a dialogue sets in play, set by a step in a replay; 0 for none
    bool fights;   // the checks after its fight bring their own wait, which they clear at their end
  };
  const Case cases[] = {
      {"floor 30", 30, 49, 60, 0, false},
      {"floor 32 arrival", 31, 104, 115, seen(30), true},
      {"floor 48", 48, 1, 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    freshTower();
    g.Status.Floor32Visited = 0;
    g.Status.PlaybackSegment = 1;
    enter(k.floor, 1, k.from);
    walkInto(k.into);
    ASSERT_GE(g.Script.top, 2);
    // Below the scene: the replay's resume step, then the step that clears the wait.
    EXPECT_EQ(g.Script.at(1).Kind, skResumeClock);
    EXPECT_EQ(g.Script.at(2).Kind, skSetStatus);
    EXPECT_EQ(g.Script.at(2).Arg1, 177);
    EXPECT_EQ(g.Script.at(2).Arg2, 0);
    for (int i = 1; i <= g.Script.top; ++i) {
      const TScriptEntry& e = g.Script.at(i);
      EXPECT_FALSE(e.Kind == skPause && e.Arg1 == 0 && e.Arg2 == 0) << "a pause at " << i;
      EXPECT_NE(e.Kind, skDialogue) << i;
    }
    while (g.Timer2.enabled()) {
      if (!k.fights) {
        EXPECT_EQ(g.Status.PlaybackWait, g.Script.top >= 2 ? 1 : 0);
      }
      EXPECT_FALSE(g.form.Button1.Visible);
      tick();
    }
    EXPECT_EQ(g.Status.PlaybackWait, 0);
    EXPECT_EQ(g.Script.top, 0);
    EXPECT_TRUE(g.Timer1.enabled()) << "the replay goes on";
    if (k.seenWord) {
      EXPECT_EQ(g.Status.word(k.seenWord), 1);
    }
    g.Status.PlaybackSegment = 0;
  }
}

// ---- Music: the music steps and tracks only with the music on ----

TEST_F(Events, MusicStepsAndTracksOnlyWithMusicOn) {
  struct Case {
    const char* name;
    int floor, from, into;
    void (*prepare)(TQel3DKx&);
    int track;  // the track the event sets, or -1
    bool off, on, restart;  // the scene's music steps: off, on again, the floor's music restarted
  };
  const Case cases[] = {
      {"floor 10", 10, 60, 49, nothing, 15, true, true, false},
      {"floor 20", 20, 93, 82, nothing, 16, true, true, false},
      {"floor 24", 24, 16, 5, floor24Opened, -1, true, false, true},
      {"floor 25", 25, 104, 93, [](TQel3DKx& game) { game.Tower[25].Cells[104] = ccFloor; }, 7, false, false, false},
      {"floor 40", 40, 82, 71, nothing, 18, true, true, false},
      {"floor 49", 49, 71, 60, [](TQel3DKx& game) { game.Tower[49].Cells[71] = ccFloor; }, 19, true, true, false},
  };
  for (const Case& k : cases) {
    for (bool music : {false, true}) {
      SCOPED_TRACE(testing::Message() << k.name << (music ? " music on" : " music off"));
      freshTower();
      k.prepare(g);
      g.form.BGMON1.Checked = music;
      g.Status.MusicTrack = 0;
      g.MediaPlayer5.FileName = "";
      enter(k.floor, 0, k.from);
      walkInto(k.into);
      EXPECT_EQ(g.Status.MusicTrack, music && k.track > 0 ? k.track : 0);
      EXPECT_EQ(pushed(skSound, seMusicOff), music && k.off);
      EXPECT_EQ(pushed(skSound, seMusicOn), music && k.on);
      EXPECT_EQ(pushed(skRestartMusic, 0), music && k.restart);
      if (k.floor == 10) {
        EXPECT_EQ(g.MediaPlayer5.FileName.ends_with("a_005xgw.mid"), music);
      }
    }
  }
}

// ---- An event cell that pushes nothing gives the interface back ----

TEST_F(Events, EventWithoutSceneUnlocks) {
  struct Case {
    const char* name;
    int floor, from, into;
    void (*prepare)(TQel3DKx&);
    bool steps;  // the hero steps onto the event cell
  };
  const Case cases[] = {
      {"floor 10, trap spoilt, no thief", 10, 60, 49, [](TQel3DKx& game) { game.Tower[10].Cells[38] = ccFloor; }, true},
      {"floor 20 off the vampire's cell", 20, 104, 93, [](TQel3DKx& game) { game.Tower[20].Cells[93] = ccEventFloor; }, true},
      {"floor without scenes", 22, 104, 93, [](TQel3DKx& game) { game.Tower[22].Cells[93] = ccEventFloor; }, false},
  };
  for (const Case& k : cases) {
    for (int playback : {0, 1}) {
      SCOPED_TRACE(testing::Message() << k.name << (playback ? " in playback" : ""));
      freshTower();
      k.prepare(g);
      g.Status.PlaybackSegment = playback;
      enter(k.floor, 1, k.from);
      walkInto(k.into);
      EXPECT_EQ(hero(), t(k.steps ? k.into : k.from));
      settle();
      EXPECT_EQ(g.Script.top, 0);
      if (playback) {
        EXPECT_TRUE(g.Timer1.enabled()) << "the replay goes on";
        g.Status.PlaybackSegment = 0;
        continue;
      }
      EXPECT_FALSE(locked());
      const int before = hero();
      walkInto(k.steps ? k.from : k.from - 11 == k.into ? k.from + 11 : k.from - 11);
      EXPECT_NE(hero(), before) << "the next move is taken";
      settle();
    }
  }
}

// ---- Floor 32: the knight's scene waits for the hero who comes up ----

TEST_F(Events, Floor32SceneOnlyForTheHeroFromBelow) {
  for (int rotation : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "rotation " << rotation);
    freshTower();
    g.Status.Floor32Visited = 0;
    g.Status.StorySeen[30] = 0;
    g.Status.StorySeen[31] = 0;
    // Down from floor 33 first: he lands on the knight's cell, and nothing happens.
    enter(33, rotation, 21);
    walkInto(10);
    EXPECT_EQ(settle(), 0);
    ASSERT_EQ(g.Status.Floor, 32);
    EXPECT_EQ(hero(), t(9));
    EXPECT_EQ(at(9), ccFloor);
    EXPECT_EQ(g.Status.Floor32Visited, 0);
    EXPECT_FALSE(locked());
    // Up from floor 31 later: the scene runs once.
    enter(31, rotation, 104);
    walkInto(115);
    EXPECT_EQ(settle(), 2) << "the scene's story and the one of the checks after the knight's fight";
    EXPECT_EQ(g.Status.Floor32Visited, 1);
    EXPECT_EQ(g.Status.StorySeen[30], 1);
    // And not again.
    enter(31, rotation, 104);
    walkInto(115);
    EXPECT_EQ(settle(), 0);
    EXPECT_EQ(at(9), ccFloor);
  }
}

}  // namespace
