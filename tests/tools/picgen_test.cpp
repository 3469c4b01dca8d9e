// The installation's pictures, help page and save-folder defaults as the picture generator makes
// them, and the ranking files' format.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/picture_io.h"
#include "ranking/ranking_file.h"
#include "state/catalogue.h"

namespace fs = std::filesystem;
namespace rk = q::ranking;

namespace {

const fs::path kInstall = QUELMIRA_INSTALL_DIR;

// Opened as binary so that the bytes and line ends come through as they are. A file that can't be
// opened gives an empty string, which callers have to tell from a good file themselves.
std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char holds for bytes above 127 where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The game finds its files without regard to case.
std::optional<fs::path> findNoCase(const fs::path& folder, const std::string& name) {
  // directory_iterator throws for a folder that isn't there; this makes a missing folder mean the
  // same as a missing file. If two names differ only in case, either may be returned, as the order
  // of a folder's entries isn't fixed.
  if (!fs::is_directory(folder)) return std::nullopt;
  for (const auto& e : fs::directory_iterator(folder))
    if (lower(e.path().filename().string()) == lower(name)) return e.path();
  return std::nullopt;
}

struct Bmp {
  int width = 0, height = 0, bits = 0;
  bool complete = false;  // the file holds every row its header promises
};

// Reads the header by itself, apart from the game's own reader, to get at the colour depth and to
// see whether the file was cut short. 54 bytes are the 14 of the file header and the 40 of the
// info header; anything shorter, or without the BM at its start, gives nullopt.
std::optional<Bmp> readBmp(const fs::path& p) {
  const std::string b = slurp(p);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  const auto u = [&](size_t at, int n) {
    uint32_t v = 0;
    // Puts n bytes together with the lowest first. Without the cast to unsigned char a byte above
    // 127 could be sign-extended and set all the higher bits.
    for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + static_cast<size_t>(i)])) << (8 * i);
    return v;
  };
  Bmp bmp;
  bmp.width = static_cast<int>(u(18, 4));
  bmp.height = static_cast<int>(u(22, 4));
  bmp.bits = static_cast<int>(u(28, 2));
  // BMP rows are padded to a multiple of 4 bytes: 125 pixels of 24 bits are 3000 bits, (3000 + 31)
  // / 32 = 94 words, so 376 bytes rather than 375. A one-bit row of 800 pixels takes 100.
  const uint64_t rowBytes = (static_cast<uint64_t>(bmp.width) * static_cast<uint64_t>(bmp.bits) + 31) / 32 * 4;
  // Bytes 10 to 13 say where the pixels start. Extra bytes at the end of the file are allowed.
  bmp.complete = u(10, 4) + rowBytes * static_cast<uint64_t>(bmp.height) <= b.size();
  return bmp;
}

// The language a first start and a rebuild of the settings pick from the installed titles:
// the first start looks for the Japanese title, the rebuild for the English one.
int firstStartLanguage(const fs::path& install) { return findNoCase(install / "data", "title00d3.bmp") ? 0 : 1; }
// The two look for different files, so they agree only when exactly one of the titles is there.
// With both installed the first start gives 0 and the rebuild 1; with neither it is 1 and 0.
int rebuildLanguage(const fs::path& install) { return findNoCase(install / "data", "title00d3e.bmp") ? 1 : 0; }

// A picture's path below the installation folder, with the size and bits per pixel its header must
// state. The path is opened as written, so its upper and lower case has to match the file.
struct Expected {
  std::string path;
  int width, height, bits;
};

// Leaves out the titles, as these depend on the edition. The length of this list also goes into
// the file count of GivesTheSameBytesAsTheInstallation, so a picture the generator gains or loses
// has to be changed here too, and no path may stand here twice.
std::vector<Expected> picturesOfEveryEdition() {
  std::vector<Expected> e;
  for (const char* side : {"left3d", "right3d", "left3d2", "right3d2"}) {
    e.push_back({std::string("data/") + side + ".bmp", 125, 448, 24});
    e.push_back({std::string("data/") + side + "R.bmp", 125, 448, 24});
  }
  for (const char* p : {"data/open13d.bmp", "data/open23d.bmp", "data/open23de.bmp", "data2/end01c.bmp", "data2/end27c.bmp",
                        "data2/End26c.bmp"})
    e.push_back({p, 800, 448, 24});
  // Numbers below 10 get a leading zero: End04c.bmp up to End23c.bmp.
  for (int n = 4; n <= 23; ++n) e.push_back({"data2/End" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "c.bmp", 800, 448, 24});
  e.push_back({"data/form/Image1.bmp", 800, 448, 1});
  e.push_back({"data/form/Image63.bmp", 800, 448, 1});
  e.push_back({"data/form/Image21.bmp", 800, 528, 24});
  e.push_back({"data/form/Image34.bmp", 215, 49, 24});
  e.push_back({"data/form/Image65.bmp", 104, 148, 24});
  for (const char* glyph : {"BitBtn1", "BitBtn2", "BitBtn5", "BitBtn6"})
    e.push_back({std::string("data/form/") + glyph + ".bmp", 24, 24, 24});
  for (const char* about : {"Image1", "ProgramIcon", "Image2"})
    e.push_back({std::string("data/form/about/") + about + ".bmp", 48, 48, 24});
  return e;
}

