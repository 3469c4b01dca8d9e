// The questions, items and orbs in the real main window, answered by a player's clicks and keys:
// a merchant's offer taken and refused, an altar's offering, the elixir used from its icon and
// from the keyboard's item cursor, a flight with the orb, the monster list opened and closed.
#include <gtest/gtest.h>

#include "encounters/orbs.h"
#include "state/uilock.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/panels.h"
#include "window_game.h"

namespace {

using namespace windowtest;

struct Questions : ::testing::Test {
  WindowGame w{"questions"};
  TStatusBlock& s = w.game.Status;
  MainForm& f = w.game.form;

  void SetUp() override {
    ASSERT_TRUE(w.started);
    ASSERT_TRUE(w.settle()) << "the prologue ends";
  }
  // The hero on `floor` at (row, column), the floor shown: where the test's own story begins.
  void place(int floor, int row, int column) {
    s.Floor = floor;
    s.MaxFloor = std::max(s.MaxFloor, floor);
    s.HeroY = row;
    s.HeroX = column;
    s.Facing = fcUp;
    mhyouji(w.game);
    yusyahyouji1(w.game);
    itemlive(w.game);
    itemdisp(w.game);
    disp(w.game);
    w.host.sync();
  }
  void keyboard() { ASSERT_TRUE(w.menu(f.KeyboardControl1)); }
  // A click at the centre of a control, as the pointer gives it.
  void click(const qp::Control& c) {
    ASSERT_TRUE(shown(c) && c.Enabled) << c.name() << " is not there to click";
    w.click(w.centre(c));
    ASSERT_TRUE(w.settle());
  }
  void key(int qtKey) {
    w.key(qtKey);
    ASSERT_TRUE(w.settle());
  }
  // A click on the floor tile above the hero.
  void clickAbove() {
    w.click({32 * s.HeroX + 333 - 16 * s.HeroY + 16, 32 * s.HeroY + 16});
    ASSERT_TRUE(w.settle());
  }
};

TEST_F(Questions, AMerchantsOfferTakenWithTheMouseAndRefusedWithIt) {
  s.Gold = 120;
  place(6, 4, 5);  // below the floor-6 merchant
  clickAbove();
  ASSERT_TRUE(f.Button2.Visible);
  expectReachable(w, "the merchant's offer");
  click(f.Button7);  // No
  EXPECT_EQ(s.Gold, 120);
  EXPECT_FALSE(f.Button2.Visible);
  EXPECT_TRUE(f.Option1.Enabled);
  clickAbove();
  ASSERT_TRUE(f.Button2.Visible);
  const int32_t keys = s.BlueKeys;
  click(f.Button2);  // Yes
  while (f.Button1.Visible) click(f.Button1);
  EXPECT_EQ(s.Gold, 70);
  EXPECT_EQ(s.BlueKeys, keys + 1);
  EXPECT_TRUE(f.Option1.Enabled);
}

TEST_F(Questions, AMerchantsOfferTakenWithTheKeys) {
  keyboard();
  s.Gold = 120;
  place(6, 4, 5);
  key(Qt::Key_Up);
  ASSERT_TRUE(f.Button2.Visible);
  key(Qt::Key_Return);  // Yes has the focus
  while (f.Button1.Visible) key(Qt::Key_Return);
  EXPECT_EQ(s.Gold, 70);
  EXPECT_TRUE(f.Option1.Enabled);
}

TEST_F(Questions, AnAltarsOfferingWithTheMouseAndWithTheKeys) {
  s.Gold = 100;
  place(4, 4, 6);  // below the altar
  clickAbove();
  ASSERT_TRUE(f.Button2.Visible);
  click(f.Button2);
  ASSERT_TRUE(f.Button39.Visible);
  expectReachable(w, "the altar's choices");
  const int32_t life = s.Life;
  click(f.Button39);  // life
  while (f.Button1.Visible) click(f.Button1);
  EXPECT_EQ(s.AltarCount, 1);
  EXPECT_GT(s.Life, life);
  EXPECT_LT(s.Gold, 100);
  EXPECT_TRUE(f.Option1.Enabled);

  keyboard();
  const int32_t gold = s.Gold;
  key(Qt::Key_Up);
  ASSERT_TRUE(f.Button2.Visible);
  key(Qt::Key_Return);  // Yes
  ASSERT_TRUE(f.Button39.Visible);
  const int32_t defense = s.Defense;
  key(Qt::Key_Left);    // from the refusal, which has the focus, to defense above it
  key(Qt::Key_Return);
  while (f.Button1.Visible) key(Qt::Key_Return);
  EXPECT_GT(s.Defense, defense);
  EXPECT_EQ(s.AltarCount, 2);
  EXPECT_LT(s.Gold, gold);
  EXPECT_TRUE(f.Option1.Enabled);
}

TEST_F(Questions, TheElixirUsedFromItsIconAndFromTheItemCursor) {
  place(6, 4, 5);
  s.Items[itMagicElixir] = 1;
  place(6, 4, 5);
  const int32_t life = s.Life;
  click(f.Image8);
  ASSERT_TRUE(f.Button38.Visible);
  expectReachable(w, "the item prompt");
  click(f.Button38);  // Use
  EXPECT_GT(s.Life, life);
  EXPECT_EQ(s.Items[itMagicElixir], 0);
  EXPECT_TRUE(f.Option1.Enabled);

  keyboard();
  s.Items[itMagicElixir] = 1;
  place(6, 4, 5);
  const int32_t before = s.Life;
  key(Qt::Key_Return);  // the cursor shows on the elixir, the only item held
  ASSERT_TRUE(f.Image22.Visible);
  key(Qt::Key_Return);  // its prompt, Don't use focused
  ASSERT_TRUE(f.Button38.Visible);
  key(Qt::Key_Right);   // the focus to Use
  key(Qt::Key_Return);
  EXPECT_GT(s.Life, before);
  EXPECT_TRUE(f.Option1.Enabled);
}

TEST_F(Questions, AFlightWithTheOrbAndTheMonsterListOpenAndClose) {
  s.Items[itOrbOfFlying] = 1;
  s.Items[itOrbOfHero] = 1;
  s.MaxFloor = 6;
  place(2, 10, 1);  // beside floor 2's stairs up
  click(f.Image4);
  ASSERT_TRUE(f.Button35.Visible);
  expectReachable(w, "the flying list");
  click(listButton(f, 6));
  click(f.Button35);
  EXPECT_EQ(s.Floor, 6);
  EXPECT_FALSE(f.Button35.Visible);
  EXPECT_TRUE(f.Option1.Enabled);

  click(f.Image6);
  ASSERT_TRUE(f.Panel1.Visible);
  expectReachable(w, "the monster list");
  click(f.Button36);
  EXPECT_FALSE(f.Panel1.Visible);
  EXPECT_TRUE(f.Option1.Enabled);
}

}  // namespace
