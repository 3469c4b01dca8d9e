/*
 * Checks the names and the allowed ranges of the status words. Names are turned into numbers and
 * back for the whole block; ranges are tried at chosen edge values, each case finding its word by
 * name first, and then against the values of a new game. The edge cases show that a range is not
 * too wide or too narrow at those points, the new game that it admits what a fresh start holds.
 */
#include "state/status_names.h"

#include <gtest/gtest.h>

#include "game_fixture.h"

using namespace q;

namespace {

TEST(StatusNames, EveryWordHasTheNameThatFindsIt) {
  for (int i = 0; i < TStatusBlock::kWords; ++i) {
    // Going from number to name and back also proves the names unique, since two words sharing a
    // name could not both get their own number back.
    const std::string name = statusWordName(i);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_EQ(statusWordIndex(name), i) << name;
  }
  EXPECT_EQ(statusWordName(-1), "");
  EXPECT_EQ(statusWordName(201), "");
  EXPECT_EQ(statusWordName(17), "Items[0]");
  EXPECT_EQ(statusWordName(91), "StorySeen[1]");
}

struct RangeCase {
  const char* word;
  int32_t value;
  bool holds;
};

// The edges of the ranges, and the words whose ranges are not one stretch of values.
const RangeCase kRangeCases[] = {
    {"Life", 0, true},           {"Life", -1, false},          {"Floor", 50, true},
    {"Floor", 51, false},        {"MaxFloor", 0, false},       {"HeroX", 10, true},
    {"HeroY", 11, false},        {"Items[0]", 2, true},        {"Items[0]", 3, false},
    {"Items[1]", 2, false},      {"Items[7]", 3, true},        {"Items[7]", 4, false},
    {"Items[14]", 1, true},      {"MerchantTalk[3]", 2, true}, {"DealDone[3]", 2, false},
    {"Facing", 0, false},        {"Facing", 4, true},          {"MusicTrack", 0, true},
    {"MusicTrack", 4, false},    {"MusicTrack", 5, true},      {"MusicTrack", 23, false},
    {"Lap", 0, true},            {"Lap", 1, false},            {"Lap", 29, true},
    {"VersionMarker", -10, true}, {"VersionMarker", 0, false}, {"FlightState", -1, true},
    {"FlightState", -2, false},  {"MoveLogLast", -1, true},    {"MoveLogLast", 90001, false},
    {"MoveCode", -99, true},     {"MoveCode", 100, false},     {"PlaybackSegment", 6, true},
    {"PlaybackSegment", 7, false}, {"Reserved13", 1, false},   {"Reserved187", 130, true},
    {"Reserved187", 0, true},    {"Reserved187", 1, false},    {"StatusSum", INT32_MIN, true},
};

// GoogleTest finds this by its name and prints a failing case as "Life = -1" instead of as raw
// bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.word << " = " << c.value; }

class StatusRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(StatusRanges, HoldWhatTheGameWrites) {
  const RangeCase& c = GetParam();
  const int i = statusWordIndex(c.word);
  // Stops here so that a misspelled word is reported by name and a negative index never reaches
  // statusWordRange.
  ASSERT_GE(i, 0) << c.word;
  EXPECT_EQ(statusWordRange(i).holds(c.value), c.holds) << c.word << " = " << c.value;
}

// Test names must be unique, so the value is part of them, and may not hold brackets or a minus
// sign, so the text goes through caseName.
std::string rangeCaseName(const ::testing::TestParamInfo<RangeCase>& info) {
  const RangeCase& c = info.param;
  return caseName(std::string(c.word) + "_" + std::to_string(c.value) + (c.holds ? "_holds" : "_not"));
}

INSTANTIATE_TEST_SUITE_P(Edges, StatusRanges, ::testing::ValuesIn(kRangeCases), rangeCaseName);

using StatusRangesOfANewGame = GameTest;

TEST_F(StatusRangesOfANewGame, HoldEveryWord) {
  for (int i = 0; i < TStatusBlock::kWords; ++i)
    EXPECT_TRUE(statusWordRange(i).holds(g.Status.word(i))) << statusWordName(i) << " = " << g.Status.word(i);
}

}  // namespace
