#include "encounters/battle.h"
#include "floor/judgement.h"
#include "game_fixture.h"
#include "script/newgame.h"
#include "shell/startup.h"
#include "state/catalogue.h"
#include "state/uilock.h"

using namespace q;

namespace {

struct Battle : GameTest {
  Battle() { g.Language = 1; }
  void hero(int life, int offense, int defense) {
    g.Status.Life = life;
    g.Status.Offense = offense;
    g.Status.Defense = defense;
  }
  // The hero at row 10, column 5 attacks the monster above him.
  void attack(int code) {
    g.cells()[104] = static_cast<uint8_t>(code);
    g.TargetCell = 104;
    g.Status.Facing = fcUp;
    handan(g);
  }
  // Runs the script until it ends or rests on the death message.
  void run() {
    while (g.Timer2.enabled()) tick();
  }
  // The death script has run to its game-over box.
  bool died() const { return !host.shown.empty() && host.shown.back() == catalogueText(1, 350); }
};

struct FightCase {
  const char* what;
  int code, lap, life, offense, defense, cross, slayer, lucky;
  bool wins;
  int lifeAfter, goldAfter;
};
void PrintTo(const FightCase& c, std::ostream* os) { *os << c.what; }

class CellFight : public Battle, public ::testing::WithParamInterface<FightCase> {};

TEST_P(CellFight, EndsAsComputed) {
  const FightCase& c = GetParam();
  g.Status.Lap = c.lap;
  g.Status.Items[itCross] = c.cross;
  g.Status.Items[itDragonSlayer] = c.slayer;
  g.Status.Items[itLuckyGold] = c.lucky;
  hero(c.life, c.offense, c.defense);
  if (c.code == ccZeno) g.Status.Floor = 49;
  attack(c.code);
  run();
  EXPECT_EQ(g.Status.Life, c.lifeAfter);
  EXPECT_EQ(g.Status.Gold, c.goldAfter);
  if (c.wins) {
    EXPECT_EQ(g.cells()[104], ccFloor);
    EXPECT_EQ(g.MonsterLife, 0);
    EXPECT_EQ(g.Status.HeroHidden, 0);
    EXPECT_EQ(g.Script.top, 0);
  } else {
    EXPECT_EQ(g.cells()[104], c.code);
    EXPECT_EQ(g.Status.HeroHidden, 1);
    EXPECT_TRUE(died());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, CellFight,
    ::testing::Values(
        // Green slime 35/18/1/1: h = 9, n = 4, D = 3 x 8 = 24.
        FightCase{"slime", 61, 0, 100, 10, 10, 0, 0, 0, true, 76, 1},
        FightCase{"life equal to damage loses", 61, 0, 24, 10, 10, 0, 0, 0, false, 0, 0},
        FightCase{"one more life wins with 1 left", 61, 0, 25, 10, 10, 0, 0, 0, true, 1, 1},
        FightCase{"monster too weak to hurt", 61, 0, 1, 10, 18, 0, 0, 0, true, 1, 1},
        FightCase{"one blow costs nothing", 61, 0, 5, 100, 10, 0, 0, 0, true, 5, 1},
        FightCase{"lucky gold doubles", 61, 0, 100, 10, 10, 0, 0, 1, true, 76, 2},
        // Zombie 260/85/5/18 with offense 65: n = 5 (h 60), with the cross 3 (h 125).
        FightCase{"zombie", 85, 0, 1000, 65, 10, 0, 0, 0, true, 700, 18},
        FightCase{"zombie with the cross", 85, 0, 1000, 65, 10, 1, 0, 0, true, 850, 18},
        // Later lap: 1050/540/30 for the slime; gold stays 1.
        FightCase{"slime in a later lap", 61, 29, 10000, 100, 500, 0, 0, 0, true, 9440, 1},
        // Zeno of a later lap against 30,008: 240,000 / 150,000 / 30,000. With 32 bits the
        // expected damage wraps negative and the defeat would be a win.
        FightCase{"later-lap Zeno", 91, 29, 1000000, 30008, 30008, 0, 0, 0, false, 0, 0}),
    [](const auto& p) { return caseName(p.param.what); });

TEST_F(Battle, CannotHurtShowsTheTextAndDoesNotMove) {
  hero(1000, 5, 10);  // offense equal to the zombie's defense
  g.Status.Items[itCross] = 1;
  attack(85);
  EXPECT_EQ(g.StatusText, catalogueText(1, 217));
  EXPECT_EQ(g.Status.HeroY * 11 + g.Status.HeroX, 115);
  EXPECT_EQ(g.Script.top, 0);
  EXPECT_EQ(g.Status.MoveLogLast, -1);
}

TEST_F(Battle, VictoryTextNamesTheMonsterAndGold) {
  hero(1000, 100, 100);
  g.Status.Items[itLuckyGold] = 1;
  attack(61);
  EXPECT_EQ(g.StatusText, "You've beat " + catalogueText(1, 94) + ". Recieved 2 " + catalogueText(1, 201));
  g.Language = 0;
  monswork(g);
  EXPECT_EQ(g.MonsterName, catalogueText(0, 94));
}

TEST_F(Battle, OctopusTentaclePaysHalfAndClearsOnlyItsCell) {
  g.Status.Floor = 15;
  hero(100000, 2000, 2000);
  // A tentacle: the bottom-left cell (code 103) at 59, reached from 70 below it.
  g.TargetCell = 59;
  g.Status.HeroX = 4;
  g.Status.HeroY = 6;
  handan(g);
  EXPECT_NE(g.StatusText.find(catalogueText(1, 240)), std::string::npos);
  run();
  EXPECT_EQ(g.Status.Gold, 50);
  EXPECT_EQ(g.cells()[59], ccFloor);
  EXPECT_EQ(g.cells()[60], ccOctopusCore);
  // The core, reached from the tentacle's cell, clears all nine cells.
  g.TargetCell = 60;
  handan(g);
  run();
  for (int c : {37, 38, 39, 48, 49, 50, 59, 60, 61}) EXPECT_EQ(g.cells()[c], ccFloor) << c;
  EXPECT_EQ(g.Status.Gold, 150);
}

TEST_F(Battle, PlaybackPushesNoPausesAndRedrawsTheBodyCellByCell) {
  g.Status.Floor = 15;
  g.Status.PlaybackSegment = 1;
  hero(100000, 2000, 2000);
  g.Status.HeroX = 5;
  g.Status.HeroY = 6;
  g.TargetCell = 60;
  handan(g);
  int pauses = 0, redraws = 0;
  for (int i = 1; i <= g.Script.top; ++i) {
    const TScriptEntry& e = g.Script.at(i);
    pauses += e.Kind == skPause && e.Arg1 == 0 && e.Arg2 == 0;
    redraws += e.Kind == skSetCell;
  }
  EXPECT_EQ(pauses, 0);
  EXPECT_EQ(redraws, 9);
}

TEST_F(Battle, AFightTooLongForTheStackIsStillDecidedExactly) {
  // First-lap Zeno 8000/5000/1000 against offense 1001: 8,000 blows, each costing 1 life.
  hero(10000, 1001, 4999);
  g.Status.Floor = 49;
  attack(ccZeno);
  EXPECT_LE(g.Script.top, kScriptCapacity);
  EXPECT_EQ(g.Script.refused, 0);
  run();
  EXPECT_EQ(g.Status.Life, 10000 - 7999);
  EXPECT_EQ(g.MonsterLife, 0);
  EXPECT_EQ(g.Status.Gold, 500);
  EXPECT_EQ(g.cells()[104], ccFloor);
}

struct Scripted : Battle {
  // A scene brings the monster to cell 104 and runs ssBattle for it.
  void scene(int code) {
    g.cells()[104] = static_cast<uint8_t>(code);
    g.Script.top = 0;  // a death before leaves its script resting on the game-over box
    g.Script.push(skSubCommand, ssBattle, 104);
    timer2on(g);
    run();
  }
};

TEST_F(Scripted, MonsterStrikesFirst) {
  struct Case {
    int life, offense, defense;
    bool wins;
    int lifeAfter;
  };
  // Green slime: n = 4, D = 4 x 8 = 32 (one more monster blow than a cell fight).
  const Case cases[] = {{33, 10, 10, true, 1}, {32, 10, 10, false, 0}, {9, 100, 10, true, 1}};
  for (const Case& c : cases) {
    hero(c.life, c.offense, c.defense);
    g.Status.Gold = 0;
    g.DialogState = 0;
    scene(61);
    if (c.wins) {
      EXPECT_EQ(g.Status.Life, c.lifeAfter);
      EXPECT_EQ(g.Status.Gold, 1);
    } else {
      EXPECT_EQ(g.Status.Life, 0);
      EXPECT_TRUE(died());
      host.shown.clear();
    }
  }
}

TEST_F(Scripted, AHeroWhoCannotHurtLosesInsteadOfLooping) {
  hero(100, 1, 10);  // slime defense 1: the hero's blow is 0
  scene(61);
  EXPECT_EQ(g.Status.Life, 0);
  EXPECT_TRUE(died());
  EXPECT_EQ(g.cells()[104], 61);
}

TEST_F(Scripted, NeitherCanHurtMeansNoFight) {
  hero(100, 1, 100);
  scene(61);
  EXPECT_EQ(g.Status.Life, 100);
  EXPECT_EQ(g.StatusText, catalogueText(1, 217));
  EXPECT_EQ(g.cells()[104], 61);
}

// The cross doubles only while its slot holds 1, as the item panel shows it held: the fight's
// outcome, worked out first, and the blows its script deals then count alike, so the monster's
// shown life ends at 0 exactly when the fight was won.
TEST_F(Battle, TheCrossDoublesOnlyWhileHeldAndTheBlowsAgreeWithTheOutcome) {
  for (int slot : {0, 1, 2}) {
    SCOPED_TRACE("cross slot " + std::to_string(slot));
    g.Script.top = 0;
    g.Status.Items[itCross] = slot;
    hero(1000, 65, 10);  // zombie 260/85/5: five blows undoubled, three doubled
    g.MonsterKind = 12;
    dameiji(g);
    const int32_t expected = g.BlockMode;
    EXPECT_EQ(expected, slot == 1 ? 75 * 2 : 75 * 4);
    attack(85);
    run();
    EXPECT_EQ(g.Status.Life, 1000 - expected);
    EXPECT_EQ(g.MonsterLife, 0);
    EXPECT_EQ(g.cells()[104], ccFloor);
  }
}

TEST(DamageArithmetic, ForecastNeverDoubles) {
  qp::HeadlessHost host;
  TQel3DKx g(host);
  q::setUpMainWindow(g);
  gameover(g);
  g.Language = 1;
  g.MonsterKind = 12;  // zombie 260/85/5
  g.Status.Offense = 65;
  g.Status.Defense = 10;
  g.Status.Items[itCross] = 1;
  obudameiji(g);
  EXPECT_EQ(g.ScratchB, 0);
  EXPECT_EQ(g.BlockMode, 75 * 4);
  EXPECT_EQ(g.ForecastText, catalogueText(1, 184) + " 300");
  dameiji(g);
  EXPECT_EQ(g.BlockMode, 75 * 2) << "the cell fight doubles with the cross";
  g.Status.Offense = 5;
  obudameiji(g);
  EXPECT_EQ(g.ScratchB, 1);
  EXPECT_EQ(g.ForecastText, catalogueText(1, 185));
}

}  // namespace
