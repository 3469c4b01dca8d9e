// The orbs' lists: the wisdom list's texts heard again, the flying list's floors and landings.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "encounters/orbs.h"
#include "floor/turn.h"
#include "script/newgame.h"
#include "state/catalogue.h"
#include "state/uilock.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/panels.h"
#include "view/view_fixture.h"

using namespace q;

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (size_t i = 0; i < lines.size(); ++i) s += (i ? "\n" : "") + lines[i];
  return s;
}

struct Orbs : viewtest::ViewTest {
  Orbs() {
    g.Language = 1;
    for (int slot : {itOrbOfHero, itOrbOfWisdom, itOrbOfFlying}) g.Status.Items[slot] = 1;
    itemdisp(g);
    itemlive(g);
  }
  TStatusBlock& s() { return g.Status; }

  // The hero on `floor` (turned by `rotation`) at `cell`, by default where he arrives coming up
  // (beside the stairs down), drawn standing; the interface his.
  void standOn(int floor, int maxFloor, int rotation = 0, int cell = -1) {
    turnmodosu(g);
    s().Floor = floor;
    s().MaxFloor = maxFloor;
    s().ChosenRotation = rotation;
    turnwork(g);
    placeHero(cell < 0 ? g.floorRecord().UpArrivalCell : kturn(g, cell), fcUp);
    mhyouji(g);
    g.DrawX = anchorX(heroCell());
    g.DrawY = anchorY(heroCell());
    yusyahyouji1(g);
    itemdisp(g);
    itemlive(g);
  }
  // A click as the player gives it: only on a shown, enabled control.
  void click(qp::Control& c) {
    ASSERT_TRUE(c.Visible && c.Enabled) << c.name() << " cannot be clicked";
    c.OnClick();
  }
  void openFlying() {
    click(g.form.Image4);
    ASSERT_TRUE(g.form.Button35.Visible) << "the flying list opens on floor " << s().Floor;
  }
  // OK, and the landing's script run out.
  void ok() {
    click(g.form.Button35);
    while (g.Timer2.enabled()) tick();
  }
  // The frames hold the hero at his cell and nothing else over the backgrounds: no picture of him
  // left behind anywhere.
  void expectHeroOnlyAtHisCell(const std::string& what) {
    const viewtest::Difference d = viewtest::differences(g.FrameA, g.BackFrameA);
    const qp::Rect box = viewtest::boxOf(heroCell());
    EXPECT_GT(d.count, 0) << what << ": the hero is drawn";
    EXPECT_TRUE(d.box.left >= box.left && d.box.top >= box.top && d.box.right <= box.right && d.box.bottom <= box.bottom)
        << what << ": the frame differs from its background in " << d.text();
  }
};

// The floors of a text like "1-30,45" as a set.
std::set<int> floors(const std::string& text) {
  std::set<int> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(at, end - at);
    const size_t dash = part.find('-');
    const int from = std::stoi(part.substr(0, dash));
    const int to = dash == std::string::npos ? from : std::stoi(part.substr(dash + 1));
    for (int n = from; n <= to; ++n) out.insert(n);
    at = end + 1;
  }
  return out;
}

