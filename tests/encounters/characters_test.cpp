/*
 * Walks the hero into merchants, old men and the thief, and checks what each meeting shows,
 * records in the status block and does to the tower's cells. walkInto() places both figures and
 * calls handan(), which reacts at once and may leave a script behind; run() ticks that script, and
 * settle() also presses OK on the texts, which can set off further changes. So a check right after
 * walkInto() sees the immediate effect, and one after settle() the final state. Visits within a
 * test share one game: a loop that wants a first meeting again must clear the words that remember
 * the last one.
 */
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "floor/judgement.h"
#include "floor/turn.h"
#include "game_fixture.h"
#include "state/catalogue.h"
#include "state/status_names.h"

using namespace q;

namespace {

struct Characters : GameTest {
  // Language 1 has to match the 1 that item() passes to catalogueText(), or no shown text would
  // equal its expected one.
  Characters() { g.Language = 1; }

  static std::string item(int i) { return catalogueText(1, i); }
  // The message window's text as one string, its lines joined as the catalogue writes them.
  std::string shown() const {
    std::string text;
    for (const std::string& line : g.form.RichEdit1.Lines) text += (text.empty() ? "" : "\n") + line;
    // A hidden window counts as empty even if old lines are still in the box, so comparing with ""
    // checks that no text is on screen.
    return g.form.RichEdit1.Visible ? text : "";
  }
  // Looks the word up by name, so a table can name a plain field such as "BlueKeys" or one array
  // element such as "Items[13]".
  int32_t word(const char* name) const { return g.Status.word(statusWordIndex(name)); }

