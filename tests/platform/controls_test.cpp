/*
 * Checks the menu items, form lookup and memo text of the platform's controls, without a window.
 * Twinned menu items pass enabled and checked states to each other, while a form finds its
 * controls and its menus in two separate sets of names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"

namespace qp {
namespace {

// A main-menu command and its pop-up twin, linked both ways as the main window links them.
class MenuTwins : public ::testing::Test {
 protected:
  // Both handlers raise the same counter, so a click that also ran the twin's handler would count
  // twice.
  MenuTwins() {
    main.Twin = &popup;
    popup.Twin = &main;
    main.OnClick = [this] { ++clicks; };
    popup.OnClick = [this] { ++clicks; };
  }
  MenuItem main{"GameSave1"}, popup{"GameSave2"};
  int clicks = 0;
};

TEST_F(MenuTwins, SettersChangeBothFromEitherSide) {
  main.setEnabledBoth(false);
  EXPECT_FALSE(main.Enabled);
  EXPECT_FALSE(popup.Enabled);
  // The change now comes from the other side, which shows that neither twin is the master.
  popup.setEnabledBoth(true);
  EXPECT_TRUE(main.Enabled);
  EXPECT_TRUE(popup.Enabled);

  popup.setCheckedBoth(true);
  EXPECT_TRUE(main.Checked);
  EXPECT_TRUE(popup.Checked);
  main.setCheckedBoth(false);
  EXPECT_FALSE(main.Checked);
  EXPECT_FALSE(popup.Checked);
}

TEST_F(MenuTwins, ADisabledTwinIgnoresClicks) {
  main.setEnabledBoth(false);
  main.click();
  popup.click();
  EXPECT_EQ(clicks, 0);
  popup.setEnabledBoth(true);
  // One click gives 1, not 2: the twins share their state, but a click isn't passed on.
  popup.click();
  EXPECT_EQ(clicks, 1);
}

TEST(MenuItem, WithoutATwinTheSettersChangeOnlyItself) {
  MenuItem lone("Help1");
  lone.setEnabledBoth(false);
  lone.setCheckedBoth(true);
  EXPECT_FALSE(lone.Enabled);
  EXPECT_TRUE(lone.Checked);
  lone.click();  // no handler, disabled: nothing to do
}

TEST(Form, FindsControlsAndMenusByName) {
  Form form("Main");
  Memo memo("Memo1");
  Button button("Button1");
  Image image("Image1");
  MenuItem menu("Memo1");  // a menu may share a control's name
  form.add(memo);
  form.add(button);
  form.add(image);
  form.add(menu);

  // Comparing addresses shows that the form keeps the very objects added, not copies. An unknown
  // name gives null, and so does a control's name asked of the menus.
  EXPECT_EQ(form.control("Memo1"), &memo);
  EXPECT_EQ(form.control("Button1"), &button);
  EXPECT_EQ(form.control("Image1")->kind(), ControlKind::Image);
  EXPECT_EQ(form.menu("Memo1"), &menu);
  EXPECT_EQ(form.control("Button2"), nullptr);
  EXPECT_EQ(form.menu("Button1"), nullptr);
  EXPECT_EQ(form.controls(), (std::vector<Control*>{&memo, &button, &image}));  // in the order added
}

// The separator stands between lines and not after the last, so the empty middle line shows as two
// CR LF pairs in a row. setText replaces the lines already there.
TEST(Memo, TextJoinsLinesWithCrLf) {
  Memo memo("Memo1");
  EXPECT_EQ(memo.text(), "");
  memo.Lines = {"Floor 3", "", "Gold 120"};
  EXPECT_EQ(memo.text(), "Floor 3\r\n\r\nGold 120");
  memo.setText("42");
  EXPECT_EQ(memo.Lines, std::vector<std::string>{"42"});
  EXPECT_EQ(memo.text(), "42");
}

}  // namespace
}  // namespace qp
