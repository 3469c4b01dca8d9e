/*
 * Plays the usable items from click to result: an icon opens a prompt, its Use button queues a
 * script, and timer ticks run that script until the floor, the inventory, the status line and the
 * move log can be compared. The fixture ItemUse holds the one game that these steps share, and
 * give() must come before use(), which needs a visible, enabled icon. What a script will do is
 * read before run(), since running it uses it up. Wing repeats one flight test over a table of
 * cases, and Cursor reaches the same prompts from the keyboard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "encounters/items.h"
#include "game_fixture.h"
#include "shell/input.h"
#include "state/catalogue.h"
#include "state/uilock.h"
#include "view/door.h"
#include "view/panels.h"

using namespace q;

namespace {

using Cells = std::vector<std::pair<int, int>>;  // (cell, code)

// Floor 5 all plain floor, the hero in the middle (cell 60) recording his moves, holding nothing.
struct ItemUse : GameTest {
  // Language 1 makes the status line English, which en() expects. The orb goes back in after the
  // inventory is emptied, because moves are recorded with it and logged() would stay empty
  // otherwise.
  ItemUse() {
    g.Language = 1;
    onFloor(5);
    for (int32_t& v : g.Status.Items) v = 0;
    g.Status.Items[itOrbOfHero] = 1;
    at(5, 5);
    itemlive(g);
  }
  // Wipes the whole floor, so a table-driven test calls it for each case to remove what the last
  // one left. The hero's place and the floor's turn stay as they were.
  void onFloor(int floor) {
    g.Status.Floor = floor;
    for (uint8_t& c : g.floorRecord().Cells) c = ccFloor;
  }
  void at(int x, int y) {
    g.Status.HeroX = x;
    g.Status.HeroY = y;
  }
  int hero() const { return g.Status.heroCell(); }
  void put(const Cells& cells) {
    for (const auto& [cell, code] : cells) g.cells()[cell] = static_cast<uint8_t>(code);
  }
  // The item in the inventory with its icon shown and enabled, as after a pick-up.
  void give(int slot, int value = 1) {
    // A value of 0 takes the item away again, and for the warp staff the value is its number of
    // uses. The icon is refreshed after the inventory changes, or click() would still find it as
    // it was.
    g.Status.Items[slot] = value;
    itemdisp(g);
    itemlive(g);
  }
  // A press on a control the player can reach.
  bool click(qp::Control& c) {
    // Refuses a hidden or disabled control and one without a handler, so a test cannot press what
    // the player could not.
    if (!c.Visible || !c.Enabled || !c.OnClick) return false;
    c.OnClick();
    return true;
  }
  // The item's icon clicked, then Use.
  void use(int slot) {
    // A failed assertion leaves this helper but not the calling test, which then goes on to its
    // own expectations.
    ASSERT_TRUE(click(g.form.itemIcon(slot))) << "icon of slot " << slot;
    ASSERT_TRUE(click(g.form.Button38));
  }
  void run() {
    // The limit turns a script that never ends into a failure instead of a hang.
    for (int i = 0; i < 100000 && g.Timer2.enabled(); ++i) tick();
    ASSERT_FALSE(g.Timer2.enabled()) << "the script did not end";
  }
  // The script as it will run, first step first.
  std::vector<TScriptEntry> script() {
    // The script is a stack whose top entry runs first and whose last entry is at index 1, so it
    // is copied from the top down. A top of 0 gives an empty list. Entries that carry data for the
    // step before them are copied too.
    std::vector<TScriptEntry> out;
    for (int i = g.Script.top; i >= 1; --i) out.push_back(g.Script.at(i));
    return out;
  }
  // The cells whose door animation the script runs, with their kinds, in the order they run.
  std::vector<std::pair<int, int>> doors() {
    // One door takes several frames in a row, and these are folded into one pair: frames for cells
    // 3, 3, 57 and 57 give 3 and 57. A cell that came up again later would be listed again, so the
    // result also shows animations that are mixed.
    std::vector<std::pair<int, int>> out;
    for (const TScriptEntry& e : script())
      if (e.Kind == skDoorFrame && (out.empty() || out.back() != std::pair<int, int>{e.Arg1, e.Arg2}))
        out.push_back({e.Arg1, e.Arg2});
    return out;
  }
  // MoveLogLast is the index of the last code, so -1 stands for an empty log, and the tests set it
  // to -1 to start a case afresh.
  std::vector<int> logged() const {
    return std::vector<int>(g.MoveLog.begin(), g.MoveLog.begin() + (g.Status.MoveLogLast + 1));
  }
  const std::string& statusLine() const { return g.form.Edit8.Text; }
  std::string en(int item) const { return catalogueText(1, item); }
};

// The handler is kept beside the icon's name so that a prompt can also be asked for directly, past
// the icon's own enabled state.
struct PromptCase {
  int slot;
  const char* icon;
  void (*open)(TQel3DKx&);
  int left, top;  // of Don't use
};
const PromptCase kPrompts[] = {
    {itMagicElixir, "Image8", img8work, 32, 256},         {itMagicMattock, "Image9", img9work, 64, 256},
    {itDestructibleBall, "Image10", img10work, 0, 288},  {itWarpStaff, "Image11", img11work, 32, 288},
    {itWingUp, "Image12", img12work, 64, 288},           {itWingDown, "Image13", img13work, 0, 320},
    {itSnowCrystal, "Image15", img15work, 64, 320},      {itMagicKey, "Image16", img16work, 0, 352},
    {itSuperMagicMattock, "Image17", img17work, 32, 352},
};

TEST_F(ItemUse, EachIconOpensItsPromptUnderItAndDontUseChangesNothing) {
  MainForm& f = g.form;
  for (const PromptCase& c : kPrompts) {
    SCOPED_TRACE(c.icon);
    // The staff gets 3 uses, so that a use lost by merely opening the prompt would show at the
    // end.
    give(c.slot, c.slot == itWarpStaff ? 3 : 1);
    ASSERT_TRUE(click(*f.control(c.icon)));
    // The pending item is stored one higher than its slot, which leaves 0 free to mean that
    // nothing is pending.
    EXPECT_EQ(g.PendingItem, c.slot + 1);
    EXPECT_TRUE(locked());
    EXPECT_FALSE(f.control(c.icon)->Enabled);
    EXPECT_TRUE(f.Button37.Visible && f.Button38.Visible);
    // Without a parent the two buttons are placed in the form's own coordinates, which the numbers
    // in kPrompts are.
    EXPECT_EQ(f.Button37.Parent, nullptr);
    EXPECT_EQ(f.Button38.Parent, nullptr);
    EXPECT_EQ((std::vector<int>{f.Button37.Left, f.Button37.Top, f.Button37.Width, f.Button37.Height}),
              (std::vector<int>{c.left, c.top, 64, 16}));
    // Use sits directly under Don't use: for the elixir they are at top 256 and 272, both at left
    // 32.
    EXPECT_EQ((std::vector<int>{f.Button38.Left, f.Button38.Top, f.Button38.Width, f.Button38.Height}),
              (std::vector<int>{c.left, c.top + 16, 64, 16}));
    // The focus starts on Don't use, so a key pressed too soon does not spend the item.
    EXPECT_EQ(f.ActiveControl, &f.Button37);

    ASSERT_TRUE(click(f.Button37));
    EXPECT_FALSE(f.Button37.Visible || f.Button38.Visible);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(f.control(c.icon)->Enabled);
    EXPECT_EQ(g.Status.Items[c.slot], c.slot == itWarpStaff ? 3 : 1);
    EXPECT_EQ(g.Script.top, 0);
    EXPECT_TRUE(logged().empty());
    // Taken away before the next round, so that one item at a time is held.
    give(c.slot, 0);
  }
}

// The handlers are called directly, because click() would already stop at an icon that is hidden.
// They have to check the inventory themselves and must not lock the game for an item with count 0.
TEST_F(ItemUse, APromptForAnItemNotHeldDoesNothing) {
  g.Status.Items[itWarpStaff] = 0;  // a staff with no use left
  for (const PromptCase& c : kPrompts) {
    c.open(g);
    EXPECT_FALSE(g.form.Button37.Visible) << c.icon;
    EXPECT_FALSE(locked()) << c.icon;
    EXPECT_EQ(g.PendingItem, 0) << c.icon;
  }
}

// With offense 20 and defense 10 the gain is 20 * 10 + 10 * 5 = 250, which takes 1000 life to
// 1250. Lap 29 gives the same, and the language changes just the text.
TEST_F(ItemUse, TheElixirAddsTenTimesOffenseAndFiveTimesDefense) {
  struct Case {
    int language, lap;
    std::string text;
  };
  const Case cases[] = {
      {1, 0, catalogueText(1, 186) + " 250" + catalogueText(1, ciPointsUp)},
      {1, 29, catalogueText(1, 186) + " 250" + catalogueText(1, ciPointsUp)},  // no lap factor
      {0, 0, catalogueText(0, 186) + "250" + catalogueText(0, ciPointsUp)},    // Japanese: no blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    g.Language = static_cast<int16_t>(c.language);
    g.Status.Lap = c.lap;
    g.Status.Life = 1000;
    g.Status.Offense = 20;
    g.Status.Defense = 10;
    // Emptied for each case, so that exactly one code, the elixir's 15, is expected at the end.
    g.Status.MoveLogLast = -1;
    give(itMagicElixir);
    use(itMagicElixir);
    run();
    EXPECT_EQ(g.Status.Life, 1250);
    EXPECT_EQ(statusLine(), c.text);
    EXPECT_EQ(g.Status.Items[itMagicElixir], 0);
    EXPECT_FALSE(g.form.Image8.Visible);
    EXPECT_EQ(logged(), std::vector<int>{15});
    EXPECT_FALSE(locked());
  }
}

// Cells 49, 59, 61 and 71 are above, left of, right of and below the hero on cell 60.
struct WallCase {
  // The cells before and after the use; a cell left out of both is not checked.
  const char* what;
  int x, y;
  Cells before, after;
};

// Code 8 becomes floor 6 on the four cells next to the hero, while 9 and 10 stay. At an edge the
// neighbour by cell number may lie in another row: from cell 5 in the top row, 115 is the bottom
// cell of the same column and must stand. The mattock is used up even when there is no wall to
// break.
TEST_F(ItemUse, TheMattockBreaksThePlainWallsBesideTheHero) {
  const WallCase cases[] = {
      {"a plain wall on every side", 5, 5, {{49, 8}, {59, 8}, {61, 8}, {71, 8}}, {{49, 6}, {59, 6}, {61, 6}, {71, 6}}},
      {"crumbling and secret walls stand", 5, 5, {{49, 9}, {59, 10}, {61, 8}}, {{49, 9}, {59, 10}, {61, 6}}},
      {"diagonal and farther walls stand", 5, 5, {{48, 8}, {38, 8}, {62, 8}}, {{48, 8}, {38, 8}, {62, 8}}},
      // Cell 54 ends the row above, cell 66 starts the row below: neither is beside him.
      {"at the left edge", 0, 5, {{54, 8}, {56, 8}}, {{54, 8}, {56, 6}}},
      {"at the right edge", 10, 5, {{66, 8}, {64, 8}}, {{66, 8}, {64, 6}}},
      {"top row, nothing above", 5, 0, {{115, 8}, {16, 8}}, {{115, 8}, {16, 6}}},
      {"no wall beside him", 5, 5, {}, {}},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.what);
    onFloor(5);
    at(c.x, c.y);
    put(c.before);
    g.Status.MoveLogLast = -1;
    give(itMagicMattock);
    use(itMagicMattock);
    run();
    for (const auto& [cell, code] : c.after) EXPECT_EQ(g.cells()[cell], code) << "cell " << cell;
    EXPECT_EQ(g.Status.Items[itMagicMattock], 0);
    EXPECT_EQ(statusLine(), en(187));
    EXPECT_EQ(logged(), std::vector<int>{16});
    EXPECT_FALSE(locked());
    EXPECT_FALSE(g.form.Image9.Visible);
  }
}

// The gold is the sum of the table values of the monsters destroyed: 1 + 8 = 9 for slime and bat,
// 1 + 144 + 100 + 200 = 445 for the four in the third row. Lap and lucky gold do not multiply it.
TEST_F(ItemUse, TheBallDestroysTheLesserMonstersBesideHimForTheTablesGold) {
  struct Case {
    const char* what;
    Cells around;
    int lap, luckyGold, gold;
    std::vector<int> destroyed;
  };
  // Slime 1 gold (kind 0), bat 8 (kind 2), vampire 144 (17), kind 20 100, kind 32 200.
  const Case cases[] = {
      {"two monsters", {{49, 61}, {71, 65}}, 0, 0, 9, {49, 71}},
      {"lucky gold and a later lap change nothing", {{49, 61}, {71, 65}}, 29, 1, 9, {49, 71}},
      {"second pictures and the high monsters", {{49, 62}, {59, 96}, {61, 133}, {71, 158}}, 0, 0, 445,
       {49, 59, 61, 71}},
      {"Zeno and the Great Magic Master withstand it", {{49, 91}, {59, 92}, {61, 145}, {71, 146}}, 0, 0, 0, {}},
      {"parts of the octopus and the dragon", {{49, 104}, {59, 97}, {61, 115}, {71, 132}}, 0, 0, 0, {}},
      {"farther monsters stay", {{48, 61}, {38, 61}, {82, 61}}, 0, 0, 0, {}},
      {"nothing beside him", {}, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    onFloor(5);
    put(c.around);
    g.Status.Lap = c.lap;
    g.Status.Items[itLuckyGold] = c.luckyGold;
    g.Status.Gold = 100;
    g.Status.MoveLogLast = -1;
    give(itDestructibleBall);
    use(itDestructibleBall);
    // The gold is added when Use is pressed, before the script runs; the second check after run()
    // shows that the script does not pay again.
    EXPECT_EQ(g.Status.Gold, 100 + c.gold) << "paid at once";
    run();
    for (const auto& [cell, code] : c.around) {
      const bool gone = std::count(c.destroyed.begin(), c.destroyed.end(), cell) != 0;
      EXPECT_EQ(g.cells()[cell], gone ? int{ccFloor} : code) << "cell " << cell;
    }
    EXPECT_EQ(g.Status.Gold, 100 + c.gold);
    // The message names the amount even when it is 0, and the ball is used up in that case too.
    EXPECT_EQ(statusLine(), en(188) + " " + en(ciReceived) + " " + std::to_string(c.gold) + en(ciGoldEnd));
    EXPECT_EQ(g.Status.Items[itDestructibleBall], 0);
    EXPECT_EQ(logged(), std::vector<int>{17});
    EXPECT_FALSE(locked());
  }
}

TEST_F(ItemUse, TheBallLeavesAWholeOctopusAlone) {
  // The octopus's nine cells in rows 2 to 4 above the hero, its bottom middle on cell 49.
  const int block[9] = {26, 27, 28, 37, 38, 39, 48, 49, 50};
  // The nine parts have consecutive codes, row by row. Cell 49 touches the hero, yet neither that
  // part nor the rest of the body may change.
  for (int i = 0; i < 9; ++i) g.cells()[block[i]] = static_cast<uint8_t>(ccOctopusBase + i);
  give(itDestructibleBall);
  use(itDestructibleBall);
  run();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(g.cells()[block[i]], ccOctopusBase + i);
  EXPECT_EQ(g.Status.Gold, 0);
}

TEST_F(ItemUse, TheVanishingDrawsTheFloorThroughGrowingMasksThenClearsTheCell) {
  g.cells()[49] = 67;
  give(itDestructibleBall);
  use(itDestructibleBall);
  // Taken as a list and not run, since the order of the queued steps is what is tested here.
  const std::vector<TScriptEntry> steps = script();
  std::vector<int> masks;
  // Stops one short of the end because the entry after each sprite frame is read as well.
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    if (steps[i].Kind != skSpriteFrame) continue;
    EXPECT_EQ(steps[i].Arg1, 49);
    EXPECT_EQ(steps[i - 2].Kind, skSound);
    EXPECT_EQ(steps[i - 2].Arg1, seOpen);
    // Its data entry names the floor as the sprite, and carries the monster's code.
    EXPECT_EQ(steps[i + 1].Kind, skPause);
    EXPECT_EQ(steps[i + 1].Arg2, ccFloor);
    EXPECT_EQ(steps[i + 1].Arg1, 67);
    masks.push_back(steps[i].Arg2);
  }
  // Nine frames, with mask numbers going up by 2 from 199 to 215.
  EXPECT_EQ(masks, (std::vector<int>{199, 201, 203, 205, 207, 209, 211, 213, 215}));
  // The cell is cleared quietly, then the panels, the message and the checks after a battle.
  ASSERT_GE(steps.size(), 5u);
  // Counts from the end of the script, so the number of animation steps before it does not matter.
  const TScriptEntry* end = &steps[steps.size() - 5];
  EXPECT_EQ(end[0].Kind, skSetCellQuiet);
  EXPECT_EQ(end[0].Arg1, 49);
  EXPECT_EQ(end[0].Arg2, ccFloor);
  EXPECT_EQ(end[1].Kind, skShowPanels);
  EXPECT_EQ(end[2].Kind, skStatusMessage);
  EXPECT_EQ(end[2].Arg1, 0);
  EXPECT_EQ(end[3].Kind, skSubCommand);
  EXPECT_EQ(end[3].Arg1, ssGuardCheck);
}

// The target cell is 120 minus the hero's cell, which turns (x, y) into (10 - x, 10 - y): cell 12
// at (1, 1) goes to 108 at (9, 9), and the centre 60 stays 60. Anything but plain floor there
// refuses the warp.
TEST_F(ItemUse, TheWarpStaffMirrorsTheHeroThroughTheCentreOntoPlainFloor) {
  struct Case {
    const char* what;
    int from, targetCode, uses;
    bool warps;
  };
  const Case cases[] = {
      {"corner to corner", 0, ccFloor, 3, true},
      {"the last use", 12, ccFloor, 1, true},
      {"the centre onto itself", 60, ccFloor, 2, true},
      {"an event floor in the way", 0, ccEventFloor, 3, false},
      {"an item in the way", 0, ccMagicKey, 3, false},
      {"a monster in the way", 14, 61, 3, false},
      {"a wall in the way", 14, 8, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    onFloor(5);
    at(c.from % 11, c.from / 11);
    g.cells()[120 - c.from] = static_cast<uint8_t>(c.targetCode);
    g.Status.Facing = fcLeft;
    g.Status.MoveLogLast = -1;
    give(itWarpStaff, c.uses);
    use(itWarpStaff);
    // Checked before run(): the hero has already moved and the controls are free, while the script
    // still has steps to play.
    EXPECT_FALSE(locked()) << "the staff unlocks at once";
    EXPECT_EQ(hero(), c.warps ? 120 - c.from : c.from);
    EXPECT_EQ(statusLine(), en(c.warps ? 189 : 195));
    run();
    // A refused warp costs no use, and the icon disappears when the count reaches 0.
    EXPECT_EQ(g.Status.Items[itWarpStaff], c.warps ? c.uses - 1 : c.uses);
    EXPECT_EQ(g.form.Image11.Visible, g.Status.Items[itWarpStaff] > 0);
    EXPECT_EQ(g.Status.Facing, fcLeft);
    EXPECT_EQ(g.cells()[120 - c.from], c.targetCode);
    EXPECT_EQ(logged(), std::vector<int>{18}) << "recorded also when refused";
    EXPECT_FALSE(locked());
  }
}

struct WingCase {
  const char* what;
  int slot, floor, rotation, chosen;
  int x, y;           // the hero on the turned floor
  // On a floor turned once, (2, 3) belongs to canonical (3, 8): x is taken from y, and y is 10 -
  // x, so the cell is 8 * 11 + 3 = 91. The wing must test this cell and not 35, the one he seems
  // to stand on.
  int canonical;      // his cell in the layout of the other floor
  int code;           // what that cell holds there
  bool flies;
  int rotationAfter;  // Rotation and ChosenRotation after
  std::vector<int> logged;
};
// The test library finds this by argument lookup and prints the case's name in place of its raw
// bytes.
void PrintTo(const WingCase& c, std::ostream* os) { *os << c.what; }

class Wing : public ItemUse, public ::testing::WithParamInterface<WingCase> {};

// The hero keeps his place and facing, and the highest floor reached is not raised by flying. A
// refused wing stays in the inventory. A refused flight up is still recorded as 19, while a
// refused flight down records nothing.
TEST_P(Wing, FliesOntoTheFreeCellUnderTheHero) {
  const WingCase& c = GetParam();
  TStatusBlock& s = g.Status;
  const bool up = c.slot == itWingUp;
  const int to = c.floor + (up ? 1 : -1);
  onFloor(c.floor);
  s.Rotation = c.rotation;
  s.ChosenRotation = c.chosen;
  at(c.x, c.y);
  s.Facing = fcRight;
  const int maxFloor = s.MaxFloor;
  // Everything else on the other floor is wall, so that only the right cell lets him through.
  if (validFloor(to)) {
    for (uint8_t& cell : g.Tower[static_cast<size_t>(to)].Cells) cell = ccWall;
    g.Tower[static_cast<size_t>(to)].Cells[c.canonical] = static_cast<uint8_t>(c.code);
  }
  give(c.slot);
  use(c.slot);
  EXPECT_FALSE(locked()) << "the wings unlock at once";
  const int text = c.flies ? (up ? 190 : 191) : (up ? 196 : 197);
  EXPECT_EQ(statusLine(), en(text));
  run();
  EXPECT_EQ(s.Floor, c.flies ? to : c.floor);
  EXPECT_EQ(s.Items[c.slot], c.flies ? 0 : 1);
  EXPECT_EQ(s.Rotation, c.rotationAfter);
  // A flight makes the floor's present turn the chosen one, so from floor 35 with turn 0 a chosen
  // 2 becomes 0. A refusal leaves the choice alone.
  EXPECT_EQ(s.ChosenRotation, c.flies ? c.rotationAfter : c.chosen);
  EXPECT_EQ(s.HeroX, c.x);
  EXPECT_EQ(s.HeroY, c.y);
  EXPECT_EQ(s.Facing, fcRight);
  EXPECT_EQ(s.MaxFloor, maxFloor);
  if (c.flies) {
    EXPECT_EQ(g.cells()[hero()], ccFloor) << "he stands on the cell found free";
  }
  EXPECT_EQ(statusLine(), en(text));
  EXPECT_EQ(logged(), c.logged);
  EXPECT_FALSE(locked());
}

// On a floor turned once, the hero at (2, 3), cell 35, stands on canonical cell 91.
INSTANTIATE_TEST_SUITE_P(
    UpAndDown, Wing,
    ::testing::Values(
        WingCase{"up from floor 1", itWingUp, 1, 0, 0, 5, 5, 60, ccFloor, true, 0, {19}},
        WingCase{"down from floor 1", itWingDown, 1, 0, 0, 5, 5, 60, ccFloor, true, 0, {20}},
        WingCase{"up from floor 43 onto floor 44", itWingUp, 43, 0, 0, 5, 5, 60, ccFloor, true, 0, {19}},
        WingCase{"up from floor 50 is refused", itWingUp, 50, 0, 0, 5, 5, 60, ccFloor, false, 0, {19}},
        WingCase{"down from floor 0 is refused, unrecorded", itWingDown, 0, 0, 0, 5, 5, 60, ccFloor, false, 0, {}},
        WingCase{"up into a wall is refused", itWingUp, 1, 0, 0, 5, 5, 60, ccWall, false, 0, {19}},
        WingCase{"down onto an item is refused, unrecorded", itWingDown, 1, 0, 0, 5, 5, 60, ccMagicKey, false, 0, {}},
        WingCase{"up onto an event floor is refused", itWingUp, 1, 0, 0, 5, 5, 60, ccEventFloor, false, 0, {19}},
        WingCase{"a turned floor tests the canonical cell", itWingUp, 1, 1, 1, 2, 3, 91, ccFloor, true, 1, {19}},
        WingCase{"a turned floor refuses on the canonical cell", itWingDown, 3, 1, 1, 2, 3, 91, ccWall, false, 1, {}},
        WingCase{"from floor 35 the flight goes on unturned", itWingDown, 35, 0, 2, 5, 5, 60, ccFloor, true, 0, {20}}),
    [](const auto& p) { return caseName(p.param.what); });

// The floors 15 and 35 show turn 0 while the player's choice may be 3. A refusal must not copy the
// 0 over that choice.
TEST_F(ItemUse, ARefusedWingOnTheFloorsThatNeverTurnKeepsTheChosenTurn) {
  for (int floor : {15, 35}) {
    for (int slot : {itWingUp, itWingDown}) {
      SCOPED_TRACE(std::to_string(floor) + (slot == itWingUp ? " up" : " down"));
      onFloor(floor);
      g.Status.Rotation = 0;
      g.Status.ChosenRotation = 3;
      const int to = floor + (slot == itWingUp ? 1 : -1);
      // The hero is at the centre, cell 60, which stays in place under every turn, so this wall
      // blocks him whichever turn is used.
      g.Tower[static_cast<size_t>(to)].Cells[60] = ccWall;
      give(slot);
      use(slot);
      run();
      EXPECT_EQ(g.Status.Floor, floor);
      EXPECT_EQ(g.Status.Rotation, 0);
      EXPECT_EQ(g.Status.ChosenRotation, 3);
    }
  }
}

// Here the hero's coordinates have to change: he leaves from cell 35 of the turned floor, and as
// floor 15 is shown unturned, he must arrive at 91 itself, which is (3, 8). Keeping (2, 3) would
// put him into a wall.
TEST_F(ItemUse, OntoAFloorThatNeverTurnsTheHeroLandsOnTheCellTheWingFoundFree) {
  // From floor 14 turned once, at (2, 3) on canonical cell 91, up to floor 15.
  onFloor(14);
  g.Status.Rotation = g.Status.ChosenRotation = 1;
  at(2, 3);
  for (uint8_t& cell : g.Tower[15].Cells) cell = ccWall;
  g.Tower[15].Cells[91] = ccFloor;
  give(itWingUp);
  use(itWingUp);
  run();
  EXPECT_EQ(g.Status.Floor, 15);
  EXPECT_EQ(g.Status.Rotation, 0);
  EXPECT_EQ(hero(), 91);
  EXPECT_EQ(g.cells()[hero()], ccFloor);
  EXPECT_EQ(g.Status.ChosenRotation, 1) << "the next floors turn as before";
}

TEST_F(ItemUse, TheSnowCrystalCoolsTheLavaBesideHimAndStays) {
  struct Case {
    const char* what;
    // The kind is the door animation expected for that side; it stays 0 and is not compared where
    // nothing cools.
    int x, y, cell, code, kind;
    bool cools;
  };
  const Case cases[] = {
      {"lava above", 5, 5, 49, ccLava, dkLavaAbove, true},
      {"lava on the left", 5, 5, 59, ccLava, dkLavaLeft, true},
      {"lava on the right", 5, 5, 61, ccLava, dkLavaRight, true},
      {"lava below", 5, 5, 71, ccLava, dkLavaBelow, true},
      {"the other lava code", 5, 5, 49, ccLavaVariant, 0, false},
      {"lava across the left edge", 0, 5, 54, ccLava, 0, false},
      {"lava a cell away", 5, 5, 38, ccLava, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    onFloor(5);
    at(c.x, c.y);
    g.cells()[c.cell] = static_cast<uint8_t>(c.code);
    g.Status.MoveLogLast = -1;
    give(itSnowCrystal);
    use(itSnowCrystal);
    ASSERT_FALSE(script().empty());
    EXPECT_EQ(script().front().Kind, skStatusMessage) << "the message comes first";
    using Doors = std::vector<std::pair<int, int>>;
    // Read before run(), while the animation steps are still in the script.
    EXPECT_EQ(doors(), (c.cools ? Doors{{c.cell, c.kind}} : Doors()));
    run();
    EXPECT_EQ(g.cells()[c.cell], c.cools ? int{ccFloor} : c.code);
    // The text about cooling is added to the first message when lava was found; otherwise the
    // first message stands alone.
    EXPECT_EQ(statusLine(), c.cools ? en(192) + en(198) : en(192));
    // The crystal is not used up, so its icon must be back and enabled after the script.
    EXPECT_EQ(g.Status.Items[itSnowCrystal], 1);
    EXPECT_TRUE(g.form.Image15.Visible && g.form.Image15.Enabled);
    EXPECT_EQ(logged(), std::vector<int>{22});
    EXPECT_FALSE(locked());
  }
}

// All four sides are handled in one use, each with the animation of its own side, and one after
// the other.
TEST_F(ItemUse, LavaOnEverySideCoolsAboveLeftRightBelow) {
  put({{49, ccLava}, {59, ccLava}, {61, ccLava}, {71, ccLava}});
  give(itSnowCrystal);
  use(itSnowCrystal);
  EXPECT_EQ(doors(), (std::vector<std::pair<int, int>>{
                         {49, dkLavaAbove}, {59, dkLavaLeft}, {61, dkLavaRight}, {71, dkLavaBelow}}));
  run();
  for (int cell : {49, 59, 61, 71}) EXPECT_EQ(g.cells()[cell], ccFloor) << cell;
}

// The doors lie anywhere on the floor, far from the hero, and open from the lowest cell to the
// highest: 3, 57, 100. The other doors, the gate and the bars keep their codes.
TEST_F(ItemUse, TheMagicKeyOpensEveryYellowDoorOfTheFloorInCellOrder) {
  put({{100, ccYellowDoor}, {3, ccYellowDoor}, {10, ccBlueDoor}, {20, ccRedDoor}, {30, ccGate},
       {40, ccPrisonBars}, {57, ccYellowDoor}});
  give(itMagicKey);
  use(itMagicKey);
  EXPECT_EQ(doors(), (std::vector<std::pair<int, int>>{{3, dkYellowDoor}, {57, dkYellowDoor}, {100, dkYellowDoor}}));
  run();
  for (const auto& [cell, code] : Cells{{100, ccFloor}, {3, ccFloor}, {57, ccFloor}, {10, ccBlueDoor},
                                        {20, ccRedDoor}, {30, ccGate}, {40, ccPrisonBars}})
    EXPECT_EQ(g.cells()[cell], code) << cell;
  EXPECT_EQ(g.Status.Items[itMagicKey], 0);
  EXPECT_EQ(statusLine(), en(193));
  EXPECT_EQ(logged(), std::vector<int>{23});
  EXPECT_FALSE(locked());
}

// The key is spent although it opened nothing, and no door animation is queued.
TEST_F(ItemUse, TheMagicKeyWithoutYellowDoorsOnlyShowsItsMessage) {
  g.cells()[10] = ccBlueDoor;
  give(itMagicKey);
  use(itMagicKey);
  EXPECT_TRUE(doors().empty());
  run();
  EXPECT_EQ(g.cells()[10], ccBlueDoor);
  EXPECT_EQ(g.Status.Items[itMagicKey], 0);
  EXPECT_EQ(statusLine(), en(193));
}

// The whole floor is searched, not just the cells beside the hero. Cell 11 comes before cell 1
// because column 0 is finished first; a search row by row would give 0, 1, 11. The walls with
// codes 9 and 10 stay.
TEST_F(ItemUse, TheSuperMattockFellsEveryPlainWallColumnByColumn) {
  put({{0, 8}, {1, 8}, {11, 8}, {120, 8}, {13, 8}, {2, 9}, {3, 10}, {70, 8}});
  give(itSuperMagicMattock);
  use(itSuperMagicMattock);
  std::vector<int> order;
  for (const TScriptEntry& e : script())
    if (e.Kind == skSetCell) order.push_back(e.Arg1);
  // Column 0 from the top (0, 11), column 1 (1), column 2 (13), column 4 (70), column 10 (120).
  EXPECT_EQ(order, (std::vector<int>{0, 11, 1, 13, 70, 120}));
  run();
  for (int cell : {0, 1, 11, 13, 70, 120}) EXPECT_EQ(g.cells()[cell], ccFloor) << cell;
  EXPECT_EQ(g.cells()[2], 9);
  EXPECT_EQ(g.cells()[3], 10);
  EXPECT_EQ(g.Status.Items[itSuperMagicMattock], 0);
  EXPECT_EQ(statusLine(), en(194));
  EXPECT_EQ(logged(), std::vector<int>{24});
  EXPECT_FALSE(locked());
}

// The item cursor on the keys of keyboard control.
struct Cursor : ItemUse {
  // The base fixture puts the orb in, and here it would be a held slot the cursor could stop on.
  Cursor() { g.Status.Items[itOrbOfHero] = 0; }
  // Replaces the whole inventory, so the slots named are the only places where the cursor can
  // rest.
  void hold(const std::vector<int>& slots) {
    for (int32_t& v : g.Status.Items) v = 0;
    for (int k : slots) g.Status.Items[k] = 1;
    itemdisp(g);
    itemlive(g);
  }
  // The frame has to lie exactly over the slot's icon, besides the slot number being right.
  void expectOn(int slot) {
    EXPECT_EQ(g.ItemCursor, slot);
    EXPECT_TRUE(g.form.Image22.Visible);
    EXPECT_EQ(g.form.Image22.Left, g.form.itemIcon(slot).Left);
    EXPECT_EQ(g.form.Image22.Top, g.form.itemIcon(slot).Top);
  }
};

// Slots are in rows of three, so left and right step by 1 and up and down by 3, around slots 0 to
// 14. Down from 1 passes 4 and 7 and stops at 10. Left from 10 with just 0 and 10 held tries 9, 8,
// 7, 6 and 5, then searches forward from 5 and comes back to 10.
TEST_F(Cursor, ArrowsMoveItPastEmptySlotsAndWrap) {
  struct Case {
    const char* what;
    std::vector<int> held;
    int from, key, to;
  };
  const Case cases[] = {
      {"one item, right", {6}, 6, kVkRight, 6},
      {"one item, left", {6}, 6, kVkLeft, 6},
      {"one item, up", {6}, 6, kVkUp, 6},
      {"one item, down", {6}, 6, kVkDown, 6},
      {"right over empty slots", {0, 5}, 0, kVkRight, 5},
      {"down keeps its column", {1, 8, 10}, 1, kVkDown, 10},
      {"up keeps its column", {2, 7, 11}, 11, kVkUp, 2},
      {"left from the first slot wraps to the last", {0, 14}, 0, kVkLeft, 14},
      {"up from the top row wraps to the bottom", {1, 13}, 1, kVkUp, 13},
      // Four more steps without an item, then the next held slot from there on.
      {"left gives up after four empty slots", {0, 10}, 10, kVkLeft, 10},
      {"down round the column back to the start", {0, 4}, 0, kVkDown, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hold(c.held);
    g.ItemCursor = c.from;
    formkeydown(g, kVkEnter);
    expectOn(c.from);
    ASSERT_EQ(g.ItemCursorMode, 1);
    // While the cursor is shown, the arrows belong to it, so the hero must not take a step.
    const int x = g.Status.HeroX, y = g.Status.HeroY;
    formkeydown(g, c.key);
    expectOn(c.to);
    EXPECT_EQ(g.Status.HeroX, x);
    EXPECT_EQ(g.Status.HeroY, y);
    formkeydown(g, kVkEscape);
    EXPECT_FALSE(g.form.Image22.Visible);
  }
}

// The search goes forward from the remembered slot: 2 leads to 7, and 13 passes the empty 14 and
// wraps to 7, not back to 12.
TEST_F(Cursor, EnterShowsItOnTheNextHeldSlot) {
  hold({7, 12});
  g.ItemCursor = 2;
  formkeydown(g, kVkEnter);
  expectOn(7);
  formkeydown(g, kVkEscape);
  g.ItemCursor = 13;
  formkeydown(g, kVkEnter);
  expectOn(7);  // on from the last slot to the first
}

// The first Enter shows the cursor and the second acts on its slot. For a passive item that just
// closes the cursor, without a prompt and without locking the game.
TEST_F(Cursor, EnterOnTheCursorOpensThePromptOfAUsableItemOnly) {
  for (int slot = 3; slot < 15; ++slot) {
    SCOPED_TRACE(slot);
    hold({slot});
    g.ItemCursor = slot;
    formkeydown(g, kVkEnter);
    expectOn(slot);
    formkeydown(g, kVkEnter);
    const bool usable = !passiveItem(slot);
    EXPECT_EQ(g.form.Button37.Visible, usable);
    EXPECT_EQ(locked(), usable);
    if (usable) {
      EXPECT_EQ(g.PendingItem, slot + 1);
      // Closes the prompt, as the game would otherwise stay locked for the next slot.
      click(g.form.Button37);
    }
    EXPECT_FALSE(g.form.Image22.Visible);
    EXPECT_EQ(g.ItemCursorMode, 0);
    g.PendingItem = 0;
  }
}

// Black in mask 197 turns white in the result, and white lets the slot's picture show through. For
// slot 5 that picture is 167 + 5 = 172. The border is two pixels wide, so (2, 2) is already inside
// it.
TEST_F(Cursor, TheFrameIsDrawnInWhiteOverTheSlotsCursorPicture) {
  // A sheet of 200 pictures: each a flat colour of its own, the frame's mask 197 black on a
  // two-pixel border.
  qp::Picture sheet(32 * 20, 32 * 10);
  for (int n = 0; n < 200; ++n)
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const bool border = x < 2 || y < 2 || x >= 30 || y >= 30;
        // The number of the picture goes into its colour, so a wrong picture gives a wrong pixel.
        const uint32_t colour = n == 197 ? (border ? qp::kBlack : qp::kWhite) : 0x00203040u + 0x0101u * n;
        sheet.setPixel(32 * (n % 20) + x, 32 * (n / 20) + y, colour);
      }
  // The sheet has to be in place before Enter, when the cursor's picture is drawn from it.
  g.ImageList1 = qp::PictureList(sheet, 32, 200);
  hold({5});
  g.ItemCursor = 5;
  formkeydown(g, kVkEnter);
  const qp::Picture& shown = g.form.Image22.Picture;
  ASSERT_EQ(shown.width(), 32);
  ASSERT_EQ(shown.height(), 32);
  EXPECT_EQ(shown.pixel(0, 0), qp::kWhite);
  EXPECT_EQ(shown.pixel(31, 16), qp::kWhite);
  EXPECT_EQ(shown.pixel(16, 16), 0x00203040u + 0x0101u * (167 + 5));
  EXPECT_EQ(shown.pixel(2, 2), 0x00203040u + 0x0101u * (167 + 5));
}

}  // namespace