  // The hero on `floor` at `hero` walks into `target`, which is made to hold `code`.
  void walkInto(int floor, int hero, int target, int code) {
    g.Status.Floor = floor;
    // Cells are numbered row * 11 + column: hero 115 stands at column 5, row 10, and target 104 is
    // the cell right above him.
    g.Status.HeroX = hero % 11;
    g.Status.HeroY = hero / 11;
    g.cells()[target] = static_cast<uint8_t>(code);
    g.TargetCell = target;
    // 1 is up, 2 left, 3 right, and whatever remains counts as down, so a target that is not next
    // to the hero would also give 4. Example: 115 to 104 gives 1, 42 to 43 gives 3, 109 to 120
    // gives 4.
    g.Status.MoveCode = target == hero - 11 ? 1 : target == hero - 1 ? 2 : target == hero + 1 ? 3 : 4;
    handan(g);
  }
  // Runs the script until it ends or rests on a dialogue.
  void run() {
    // The bound turns a script that never stops into a failed check later on instead of a test
    // that hangs.
    for (int i = 0; i < 100000 && g.Timer2.enabled(); ++i) tick();
  }
  // Runs the scripts to their end, answering every text with its OK.
  void settle() {
    for (int i = 0; i < 1000; ++i) {
      run();
      // Only the OK button is answered. An offer shows Yes and No with OK hidden, so settle()
      // returns and leaves it standing.
      if (!g.form.Button1.Visible) return;
      g.form.Button1.OnClick();
    }
  }
};

// ---- Merchants ----

struct MerchantCase {
  const char* what;
  // offer is the catalogue item of his offer, 246 to 257 in the table; the numbers of his deal
  // word and his talk word are computed from it.
  int floor, hero, target, offer;
  int32_t price;
  // Status word names with the gain expected in each. If the gain is gold it must come first,
  // because TakenWithEnoughGold looks for "Gold" in goods[0] alone.
  std::vector<std::pair<const char*, int32_t>> goods;
  int talk;  // the item of his talk after the deal; 0: his offer stands for ever
  int32_t lap = 0;
};
// GoogleTest picks this up when it prints a parameter, so a failure names the case instead of
// dumping its bytes.
void PrintTo(const MerchantCase& c, std::ostream* os) { *os << c.what; }

class MerchantOffer : public Characters, public ::testing::WithParamInterface<MerchantCase> {
 protected:
  void visit() {
    const MerchantCase& c = GetParam();
    g.Status.Lap = c.lap;
    walkInto(c.floor, c.hero, c.target, ccMerchant);
  }
  // The current values, in the order of the case's goods, so that element i can be compared with
  // the gain at the same index.
  std::vector<int32_t> goods() const {
    std::vector<int32_t> v;
    for (const auto& [name, gain] : GetParam().goods) v.push_back(word(name));
    return v;
  }
  // Deal words start at 42 in the order of the offers: offer 246 has word 42 and offer 249 word
  // 45, which is also DealDone[3].
  int dealWord() const { return 42 + GetParam().offer - 246; }
  // The offer stands with its Yes and No, the game locked until it is answered.
  void expectOffer() {
    const MerchantCase& c = GetParam();
    EXPECT_EQ(shown(), item(c.offer));
    EXPECT_TRUE(g.form.Button2.Visible && g.form.Button7.Visible);
    EXPECT_FALSE(g.form.Button1.Visible);
    EXPECT_EQ(g.form.ActiveControl, &g.form.Button2);
    EXPECT_TRUE(locked());
  }
};

TEST_P(MerchantOffer, TakenWithEnoughGold) {
  const MerchantCase& c = GetParam();
  // Seven more than the price, so that the exact remainder shows that the price was taken once and
  // in full.
  g.Status.Gold = c.price + 7;
  visit();
  expectOffer();
  // The window stands away from the hero, Yes left of No.
  const qp::RichEdit& box = g.form.RichEdit1;
  // Columns 0 to 5 send the window to the right edge, columns 6 to 10 to the left one. Hero 115 is
  // in column 5 and gets the right edge; hero 42 is in column 9 and gets Left 0.
  EXPECT_EQ(box.Left, c.hero % 11 < 6 ? g.form.ClientWidth - 294 : 0);
  EXPECT_EQ(box.Top + box.Height, g.form.Panel4.Top);
  EXPECT_EQ(g.form.Button2.Left + g.form.Button2.Width + 16, g.form.Button7.Left);
  // Has to be read before Yes is pressed, since the gains are added to the values from before the
  // deal.
  std::vector<int32_t> expected = goods();
  for (size_t i = 0; i < expected.size(); ++i) expected[i] += c.goods[i].second;
  // The prisoner pays in gold, so his gain lands in the same word as the price: 7 + 1000 = 1007
  // after a deal that cost 0.
  const int32_t goldGain = c.goods[0].first == std::string("Gold") ? c.goods[0].second : 0;

  g.form.Button2.OnClick();
  EXPECT_EQ(shown(), item(259));
  EXPECT_EQ(g.Status.Gold, 7 + goldGain);
  EXPECT_EQ(goods(), expected);
  // MoveLogLast is the index of the newest entry and -1 when nothing is logged. This is an ASSERT
  // because the next line reads entry 0.
  ASSERT_EQ(g.Status.MoveLogLast, 0);
  EXPECT_EQ(g.MoveLog[0], 5) << "the deal is logged whatever the orb";
  settle();
  EXPECT_FALSE(locked());
  // A merchant without a later talk keeps his deal word at 0, and that is why his offer comes up
  // again at the next visit.
  EXPECT_EQ(g.Status.word(dealWord()), c.talk ? 1 : 0);

  visit();
  if (!c.talk) {
    expectOffer();
    return;
  }
  // His talk once, kept in its word, and his closing line from then on.
  const int talkWord = 54 + c.offer - 246;
  // Talk words follow the deal words from 54 on, in the same order: offer 247 has deal word 43 and
  // talk word 55.
  EXPECT_EQ(shown(), item(c.talk));
  EXPECT_TRUE(g.form.Button1.Visible);
  EXPECT_FALSE(g.form.Button2.Visible);
  EXPECT_EQ(g.Status.word(talkWord), 1);
  settle();
  EXPECT_FALSE(locked());
  for (int again = 0; again < 2; ++again) {
    visit();
    // For the prisoner, item 91 is both his talk and his closing line, so his text stays the same
    // from the second visit on.
    EXPECT_EQ(shown(), item(c.floor == 2 ? 91 : 90));
    EXPECT_EQ(g.Status.word(talkWord), 1);
    settle();
  }
  EXPECT_EQ(g.Status.Gold, 7 + goldGain) << "no second deal";
}

// Every offer but the prisoner's gift, which costs nothing.
class PricedOffer : public MerchantOffer {};

TEST_P(PricedOffer, RefusedForTooLittleGold) {
  const MerchantCase& c = GetParam();
  // One gold short is the closest refusal. The purse, the goods, the log and the deal word must
  // all stay as they were, so that the offer can be made again.
  g.Status.Gold = c.price - 1;
  const std::vector<int32_t> before = goods();
  visit();
  g.form.Button2.OnClick();
  EXPECT_EQ(shown(), item(258));
  EXPECT_TRUE(g.form.Button1.Visible);
  EXPECT_EQ(g.Status.Gold, c.price - 1);
  EXPECT_EQ(goods(), before);
  EXPECT_EQ(g.Status.MoveLogLast, -1);
  settle();
  EXPECT_FALSE(locked());
  EXPECT_EQ(g.Status.word(dealWord()), 0);
  visit();
  expectOffer();
}

TEST_P(MerchantOffer, AnsweredNo) {
  const MerchantCase& c = GetParam();
  g.Status.Gold = c.price + 7;
  visit();
  // The prisoner's No is disabled while his question stands, so this case can only answer Yes and
  // must check that the button is enabled afterwards.
  if (c.floor == 2) {
    EXPECT_FALSE(g.form.Button7.Enabled) << "the prisoner's gift cannot be refused";
    g.form.Button2.OnClick();
    EXPECT_TRUE(g.form.Button7.Enabled) << "the next question can be refused again";
    return;
  }
  EXPECT_TRUE(g.form.Button7.Enabled);
  const std::vector<int32_t> before = goods();
  g.form.Button7.OnClick();
  EXPECT_EQ(shown(), "");
  EXPECT_FALSE(g.form.Button2.Visible || g.form.Button7.Visible);
  EXPECT_FALSE(locked());
  EXPECT_EQ(g.Status.Gold, c.price + 7);
  EXPECT_EQ(goods(), before);
  EXPECT_EQ(g.Status.word(dealWord()), 0);
  visit();
  expectOffer();
}

// Hero at row 10, column 5 below the merchant unless the floor's own cells matter.
const std::vector<MerchantCase> kMerchants = {
    MerchantCase{"floor 2 the prisoner", 2, 42, 43, 246, 0, {{"Gold", 1000}}, 91},
    MerchantCase{"floor 6", 6, 115, 104, 247, 50, {{"BlueKeys", 1}}, 64},
    MerchantCase{"floor 7", 7, 115, 104, 248, 50, {{"YellowKeys", 5}}, 65},
    MerchantCase{"floor 12 in the corner", 12, 11, 0, 249, 800, {{"RedKeys", 1}}, 66},
    MerchantCase{"floor 12 behind the wall", 12, 21, 10, 250, 1000, {{"YellowKeys", 1}}, 0},
    MerchantCase{"floor 15", 15, 115, 104, 251, 200, {{"BlueKeys", 1}}, 67},
    MerchantCase{"floor 31", 31, 115, 104, 253, 1000, {{"YellowKeys", 4}, {"BlueKeys", 1}}, 73},
    MerchantCase{"floor 38", 38, 115, 104, 254, 200, {{"YellowKeys", 3}}, 77},
    MerchantCase{"floor 39", 39, 115, 104, 255, 2000, {{"BlueKeys", 3}}, 79},
    MerchantCase{"floor 45 in a later lap", 45, 115, 104, 256, 1000, {{"Life", 2000}}, 82, 29},
    MerchantCase{"floor 47 in a later lap", 47, 115, 104, 257, 4000, {{"Items[13]", 1}}, 84, 29}
};
// GoogleTest accepts only unique names of letters, digits and underscores, so the free text of
// each case goes through caseName().
auto merchantName = [](const auto& p) { return caseName(p.param.what); };
INSTANTIATE_TEST_SUITE_P(Floors, MerchantOffer, ::testing::ValuesIn(kMerchants), merchantName);
// Leaves out the first entry, which must therefore remain the prisoner: with a price of 0, a purse
// of price - 1 would start below zero.
INSTANTIATE_TEST_SUITE_P(Floors, PricedOffer, ::testing::ValuesIn(kMerchants.begin() + 1, kMerchants.end()),
                         merchantName);

TEST_F(Characters, CornerMerchantOfATurnedFloor12) {
  // Turned once, the corner cell 0 lies at 10 and its neighbours 1 and 11 at 21 and 9.
  g.Status.Rotation = 1;
  // Walking from 21 to 10 on the unturned floor meets the merchant behind the wall with offer 250.
  // With Rotation at 1 the same step must give the corner merchant's 249, so the position has to
  // be judged by canonical cells.
  for (int from : {21, 9}) {
    g.Status.DealDone[3] = 0;
    walkInto(12, from, 10, ccMerchant);
    EXPECT_EQ(shown(), item(249)) << "from " << from;
    EXPECT_EQ(g.DealIndex, 45);
    g.form.Button7.OnClick();
  }
  walkInto(12, 11, 0, ccMerchant);
  EXPECT_EQ(shown(), item(250)) << "canonical cell 11 is another cell once turned";
}

TEST_F(Characters, KeyBuyerPaysForEachYellowKey) {
  g.Status.YellowKeys = 2;
  g.Status.Gold = 5;
  // With 5 gold, a Yes that compared the purse with this left-over price would be refused.
  g.Price = 99999;  // his Yes looks at no price
  for (int sale = 1; sale <= 3; ++sale) {
    walkInto(28, 115, 104, ccMerchant);
    EXPECT_EQ(shown(), item(252)) << "the same offer at every visit";
    g.form.Button2.OnClick();
    if (sale <= 2) {
      EXPECT_EQ(shown(), item(259));
      EXPECT_EQ(g.Status.MoveLogLast, sale - 1);
    } else {
      // Two keys allow two sales of 100 gold each, 5 + 200 = 205. The third Yes must change
      // neither the gold nor the log.
      EXPECT_EQ(shown(), item(262)) << "no key left to sell";
      EXPECT_EQ(g.Status.MoveLogLast, 1);
    }
    settle();
    EXPECT_FALSE(locked());
  }
  EXPECT_EQ(g.Status.YellowKeys, 0);
  EXPECT_EQ(g.Status.Gold, 205);
  // Offer 252 has word 48, which is DealDone[6]. It stays 0 after real sales too, which keeps his
  // offer open.
  EXPECT_EQ(g.Status.DealDone[6], 0);
  EXPECT_EQ(g.MoveLog[0], 5);
  EXPECT_EQ(g.MoveLog[1], 5);
}

// A text heard with the orb of wisdom is kept as 2, which the orb's list recalls; one heard without
// it stays 1, also once the orb is found.
struct HeardCase {
  int wisdomWhenHeard;
  int32_t heard;
};
constexpr HeardCase kHeard[] = {{0, 1}, {1, 2}};

TEST_F(Characters, MerchantTalkRemembersTheOrbOfWisdom) {
  for (const HeardCase& c : kHeard) {
    g.Status.Items[itOrbOfWisdom] = c.wisdomWhenHeard;
    // Index 1 is offer 247 less 246. With the deal marked as done the visit goes straight to his
    // talk, and clearing MerchantTalk[1] makes it a first hearing in both passes.
    g.Status.DealDone[1] = 1;  // the blue key of floor 6 was bought
    g.Status.MerchantTalk[1] = 0;
    walkInto(6, 115, 104, ccMerchant);
    EXPECT_EQ(shown(), item(64));
    EXPECT_EQ(g.Status.MerchantTalk[1], c.heard);
    settle();
    // The orb is now held in both passes, so the first one shows that a text kept as 1 is not
    // raised to 2 by a later visit.
    g.Status.Items[itOrbOfWisdom] = 1;
    walkInto(6, 115, 104, ccMerchant);
    EXPECT_EQ(shown(), item(90));
    EXPECT_EQ(g.Status.MerchantTalk[1], c.heard) << "the closing line changes nothing";
    settle();
  }
}

// ---- Old men ----

struct OldManCase {
  // hint is counted from catalogue item 62, so hint 25 is item 87. heardWord is a status word
  // number from 66 to 83, and HintHeard is indexed by it less 66.
  int floor, hero, target, hint, heardWord;
};
void PrintTo(const OldManCase& c, std::ostream* os) { *os << "floor " << c.floor << " hint " << c.hint; }

class OldManHint : public Characters, public ::testing::WithParamInterface<OldManCase> {};

// His hint at the first talk, kept in his word, and his closing line at every later one.
TEST_P(OldManHint, FirstTheHintThenTheClosingLine) {
  const OldManCase& c = GetParam();
  const int heard = c.heardWord - 66;
  for (const HeardCase& h : kHeard) {
    // The second pass uses the same game; without this reset it would start with the closing line.
    g.Status.HintHeard[heard] = 0;
    g.Status.Items[itOrbOfWisdom] = h.wisdomWhenHeard;
    walkInto(c.floor, c.hero, c.target, ccOldMan);
    EXPECT_EQ(shown(), item(62 + c.hint));
    EXPECT_TRUE(g.form.Button1.Visible);
    EXPECT_EQ(g.form.Button1.Caption, "OK");
    EXPECT_EQ(g.Status.HintHeard[heard], h.heard);
    EXPECT_TRUE(locked());
    settle();
    EXPECT_FALSE(locked());
    for (int again = 0; again < 2; ++again) {
      walkInto(c.floor, c.hero, c.target, ccOldMan);
      EXPECT_EQ(shown(), item(86));
      EXPECT_EQ(g.Status.HintHeard[heard], h.heard);
      settle();
    }
  }
  // A wrong index would mark another old man's hint as heard, so the other 17 words must still be
  // 0.
  for (int w = 0; w < 18; ++w)
    if (w != heard) {
      EXPECT_EQ(g.Status.HintHeard[w], 0) << "word " << 66 + w;
    }
  // This matters for the floor 3 case: without the capture he gives his hint but no orb.
  EXPECT_EQ(g.Status.Items[itOrbOfHero], 0);
}

// The old man at 120 on floor 16 is met from the left (119) and from above (109), and both ways
// must use word 71. Test names are built from floor and hero cell, so that pair must be unique in
// the list.
INSTANTIATE_TEST_SUITE_P(
    Floors, OldManHint,
    ::testing::Values(OldManCase{2, 75, 76, 25, 66}, OldManCase{3, 42, 43, 26, 67}, OldManCase{4, 115, 104, 0, 68},
                      OldManCase{6, 115, 104, 1, 69}, OldManCase{16, 111, 110, 6, 70},
                      OldManCase{16, 119, 120, 27, 71}, OldManCase{16, 109, 120, 27, 71},
                      OldManCase{18, 115, 104, 7, 72}, OldManCase{21, 115, 104, 8, 73},
                      OldManCase{27, 115, 104, 9, 74}, OldManCase{31, 115, 104, 10, 75},
                      OldManCase{33, 115, 104, 12, 76}, OldManCase{36, 115, 104, 13, 77},
                      OldManCase{37, 115, 104, 14, 78}, OldManCase{39, 115, 104, 16, 79},
                      OldManCase{42, 115, 104, 18, 80}, OldManCase{45, 115, 104, 19, 81},
                      OldManCase{46, 115, 104, 21, 82}, OldManCase{48, 115, 104, 23, 83}),
    [](const auto& p) { return "floor" + std::to_string(p.param.floor) + "_from" + std::to_string(p.param.hero); });

TEST_F(Characters, Floor2OldManBlessesOnce) {
  struct Case {
    int32_t offense, defense, offenseAfter, defenseAfter;
  };
  // The expected values fit a gain of three per cent rounded down: 200 gains 6, 150 gains 4, 99
  // gains 2, 34 gains 1, and 10 gains nothing.
  const Case cases[] = {{200, 150, 206, 154}, {99, 34, 101, 35}, {10, 10, 10, 10}};
  for (const Case& c : cases) {
    // StorySeen[8] remembers the blessing. Clearing it gives each case a first one, and leaving it
    // set for the second visit is what blocks another.
    g.Status.StorySeen[8] = 0;
    g.Status.Offense = c.offense;
    g.Status.Defense = c.defense;
    walkInto(2, 75, 76, ccOldMan);
    EXPECT_EQ(g.Status.Offense, c.offenseAfter);
    EXPECT_EQ(g.Status.Defense, c.defenseAfter);
    EXPECT_TRUE(g.Timer2.enabled()) << "the blessing's sound runs";
    settle();
    walkInto(2, 75, 76, ccOldMan);
    EXPECT_EQ(g.Status.Offense, c.offenseAfter) << "no second blessing";
    EXPECT_EQ(g.Status.Defense, c.defenseAfter);
    EXPECT_FALSE(g.Timer2.enabled());
    settle();
  }
}

TEST_F(Characters, HiddenOldManOfFloor16GivesTheElixirOnce) {
  for (int rotation = 0; rotation < 4; ++rotation) {
    for (int from : {119, 109}) {
      g.Status.Rotation = rotation;
      g.Status.StorySeen[19] = 0;
      g.Status.Items[itMagicElixir] = 0;
      g.Status.HintHeard[5] = 0;
      // Both cells are turned together and so stay neighbours, which lets walkInto() work out the
      // direction as it lies on the turned floor.
      walkInto(16, kturn(g, from), kturn(g, 120), ccOldMan);
      EXPECT_EQ(g.Status.Items[itMagicElixir], 1) << "rotation " << rotation << " from " << from;
      EXPECT_EQ(shown(), item(89));
      settle();
      g.Status.Items[itMagicElixir] = 0;  // used
      walkInto(16, kturn(g, from), kturn(g, 120), ccOldMan);
      EXPECT_EQ(g.Status.Items[itMagicElixir], 0) << "no second elixir";
      settle();
    }
  }
  // The other old man of the floor gives nothing.
  g.Status.Rotation = 0;
  // The flag is cleared again so that only the place of this old man, and not an elixir already
  // given, can explain why the hero gets none.
  g.Status.StorySeen[19] = 0;
  walkInto(16, 111, 110, ccOldMan);
  EXPECT_EQ(g.Status.Items[itMagicElixir], 0);
}

TEST_F(Characters, Floor23OldManHasNothingToSay) {
  walkInto(23, 115, 104, ccOldMan);
  // His text comes from the script, so it can be checked only after the ticks; the hints of the
  // other floors are there right after walkInto().
  run();
  EXPECT_EQ(g.DialogState, 71);
  EXPECT_EQ(shown(), item(60));
  settle();
  EXPECT_FALSE(locked());
  for (int w = 0; w < 18; ++w) EXPECT_EQ(g.Status.HintHeard[w], 0);
}

// ---- The floor-3 old man and the orb of the hero ----

struct OrbOfHero : Characters {
  void talk() { walkInto(3, 42, 43, ccOldMan); }
  // The capture on floor 3's event cell and the prison opening, to play on floor 2.
  void captured() {
    g.Status.Floor = 3;
    g.Status.HeroX = 4;
    g.Status.HeroY = 9;
    // Cell 92 lies right above the hero at row 9, column 4, which is cell 103.
    g.TargetCell = 92;
    g.Status.MoveCode = 1;
    handan(g);
    settle();
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
    ASSERT_EQ(g.Status.Floor, 2);
    ASSERT_EQ(g.Status.StorySeen[3], 1);
  }
  void backToFloor3() {
    // Only the floor numbers are put back. StorySeen[3] stays 1, and the gift depends on it.
    g.Status.Floor = 3;
    g.Status.MaxFloor = 3;
  }
};

// The orb's slot goes through three values: 0 before the gift, 2 while his words wait for OK, and
// 1 once the recording runs. The first snapshot is taken at the gift, so it holds the 2, and no
// later talk may overwrite it.
TEST_F(OrbOfHero, GivenOnlyAfterTheCaptureEvenWhenHeardBefore) {
  const TStatusBlock emptySnapshot = g.StatusSnapshots[0];
  g.Status.Floor = 3;
  talk();
  EXPECT_EQ(shown(), item(88));
  EXPECT_EQ(g.Status.HintHeard[1], 1);
  EXPECT_EQ(g.Status.Items[itOrbOfHero], 0) << "nothing is recorded before the capture";
  settle();
  talk();
  EXPECT_EQ(shown(), item(86));
  settle();
  EXPECT_EQ(g.Status.Items[itOrbOfHero], 0);
  EXPECT_EQ(0, std::memcmp(&emptySnapshot, &g.StatusSnapshots[0], sizeof emptySnapshot)) << "no snapshot yet";

  captured();
  backToFloor3();
  talk();
  EXPECT_EQ(shown(), item(88)) << "his words with the orb, not the closing line";
  EXPECT_TRUE(locked());
  EXPECT_EQ(g.Status.Items[itOrbOfHero], 2);
  EXPECT_EQ(g.StatusSnapshots[0].Items[itOrbOfHero], 2);
  EXPECT_EQ(g.StatusSnapshots[0].HintHeard[1], 1);
  EXPECT_EQ(g.StatusSnapshots[0].StorySeen[3], 1);
  EXPECT_EQ(g.StatusSnapshots[0].Floor, 3);
  EXPECT_EQ(0, std::memcmp(&g.TowerSnapshots[0], &g.Tower, sizeof g.Tower));
  run();
  EXPECT_EQ(g.StatusCode, 11) << "the status line tells of the orb";
  EXPECT_TRUE(locked()) << "until his words are confirmed";
  settle();
  EXPECT_EQ(g.Status.Items[itOrbOfHero], 1) << "his OK starts the recording";
  EXPECT_FALSE(locked());

  const TStatusBlock snapshot = g.StatusSnapshots[0];
  talk();
  EXPECT_EQ(shown(), item(86));
  EXPECT_EQ(g.Script.top, 0);
  settle();
  EXPECT_EQ(g.Status.Items[itOrbOfHero], 1);
  EXPECT_EQ(0, std::memcmp(&snapshot, &g.StatusSnapshots[0], sizeof snapshot)) << "one snapshot only";
}

TEST_F(OrbOfHero, FirstHeardAfterTheCapture) {
  captured();
  for (const HeardCase& h : kHeard) {
    backToFloor3();
    g.Status.Items[itOrbOfHero] = 0;
    g.Status.HintHeard[1] = 0;
    g.Status.Items[itOrbOfWisdom] = h.wisdomWhenHeard;
    talk();
    EXPECT_EQ(shown(), item(88));
    EXPECT_EQ(g.StatusSnapshots[0].Items[itOrbOfHero], 2);
    // The hint must be marked as heard before the snapshot is taken, or the snapshot would hold 0
    // here.
    EXPECT_EQ(g.StatusSnapshots[0].HintHeard[1], h.heard);
    settle();
    EXPECT_EQ(g.Status.Items[itOrbOfHero], 1);
  }
}

// ---- The thief ----

struct Thief : Characters {
  // Tests name cells as they lie on the unturned floor; this gives the cell's place under the
  // current rotation.
  int t(int c) { return kturn(g, c); }
  // Floor 2 as the prison opening leaves it, turned by `rotation`.
  void onFloor2(int rotation) {
    g.Status.Floor = 2;
    g.Status.ChosenRotation = rotation;
    // Must run before t() or cell() is used, since it turns the floor to the rotation just chosen.
    turnwork(g);
  }
  uint8_t cell(int c) { return g.cells()[t(c)]; }
  void meet(int hero, int thief) { walkInto(g.Status.Floor, t(hero), t(thief), ccThief); }
  void meetOn35() {
    // Set before meet(), which passes the current floor on to walkInto().
    g.Status.Floor = 35;
    meet(92, 103);
  }
};

class ThiefOnFloor2 : public Thief, public ::testing::WithParamInterface<int> {};

// The thief starts at 68, goes left through the fallen wall at 67 to 66 and down to 77. From there
// he digs down column 0 through 88 and 99 to the stairs at 110. His walk to 77 begins only when
// his line is confirmed, while the wall falls before that.
TEST_P(ThiefOnFloor2, BreaksOutDigsTheStairsAndGoesAhead) {
  onFloor2(GetParam());
  ASSERT_EQ(cell(68), ccThief);
  ASSERT_EQ(cell(67), ccWall);
  meet(69, 68);
  EXPECT_EQ(g.StatusCode, 1);
  EXPECT_EQ(g.StatusText, item(137));
  run();
  EXPECT_EQ(shown(), item(3));
  EXPECT_EQ(cell(67), ccFloor) << "the wall of his cell collapsed";
  settle();
  EXPECT_EQ(g.Status.StorySeen[4], 1);
  for (int c : {68, 67, 66}) EXPECT_EQ(cell(c), ccFloor) << c;
  EXPECT_EQ(cell(77), ccThief);

  meet(66, 77);
  run();
  EXPECT_EQ(shown(), item(4) + "\n" + item(57));
  settle();
  EXPECT_EQ(g.Status.StorySeen[5], 1);
  for (int c : {77, 88, 99}) EXPECT_EQ(cell(c), ccFloor) << c;
  EXPECT_EQ(cell(110), ccStairsUp);

  // Back in his cell 120 later: the tunnel to floor 35, then a reminder.
  g.cells()[t(120)] = ccThief;
  meet(109, 120);
  // The tunnel is recorded on contact, before a single tick of the script.
  EXPECT_EQ(g.Status.ThiefTunnel, 1);
  run();
  EXPECT_EQ(shown(), item(5));
  settle();
  EXPECT_EQ(g.Tower[35].Cells[103], ccThief);
  EXPECT_EQ(g.Tower[35].Cells[91], ccFloor);
  meet(109, 120);
  run();
  EXPECT_EQ(shown(), item(6));
  settle();
  EXPECT_FALSE(locked());

  // The stairs find him waiting on floor 35 and clear his cell here.
  g.Status.HeroX = t(99) % 11;
  g.Status.HeroY = t(99) / 11;
  g.TargetCell = t(110);
  // Calls handan() directly because walkInto() would write a code into the target cell, and the
  // stairs he dug have to be what the hero steps on.
  handan(g);
  settle();
  EXPECT_EQ(g.Status.Floor, 3);
  EXPECT_EQ(g.Tower[2].Cells[120], ccFloor);
}

INSTANTIATE_TEST_SUITE_P(Turns, ThiefOnFloor2, ::testing::Values(0, 1, 2, 3),
                         [](const auto& p) { return "rotation" + std::to_string(p.param); });

TEST_F(Thief, ReplayOnFloor2ShowsNoLineAndKeepsTheTunnel) {
  onFloor2(0);
  g.Status.PlaybackSegment = 1;
  meet(69, 68);
  run();
  // A replay has no OK to press, so what normally follows the OK does not happen: the wall falls,
  // yet he stays at 68.
  EXPECT_EQ(shown(), "");
  EXPECT_EQ(cell(67), ccFloor);
  EXPECT_EQ(cell(68), ccThief) << "without the line's OK he stays";
  EXPECT_TRUE(g.Timer1.enabled()) << "the replay goes on";

  // His cell 120 in a replay that has seen his first two lines.
  g.Status.StorySeen[4] = g.Status.StorySeen[5] = 1;
  g.cells()[120] = ccThief;
  meet(109, 120);
  run();
  EXPECT_EQ(shown(), "");
  // The changes to floor 35 must not hang on the line being confirmed, or a replay would differ
  // from the play it repeats.
  EXPECT_EQ(g.Tower[35].Cells[103], ccThief);
  EXPECT_EQ(g.Tower[35].Cells[91], ccFloor);
  EXPECT_EQ(g.Status.ThiefTunnel, 1);
  EXPECT_TRUE(g.Timer1.enabled());

  // So the stairs clear his cell, and a replayed step onto it is a step, as it was in play.
  g.cells()[110] = ccStairsUp;
  g.Status.HeroX = 0;
  g.Status.HeroY = 9;
  g.TargetCell = 110;
  handan(g);
  run();
  EXPECT_EQ(g.Tower[2].Cells[120], ccFloor);
}

TEST_F(Thief, ScenesOfFloor2WithoutTheirLineInAReplay) {
  struct Case {
    int story4, story5, story6;
    const char* what;
  };
  const Case cases[] = {{1, 0, 0, "second talk"}, {1, 1, 1, "reminder"}};
  for (const Case& c : cases) {
    onFloor2(0);
    g.Status.PlaybackSegment = 1;
    g.Status.StorySeen[4] = c.story4;
    g.Status.StorySeen[5] = c.story5;
    g.Status.StorySeen[6] = c.story6;
    meet(66, 77);
    // Script entries are numbered from 1 to top. They are looked at before run(), while they are
    // still waiting on the stack.
    for (int i = 1; i <= g.Script.top; ++i) EXPECT_NE(g.Script.at(i).Kind, skDialogue) << c.what;
    run();
    EXPECT_EQ(shown(), "") << c.what;
    EXPECT_TRUE(g.Timer1.enabled()) << c.what;
  }
}

TEST_F(Thief, DigsStairsUpOnFloor15AndWaitsOnFloor29) {
  for (int playback : {0, 1}) {
    const char* what = playback ? "replay" : "play";
    // The first pass digs through floor 15 and changes floor 29, so the replay pass needs a fresh
    // tower for its checks to mean anything.
    g.Tower = initialTower();
    g.Tower[15].Cells[8] = ccThief;  // where the floor-10 scene sends him
    g.Status.Floor = 15;
    g.Status.PlaybackSegment = playback;
    meet(9, 8);
    // He is placed on floor 29 at the meeting itself, before the script has moved him on this
    // floor.
    EXPECT_EQ(g.Tower[29].Cells[38], ccThief) << what;
    run();
    EXPECT_EQ(shown(), playback ? "" : item(17)) << what;
    settle();
    EXPECT_EQ(cell(5), ccStairsUp) << what;
    for (int x : {6, 7, 8}) EXPECT_EQ(cell(x), ccFloor) << what << " cell " << x;
  }
}

TEST_F(Thief, Floor29LineByWhereHeIsMet) {
  struct Case {
    int hero, thief, seen28, story;
  };
  // Above or below cell 38 he stands on his tunnel, whatever was said before.
  const Case cases[] = {{27, 38, 0, 27}, {49, 38, 1, 27}, {16, 17, 0, 28}, {28, 17, 1, 29}, {37, 38, 1, 29}};
  g.Status.Floor = 29;
  // A turn of 3 puts the cells above and below 38 to its left and right on the screen, so the line
  // must be chosen by canonical cells and not by the direction walked.
  g.Status.ChosenRotation = 3;
  turnwork(g);
  for (const Case& c : cases) {
    g.Status.StorySeen[28] = c.seen28;
    meet(c.hero, c.thief);
    run();
    EXPECT_EQ(shown(), item(c.story - 1)) << "from " << c.hero;
    settle();
  }
  g.Status.PlaybackSegment = 1;
  meet(27, 38);
  run();
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(g.Timer1.enabled()) << "the replay goes on";
}

TEST_F(Thief, LeavesFloor2ForFloor35AndFloor50) {
  // Puts him in his old cell by hand, so that the meeting on floor 35 has something to clear.
  g.Tower[2].Cells[120] = ccThief;
  meetOn35();
  EXPECT_EQ(g.Tower[2].Cells[120], ccFloor) << "he has left his cell on floor 2";
  run();
  EXPECT_EQ(shown(), item(31));
  settle();
  // The same meeting again: the first talk has been remembered, so the text moves on from item 31
  // to 32.
  meetOn35();
  run();
  EXPECT_EQ(shown(), item(32));
  settle();

  g.Status.Floor = 50;
  meet(38, 49);
  run();
  EXPECT_EQ(shown(), item(263));
  settle();
  EXPECT_FALSE(locked());
}

}  // namespace
