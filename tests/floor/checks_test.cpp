// The checks after a battle and the floor-39 puzzle, run through the interpreter: what each rule
// leaves in the cells and words, and the steps of its follow-up as they ran.
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "encounters/message_window.h"
#include "floor/checks.h"
#include "floor/judgement.h"
#include "floor/turn.h"
#include "game_fixture.h"
#include "script/interpreter.h"
#include "state/monsters.h"
#include "state/status_names.h"

using namespace q;

namespace {

// One cell and its code, used both to set a board up and to say what it must hold afterwards. With
// a floor given, the index goes into that floor's stored cells as it stands, with no turning: {67,
// 6, 2} is cell 67 of floor 2 holding 6.
struct Cell {
  int cell, code;
  int floor = -1;  // -1: the current floor, the cell canonical
};
// A status word by the name statusWordIndex knows, such as "StorySeen[30]", so the cases don't
// depend on word numbers.
struct Word {
  const char* name;
  int32_t value;
};

// Two ways in: check() runs the guard check alone, enter() plays a whole move that may lead to it.
// Both end in run(), which turns the steps into a string of tokens. Cells are named canonically
// throughout, so one expectation serves every rotation.
struct Checks : GameTest {
  Checks() {
    g.Language = 1;
    // Music steps depend on this box: floor 49's dialogue runs as ". . story46 ." when it is off,
    // but with "off ." before and "on ." after the story when it is on.
    g.form.BGMON1.Checked = false;
  }

  // The current floor, turned as the player chose.
  void on(int floor, int rotation = 0) {
    g.Status.Floor = floor;
    g.Status.ChosenRotation = rotation;
    // Has to come before any use of at() or canonical(): they work with the floor's rotation,
    // while the lines above only record the choice.
    turnwork(g);
  }
  // Returns a reference, so tests both read and place cells through it. On a turned floor the
  // canonical number is first mapped to where the cell now lies.
  uint8_t& at(int canonical) { return g.cells()[kturn(g, canonical)]; }
  uint8_t& at(const Cell& c) { return c.floor < 0 ? at(c.cell) : g.Tower[static_cast<size_t>(c.floor)].Cells[c.cell]; }
  void setWord(const char* name, int32_t value) {
    const int i = statusWordIndex(name);
    // ASSERT leaves only this helper, not the calling test; an unknown name is reported and
    // nothing is written.
    ASSERT_GE(i, 0) << name;
    g.Status.setWord(i, value);
  }
  int32_t word(const char* name) {
    const int i = statusWordIndex(name);
    // ASSERT needs a void function, so the failure is only recorded here, and the 0 below keeps a
    // negative index away from the words.
    EXPECT_GE(i, 0) << name;
    return i < 0 ? 0 : g.Status.word(i);
  }
  int canonical(int cell) const {
    // Undoes the rotation by turning on until the circle is full: rotation 1 takes three more
    // quarter turns, rotation 3 takes one, and rotation 0 none because of the % 4.
    for (int i = 0; i < (4 - g.Status.Rotation) % 4; ++i) cell = kturnMap(cell);
    return cell;
  }

  // One step as the digest shows it: pauses as ".", a door once at its first frame, cells
  // canonical; data entries are left out.
  std::string token(const TScriptEntry& e, const TScriptEntry& below) const {
    auto c = [&](int cell) { return std::to_string(canonical(cell)); };
    switch (e.Kind) {
      // A pause with either argument set yields no token, so the expected strings leave it out.
      case skPause: return e.Arg1 == 0 && e.Arg2 == 0 ? "." : "";
      case skSound:
        switch (e.Arg1) {
          case seOpen: return "open";
          case seGet: return "get";
          case seMusicOn: return "on";
          case seMusicOff: return "off";
          case seKai2: return "kai2";
          default: return "sound" + std::to_string(e.Arg1);
        }
      case skSetCell: return c(e.Arg1) + "=" + std::to_string(e.Arg2);
      case skSetCellQuiet: return "q" + c(e.Arg1) + "=" + std::to_string(e.Arg2);
      // The frame number lies in the data entry underneath, which is why token() needs both
      // entries. Frames after the first give an empty token.
      case skDoorFrame: return below.Arg2 == 1 ? "door" + c(e.Arg1) : "";
      case skDialogue: return "story" + std::to_string(e.Arg1) + (e.Arg2 ? ":" + std::to_string(e.Arg2) : "");
      case skMonsterStep: return "walk" + c(e.Arg1) + "-" + c(e.Arg2);
      // Here the word appears by its number, not its name, as in "word89=1".
      case skSetStatus: return "word" + std::to_string(e.Arg1) + "=" + std::to_string(e.Arg2);
      case skDrawHero: return "hero";
      case skClearMessage: return "clear";
      case skStatusMessage: return "msg";
      case skShowPanels: return "panels";
      case skMoveHero: return "move" + c(e.Arg1);
      case skResumeClock: return "resume";
      case skSubCommand:
        // A cut scene keeps its stage in the entry below and its frame value in its own second
        // argument: stage 2 at 199 reads "cut2:199".
        if (e.Arg1 == ssCutScene) return "cut" + std::to_string(below.Arg1) + ":" + std::to_string(e.Arg2);
        return "sub" + std::to_string(e.Arg1);
      // A kind not listed above still leaves a token, so an unexpected step breaks the comparison
      // instead of vanishing.
      default: return "k" + std::to_string(e.Kind);
    }
  }

