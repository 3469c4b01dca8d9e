// The monster panel, and the list of a floor's monsters with the damage each fight would cost.
#include <string>
#include <utility>
#include <vector>

#include "encounters/battle.h"
#include "encounters/monster_list.h"
#include "game_fixture.h"
#include "state/catalogue.h"
#include "state/uilock.h"
#include "view/panels.h"
#include "view/fixture_sheets.h"

using namespace q;

namespace {

// The list's rows 1..7: the name edit, the value edits and the forecast edit of each.
constexpr int kName[7] = {13, 15, 17, 19, 21, 23, 25};
// Each row runs name, life, offense, defense, gold, forecast, so row 1 has its life in Edit14 and
// its forecast in Edit27. The numbers follow no formula, so they must be looked up here; the first
// column repeats kName.
constexpr int kRowEdits[7][6] = {{13, 14, 1, 2, 3, 27},    {15, 16, 4, 5, 6, 28},    {17, 18, 7, 9, 10, 29},
                                 {19, 20, 11, 12, 34, 30}, {21, 22, 35, 36, 37, 31}, {23, 24, 38, 39, 40, 32},
                                 {25, 26, 41, 42, 43, 33}};

// The stored code of a kind, as the tower holds it.
int codeOf(int kind) {
  // Two codes per kind: kind 0 is 61 and kind 17 is 95. The octopus and the dragon cover several
  // cells and are known by their core alone, since 97, where this formula would put kind 18, is
  // only an outer octopus cell. From kind 20 the pairs resume at 133.
  if (kind < 18) return 2 * kind + 61;
  if (kind == 18) return ccOctopusCore;
  if (kind == 19) return ccDragonCore;
  return 2 * kind + 93;
}

// Holds one orb and refreshes the item display before each test, so that the orb's picture is
// there for open() to click, then lays bare floor so that only the cells a test names can reach
// the list.
struct MonsterList : GameTest {
  MonsterList() {
    g.Language = 1;
    g.Status.Items[itOrbOfHero] = 1;
    itemdisp(g);
    itemlive(g);
    for (uint8_t& c : g.floorRecord().Cells) c = ccFloor;
  }
  // The cast is unchecked and the lookup is dereferenced at once, so the number must belong to an
  // existing Edit.
  qp::Edit& edit(int n) { return static_cast<qp::Edit&>(*g.form.control("Edit" + std::to_string(n))); }
  qp::Image& image(int n) { return static_cast<qp::Image&>(*g.form.control("Image" + std::to_string(n))); }
  // The floor's cells given as (cell, code), and the list opened by a click on the orb.
  void open(const std::vector<std::pair<int, int>>& cells) {
    // Cells are only added, never cleared: a test that opens the list twice must lay bare floor in
    // between.
    for (const auto& [cell, code] : cells) g.cells()[cell] = static_cast<uint8_t>(code);
    // A failed ASSERT leaves only this helper, not the calling test, whose own checks then run
    // against a list that was never opened.
    ASSERT_TRUE(g.form.Image6.Visible && g.form.Image6.Enabled);
    g.form.Image6.OnClick();
  }
  // The names the rows show, in row order.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int n : kName)
      if (edit(n).Visible) out.push_back(edit(n).Text);
    return out;
  }
  std::vector<std::string> namesOf(const std::vector<int>& kinds) {
    std::vector<std::string> out;
    // Names sit in the catalogue from 94 on in kind order: kind 9 is text 103.
    for (int k : kinds) out.push_back(catalogueText(1, 94 + k));
    return out;
  }
};

