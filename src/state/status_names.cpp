/*
 * Translates between the words of the status block and their names, and tells which values a word
 * may hold. One table serves all three lookups: a row covers a single word or a run of words
 * sharing a name and a range, and together the rows cover 0..200 without gap or overlap. A name is
 * found by comparing rows, an index by the run it falls in, so a name made from an index leads
 * back to that index. The indices are written out by hand, so a field moved in TStatusBlock needs
 * its row changed here.
 */
#include "state/status_names.h"

#include <climits>
#include <cstdlib>

namespace q {

namespace {

constexpr int32_t kAny = INT32_MAX, kLeast = INT32_MIN;
constexpr int32_t kLogEnd = 90000;                  // the move log's last index
// That is 313,650 for one area's sum; AreaTotal adds five of them and may reach 1,568,250, well
// inside 32 bits.
constexpr int32_t kAreaMost = 10 * 123 * 255;       // ten floor records of bytes 0..255

// first is the number used in brackets, not a word index: Items counts from 0, while SwordFound
// counts from 1 like the From1 arrays.
struct Named {
  const char* name;
  int index;
  int count;  // > 1 for an array
  int first;  // number of its first element
  TWordRange range;
};
constexpr TWordRange kFlag{0, 1, false}, kNever{0, 0, false}, kCount{0, kAny, false}, kFloorNo{0, 50, false},
    kAll{kLeast, kAny, false};

// In word order; unnamed reserved words go by their ReservedN names. A word no rule writes holds 0.
constexpr Named kNames[] = {
    {"Life", 0, 1, 0, kCount}, {"Offense", 1, 1, 0, kCount}, {"Defense", 2, 1, 0, kCount},
    {"Gold", 3, 1, 0, kCount}, {"Floor", 4, 1, 0, kFloorNo}, {"MaxFloor", 5, 1, 0, {1, 50, false}},
    {"HeroX", 6, 1, 0, {0, 10, false}}, {"HeroY", 7, 1, 0, {0, 10, false}}, {"YellowKeys", 8, 1, 0, kCount},
    {"RedKeys", 9, 1, 0, kCount}, {"BlueKeys", 10, 1, 0, kCount}, {"AltarCount", 11, 1, 0, kCount},
    {"HeroHidden", 12, 1, 0, kFlag}, {"Reserved13", 13, 1, 0, kNever}, {"FairyVisits", 14, 1, 0, kCount},
    {"SwordLevel", 15, 1, 0, {0, 5, false}}, {"ShieldLevel", 16, 1, 0, {0, 5, false}},
    {"Items", 17, 15, 0, kFlag},  // but for the orb of the hero and the warp staff, below
    {"SwordFound", 32, 5, 1, kFlag}, {"ShieldFound", 37, 5, 1, kFlag}, {"DealDone", 42, 12, 0, kFlag},
    {"MerchantTalk", 54, 12, 0, {0, 2, false}}, {"HintHeard", 66, 18, 0, {0, 2, false}},
    {"Reserved84", 84, 1, 0, kNever}, {"FairyPoints", 85, 1, 0, kCount}, {"FairyRank", 86, 1, 0, {0, 10, false}},
    {"FairyBoard", 87, 1, 0, {0, 5, false}}, {"Facing", 88, 1, 0, {1, 4, false}}, {"Floor39Door", 89, 1, 0, kFlag},
    {"MusicTrack", 90, 1, 0, {5, 22, true}}, {"StorySeen", 91, 57, 1, kFlag}, {"GuardDone34", 148, 1, 0, kFlag},
    {"GuardDone35", 149, 1, 0, kFlag}, {"GuardDone40", 150, 1, 0, kFlag}, {"Reserved151", 151, 1, 0, kNever},
    {"SpotCount15", 152, 1, 0, {0, 2, false}}, {"SpotCount35", 153, 1, 0, {0, 2, false}},
    {"GuardDone41", 154, 1, 0, kFlag}, {"Floor32Visited", 155, 1, 0, kFlag}, {"BossFlag", 156, 1, 0, kFlag},
    {"VersionMarker", 157, 1, 0, {-10, -10, false}},
    {"FlightState", 158, 1, 0, {-1, 50, false}},  // -1 the wisdom list, else a floor or a landing side
    {"Lap", 159, 1, 0, {29, 29, true}}, {"Continue", 160, 1, 0, kFlag}, {"Rotation", 161, 1, 0, {0, 3, false}},
    {"TurnCell", 162, 1, 0, {0, 120, false}}, {"ChosenRotation", 163, 1, 0, {0, 3, false}},
    {"StatusSum", 164, 1, 0, kAll}, {"StatusAltSum", 165, 1, 0, kAll}, {"FlightDownFlag", 166, 1, 0, kFlag},
    {"RecallView", 167, 1, 0, kFlag}, {"FlightOrigin", 168, 1, 0, kFloorNo}, {"Reserved169", 169, 1, 0, kNever},
    {"Reserved170", 170, 1, 0, kNever}, {"MoveLogLast", 171, 1, 0, {-1, kLogEnd, false}},
    {"MoveCode", 172, 1, 0, {-99, 99, false}},  // the flights' codes reach -99 and 99
    {"PlaybackSegment", 173, 1, 0, {0, 6, false}}, {"PlaybackIndex", 174, 1, 0, {-1, kLogEnd + 1, false}},
    {"PlaybackLock", 175, 1, 0, kFlag}, {"LoadFailed", 176, 1, 0, kFlag}, {"PlaybackWait", 177, 1, 0, kFlag},
    {"Reserved178", 178, 1, 0, kNever}, {"Reserved179", 179, 1, 0, kNever},
    {"CheckpointLast", 180, 1, 0, {0, 5, false}},
    {"CheckpointLogIndex", 181, 5, 1, {-2, kLogEnd, false}},  // MoveLogLast - 1, also of an empty log
    {"Reserved186", 186, 1, 0, kNever}, {"Reserved187", 187, 1, 0, {130, 130, true}},  // 130 from a new game on
    {"ThiefTunnel", 188, 1, 0, kFlag}, {"Floor48Event", 189, 1, 0, kFlag}, {"MapChanged", 190, 1, 0, kFlag},
    {"AreaSums", 191, 5, 0, {0, kAreaMost, false}}, {"AreaTotal", 196, 1, 0, {0, 5 * kAreaMost, false}},
    {"Reserved197", 197, 1, 0, kNever}, {"Reserved198", 198, 1, 0, kNever}, {"Reserved199", 199, 1, 0, kNever},
    {"Reserved200", 200, 1, 0, kNever},
};
// The orb of the hero is 2 while its giver's dialogue is open; the warp staff counts its uses.
constexpr int kOrbOfHeroWord = 17, kWarpStaffWord = 17 + 7;

// Finds the row whose run holds the index, so 36 gives the SwordFound row (32..36); null outside
// 0..200.
const Named* namedWord(int index) {
  for (const Named& w : kNames)
    if (index >= w.index && index < w.index + w.count) return &w;
  return nullptr;
}

bool parseInt(const std::string& s, int& out) {
  // strtol would read an empty string as 0 and stop at its end, which the test below would accept.
  if (s.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  // The whole string must be a number, so "12x" is refused and can still be tried as a name.
  if (*end != '\0') return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

int statusWordIndex(const std::string& name) {
  int n;
  // A plain number is taken as the word index itself, ahead of any name.
  if (parseInt(name, n)) return n >= 0 && n <= 200 ? n : -1;
  std::string base = name;
  int element = -1;
  // With an empty name find fails first, so back() is not reached. "Items[7]" splits into base
  // "Items" and element 7.
  if (auto open = name.find('['); open != std::string::npos && name.back() == ']') {
    base = name.substr(0, open);
    if (!parseInt(name.substr(open + 1, name.size() - open - 2), element)) return -1;
  }
  for (const Named& w : kNames) {
    if (base != w.name) continue;
    if (w.count == 1) return element < 0 ? w.index : -1;
    // An array named without brackets still has element -1 and is refused here, as both 0 and 1
    // lie above it.
    if (element < w.first || element >= w.first + w.count) return -1;
    // SwordFound[1] gives 32 + 1 - 1 = 32, and Items[7] gives 17 + 7 - 0 = 24.
    return w.index + element - w.first;
  }
  return -1;
}

std::string statusWordName(int index) {
  const Named* w = namedWord(index);
  if (!w) return "";
  if (w->count == 1) return w->name;
  // The reverse of the sum in statusWordIndex: word 36 gives 36 - 32 + 1, hence "SwordFound[5]".
  return std::string(w->name) + "[" + std::to_string(index - w->index + w->first) + "]";
}

TWordRange statusWordRange(int index) {
  // These two words lie inside the Items run, whose shared range ends at 1, so they must be
  // answered before the table is asked.
  if (index == kOrbOfHeroWord) return {0, 2, false};
  if (index == kWarpStaffWord) return {0, 3, false};
  const Named* w = namedWord(index);
  // An index outside the block has no row and gets the full 32-bit range.
  return w ? w->range : kAll;
}

}  // namespace q