TEST_F(Orbs, TheFlyingListOffersTheFloorsReachedBut44OnlyFromItAnd50Never) {
  struct Case {
    const char* what;
    int floor, maxFloor, cell;
    const char* enabled;
  };
  const Case cases[] = {
      {"the first floor only", 1, 1, -1, "1"},
      {"from the vault below it", 0, 5, 11, "1-5"},
      {"up to the highest floor reached", 20, 30, -1, "1-30"},
      {"44 passed by the stairs", 45, 49, -1, "1-43,45-49"},
      {"44 while he stands on it", 44, 49, 21, "1-49"},
      {"never 50", 49, 50, -1, "1-43,45-49"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standOn(c.floor, c.maxFloor, 0, c.cell);
    openFlying();
    const std::set<int> want = floors(c.enabled);
    for (int n = 1; n <= 50; ++n) {
      const qp::Button& b = listButton(g.form, n);
      EXPECT_TRUE(b.Visible) << "floor " << n;
      EXPECT_EQ(b.Enabled, want.count(n) == 1) << "floor " << n;
      EXPECT_EQ(b.Caption, std::to_string(n));
    }
    EXPECT_EQ(g.form.ActiveControl, &listButton(g.form, std::max(c.floor, 1))) << "his floor's button has the focus";
    EXPECT_EQ(s().HeroHidden, 1);
    EXPECT_TRUE(locked());
    ok();
  }
}

TEST_F(Orbs, TheListsLieUnderTheirOrbs) {
  struct Place {
    int n, left, top, width, height;
  };
  standOn(1, 50);
  openFlying();
  // Ten rows of five from under the orb of flying, 24 pixels to its left; OK below the fifth column.
  const Place flying[] = {{1, 56, 224, 20, 20}, {5, 136, 224, 20, 20}, {25, 136, 304, 20, 20},
                          {28, 96, 324, 20, 20}, {29, 116, 324, 20, 20}, {50, 136, 404, 20, 20}};
  for (const Place& p : flying) {
    const qp::Button& b = listButton(g.form, p.n);
    EXPECT_EQ((std::vector<int>{b.Left, b.Top, b.Width, b.Height}), (std::vector<int>{p.left, p.top, p.width, p.height}))
        << "floor " << p.n;
  }
  const std::pair<int, const char*> names[] = {{1, "Button11"}, {24, "Button34"}, {25, "Button3"},
                                               {28, "Button6"},  {29, "Button43"}, {50, "Button64"}};
  for (const auto& [n, name] : names) EXPECT_EQ(listButton(g.form, n).name(), name);
  const qp::Button& okButton = g.form.Button35;
  EXPECT_EQ((std::vector<int>{okButton.Left, okButton.Top, okButton.Width, okButton.Height}),
            (std::vector<int>{116, 424, 40, 20}));
  ok();
  click(g.form.Image5);
  // Six rows of four from the item panel's left edge under the orb of wisdom; OK below the fourth.
  const Place wisdom[] = {{1, 16, 224, 24, 24}, {4, 88, 224, 24, 24}, {24, 88, 344, 24, 24}};
  for (const Place& p : wisdom) {
    const qp::Button& b = listButton(g.form, p.n);
    EXPECT_EQ((std::vector<int>{b.Left, b.Top, b.Width, b.Height}), (std::vector<int>{p.left, p.top, p.width, p.height}))
        << "entry " << p.n;
    EXPECT_TRUE(b.ShowHint);
  }
  EXPECT_EQ((std::vector<int>{okButton.Left, okButton.Top, okButton.Width, okButton.Height}),
            (std::vector<int>{64, 368, 48, 24}));
  EXPECT_FALSE(g.form.Button3.Visible) << "the wisdom list has 24 entries";
}

TEST_F(Orbs, AFloorButtonShowsItsFloorWithoutTheHero) {
  standOn(10, 30);
  const int hero = heroCell();
  openFlying();
  click(listButton(g.form, 20));
  EXPECT_EQ(s().Floor, 20);
  EXPECT_EQ(heroCell(), hero);
  EXPECT_EQ(viewtest::differences(g.FrameA, g.BackFrameA).count, 0) << "no hero in the floor shown";
  EXPECT_NE(g.form.Memo11.text().find("20"), std::string::npos);
  EXPECT_TRUE(g.form.Button35.Visible);
  EXPECT_TRUE(locked());
  g.Timer1.OnTimer();
  g.Timer1.OnTimer();
  EXPECT_EQ(viewtest::differences(g.FrameA, g.BackFrameA).count, 0) << "nor does the idle clock draw him";
}

// Where he lands, and what the move log records of it.
struct LandingCase {
  const char* what;
  int from, maxFloor, rotation;
  int cell;                // where he stands, -1 for where he arrives coming up
  std::vector<int> shown;  // the floor buttons pressed, in order
  int floor;
  int side;      // 1 his floor's arrival cell coming up, 2 coming down, 0 his own cell
  int recorded;  // the flight's code, 0 for none
};
void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.what; }

class Landing : public Orbs, public ::testing::WithParamInterface<LandingCase> {};

