// The checks after a battle and the floor-39 puzzle, run through the interpreter: what each rule
// leaves in the cells and words, and the steps of its follow-up as they ran.
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "encounters/message_window.h"
#include "floor/checks.h"
#include "floor/judgement.h"
#include "floor/turn.h"
#include "game_fixture.h"
#include "script/interpreter.h"
#include "state/status_names.h"

using namespace q;

namespace {

struct Cell {
  int cell, code;
  int floor = -1;  // -1: the current floor, the cell canonical
};

struct Checks : GameTest {
  Checks() {
    g.Language = 1;
    g.form.BGMON1.Checked = false;
  }

  // The current floor, turned as the player chose.
  void on(int floor, int rotation = 0) {
    g.Status.Floor = floor;
    g.Status.ChosenRotation = rotation;
    turnwork(g);
  }
  uint8_t& at(int canonical) { return g.cells()[kturn(g, canonical)]; }
  uint8_t& at(const Cell& c) { return c.floor < 0 ? at(c.cell) : g.Tower[static_cast<size_t>(c.floor)].Cells[c.cell]; }
  void setWord(const char* name, int32_t value) {
    const int i = statusWordIndex(name);
    ASSERT_GE(i, 0) << name;
    g.Status.setWord(i, value);
  }
  int32_t word(const char* name) {
    const int i = statusWordIndex(name);
    EXPECT_GE(i, 0) << name;
    return i < 0 ? 0 : g.Status.word(i);
  }
  int canonical(int cell) const {
    for (int i = 0; i < (4 - g.Status.Rotation) % 4; ++i) cell = kturnMap(cell);
    return cell;
  }

  // One step as the digest shows it: pauses as ".", a door once at its first frame, cells
  // canonical; data entries are left out.
  std::string token(const TScriptEntry& e, const TScriptEntry& below) const {
    auto c = [&](int cell) { return std::to_string(canonical(cell)); };
    switch (e.Kind) {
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
      case skDoorFrame: return below.Arg2 == 1 ? "door" + c(e.Arg1) : "";
      case skDialogue: return "story" + std::to_string(e.Arg1) + (e.Arg2 ? ":" + std::to_string(e.Arg2) : "");
      case skMonsterStep: return "walk" + c(e.Arg1) + "-" + c(e.Arg2);
      case skSetStatus: return "word" + std::to_string(e.Arg1) + "=" + std::to_string(e.Arg2);
      case skDrawHero: return "hero";
      case skClearMessage: return "clear";
      case skStatusMessage: return "msg";
      case skShowPanels: return "panels";
      case skMoveHero: return "move" + c(e.Arg1);
      case skResumeClock: return "resume";
      case skSubCommand:
        if (e.Arg1 == ssCutScene) return "cut" + std::to_string(below.Arg1) + ":" + std::to_string(e.Arg2);
        return "sub" + std::to_string(e.Arg1);
      default: return "k" + std::to_string(e.Kind);
    }
  }

  // Runs the stack to its end step by step, answering every story with OK; the steps as they ran.
  std::string run() {
    std::string out;
    for (int n = 0; g.Script.top > 0 && n < 100000; ++n) {
      const TScriptEntry e = g.Script.topEntry();
      const std::string t = token(e, g.Script.belowTop());
      stackwork(g);
      if (!t.empty()) out += (out.empty() ? "" : " ") + t;
      if (e.Kind == skDialogue) Button1Click(g);
    }
    return out;
  }
  // The checks as a won battle's last step hands them over, then their follow-up.
  std::string check() {
    g.Script.push(skSubCommand, ssGuardCheck, 5);
    stackwork(g);
    return run();
  }

  // The hero on `from` moves into the neighbour `to` (canonical cells); the steps as they ran.
  std::string enter(int from, int to) {
    const int f = kturn(g, from), t = kturn(g, to);
    g.Status.HeroX = f % 11;
    g.Status.HeroY = f / 11;
    g.TargetCell = t;
    const bool vertical = t / 11 != f / 11;
    g.Status.MoveCode = vertical ? (t < f ? 1 : 4) : (t < f ? 2 : 3);
    g.Status.Facing = vertical ? (t < f ? fcUp : fcDown) : (t < f ? fcLeft : fcRight);
    handan(g);
    return run();
  }
};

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
  g.Status.YellowKeys = 5;
  std::string steps;
  for (const auto& [from, door] : c.doors) {
    steps = enter(from, door);
    EXPECT_EQ(int{at(door)}, ccFloor) << door;
  }
  EXPECT_EQ(int{at(36)}, c.staff ? ccWarpStaff : ccYellowDoor);
  EXPECT_EQ(g.Status.Floor39Door, 0);
  if (!c.staff) {
    EXPECT_EQ(steps.find("q36"), std::string::npos);
    return;
  }
  // Between the key door's frames and the hero's step into it.
  const std::string last = std::to_string(c.doors.back().second);
  EXPECT_NE(steps.find("door" + last + " panels msg word89=1 . . . open . q36=43 . door36 . word89=0 . move" + last),
            std::string::npos)
      << steps;
}

INSTANTIATE_TEST_SUITE_P(Floor39, Puzzle,
                         ::testing::Values(PuzzleCase{"14 then 38", 0, {{3, 14}, {39, 38}}, true},
                                           PuzzleCase{"38 then 14", 0, {{39, 38}, {3, 14}}, true},
                                           PuzzleCase{"38 then 14 turned", 3, {{39, 38}, {3, 14}}, true},
                                           PuzzleCase{"14 alone", 0, {{3, 14}}, false},
                                           PuzzleCase{"12 first spoils it", 0, {{1, 12}, {3, 14}, {39, 38}}, false}),
                         [](const auto& p) { return caseName(p.param.name); });

}  // namespace
