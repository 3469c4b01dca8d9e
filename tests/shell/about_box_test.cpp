/*
 * Opens the about box through its menu items on the headless host and checks its texts, layout,
 * pictures, closing code and the pages handed to the browser. The box belongs to the fixture's
 * game, so its pictures and its clock carry over from one opening to the next within a test. A
 * click on the menu item returns after the showing has ended, which is why steps that need the
 * open box are placed in host.onModal. Time moves when a test calls host.advance. The last test
 * calls the address check directly.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "shell/about_box.h"
#include "state/catalogue.h"
#include "state/uilock.h"

using namespace q;
namespace fs = std::filesystem;

namespace {

struct AboutBoxTest : GameTest {
  TAboutBox& box = g.AboutBox;
  // Which of the three pictures show: the thief, the sorcerer's first and second frame.
  std::array<bool, 3> pictures() const { return {box.Image1.Visible, box.ProgramIcon.Visible, box.Image2.Visible}; }
};

TEST_F(AboutBoxTest, TextsAndSizesFollowTheLanguageAndTheWindowsFonts) {
  struct Case {
    int language;      // the one Language of the game
    const char* line;  // how the settings file spells it
    int text, title;
  };
  // Both spellings of a language must give the same result. The two window fonts are 10 and 12 in
  // every row, so the language alone makes the difference: text 12 and title 16 for 1, text 10 and
  // title 14 for 0, the title being 4 larger each time.
  for (const Case& c : {Case{1, "1", 12, 16}, Case{0, "0", 10, 14}, Case{0, "00", 10, 14}, Case{1, "01", 12, 16}}) {
    SCOPED_TRACE(c.line);
    g.form.Memo12.Lines = {"/save", "/data", "Arial", c.line};
    g.Language = static_cast<int16_t>(c.language);
    g.form.Memo1.font.size = 10;
    g.form.Memo11.font.size = 12;
    const int language = c.language;
    g.form.About1.click();
    EXPECT_EQ(box.Caption, catalogueText(language, 381));
    EXPECT_EQ(box.ProductName.Caption, catalogueText(language, 384));
    EXPECT_EQ(box.Version.Caption, catalogueText(language, 385));
    EXPECT_EQ(box.Label1.Caption, "3DVersion");
    EXPECT_EQ(box.OKButton.Caption, "OK");
    EXPECT_EQ(box.ProgramIcon.Hint, catalogueText(language, 382));
    EXPECT_EQ(box.Image2.Hint, catalogueText(language, 382));
    EXPECT_EQ(box.Image1.Hint, catalogueText(language, 383));
    EXPECT_FALSE(box.Copyright.Caption.empty() || box.Comments.Caption.empty());
    EXPECT_NE(box.Copyright.Hint.find(authorsAddress()), std::string::npos);
    EXPECT_EQ(box.font.name, "Arial");
    EXPECT_EQ(box.ProductName.font.name, "Arial");
    // The list type is written out because pointers to different control classes in bare braces
    // have no common type to deduce.
    for (const qp::Control* t : std::initializer_list<const qp::Control*>{&box.Copyright, &box.Comments, &box.Label1,
                                                                          &box.OKButton, &box.Panel1, &box.Version})
      EXPECT_EQ(t->font.size, c.text) << t->name();
    EXPECT_EQ(box.ProductName.font.size, c.title);
    EXPECT_TRUE(box.ProductName.font.bold);
  }
}

TEST_F(AboutBoxTest, TheBoxIsLaidOutAsItsDesignHasIt) {
  struct Place {
    const qp::Control* c;
    int left, top, width, height;
  };
  g.form.About1p.click();
  // The three pictures share one place, 48 by 48 at 12, 36, so the box looks right only while a
  // single one of them is visible.
  const Place places[] = {
      {&box.Panel1, 8, 8, 281, 129},      {&box.ProductName, 2, 10, 277, 22}, {&box.Label1, 2, 40, 277, 20},
      {&box.Version, 2, 61, 277, 16},     {&box.Image1, 12, 36, 48, 48},      {&box.ProgramIcon, 12, 36, 48, 48},
      {&box.Image2, 12, 36, 48, 48},      {&box.Copyright, 50, 86, 227, 16},  {&box.Comments, 50, 102, 227, 16},
      {&box.OKButton, 104, 144, 97, 24},
  };
  // The additional parentheses keep the commas inside the braces from being taken as separators of
  // the macro's arguments.
  for (const Place& p : places)
    EXPECT_EQ((std::array{p.c->Left, p.c->Top, p.c->Width, p.c->Height}), (std::array{p.left, p.top, p.width, p.height}))
        << p.c->name();
  EXPECT_EQ((std::array{box.Width, box.Height}), (std::array{306, 205}));
  EXPECT_TRUE(box.OKButton.Default);
  for (const qp::Control* c : std::initializer_list<const qp::Control*>{&box.Image1, &box.ProgramIcon, &box.Image2, &box.Copyright})
    EXPECT_TRUE(c->HandCursor) << c->name();
}

TEST_F(AboutBoxTest, TheThiefGivesWayToTheAlternatingSorcererAndBackAcrossOpenings) {
  using Shown = std::array<bool, 3>;
  const Shown thief{true, false, false}, first{false, true, false}, second{false, false, true};
  // Runs while the box is open. Each advance by exactly one interval causes one tick, and so one
  // swap of the sorcerer's frames.
  host.onModal = [&](qp::Form&) {
    EXPECT_EQ(box.Timer1.interval(), g.Timer1.interval());
    EXPECT_TRUE(box.Timer1.enabled());
    EXPECT_EQ(pictures(), thief) << "the thief at the first opening";
    host.advance(box.Timer1.interval());
    EXPECT_EQ(pictures(), thief) << "the clock leaves the thief alone";
    box.Image1.OnClick();
    EXPECT_EQ(pictures(), first);
    host.advance(box.Timer1.interval());
    EXPECT_EQ(pictures(), second);
    host.advance(box.Timer1.interval());
    EXPECT_EQ(pictures(), first);
  };
  g.form.About1.click();
  EXPECT_TRUE(box.Timer1.enabled()) << "the clock stays on after the box closes";
  // The first frame was showing when the box closed, so a single tick must bring up the second.
  host.advance(box.Timer1.interval());
  EXPECT_EQ(pictures(), second) << "while hidden, its ticks still swap the frames";

  // Opened again: the sorcerer still alternates; a click on either frame brings the thief back.
  for (qp::Image* frame : {&box.Image2, &box.ProgramIcon}) {
    host.onModal = [&, frame](qp::Form&) {
      EXPECT_FALSE(pictures()[0]);
      // The frames alternate, so one tick at most brings up the one to be clicked.
      if (!frame->Visible) host.advance(box.Timer1.interval());
      // A failed assertion here leaves the lambda but not the test, and the click below is not
      // made on a hidden frame.
      ASSERT_TRUE(frame->Visible);
      frame->OnClick();
      EXPECT_EQ(pictures(), thief);
      // Leaves the sorcerer showing, which the check at the start of the next opening relies on.
      box.Image1.OnClick();
    };
    g.form.About1.click();
  }
}

TEST_F(AboutBoxTest, OkAndTheCloseBoxEndTheShowingWithOk) {
  host.answers = {"OKButton"};
  g.form.About1.click();
  EXPECT_EQ(box.ModalCode, qp::kModalOk);
  // The answer was used up, so the box was closed by its button and not for want of an answer.
  EXPECT_TRUE(host.answers.empty());
  g.form.About1p.click();  // no answer: the close box
  EXPECT_EQ(box.ModalCode, qp::kModalOk);
  EXPECT_EQ(host.dialogs, (std::vector<std::string>{"AboutBox", "AboutBox"}));
}

TEST_F(AboutBoxTest, TheCreditLineAndHelpHandTheirPagesToTheBrowser) {
  // The help page of the data folder, wherever the program runs from; relative folders made whole.
  const fs::path data = fs::temp_directory_path() / ("quelmira-help-" + std::to_string(::getpid()));
  // The process id in the name keeps test runs at the same time apart. No index.html is created in
  // the folder, so the path must be handed on whether or not the page exists.
  fs::create_directories(data / "help");
  g.form.Memo12.Lines[1] = data.string();
  host.onModal = [&](qp::Form&) { box.Copyright.OnClick(); };
  g.form.About1.click();
  g.form.Help2.click();
  // A lone dot must come out as the current folder's full path, because the browser need not share
  // the program's working folder.
  g.form.Memo12.Lines[1] = ".";
  g.form.Help2p.click();
  const std::string help = (data / "help" / "index.html").string();
  // The order is that of the clicks: the credit line inside the box, help from the menu, then help
  // from the pop-up with the relative folder.
  EXPECT_EQ(host.opened, (std::vector<std::string>{authorsAddress(), help, (fs::current_path() / "help" / "index.html").string()}));
  g.form.Memo12.Lines[1] = data.string();
  // Help works while a script runs and the other menus are locked.
  itemdel(g);
  g.form.Help2.click();
  EXPECT_EQ(host.opened.size(), 4u);
  EXPECT_EQ(host.opened.back(), help);
  fs::remove_all(data);
}

TEST(AboutBoxAddress, OnlyWebPagesAreHandedOn) {
  struct Case {
    const char* address;
    bool web;
  };
  const Case cases[] = {
      {"https://quelmira.example.org/", true}, {"HTTP://example.org/a?b=c", true}, {"http://", false},
      {"https:///etc/passwd", false},          {"file:///etc/passwd", false},     {"/usr/bin/xterm", false},
      {"https://a.example/ x", false},         {"https://a.example/\nx", false},  {"javascript:alert(1)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.address), c.web) << c.address;
  // The configured address has to pass the same check, or a click on the credit line would open
  // nothing.
  EXPECT_TRUE(isWebAddress(authorsAddress())) << "the build's setting";
}

}  // namespace