// And the recorded code, replayed from where he flew, lands him the same: floor, cell, facing,
// side, tower and the floor picture under him.
TEST_P(Landing, OnTheArrivalCellOfTheSide) {
  const LandingCase& c = GetParam();
  standOn(c.from, c.maxFloor, c.rotation, c.cell);
  const int start = heroCell();
  s().MoveLogLast = 3;
  g.MoveLog[3] = 1;
  const TStatusBlock before = s();
  const TTower tower = g.Tower;
  openFlying();
  for (int n : c.shown) click(listButton(g.form, n));
  ok();
  EXPECT_EQ(s().Floor, c.floor);
  EXPECT_EQ(s().FlightState, c.side);
  const TFloorRecord& canonical = initialTower()[static_cast<size_t>(c.floor)];
  int cell = c.side == 1 ? canonical.UpArrivalCell : canonical.DownArrivalCell;
  for (int i = 0; i < c.rotation; ++i) cell = kturnMap(cell);
  EXPECT_EQ(heroCell(), c.side == 0 ? start : cell);
  if (c.recorded == 0) {
    EXPECT_EQ(s().MoveLogLast, 3) << "nothing recorded";
  } else {
    EXPECT_EQ(s().MoveLogLast, 4);
    EXPECT_EQ(g.MoveLog[4], c.recorded);
  }
  EXPECT_EQ(s().HeroHidden, 0);
  EXPECT_EQ(g.form.Edit8.Text, catalogueText(1, 150));
  EXPECT_FALSE(g.form.Button35.Visible);
  EXPECT_FALSE(listButton(g.form, 50).Visible);
  EXPECT_FALSE(locked());
  expectHeroOnlyAtHisCell(c.what);
  if (c.recorded == 0) return;

  const TStatusBlock played = s();
  const TTower playedTower = g.Tower;
  const qp::Picture playedBackground = g.BackFrameA;
  s() = before;
  g.Tower = tower;
  s().PlaybackSegment = 1;
  g.form.Edit8.Text.clear();
  replayFlight(g, c.recorded);
  EXPECT_EQ(s().Floor, played.Floor);
  EXPECT_EQ(heroCell(), played.heroCell());
  EXPECT_EQ(s().Facing, played.Facing);
  EXPECT_EQ(s().FlightState, played.FlightState);
  EXPECT_EQ(s().Rotation, played.Rotation);
  EXPECT_EQ(std::memcmp(g.Tower.data(), playedTower.data(), sizeof(TTower)), 0);
  EXPECT_EQ(viewtest::differences(g.BackFrameA, playedBackground).count, 0) << "the floor he stands on";
  EXPECT_EQ(g.form.Edit8.Text, catalogueText(1, 150));
  EXPECT_EQ(s().MoveLogLast, 3) << "a replay records nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Flights, Landing,
    ::testing::Values(
        LandingCase{"up", 10, 30, 0, -1, {20}, 20, 1, 70},
        LandingCase{"down", 20, 30, 0, -1, {10}, 10, 2, -60},
        LandingCase{"down from the floor shown last though above the start", 20, 30, 0, -1, {25, 22}, 22, 2, -72},
        LandingCase{"up from the floor shown last though below the start", 20, 30, 0, -1, {5, 12}, 12, 1, 62},
        LandingCase{"on a turned floor, its turned arrival cell", 10, 30, 1, -1, {20}, 20, 1, 70},
        LandingCase{"down on a turned floor", 20, 30, 3, -1, {10}, 10, 2, -60},
        // The wings take him to floor 44 and leave MaxFloor at 43; he flies from beside its stairs.
        LandingCase{"the highest floor reached, always from below", 44, 43, 0, 21, {43}, 43, 1, 93},
        LandingCase{"the floor shown pressed again keeps the side", 20, 30, 0, -1, {25, 25}, 25, 1, 75},
        LandingCase{"OK at once keeps his cell", 20, 30, 0, -1, {}, 20, 0, 0},
        LandingCase{"back to the floor he flew from keeps his cell", 20, 30, 0, -1, {10, 20}, 20, 0, 0},
        LandingCase{"on the highest floor, OK at once keeps his cell", 30, 30, 0, -1, {}, 30, 0, 0},
        LandingCase{"on the highest floor, back to it keeps his cell", 30, 30, 0, -1, {10, 30}, 30, 0, 0}),
    [](const ::testing::TestParamInfo<LandingCase>& i) { return caseName(i.param.what); });

