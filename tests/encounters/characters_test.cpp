#include <string>
#include <utility>
#include <vector>

#include "floor/judgement.h"
#include "game_fixture.h"
#include "state/catalogue.h"
#include "state/status_names.h"

using namespace q;

namespace {

struct Characters : GameTest {
  Characters() { g.Language = 1; }

  static std::string item(int i) { return catalogueText(1, i); }
  // The message window's text as one string, its lines joined as the catalogue writes them.
  std::string shown() const {
    std::string text;
    for (const std::string& line : g.form.RichEdit1.Lines) text += (text.empty() ? "" : "\n") + line;
    return g.form.RichEdit1.Visible ? text : "";
  }
  int32_t word(const char* name) const { return g.Status.word(statusWordIndex(name)); }

  // The hero on `floor` at `hero` walks into `target`, which is made to hold `code`.
  void walkInto(int floor, int hero, int target, int code) {
    g.Status.Floor = floor;
    g.Status.HeroX = hero % 11;
    g.Status.HeroY = hero / 11;
    g.cells()[target] = static_cast<uint8_t>(code);
    g.TargetCell = target;
    g.Status.MoveCode = target == hero - 11 ? 1 : target == hero - 1 ? 2 : target == hero + 1 ? 3 : 4;
    handan(g);
  }
  // Runs the script until it ends or rests on a dialogue.
  void run() {
    for (int i = 0; i < 100000 && g.Timer2.enabled(); ++i) tick();
  }
  // Runs the scripts to their end, answering every text with its OK.
  void settle() {
    for (int i = 0; i < 1000; ++i) {
      run();
      if (!g.form.Button1.Visible) return;
      g.form.Button1.OnClick();
    }
  }
};

// ---- Merchants ----

struct MerchantCase {
  const char* what;
  int floor, hero, target, offer;
  int32_t price;
  std::vector<std::pair<const char*, int32_t>> goods;
  int talk;  // the item of his talk after the deal; 0: his offer stands for ever
  int32_t lap = 0;
};
void PrintTo(const MerchantCase& c, std::ostream* os) { *os << c.what; }

class MerchantOffer : public Characters, public ::testing::WithParamInterface<MerchantCase> {
 protected:
  void visit() {
    const MerchantCase& c = GetParam();
    g.Status.Lap = c.lap;
    walkInto(c.floor, c.hero, c.target, ccMerchant);
  }
  std::vector<int32_t> goods() const {
    std::vector<int32_t> v;
    for (const auto& [name, gain] : GetParam().goods) v.push_back(word(name));
    return v;
  }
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
  g.Status.Gold = c.price + 7;
  visit();
  expectOffer();
  // The window stands away from the hero, Yes left of No.
  const qp::RichEdit& box = g.form.RichEdit1;
  EXPECT_EQ(box.Left, c.hero % 11 < 6 ? g.form.ClientWidth - 294 : 0);
  EXPECT_EQ(box.Top + box.Height, g.form.Panel4.Top);
  EXPECT_EQ(g.form.Button2.Left + g.form.Button2.Width + 16, g.form.Button7.Left);
  std::vector<int32_t> expected = goods();
  for (size_t i = 0; i < expected.size(); ++i) expected[i] += c.goods[i].second;
  const int32_t goldGain = c.goods[0].first == std::string("Gold") ? c.goods[0].second : 0;

  g.form.Button2.OnClick();
  EXPECT_EQ(shown(), item(259));
  EXPECT_EQ(g.Status.Gold, 7 + goldGain);
  EXPECT_EQ(goods(), expected);
  ASSERT_EQ(g.Status.MoveLogLast, 0);
  EXPECT_EQ(g.MoveLog[0], 5) << "the deal is logged whatever the orb";
  settle();
  EXPECT_FALSE(locked());
  EXPECT_EQ(g.Status.word(dealWord()), c.talk ? 1 : 0);

  visit();
  if (!c.talk) {
    expectOffer();
    return;
  }
  // His talk once, kept in its word, and his closing line from then on.
  const int talkWord = 54 + c.offer - 246;
  EXPECT_EQ(shown(), item(c.talk));
  EXPECT_TRUE(g.form.Button1.Visible);
  EXPECT_FALSE(g.form.Button2.Visible);
  EXPECT_EQ(g.Status.word(talkWord), 1);
  settle();
  EXPECT_FALSE(locked());
  for (int again = 0; again < 2; ++again) {
    visit();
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
auto merchantName = [](const auto& p) { return caseName(p.param.what); };
INSTANTIATE_TEST_SUITE_P(Floors, MerchantOffer, ::testing::ValuesIn(kMerchants), merchantName);
INSTANTIATE_TEST_SUITE_P(Floors, PricedOffer, ::testing::ValuesIn(kMerchants.begin() + 1, kMerchants.end()),
                         merchantName);

TEST_F(Characters, CornerMerchantOfATurnedFloor12) {
  // Turned once, the corner cell 0 lies at 10 and its neighbours 1 and 11 at 21 and 9.
  g.Status.Rotation = 1;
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
  g.Price = 99999;  // his Yes looks at no price
  for (int sale = 1; sale <= 3; ++sale) {
    walkInto(28, 115, 104, ccMerchant);
    EXPECT_EQ(shown(), item(252)) << "the same offer at every visit";
    g.form.Button2.OnClick();
    if (sale <= 2) {
      EXPECT_EQ(shown(), item(259));
      EXPECT_EQ(g.Status.MoveLogLast, sale - 1);
    } else {
      EXPECT_EQ(shown(), item(262)) << "no key left to sell";
      EXPECT_EQ(g.Status.MoveLogLast, 1);
    }
    settle();
    EXPECT_FALSE(locked());
  }
  EXPECT_EQ(g.Status.YellowKeys, 0);
  EXPECT_EQ(g.Status.Gold, 205);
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
    g.Status.DealDone[1] = 1;  // the blue key of floor 6 was bought
    g.Status.MerchantTalk[1] = 0;
    walkInto(6, 115, 104, ccMerchant);
    EXPECT_EQ(shown(), item(64));
    EXPECT_EQ(g.Status.MerchantTalk[1], c.heard);
    settle();
    g.Status.Items[itOrbOfWisdom] = 1;
    walkInto(6, 115, 104, ccMerchant);
    EXPECT_EQ(shown(), item(90));
    EXPECT_EQ(g.Status.MerchantTalk[1], c.heard) << "the closing line changes nothing";
    settle();
  }
}

}  // namespace
