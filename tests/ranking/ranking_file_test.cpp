// The ranking files' format: the installed boards and names byte for byte, the check of a table,
// and the names a file can hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ranking/ranking_file.h"
#include "state/catalogue.h"

namespace rk = q::ranking;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the line endings as they are on disk. A file that cannot be opened gives an
// empty string, so the comparison fails and shows what was expected.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the words out lowest byte first without the help of encodeTable(), so the files are
// checked against a second reckoning. The cast to unsigned makes the shifts well defined for
// negative words: -1001 is 0xFFFFFC17 and gives the bytes 17 FC FF FF.
std::string words(const rk::Table& t) {
  std::string bytes;
  for (const auto& row : t)
    for (int32_t w : row)
      for (int i = 0; i < 4; ++i) bytes += static_cast<char>(static_cast<uint32_t>(w) >> (8 * i));
  return bytes;
}

const fs::path kSaveFolder = fs::path(QUELMIRA_INSTALL_DIR) / "savedat";

TEST(RankingFiles, TheInstalledFirstBoardIsTheseBytes) {
  // Ranks 1..10, then the column sums, then the alternating column sums with the marker -1001.
  const rk::Table board1 = {{{100, 500, 25, 25, 650, 250},
                             {90, 450, 24, 24, 588, 228},
                             {80, 400, 23, 23, 526, 206},
                             {70, 350, 22, 22, 464, 184},
                             {60, 300, 21, 21, 402, 162},
                             {50, 250, 20, 20, 340, 140},
                             {40, 200, 19, 19, 278, 118},
                             {30, 150, 18, 18, 216, 96},
                             {20, 100, 17, 17, 154, 74},
                             {10, 50, 16, 16, 92, 52},
                             {550, 2750, 205, 205, 3710, 1510},
                             {600, 3000, 210, 210, 4020, -1001}}};
  // The sums can be followed by hand. In the first row 100 + 500 + 25 + 25 = 650, and the last
  // word is twice every other value from the first, 2 * (100 + 25) = 250. The last row does the
  // same down the columns: 2 * (100 + 80 + 60 + 40 + 20) = 600. Its final word holds the marker in
  // place of such a sum.
  EXPECT_EQ(slurp(kSaveFolder / "optionkx1.dat"), words(board1));
}

TEST(RankingFiles, EveryInstalledBoardIsItsBuiltInBoardCompletedWithItsMarker) {
  for (int board = 1; board <= rk::kBoards; ++board) {
    rk::Table t = rk::builtInTable(board);
    // Fills in the sums and the marker from the values present, so it must come after any change
    // to them. The marker carries the board number: board 3 gets -1003.
    rk::completeTable(t, rk::kVersionMarker, board);
    EXPECT_EQ(t[11][5], -1000 - board);
    EXPECT_EQ(slurp(kSaveFolder / ("optionkx" + std::to_string(board) + ".dat")), words(t)) << "board " << board;
  }
}

TEST(RankingFiles, TheInstalledNamesAreTheEditionsCatalogueNamesOneLineEach) {
  // The literal list applies to one language only. It checks the file without going through the
  // catalogue, which the loop below relies on for both the item numbers and the texts.
  if (QUELMIRA_EDITION_LANGUAGE == 1) {
    EXPECT_EQ(slurp(kSaveFolder / "optionkx11.dat"),
              "Skeleton A\r\nPriest\r\nSkeleton B\r\nGate-Keeper C\r\nSkeleton C\r\nBat\r\nRed Slime\r\nGreen Slime\r\n"
              "Iron\r\nIron\r\n");
  }
  for (int board = 1; board <= rk::kBoards; ++board) {
    std::string expected;
    // Every name ends in a line break, the last one included. The file's name is the board number
    // followed by a further 1, so board 1 has optionkx11.dat.
    for (int item : rk::builtInNameItems(board)) expected += q::catalogueText(QUELMIRA_EDITION_LANGUAGE, item) + "\r\n";
    EXPECT_EQ(slurp(kSaveFolder / ("optionkx" + std::to_string(board) + "1.dat")), expected) << "board " << board;
  }
}

