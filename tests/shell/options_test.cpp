#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game_fixture.h"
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
  fs::path save = root / "savedat", config = root / "config";

  OptionsTest() {
    fs::remove_all(root);
    fs::create_directories(save);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    g.form.Memo12.Lines = {save.string(), root.string(), "Arial", "1"};
    g.Language = 1;
  }
  ~OptionsTest() override {
    ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(root);
  }
  std::string bytes(const fs::path& p) const {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The main item or its pop-up twin, as the player picks one.
  static qp::MenuItem& pick(qp::MenuItem& m, bool popup) { return popup ? *m.Twin : m; }
};

TEST_F(OptionsTest, EachCommandWorksFromTheMenuAndFromItsPopUpTwin) {
  struct Case {
    const char* name;
    std::function<void(TQel3DKx&)> before;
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
         EXPECT_EQ(t.Options.Speed, 20);
         EXPECT_FALSE(t.form.High1.Enabled || t.form.High1p.Enabled);
       }},
      {"low at speed 60 only disables itself", [](TQel3DKx& t) { t.Options.Speed = 60; }, &MainForm::Low1,
       [](TQel3DKx& t) {
         EXPECT_EQ(t.Options.Speed, 60);
         EXPECT_FALSE(t.form.Low1.Enabled || t.form.Low1p.Enabled);
       }},
      {"low slows the timers and enables high",
       [](TQel3DKx& t) {
         t.Options.Speed = 20;
         High1Click(t);
       },
       &MainForm::Low1,
       [](TQel3DKx& t) {
         EXPECT_EQ(t.Options.Speed, 25);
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
         t.Options.MessageFontSize = 5;
         t.Options.PanelFontSize = 3;
         t.Options.ReservedByte = 9;
         Small1Click(t);
       },
       &MainForm::Large1,
       [](TQel3DKx& t) {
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
      qp::HeadlessHost h;
      TQel3DKx t(h);
      setUpMainWindow(t);
      gameover(t);
      optionl1(t);
      itemlive(t);
      if (c.before) c.before(t);
      pick(t.form.*(c.item), popup).click();
      c.expect(t);
    }
}

TEST_F(OptionsTest, TheFontNameComesFromTheDialogAndWhatItHeld) {
  struct Step {
    const char* answer;
    const char* name;
  };
  // "Verdana" before the first choice, the dialog's last choice after a cancel.
  const Step steps[] = {{"cancel", "Verdana"}, {"DejaVu Sans", "DejaVu Sans"}, {"cancel", "DejaVu Sans"},
                        {"Bad\nName", "DejaVu Sans"}};
  bool popup = false;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.answer);
    host.answers.push_back(s.answer);
    pick(g.form.N4, popup = !popup).click();
    EXPECT_EQ(g.settingsLine(2), s.name);
    EXPECT_EQ(g.form.font.name, s.name);
    EXPECT_EQ(g.form.Memo11.font.name, s.name);
    EXPECT_EQ(g.form.Button39.font.name, s.name);
  }
  EXPECT_EQ(g.form.Memo12.Lines.size(), 4u);
  EXPECT_EQ(host.shown.front(), "font Verdana");
}

TEST_F(OptionsTest, InitializeOptionTakesEachLanguagesDefaultsAndSavingWritesThem) {
  for (int language : {1, 0}) {
    SCOPED_TRACE(language);
    g.Language = static_cast<int16_t>(language);
    g.Options = TOptionRecord{17, 17, 4, 60, 1, 0, 0, 1, {5, 5}};
    for (qp::MenuItem* m : {&g.form.High1, &g.form.Low1, &g.form.Small1, &g.form.Large1}) m->setEnabledBoth(false);
    g.form.NormalOption1p.click();
    const bool english = language != 0;
    EXPECT_EQ(g.form.font.name, english ? "Verdana" : "ＭＳ Ｐゴシック");
    EXPECT_EQ(g.settingsLine(2), "Arial") << "the settings line keeps the font chosen before";
    EXPECT_EQ(g.form.Memo1.font.size, english ? 8 : 10);
    EXPECT_EQ(g.form.Memo11.font.size, english ? 10 : 12);
    EXPECT_EQ(g.Timer1.interval(), 210);
    EXPECT_FALSE(g.form.KeyPreview);
    EXPECT_TRUE(g.form.K5.Checked && g.form.BGMON1.Checked && g.form.wavon1.Checked);
    for (qp::MenuItem* m : {&g.form.High1p, &g.form.Low1p, &g.form.Small1p, &g.form.Large1p})
      EXPECT_TRUE(m->Enabled) << m->name();
    host.shown.clear();
    g.form.OptionSave1.click();
    EXPECT_EQ(bytes(save / "optionkx.dat"),
              std::string(english ? "\x08\x0A\x00\x23\x00\x01\x01\x00\x00\x00" : "\x0A\x0C\x00\x23\x00\x01\x01\x00\x00\x00", 10));
    EXPECT_EQ(bytes(config / "quelmira" / "QL3DKX12.INI"), save.string() + "\r\n" + root.string() + "\r\nArial\r\n1\r\n");
    EXPECT_EQ(host.shown, std::vector<std::string>{catalogueText(language, 375)});
  }
}

TEST_F(OptionsTest, SaveOptionTakesTheSizesShownAndStopsAtAFileItCannotWrite) {
  g.Options.PanelFontSize = 3;
  g.form.Memo1.font.size = 9;
  g.form.Memo11.font.size = 11;
  g.Options.ReservedByte = 7;
  g.form.OptionSave1p.click();
  EXPECT_EQ(bytes(save / "optionkx.dat").substr(0, 3), std::string("\x09\x0B\x00", 3));

  // A save folder that is gone: the error, and neither the settings file nor "Saved setting."
  fs::remove(config / "quelmira" / "QL3DKX12.INI");
  host.shown.clear();
  g.form.Memo12.Lines[0] = (root / "gone" / "deeper").string();
  g.form.OptionSave1.click();
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_NE(host.shown[0].find("optionkx.dat"), std::string::npos);
  EXPECT_FALSE(fs::exists(config / "quelmira" / "QL3DKX12.INI"));

  // A settings folder that cannot be made (a file stands in its place): the error, no message 375.
  g.form.Memo12.Lines[0] = save.string();
  fs::remove_all(config);
  std::ofstream(config) << "x";
  host.shown.clear();
  g.form.OptionSave1.click();
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_NE(host.shown[0].find("QL3DKX12.INI"), std::string::npos);
}

TEST_F(OptionsTest, ApplyingARecordSetsChecksEnabledStatesAndKeyPreview) {
  g.Options = TOptionRecord{10, 12, 0, 40, 1, 0, 0, 1, {0, 0}};
  optionl1(g);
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