std::vector<std::string> titlesOf(int language) {
  return language == 0 ? std::vector<std::string>{"data/title00d3.bmp", "data/title00d3R.bmp"}
                       : std::vector<std::string>{"data/title00d3e.bmp", "data/title00d3Re.bmp"};
}

// Checks each file twice, by its header and through the reader the game uses. A failed ASSERT
// leaves only this function: the rest of the list goes unchecked, but the calling test carries on.
void expectPictures(const fs::path& install, const std::vector<Expected>& list) {
  for (const Expected& x : list) {
    SCOPED_TRACE(x.path);
    const fs::path p = install / x.path;
    const auto bmp = readBmp(p);
    ASSERT_TRUE(bmp) << "missing or not a BMP";
    EXPECT_EQ(bmp->width, x.width);
    EXPECT_EQ(bmp->height, x.height);
    EXPECT_EQ(bmp->bits, x.bits);
    EXPECT_TRUE(bmp->complete);
    qp::Picture picture;  // as the game reads it
    ASSERT_TRUE(qp::readPictureFile(p.string(), picture));
    EXPECT_EQ(picture.width(), x.width);
    EXPECT_EQ(picture.height(), x.height);
    if (x.bits == 1) {
      // A one-bit picture must use both of its colours; a blank one would have the right size and
      // depth and still show nothing.
      EXPECT_EQ(std::set<uint32_t>(picture.pixels().begin(), picture.pixels().end()).size(), 2u);
    }
  }
}

// The names of one board in rank order, looked up in the catalogue for the language, where 0 is
// Japanese and 1 English.
std::vector<std::string> builtInNames(int board, int language) {
  std::vector<std::string> names;
  for (const int item : rk::builtInNameItems(board)) names.push_back(q::catalogueText(language, item));
  return names;
}

// Returns the status from std::system, 0 when the command succeeded. Its output is thrown away, so
// a test sees only whether it worked.
int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

}  // namespace

// --- The installed files --------------------------------------------------------------------

TEST(PictureInstallation, EveryPictureIsThereAtItsSize) {
  expectPictures(kInstall, picturesOfEveryEdition());
  std::vector<Expected> titles;
  // If no title is installed, the language comes out as 1 and the English titles are then reported
  // as missing.
  for (const std::string& t : titlesOf(firstStartLanguage(kInstall))) titles.push_back({t, 550, 448, 24});
  expectPictures(kInstall, titles);
}

TEST(PictureInstallation, NoTwoNamesDifferOnlyInCase) {
  for (const char* folder : {"data", "data2", "data/form", "savedat", "help"}) {
    std::map<std::string, std::string> seen;
    for (const auto& e : fs::directory_iterator(kInstall / folder)) {
      const std::string name = e.path().filename().string();
      // emplace keeps the first spelling and reports fresh as false for a second one, so the
      // message can name both. Such a pair would leave it to chance which of the two a search
      // without regard to case finds.
      const auto [at, fresh] = seen.emplace(lower(name), name);
      EXPECT_TRUE(fresh) << folder << ": " << name << " and " << at->second;
    }
  }
}

TEST(PictureInstallation, TheTitlesGiveOneLanguageWhicheverWayTheSettingsAreMade) {
  const int language = firstStartLanguage(kInstall);
  EXPECT_EQ(rebuildLanguage(kInstall), language);
  for (int lang : {0, 1})
    for (const std::string& t : titlesOf(lang)) {
      // Searches without regard to case, as the game does, so a title of the other edition is also
      // caught under another spelling. Both titles of the installed language must be there.
      const auto found = findNoCase(kInstall / fs::path(t).parent_path(), fs::path(t).filename().string());
      EXPECT_EQ(found.has_value(), lang == language) << t;
    }
}

