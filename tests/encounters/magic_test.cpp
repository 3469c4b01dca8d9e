// The magicians' spells and the sergeants' pincer after the hero's step.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "encounters/magic.h"
#include "floor/judgement.h"
#include "game_fixture.h"
#include "state/catalogue.h"
#include "state/uilock.h"

using namespace q;

namespace {

constexpr int kHero = 60;  // row 5, column 5: every neighbour inside the floor

struct Magic : GameTest {
  Magic() {
    g.Language = 1;
    g.Status.ShieldFound[5] = 0;  // as the opening leaves it
    g.Status.Life = 10000;
    onFloor(20);
  }
  // An empty floor: bare floor all round the hero.
  void onFloor(int floor) {
    g.Status.Floor = floor;
    std::fill(g.cells(), g.cells() + kCells, static_cast<uint8_t>(ccFloor));
  }
  void put(int cell, int code) { g.cells()[cell] = static_cast<uint8_t>(code); }
  // The hero walks into `to` facing `facing`, from the cell behind him.
  void stepInto(int to, int32_t facing) {
    static constexpr int kBehind[5] = {0, -11, 1, -1, 11};  // by facing: down, left, right, up
    static constexpr int kMoveCode[5] = {0, 4, 2, 3, 1};
    const int from = to + kBehind[facing];
    g.Status.HeroX = from % 11;
    g.Status.HeroY = from / 11;
    g.Status.Facing = facing;
    g.Status.MoveCode = kMoveCode[facing];
    g.TargetCell = to;
    handan(g);
  }
  void run() {
    for (int i = 0; i < 1000 && g.Timer2.enabled(); ++i) tick();
  }
  // The pushed steps in the order they will run.
  std::vector<TScriptEntry> runOrder() const {
    std::vector<TScriptEntry> out;
    for (int i = g.Script.top; i >= 1; --i) out.push_back(g.Script.entries[static_cast<size_t>(i)]);
    return out;
  }
  int count(int kind) const {
    const std::vector<TScriptEntry> steps = runOrder();
    return static_cast<int>(
        std::count_if(steps.begin(), steps.end(), [&](const TScriptEntry& e) { return e.Kind == kind; }));
  }
  // The hero wiped from the floor and the game-over box shown.
  bool heroDied() const {
    return g.Status.HeroHidden == 1 && !host.shown.empty() && host.shown.back() == catalogueText(1, ciNoLifeLeft);
  }
};

struct Step {
  int kind, arg1, arg2;
  bool operator==(const Step&) const = default;
};

std::vector<Step> steps(const std::vector<TScriptEntry>& entries) {
  std::vector<Step> out;
  for (const TScriptEntry& e : entries) out.push_back({e.Kind, e.Arg1, e.Arg2});
  return out;
}

// The flash on the hero's cell with the hit hero's sprite and mask, the message, the life step.
std::vector<Step> attack(int cell, int sprite, int message, int lifeKind, int lifeChange) {
  return {{skSound, seOpen, 0},         {skPause, 0, 0}, {skSpriteFrame, cell, sprite + 1}, {skPause, 6, sprite},
          {skStatusMessage, message, 0}, {skPause, 0, 0}, {lifeKind, lifeChange, 0},       {skPause, 0, 0}};
}

// One magician beside the hero, on each side and with each facing: his spell, the hit hero's
// pictures for the way the hero faces, and the later lap's thirty-fold loss with its own text.
TEST_F(Magic, AMagicianBesideTheHeroCastsOnce) {
  struct Case {
    const char* what;
    int code, cell;
    int32_t facing;
    int lap, sprite, message, change;
  };
  const Case cases[] = {
      {"Magician A above, the hero facing right", ccMagicianA, kHero - 11, fcRight, 0, 240, 110, -200},
      {"Magician A's other picture on the left, facing down", ccMagicianA + 1, kHero - 1, fcDown, 0, 224, 110, -200},
      {"Magician B on the right, facing up", ccMagicianB, kHero + 1, fcUp, 0, 248, 111, -100},
      {"Magician B's other picture below, facing left", ccMagicianB + 1, kHero + 11, fcLeft, 0, 232, 111, -100},
      {"Magician A in a later lap", ccMagicianA, kHero - 11, fcRight, 29, 240, 138, -6000},
      {"Magician B in a later lap", ccMagicianB, kHero + 11, fcLeft, 29, 232, 139, -3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    onFloor(20);
    g.Status.Lap = c.lap;
    g.Status.Life = 10000;
    put(c.cell, c.code);
    stepInto(kHero, c.facing);
    ASSERT_EQ(g.Status.heroCell(), kHero);
    EXPECT_EQ(steps(runOrder()), attack(kHero, c.sprite, c.message, skAddLife, c.change));
    EXPECT_EQ(g.StatusCode, 0);
    EXPECT_EQ(g.ScratchA, 1);
    EXPECT_TRUE(locked());
    run();
    EXPECT_EQ(g.Status.Life, 10000 + c.change);
    EXPECT_EQ(g.form.Edit8.Text, catalogueText(1, c.message + 127));
    EXPECT_FALSE(locked());
  }
}

// Each magician beside the hero casts, and only a magician: the cell a spell reads is his.
TEST_F(Magic, EveryMagicianAroundTheHeroCasts) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> around;
    int32_t lost;
    int spells;
  };
  const Case cases[] = {
      {"Magician A above and B below", {{kHero - 11, ccMagicianA}, {kHero + 11, ccMagicianB}}, 300, 2},
      {"two Magicians A, left and right", {{kHero - 1, ccMagicianA}, {kHero + 1, ccMagicianA + 1}}, 400, 2},
      {"a magician two cells away", {{kHero - 22, ccMagicianA}}, 0, 0},
      {"a sergeant alone", {{kHero - 11, ccMagicSergeant}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    onFloor(20);
    g.Status.Life = 1000;
    for (const auto& [cell, code] : c.around) put(cell, code);
    stepInto(kHero, fcUp);
    EXPECT_EQ(count(skAddLife), c.spells);
    run();
    EXPECT_EQ(g.Status.Life, 1000 - c.lost);
  }
}

TEST_F(Magic, TheSacredShieldStopsEverySpellAndThePincer) {
  g.Status.ShieldFound[5] = 1;
  for (int cell : {kHero - 11, kHero + 11}) put(cell, ccMagicianA);
  for (int cell : {kHero - 1, kHero + 1}) put(cell, ccMagicSergeant);
  stepInto(kHero, fcUp);
  EXPECT_EQ(g.Script.top, 0);
  EXPECT_EQ(g.ScratchA, 1) << "a spell was cast, though it did no harm: no notices";
  EXPECT_EQ(g.StatusCode, 0);
  run();
  EXPECT_EQ(g.Status.Life, 10000);
  EXPECT_FALSE(locked());
}

// While the floor-48 event runs the magicians keep still, but the hero still sees them; the
// sergeants' pincer does not wait.
TEST_F(Magic, NoMagicianCastsDuringTheFloor48Event) {
  g.Status.Floor48Event = 1;
  put(kHero - 11, ccMagicianA);
  stepInto(kHero, fcRight);
  EXPECT_EQ(g.Script.top, 0);
  EXPECT_EQ(g.StatusCode, 110) << "the magician's notice";
  EXPECT_EQ(g.Status.Life, 10000);
  put(kHero + 2, ccMagicSergeant);
  put(kHero, ccMagicSergeant);
  stepInto(kHero + 1, fcRight);
  EXPECT_EQ(count(skHalveLife), 1);
  run();
  EXPECT_EQ(g.Status.Life, 5000);
}

TEST_F(Magic, SergeantsOnOppositeSidesHalveTheLife) {
  struct Case {
    const char* what;
    int hero;
    std::vector<int> sergeants;
    int32_t lifeAfter;
  };
  const Case cases[] = {
      {"left and right", kHero, {kHero - 1, kHero + 1}, 500},
      {"above and below", kHero, {kHero - 11, kHero + 11}, 500},
      {"on all four sides: halved twice", kHero, {kHero - 1, kHero + 1, kHero - 11, kHero + 11}, 250},
      {"left and above only", kHero, {kHero - 1, kHero - 11}, 1000},
      // Cell 54 ends the row above, 56 is beside the hero: they hold no hero between them.
      {"in column 0, with the row above's last cell", 55, {54, 56}, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    onFloor(20);
    g.Status.Life = 1000;
    for (int cell : c.sergeants) put(cell, ccMagicSergeant);
    stepInto(c.hero, fcRight);
    run();
    EXPECT_EQ(g.Status.Life, c.lifeAfter);
  }
  onFloor(20);
  for (int cell : {kHero - 1, kHero + 1}) put(cell, ccMagicSergeant);
  stepInto(kHero, fcUp);
  EXPECT_EQ(steps(runOrder()), attack(kHero, 248, 112, skHalveLife, 0));
  EXPECT_EQ(g.ScratchA, 1);
}

// On floor 47 a Magician A beside the hero slides one cell away after his spell, shield or not,
// when the cell behind him in the same row or column is bare floor.
TEST_F(Magic, Floor47MagicianASlidesAwayFromTheHero) {
  struct Case {
    const char* what;
    int floor, hero;
    int32_t facing;
    int code, cell, behind;  // what stands behind him
    bool shield;
    int endsOn;
  };
  const Case cases[] = {
      {"above", 47, kHero, fcRight, ccMagicianA, kHero - 11, ccFloor, false, kHero - 22},
      {"below", 47, kHero, fcRight, ccMagicianA, kHero + 11, ccFloor, false, kHero + 22},
      {"on the left", 47, kHero, fcDown, ccMagicianA + 1, kHero - 1, ccFloor, false, kHero - 2},
      {"on the right, the sacred shield held", 47, kHero, fcDown, ccMagicianA, kHero + 1, ccFloor, true, kHero + 2},
      {"with a key behind him", 47, kHero, fcRight, ccMagicianA, kHero - 11, ccYellowKey, false, kHero - 11},
      {"a Magician B", 47, kHero, fcRight, ccMagicianB, kHero - 11, ccFloor, false, kHero - 11},
      {"on floor 46", 46, kHero, fcRight, ccMagicianA, kHero - 11, ccFloor, false, kHero - 11},
      {"in column 1, the row above's end behind him", 47, 56, fcUp, ccMagicianA, 55, ccFloor, false, 55},
      {"in row 10, the floor's end behind him", 47, 104, fcRight, ccMagicianA, 115, ccFloor, false, 115},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    onFloor(c.floor);
    g.Status.ShieldFound[5] = c.shield ? 1 : 0;
    g.Status.Life = 1000;
    put(c.cell, c.code);
    const int behind = c.cell + (c.cell - c.hero);
    if (validCell(behind)) put(behind, c.behind);
    stepInto(c.hero, c.facing);
    run();
    EXPECT_EQ(g.cells()[c.endsOn], c.code);
    if (c.endsOn != c.cell) {
      EXPECT_EQ(g.cells()[c.cell], ccFloor);
    }
    EXPECT_EQ(g.Status.Life, c.shield ? 1000 : c.code == ccMagicianB ? 900 : 800);
  }
}

TEST_F(Magic, Floor47SlideRunsAfterTheSpell) {
  onFloor(47);
  put(kHero - 11, ccMagicianA);
  stepInto(kHero, fcRight);
  std::vector<Step> want = attack(kHero, 240, 110, skAddLife, -200);
  const std::vector<Step> slide = {
      {skSound, seGet, 0}, {skPause, 0, 0}, {skMonsterStep, kHero - 11, kHero - 22}, {skPause, 0, 0}};
  want.insert(want.end(), slide.begin(), slide.end());
  EXPECT_EQ(steps(runOrder()), want);
}

// The door of floor 48: Magician B's spell falls on the hero in the doorway, once, and the
// magicians may cast again once the event is over.
TEST_F(Magic, Floor48DoorBringsOneSpellOfMagicianB) {
  onFloor(48);
  g.Status.Life = 1000;
  g.Status.YellowKeys = 1;
  put(58, ccYellowDoor);
  put(69, ccMagicianB);
  stepInto(58, fcDown);
  EXPECT_EQ(g.Status.Floor48Event, 1);
  run();
  EXPECT_EQ(g.Status.heroCell(), 58);
  EXPECT_EQ(g.Status.Life, 900);
  EXPECT_EQ(g.Status.Floor48Event, 0);
}

// A spell or pincer that leaves no life kills the hero; a loss past the life, past the operand's
// range or past the 32-bit range is a death, never a wrap into a living hero.
TEST_F(Magic, ASpellOrPincerThatTakesTheLastLifeKills) {
  struct Case {
    const char* what;
    int32_t life, lap;
    std::vector<std::pair<int, int>> around;
    bool dies;
    int32_t lifeAfter;
  };
  const std::vector<std::pair<int, int>> magicianA = {{kHero - 11, ccMagicianA}};
  const std::vector<std::pair<int, int>> pincer = {{kHero - 1, ccMagicSergeant}, {kHero + 1, ccMagicSergeant}};
  const Case cases[] = {
      {"Magician A's 200 from 201", 201, 0, magicianA, false, 1},
      {"Magician A's 200 from 200", 200, 0, magicianA, true, 0},
      {"Magician A's 200 from 150", 150, 0, magicianA, true, 0},
      {"Magician B's 3000 in a later lap from 2999", 2999, 29, {{kHero + 1, ccMagicianB}}, true, 0},
      {"both magicians from 250", 250, 0, {{kHero - 11, ccMagicianA}, {kHero + 11, ccMagicianB}}, true, 0},
      {"the pincer from 1", 1, 0, pincer, true, 0},
      {"the pincer from 3", 3, 0, pincer, false, 1},
      {"a spell on a life below zero", INT32_MIN + 50, 0, magicianA, true, 0},
      {"the pincer on a life below zero", -5, 0, pincer, true, 0},
      // (lap + 1) x 200 is 2^32 + 104: in 32 bits the spell would take 104.
      {"a loss past the 32-bit range", 1000, 21474836, magicianA, true, 0},
      // 201 x 200 does not fit the step's 16 bits: wrapped, it would heal 25336.
      {"a loss past the operand's range", 30000, 200, magicianA, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    onFloor(20);
    g.Status.Lap = c.lap;
    g.Status.Life = c.life;
    g.Status.HeroHidden = 0;
    host.shown.clear();
    for (const auto& [cell, code] : c.around) put(cell, code);
    stepInto(kHero, fcRight);
    run();
    EXPECT_EQ(g.Status.Life, c.lifeAfter);
    EXPECT_EQ(heroDied(), c.dies);
    if (c.dies) {
      EXPECT_TRUE(locked()) << "moves stay refused after the death";
      EXPECT_GE(g.Script.top, 1) << "the death script waits for a new game or a load";
    }
    g.Script.top = 0;
    itemlive(g);
  }
}

}  // namespace