// Each landing is its own code: merged, the flight back to the floor of origin would have no
// side, and a replay of it would keep the hero where the first flight put him.
TEST_F(Orbs, FlightsInARowAreRecordedEach) {
  standOn(10, 30);
  s().MoveLogLast = -1;
  openFlying();
  click(listButton(g.form, 20));
  ok();
  openFlying();
  click(listButton(g.form, 10));
  ok();
  ASSERT_EQ(s().MoveLogLast, 1);
  EXPECT_EQ(g.MoveLog[0], 70);
  EXPECT_EQ(g.MoveLog[1], -60);
}

TEST_F(Orbs, TheListOpensOnlyBesideStairsNoticedLast) {
  struct Case {
    const char* what;
    int up, left, right, down;
    bool opens;
  };
  // The hero in the middle of an open floor; the neighbours are noticed up, left, right, down.
  const Case cases[] = {
      {"stairs beside him", ccFloor, ccStairsUp, ccFloor, ccFloor, true},
      {"stairs after an old man", ccOldMan, ccFloor, ccFloor, ccStairsDown, true},
      {"an old man after the stairs", ccFloor, ccStairsUp, ccOldMan, ccFloor, false},
      {"lava after the stairs", ccStairsDown, ccFloor, ccFloor, ccLava, false},
      {"no stairs", ccFloor, ccFloor, ccFloor, ccFloor, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standOn(10, 30);
    setFloor(viewtest::kOpenFloor);
    placeHero(60, fcUp);
    const std::pair<int, int> around[] = {{49, c.up}, {59, c.left}, {61, c.right}, {71, c.down}};
    for (const auto& [cell, code] : around) g.cells()[cell] = static_cast<uint8_t>(code);
    click(g.form.Image4);
    EXPECT_EQ(g.form.Button35.Visible, c.opens);
    EXPECT_EQ(listButton(g.form, 1).Visible, c.opens);
    EXPECT_EQ(s().HeroHidden, c.opens ? 1 : 0);
    EXPECT_EQ(locked(), c.opens);
    if (c.opens) {
      ok();
    } else {
      EXPECT_EQ(g.form.Edit8.Text, catalogueText(1, 147));
    }
  }
}

TEST_F(Orbs, WithoutTheOrbsNoListOpens) {
  standOn(10, 30);
  s().Items[itOrbOfFlying] = 0;
  s().Items[itOrbOfWisdom] = 0;
  img4work(g);
  EXPECT_FALSE(g.form.Button35.Visible);
  EXPECT_EQ(s().FlightOrigin, 10);
  EXPECT_EQ(s().HeroHidden, 0);
  img5work(g);
  EXPECT_FALSE(g.form.Button35.Visible);
  EXPECT_EQ(s().FlightState, -1);
  EXPECT_FALSE(locked());
}

TEST_F(Orbs, FairiesLeaveTheirFloorsWhenHeFliesElsewhere) {
  struct Case {
    const char* what;
    int from, to;
    bool fairy25, fairy49;  // still there after the flight
  };
  const Case cases[] = {
      {"away from both", 30, 20, false, false},
      {"to floor 25", 30, 25, true, false},
      {"to floor 49", 30, 49, false, true},
      {"back to where he flew from", 30, 30, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.Tower[25].Cells[71] = ccFairy;
    g.Tower[49].Cells[16] = ccFairy;
    standOn(c.from, 49);
    openFlying();
    click(listButton(g.form, c.to));
    ok();
    EXPECT_EQ(g.Tower[25].Cells[71] == ccFairy, c.fairy25);
    EXPECT_EQ(g.Tower[49].Cells[16] == ccFairy, c.fairy49);
  }
}

// The thief's floor-2 cell opens at the landing, where a replay of the flight finds the same
// rule, not at the preview of floor 35.
TEST_F(Orbs, ALandingOpensTheThiefsTunnelOnceHeWaitsOnFloor35) {
  const struct {
    const char* what;
    int32_t tunnel;
    std::vector<int> shown;
    uint8_t cell;
  } cases[] = {
      {"a landing elsewhere", 1, {20}, ccFloor},
      {"floor 35 shown, then back where he flew from", 1, {35, 30}, ccThief},
      {"the tunnel not dug", 0, {35}, ccThief},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g.Tower[35].Cells[103] = ccThief;
    g.Tower[2].Cells[120] = ccThief;
    s().ThiefTunnel = c.tunnel;
    standOn(30, 40);
    const TStatusBlock before = s();
    s().MoveLogLast = -1;
    openFlying();
    for (int n : c.shown) click(listButton(g.form, n));
    EXPECT_EQ(g.Tower[2].Cells[120], ccThief) << "the preview leaves it";
    ok();
    EXPECT_EQ(g.Tower[2].Cells[120], c.cell);
    if (s().MoveLogLast < 0) continue;
    // The recorded landing replayed from where he flew finds the same.
    const int code = g.MoveLog[0];
    turnmodosu(g);
    s() = before;
    turnwork(g);
    g.Tower[2].Cells[120] = ccThief;
    s().PlaybackSegment = 1;
    replayFlight(g, code);
    EXPECT_EQ(g.Tower[2].Cells[120], c.cell) << "replayed";
    s().PlaybackSegment = 0;
    itemlive(g);
  }
}

// A new game, or a load's refresh, while the flying list is open leaves none of its buttons.
TEST_F(Orbs, ANewGameOrALoadHidesTheWholeFlyingList) {
  for (bool load : {false, true}) {
    SCOPED_TRACE(load ? "load" : "new game");
    standOn(10, 49);
    openFlying();
    if (load) {
      syokidata2(g);
    } else {
      s().Lap = 0;
      s().Continue = 0;
      gameover(g);
    }
    for (int n = 1; n <= 50; ++n) EXPECT_FALSE(listButton(g.form, n).Visible) << "floor " << n;
    EXPECT_FALSE(g.form.Button35.Visible);
    for (int slot : {itOrbOfHero, itOrbOfWisdom, itOrbOfFlying}) s().Items[slot] = 1;
  }
}

// The wisdom list: an entry is enabled only by its text heard while the orb was owned (word 2).
TEST_F(Orbs, TheWisdomListOffersTheTextsHeardWithTheOrb) {
  struct Case {
    const char* what;
    int word, value, entry;
    bool enabled;
  };
  const Case cases[] = {
      {"the old man of floor 4", 68, 2, 1, true},
      {"heard before the orb", 68, 1, 1, false},
      {"the merchant of floor 6", 55, 2, 3, true},
      {"the merchant of floor 15", 59, 2, 6, true},
      {"the old man of floor 18", 72, 2, 8, true},
      {"the merchant of floor 31", 61, 2, 12, true},
      {"the old man of floor 48", 83, 2, 24, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int w = 54; w <= 83; ++w) s().setWord(w, 0);
    s().setWord(c.word, c.value);
    click(g.form.Image5);
    for (int k = 1; k <= 24; ++k) {
      EXPECT_TRUE(listButton(g.form, k).Visible);
      EXPECT_EQ(listButton(g.form, k).Enabled, c.enabled && k == c.entry) << "entry " << k;
    }
    EXPECT_EQ(s().FlightState, -1);
    EXPECT_TRUE(locked());
    click(g.form.Button35);
  }
}

TEST_F(Orbs, AnEntryShowsItsTextAgainWithoutAnOkUntilTheListCloses) {
  s().setWord(70, 2);  // entry 7
  s().setWord(83, 2);  // entry 24
  click(g.form.Image5);
  click(listButton(g.form, 7));
  EXPECT_TRUE(g.form.RichEdit1.Visible);
  EXPECT_EQ(joined(g.form.RichEdit1.Lines), catalogueText(1, 68));
  EXPECT_FALSE(g.form.Button1.Visible) << "a text heard again has no OK";
  EXPECT_EQ(s().RecallView, 1);
  click(listButton(g.form, 24));
  EXPECT_EQ(joined(g.form.RichEdit1.Lines), catalogueText(1, 85)) << "another entry replaces the text";
  EXPECT_TRUE(listButton(g.form, 7).Visible) << "the list stays open";

  click(g.form.Button35);
  EXPECT_FALSE(g.form.RichEdit1.Visible);
  EXPECT_TRUE(g.form.RichEdit1.Lines.empty());
  EXPECT_FALSE(listButton(g.form, 7).Visible);
  EXPECT_FALSE(g.form.Button35.Visible);
  EXPECT_EQ(s().RecallView, 0);
  EXPECT_EQ(g.DialogState, 0);
  EXPECT_EQ(s().FlightState, -1);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(g.form.Panel5.Enabled);
}

}  // namespace