TEST(PictureInstallation, TheStoryScrollUnrollsOutOfTheOpeningScene) {
  // The scroll shows the story's first 130 rows at once: there they must be the scene itself.
  qp::Picture scene, story;
  ASSERT_TRUE(qp::readPictureFile((kInstall / "data/open13d.bmp").string(), scene));
  for (const char* name : {"data/open23d.bmp", "data/open23de.bmp"}) {
    ASSERT_TRUE(qp::readPictureFile((kInstall / name).string(), story)) << name;
    // Copies the rows from up to, but not including, to.
    const auto rows = [](const qp::Picture& p, int from, int to) {
      return std::vector<uint32_t>(p.pixels().begin() + from * p.width(), p.pixels().begin() + to * p.width());
    };
    EXPECT_TRUE(rows(story, 0, 130) == rows(scene, 0, 130)) << name;
    // Below row 130 the two must differ, or a plain copy of the scene without any story would
    // pass.
    EXPECT_FALSE(rows(story, 130, 400) == rows(scene, 130, 400)) << name;
  }
}

TEST(PictureInstallation, OptionFileHoldsTheInitialOptions) {
  // The length is given because the text holds zero bytes: without it the string would end before
  // the third byte.
  const std::string expected("\x0A\x0C\x00\x23\x00\x01\x01\x00\x00\x00", 10);
  EXPECT_EQ(slurp(kInstall / "savedat/optionkx.dat"), expected);
}

TEST(PictureInstallation, RankingFilesHoldTheBuiltInBoardsInTheEditionsLanguage) {
  const int language = firstStartLanguage(kInstall);
  for (int board = 1; board <= rk::kBoards; ++board) {
    SCOPED_TRACE("board " + std::to_string(board));
    // Board 3 has its table in optionkx3.dat and its names in optionkx31.dat, the same name with a
    // 1 added.
    const std::string raw = slurp(kInstall / ("savedat/optionkx" + std::to_string(board) + ".dat"));
    ASSERT_EQ(raw.size(), rk::kTableBytes);
    rk::Table t{};
    ASSERT_TRUE(rk::decodeTable(std::vector<uint8_t>(raw.begin(), raw.end()), t));
    EXPECT_EQ(rk::checkTable(t), rk::TableCheck::Good);
    EXPECT_EQ(t[11][5], -1000 - board);
    const rk::Table builtIn = rk::builtInTable(board);
    // Only the first four columns are compared. The built-in table has zeros in the last two,
    // while a saved file holds the sums there, which checkTable has already gone through.
    for (int r = 0; r < rk::kRanks; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_EQ(t[r][c], builtIn[r][c]) << "rank " << r + 1 << " column " << c;

    const std::string text = slurp(kInstall / ("savedat/optionkx" + std::to_string(board) + "1.dat"));
    size_t lines = 0;
    // Counted in the raw text, because decodeNames also takes bare line feeds and fills missing
    // lines with empty names, so it wouldn't show a wrongly written file.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 10u);
    const rk::Names names = rk::decodeNames(text);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), builtInNames(board, language));
  }
}

TEST(PictureInstallation, HelpPageStandsAloneInBothLanguages) {
  const std::string page = slurp(kInstall / "help/index.html");
  // Has to stop the test here: a missing page reads as empty text, in which none of the external
  // references below would be found either.
  ASSERT_FALSE(page.empty());
  // Plain text search, so even a web address in the page's wording fails. The page must show fully
  // without fetching anything.
  for (const char* external : {"http:", "https:", "src=", "<link", "@import", "url("})
    EXPECT_EQ(page.find(external), std::string::npos) << external;
  // Besides the controls: where a game starts, the orbs, the files on Linux and the way on after the ending.
  for (const char* words : {"Page Up", "Page Down", "Esc", "Keyboard Control", "Save Option", "回転", "アイテムカーソル", "オプションを保存",
                            "first floor", "1階から", "Orb of wisdom", "知恵のオーブ", "~/.config/quelmira/QL3DKX12.INI",
                            "savekx0.dat", "Go to the back side", "裏の塔へ", "セーブ場所から読み込み"})
    EXPECT_NE(page.find(words), std::string::npos) << words;
  const std::regex link("href=\"#([^\"]+)\"");
  // Each link within the page needs an element with that id; for href="#keys" the text id="keys"
  // has to occur.
  for (auto it = std::sregex_iterator(page.begin(), page.end(), link); it != std::sregex_iterator(); ++it)
    EXPECT_NE(page.find("id=\"" + (*it)[1].str() + "\""), std::string::npos) << (*it)[1].str();
}

