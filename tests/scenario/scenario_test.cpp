/*
 * Drives a whole game by text commands and then looks at the game object, its save bytes or the
 * error text. One command goes through run, which gives false and a message on failure; a whole
 * script goes through runAll, which stops at the first failing line and puts its number before the
 * message. Each test makes its own Scenario, so no game state passes between them. Most commands
 * here follow "start", while a save folder may be given before it and then decides the options the
 * game starts with.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenario.h"
#include "shell/savefile.h"

using namespace q;

namespace {

// Puts four bytes together, lowest first, whatever the machine's own byte order. Shifting also
// avoids reading a word at an odd address such as 6273. The bytes F6 FF FF FF give -10.
int32_t wordAt(const std::vector<uint8_t>& b, size_t offset) {
  uint32_t w = 0;
  for (int i = 0; i < 4; ++i) w |= uint32_t{b[offset + i]} << (8 * i);
  return static_cast<int32_t>(w);
}

TEST(Scenario, DumpsANewGameInTheSaveLayout) {
  Scenario s;
  std::string error;
  ASSERT_TRUE(s.run("start", error)) << error;
  const std::vector<uint8_t> b = encodeSaveBlocks(*s.game);
  ASSERT_EQ(b.size(), 139540u);
  // The tower fills 51 * 123 = 6273 bytes, and status word i follows at 6273 + 4 * i. Word 0 is
  // the life of 1000; words 157 and 171 show that negative values keep their sign.
  const struct { size_t at; int32_t value; } words[] = {
      {6273, 1000},  {6273 + 4 * 4, 1},  {6273 + 6 * 4, 5},     {6273 + 7 * 4, 10},
      {6273 + 88 * 4, 4}, {6273 + 157 * 4, -10}, {6273 + 171 * 4, -1}, {6273 + 187 * 4, 130},
  };
  for (const auto& w : words) EXPECT_EQ(wordAt(b, w.at), w.value) << "at byte " << w.at;
  for (int f = 1; f <= 3; ++f)
    EXPECT_EQ(0, std::memcmp(&b[123 * f], &initialTower()[f], 123)) << "floor " << f;
  // A floor is two leading bytes and then its 121 cells. Cell 115 is row 10, column 5 (10 * 11 +
  // 5), where the hero starts.
  EXPECT_EQ(b[123 * 1 + 2 + 115], ccFloor);
  EXPECT_EQ(b[123 * 3 + 2 + 92], ccEventFloor);

  // Decoding into a fresh game and encoding again must give the same bytes, so no part of the save
  // is lost on the way. A save one byte short is refused.
  TQel3DKx other(s.host);
  ASSERT_TRUE(decodeSaveBlocks(other, b));
  EXPECT_EQ(encodeSaveBlocks(other), b);
  EXPECT_FALSE(decodeSaveBlocks(other, std::vector<uint8_t>(b.begin(), b.end() - 1)));
}

TEST(Scenario, FloorOneRouteLeavesTheTowerAsPlayed) {
  Scenario s;
  std::ifstream in(QUELMIRA_SOURCE_DIR "/tests/scenario/keys_on_floor_one.scn");
  std::ostringstream err;
  ASSERT_EQ(s.runAll(in, err), 0) << err.str();
  const std::vector<uint8_t> b = encodeSaveBlocks(*s.game);
  // Points past the floor's two leading bytes, so the indices below are plain cell numbers.
  const uint8_t* floor1 = &b[123 * 1 + 2];
  EXPECT_EQ(floor1[93], ccFloor) << "the key was taken";
  EXPECT_EQ(floor1[60], ccFloor) << "the door is open";
  EXPECT_EQ(floor1[61], ccFloor) << "the bat is beaten";
  EXPECT_EQ(floor1[62], 69) << "the priest beside it still stands";
  EXPECT_EQ(wordAt(b, 6273 + 3 * 4), 3);   // Gold
  // The key picked up at cell 93 was spent on the door at cell 60, so none is left.
  EXPECT_EQ(wordAt(b, 6273 + 8 * 4), 0);   // YellowKeys
  EXPECT_EQ(wordAt(b, 6273 + 6 * 4), 6);   // HeroX
}

// The ending's some six hundred frames, three quarters of a minute on the virtual clock, are
// drawn by one wait in well under a second.
TEST(Scenario, AWaitPlaysAWholeEndingFast) {
  Scenario s;
  std::ifstream in(QUELMIRA_SOURCE_DIR "/tests/scenario/ending.scn");
  std::string line, error;
  std::chrono::steady_clock::duration waited{};
  // The lines are run one at a time instead of through runAll, so that only the "wait" commands
  // are timed. Blank lines and notes therefore have to be skipped here.
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(s.run(line, error)) << line << ": " << error;
    if (line.rfind("wait ", 0) == 0) {
      waited += std::chrono::steady_clock::now() - t0;
      EXPECT_TRUE(s.game->form.Image34.Visible) << "the ending waits at its continue button";
      EXPECT_FALSE(s.game->Timer2.enabled());
    }
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
  RecordProperty("ending_ms", static_cast<int>(ms));
#if !defined(__SANITIZE_ADDRESS__)
  // Held only without the address sanitizer, whose checks slow the drawing; the time is recorded
  // in either case.
  EXPECT_LT(ms, 1000) << "the whole ending on the virtual clock";
#endif
}

TEST(Scenario, ReportsTheFailingLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"start\nexpect Life 999\n", "line 2: expect: status word Life is 1000, expected 999"},
      {"start\nfly away\n", "line 2: unknown command: fly"},
      {"set Nothing 1\n", "line 1: set: no status word Nothing"},
      {"set Items[15] 1\n", "line 1: set: no status word Items[15]"},
      {"cell 51 0 6\n", "line 1: cell: expects FLOOR 0..50, CELL 0..120 and CODE 0..255"},
      {"wait\n", "line 1: wait: expects 1 argument"},
      {"start\nkey Home\n", "line 2: key: expects Up, Down, Left, Right, PageUp, PageDown, Enter or Esc"},
      {"start\nclick 800 10\n", "line 2: click: X and Y must lie in the window's client area"},
      {"start\nmenu Nothing1\n", "line 2: menu: no menu item Nothing1"},
      {"start\nexpect cell 1 115 8\n", "line 2: expect: cell 115 of floor 1 holds 6, expected 8"},
      {"expect cell 1 115\n", "line 1: expect cell: expects FLOOR 0..50, CELL 0..120 and CODE"},
      {"start\nsettle ok now\n", "line 2: settle: expects 0 arguments"},
      {"answer\n", "line 1: answer: expects 1 argument"},
      {"# a note\n\n  # another\nfly\n", "line 4: unknown command: fly"},
  };
  for (const Case& c : cases) {
    Scenario s;
    std::istringstream in(c.text);
    std::ostringstream err;
    EXPECT_EQ(s.runAll(in, err), 1) << c.text;
    // The whole output is compared, so a second message after the first failure would fail the
    // test.
    EXPECT_EQ(err.str(), std::string(c.error) + "\n");
  }
}

// The player's ways in: a click on the tile above the hero, the Page keys, the window's state;
// cells named by their canonical index on a turned floor.
TEST(Scenario, DrivesTheWindowLikeAPlayer) {
  Scenario s;
  std::string error;
  const std::string state = ::testing::TempDir() + "scenario_state.json";
  // The cell is written while the floor is turned and read again after it is turned back. Finding
  // 29 at cell 5 both times shows that commands use the unturned numbering.
  for (const char* line : {"start", "click 340 330", "settle", "expect HeroY 9", "expect HeroX 5", "key PageDown",
                           "expect Rotation 1", "expect cell 1 0 11", "cell 1 5 29", "key PageUp", "expect Rotation 0",
                           "expect cell 1 5 29",
                           "answer Ann Smith"}) {
    ASSERT_TRUE(s.run(line, error)) << line << ": " << error;
  }
  // The rest of the line is one answer, its space included, and it stays queued because no box has
  // asked for it.
  EXPECT_EQ(s.host.answers, std::deque<std::string>{"Ann Smith"});
  EXPECT_EQ(s.game->Tower[1].Cells[5], ccYellowKey) << "a cell written on the turned floor lands on its canonical index";
  ASSERT_TRUE(s.run("state " + state, error)) << error;
  std::ifstream in(state);
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(json.find("{\"name\": \"Edit8\", \"visible\": true"), std::string::npos);
  EXPECT_NE(json.find("\"name\": \"GameQuit1\""), std::string::npos);
  // The floor label in the edition's language, as the window shows it.
  ASSERT_EQ(s.game->form.Memo11.Lines.size(), 1u);
  const std::string label = s.game->form.Memo11.Lines[0];
  EXPECT_NE(label.find("  1 "), std::string::npos) << label;
  EXPECT_NE(json.find("\"text\": \"" + label + "\""), std::string::npos) << json.substr(0, 2000);
}

// A save folder given before the start is the one the start-up takes its options from; the
// rest of the settings are a first start's.
TEST(Scenario, StartsWithTheOptionsOfTheSaveFolderGiven) {
  const std::string dir = ::testing::TempDir() + "scenario_save_folder";
  std::filesystem::create_directories(dir);
  TOptionRecord options;
  // The options file is the record's bare bytes, so the default record with one field changed
  // serves as a valid file.
  options.Speed = 50;
  std::ofstream(dir + "/optionkx.dat", std::ios::binary).write(reinterpret_cast<const char*>(&options), sizeof options);
  // The second game gets no folder and serves as the measure of what a first start sets.
  Scenario s, plain;
  std::string error;
  ASSERT_TRUE(s.run("save " + dir, error)) << error;
  ASSERT_TRUE(s.run("start", error)) << error;
  ASSERT_TRUE(plain.run("start", error)) << error;
  EXPECT_EQ(s.game->Options.Speed, 50);
  // The speed read from the file has to reach the clock as well: 50 * 6 = 300.
  EXPECT_EQ(s.game->Timer1.interval(), 50 * 6);
  EXPECT_EQ(s.game->saveFolder(), dir);
  for (size_t line : {1, 2, 3}) EXPECT_EQ(s.game->settingsLine(line), plain.game->settingsLine(line)) << "line " << line;
  EXPECT_EQ(s.game->Language, plain.game->Language);

  ASSERT_TRUE(s.run("save " + dir + "/later", error)) << error;
  EXPECT_EQ(s.game->saveFolder(), dir + "/later") << "a save folder given after the start is taken at once";
  std::filesystem::remove_all(dir);
}

TEST(Scenario, SettleRunsAScriptToItsEnd) {
  Scenario s;
  std::string error;
  ASSERT_TRUE(s.run("start", error));
  // Words 3 and 8 are the gold and the yellow keys. Two steps run in a tick, so the second pair is
  // reached only if settle goes on past the first tick.
  s.game->Script.pushInRunOrder({{skSetStatus, 3, 55}, {skPause, 0, 0}, {skPause, 0, 0}, {skSetStatus, 8, 2}});
  s.game->Timer2.setEnabled(true);
  ASSERT_TRUE(s.run("settle", error)) << error;
  EXPECT_EQ(s.game->Status.Gold, 55);
  EXPECT_EQ(s.game->Status.YellowKeys, 2);
  EXPECT_FALSE(s.game->Timer2.enabled());
  ASSERT_TRUE(s.run("expect Items[3] 0", error)) << error;
  ASSERT_TRUE(s.run("set StorySeen[57] 1", error));
  // The named index is turned into a word number: 57 lands on word 147, ninety further on.
  EXPECT_EQ(s.game->Status.word(147), 1);
}

}  // namespace