TEST(RankingFiles, TheTemporaryBoardsAreTheBuiltInValuesWithNoCheckWords) {
  const struct {
    int board;
    rk::Table::value_type first, last;  // ranks 1 and 10
  } cases[] = {
      {1, {100, 500, 25, 25, 0, 0}, {10, 50, 16, 16, 0, 0}},
      {2, {100, 1000, 50, 50, 0, 0}, {10, 100, 5, 5, 0, 0}},
      {3, {100, 10000, 500, 500, 0, 0}, {10, 1000, 50, 50, 0, 0}},
      {4, {100, 5000, 200, 200, 0, 0}, {10, 500, 110, 110, 0, 0}},
      {5, {100, 10000, 500, 500, 0, 0}, {10, 1000, 50, 50, 0, 0}},
  };
  for (const auto& c : cases) {
    const rk::Table t = rk::builtInTable(c.board);
    EXPECT_EQ(t[0], c.first) << "board " << c.board;
    EXPECT_EQ(t[9], c.last) << "board " << c.board;
    // The first column falls by 10 for each rank, so the fifth rank has 60 on all five boards.
    EXPECT_EQ(t[4][0], 60) << "board " << c.board;
    EXPECT_EQ(t[10], rk::Table::value_type{}) << "board " << c.board;
    EXPECT_EQ(t[11], rk::Table::value_type{}) << "board " << c.board;
  }
}

TEST(RankingFiles, TheCheckTakesTheSumsFirstAndThenTheMarkersVersion) {
  // Builds a new table for each case, so the damage of one does not carry over to the next.
  const auto good = [] {
    rk::Table t = rk::builtInTable(2);
    rk::completeTable(t, rk::kVersionMarker, 2);
    return t;
  };
  // Markers from -1099 to -1000 are accepted, both ends included. Changing the marker alone gives
  // BadMarker and not BadSums, so it is not covered by the sums. The case with both kinds of
  // damage gives BadSums, which shows that the sums are checked first.
  const struct {
    const char* name;
    void (*damage)(rk::Table&);
    rk::TableCheck check;
  } cases[] = {
      {"as saved", [](rk::Table&) {}, rk::TableCheck::Good},
      {"marker -1000", [](rk::Table& t) { t[11][5] = -1000; }, rk::TableCheck::Good},
      {"marker -1099", [](rk::Table& t) { t[11][5] = -1099; }, rk::TableCheck::Good},
      {"marker -999", [](rk::Table& t) { t[11][5] = -999; }, rk::TableCheck::BadMarker},
      {"marker -1100", [](rk::Table& t) { t[11][5] = -1100; }, rk::TableCheck::BadMarker},
      {"marker 0", [](rk::Table& t) { t[11][5] = 0; }, rk::TableCheck::BadMarker},
      {"a wrong alternating row sum and a wrong marker", [](rk::Table& t) { t[3][5] += 1; t[11][5] = 0; },
       rk::TableCheck::BadSums},
      {"a changed life", [](rk::Table& t) { t[7][1] += 256; }, rk::TableCheck::BadSums},
      {"a changed column sum", [](rk::Table& t) { t[10][2] -= 1; }, rk::TableCheck::BadSums},
      {"a changed alternating column sum", [](rk::Table& t) { t[11][0] ^= 1; }, rk::TableCheck::BadSums},
  };
  for (const auto& c : cases) {
    rk::Table t = good();
    c.damage(t);
    EXPECT_EQ(rk::checkTable(t), c.check) << c.name;
  }
}