  // Runs the stack to its end step by step, answering every story with OK; the steps as they ran.
  std::string run() {
    std::string out;
    // The bound ends a script that never empties its stack; the tests that expect top to be 0
    // afterwards then fail instead of hanging.
    for (int n = 0; g.Script.top > 0 && n < 100000; ++n) {
      // The entry is copied and its token built before stackwork runs, because the step changes
      // the stack they are read from.
      const TScriptEntry e = g.Script.topEntry();
      const std::string t = token(e, g.Script.belowTop());
      stackwork(g);
      if (!t.empty()) out += (out.empty() ? "" : " ") + t;
      // The story waits for its button; the click belongs right after the step that opened it,
      // before the next entry is taken.
      if (e.Kind == skDialogue) Button1Click(g);
    }
    return out;
  }
  // The checks as a won battle's last step hands them over, then their follow-up.
  std::string check() {
    // The first stackwork runs the check itself, which pushes its follow-up; that step is not in
    // the result. An empty string therefore means no visible step followed.
    g.Script.push(skSubCommand, ssGuardCheck, 5);
    stackwork(g);
    return run();
  }

  // The hero on `from` moves into the neighbour `to` (canonical cells); the steps as they ran.
  std::string enter(int from, int to) {
    // Both cells are turned first, so the direction below is the one on the turned board, not the
    // canonical one.
    const int f = kturn(g, from), t = kturn(g, to);
    g.Status.HeroX = f % 11;
    g.Status.HeroY = f / 11;
    g.TargetCell = t;
    // Relies on the two cells being neighbours on a board 11 wide. From 71 to 60 unturned, the
    // rows are 6 and 5, so the move is vertical and, with the smaller target, goes up with code 1;
    // from 39 to 38 the row is the same and the code is 2, left.
    const bool vertical = t / 11 != f / 11;
    g.Status.MoveCode = vertical ? (t < f ? 1 : 4) : (t < f ? 2 : 3);
    g.Status.Facing = vertical ? (t < f ? fcUp : fcDown) : (t < f ? fcLeft : fcRight);
    // Judges the move set up above and leaves its steps on the stack for run() to play.
    handan(g);
    return run();
  }
};

// The rules' notation in short: "+c=v" is a reward (sound, pause, cell, pause), "gateN" a gate
// opening with its sound; in playback the pauses are left out.
std::string expand(const std::string& steps, bool playback) {
  std::istringstream in(steps);
  std::string t, out;
  auto add = [&](const std::string& s) {
    // Lets one notation serve live and replayed cases: only the pauses differ, whether written out
    // or coming from a shorthand.
    if (playback && s == ".") return;
    out += (out.empty() ? "" : " ") + s;
  };
  while (in >> t) {
    // "+27=23" becomes "get . 27=23 .", and in playback just "get 27=23".
    if (t[0] == '+') {
      add("get");
      add(".");
      add(t.substr(1));
      add(".");
    } else if (t.rfind("gate", 0) == 0) {
      add("open");
      add(".");
      add("door" + t.substr(4));
    } else {
      add(t);
    }
  }
  return out;
}

// One board, the steps the check must cause and what must remain. Empty steps say that nothing may
// run; cells or words left out of the last two lists are not checked.
struct RuleCase {
  const char* name;
  int floor, rotation;
  // playback sets the segment and drops the pauses from the expectation; music ticks the box, and
  // the music steps must then be spelled out in the case.
  bool playback, music;
  std::vector<Cell> before;
  std::vector<Word> words;
  std::string steps;
  std::vector<Cell> after;
  std::vector<Word> wordsAfter;
};
// GoogleTest picks this up to show a failing case by its name; without it the struct would be
// printed as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class Rule : public Checks, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(Rule, FollowUpRunsAndLeavesItsCells) {
  const RuleCase& c = GetParam();
  // The floor and its rotation come first, since at() places the cells below according to them.
  on(c.floor, c.rotation);
  g.form.BGMON1.Checked = c.music;
  for (const Cell& b : c.before) at(b) = static_cast<uint8_t>(b.code);
  for (const Word& w : c.words) setWord(w.name, w.value);
  // Set before check(), because the rules choose between the live and the replayed follow-up while
  // they run.
  g.Status.PlaybackSegment = c.playback ? 1 : 0;
  EXPECT_EQ(check(), expand(c.steps, c.playback));
  for (const Cell& a : c.after) EXPECT_EQ(int{at(a)}, a.code) << "cell " << a.cell << " of floor " << a.floor;
  for (const Word& w : c.wordsAfter) EXPECT_EQ(word(w.name), w.value) << w.name;
  // Catches entries left over when run() stops at its bound.
  EXPECT_EQ(g.Script.top, 0);
}

