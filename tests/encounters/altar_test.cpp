// The altar: its question answered Yes, its four choices, the price and the gains.
#include <cstdint>
#include <string>
#include <vector>

#include "encounters/altar.h"
#include "encounters/message_window.h"
#include "floor/judgement.h"
#include "game_fixture.h"
#include "state/catalogue.h"
#include "state/movelog.h"

using namespace q;

namespace {

constexpr int kAltar = 104;  // above the hero's cell 115

struct Altar : GameTest {
  Altar() {
    g.Language = 1;
    g.Status.Gold = 100000;
  }
  // The hero walks into the altar above him and answers its question Yes.
  void ask() {
    g.Status.HeroX = 5;
    g.Status.HeroY = 10;
    g.cells()[kAltar] = ccAltar;
    g.Status.Facing = fcUp;
    g.Status.MoveCode = 1;
    g.TargetCell = kAltar;
    handan(g);
    g.form.Button2.OnClick();
  }
  qp::Button& choice(int i) { return *static_cast<qp::Button*>(g.form.control("Button" + std::to_string(39 + i))); }
  bool choicesShown() {
    for (int i = 0; i < 4; ++i)
      if (!choice(i).Visible) return false;
    return true;
  }
  bool choicesHidden() {
    for (int i = 0; i < 4; ++i)
      if (choice(i).Visible) return false;
    return true;
  }
  void run() {
    for (int i = 0; i < 100 && g.Timer2.enabled(); ++i) tick();
  }
};

// Each offering costs more than the one before, in every lap alike, and the gold is paid.
TEST_F(Altar, ThePriceRisesWithEveryOfferingInEveryLap) {
  const int32_t prices[] = {20, 40, 80, 140, 220, 320};
  for (int lap : {0, 29}) {
    SCOPED_TRACE(lap);
    g.Status.Lap = lap;
    g.Status.AltarCount = 0;
    for (int a = 0; a < 6; ++a) {
      const int32_t gold = g.Status.Gold;
      ask();
      EXPECT_EQ(g.Price, prices[a]);
      EXPECT_EQ(altarPrice(a), prices[a]);
      g.form.Button40.OnClick();
      run();
      EXPECT_EQ(g.Status.AltarCount, a + 1);
      EXPECT_EQ(gold - g.Status.Gold, prices[a]);
    }
  }
}

// The gain by choice, floor, lap and offerings made: the caption promises it, the choice gives it
// and the status line tells it.
TEST_F(Altar, EachChoiceGivesItsGainByFloorAndLap) {
  struct Case {
    int button, floor, lap, offerings;
    int32_t TStatusBlock::*value;
    int32_t gain;
  };
  const Case cases[] = {
      {0, 4, 0, 0, &TStatusBlock::Life, 100},     {0, 46, 0, 1, &TStatusBlock::Life, 200},
      {0, 12, 0, 5, &TStatusBlock::Life, 600},    {0, 12, 29, 0, &TStatusBlock::Life, 3000},
      {0, 12, 29, 2, &TStatusBlock::Life, 9000},  {1, 0, 0, 3, &TStatusBlock::Offense, 2},
      {1, 9, 0, 0, &TStatusBlock::Offense, 2},    {1, 10, 0, 0, &TStatusBlock::Offense, 4},
      {1, 25, 0, 7, &TStatusBlock::Offense, 6},   {1, 32, 0, 0, &TStatusBlock::Offense, 8},
      {1, 49, 0, 0, &TStatusBlock::Offense, 10},  {1, 46, 29, 0, &TStatusBlock::Offense, 300},
      {2, 4, 0, 0, &TStatusBlock::Defense, 4},    {2, 19, 0, 0, &TStatusBlock::Defense, 8},
      {2, 20, 0, 0, &TStatusBlock::Defense, 12},  {2, 39, 0, 0, &TStatusBlock::Defense, 16},
      {2, 46, 0, 4, &TStatusBlock::Defense, 20},  {2, 32, 29, 0, &TStatusBlock::Defense, 480},
  };
  const int captions[3][2] = {{205, 206}, {207, 208}, {209, 208}};
  const int labels[3] = {214, 215, 216};
  for (const Case& c : cases) {
    SCOPED_TRACE("button " + std::to_string(39 + c.button) + " floor " + std::to_string(c.floor) + " lap " +
                 std::to_string(c.lap) + " offerings " + std::to_string(c.offerings));
    g.Status.Floor = c.floor;
    g.Status.Lap = c.lap;
    g.Status.AltarCount = c.offerings;
    ask();
    const std::string gain = std::to_string(c.gain);
    EXPECT_EQ(choice(c.button).Caption,
              catalogueText(1, captions[c.button][0]) + " " + gain + " " + catalogueText(1, captions[c.button][1]));
    const int32_t before = g.Status.*c.value;
    choice(c.button).OnClick();
    EXPECT_EQ(g.Status.*c.value - before, c.gain);
    run();
    EXPECT_EQ(g.form.Edit8.Text, catalogueText(1, labels[c.button]) + " " + gain + " points up!");
  }
}

// A choice taken: the offering logged by its own code whether or not the orb records, the buttons
// and the window gone, the gold paid, a short script with the sound, then the game goes on.
TEST_F(Altar, AnOfferingIsLoggedAndPaid) {
  struct Case {
    int button, code, orb;
    int32_t TStatusBlock::*value;
  };
  const Case cases[] = {{0, acAltarLife, 1, &TStatusBlock::Life},
                        {1, acAltarOffense, 0, &TStatusBlock::Offense},
                        {2, acAltarDefense, 1, &TStatusBlock::Defense}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    g.Status.Items[itOrbOfHero] = c.orb;
    g.Status.MoveLogLast = -1;
    g.Status.Gold = 50;
    g.Status.AltarCount = 1;  // 40 gold
    const TStatusBlock before = g.Status;
    ask();
    EXPECT_TRUE(locked()) << "the question holds the game";
    choice(c.button).OnClick();
    EXPECT_TRUE(choicesHidden());
    EXPECT_FALSE(g.form.RichEdit1.Visible);
    EXPECT_FALSE(g.form.Button1.Visible);
    // The step into the altar is recorded only while the orb records; the answer always.
    const int32_t last = c.orb == 1 ? 1 : 0;
    ASSERT_EQ(g.Status.MoveLogLast, last);
    EXPECT_EQ(g.MoveLog[static_cast<size_t>(last)], c.code);
    EXPECT_EQ(g.Status.Gold, 10);
    EXPECT_EQ(g.Status.AltarCount, 2);
    EXPECT_GT(g.Status.*c.value, before.*c.value);
    EXPECT_EQ(g.DialogPending, 0);
    ASSERT_EQ(g.Script.top, 4);
    EXPECT_EQ(g.Script.at(4).Kind, skSound);
    EXPECT_EQ(g.Script.at(4).Arg1, seGet);
    EXPECT_EQ(g.Script.at(2).Kind, skStatusMessage);
    EXPECT_EQ(g.Script.at(2).Arg1, 1);
    run();
    EXPECT_FALSE(locked());
  }
}

// With a full log the offering is made all the same, unrecorded.
TEST_F(Altar, AFullLogTakesNoAnswerButTheOfferingHappens) {
  g.Status.Items[itOrbOfHero] = 0;
  g.Status.MoveLogLast = kMoveLogSize - 1;
  const int32_t life = g.Status.Life;
  ask();
  g.form.Button39.OnClick();
  EXPECT_EQ(g.Status.MoveLogLast, kMoveLogSize - 1);
  EXPECT_EQ(g.Status.Life, life + 100);
  EXPECT_EQ(g.Status.AltarCount, 1);
}

// Yes with too little gold still shows the choices; the refusal comes with the choice and
// changes nothing; its OK gives the game back.
TEST_F(Altar, TooLittleGoldIsRefusedAtTheChoice) {
  g.Status.Gold = 39;
  g.Status.AltarCount = 1;
  ask();
  EXPECT_TRUE(choicesShown());
  const TStatusBlock before = g.Status;
  const int32_t logged = g.Status.MoveLogLast;
  g.form.Button41.OnClick();
  EXPECT_TRUE(choicesHidden());
  const MainForm& f = g.form;
  EXPECT_TRUE(f.RichEdit1.Visible);
  EXPECT_EQ(f.RichEdit1.Lines, std::vector<std::string>{"You don't have enough money!"});
  EXPECT_TRUE(f.Button1.Visible);
  EXPECT_EQ(f.ActiveControl, &f.Button1);
  EXPECT_EQ(f.Button1.Left + f.Button1.Width, f.RichEdit1.Left + f.RichEdit1.Width - 16);
  EXPECT_EQ(f.Button1.Top + f.Button1.Height, f.RichEdit1.Top + f.RichEdit1.Height - 16);
  EXPECT_EQ(g.DialogState, 0);
  EXPECT_EQ(g.Status.Gold, before.Gold);
  EXPECT_EQ(g.Status.AltarCount, before.AltarCount);
  EXPECT_EQ(g.Status.Defense, before.Defense);
  EXPECT_EQ(g.Status.MoveLogLast, logged);
  EXPECT_EQ(g.Script.top, 0);
  EXPECT_TRUE(locked());
  g.form.Button1.OnClick();
  EXPECT_FALSE(locked());
  EXPECT_FALSE(f.RichEdit1.Visible);
}

TEST_F(Altar, TheLastChoiceDeclinesWithoutPayingOrLogging) {
  g.Status.Items[itOrbOfHero] = 1;
  ask();
  const TStatusBlock before = g.Status;
  g.form.Button42.OnClick();
  EXPECT_TRUE(choicesHidden());
  EXPECT_FALSE(g.form.RichEdit1.Visible);
  EXPECT_FALSE(locked());
  EXPECT_EQ(g.Script.top, 0);
  EXPECT_EQ(g.Status.Gold, before.Gold);
  EXPECT_EQ(g.Status.AltarCount, before.AltarCount);
  EXPECT_EQ(g.Status.MoveLogLast, before.MoveLogLast) << "only the step into the altar is logged";
}

// The choices lie in the question's window, one below the other, 16 narrower than the window,
// captioned in the game's language, the one that declines focused.
TEST_F(Altar, TheChoicesAreLaidOutInTheWindowInBothLanguages) {
  struct Case {
    int language;
    const char* captions[4];
  };
  const Case cases[] = {
      {1,
       {"Your life recovers by 300 points.", "Offensive power is raised 6 points.", "Defensive power is raised 12 points.",
        "Then I won't do it after all."}},
      {0,
       {"ライフが 300 ポイント回復する", "攻撃力が 6 ポイント上がる", "防御力が 12 ポイント上がる", "やはりやめておく"}},
  };
  for (const Case& c : cases) {
    for (int heroX : {5, 6}) {  // the window on the right, then on the left
      SCOPED_TRACE("language " + std::to_string(c.language) + ", hero in column " + std::to_string(heroX));
      g.Language = static_cast<int16_t>(c.language);
      g.Status.Floor = 25;
      g.Status.AltarCount = 2;
      g.Status.HeroX = heroX;
      g.Status.HeroY = 10;
      g.cells()[99 + heroX] = ccAltar;
      g.TargetCell = 99 + heroX;
      handan(g);
      g.form.Button2.OnClick();
      const MainForm& f = g.form;
      EXPECT_EQ(f.RichEdit1.Lines, std::vector<std::string>{catalogueText(c.language, 204)});
      EXPECT_TRUE(f.RichEdit1.Visible);
      for (int i = 0; i < 4; ++i) {
        const qp::Button& b = choice(i);
        EXPECT_TRUE(b.Visible);
        EXPECT_EQ(b.Caption, c.captions[i]);
        EXPECT_EQ(b.Left, f.RichEdit1.Left + 8);
        EXPECT_EQ(b.Top, f.RichEdit1.Top + 56 + 32 * i);
        EXPECT_EQ(b.Width, f.RichEdit1.Width - 16);
        EXPECT_EQ(b.Height, 32);
      }
      EXPECT_EQ(f.ActiveControl, &f.Button42);
      g.form.Button42.OnClick();
    }
  }
}

// A replayed offering gives what the offering by hand gave.
TEST_F(Altar, AReplayedOfferingMatchesTheOneMadeByHand) {
  g.Status.Items[itOrbOfHero] = 1;
  g.Status.Floor = 32;
  g.Status.Lap = 29;
  g.Status.AltarCount = 3;
  const TStatusBlock start = g.Status;
  for (qp::Button* b : {&g.form.Button39, &g.form.Button40, &g.form.Button41}) {
    g.Status = start;
    ask();
    b->OnClick();
    run();
    const TStatusBlock byHand = g.Status;
    const std::string text = g.StatusText;
    g.Status = start;
    g.Status.PlaybackSegment = 1;
    g.Status.MoveLogLast = byHand.MoveLogLast;
    g.Status.PlaybackIndex = 0;  // the step into the altar
    g.cells()[kAltar] = ccAltar;
    g.Status.HeroX = 5;
    g.Status.HeroY = 10;
    g.TargetCell = kAltar;
    handan(g);
    EXPECT_EQ(g.Status.PlaybackIndex, 1);
    EXPECT_EQ(g.Status.Life, byHand.Life);
    EXPECT_EQ(g.Status.Offense, byHand.Offense);
    EXPECT_EQ(g.Status.Defense, byHand.Defense);
    EXPECT_EQ(g.Status.Gold, byHand.Gold);
    EXPECT_EQ(g.Status.AltarCount, byHand.AltarCount);
    EXPECT_EQ(g.StatusText, text);
  }
}

// Values stop at the word's end rather than wrap round below zero.
TEST_F(Altar, AGainPastTheWordsRangeStopsAtItsEnd) {
  g.Status.Life = INT32_MAX - 50;
  ask();
  g.form.Button39.OnClick();
  EXPECT_EQ(g.Status.Life, INT32_MAX);
  EXPECT_EQ(altarPrice(INT32_MAX), INT32_MAX) << "nor does the price turn into a gift";
}

}  // namespace
