#pragma once
// The whole game state as 201 signed 32-bit words, saved and summed as one block.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace q {

// An array whose elements are numbered from 1, as the words that hold them are.
template <int N>
struct From1 {
  int32_t v[N];
  int32_t& operator[](int k) { return v[k - 1]; }
  const int32_t& operator[](int k) const { return v[k - 1]; }
};

enum TFacing : int32_t { fcDown = 1, fcLeft = 2, fcRight = 3, fcUp = 4 };

enum TItemSlot : int {
  itOrbOfHero = 0,
  itOrbOfWisdom = 1,
  itOrbOfFlying = 2,
  itCross = 3,
  itMagicElixir = 4,
  itMagicMattock = 5,
  itDestructibleBall = 6,
  itWarpStaff = 7,
  itWingUp = 8,
  itWingDown = 9,
  itDragonSlayer = 10,
  itSnowCrystal = 11,
  itMagicKey = 12,
  itSuperMagicMattock = 13,
  itLuckyGold = 14,
};

// Items that act by being held and are never used: their icons are only shown.
inline bool passiveItem(int slot) { return slot == itCross || slot == itDragonSlayer || slot == itLuckyGold; }
// Whether the word of an item slot means the item is held (the warp staff counts its uses).
inline bool itemHeld(int slot, int32_t word) { return slot == itWarpStaff ? word >= 1 : word == 1; }

struct TStatusBlock {
  static constexpr int kWords = 201;

  // The cell the hero stands on.
  int heroCell() const { return HeroY * 11 + HeroX; }

  int32_t Life, Offense, Defense, Gold, Floor, MaxFloor, HeroX, HeroY;  // 0..7
  int32_t YellowKeys, RedKeys, BlueKeys, AltarCount, HeroHidden, Reserved13, FairyVisits;  // 8..14
  int32_t SwordLevel, ShieldLevel;  // 15, 16
  int32_t Items[15];                // 17..31, by TItemSlot
  From1<5> SwordFound;              // 32..36
  From1<5> ShieldFound;             // 37..41
  int32_t DealDone[12];             // 42..53
  int32_t MerchantTalk[12];         // 54..65
  int32_t HintHeard[18];            // 66..83
  int32_t Reserved84, FairyPoints, FairyRank, FairyBoard;  // 84..87
  int32_t Facing, Floor39Door, MusicTrack;                 // 88..90
  From1<57> StorySeen;                                     // 91..147
  int32_t GuardDone34, GuardDone35, GuardDone40, Reserved151;      // 148..151
  int32_t SpotCount15, SpotCount35, GuardDone41, Floor32Visited;   // 152..155
  int32_t BossFlag, VersionMarker, FlightState, Lap, Continue;     // 156..160
  int32_t Rotation, TurnCell, ChosenRotation, StatusSum, StatusAltSum;  // 161..165
  int32_t FlightDownFlag, RecallView, FlightOrigin, Reserved169, Reserved170;  // 166..170
  int32_t MoveLogLast, MoveCode, PlaybackSegment, PlaybackIndex, PlaybackLock;  // 171..175
  int32_t LoadFailed, PlaybackWait, Reserved178, Reserved179, CheckpointLast;   // 176..180
  From1<5> CheckpointLogIndex;                                   // 181..185
  int32_t Reserved186, Reserved187, ThiefTunnel, Floor48Event, MapChanged;  // 186..190
  int32_t AreaSums[5];                                           // 191..195
  int32_t AreaTotal;                                             // 196
  int32_t Reserved197, Reserved198, Reserved199, Reserved200;    // 197..200

  // Word access by index, for the steps that name a word by number and for the sums.
  static bool validIndex(int i) { return i >= 0 && i < kWords; }
  int32_t word(int i) const {
    int32_t w;
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(this) + 4 * i, 4);
    return w;
  }
  void setWord(int i, int32_t w) { std::memcpy(reinterpret_cast<unsigned char*>(this) + 4 * i, &w, 4); }
};

static_assert(sizeof(TStatusBlock) == 804);
static_assert(offsetof(TStatusBlock, Items) == 17 * 4);
static_assert(offsetof(TStatusBlock, SwordFound) == 32 * 4);
static_assert(offsetof(TStatusBlock, DealDone) == 42 * 4);
static_assert(offsetof(TStatusBlock, HintHeard) == 66 * 4);
static_assert(offsetof(TStatusBlock, Facing) == 88 * 4);
static_assert(offsetof(TStatusBlock, StorySeen) == 91 * 4);
static_assert(offsetof(TStatusBlock, BossFlag) == 156 * 4);
static_assert(offsetof(TStatusBlock, Lap) == 159 * 4);
static_assert(offsetof(TStatusBlock, StatusSum) == 164 * 4);
static_assert(offsetof(TStatusBlock, MoveLogLast) == 171 * 4);
static_assert(offsetof(TStatusBlock, CheckpointLast) == 180 * 4);
static_assert(offsetof(TStatusBlock, CheckpointLogIndex) == 181 * 4);
static_assert(offsetof(TStatusBlock, Reserved187) == 187 * 4);
static_assert(offsetof(TStatusBlock, MapChanged) == 190 * 4);
static_assert(offsetof(TStatusBlock, AreaTotal) == 196 * 4);
static_assert(offsetof(TStatusBlock, Reserved200) == 200 * 4);

// The block as the files hold it: its 201 words little-endian, 804 bytes.
inline void putStatusBytes(uint8_t* out, const TStatusBlock& s) {
  for (int i = 0; i < TStatusBlock::kWords; ++i) {
    const auto w = static_cast<uint32_t>(s.word(i));
    for (int b = 0; b < 4; ++b) out[4 * i + b] = static_cast<uint8_t>(w >> (8 * b));
  }
}
inline void getStatusBytes(const uint8_t* in, TStatusBlock& s) {
  for (int i = 0; i < TStatusBlock::kWords; ++i) {
    uint32_t w = 0;
    for (int b = 0; b < 4; ++b) w |= uint32_t{in[4 * i + b]} << (8 * b);
    s.setWord(i, static_cast<int32_t>(w));
  }
}

}  // namespace q
