#include "state/status_names.h"

#include <cstdlib>

namespace q {

namespace {
struct Named {
  const char* name;
  int index;
  int count;  // > 1 for an array
  int first;  // number of its first element
};
// In word order; unnamed reserved words go by their ReservedN names.
constexpr Named kNames[] = {
    {"Life", 0, 1, 0}, {"Offense", 1, 1, 0}, {"Defense", 2, 1, 0}, {"Gold", 3, 1, 0}, {"Floor", 4, 1, 0},
    {"MaxFloor", 5, 1, 0}, {"HeroX", 6, 1, 0}, {"HeroY", 7, 1, 0}, {"YellowKeys", 8, 1, 0}, {"RedKeys", 9, 1, 0},
    {"BlueKeys", 10, 1, 0}, {"AltarCount", 11, 1, 0}, {"HeroHidden", 12, 1, 0}, {"Reserved13", 13, 1, 0},
    {"FairyVisits", 14, 1, 0}, {"SwordLevel", 15, 1, 0}, {"ShieldLevel", 16, 1, 0}, {"Items", 17, 15, 0},
    {"SwordFound", 32, 5, 1}, {"ShieldFound", 37, 5, 1}, {"DealDone", 42, 12, 0}, {"MerchantTalk", 54, 12, 0},
    {"HintHeard", 66, 18, 0}, {"Reserved84", 84, 1, 0}, {"FairyPoints", 85, 1, 0}, {"FairyRank", 86, 1, 0},
    {"FairyBoard", 87, 1, 0}, {"Facing", 88, 1, 0}, {"Floor39Door", 89, 1, 0}, {"MusicTrack", 90, 1, 0},
    {"StorySeen", 91, 57, 1}, {"GuardDone34", 148, 1, 0}, {"GuardDone35", 149, 1, 0}, {"GuardDone40", 150, 1, 0},
    {"Reserved151", 151, 1, 0}, {"SpotCount15", 152, 1, 0}, {"SpotCount35", 153, 1, 0}, {"GuardDone41", 154, 1, 0},
    {"Floor32Visited", 155, 1, 0}, {"BossFlag", 156, 1, 0}, {"VersionMarker", 157, 1, 0}, {"FlightState", 158, 1, 0},
    {"Lap", 159, 1, 0}, {"Continue", 160, 1, 0}, {"Rotation", 161, 1, 0}, {"TurnCell", 162, 1, 0},
    {"ChosenRotation", 163, 1, 0}, {"StatusSum", 164, 1, 0}, {"StatusAltSum", 165, 1, 0},
    {"FlightDownFlag", 166, 1, 0}, {"RecallView", 167, 1, 0}, {"FlightOrigin", 168, 1, 0},
    {"Reserved169", 169, 1, 0}, {"Reserved170", 170, 1, 0}, {"MoveLogLast", 171, 1, 0}, {"MoveCode", 172, 1, 0},
    {"PlaybackSegment", 173, 1, 0}, {"PlaybackIndex", 174, 1, 0}, {"PlaybackLock", 175, 1, 0},
    {"LoadFailed", 176, 1, 0}, {"PlaybackWait", 177, 1, 0}, {"Reserved178", 178, 1, 0}, {"Reserved179", 179, 1, 0},
    {"CheckpointLast", 180, 1, 0}, {"CheckpointLogIndex", 181, 5, 1}, {"Reserved186", 186, 1, 0},
    {"Reserved187", 187, 1, 0}, {"ThiefTunnel", 188, 1, 0}, {"Floor48Event", 189, 1, 0}, {"MapChanged", 190, 1, 0},
    {"AreaSums", 191, 5, 0}, {"AreaTotal", 196, 1, 0}, {"Reserved197", 197, 1, 0}, {"Reserved198", 198, 1, 0},
    {"Reserved199", 199, 1, 0}, {"Reserved200", 200, 1, 0},
};

bool parseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0') return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

int statusWordIndex(const std::string& name) {
  int n;
  if (parseInt(name, n)) return n >= 0 && n <= 200 ? n : -1;
  std::string base = name;
  int element = -1;
  if (auto open = name.find('['); open != std::string::npos && name.back() == ']') {
    base = name.substr(0, open);
    if (!parseInt(name.substr(open + 1, name.size() - open - 2), element)) return -1;
  }
  for (const Named& w : kNames) {
    if (base != w.name) continue;
    if (w.count == 1) return element < 0 ? w.index : -1;
    if (element < w.first || element >= w.first + w.count) return -1;
    return w.index + element - w.first;
  }
  return -1;
}

}  // namespace q
