/*
 * Clicks the option commands and checks the option record, the menu marks and states, the timers,
 * the fonts and the saved files. A command changes g.Options and the window together, optionl1
 * applies a whole record to the window, and Save Option writes the record to optionkx.dat and the
 * lines of Memo12 to the settings file. The two table tests build a new window for each row and
 * run the table twice, once for the menu and once for its pop-up twins. The others use the
 * fixture's game, whose folders exist for one test and are removed after it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "read_only.h"
#include "shell/options.h"
#include "shell/startup.h"
#include "state/catalogue.h"
#include "state/uilock.h"

using namespace q;
namespace fs = std::filesystem;

namespace {

// A new game whose save folder and settings folder are its own.
struct OptionsTest : GameTest {
  fs::path root = fs::temp_directory_path() / ("quelmira-options-" + std::to_string(::getpid()));
  // Both are built from root and so must stay declared after it, because members are initialised
  // in the order of their declaration.
  fs::path save = root / "savedat", config = root / "config";

  OptionsTest() {
    // A folder left over from an earlier run with the same process id would bring old files into
    // the checks.
    fs::remove_all(root);
    fs::create_directories(save);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // The four lines are the save folder, the data folder, the font name and the language. The
    // language is also held as a number in g.Language, so both are set to 1.
    g.form.Memo12.Lines = {save.string(), root.string(), "Arial", "1"};
    g.Language = 1;
  }
  // The environment belongs to the whole process, so the variable is taken back; a later test
  // would otherwise look for its settings in a folder that is gone.
  ~OptionsTest() override {
    ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(root);
  }
  std::string bytes(const fs::path& p) const {
    // Binary mode keeps line ends and zero bytes as they are on disk. A file that cannot be opened
    // gives an empty string, so a missing file shows up as a failed comparison.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The main item or its pop-up twin, as the player picks one.
  static qp::MenuItem& pick(qp::MenuItem& m, bool popup) { return popup ? *m.Twin : m; }
};

TEST_F(OptionsTest, EachCommandWorksFromTheMenuAndFromItsPopUpTwin) {
  struct Case {
    const char* name;
    // Runs on the new window before the click and may be empty, which the loop checks before
    // calling it.
    std::function<void(TQel3DKx&)> before;
    // A pointer to a member and not to an item, because every row has its own window and the item
    // is looked up in that one.
    qp::MenuItem MainForm::*item;
    std::function<void(TQel3DKx&)> expect;
  };
  const Case cases[] = {
      {"keyboard control hides the turn buttons and previews the keys", {}, &MainForm::KeyboardControl1,
       [](TQel3DKx& t) {
         EXPECT_EQ(t.Options.ControlMode, 1);
         EXPECT_FALSE(t.form.BitBtn5.Visible || t.form.BitBtn6.Visible);
         EXPECT_TRUE(t.form.KeyPreview);
         EXPECT_TRUE(t.form.MouseControl1.Enabled && t.form.MouseControl1p.Enabled);
         EXPECT_FALSE(t.form.KeyboardControl1.Enabled || t.form.KeyboardControl1p.Enabled);
       }},
      {"mouse control shows the turn buttons of a later lap",
       [](TQel3DKx& t) {
         // Lap 1 uses the pair BitBtn1 and BitBtn2 instead of BitBtn5 and BitBtn6. Keyboard
         // control has to come first, since the mouse item is disabled as long as mouse control is
         // the current mode.
         t.Status.Lap = 1;
         KeyboardControl1Click(t);
       },
       &MainForm::MouseControl1,
       [](TQel3DKx& t) {
         EXPECT_EQ(t.Options.ControlMode, 0);
         EXPECT_TRUE(t.form.BitBtn1.Visible && t.form.BitBtn2.Visible);
         EXPECT_FALSE(t.form.BitBtn5.Visible || t.form.BitBtn6.Visible);
         EXPECT_FALSE(t.form.KeyPreview);
         EXPECT_FALSE(t.form.MouseControl1.Enabled || t.form.MouseControl1p.Enabled);
         EXPECT_TRUE(t.form.KeyboardControl1.Enabled && t.form.KeyboardControl1p.Enabled);
       }},
      {"high at speed 20 only disables itself", [](TQel3DKx& t) { t.Options.Speed = 20; }, &MainForm::High1,
       [](TQel3DKx& t) {
         // 20 is the fastest speed. The click leaves the value alone and disables both the item
         // and its twin.
         EXPECT_EQ(t.Options.Speed, 20);
         EXPECT_FALSE(t.form.High1.Enabled || t.form.High1p.Enabled);
       }},
      {"low at speed 60 only disables itself", [](TQel3DKx& t) { t.Options.Speed = 60; }, &MainForm::Low1,
       [](TQel3DKx& t) {
         // 60 is the slowest speed and behaves in the same way at the other end.
         EXPECT_EQ(t.Options.Speed, 60);
         EXPECT_FALSE(t.form.Low1.Enabled || t.form.Low1p.Enabled);
       }},
      {"low slows the timers and enables high",
       [](TQel3DKx& t) {
         // At 20 this call only disables High, so that the click on Low can be seen to enable it
         // again.
         t.Options.Speed = 20;
         High1Click(t);
       },
       &MainForm::Low1,
       [](TQel3DKx& t) {
         EXPECT_EQ(t.Options.Speed, 25);
         // The interval is six times the speed: one step slower than 20 is 25, and 25 * 6 = 150.
         EXPECT_EQ(t.Timer1.interval(), 150);
         EXPECT_EQ(t.Timer2.interval(), 150);
         EXPECT_EQ(t.Timer3.interval(), 150);
         EXPECT_EQ(t.Timer5.interval(), 150);
         EXPECT_TRUE(t.form.High1.Enabled && t.form.High1p.Enabled);
       }},
      {"the prologue loses its mark", {}, &MainForm::K5,
       [](TQel3DKx& t) {
         EXPECT_EQ(t.Options.Prologue, 0);
         EXPECT_FALSE(t.form.K5.Checked || t.form.k5p.Checked);
       }},
      {"the prologue gets its mark again", [](TQel3DKx& t) { K5Click(t); }, &MainForm::K5,
       [](TQel3DKx& t) {
         // The command is a toggle: the call beforehand took the mark away, and the click brings
         // it back.
         EXPECT_EQ(t.Options.Prologue, 1);
         EXPECT_TRUE(t.form.K5.Checked && t.form.k5p.Checked);
       }},
      {"sound off is the byte set", {}, &MainForm::wavon1,
       [](TQel3DKx& t) {
         EXPECT_EQ(t.Options.WavSoundOff, 1);
         EXPECT_FALSE(t.form.wavon1.Checked || t.form.wavon1p.Checked);
         EXPECT_FALSE(t.soundOn());
       }},
      {"sound on again", [](TQel3DKx& t) { wavon1Click(t); }, &MainForm::wavon1,
       [](TQel3DKx& t) {
         EXPECT_EQ(t.Options.WavSoundOff, 0);
         EXPECT_TRUE(t.form.wavon1.Checked && t.form.wavon1p.Checked && t.soundOn());
       }},
      {"music off forgets the track", [](TQel3DKx& t) { t.Status.MusicTrack = 3; }, &MainForm::BGMON1,
       [](TQel3DKx& t) {
         EXPECT_EQ(t.Options.BackgroundMusic, 0);
         EXPECT_EQ(t.Status.MusicTrack, 0);
         EXPECT_FALSE(t.form.BGMON1.Checked || t.form.BGMon1p.Checked);
       }},
      {"music on again", [](TQel3DKx& t) { BGMON1Click(t); }, &MainForm::BGMON1,
       [](TQel3DKx& t) {
         EXPECT_EQ(t.Options.BackgroundMusic, 1);
         EXPECT_TRUE(t.form.BGMON1.Checked && t.form.BGMon1p.Checked);
       }},
      {"small at size 5 only disables itself", [](TQel3DKx& t) { t.Options.MessageFontSize = 5; }, &MainForm::Small1,
       [](TQel3DKx& t) {
         EXPECT_EQ(t.Options.MessageFontSize, 5);
         EXPECT_FALSE(t.form.Small1.Enabled || t.form.Small1p.Enabled);
       }},
      {"big grows both sizes and enables small",
       [](TQel3DKx& t) {
         // Message size 5 is the smallest, so the call to Small1Click below disables Small without
         // shrinking anything, and the two sizes reach the click as 5 and 3.
         t.Options.MessageFontSize = 5;
         t.Options.PanelFontSize = 3;
         t.Options.ReservedByte = 9;
         Small1Click(t);
       },
       &MainForm::Large1,
       [](TQel3DKx& t) {
         // Both sizes grow by one, from 5 to 6 and from 3 to 4, so their distance of 2 stays. The
         // window's fonts follow in the same click, without a separate call to apply the record.
         EXPECT_EQ(t.Options.MessageFontSize, 6);
         EXPECT_EQ(t.Options.PanelFontSize, 4);
         EXPECT_EQ(t.Options.ReservedByte, 0);
         EXPECT_EQ(t.form.Memo11.font.size, 6);
         EXPECT_EQ(t.form.Memo1.font.size, 4);
         EXPECT_EQ(t.form.Button39.font.size, 6);
         EXPECT_TRUE(t.form.Small1.Enabled && t.form.Small1p.Enabled);
       }},
  };
  for (bool popup : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (popup ? " (pop-up)" : ""));
      // A host and a window of its own for each row, so that no mark, size or speed is carried
      // over to the next.
      qp::HeadlessHost h;
      TQel3DKx t(h);
      setUpMainWindow(t);
      gameover(t);
      // The record is applied and the menus are unlocked before the row's own preparation, which
      // would otherwise be overwritten.
      optionl1(t);
      itemlive(t);
      if (c.before) c.before(t);
      pick(t.form.*(c.item), popup).click();
      c.expect(t);
    }
}

// Each row: the commands clicked on a game with the initial options, then Save Option. What is
// saved, what the menus show and how fast the timers run.
TEST_F(OptionsTest, CommandsThenSaveOptionTableOfBytesChecksAndTimers) {
  using M = qp::MenuItem MainForm::*;
  struct Row {
    const char* name;
    // Clicked in this order on the same window, so a row can go to a limit and come back from it.
    std::vector<M> clicks;
    std::string bytes;                // the option file after Save Option
    std::array<bool, 3> checks;       // Prologue, Background Music On, Wav Sound On
    std::array<bool, 6> enabled;      // Mouse, Keyboard, High, Low, Big, Small
    int idle;                         // Timer1, Timer3 and Timer5; Timer2 too, out of a playback
    // Has a default and stands last, so that rows without a playback can leave it out.
    bool playback = false;            // Timer2 at two thirds
  };
  // The length is given because the text contains zero bytes; without it the string would end at
  // the first of them.
  const std::string initial("\x0A\x0C\x00\x23\x00\x01\x01\x00\x00\x00", 10);
  // Each change is an offset into the file and the new value there: {3, 30} stores the speed 30
  // after one click on High. Whatever a row does not list must be saved unchanged.
  const auto with = [&](std::initializer_list<std::pair<int, int>> changes) {
    std::string b = initial;
    for (auto [at, value] : changes) b[static_cast<size_t>(at)] = static_cast<char>(value);
    return b;
  };
  const std::array<bool, 3> allChecked{true, true, true};
  // Only the mouse item is disabled, because mouse control is the current mode and no speed or
  // size stands at a limit.
  const std::array<bool, 6> mouse{false, true, true, true, true, true};
  const M high = &MainForm::High1, low = &MainForm::Low1, big = &MainForm::Large1, small = &MainForm::Small1;
  // The speed starts at 35 and moves in steps of 5 between 20 and 60, so three clicks on High
  // reach 20, with timers at 120, and disable High at once. The message size starts at 12 and
  // stops at 17 after five clicks on Big and at 5 after seven on Small; the last click in those
  // rows changes no size. The panel size stays 2 below it. One step back from a limit enables the
  // other item again.
  const Row rows[] = {
      {"nothing", {}, initial, allChecked, mouse, 210},
      {"high", {high}, with({{3, 30}}), allChecked, mouse, 180},
      {"high to the limit", {high, high, high}, with({{3, 20}}), allChecked, {false, true, false, true, true, true}, 120},
      {"high past the limit", {high, high, high, high}, with({{3, 20}}), allChecked,
       {false, true, false, true, true, true}, 120},
      {"high to the limit, then low", {high, high, high, low}, with({{3, 25}}), allChecked, mouse, 150},
      {"low to the limit", {low, low, low, low, low}, with({{3, 60}}), allChecked,
       {false, true, true, false, true, true}, 360},
      {"low during a playback", {low}, with({{3, 40}}), allChecked, mouse, 240, true},
      {"keyboard control", {&MainForm::KeyboardControl1}, with({{4, 1}}), allChecked,
       {true, false, true, true, true, true}, 210},
      {"keyboard, then mouse control", {&MainForm::KeyboardControl1, &MainForm::MouseControl1}, initial, allChecked,
       mouse, 210},
      {"prologue off", {&MainForm::K5}, with({{5, 0}}), {false, true, true}, mouse, 210},
      {"music off", {&MainForm::BGMON1}, with({{6, 0}}), {true, false, true}, mouse, 210},
      {"music off and on", {&MainForm::BGMON1, &MainForm::BGMON1}, initial, allChecked, mouse, 210},
      {"sound off", {&MainForm::wavon1}, with({{7, 1}}), {true, true, false}, mouse, 210},
      {"big", {big}, with({{0, 11}, {1, 13}}), allChecked, mouse, 210},
      {"big to 17 and once more", {big, big, big, big, big, big}, with({{0, 15}, {1, 17}}), allChecked,
       {false, true, true, true, false, true}, 210},
      {"big past the limit, then small", {big, big, big, big, big, big, small}, with({{0, 14}, {1, 16}}), allChecked,
       mouse, 210},
      {"small to 5 and once more", {small, small, small, small, small, small, small, small}, with({{0, 3}, {1, 5}}),
       allChecked, {false, true, true, true, true, false}, 210},
      {"everything, then initialize (English)",
       {high, &MainForm::KeyboardControl1, &MainForm::K5, &MainForm::BGMON1, &MainForm::wavon1, big,
        &MainForm::NormalOption1},
       with({{0, 8}, {1, 10}}), allChecked, mouse, 210},
  };
  for (bool popup : {false, true})
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.name) + (popup ? " (pop-up)" : ""));
      qp::HeadlessHost h;
      TQel3DKx t(h);
      setUpMainWindow(t);
      // Takes over the fixture's lines, so that this window saves into the test's own folder,
      // where the file is read back.
      t.form.Memo12.Lines = g.form.Memo12.Lines;
      // The last row depends on this: Initialize picks its font sizes by language, and for 1 they
      // are 8 and 10 instead of the 10 and 12 a row starts with.
      t.Language = 1;
      gameover(t);
      optionl1(t);
      itemlive(t);
      // Set after itemlive, which unlocks nothing while a playback segment is set.
      t.Status.PlaybackSegment = r.playback ? 1 : 0;
      for (M m : r.clicks) pick(t.form.*m, popup).click();
      pick(t.form.OptionSave1, popup).click();
      EXPECT_EQ(bytes(save / "optionkx.dat"), r.bytes);
      // Exactly one message for the whole row: the clicks on the options show none, and saving
      // reports success once.
      EXPECT_EQ(h.shown, std::vector<std::string>{catalogueText(1, 375)});
      const MainForm& f = t.form;
      EXPECT_EQ((std::array{f.K5.Checked, f.BGMON1.Checked, f.wavon1.Checked}), r.checks);
      EXPECT_EQ((std::array{f.k5p.Checked, f.BGMon1p.Checked, f.wavon1p.Checked}), r.checks) << "the pop-up twins";
      EXPECT_EQ((std::array{f.MouseControl1.Enabled, f.KeyboardControl1.Enabled, f.High1.Enabled, f.Low1.Enabled,
                            f.Large1.Enabled, f.Small1.Enabled}),
                r.enabled);
      EXPECT_EQ((std::array{f.MouseControl1p.Enabled, f.KeyboardControl1p.Enabled, f.High1p.Enabled, f.Low1p.Enabled,
                            f.Large1p.Enabled, f.Small1p.Enabled}),
                r.enabled)
          << "the pop-up twins";
      // Timer2 alone runs faster in a playback: at speed 40 the others have 240 and it has 240 * 2
      // / 3 = 160.
      EXPECT_EQ((std::array{t.Timer1.interval(), t.Timer2.interval(), t.Timer3.interval(), t.Timer5.interval()}),
                (std::array{r.idle, r.playback ? r.idle * 2 / 3 : r.idle, r.idle, r.idle}));
      t.Status.PlaybackSegment = 0;
    }
}

TEST_F(OptionsTest, TheFontNameComesFromTheDialogAndACancelChangesNothing) {
  // The window, its texts and the settings line all start from the same name, which gives the
  // cancelled first step something definite to leave unchanged.
  g.form.font.name = "Arial";
  fontsizein(g);
  // A cancel, an empty name and a name with a line break all leave the font as it was. The answer
  // "ok" stands for confirming the dialog as it is and is not taken as a name itself.
  struct Step {
    const char* answer;
    const char* offered;  // the font the dialog opens with
    const char* name;     // the settings line and the window's font afterwards
  };
  // The dialog holds "Verdana" before the first choice and its last choice after that.
  const Step steps[] = {{"cancel", "Verdana", "Arial"},
                        {"DejaVu Sans", "Verdana", "DejaVu Sans"},
                        {"cancel", "DejaVu Sans", "DejaVu Sans"},
                        {"Bad\nName", "DejaVu Sans", "DejaVu Sans"},
                        {"", "DejaVu Sans", "DejaVu Sans"},
                        {"ok", "DejaVu Sans", "DejaVu Sans"}};
  // Flipped before each use, so the steps go to the pop-up item and the main item in turn,
  // beginning with the pop-up.
  bool popup = false;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.answer);
    // Emptied for each step, because the comparison below expects this dialog as the only entry.
    host.shown.clear();
    host.answers.push_back(s.answer);
    pick(g.form.N4, popup = !popup).click();
    // The host notes an opened font dialog as "font " and the name it offers, which is how the
    // offered font can be checked.
    EXPECT_EQ(host.shown, std::vector<std::string>{std::string("font ") + s.offered});
    EXPECT_EQ(g.settingsLine(2), s.name);
    EXPECT_EQ(g.form.font.name, s.name);
    EXPECT_EQ(g.form.Memo11.font.name, s.name);
    EXPECT_EQ(g.form.Button39.font.name, s.name);
  }
  // A name with a line break in it would have added a fifth line and moved the language out of its
  // place.
  EXPECT_EQ(g.form.Memo12.Lines.size(), 4u);
}

TEST_F(OptionsTest, InitializeOptionTakesEachLanguagesDefaultsAndSavingWritesThem) {
  for (int language : {1, 0}) {
    SCOPED_TRACE(language);
    g.Language = static_cast<int16_t>(language);
    // Every option here differs from its default, so a value that Initialize forgot would show in
    // the checks below.
    g.Options = TOptionRecord{17, 17, 4, 60, 1, 0, 0, 1, {5, 5}};
    // Disabled by hand, since Initialize has to enable all four again along with the new speed and
    // sizes.
    for (qp::MenuItem* m : {&g.form.High1, &g.form.Low1, &g.form.Small1, &g.form.Large1}) m->setEnabledBoth(false);
    g.form.NormalOption1p.click();
    const bool english = language != 0;
    // Each language has its own default font, and the sizes differ as well: 8 and 10 in English,
    // 10 and 12 otherwise.
    EXPECT_EQ(g.form.font.name, english ? "Verdana" : "ＭＳ Ｐゴシック");
    EXPECT_EQ(g.settingsLine(2), "Arial") << "the settings line keeps the font chosen before";
    EXPECT_EQ(g.form.Memo1.font.size, english ? 8 : 10);
    EXPECT_EQ(g.form.Memo11.font.size, english ? 10 : 12);
    // The default speed is 35 in both languages, and 35 * 6 = 210.
    EXPECT_EQ(g.Timer1.interval(), 210);
    EXPECT_FALSE(g.form.KeyPreview);
    EXPECT_TRUE(g.form.K5.Checked && g.form.BGMON1.Checked && g.form.wavon1.Checked);
    for (qp::MenuItem* m : {&g.form.High1p, &g.form.Low1p, &g.form.Small1p, &g.form.Large1p})
      EXPECT_TRUE(m->Enabled) << m->name();
    host.shown.clear();
    g.form.OptionSave1.click();
    EXPECT_EQ(bytes(save / "optionkx.dat"),
              std::string(english ? "\x08\x0A\x00\x23\x00\x01\x01\x00\x00\x00" : "\x0A\x0C\x00\x23\x00\x01\x01\x00\x00\x00", 10));
    // The lines are written as Memo12 holds them, each ended by a carriage return and a line feed.
    // That is why the last line is 1 in both passes, even when g.Language is 0, and why the font
    // is still Arial although the window shows another.
    EXPECT_EQ(bytes(config / "quelmira" / "QL3DKX12.INI"), save.string() + "\r\n" + root.string() + "\r\nArial\r\n1\r\n");
    EXPECT_EQ(host.shown, std::vector<std::string>{catalogueText(language, 375)});
  }
}

TEST_F(OptionsTest, SaveOptionTakesTheSizesShown) {
  // Contradicts the fonts set below on purpose: the saved bytes must be the 9 and 11 on show, not
  // the 3 in the record.
  g.Options.PanelFontSize = 3;
  g.form.Memo1.font.size = 9;
  g.form.Memo11.font.size = 11;
  // The third byte must be saved as 0 whatever the record held.
  g.Options.ReservedByte = 7;
  g.form.OptionSave1p.click();
  EXPECT_EQ(bytes(save / "optionkx.dat").substr(0, 3), std::string("\x09\x0B\x00", 3));
  EXPECT_EQ(host.shown, std::vector<std::string>{catalogueText(1, 375)});
}

TEST_F(OptionsTest, SaveOptionThatCannotWriteAFileSaysSoAndKeepsBothFiles) {
  const fs::path ini = config / "quelmira" / "QL3DKX12.INI";
  // Contents that a successful save would not produce here, so a file that was replaced or partly
  // written cannot pass for the old one.
  const std::string oldOptions(10, '\x01'), oldSettings = "earlier\r\nsettings\r\nArial\r\n1\r\n";
  struct Case {
    const char* name;
    std::function<void()> spoil;  // makes one of the two files impossible to write
    std::function<void()> mend;
    const char* file;             // named by the message
  };
  // Holds the guard from spoil to mend. It is declared outside the table because the two functions
  // of a row share it: one creates the guard, the other ends it.
  std::unique_ptr<ReadOnlyFolder> readOnly;
  const Case cases[] = {
      {"a save folder that is gone",
       [&] { g.form.Memo12.Lines[0] = (root / "gone" / "deeper").string(); },
       [&] { g.form.Memo12.Lines[0] = save.string(); }, "optionkx.dat"},
      {"a save folder without write permission", [&] { readOnly = std::make_unique<ReadOnlyFolder>(save); },
       [&] { readOnly.reset(); }, "optionkx.dat"},
      {"a settings folder without write permission",
       [&] {
         fs::permissions(save, fs::perms::all);  // writable for whoever the guard makes us
         readOnly = std::make_unique<ReadOnlyFolder>(config / "quelmira");
       },
       [&] { readOnly.reset(); },
       "QL3DKX12.INI"},
      {"a folder in the settings file's place",
       [&] {
         // The file has to go first, because a folder cannot be created under a name that a file
         // already has.
         fs::remove(ini);
         fs::create_directories(ini);
       },
       [&] {
         fs::remove(ini);
         std::ofstream(ini, std::ios::binary) << oldSettings;
       },
       "QL3DKX12.INI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are laid down again before every row, and before spoil, after which one of the
    // places may no longer accept a file.
    fs::create_directories(ini.parent_path());
    std::ofstream(save / "optionkx.dat", std::ios::binary) << oldOptions;
    std::ofstream(ini, std::ios::binary) << oldSettings;
    c.spoil();
    host.shown.clear();
    g.form.OptionSave1.click();
    // Undone before any check: a failed ASSERT leaves the test at once, and a folder still locked
    // could then not be cleaned up.
    c.mend();
    ASSERT_EQ(host.shown.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with these words.
    EXPECT_EQ(host.shown[0].rfind("Cannot write ", 0), 0u) << host.shown[0];
    EXPECT_NE(host.shown[0].find(c.file), std::string::npos) << host.shown[0];
    // Both files are compared in every row, although just one of them was blocked: a settings file
    // that cannot be written must not leave new options beside old settings.
    EXPECT_EQ(bytes(save / "optionkx.dat"), oldOptions);
    EXPECT_EQ(bytes(ini), oldSettings);
    EXPECT_FALSE(fs::exists(save / "optionkx.dat.new") || fs::exists(ini.string() + ".new")) << "nothing left beside";
  }
}

TEST_F(OptionsTest, ApplyingARecordSetsChecksEnabledStatesAndKeyPreview) {
  // Speed 40, keyboard control, prologue and music off, and the sound byte set to 1, which means
  // silent. These are the opposite of the initial marks, so each one has to change.
  g.Options = TOptionRecord{10, 12, 0, 40, 1, 0, 0, 1, {0, 0}};
  optionl1(g);
  // 40 * 6 = 240.
  EXPECT_EQ(g.Timer1.interval(), 240);
  EXPECT_TRUE(g.form.KeyPreview);
  EXPECT_TRUE(g.form.MouseControl1p.Enabled);
  EXPECT_FALSE(g.form.KeyboardControl1p.Enabled);
  EXPECT_FALSE(g.form.k5p.Checked || g.form.BGMon1p.Checked || g.form.wavon1p.Checked);
  EXPECT_EQ(g.Status.MusicTrack, 0);
  // Values out of their range leave the marks and states as they were.
  g.Options = TOptionRecord{10, 12, 0, 40, 7, 7, 7, 7, {0, 0}};
  optionl1(g);
  EXPECT_TRUE(g.form.KeyPreview);
  EXPECT_FALSE(g.form.k5p.Checked || g.form.BGMon1p.Checked || g.form.wavon1p.Checked);
}

}  // namespace
