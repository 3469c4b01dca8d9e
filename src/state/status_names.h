#pragma once
// The status words by name, and the values the game ever writes into each, for the scenario
// driver, the soak and the tests.
#include <cstdint>
#include <string>

namespace q {

// The index of a status word by its name ("Life", "Items[3]", "StorySeen[20]") or its number;
// -1 for anything else.
int statusWordIndex(const std::string& name);
// The name of word 0..200 as statusWordIndex takes it ("Items[3]"); "" for anything else.
std::string statusWordName(int index);

// What a word may hold: min..max, and 0 besides when `orZero` (MusicTrack is 0 or 5..22).
struct TWordRange {
  int32_t min, max;
  bool orZero;
  bool holds(int32_t v) const { return (v >= min && v <= max) || (orZero && v == 0); }
};
// The range of word 0..200; the whole of int32 for an index out of range.
TWordRange statusWordRange(int index);

}  // namespace q