TEST_F(MonsterList, ListsTheFloorsKindsOnceEachInCellOrderSevenAtMost) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> cells;
    std::vector<int> listed;
  };
  std::vector<std::pair<int, int>> eight, nine;
  for (int k = 0; k < 8; ++k) eight.push_back({10 * k, codeOf(k)});
  nine = eight;
  // Past the seventh kind the scan still meets a repeat of a listed kind and then a new one;
  // neither may change the full list.
  nine.push_back({100, codeOf(0)});
  nine.push_back({110, codeOf(20)});
  const Case cases[] = {
      {"an empty floor", {}, {}},
      {"in cell order, each kind once", {{10, codeOf(3)}, {5, codeOf(0)}, {20, codeOf(3)}, {30, codeOf(1)}}, {0, 3, 1}},
      {"the octopus by its core", {{2, 97}, {3, 98}, {4, 99}, {13, 100}, {14, 101}, {15, 102}, {24, 103}, {25, 104}, {26, 105}},
       {18}},
      {"tentacles without the core", {{2, 97}, {26, 105}}, {}},
      {"the dragon by its core", {{40, 115}, {62, ccDragonCore}, {63, 123}}, {19}},
      {"the kinds of the upper floors", {{0, 133}, {1, ccGateKeeperA}, {2, ccMagicianA}}, {20, 32, 29}},
      {"an eighth kind is not listed", eight, {0, 1, 2, 3, 4, 5, 6}},
      {"nor is any kind once the list is full", nine, {0, 1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (uint8_t& cell : g.floorRecord().Cells) cell = ccFloor;
    open(c.cells);
    EXPECT_EQ(names(), namesOf(c.listed));
    // The row counter is one-based and names the next free row: 1 for an empty floor, 4 after
    // three kinds, 8 when full.
    EXPECT_EQ(g.MonsterListRow, static_cast<int>(c.listed.size()) + 1);
    for (size_t r = 0; r < c.listed.size(); ++r) EXPECT_EQ(g.MonsterListKinds[r], c.listed[r]) << "row " << r + 1;
    for (size_t r = c.listed.size(); r < 7; ++r) {
      for (int e : kRowEdits[r]) EXPECT_EQ(edit(e).Text, "") << "row " << r + 1;
      EXPECT_FALSE(image(24 + static_cast<int>(r)).Visible) << "row " << r + 1;
      EXPECT_FALSE(image(35 + static_cast<int>(r)).Visible) << "row " << r + 1;
    }
    EXPECT_TRUE(g.form.Panel1.Visible);
    EXPECT_TRUE(g.form.Button36.Visible);
    EXPECT_EQ(g.form.ActiveControl, &g.form.Button36);
    // Still one line although the list is reopened for every case: the heading is replaced, not
    // appended.
    ASSERT_EQ(g.form.RichEdit1.Lines.size(), 1u);
    EXPECT_EQ(g.form.RichEdit1.Lines[0], catalogueText(1, 180));
    // Closing blanks the rows and lifts the lock, so nothing of this case is left for the next
    // one.
    g.form.Button36.OnClick();
  }
}

// A full list takes no more kinds: no eighth row is written, and the row count stays at full.
TEST_F(MonsterList, AFullListTakesNoMoreKinds) {
  std::vector<std::pair<int, int>> seven;
  for (int k = 0; k < 7; ++k) seven.push_back({k, codeOf(k)});
  open(seven);
  std::vector<std::string> before;
  for (const auto& row : kRowEdits)
    for (int e : row) before.push_back(edit(e).Text);
  // None of these kinds is among the listed 0 to 6, so it is the full list that turns them away
  // and not the check for repeats. The kind is handed over in MaskIndex, without a scan of the
  // floor.
  for (int kind : {9, 20, 32}) {
    g.MaskIndex = kind;
    yousya(g);
  }
  std::vector<std::string> after;
  for (const auto& row : kRowEdits)
    for (int e : row) after.push_back(edit(e).Text);
  EXPECT_EQ(after, before);
  EXPECT_EQ(g.MonsterListRow, 8);
  EXPECT_EQ(g.MonsterListKinds[6], 6);
}

// A row's values in this lap and the forecast, as the battle's own arithmetic gives it.
TEST_F(MonsterList, ARowShowsTheValuesOfTheLapAndTheForecastOfTheFight) {
  struct Case {
    const char* what;
    int kind, lap, heroLife, offense, defense, cross;
    const char* life;
    const char* monsterOffense;
    const char* monsterDefense;
    const char* gold;
    std::string forecast;
  };
  const std::string expect = catalogueText(1, 184) + " ";
  const Case cases[] = {
      // Green slime 35/18/1/1: h = 99, one blow, nothing taken; h = 9, four blows, 3 x 8.
      {"one blow costs nothing", 0, 0, 1000, 100, 10, 0, "35", "18", "1", "1", expect + "0"},
      {"a fight he wins", 0, 0, 1000, 10, 10, 0, "35", "18", "1", "1", expect + "24"},
      {"a fight he would lose", 0, 0, 24, 10, 10, 0, "35", "18", "1", "1", expect + "24"},
      // Bat 35/38/3/3 with his offense at its defense: no blow of his can hurt it.
      {"offense equal to its defense", 3, 0, 1000, 3, 10, 0, "35", "38", "3", "3", catalogueText(1, 185)},
      // The second lap: 1050/1140/90, gold 3; h = 10, 105 blows, 104 x 1130.
      {"thirty times in the second lap, the gold not", 3, 29, 1000, 100, 10, 0, "1050", "1140", "90", "3", expect + "117520"},
      // Zombie 260/85/5: the cross would double his blow in the fight; the forecast never does.
      {"the cross ignored", 12, 0, 1000, 65, 10, 1, "260", "85", "5", "18", expect + "300"},
      // Zeno in the second lap 240000/150000/30000: h = 1, 240000 blows of 150000.
      {"a fight past the 32-bit range", 15, 29, 1000, 30001, 0, 0, "240000", "150000", "30000", "500",
       expect + "35999850000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lap is 29 in the second lap, and the values are multiplied by Lap + 1: the bat's life of 35
    // becomes 1050.
    g.Status.Lap = c.lap;
    g.Status.Offense = c.offense;
    g.Status.Defense = c.defense;
    g.Status.Life = c.heroLife;
    // With the zombie a blow takes 60, so 260 needs five blows and the four answers of 75 cost
    // 300. A doubled blow of 120 would need three and give 150.
    g.Status.Items[itCross] = c.cross;
    for (uint8_t& cell : g.floorRecord().Cells) cell = ccFloor;
    open({{60, codeOf(c.kind)}});
    const int* row = kRowEdits[0];
    EXPECT_EQ(edit(row[0]).Text, catalogueText(1, 94 + c.kind));
    EXPECT_EQ(edit(row[1]).Text, c.life);
    EXPECT_EQ(edit(row[2]).Text, c.monsterOffense);
    EXPECT_EQ(edit(row[3]).Text, c.monsterDefense);
    EXPECT_EQ(edit(row[4]).Text, c.gold);
    EXPECT_EQ(edit(row[5]).Text, c.forecast);
    // The battle works out the same fight on its own, which ties the two forecasts together. This
    // has to come before OK is clicked, because closing empties the row.
    g.MonsterKind = c.kind;
    obudameiji(g);
    EXPECT_EQ(edit(row[5]).Text, g.ForecastText) << "the battle's forecast";
    g.form.Button36.OnClick();
  }
}

TEST_F(MonsterList, OpensOnlyWhileTheOrbRecordsAndLocksTheInterface) {
  // Any count other than the 1 set below would not do here: with 2 the click places the controls
  // but shows no panel and leaves the idle clock running.
  g.Status.Items[itOrbOfHero] = 2;
  g.cells()[60] = static_cast<uint8_t>(codeOf(0));
  img6work(g);
  EXPECT_FALSE(g.form.Panel1.Visible);
  EXPECT_TRUE(g.Timer1.enabled());
  EXPECT_FALSE(g.Timer5.enabled());
  // Laid out all the same: centred over the floor, OK in the strip below the last row.
  const qp::Control* placed[] = {&g.form.Panel1, &g.form.Button36, &g.form.RichEdit1};
  // Left, top, width, height. The text keeps 16 pixels from both sides of the panel: 225 - 209,
  // and 599 - 583.
  const std::vector<int> bounds[] = {{209, 24, 390, 397}, {483, 384, 96, 25}, {225, 32, 358, 56}};
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ((std::vector<int>{placed[i]->Left, placed[i]->Top, placed[i]->Width, placed[i]->Height}), bounds[i])
        << placed[i]->name();

  g.Status.Items[itOrbOfHero] = 1;
  img6work(g);
  EXPECT_TRUE(g.form.Panel1.Visible);
  EXPECT_FALSE(g.Timer1.enabled()) << "the idle clock rests";
  EXPECT_TRUE(g.Timer5.enabled());
  EXPECT_TRUE(locked());
}

TEST_F(MonsterList, ThePicturesBlinkUntilOkClosesTheList) {
  // The sheets must be in place before the list opens, as the rows take their pictures from them.
  fixture::install(g, fixture::makeSheets());
  open({{3, codeOf(0)}, {4, ccOctopusCore}});
  const int a[2] = {24, 25}, b[2] = {66, 67};
  const int first[2] = {60, 103}, second[2] = {61, 112};  // the octopus core's partner is 9 on
  for (int r = 0; r < 2; ++r) {
    qp::Image& ia = image(a[r]);
    qp::Image& ib = image(b[r]);
    EXPECT_EQ(ia.Left, 16);
    EXPECT_EQ(ia.Top, edit(kName[r]).Top);
    EXPECT_EQ((std::vector<int>{ib.Left, ib.Top}), (std::vector<int>{ia.Left, ia.Top}));
    EXPECT_EQ(ia.Width, 40);
    EXPECT_EQ(ia.Picture.pixel(16, 16), g.ImageList1.tile(first[r])->pixel(16, 16)) << "row " << r + 1;
    EXPECT_EQ(ib.Picture.pixel(16, 16), g.ImageList1.tile(second[r])->pixel(16, 16)) << "row " << r + 1;
  }
  // Each pass checks one phase and then lets one Timer5 interval go by, so four passes cover two
  // full blinks and end with the first pictures due again.
  for (int blink = 0; blink < 4; ++blink) {
    SCOPED_TRACE(blink);
    for (int r = 0; r < 2; ++r) {
      EXPECT_EQ(image(a[r]).Visible, blink % 2 == 0);
      EXPECT_EQ(image(b[r]).Visible, blink % 2 == 1);
    }
    // Row 3 holds no monster, and the blink must not bring up its pictures in either phase.
    EXPECT_FALSE(image(26).Visible || image(68).Visible) << "an empty row stays empty";
    host.advance(g.Timer5.interval());
  }

  g.form.Button36.OnClick();
  for (int n : {24, 25, 66, 67, 35, 42, 49, 56, 36}) EXPECT_FALSE(image(n).Visible) << "Image" << n;
  for (int e : kRowEdits[0]) {
    EXPECT_FALSE(edit(e).Visible);
    EXPECT_EQ(edit(e).Text, "");
  }
  EXPECT_FALSE(g.form.Panel1.Visible);
  EXPECT_FALSE(g.form.Button36.Visible);
  EXPECT_FALSE(g.form.RichEdit1.Visible);
  // The list borrows this text box and moves it over the panel; closing has to put it back in its
  // own place.
  EXPECT_EQ((std::vector<int>{g.form.RichEdit1.Left, g.form.RichEdit1.Top}), (std::vector<int>{125, 0}));
  EXPECT_FALSE(g.Timer5.enabled());
  EXPECT_TRUE(g.Timer1.enabled());
  EXPECT_FALSE(locked());
}

TEST_F(MonsterList, ThePanelShowsTheMonsterAheadInThisLapOrItsLabels) {
  struct Case {
    int kind, lap;
    std::vector<std::string> shown;  // name, life, offense, defense, gold
  };
  // Kind -1 means no monster ahead, and the fields fall back to their labels. In the second lap
  // kind 9 has 55 x 30 = 1650 life, while its gold stays 8.
  const Case cases[] = {
      {-1, 0, {catalogueText(1, 351), catalogueText(1, 214), catalogueText(1, 215), catalogueText(1, 216), catalogueText(1, 268)}},
      {9, 0, {catalogueText(1, 103), "55", "52", "12", "8"}},
      {9, 29, {catalogueText(1, 103), "1650", "1560", "360", "8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    g.Status.Lap = c.lap;
    g.MonsterKind = c.kind;
    // Hidden beforehand, so that finding it visible afterwards proves the call itself shows it.
    g.form.Image31.Visible = false;
    monshyouji(g);
    // Listed in the order of the expected texts, which is not the order of the memo numbers.
    const qp::Memo* memos[5] = {&g.form.Memo8, &g.form.Memo5, &g.form.Memo6, &g.form.Memo7, &g.form.Memo13};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(memos[i]->text(), c.shown[static_cast<size_t>(i)]) << memos[i]->name();
    EXPECT_TRUE(g.form.Image31.Visible);
  }
}

}  // namespace