TEST(RankingFiles, ChecksWrapAsThirtyTwoBitWords) {
  rk::Table t = rk::builtInTable(1);
  // The row sum is 2147483653, above the largest 32-bit value, and wraps to -2147483643.
  // Completing and checking have to wrap in the same way for the table to pass.
  t[0] = {INT32_MAX, INT32_MAX, INT32_MIN, 7, 0, 0};
  rk::completeTable(t, rk::kVersionMarker, 1);
  EXPECT_EQ(rk::checkTable(t), rk::TableCheck::Good);
  rk::Table back{};
  ASSERT_TRUE(rk::decodeTable(rk::encodeTable(t), back));
  EXPECT_EQ(back, t);
}

TEST(RankingFiles, ATableNeedsTwoHundredAndEightyEightBytesAndReadsNoMore) {
  rk::Table t = rk::builtInTable(4);
  rk::completeTable(t, rk::kVersionMarker, 4);
  std::vector<uint8_t> bytes = rk::encodeTable(t);
  rk::Table back{};
  // One byte too many is ignored: only the first 288 are read, 12 rows of 6 words of 4 bytes.
  bytes.push_back(0xFF);
  ASSERT_TRUE(rk::decodeTable(bytes, back));
  EXPECT_EQ(back, t);
  bytes.resize(rk::kTableBytes - 1);
  // Cleared so that a partly decoded table would show; a refused input must leave the result as it
  // was.
  back = {};
  EXPECT_FALSE(rk::decodeTable(bytes, back));
  EXPECT_EQ(back, rk::Table{}) << "untouched";
}

TEST(RankingFiles, NamesFilesReadTenLinesOfEitherEnding) {
  // An empty line counts as an empty name and keeps its place, the last line needs no ending, and
  // names for which there is no line are empty.
  const rk::Names names = rk::decodeNames("one\r\ntwo\nthree\r\n\r\nfive");
  EXPECT_EQ(names[0], "one");
  EXPECT_EQ(names[1], "two");
  EXPECT_EQ(names[2], "three");
  EXPECT_EQ(names[3], "");
  EXPECT_EQ(names[4], "five");
  EXPECT_EQ(names[9], "");
  std::string eleven;
  for (int i = 1; i <= 11; ++i) eleven += "n" + std::to_string(i) + "\r\n";
  // Index 9 is the tenth line; the eleventh has no place in the result.
  EXPECT_EQ(rk::decodeNames(eleven)[9], "n10");
}

TEST(RankingFiles, ANameNeverSpreadsOverTwoLines) {
  rk::Names names;
  names[0] = "Two\r\nLines";
  names[1] = "Tab\there";
  names[2] = "勇者";
  // Control characters are dropped when the names are written, as a line break inside a name would
  // push all later names down by one line.
  const std::string text = rk::encodeNames(names);
  const std::string head = "TwoLines\r\nTabhere\r\n勇者\r\n";
  // Only the beginning is compared, because the seven empty names still add lines after it.
  EXPECT_EQ(text.substr(0, head.size()), head);
  const rk::Names back = rk::decodeNames(text);
  EXPECT_EQ(back[0], "TwoLines");
  EXPECT_EQ(back[2], "勇者");
  EXPECT_EQ(back[9], "");
}

TEST(RankingFiles, ATypedNameIsCutToEighteenCharactersOfWholeUtf8) {
  // The limit counts characters and not bytes: the kept Japanese name has 18 characters in 54
  // bytes. Control characters and bytes that are not valid UTF-8 are left out one by one and the
  // text around them stays, so the escape sequence keeps its printable part, \"[31m\".
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"Brave", "Brave"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQR"},
      {"いろはにほへとちりぬるをわかよたれそつね", "いろはにほへとちりぬるをわかよたれそ"},
      {"Line\r\nbreak", "Linebreak"},
      {"\x1b[31mred", "[31mred"},
      {"bad\xff\xfe byte", "bad byte"},
      {"cut \xe5\x8b", "cut "},        // a character cut off at the end
      {"over\xc0\xaflong", "overlong"},  // an overlong slash
      {"\r\n\t", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(rk::cleanName(c.typed), c.kept) << c.typed;
}

}  // namespace