// --- The generator itself -------------------------------------------------------------------

class PicgenRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The generator is expected beside the installation folder, not in it.
    picgen = (kInstall.parent_path() / "picgen").string();
    ASSERT_TRUE(fs::exists(picgen)) << picgen;
    // The process id and the test's name keep apart tests that run at the same time. What an
    // earlier run with the same id may have left is removed, so each test starts without the
    // folder.
    folder = fs::temp_directory_path() / ("picgen_test_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Passes the source folder, the target folder and the edition, and returns 0 on success. The
  // paths are quoted so that they may contain spaces. QUELMIRA_SOURCE_DIR has to be a string
  // literal, as it is joined to its neighbours when compiled.
  int generate(const std::string& edition) {
    return run("'" + picgen + "' '" QUELMIRA_SOURCE_DIR "' '" + folder.string() + "' " + edition);
  }

  std::string picgen;
  fs::path folder;
};

TEST_F(PicgenRun, EachEditionInstallsOnlyItsTitlesAndASwitchRemovesTheOthers) {
  // All three runs write into the same folder, so the second and third are switches, one in each
  // direction.
  for (const auto& [edition, language] : std::vector<std::pair<std::string, int>>{{"ja", 0}, {"en", 1}, {"ja", 0}}) {
    SCOPED_TRACE(edition);
    ASSERT_EQ(generate(edition), 0);
    EXPECT_EQ(firstStartLanguage(folder), language);
    EXPECT_EQ(rebuildLanguage(folder), language);
    for (const std::string& t : titlesOf(language)) EXPECT_TRUE(fs::exists(folder / t)) << t;
    // The titles of the other language must be gone. If one stayed, the first start and a rebuild
    // of the settings could pick different languages.
    for (const std::string& t : titlesOf(1 - language))
      EXPECT_FALSE(findNoCase(folder / "data", fs::path(t).filename().string())) << t;
    // The names of board 5. A switch has to rewrite them as well, since their text is in the
    // edition's language.
    const rk::Names names = rk::decodeNames(slurp(folder / "savedat/optionkx51.dat"));
    EXPECT_EQ(names[0], q::catalogueText(language, 109));
  }
}

TEST_F(PicgenRun, GivesTheSameBytesAsTheInstallation) {
  // Generates the edition that is installed, as the titles and names of the other one would
  // differ.
  ASSERT_EQ(generate(firstStartLanguage(kInstall) == 0 ? "ja" : "en"), 0);
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    ++files;
    const fs::path rel = fs::relative(e.path(), folder);
    // A file the installation lacks reads as empty and so differs from a generated one with
    // content. Files found only in the installation aren't looked at, because the walk goes
    // through the generated folder.
    EXPECT_TRUE(slurp(e.path()) == slurp(kInstall / rel)) << rel;
  }
  // The save folder's 11 are the option file and a table and a names file for each of the five
  // boards. Altogether that is 46 + 2 + 1 + 11 = 60 files.
  EXPECT_EQ(files, picturesOfEveryEdition().size() + 2 + 1 + 11);  // + titles, help, save folder
}

TEST_F(PicgenRun, RefusesAnUnknownEdition) { EXPECT_NE(generate("fr"), 0); }

// --- The ranking file format ----------------------------------------------------------------

TEST(RankingFile, BuiltInBoardsGoFromRankOneToRankTen) {
  // The expected second and third columns of the first and the last rank. The third value is
  // wanted twice, in columns 2 and 3.
  struct Case {
    int board, life1, guard1, life10, guard10;
  };
  for (const Case& k : std::vector<Case>{{1, 500, 25, 50, 16}, {2, 1000, 50, 100, 5}, {3, 10000, 500, 1000, 50},
                                        {4, 5000, 200, 500, 110}, {5, 10000, 500, 1000, 50}}) {
    SCOPED_TRACE(k.board);
    const rk::Table t = rk::builtInTable(k.board);
    EXPECT_EQ(t[0], (std::array<int32_t, 6>{100, k.life1, k.guard1, k.guard1, 0, 0}));
    EXPECT_EQ(t[9], (std::array<int32_t, 6>{10, k.life10, k.guard10, k.guard10, 0, 0}));
    // Rows 0 to 9 are the ranks and rows 10 and 11 belong to the sums. They stay zero, like the
    // last two columns, until completeTable fills them.
    EXPECT_EQ(t[10], (std::array<int32_t, 6>{}));
    EXPECT_EQ(t[11], (std::array<int32_t, 6>{}));
  }
}

