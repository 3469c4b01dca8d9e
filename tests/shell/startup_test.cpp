/*
 * Starts the program without a display in a temporary data folder and checks what it makes of the
 * files it finds there. A test first lays out the pictures, settings, options or save files it
 * needs, then builds a TQel3DKx on a HeadlessHost and calls formactivate, which reads them; files
 * written later would have no effect on that start. The results are read from the settings file,
 * the form's controls and the messages the host recorded. The Options tests skip the start and
 * call the menu handlers on a freshly built game.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "floor/turn.h"
#include "game_fixture.h"
#include "shell/options.h"
#include "shell/startup.h"
#include "state/catalogue.h"
#include "state/timer_pace.h"

using namespace q;
namespace fs = std::filesystem;

namespace {

// A data folder and a settings folder of their own, and the program started in the data folder.
struct Startup : ::testing::Test {
  // The process id keeps test programs that run at the same time out of each other's folders. The
  // members below are built from root, so root must stay declared first.
  fs::path root = fs::temp_directory_path() / ("quelmira-startup-" + std::to_string(::getpid()));
  fs::path data = root / "inst", config = root / "config";
  // Taken before the constructor body changes the working folder, so the destructor can go back to
  // it.
  fs::path before = fs::current_path();

  Startup() {
    fs::create_directories(data / "data");
    fs::create_directories(data / "savedat");
    // Without this picture formactivate refuses to start, so every test begins with it in place
    // and the tests of a failed start remove it.
    touch(data / "data" / "left3d.bmp");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // The program takes the working folder as its data folder when it writes fresh settings.
    fs::current_path(data);
  }
  ~Startup() override {
    // The working folder must be left before it is deleted; otherwise the next test's
    // fs::current_path() would fail on a folder that no longer exists.
    fs::current_path(before);
    fs::remove_all(root);
  }
  // One byte is enough where only the presence of a file counts; these are not real pictures or
  // saves.
  static void touch(const fs::path& p) { std::ofstream(p) << "x"; }
  // The lines are split at the line feed in binary mode, so each keeps its carriage return and the
  // expected values end in "\r". If there is no settings file the result is empty.
  std::vector<std::string> settings() const {
    std::ifstream in(config / "quelmira" / "QL3DKX12.INI", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
};

TEST_F(Startup, FirstStartWritesTheSettingsByTheTitleFound) {
  // English comes first because the Japanese title, once created, stays in the folder. Removing
  // the settings makes each pass a first start again.
  for (bool japanese : {false, true}) {
    fs::remove_all(config);
    if (japanese) touch(data / "data" / "title00d3.bmp");
    qp::HeadlessHost host;
    TQel3DKx g(host);
    ASSERT_TRUE(formactivate(g));
    const auto lines = settings();
    ASSERT_EQ(lines.size(), 4u);
    // The system's own name for the folder is used instead of data, as the two differ when the
    // temporary folder is reached through a symbolic link.
    const std::string dir = fs::current_path().string();
    EXPECT_EQ(lines[0], dir + "/savedat\r");
    EXPECT_EQ(lines[1], dir + "\r");
    EXPECT_EQ(lines[3], japanese ? "0\r" : "1\r");
    EXPECT_EQ(g.Language, japanese ? 0 : 1);
    EXPECT_EQ(g.Status.Floor, 1);
    EXPECT_FALSE(g.form.Load11.Enabled) << "no save file in slot 1";
  }
}

TEST(FreshSettings, TheSaveFolderIsAWholePathWithoutATrailingSeparator) {
  // The root folder is the edge case: it already ends in a separator, and a second one would give
  // "//savedat".
  const std::pair<const char*, const char*> cases[] = {{"/opt/quelmira", "/opt/quelmira/savedat"}, {"/", "/savedat"}};
  for (const auto& [data, save] : cases) EXPECT_EQ(freshSettings(data, false)[0], save) << data;
}

TEST_F(Startup, SettingsOfAMovedDataFolderAreRebuilt) {
  fs::create_directories(config / "quelmira");
  // The four lines are the save folder, the data folder, a font name and the language. Neither
  // folder exists, which is what triggers the rebuild. The stream is a temporary, so the file is
  // closed before the program starts.
  std::ofstream(config / "quelmira" / "QL3DKX12.INI", std::ios::binary) << "/gone/savedat\r\n/gone\r\nArial\r\n0\r\n";
  touch(data / "savedat" / "savekx3.dat");
  qp::HeadlessHost host;
  TQel3DKx g(host);
  ASSERT_TRUE(formactivate(g));
  const auto lines = settings();
  EXPECT_EQ(lines[1], fs::current_path().string() + "\r");
  EXPECT_EQ(lines[3], "0\r") << "the rebuild asks for the English title, and there is none";
  // Slot 3 has a file only in the new save folder, so its enabled items show that the rebuilt path
  // is the one searched.
  EXPECT_TRUE(g.form.Load31.Enabled && g.form.n31p.Enabled);
  EXPECT_FALSE(g.form.Load21.Enabled);
}

TEST_F(Startup, WithoutTheSidePictureTheProgramEnds) {
  fs::remove(data / "data" / "left3d.bmp");
  qp::HeadlessHost host;
  TQel3DKx g(host);
  EXPECT_FALSE(formactivate(g));
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0], "Can't find the file which is necessary for practice. Finish this program.");
}

// Stale settings are replaced only when the working folder holds an installation. Otherwise one
// start from the wrong place would lose the user's settings, so the file must stay the same byte
// for byte.
TEST_F(Startup, AStartFromAWrongFolderLeavesTheSettingsAlone) {
  fs::create_directories(config / "quelmira");
  const std::string kept = "/gone/savedat\r\n/gone\r\nArial\r\n1\r\n";
  std::ofstream(config / "quelmira" / "QL3DKX12.INI", std::ios::binary) << kept;
  fs::remove(data / "data" / "left3d.bmp");  // no installation here either
  qp::HeadlessHost host;
  TQel3DKx g(host);
  EXPECT_FALSE(formactivate(g));
  std::ifstream in(config / "quelmira" / "QL3DKX12.INI", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
}

TEST_F(Startup, DamagedSettingsCountAsMissing) {
  // The first text stops after two lines, and the second has a word where the language number
  // belongs. Both are replaced by four fresh lines naming the working folder.
  for (const char* damaged : {"/a\r\n/b\r\n", "/a\r\n/b\r\nArial\r\nEnglish\r\n"}) {
    fs::create_directories(config / "quelmira");
    std::ofstream(config / "quelmira" / "QL3DKX12.INI", std::ios::binary) << damaged;
    qp::HeadlessHost host;
    TQel3DKx g(host);
    ASSERT_TRUE(formactivate(g)) << damaged;
    EXPECT_EQ(settings().size(), 4u);
    EXPECT_EQ(settings()[1], fs::current_path().string() + "\r");
  }
}

TEST_F(Startup, EveryWindowTakesTheOneLanguageWhateverItsSpelling) {
  struct Case {
    const char* line;
    int language;
  };
  // The line is read as a number, so "00", "+0" and "-000" all mean 0. Code that compared the text
  // with "0" would show some windows in another language than the rest, which is why three windows
  // are checked.
  for (const Case& c : {Case{"0", 0}, Case{"00", 0}, Case{"+0", 0}, Case{"-000", 0}, Case{"01", 1}, Case{"2", 2}}) {
    SCOPED_TRACE(c.line);
    fs::create_directories(config / "quelmira");
    std::ofstream(config / "quelmira" / "QL3DKX12.INI", std::ios::binary)
        << (data / "savedat").string() << "\r\n" << data.string() << "\r\nArial\r\n" << c.line << "\r\n";
    qp::HeadlessHost host;
    TQel3DKx g(host);
    ASSERT_TRUE(formactivate(g));
    EXPECT_EQ(g.Language, c.language);
    EXPECT_EQ(g.form.About1.Caption, catalogueText(c.language, 346)) << "the main window";
    g.form.About1.click();
    EXPECT_EQ(g.AboutBox.Caption, catalogueText(c.language, 381));
    EXPECT_EQ(g.AboutBox.Version.Caption, catalogueText(c.language, 385));
    // Runs while the dialog is open: the answer is queued first, because Button3 asks its question
    // at once and takes the answer from the queue. The prompt then stays in host.shown for the
    // check below.
    host.onModal = [&](qp::Form&) {
      host.answers = {"cancel"};
      g.Form4.Button3.OnClick();
    };
    g.form.K6.click();
    EXPECT_EQ(g.Form4.Caption, catalogueText(c.language, 412));
    EXPECT_EQ(g.Form4.Button1.Caption, catalogueText(c.language, 349));
    EXPECT_EQ(host.shown.back(), catalogueText(c.language, 411)) << "the Make Folder prompt";
  }
}

TEST_F(Startup, OptionBytesOutOfRangeTakeTheirInitialValues) {
  // The explicit length is needed because the bytes contain zeros; a plain C string would end at
  // the first one and leave only two bytes, which is the short file tried further down.
  std::ofstream(data / "savedat" / "optionkx.dat", std::ios::binary)
      << std::string("\x0A\x0C\x00\x00\x07\x00\x01\x00\x00\x00", 10);
  qp::HeadlessHost host;
  TQel3DKx g(host);
  ASSERT_TRUE(formactivate(g));
  EXPECT_EQ(g.Options.Speed, 35) << "a speed of 0 would stop every timer";
  EXPECT_EQ(g.Options.ControlMode, 0);
  EXPECT_EQ(g.Timer1.interval(), 210);
  std::ofstream(data / "savedat" / "optionkx.dat", std::ios::binary) << "\x0A\x0C";  // short
  TQel3DKx h(host);
  ASSERT_TRUE(formactivate(h));
  EXPECT_EQ(h.Options.Speed, 35);
}

TEST(Options, SpeedStepsAndTheirLimits) {
  qp::HeadlessHost host;
  TQel3DKx g(host);
  g.Options.Speed = 35;
  // A smaller Speed is a faster game: each step takes off 5, and Timer1 runs at six times the
  // value, so 30, 25 and 20 give 180, 150 and 120. At 20 both the menu item and its twin are
  // disabled until the game is slowed again.
  for (int expected : {30, 25, 20}) {
    High1Click(g);
    EXPECT_EQ(g.Options.Speed, expected);
    EXPECT_EQ(g.Timer1.interval(), expected * 6);
  }
  EXPECT_FALSE(g.form.High1.Enabled || g.form.High1p.Enabled);
  Low1Click(g);
  EXPECT_EQ(g.Options.Speed, 25);
  EXPECT_TRUE(g.form.High1.Enabled && g.form.High1p.Enabled);
  g.Status.PlaybackSegment = 1;
  g.Options.Speed = 35;
  // Only Timer2 is shortened in a playback: 35 * 6 = 210 for Timer1, and 210 * 2 / 3 = 140 for
  // Timer2.
  paceTimers(g);
  EXPECT_EQ(g.Timer1.interval(), 210);
  EXPECT_EQ(g.Timer2.interval(), 140) << "two thirds during a playback";
}

TEST(Options, FontSizesStopAtTheirLimits) {
  qp::HeadlessHost host;
  TQel3DKx g(host);
  g.Options.MessageFontSize = 16;
  Large1Click(g);
  EXPECT_EQ(g.Options.MessageFontSize, 17);
  EXPECT_EQ(g.form.Memo11.font.size, 17);
  // Called directly, the handler runs even though its menu item is disabled, so it must keep to
  // the limit of 17 itself.
  Large1Click(g);
  EXPECT_EQ(g.Options.MessageFontSize, 17);
  EXPECT_FALSE(g.form.Large1.Enabled);
  Small1Click(g);
  EXPECT_EQ(g.Options.MessageFontSize, 16);
  EXPECT_TRUE(g.form.Large1.Enabled);
}

}  // namespace

namespace {

// The window laid out at start-up: the same places and sizes in both languages, each language's
// character set, captions, hints and menu texts.
TEST_F(Startup, LayoutIsTheSameInBothLanguagesWithEachOnesTexts) {
  struct Place {
    const char* control;
    const char* parent;  // "" for the window itself
    int left, top, width, height;
  };
  // Positions count from the parent's corner. Image18 at 64, 128 in Panel5, which stands at 16,
  // 192, is at 80, 320 in the window and ends exactly at the panel's lower right corner: 64 + 32 =
  // 96 and 128 + 32 = 160.
  const Place places[] = {
      {"Panel2", "", 0, 0, 125, 448},         {"Panel3", "", 675, 0, 125, 448},
      {"Panel5", "", 16, 192, 96, 160},       {"Panel6", "", 684, 224, 104, 148},
      {"Panel4", "", 0, 446, 800, 26},        {"Panel1", "", 216, 19, 390, 397},
      {"RichEdit1", "", 125, 0, 337, 229},    {"Button1", "", 371, 188, 75, 25},
      {"Button7", "", 371, 188, 75, 25},      {"Button2", "", 280, 188, 75, 25},
      {"Button36", "", 270, 350, 96, 25},     {"Button42", "", 208, 176, 224, 32},
      {"BitBtn5", "", 697, 392, 32, 32},      {"BitBtn2", "", 745, 392, 32, 32},
      {"Memo11", "Panel2", 13, 45, 103, 24},  {"Memo4", "Panel2", 40, 150, 76, 20},
      {"Image2", "Panel2", 0, 0, 125, 448},   {"Image19", "Panel3", 80, 48, 32, 32},
      {"Memo10", "Panel3", 9, 112, 68, 20},   {"Image32", "Panel3", 13, 144, 96, 64},
      {"Image6", "Panel5", 0, 0, 32, 32},     {"Image7", "Panel5", 0, 32, 32, 32},
      {"Image18", "Panel5", 64, 128, 32, 32}, {"Image31", "Panel6", 36, 6, 32, 32},
      {"Memo8", "Panel6", 0, 44, 103, 20},    {"Memo13", "Panel6", 33, 124, 70, 20},
      {"Edit8", "Panel4", 0, 0, 800, 26},     {"ProgressBar1", "Panel4", 500, 2, 300, 13},
      {"Edit13", "Panel1", 62, 68, 124, 20},  {"Edit33", "Panel1", 186, 308, 188, 20},
      {"Image35", "Panel1", 62, 89, 18, 18},  {"Image41", "Panel1", 62, 328, 18, 18},
      {"Edit43", "Panel1", 314, 328, 60, 20}, {"Image62", "Panel1", 296, 328, 18, 18},
  };
  // The English text is spelled out to pin its wording, while the Japanese one is looked up in the
  // catalogue by item. The flag hint tells whether the text is the control's hint or a button's
  // caption.
  struct Text {
    const char* control;
    int item;
    const char* english;
    bool hint;
  };
  const Text texts[] = {
      {"Button37", 417, "Don't use", false},         {"Button38", 418, "Use", false},
      {"Button2", 419, "Yes", false},                {"Button7", 420, "No", false},
      {"Memo4", 268, "GOLD", true},                  {"Memo9", 293, "Name of Sword", true},
      {"Edit8", 295, "Show message", true},          {"Image6", 298, "Orb of the Hero", true},
      {"Image18", 310, "Lucky Gold", true},          {"BitBtn1", 311, "Tower turn to right", true},
      {"BitBtn6", 312, "Tower turn to left", true},  {"Button11", 269, "Old Man of 4F", true},
  };
  struct MenuText {
    const char* item;
    int catalogue;
    const char* english;
    const char* shortcut;
  };
  const MenuText menus[] = {
      {"Game1", 314, "&Game", "Ctrl+G"},     {"GameStart1", 315, "Game &Start", "F2"},
      {"GameQuit1", 316, "Game &Quit", "F9"}, {"Load81", 328, "Data &8", ""},
      {"N22", 348, "&Play", ""},             {"Option1", 329, "&Options", "Ctrl+O"},
      {"Help2", 345, "Help", "F1"},          {"About1", 346, "&About Quelmira", ""},
  };
  for (bool japanese : {false, true}) {
    SCOPED_TRACE(japanese ? "Japanese" : "English");
    fs::remove_all(config);
    if (japanese) touch(data / "data" / "title00d3.bmp");
    qp::HeadlessHost host;
    TQel3DKx g(host);
    ASSERT_TRUE(formactivate(g));
    const int language = japanese ? 0 : 1;
    ASSERT_EQ(g.Language, language);
    for (const Place& p : places) {
      const qp::Control* c = g.form.control(p.control);
      ASSERT_NE(c, nullptr) << p.control;
      EXPECT_EQ(c->Parent ? c->Parent->name() : "", p.parent) << p.control;
      // The extra parentheses are needed: without them the preprocessor would split the macro's
      // arguments at the commas inside the braces.
      EXPECT_EQ((std::array{c->Left, c->Top, c->Width, c->Height}), (std::array{p.left, p.top, p.width, p.height}))
          << p.control;
    }
    for (const char* name : {"Button1", "Edit8", "Memo11", "Panel1", "RichEdit1"})
      EXPECT_EQ(g.form.control(name)->font.charset, japanese ? 128 : 0) << name;
    for (const Text& t : texts) {
      const std::string want = japanese ? catalogueText(0, t.item) : t.english;
      const qp::Control* c = g.form.control(t.control);
      std::string have = c->Hint;
      // The kind is checked before the cast, since only a Button has the Caption read here. A
      // control of another kind yields an empty text, which fails the comparison.
      if (!t.hint) have = c->kind() == qp::ControlKind::Button ? static_cast<const qp::Button*>(c)->Caption : "";
      EXPECT_EQ(have, want) << t.control;
    }
    EXPECT_EQ(g.form.Edit8.Text, japanese ? catalogueText(0, 416) : "Brave man is walking for helping princess...");
    for (const MenuText& m : menus) {
      const qp::MenuItem* item = g.form.menu(m.item);
      ASSERT_NE(item, nullptr) << m.item;
      EXPECT_EQ(item->Caption, japanese ? catalogueText(0, m.catalogue) : m.english) << m.item;
      EXPECT_EQ(item->ShortCut, m.shortcut) << m.item;
      ASSERT_NE(item->Twin, nullptr) << m.item;
      EXPECT_EQ(item->Twin->Caption, item->Caption) << m.item;
      EXPECT_EQ(item->Twin->ShortCut, "") << "pop-up twins have no short cuts";
    }
    fs::remove(data / "data" / "title00d3.bmp");
  }
}

}  // namespace
