#pragma once
// The tower: 51 floors of 11 x 11 cell codes, and the codes the cells hold.
#include <array>
#include <cstdint>

namespace q {

constexpr int kFloors = 51;
constexpr int kCells = 121;

struct TFloorRecord {
  uint8_t UpArrivalCell;    // where the hero arrives coming up
  uint8_t DownArrivalCell;  // where he arrives coming down
  uint8_t Cells[kCells];    // row * 11 + column
  bool operator==(const TFloorRecord&) const = default;
};
static_assert(sizeof(TFloorRecord) == 123);

using TTower = std::array<TFloorRecord, kFloors>;
static_assert(sizeof(TTower) == 6273);

inline bool validCell(int c) { return c >= 0 && c < kCells; }
inline bool validFloor(int f) { return f >= 0 && f < kFloors; }

// The byte values of a cell. Codes described as second pictures are never stored.
enum TCellCode : uint8_t {
  ccYellowDoor = 1,
  ccBlueDoor = 2,
  ccRedDoor = 3,
  ccGate = 4,
  ccPrisonBars = 5,
  ccFloor = 6,
  ccEventFloor = 7,
  ccWall = 8,
  ccCrumblingWall = 9,
  ccSecretWall = 10,
  ccStairsUp = 11,
  ccStairsDown = 12,
  ccLava = 13,
  ccLavaVariant = 14,
  ccAltarLeft = 15,
  ccAltar = 16,
  ccAltarRight = 17,
  ccAltarFrameB = 18,
  ccMerchant = 19,
  ccThief = 21,
  ccFairy = 23,
  ccOldMan = 25,
  ccPrincess = 27,
  ccYellowKey = 29,
  ccRedKey = 30,
  ccBlueKey = 31,
  ccRedElixir = 32,
  ccBlueElixir = 33,
  ccRedCrystal = 34,
  ccBlueCrystal = 35,
  ccOrbOfHero = 36,
  ccOrbOfWisdom = 37,
  ccOrbOfFlying = 38,
  ccCross = 39,
  ccMagicElixir = 40,
  ccMagicMattock = 41,
  ccDestructibleBall = 42,
  ccWarpStaff = 43,
  ccWingUp = 44,
  ccWingDown = 45,
  ccDragonSlayer = 46,
  ccSnowCrystal = 47,
  ccMagicKey = 48,
  ccSuperMagicMattock = 49,
  ccLuckyGold = 50,
  ccIronSword = 51,
  ccSilverSword = 52,
  ccKnightSword = 53,
  ccHolySword = 54,
  ccSacredSword = 55,
  ccIronShield = 56,
  ccSilverShield = 57,
  ccKnightShield = 58,
  ccHolyShield = 59,
  ccSacredShield = 60,
  ccMonsterBase = 61,
  ccZeno = 91,
  ccMagicSergeant = 93,
  ccVampire = 95,
  ccOctopusBase = 97,
  ccOctopusCore = 104,
  ccDragonBase = 115,
  ccDragonCore = 122,
  ccHighMonsterBase = 133,
  ccGreatMagicMaster = 145,
  ccMagicianA = 151,
  ccMagicianB = 153,
  ccGateKeeperA = 157,
};

// The three wall codes: plain, crumbling and secret walls all look alike.
inline bool isWall(int code) { return code >= ccWall && code <= ccSecretWall; }
// The three doors and the gate.
inline bool isDoor(int code) { return code >= ccYellowDoor && code <= ccGate; }

// The tower every new game starts from (generated from data/tower.txt).
const TTower& initialTower();

}  // namespace q