TEST(RankingFile, BuiltInNamesAreTheCataloguesCharacters) {
  const std::map<int, std::vector<std::string>> english = {
      {1, {"Skeleton A", "Priest", "Skeleton B", "Gate-Keeper C", "Skeleton C", "Bat", "Red Slime", "Green Slime", "Iron", "Iron"}},
      {2, {"Vampire", "Superion Priest", "Zombie Knight", "Gate-Keeper B", "Rock", "Giant Octopus", "Zombie", "Big Bat",
           "Big Slime", "Silver"}},
      {3, {"Great Magic Master", "Thief", "Fairy", "Merchant", "Princess", "Magic Mattock", "Brave Man", "Cross", "Lucky Gold",
           "Magic Key"}},
      {4, {"Golden Knight", "Knight", "Swordsman", "Soldier", "Ghost Soldier", "Dragon", "Slime Man", "Magic Elixir", "Knight",
           "Knight"}},
      {5, {"The Magic Sergeant, Zeno", "Magician A", "Dark Knight", "The Magic Sergeant", "Gate-Keeper A", "Vampire Bat",
           "Magician B", "SlimeLord", "Holy", "Holy"}},
  };
  // Compares written-out names rather than catalogue numbers, so a shifted catalogue entry shows
  // here. The same name may stand twice on a board.
  for (const auto& [board, names] : english) EXPECT_EQ(builtInNames(board, 1), names) << "board " << board;
}

TEST(RankingFile, CompletingFillsTheSumsAndTheMarker) {
  rk::Table t = rk::builtInTable(1);
  rk::completeTable(t, rk::kVersionMarker, 1);
  // Rank 1: 100 + 500 + 25 + 25, and 100 - 500 + 25 - 25 + 650.
  EXPECT_EQ(t[0][4], 650);
  // The alternating sum takes in the plain sum beside it, so it has to be made after that one:
  // -400 from the first four values and 650 make 250.
  EXPECT_EQ(t[0][5], 250);
  EXPECT_EQ(t[10][0], 550);  // points 100 + 90 + ... + 10
  // The same pattern downwards: the ten ranks give 50, and the column's plain sum of 550 in row 10
  // is added, which makes 600.
  EXPECT_EQ(t[11][0], 100 - 90 + 80 - 70 + 60 - 50 + 40 - 30 + 20 - 10 + 550);
  // The last cell holds no sum but the marker with the board's number taken off, so board 1 gives
  // -1001.
  EXPECT_EQ(t[11][5], -1001);
  EXPECT_EQ(rk::checkTable(t), rk::TableCheck::Good);
}

TEST(RankingFile, CheckFindsDamageAndForeignVersions) {
  struct Case {
    const char* what;
    // Changes one thing or more in a table that was complete, after which checkTable must give the
    // expected answer.
    std::function<void(rk::Table&)> spoil;
    rk::TableCheck expected;
  };
  // A table with both faults has to be reported as BadSums, so the sums take precedence over the
  // marker. The marker is accepted from -1000 down to -1099, and the cases take both ends and the
  // first value beyond each. The first case changes nothing and shows that the table was good to
  // begin with.
  const std::vector<Case> cases = {
      {"as saved", [](rk::Table&) {}, rk::TableCheck::Good},
      {"a rank's alternating sum", [](rk::Table& t) { t[4][5] += 1; }, rk::TableCheck::BadSums},
      {"a rank's sum", [](rk::Table& t) { t[9][4] -= 1; }, rk::TableCheck::BadSums},
      {"a value without its sums", [](rk::Table& t) { t[2][1] += 10; }, rk::TableCheck::BadSums},
      {"the column sums' last word", [](rk::Table& t) { t[10][5] += 1; }, rk::TableCheck::BadSums},
      {"a column's alternating sum", [](rk::Table& t) { t[11][0] += 1; }, rk::TableCheck::BadSums},
      {"sums and marker both", [](rk::Table& t) { t[3][4] += 1; t[11][5] = -5; }, rk::TableCheck::BadSums},
      {"marker -999", [](rk::Table& t) { t[11][5] = -999; }, rk::TableCheck::BadMarker},
      {"marker -1100", [](rk::Table& t) { t[11][5] = -1100; }, rk::TableCheck::BadMarker},
      {"marker of a game never read", [](rk::Table& t) { t[11][5] = 0 * 100 - 3; }, rk::TableCheck::BadMarker},
      {"marker -1000", [](rk::Table& t) { t[11][5] = -1000; }, rk::TableCheck::Good},
      {"marker -1099", [](rk::Table& t) { t[11][5] = -1099; }, rk::TableCheck::Good},
  };
  for (const Case& k : cases) {
    // Made anew for each case, so that one case's damage doesn't carry over into the next.
    rk::Table t = rk::builtInTable(3);
    rk::completeTable(t, rk::kVersionMarker, 3);
    k.spoil(t);
    EXPECT_EQ(rk::checkTable(t), k.expected) << k.what;
  }
}