// The same code in each of the canonical cells.
std::vector<Cell> all(std::initializer_list<int> cells, int code = ccFloor) {
  std::vector<Cell> out;
  for (int c : cells) out.push_back({c, code});
  return out;
}
// Joins cells of different codes into one list. The left side is taken by value, so shared lists
// such as kCaptainLeaves stay as they are.
std::vector<Cell> operator+(std::vector<Cell> a, const std::vector<Cell>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Shared by both captain cases, without the final step: one ends in a pause, the other first sets
// cell 93 to 7.
const char* const kCaptain =
    ". . story15 . . . gate36 gate40 gate71 +27=23 +22=34 +23=34 +24=34 +30=35 +31=35 +32=35 +33=33 "
    "+34=33 +35=33 +41=29 +42=29 +43=29 +115=11";
// Cell 93 is missing on purpose, as its final code differs between the two cases, and each adds
// its own.
const std::vector<Cell> kCaptainLeaves = all({36, 40, 71}) + std::vector<Cell>{{27, 23}, {115, 11}} +
                                         all({22, 23, 24}, 34) + all({30, 31, 32}, 35) + all({33, 34, 35}, 33) +
                                         all({41, 42, 43}, 29);
// The knight goes nine cells up the middle column, 104 to 5 in steps of 11, then five to the
// right, 5 to 10, with three pauses after each step. Cell 10 gets its reward only after he has
// arrived.
const char* const kKnight =
    ". . story31 . q104=133 . walk104-93 . . . walk93-82 . . . walk82-71 . . . walk71-60 . . . walk60-49 . . . "
    "walk49-38 . . . walk38-27 . . . walk27-16 . . . walk16-5 . . . walk5-6 . . . walk6-7 . . . walk7-8 . . . "
    "walk8-9 . . . walk9-10 . . . +10=11";
// The same walk without story or pauses. Instead, words are set as steps at the end, and the case
// using it expects StorySeen[31] at 1 and PlaybackWait at 0.
const char* const kKnightReplayed =
    "hero q104=133 walk104-93 hero walk93-82 walk82-71 walk71-60 walk60-49 walk49-38 walk38-27 walk27-16 "
    "walk16-5 walk5-6 walk6-7 walk7-8 walk8-9 walk9-10 +10=11 word121=1 word177=0";
// Cells 15 and 17 change twice: all four corners become 6 first, then these two receive their
// rewards, 30 and 46.
const char* const kZenoFalls =
    ". . 15=6 17=6 37=6 39=6 gate71 +16=23 +48=33 +49=33 +50=33 +34=34 +35=34 +36=34 +40=35 +41=35 +42=35 "
    "+15=30 +17=46";
// Holds only the final codes, so 15 and 17 appear with their rewards while 37 and 39 keep the 6.
const std::vector<Cell> kZenoLeaves = std::vector<Cell>{{71, 6}, {16, 23}, {15, 30}, {17, 46}, {37, 6}, {39, 6}} +
                                      all({48, 49, 50}, 33) + all({34, 35, 36}, 34) + all({40, 41, 42}, 35);
const std::vector<Cell> kCorners = all({15, 17, 37, 39}, ccMagicSergeant);

// Many rules have a counterpart that must not fire: one jailer instead of two, a scene already
// seen, a GuardDone word already set. When two rules match in one check, the follow-up pushed last
// plays first, as the stack runs from its top: on floor 17 gate 34 opens before gate 42. Turned
// cases keep canonical numbers and so expect the same strings as unturned ones.
INSTANTIATE_TEST_SUITE_P(
    Floors, Rule,
    ::testing::Values(
        RuleCase{"floor 1 has no rule", 1, 0, false, false, {}, {}, "", {}, {}},
        RuleCase{"floor 2 one jailer opens nothing", 2, 0, false, false, {{16, 6}}, {}, "", {{48, 5}}, {}},
        RuleCase{"floor 2 both jailers open six bars", 2, 0, false, false, all({16, 18}), {},
                 ". . open . door48 open . door52 open . door81 open . door85 open . door114 open . door118",
                 all({48, 52, 81, 85, 114, 118}), {}},
        RuleCase{"floor 8", 8, 0, false, false, all({52, 54}), {}, ". . gate42", {{42, 6}}, {}},
        RuleCase{"floor 8 turned", 8, 1, false, false, all({52, 54}), {}, ". . gate42", {{42, 6}}, {}},
        RuleCase{"floor 10 skeletons", 10, 0, false, false, all({37, 38, 39, 48, 50, 59, 60, 61}) + all({27}, 4),
                 {}, ". . story14 . . . gate27", {{27, 6}}, {}},
        RuleCase{"floor 10 captain with music turned", 10, 2, false, true, all({5, 93}) + all({71, 40, 36}, 4), {},
                 std::string("off . ") + kCaptain + " .", kCaptainLeaves + all({93}), {}},
        RuleCase{"floor 10 captain after the thief's tunnel", 10, 0, false, false,
                 all({5, 93}) + all({71, 40, 36}, 4) + std::vector<Cell>{{67, 6, 2}, {68, 6, 2}}, {},
                 std::string(kCaptain) + " 93=7 .", kCaptainLeaves + all({93}, 7), {}},
        RuleCase{"floor 11", 11, 0, false, false, all({44, 46}), {}, ". . gate34", {{34, 6}}, {}},
        RuleCase{"floor 14", 14, 0, false, false, all({0, 2, 12}), {}, ". . +22=30", {{22, 30}}, {}},
        RuleCase{"floor 15", 15, 2, false, false, all({60}) + all({93}, 4), {}, ". . gate27 gate93 +49=41",
                 {{27, 6}, {93, 6}, {49, 41}}, {}},
        RuleCase{"floor 17 one gate", 17, 0, false, false, all({52, 54}), {}, ". . gate42", {{42, 6}, {34, 4}}, {}},
        RuleCase{"floor 17 two gates in one battle", 17, 0, false, false, all({52, 54, 44, 46}), {},
                 ". . gate34 . . gate42", {{42, 6}, {34, 6}, {75, 4}}, {}},
        RuleCase{"floor 20", 20, 0, false, false, all({48, 49, 50, 59, 61, 70, 71, 72}) + all({93}, 4), {},
                 ". . gate27 gate93 story21 . +49=23 +47=34 +58=34 +69=34 +51=35 +62=35 +73=35 +81=33 +82=33 "
                 "+83=33 +37=29 +38=29 +39=29 +5=11",
                 std::vector<Cell>{{27, 6}, {93, 6}, {49, 23}, {5, 11}} + all({37, 38, 39}, 29), {}},
        RuleCase{"floor 25", 25, 0, false, false, all({60}) + all({104}, 4), {},
                 ". . off . gate104 +71=23 +80=30 +81=30 +82=30 +83=30 +84=30",
                 all({104}) + all({71}, 23) + all({80, 81, 82, 83, 84}, 30), {}},
        RuleCase{"floor 30", 30, 0, false, false, all({46, 47, 48, 50, 51, 52}) + all({38, 71}, 4), {},
                 ". . gate38 gate71 +5=11", {{38, 6}, {71, 6}, {5, 11}}, {}},
        RuleCase{"floor 32 gate", 32, 0, false, false, all({99, 101}), {}, ". . gate89", {{89, 6}}, {}},
        RuleCase{"floor 32 the Golden Knight withdraws", 32, 0, false, false, {{17, 21, 29}}, {{"StorySeen[30]", 1}},
                 kKnight, {{10, 11}, {104, 6}, {93, 6}, {17, 6, 29}, {120, 21, 2}}, {{"StorySeen[31]", 1}}},
        RuleCase{"floor 32 the knight's withdrawal replayed", 32, 1, true, false, {},
                 {{"StorySeen[30]", 1}, {"PlaybackWait", 1}}, kKnightReplayed, {{10, 11}, {104, 6}},
                 {{"StorySeen[31]", 1}, {"PlaybackWait", 0}}},
        RuleCase{"floor 32 the knight's second scene seen", 32, 0, false, false, {{17, 21, 29}},
                 {{"StorySeen[30]", 1}, {"StorySeen[31]", 1}}, "", {{10, 6}, {17, 21, 29}, {120, 6, 2}}, {}},
        RuleCase{"floor 33", 33, 0, false, false, all({52, 54, 74, 76}) + all({42, 86}, 4), {},
                 ". . gate42 gate86", {{42, 6}, {86, 6}}, {}},
        RuleCase{"floor 34 keys", 34, 0, false, false, all({37, 39, 41, 43, 81, 83, 85, 87}), {},
                 ". . +56=30 +44=29 +46=29 +66=29 +68=29", all({44, 46, 66, 68}, 29) + all({56}, 30),
                 {{"GuardDone34", 1}}},
        RuleCase{"floor 34 keys placed once", 34, 0, false, false, all({37, 39, 41, 43, 81, 83, 85, 87}),
                 {{"GuardDone34", 1}}, "", {}, {{"GuardDone34", 1}}},
        RuleCase{"floor 35", 35, 1, false, false, all({71}), {}, ". . gate27 +60=47 +48=33 +49=33 +50=33",
                 std::vector<Cell>{{27, 6}, {60, 47}} + all({48, 49, 50}, 33), {{"GuardDone35", 1}}},
        RuleCase{"floor 35 placed once", 35, 0, false, false, all({71}), {{"GuardDone35", 1}}, "", {{27, 4}}, {}},
        RuleCase{"floor 38 the wall crumbles", 38, 0, false, false, all({99, 101}), {}, "", {{89, 9}}, {}},
        RuleCase{"floor 38 a broken wall stays open", 38, 0, false, false, all({99, 101, 89}), {}, "", {{89, 6}}, {}},
        RuleCase{"floor 40", 40, 0, false, false, all({16}) + all({5}, 11), {},
                 ". . +60=23 +12=34 +13=34 +14=34 +18=35 +19=35 +20=35 +35=33 +36=33 +37=33 +39=29 +40=29 +41=29",
                 all({60}, 23) + all({12, 13, 14}, 34) + all({39, 40, 41}, 29), {{"GuardDone40", 1}}},
        RuleCase{"floor 40 placed once", 40, 0, false, false, all({16}) + all({5}, 11), {{"GuardDone40", 1}}, "", {}, {}},
        RuleCase{"floor 41", 41, 0, false, false, all({12, 20}), {},
                 ". . open . 59=8 . open . 60=8 . open . 61=8 . open . 70=6 . open . 72=6 . +49=45",
                 all({59, 60, 61}, 8) + all({70, 72}) + all({49}, 45), {{"GuardDone41", 1}}},
        RuleCase{"floor 41 placed once", 41, 0, false, false, all({12, 20}), {{"GuardDone41", 1}}, "", {}, {}},
        RuleCase{"floor 44", 44, 0, false, false, all({92, 94}), {}, ". . gate82", {{82, 6}}, {}},
        RuleCase{"floor 45 both gates", 45, 0, false, false, all({92, 114, 95, 117}), {}, ". . gate105 . . gate102",
                 {{102, 6}, {105, 6}}, {}},
        RuleCase{"floor 48", 48, 0, false, false, all({0}), {}, ". . gate84", {{84, 6}}, {}},
        RuleCase{"floor 49 gate 93", 49, 0, false, false, all({103, 105}), {}, ". . gate93", {{93, 6}}, {}},
        RuleCase{"floor 49 gate 71", 49, 0, false, false, all({81, 83}), {}, ". . gate71", {{71, 6}}, {}},
        RuleCase{"floor 49 Zeno weakened with music", 49, 0, false, true, kCorners, {},
                 ". . off . story46 . on .", {}, {{"BossFlag", 1}}},
        RuleCase{"floor 49 Zeno falls", 49, 0, false, false, all({60}), {}, kZenoFalls, kZenoLeaves, {}},
        // Zeno's fall replaces the sergeants' dialogue that the same check pushed before it.
        RuleCase{"floor 49 Zeno falls by the standing corners turned", 49, 3, false, false, all({60}) + kCorners, {},
                 kZenoFalls, kZenoLeaves, {{"BossFlag", 1}}}),
    [](const auto& p) { return caseName(p.param.name); });

TEST_F(Checks, AGateClosedAgainOpensAgainButARewardIsPlacedOnce) {
  on(8);
  at(52) = at(54) = ccFloor;
  EXPECT_EQ(check(), expand(". . gate42", false));
  // Only the gate is put back; the guards' cells are still floor, so the rule matches again.
  at(42) = ccGate;
  EXPECT_EQ(check(), expand(". . gate42", false)) << "the same guards, the gate closed again";

  on(34);
  for (int c : {37, 39, 41, 43, 81, 83, 85, 87}) at(c) = ccFloor;
  EXPECT_NE(check(), "");
  // Clears one reward, so that a second placement would show in the cell as well as in the steps.
  at(56) = ccFloor;
  EXPECT_EQ(check(), "") << "the keys of floor 34 come once";
  EXPECT_EQ(int{at(56)}, ccFloor);
}

TEST_F(Checks, ZenoIsWeakenedOnceHoweverOftenTheRuleMatches) {
  on(49);
  for (int c : {15, 17, 37, 39}) at(c) = ccMagicSergeant;
  // A copy, not a reference: the check changes the table entry itself.
  const TMonsterStats zeno = g.MonsterTable[kZenoKind];
  EXPECT_EQ(check(), ". . story46 .");
  EXPECT_EQ(check(), ". . story46 .") << "his words come every time";
  const TMonsterStats& now = g.MonsterTable[kZenoKind];
  // A second weakening would leave a hundredth, so a tenth after two checks proves it happened
  // once. Gold must not shrink at all.
  EXPECT_EQ(now.Life, zeno.Life / 10);
  EXPECT_EQ(now.Offense, zeno.Offense / 10);
  EXPECT_EQ(now.Defense, zeno.Defense / 10);
  EXPECT_EQ(now.Gold, zeno.Gold);
  EXPECT_EQ(g.Status.BossFlag, 1);
}

TEST_F(Checks, TheMasterOfFloor25OpensFloor24AtOnceOnlyAfterTheDoll) {
  // The unseen round has to come first: once floor 24 has been opened, opening it wrongly again
  // would change nothing, and the comparison with the copy would still pass.
  for (int seen : {0, 1}) {
    on(25);
    at(60) = ccFloor;
    at(104) = ccGate;
    g.Status.StorySeen[26] = seen;
    const TFloorRecord before = g.Tower[24];
    g.Script.push(skSubCommand, ssGuardCheck, 5);
    // A single step only: floor 24 must already be changed by the check itself, before any of its
    // follow-up has run.
    stackwork(g);
    const uint8_t* f24 = g.Tower[24].Cells;
    if (seen) {
      // Floor 24 is not the current floor, so its cells are read straight from the tower, without
      // at().
      for (int c : {4, 6}) EXPECT_EQ(int{f24[c]}, ccWall) << c;
      for (int c : {16, 27, 38}) EXPECT_EQ(int{f24[c]}, ccFloor) << c;
      EXPECT_EQ(int{f24[5]}, ccEventFloor);
    } else {
      EXPECT_EQ(g.Tower[24], before) << "the doll not yet seen";
    }
    // Empties the stack, so the next round's check doesn't run on top of this one's follow-up.
    run();
  }
}

// Zeno's fall drops what the same check pushed before it, and nothing below: in a replay the
// resume step at the bottom of the move must still run, or the replay would stop for good.
TEST_F(Checks, ZenosFallInAReplayKeepsTheReplaysResumeStep) {
  on(49);
  // With the corners standing and cell 60 floor, both floor 49 rules match in the check after the
  // battle, so the fall has something to drop.
  for (int c : {15, 17, 37, 39}) at(c) = ccMagicSergeant;
  at(27) = ccZeno;
  at(60) = ccFloor;
  // High enough for the hero to win against Zeno at full strength.
  g.Status.Life = g.Status.Offense = g.Status.Defense = 100000;
  g.Status.PlaybackSegment = 1;
  g.Timer1.setEnabled(true);
  const std::string steps = enter(16, 27);
  EXPECT_TRUE(g.Timer1.enabled()) << "the replay goes on";
  // Takes the last token of the string: the resume step must run, and after everything else.
  EXPECT_EQ(steps.substr(steps.rfind(' ') + 1), "resume");
  EXPECT_EQ(steps.find("story"), std::string::npos);
  EXPECT_EQ(int{at(71)}, ccFloor);
  EXPECT_EQ(int{at(15)}, ccRedKey);
  EXPECT_EQ(int{at(17)}, ccDragonSlayer);
}

// A zenoCell of -1 puts no Zeno on the floor; monsterKind is what g.MonsterKind holds when the
// check runs.
struct EndingCase {
  const char* name;
  int lap, zenoCell, monsterKind;
  bool ends;
};
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class LaterLapEnding : public Checks, public ::testing::WithParamInterface<EndingCase> {};

// A ball used on floor 50 ends with these checks too, and the wings reach the floor without the
// last scene: neither may start the next lap while Zeno stands or was never fought.
TEST_P(LaterLapEnding, StartsOnlyOnceZenoHasFallen) {
  const EndingCase& c = GetParam();
  on(50);
  g.Status.Lap = c.lap;
  if (c.zenoCell >= 0) at(c.zenoCell) = ccZeno;
  g.MonsterKind = c.monsterKind;
  // Switched off first, so finding it on afterwards shows that the check itself started it.
  g.Timer2.setEnabled(false);
  g.Script.push(skSubCommand, ssGuardCheck, 5);
  stackwork(g);
  if (!c.ends) {
    // When the ending must not start, the check leaves neither steps nor a running timer.
    EXPECT_EQ(g.Script.top, 0);
    EXPECT_FALSE(g.Timer2.enabled());
    return;
  }
  EXPECT_TRUE(g.Timer2.enabled()) << "the ending starts the interpreter itself";
  // Looks only at the first step waiting, the dialogue that run() would show as "story62:99"; the
  // full ending has a test of its own.
  const TScriptEntry first = g.Script.topEntry();
  EXPECT_EQ(first.Kind, skDialogue);
  EXPECT_EQ(first.Arg1, 62);
  EXPECT_EQ(first.Arg2, 99);
}

// The ending needs all three at once: a later lap, no Zeno on the floor and his kind as the
// monster. The first case lacks the lap, the second both others, the third has him still standing,
// and the fourth lacks only the kind.
INSTANTIATE_TEST_SUITE_P(Floor50, LaterLapEnding,
                         ::testing::Values(EndingCase{"first lap", 0, -1, kZenoKind, false},
                                           EndingCase{"ball beside Zeno", 29, 49, -1, false},
                                           EndingCase{"ball beside Zeno shown in the panel", 29, 49, kZenoKind, false},
                                           EndingCase{"ball where Zeno never stood", 29, -1, -1, false},
                                           EndingCase{"Zeno beaten", 29, -1, kZenoKind, true}),
                         [](const auto& p) { return caseName(p.param.name); });

TEST_F(Checks, ZenosFallInALaterLapPlaysTheEndingIntoTheNextLap) {
  on(50);
  g.Status.Lap = 29;
  // Starts at 0 so that the 1 expected at the end can only come from the ending.
  g.Status.Continue = 0;
  g.Status.Items[itOrbOfHero] = 1;
  g.Status.Life = g.Status.Offense = g.Status.Defense = 1000000;
  at(60) = ccZeno;
  const std::string steps = enter(71, 60);

  std::string ending = "sub5 story62:99 . . . clear . sub13 . sub14 . sub15 . open .";
  auto frame = [&](int stage, int v) { ending += " cut" + std::to_string(stage) + ":" + std::to_string(v); };
  for (int v = 199; v <= 214; ++v) {
    frame(2, v);
    // The sound follows each of these 16 frames but the last.
    if (v < 214) ending += " open .";
  }
  for (int v = 1; v <= 20; ++v) {
    frame(6, v);
    ending += " kai2 .";
  }
  ending += " . .";
  std::vector<int> zoom;
  // The frame value grows in ever smaller strides: 10 values by tens, 13 by eights, 20 by fives,
  // 33 by threes and the closing 400, which makes 77.
  for (int v = 1; v <= 91; v += 10) zoom.push_back(v);
  for (int v = 101; v <= 197; v += 8) zoom.push_back(v);
  for (int v = 205; v <= 300; v += 5) zoom.push_back(v);
  for (int v = 303; v <= 399; v += 3) zoom.push_back(v);
  zoom.push_back(400);
  // Checks the list built here, not the game, so a slip in the loops isn't taken for a wrong
  // ending.
  ASSERT_EQ(zoom.size(), 77u);
  for (int v : zoom) frame(4, v);
  for (int v = 1; v <= 400; ++v) frame(5, v);
  frame(7, 0);
  frame(8, 0);
  ending += " sub6";
  // Must stop the test: with fewer steps than expected, the subtraction below would wrap around
  // and substr would throw.
  ASSERT_GE(steps.size(), ending.size());
  // Only the tail is compared; the battle's own steps before it are left open.
  EXPECT_EQ(steps.substr(steps.size() - ending.size()), ending);

  // The lap number itself is still the old one when the script ends; only Continue has changed.
  EXPECT_EQ(g.Status.Lap, 29);
  EXPECT_EQ(g.Status.Continue, 1);
  EXPECT_EQ(g.Status.Items[itOrbOfHero], 0) << "a recording orb is taken away";
  EXPECT_EQ(g.Script.top, 0);
}

// Doors are opened in the order listed, and staff tells whether the centre must then hold the
// staff or still its yellow door.
struct PuzzleCase {
  const char* name;
  int rotation;
  std::vector<std::pair<int, int>> doors;  // from, door: canonical cells
  bool staff;
};
void PrintTo(const PuzzleCase& c, std::ostream* os) { *os << c.name; }

class Puzzle : public Checks, public ::testing::WithParamInterface<PuzzleCase> {};

TEST_P(Puzzle, TheCentreDoorOpensOnTheStaffAfterTheRightTwo) {
  const PuzzleCase& c = GetParam();
  on(39, c.rotation);
  // More than the longest case needs, so no door stays shut for want of a key.
  g.Status.YellowKeys = 5;
  std::string steps;
  for (const auto& [from, door] : c.doors) {
    // Overwritten for each door, so after the loop it holds the steps of the last one only.
    steps = enter(from, door);
    EXPECT_EQ(int{at(door)}, ccFloor) << door;
  }
  EXPECT_EQ(int{at(36)}, c.staff ? ccWarpStaff : ccYellowDoor);
  // Back at 0 in every case, solved or not; in a solved one it was 1 while the centre door opened.
  EXPECT_EQ(g.Status.Floor39Door, 0);
  if (!c.staff) {
    EXPECT_EQ(steps.find("q36"), std::string::npos);
    return;
  }
  // Between the key door's frames and the hero's step into it.
  const std::string last = std::to_string(c.doors.back().second);
  // The staff is put into cell 36 quietly before that door's frames start, and the hero steps into
  // the key door only after word 89 is back at 0. The steps around this stretch are not pinned
  // down.
  EXPECT_NE(steps.find("door" + last + " panels msg word89=1 . . . open . q36=43 . door36 . word89=0 . move" + last),
            std::string::npos)
      << steps;
}

// Doors 14 and 38 count in either order, but door 12 opened before them spoils the puzzle even
// though both right ones follow.
INSTANTIATE_TEST_SUITE_P(Floor39, Puzzle,
                         ::testing::Values(PuzzleCase{"14 then 38", 0, {{3, 14}, {39, 38}}, true},
                                           PuzzleCase{"38 then 14", 0, {{39, 38}, {3, 14}}, true},
                                           PuzzleCase{"38 then 14 turned", 3, {{39, 38}, {3, 14}}, true},
                                           PuzzleCase{"14 alone", 0, {{3, 14}}, false},
                                           PuzzleCase{"12 first spoils it", 0, {{1, 12}, {3, 14}, {39, 38}}, false}),
                         [](const auto& p) { return caseName(p.param.name); });

}  // namespace
