#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game_fixture.h"
#include "shell/shell.h"

using namespace q;
namespace fs = std::filesystem;

namespace {

// A data folder and a settings folder of their own, and the program started in the data folder.
struct Startup : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("quelmira-startup-" + std::to_string(::getpid()));
  fs::path data = root / "inst", config = root / "config";
  fs::path before = fs::current_path();

  Startup() {
    fs::create_directories(data / "data");
    fs::create_directories(data / "savedat");
    touch(data / "data" / "left3d.bmp");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    fs::current_path(data);
  }
  ~Startup() override {
    fs::current_path(before);
    fs::remove_all(root);
  }
  static void touch(const fs::path& p) { std::ofstream(p) << "x"; }
  std::vector<std::string> settings() const {
    std::ifstream in(config / "quelmira" / "QL3DKX12.INI", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
};

TEST_F(Startup, FirstStartWritesTheSettingsByTheTitleFound) {
  for (bool japanese : {false, true}) {
    fs::remove_all(config);
    if (japanese) touch(data / "data" / "title00d3.bmp");
    qp::HeadlessHost host;
    TQel3DKx g(host);
    ASSERT_TRUE(formactivate(g));
    const auto lines = settings();
    ASSERT_EQ(lines.size(), 4u);
    const std::string dir = fs::current_path().string();
    EXPECT_EQ(lines[0], dir + "/savedat\r");
    EXPECT_EQ(lines[1], dir + "\r");
    EXPECT_EQ(lines[3], japanese ? "0\r" : "1\r");
    EXPECT_EQ(g.Language, japanese ? 0 : 1);
    EXPECT_EQ(g.Status.Floor, 1);
    EXPECT_FALSE(g.form.Load11.Enabled) << "no save file in slot 1";
  }
}

TEST_F(Startup, SettingsOfAMovedDataFolderAreRebuilt) {
  fs::create_directories(config / "quelmira");
  std::ofstream(config / "quelmira" / "QL3DKX12.INI", std::ios::binary) << "/gone/savedat\r\n/gone\r\nArial\r\n0\r\n";
  touch(data / "savedat" / "savekx3.dat");
  qp::HeadlessHost host;
  TQel3DKx g(host);
  ASSERT_TRUE(formactivate(g));
  const auto lines = settings();
  EXPECT_EQ(lines[1], fs::current_path().string() + "\r");
  EXPECT_EQ(lines[3], "0\r") << "the rebuild asks for the English title, and there is none";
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

TEST_F(Startup, OptionBytesOutOfRangeTakeTheirInitialValues) {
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
  setTimerIntervals(g);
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
  Large1Click(g);
  EXPECT_EQ(g.Options.MessageFontSize, 17);
  EXPECT_FALSE(g.form.Large1.Enabled);
  Small1Click(g);
  EXPECT_EQ(g.Options.MessageFontSize, 16);
  EXPECT_TRUE(g.form.Large1.Enabled);
}

}  // namespace