TEST(RankingFile, SumsWrapAroundLikeThirtyTwoBitWords) {
  rk::Table t{};
  for (int r = 0; r < rk::kRanks; ++r) t[r] = {INT32_MAX, INT32_MAX - r, INT32_MIN + r, 7, 0, 0};
  rk::completeTable(t, rk::kVersionMarker, 2);
  // Worked out unsigned because signed overflow is undefined in C++. The true sum is 2147483653,
  // which is 5 more than 2^31, and as a 32-bit word it becomes -2147483643.
  EXPECT_EQ(t[0][4], static_cast<int32_t>(static_cast<uint32_t>(INT32_MAX) * 2u + static_cast<uint32_t>(INT32_MIN) + 7u));
  // The check has to wrap in the same way as the filling, or tables with large values would be
  // taken for damaged.
  EXPECT_EQ(rk::checkTable(t), rk::TableCheck::Good);
}

TEST(RankingFile, TableBytesAreLittleEndianRowByRow) {
  rk::Table t = rk::builtInTable(2);
  rk::completeTable(t, rk::kVersionMarker, 2);
  const std::vector<uint8_t> bytes = rk::encodeTable(t);
  // 12 rows of 6 values of 4 bytes.
  ASSERT_EQ(bytes.size(), 288u);
  // The first rank's 100 and 1000; 1000 is 0x03E8, so E8 comes first.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), (std::vector<uint8_t>{100, 0, 0, 0, 0xE8, 0x03, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>{0x16, 0xFC, 0xFF, 0xFF}));  // -1002
  rk::Table back{};
  ASSERT_TRUE(rk::decodeTable(bytes, back));
  EXPECT_EQ(back, t);

  rk::Table untouched = rk::builtInTable(5);
  EXPECT_FALSE(rk::decodeTable(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), untouched));
  // Data one byte short is refused and the caller's table stays as it was, not partly overwritten.
  EXPECT_EQ(untouched, rk::builtInTable(5));
}

TEST(RankingFile, NamesAreTenLines) {
  rk::Names names;
  for (int i = 0; i < rk::kRanks; ++i) names[static_cast<size_t>(i)] = "name " + std::to_string(i + 1);
  const std::string text = rk::encodeNames(names);
  // Each of these lines is six characters with a carriage return and a line feed, so two of them
  // are 16.
  EXPECT_EQ(text.substr(0, 16), "name 1\r\nname 2\r\n");
  EXPECT_EQ(rk::decodeNames(text), names);

  // The first three names and the tenth are enough to see the order, the filling up and the cut
  // after ten.
  struct Case {
    std::string text;
    std::array<std::string, 3> first;
    std::string last;
  };
  // Both kinds of line end are read, and a last line without one still counts. Missing names come
  // out empty, an eleventh is dropped, and an empty text gives ten empty names.
  for (const Case& k : std::vector<Case>{{"a\r\nb\r\n", {"a", "b", ""}, ""},
                                        {"a\nb\nc", {"a", "b", "c"}, ""},
                                        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n", {"1", "2", "3"}, "10"},
                                        {"", {"", "", ""}, ""}}) {
    const rk::Names got = rk::decodeNames(k.text);
    EXPECT_EQ((std::array<std::string, 3>{got[0], got[1], got[2]}), k.first) << k.text;
    EXPECT_EQ(got[9], k.last) << k.text;
  }
}
