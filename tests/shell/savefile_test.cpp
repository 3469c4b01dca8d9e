// The save file's bytes and its integrity words.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "save_fixture.h"

using namespace q;

namespace {

// Each block is found at the offset of the format, each word little-endian, first and last.
TEST_F(SaveTest, FileHoldsTheBlocksAtTheirOffsets) {
  // A floor takes 123 bytes: two arrival cells, then 121 cells. The tower is therefore 51 * 123 =
  // 6273 bytes and a status block 201 * 4 = 804. Six snapshots of each follow, then 90,001
  // one-byte log codes, which gives 139,540 in all. A block that grows or shrinks moves every
  // block after it.
  g.Tower[0].UpArrivalCell = 0xA1;
  g.Tower[50].Cells[120] = 0xA2;
  g.Status.Life = 0x11223344;
  g.Status.Reserved200 = -2;  // 0xFFFFFFFE
  g.TowerSnapshots[0][0].UpArrivalCell = 0xB1;
  g.TowerSnapshots[5][50].Cells[120] = 0xB2;
  g.StatusSnapshots[0].Life = 0x55667788;
  g.StatusSnapshots[5].Reserved200 = 0x0A0B0C0D;
  g.MoveLog[0] = -3;
  g.MoveLog[90000] = 0x42;
  const std::vector<uint8_t> b = saved(1);
  // A wrong size has to stop the test here, because the table below reads up to b[139539].
  ASSERT_EQ(b.size(), 139540u);
  const struct {
    size_t at;
    uint8_t byte;
    const char* what;
  } bytes[] = {
      {0, 0xA1, "floor 0's up arrival"},
      {6272, 0xA2, "floor 50's last cell"},
      {6273, 0x44, "Life, low byte"},
      {6276, 0x11, "Life, high byte"},
      {6273 + 4 * 157, 0xF6, "VersionMarker -10"},
      {7073, 0xFE, "Reserved200, low byte"},
      {7076, 0xFF, "Reserved200, high byte"},
      {7077, 0xB1, "tower snapshot 0, first byte"},
      {44714, 0xB2, "tower snapshot 5, last byte"},
      {44715, 0x88, "status snapshot 0, Life low byte"},
      {49535, 0x0D, "status snapshot 5, Reserved200 low byte"},
      {49538, 0x0A, "status snapshot 5, Reserved200 high byte"},
      {49539, 0xFD, "move log, first code"},
      {139539, 0x42, "move log, last code"},
  };
  for (const auto& c : bytes) EXPECT_EQ(b[c.at], c.byte) << c.what << " at " << c.at;
  // The snapshots taken carry their own sums; the others are saved as they are.
  const TStatusSums own = statusSums(g.StatusSnapshots[0]);
  // Words 164 and 165 hold the two sums and are not summed themselves, so summing the snapshot
  // again after the save gives the values the save stored.
  EXPECT_EQ(wordAt(b, 44715 + 4 * 164), own.sum);
  EXPECT_EQ(wordAt(b, 44715 + 4 * 165), own.alt);
  EXPECT_EQ(wordAt(b, 44715 + 804 + 4 * 164), 0) << "snapshot 1 is above CheckpointLast";
}

TEST(StatusSums, AddAllWordsAndAlternateByIndex) {
  TStatusBlock s{};
  // The alternating sum adds the words of even index and subtracts those of odd index, so -10 in
  // word 157 counts as -10 in one sum and as 10 in the other.
  s.VersionMarker = -10;  // word 157: odd
  EXPECT_EQ(statusSums(s).sum, -10);
  EXPECT_EQ(statusSums(s).alt, 10);
  s.VersionMarker = 0;
  // INT32_MAX twice plus 2 is 2^32, which is 0 in 32 bits. Offense has an odd index and Defense an
  // even one, so the alternating sum is INT32_MAX - INT32_MAX + 2 = 2.
  s.Life = INT32_MAX;  // word 0: even
  s.Offense = INT32_MAX;
  s.Defense = 2;
  s.StatusSum = 77;  // the sums themselves and every word after 163 are outside
  s.MapChanged = 5;
  EXPECT_EQ(statusSums(s).sum, 0) << "wraps";
  EXPECT_EQ(statusSums(s).alt, 2);
}

TEST(AreaSums, TenFloorsAnAreaFloorFiftyInNone) {
  TTower t{};
  // The arrival cells count along with the floor's other cells: area 0 gets 200 + 255 = 455. Floor
  // 10 is the first of area 1 and floor 49 the last of area 4.
  t[0].UpArrivalCell = 200;
  t[9].Cells[120] = 255;  // taken as 255, not -1
  t[10].DownArrivalCell = 1;
  t[49].Cells[0] = 7;
  t[50].Cells[60] = 99;
  const std::array<int32_t, 5> sums = areaSums(t);
  EXPECT_EQ(sums, (std::array<int32_t, 5>{455, 1, 0, 0, 7}));
  TStatusBlock s{};
  for (int a = 0; a < 5; ++a) s.AreaSums[a] = sums[static_cast<size_t>(a)];
  // The total is compared as well as the five sums: 455 + 1 + 7 = 463, and one less no longer
  // matches.
  s.AreaTotal = 463;
  EXPECT_TRUE(areaSumsMatch(s, t));
  s.AreaTotal = 462;
  EXPECT_FALSE(areaSumsMatch(s, t));
}

// The checks a file must pass, on a file the game wrote and then changed in one word.
TEST_F(SaveTest, JudgesEachWordItChecks) {
  // CheckpointLast decides which snapshots are judged: here 0 to 2, while a bad floor in snapshot
  // 3 passes. The table adds to the word as saved, so 7 + 44 puts snapshot 2 on floor 51.
  // MoveLogLast starts at -1, so adding 90001 gives 90,000, the last index of the log.
  g.Status.CheckpointLast = 2;
  g.StatusSnapshots[2].Floor = 7;
  const std::vector<uint8_t> b = saved(1);
  constexpr size_t kStatus = TSaveFile::kStatusAt, kSnap = TSaveFile::kStatusSnapshotsAt;
  // VersionMarker is a summed word too, yet changing it reports Marker, so the marker is judged
  // before the sums. Words after 163 are not summed, so a bad value there gets past the sums and
  // is caught by its range. CheckpointLogIndex[5] must not be negative even though CheckpointLast
  // is only 2.
  const struct {
    const char* name;
    size_t at;  // the word's byte offset in the file
    int32_t by;  // added to the word
    TSaveFault fault;
  } cases[] = {
      {"the file as written", kStatus, 0, TSaveFault::None},
      {"VersionMarker", kStatus + 4 * 157, 1, TSaveFault::Marker},
      {"StatusSum", kStatus + 4 * 164, 1, TSaveFault::Sums},
      {"StatusAltSum", kStatus + 4 * 165, -1, TSaveFault::Sums},
      {"Gold, sums not fixed", kStatus + 4 * 3, 1, TSaveFault::Sums},
      {"MusicTrack, sums not fixed", kStatus + 4 * 90, 1, TSaveFault::Sums},
      {"ChosenRotation, the last word summed", kStatus + 4 * 163, 1, TSaveFault::Sums},
      {"MapChanged", kStatus + 4 * 190, 1, TSaveFault::None},
      {"AreaSums[0]", kStatus + 4 * 191, 1, TSaveFault::None},
      {"AreaTotal", kStatus + 4 * 196, -1, TSaveFault::None},
      {"PlaybackIndex", kStatus + 4 * 174, 5, TSaveFault::None},
      {"CheckpointLogIndex[5]", kStatus + 4 * 185, 9, TSaveFault::None},
      {"MoveLogLast to 90,000", kStatus + 4 * 171, 90001, TSaveFault::None},
      {"MoveLogLast past 90,000", kStatus + 4 * 171, 90002, TSaveFault::Bounds},
      {"MoveLogLast below -1", kStatus + 4 * 171, -1, TSaveFault::Bounds},
      {"CheckpointLast to 5", kStatus + 4 * 180, 3, TSaveFault::None},
      {"CheckpointLast past 5", kStatus + 4 * 180, 4, TSaveFault::Bounds},
      {"CheckpointLast negative", kStatus + 4 * 180, -3, TSaveFault::Bounds},
      {"CheckpointLogIndex[1] negative", kStatus + 4 * 181, -1, TSaveFault::Bounds},
      {"CheckpointLogIndex[5] negative", kStatus + 4 * 185, -1, TSaveFault::Bounds},
      {"PlaybackSegment set", kStatus + 4 * 173, 1, TSaveFault::Bounds},
      {"PlaybackLock set", kStatus + 4 * 175, 1, TSaveFault::Bounds},
      {"snapshot 2's floor past 50", kSnap + 2 * 804 + 4 * 4, 44, TSaveFault::Bounds},
      {"snapshot 0's hero off the grid", kSnap + 4 * 6, -1, TSaveFault::Bounds},
      {"snapshot 3's floor, above CheckpointLast", kSnap + 3 * 804 + 4 * 4, 60, TSaveFault::None},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> changed = b;
    setWordAt(changed, c.at, wordAt(changed, c.at) + c.by);
    const auto image = decodeSaveImage(changed);
    ASSERT_TRUE(image) << c.name;
    EXPECT_EQ(judgeSaveImage(*image), c.fault) << c.name;
  }
}

// The floor and the hero's cell are summed: a file with fixed sums is still judged by them.
TEST_F(SaveTest, JudgesThePlaceEvenWithTheSumsFixed) {
  const std::vector<uint8_t> b = saved(1);
  const struct {
    const char* name;
    int word;
    int32_t value;
    TSaveFault fault;
  } cases[] = {
      {"floor 0", 4, 0, TSaveFault::None},    {"floor 50", 4, 50, TSaveFault::None},
      {"floor 51", 4, 51, TSaveFault::Bounds}, {"floor -1", 4, -1, TSaveFault::Bounds},
      {"column 11", 6, 11, TSaveFault::Bounds}, {"row -1", 7, -1, TSaveFault::Bounds},
      {"row 10", 7, 10, TSaveFault::None},
  };
  for (const auto& c : cases) {
    auto image = decodeSaveImage(b);
    ASSERT_TRUE(image);
    image->Status.setWord(c.word, c.value);
    // Without new sums a changed floor or cell would already fail as Sums and its range would
    // never be tested. Floors run from 0 to 50, columns and rows from 0 to 10.
    const TStatusSums sums = statusSums(image->Status);
    image->Status.StatusSum = sums.sum;
    image->Status.StatusAltSum = sums.alt;
    EXPECT_EQ(judgeSaveImage(*image), c.fault) << c.name;
  }
}

TEST(SaveImage, OnlyAFileOfTheExactSizeIsRead) {
  const std::vector<uint8_t> bytes(TSaveFile::kSize + 1, 0);
  // Decoding depends on the size alone, so zero bytes are enough here; whether the contents make a
  // valid game is for judgeSaveImage to decide.
  EXPECT_TRUE(decodeSaveImage(std::span(bytes).first(TSaveFile::kSize)));
  EXPECT_FALSE(decodeSaveImage(std::span(bytes).first(TSaveFile::kSize - 1)));
  EXPECT_FALSE(decodeSaveImage(bytes));
  EXPECT_FALSE(decodeSaveImage({}));
  TSaveImage image;
  image.MoveLog[12] = 9;
  image.StatusSnapshots[4].Gold = 1234;
  const std::vector<uint8_t> encoded = encodeSaveImage(image);
  EXPECT_EQ(encodeSaveImage(*decodeSaveImage(encoded)), encoded);
}

}  // namespace
