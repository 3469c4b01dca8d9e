// The initial tower against what the game's rules expect of it: the census of its codes, the
// arrival cells and the stairs beside them, the fixed cells that scenes, rewards and characters
// use, and the sums of the checks after a battle, which must hold only once their fights are won.
// docs/tower-constraints.md says where each line comes from.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "state/tower.h"

using namespace q;

namespace {

int at(int floor, int cell) { return initialTower()[static_cast<size_t>(floor)].Cells[cell]; }

std::set<int> floorsHolding(std::initializer_list<int> codes) {
  std::set<int> out;
  for (int f = 0; f < kFloors; ++f)
    for (int c = 0; c < kCells; ++c)
      if (std::find(codes.begin(), codes.end(), at(f, c)) != codes.end()) out.insert(f);
  return out;
}

int countOf(int code) {
  int n = 0;
  for (int f = 0; f < kFloors; ++f)
    for (int c = 0; c < kCells; ++c) n += at(f, c) == code;
  return n;
}

std::vector<int> neighbours(int cell) {
  std::vector<int> out;
  const int r = cell / 11, c = cell % 11;
  if (r > 0) out.push_back(cell - 11);
  if (c > 0) out.push_back(cell - 1);
  if (c < 10) out.push_back(cell + 1);
  if (r < 10) out.push_back(cell + 11);
  return out;
}

bool beside(int floor, int cell, int code) {
  for (int n : neighbours(cell))
    if (at(floor, n) == code) return true;
  return false;
}

bool isMonster(int code) { return (code >= 61 && code <= 157 && code % 2 == 1) || code == 104 || code == 122; }

std::string where(int floor, int cell) {
  return "floor " + std::to_string(floor) + ", cell " + std::to_string(cell) + " (row " + std::to_string(cell / 11) +
         ", column " + std::to_string(cell % 11) + ")";
}

// ---- The census ----

struct FloorsOf {
  const char* what;
  std::initializer_list<int> codes;
  std::set<int> floors;
};

TEST(TowerCensus, EachKindOfCellStandsOnTheFloorsNamedForIt) {
  const FloorsOf cases[] = {
      {"gates", {4}, {8, 10, 11, 15, 17, 20, 32, 35, 44, 45, 48, 49}},
      {"prison bars", {5}, {2}},
      {"event cells", {7}, {3, 10, 15, 20, 23, 25, 30, 33, 38, 40, 48, 49}},
      {"secret walls", {10}, {8, 12, 16, 19, 30, 41}},
      {"lava", {13}, {13, 26}},
      {"altars", {15, 16, 17}, {4, 12, 32, 46}},
      {"merchants", {19}, {2, 6, 7, 12, 15, 28, 31, 38, 39, 45, 47}},
      {"the thief", {21}, {2}},
      {"old men", {25}, {2, 3, 4, 6, 16, 18, 21, 23, 27, 31, 33, 36, 37, 39, 42, 45, 46, 48}},
      {"the princess", {27}, {26}},
      // The story meets him first on floor 32; floors 40 and 42 keep him where their scenes need him.
      {"the Golden Knight", {133}, {40, 42}},
  };
  for (const FloorsOf& c : cases) EXPECT_EQ(floorsHolding(c.codes), c.floors) << c.what;
}

TEST(TowerCensus, CountsOfStairsDoorsAndCrumblingWalls) {
  struct Count {
    const char* what;
    int actual, expected;
  };
  const Count cases[] = {
      {"floors with stairs up", static_cast<int>(floorsHolding({11}).size()), 44},
      {"floors with stairs down", static_cast<int>(floorsHolding({12}).size()), 48},
      {"floors with crumbling walls", static_cast<int>(floorsHolding({9}).size()), 18},
      {"yellow doors", countOf(1), 246},
      {"blue doors", countOf(2), 41},
      {"red doors", countOf(3), 12},
  };
  for (const Count& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
  std::set<int> withoutUp, withoutDown;
  for (int f = 0; f < kFloors; ++f) {
    if (!floorsHolding({11}).count(f)) withoutUp.insert(f);
    if (!floorsHolding({12}).count(f)) withoutDown.insert(f);
  }
  EXPECT_EQ(withoutUp, (std::set<int>{10, 20, 30, 32, 40, 49, 50})) << "stairs up are built later on 10, 20, 30, 32 and 40";
  EXPECT_EQ(withoutDown, (std::set<int>{0, 44, 50}));
  for (int f = 0; f < kFloors; ++f) {
    int up = 0, down = 0, altar = 0;
    for (int c = 0; c < kCells; ++c) {
      up += at(f, c) == 11;
      down += at(f, c) == 12;
      altar += at(f, c) == 16;
    }
    EXPECT_LE(up, 1) << "floor " << f << " holds two stairs up";
    EXPECT_LE(down, 1) << "floor " << f << " holds two stairs down";
    EXPECT_LE(altar, 1) << "floor " << f << " holds two altars";
  }
}

TEST(TowerCensus, EveryFloorHasFloorAndWallAndOnlyStoredCodes) {
  for (int f = 0; f < kFloors; ++f) {
    bool floor = false, wall = false;
    for (int c = 0; c < kCells; ++c) {
      const int code = at(f, c);
      floor = floor || code == 6;
      wall = wall || code == 8;
      const bool never = code == 0 || code == 14 || code == 18 || code == 20 || code == 22 || code == 24 || code == 26 ||
                         code == 28 || code == 36 || code == 40 || code == 49 || code > 158 ||
                         (code >= 62 && code <= 96 && code % 2 == 0) || (code >= 106 && code <= 114) ||
                         (code >= 124 && code <= 132) || (code >= 134 && code <= 158 && code % 2 == 0);
      EXPECT_FALSE(never) << where(f, c) << " holds " << code << ", which is never stored";
    }
    EXPECT_TRUE(floor && wall) << "floor " << f << " lacks floor or wall";
  }
}

TEST(TowerCensus, AltarsStandAsThreeCellsWithAReachableCentre) {
  for (int f : {4, 12, 32, 46})
    for (int c = 0; c < kCells; ++c) {
      if (at(f, c) != 16) continue;
      EXPECT_EQ(at(f, c - 1), 15) << where(f, c);
      EXPECT_EQ(at(f, c + 1), 17) << where(f, c);
      EXPECT_TRUE((c >= 11 && at(f, c - 11) == 6) || (c + 11 < kCells && at(f, c + 11) == 6)) << where(f, c);
    }
}

struct Placed {
  int code, floor;
};

TEST(TowerCensus, SwordsShieldsAndItemsLieOnceEachOnTheirFloors) {
  const Placed cases[] = {{51, 5},  {52, 17}, {53, 33}, {54, 48}, {55, 13}, {56, 9},  {57, 11}, {58, 38},
                          {59, 43}, {60, 44}, {37, 5},  {38, 1},  {42, 37}, {44, 45}, {48, 46}, {50, 0}};
  for (const Placed& c : cases) {
    EXPECT_EQ(countOf(c.code), 1) << "code " << c.code;
    EXPECT_EQ(floorsHolding({c.code}), std::set<int>{c.floor}) << "code " << c.code;
  }
  // Placed or given by events and characters only.
  for (int code : {23, 39, 41, 43, 45, 46, 47, 91, 95}) EXPECT_EQ(countOf(code), 0) << "code " << code;
}

// ---- Arrivals and stairs ----

struct Arrival {
  int floor, up, down;
};

constexpr Arrival kArrivals[] = {
    {0, 0, 11},     {1, 111, 1},    {2, 11, 99},    {3, 111, 119},  {4, 109, 99},   {5, 111, 11},   {6, 11, 109},
    {7, 109, 11},   {8, 11, 16},    {9, 16, 99},    {10, 99, 104},  {11, 104, 109}, {12, 119, 111}, {13, 111, 119},
    {14, 119, 104}, {15, 104, 16},  {16, 16, 104},  {17, 104, 16},  {18, 16, 11},   {19, 11, 104},  {20, 104, 16},
    {21, 16, 104},  {22, 104, 71},  {23, 11, 21},   {24, 111, 111}, {25, 111, 111}, {26, 111, 111}, {27, 111, 119},
    {28, 119, 111}, {29, 99, 104},  {30, 104, 16},  {31, 16, 104},  {32, 104, 9},   {33, 9, 1},     {34, 1, 104},
    {35, 104, 9},   {36, 21, 109},  {37, 109, 1},   {38, 1, 9},     {39, 21, 119},  {40, 119, 4},   {41, 16, 104},
    {42, 104, 1},   {43, 11, 99},   {44, 0, 0},     {45, 1, 9},     {46, 21, 109},  {47, 119, 11},  {48, 109, 99},
    {49, 111, 0},   {50, 71, 0},
};

// Stairs up that a reward or a scene builds later, next to the down-arrival they serve.
const std::map<int, int> kLaterStairsUp = {{10, 115}, {20, 5}, {30, 5}, {32, 10}, {40, 5}};

TEST(TowerArrivals, ArrivalCellsAreWalkableAndBesideTheStairsBack) {
  for (const Arrival& a : kArrivals) {
    const TFloorRecord& rec = initialTower()[static_cast<size_t>(a.floor)];
    EXPECT_EQ(rec.UpArrivalCell, a.up) << "floor " << a.floor;
    EXPECT_EQ(rec.DownArrivalCell, a.down) << "floor " << a.floor;
    EXPECT_EQ(at(a.floor, a.up), 6) << where(a.floor, a.up) << ": the up-arrival is not floor";
    EXPECT_EQ(at(a.floor, a.down), 6) << where(a.floor, a.down) << ": the down-arrival is not floor";
    // Nobody comes up onto floor 0, nor by stairs onto 44 or 50.
    if (a.floor != 0 && a.floor != 44 && a.floor != 50) {
      EXPECT_TRUE(beside(a.floor, a.up, 12)) << where(a.floor, a.up) << ": no stairs down beside the up-arrival";
    }
    // Nobody comes down onto 44, 49 or 50.
    if (a.floor == 44 || a.floor == 49 || a.floor == 50) continue;
    if (const auto later = kLaterStairsUp.find(a.floor); later != kLaterStairsUp.end()) {
      const std::vector<int> n = neighbours(a.down);
      EXPECT_NE(std::find(n.begin(), n.end(), later->second), n.end()) << "floor " << a.floor;
      EXPECT_EQ(at(a.floor, later->second), 6) << where(a.floor, later->second) << ": the later stairs need a free cell";
      continue;
    }
    EXPECT_TRUE(beside(a.floor, a.down, 11)) << where(a.floor, a.down) << ": no stairs up beside the down-arrival";
  }
}

TEST(TowerArrivals, NoStairsOfTheOtherKindBesideAnArrival) {
  // Floors 24..26 keep both stairs by cell 111, the only arrival of both ways.
  for (const Arrival& a : kArrivals) {
    if (a.floor >= 24 && a.floor <= 26) continue;
    if (a.floor != 0 && a.floor != 44 && a.floor != 50) {
      EXPECT_FALSE(beside(a.floor, a.up, 11)) << where(a.floor, a.up);
    }
    if (a.floor != 44 && a.floor != 49 && a.floor != 50) {
      EXPECT_FALSE(beside(a.floor, a.down, 12)) << where(a.floor, a.down);
    }
  }
}

TEST(TowerArrivals, NoMagicianOrSergeantBesideStairs) {
  // Stairs that appear later, and magicians and sergeants that scenes bring.
  const std::map<int, std::vector<int>> laterStairs = {{10, {115}}, {15, {5}}, {20, {5}}, {30, {5}}, {32, {10}}, {40, {5}}};
  const std::map<int, std::vector<int>> laterCasters = {{41, {20}}, {42, {71, 93, 81, 83}}, {43, {10}}, {48, {0}},
                                                        {49, {15, 16, 17, 26, 28, 37, 38, 39}}};
  for (int f = 0; f < kFloors; ++f) {
    std::set<int> stairs, casters;
    for (int c = 0; c < kCells; ++c) {
      if (at(f, c) == 11 || at(f, c) == 12) stairs.insert(c);
      if (at(f, c) == 151 || at(f, c) == 153 || at(f, c) == 93) casters.insert(c);
    }
    if (laterStairs.count(f)) stairs.insert(laterStairs.at(f).begin(), laterStairs.at(f).end());
    if (laterCasters.count(f)) casters.insert(laterCasters.at(f).begin(), laterCasters.at(f).end());
    for (int c : casters)
      for (int n : neighbours(c)) EXPECT_FALSE(stairs.count(n)) << where(f, c) << " casts beside the stairs on " << n;
  }
}

// ---- Fixed cells ----

enum class Is { code, open, notOpen, monster, door };

struct Fixed {
  int floor;
  std::initializer_list<int> cells;
  Is is;
  int code;
  const char* why;
};

bool holds(const Fixed& f, int cell) {
  const int c = at(f.floor, cell);
  switch (f.is) {
    case Is::code: return c == f.code;
    case Is::open: return c == 6;
    case Is::notOpen: return c != 6;
    case Is::monster: return isMonster(c);
    case Is::door: return c >= 1 && c <= 3;
  }
  return false;
}

const Fixed kFixed[] = {
    {8, {7}, Is::code, 10, "the secret passage"},
    {8, {42}, Is::code, 4, "gate 42"},
    {8, {52, 54}, Is::monster, 0, "the guards of gate 42"},
    {10, {49}, Is::code, 7, "the trap's event cell"},
    {10, {22, 23, 24, 30, 31, 32}, Is::code, 77, "the trap's Skeletons C"},
    {10, {34, 42}, Is::code, 79, "the trap's Skeletons B"},
    {10, {38}, Is::code, 81, "the skeleton captain"},
    {10, {36, 40}, Is::code, 4, "the gates the trap opens"},
    {10, {5, 16, 27, 71, 33, 35, 37, 39, 41, 43, 48, 50, 60}, Is::open, 0, "the captain's walk and the marches"},
    {10, {99, 88, 77, 78, 79, 90, 101, 112, 113, 114, 103, 104, 115, 93}, Is::open, 0, "the thief's walk"},
    {10, {110}, Is::code, 12, "the stairs down, off the thief's walk"},
    {11, {34}, Is::code, 4, "gate 34"},
    {11, {44, 46}, Is::monster, 0, "the guards of gate 34"},
    {12, {0}, Is::code, 19, "the merchant of the red key"},
    {12, {1, 11}, Is::open, 0, "where he is asked for it"},
    {12, {10}, Is::code, 10, "the wall hiding the second merchant"},
    {14, {0, 2, 12}, Is::code, 87, "the three Zombie Knights"},
    {14, {22}, Is::code, 8, "the wall that turns into a red key"},
    {14, {1}, Is::open, 0, "the cell they stand round"},
    {15, {37}, Is::code, 97, "the octopus"},
    {15, {60}, Is::code, 104, "the octopus's heart"},
    {15, {27}, Is::code, 4, "gate 27"},
    {15, {82}, Is::code, 7, "the octopus's event cell"},
    {15, {93}, Is::door, 0, "the way into the octopus's room, where a gate shuts"},
    {15, {8, 6, 5, 16}, Is::open, 0, "the thief's cell and walk"},
    {15, {7}, Is::code, 8, "the wall the thief breaks"},
    {16, {110}, Is::code, 25, "the first old man"},
    {16, {120}, Is::code, 10, "the wall hiding the second"},
    {16, {119, 109}, Is::open, 0, "where the second is asked"},
    {17, {42, 75, 34, 67}, Is::code, 4, "the four gates"},
    {17, {52, 54, 85, 87, 44, 46, 77, 79}, Is::monster, 0, "their guards"},
    {19, {27}, Is::code, 10, "the wall hiding the cross"},
    {20, {82}, Is::code, 7, "the vampire's event cell"},
    {20, {27}, Is::code, 4, "gate 27"},
    {20, {48, 49, 50, 59, 61, 70, 71, 72}, Is::monster, 0, "the bats that become the vampire"},
    {20, {60, 93, 5, 47, 58, 69, 51, 62, 73, 81, 83, 37, 38, 39}, Is::open, 0, "the vampire, the gate it shuts, its rewards"},
    {24, {16, 27, 38}, Is::notOpen, 0, "the way that opens for the last scene"},
    {25, {93}, Is::code, 7, "the master's event cell"},
    {25, {104}, Is::door, 0, "where his gate shuts"},
    {25, {60}, Is::code, 145, "the Great Magic Master"},
    {25, {71, 80, 81, 82, 83, 84}, Is::open, 0, "his rewards"},
    {26, {60}, Is::code, 27, "the princess"},
    {29, {17, 27, 38, 49}, Is::open, 0, "the thief's cells"},
    {30, {60}, Is::code, 7, "the six guards' event cell"},
    {30, {46, 47, 48, 50, 51, 52}, Is::monster, 0, "the six guards"},
    {30, {38, 71, 5}, Is::open, 0, "the gates they shut and the stairs they leave"},
    {32, {9, 8, 7, 6, 5, 16, 27, 38, 49, 60, 71, 82, 93, 104, 10}, Is::open, 0, "the Golden Knight's walks"},
    {32, {89}, Is::code, 4, "gate 89"},
    {32, {99, 101}, Is::monster, 0, "its guards"},
    {33, {53, 107}, Is::code, 7, "the event cells"},
    {33, {52, 54, 74, 76}, Is::monster, 0, "the chamber's guards"},
    {33, {42, 86, 106}, Is::open, 0, "where gates and a wall rise"},
    {34, {37, 39, 41, 43, 81, 83, 85, 87}, Is::monster, 0, "the eight guards"},
    {34, {56, 44, 46, 66, 68}, Is::open, 0, "their rewards"},
    {35, {48}, Is::code, 115, "the dragon"},
    {35, {71}, Is::code, 122, "the dragon's heart"},
    {35, {27}, Is::code, 4, "gate 27"},
    {35, {103}, Is::open, 0, "the thief's cell"},
    {35, {91}, Is::notOpen, 0, "the wall that opens for the thief"},
    {38, {56}, Is::code, 7, "the event cell"},
    {38, {45}, Is::open, 0, "where its wall rises"},
    {38, {99, 101}, Is::monster, 0, "the guards of the crumbling wall"},
    {38, {89}, Is::code, 8, "the wall that crumbles"},
    {39, {12, 14, 16, 34, 36, 38, 56, 58, 60}, Is::code, 1, "the nine doors"},
    {40, {71}, Is::code, 7, "the duels' event cell"},
    {40, {35, 36, 37}, Is::code, 141, "the Ghost Soldiers"},
    {40, {39, 40, 41}, Is::code, 139, "the Soldiers"},
    {40, {12, 13, 14}, Is::code, 137, "the Swordsmen"},
    {40, {18, 19, 20}, Is::code, 135, "the Knights"},
    {40, {16}, Is::code, 133, "the Golden Knight"},
    {40, {82, 48, 49, 50, 60, 25, 26, 27, 28, 29, 38, 4}, Is::open, 0, "the walks to the hero"},
    {40, {5}, Is::code, 6, "where the duel scene leaves the stairs up"},
    {41, {12}, Is::code, 153, "the first magician"},
    {41, {20}, Is::notOpen, 0, "where the second appears, not floor before"},
    {41, {59, 60, 61, 49}, Is::open, 0, "the walls that rise and the wings' cell"},
    {41, {70, 72}, Is::notOpen, 0, "the walls that open"},
    {41, {69, 73}, Is::open, 0, "the way out of the middle column once row 5 has closed"},
    {24, {100}, Is::open, 0, "the way from the arrival to the last scene"},
    {42, {82}, Is::code, 133, "the Golden Knight's judgement"},
    {42, {60, 71, 93, 81, 83}, Is::open, 0, "Zeno and his sergeants"},
    {43, {8}, Is::code, 93, "the sergeant who flees"},
    {43, {6, 9, 10}, Is::open, 0, "his flight and the gates"},
    {43, {7}, Is::door, 0, "the door opened from cell 6"},
    {44, {82}, Is::code, 4, "gate 82"},
    {44, {92, 94}, Is::monster, 0, "its guards"},
    {45, {102, 105}, Is::code, 4, "the two gates"},
    {45, {92, 114, 95, 117}, Is::monster, 0, "their guards"},
    {48, {0}, Is::code, 7, "the event cell of the sergeant"},
    {48, {84}, Is::code, 4, "gate 84"},
    {48, {58}, Is::door, 0, "the door under the magician's eyes"},
    {48, {47}, Is::open, 0, "where it is opened from"},
    {48, {69}, Is::code, 153, "the Magician B"},
    {49, {93, 71}, Is::code, 4, "the two gates"},
    {49, {103, 105}, Is::monster, 0, "the guards of gate 93"},
    {49, {81, 83}, Is::code, 155, "the two Dark Knights"},
    {49, {60}, Is::code, 7, "Zeno's event cell"},
    {49, {27, 15, 16, 17, 26, 28, 37, 38, 39, 5, 25, 29, 49}, Is::open, 0, "the ring and the cells that reach it"},
    {49, {48, 50, 34, 35, 36, 40, 41, 42}, Is::open, 0, "Zeno's rewards"},
};

TEST(TowerFixedCells, ScenesRewardsAndCharactersFindTheirCells) {
  for (const Fixed& f : kFixed)
    for (int c : f.cells) EXPECT_TRUE(holds(f, c)) << where(f.floor, c) << " holds " << at(f.floor, c) << ": " << f.why;
}

TEST(TowerFixedCells, EventCellsStandExactlyWhereTheScenesNameThem) {
  const std::map<int, std::set<int>> events = {
      {3, {92}},
      {10, {49}},
      {15, {82}},
      {20, {82}},
      {23, {1,  2,  3,  4,  12, 23, 25, 26, 29, 30, 31,  34,  37,  40,  42,  45,  46,  47,  48,  51, 52, 53,
            67, 68, 69, 70, 72, 73, 74, 75, 78, 81, 83, 89, 92, 94, 95, 96, 100, 101, 102, 103, 105, 116}},
      {25, {93}},
      {30, {60}},
      {33, {53, 107}},
      {38, {56}},
      {40, {71}},
      {48, {0}},
      {49, {60}},
  };
  for (int f = 0; f < kFloors; ++f) {
    std::set<int> found;
    for (int c = 0; c < kCells; ++c)
      if (at(f, c) == 7) found.insert(c);
    const auto it = events.find(f);
    EXPECT_EQ(found, it == events.end() ? std::set<int>{} : it->second) << "floor " << f;
  }
}

TEST(TowerFixedCells, TheWingsFindFloorBetween43And45) {
  // The wings keep the hero on his cell: some cell must be floor on 44 and on the floor he flies from.
  for (int from : {43, 45}) {
    bool shared = false;
    for (int c = 0; c < kCells; ++c) shared = shared || (at(from, c) == 6 && at(44, c) == 6);
    EXPECT_TRUE(shared) << "from floor " << from;
  }
}

// Every cell the hero can reach from `starts` by walking, fighting, opening doors and breaking
// crumbling or secret walls, without passing an event cell, a gate, lava or a character; `changed`
// holds cells as play has left them.
std::set<int> reachable(int floor, const std::vector<int>& starts, const std::map<int, int>& changed = {}) {
  auto passable = [&](int c) {
    const auto it = changed.find(c);
    const int code = it != changed.end() ? it->second : at(floor, c);
    return code == 6 || (code >= 1 && code <= 3) || code == 9 || code == 10 || (code >= 29 && code <= 60) ||
           isMonster(code) || (code >= 97 && code <= 105);
  };
  std::set<int> seen(starts.begin(), starts.end());
  std::vector<int> todo(starts.begin(), starts.end());
  while (!todo.empty()) {
    const int c = todo.back();
    todo.pop_back();
    for (int n : neighbours(c))
      if (!seen.count(n) && passable(n)) {
        seen.insert(n);
        todo.push_back(n);
      }
  }
  return seen;
}

TEST(TowerFixedCells, TheScenesCannotBeWalkedRound) {
  // Their monsters are out of reach until the event cell has been stepped on or a gate opens.
  struct Arena {
    int floor, start;
    std::initializer_list<int> cells;
    const char* what;
  };
  const Arena cases[] = {
      {10, 99, {22, 23, 24, 30, 31, 32, 34, 42, 38}, "the skeleton corps"},
      {15, 104, {60, 49}, "the octopus's heart and reward"},
      {20, 104, {48, 49, 50, 59, 61, 70, 71, 72}, "the bats of the vampire"},
      {25, 111, {60}, "the Great Magic Master"},
      {30, 104, {46, 47, 48, 50, 51, 52}, "the six guards"},
      {35, 104, {4, 5, 6, 15, 16, 17}, "the room behind the dragon's gate"},
      {40, 119, {12, 13, 14, 16, 18, 19, 20, 35, 36, 37, 39, 40, 41}, "the thirteen guards"},
      {49, 111, {15, 16, 17, 26, 27, 28, 37, 38, 39, 5, 25, 29, 49}, "Zeno's ring and the cells round it"},
  };
  for (const Arena& a : cases) {
    const std::set<int> seen = reachable(a.floor, {a.start});
    for (int c : a.cells) EXPECT_FALSE(seen.count(c)) << where(a.floor, c) << ": " << a.what << " can be walked to";
  }
}

TEST(TowerFixedCells, NoGateClosingSceneCanBeSpoiledByBeatingItsGuardsFirst) {
  // The worst case: the hero beats every guard he can reach before he steps on the event cell, then
  // the scene shuts its gates round him. Unless a guard is left for him inside, no battle is left to
  // run the checks that open them, and he is shut in for good. Floor 40's scene puts its guards back
  // and opens its gate itself; floor 43's gates are shut by a door and guarded by no one.
  struct Scene {
    int floor, event;
    std::initializer_list<int> gates;   // shut by the scene
    std::initializer_list<int> guards;  // whose fall opens the first of them
    std::initializer_list<std::pair<int, int>> brings;  // cells the scene writes
    std::initializer_list<int> untouched;  // the scene runs only while these stand
  };
  const Scene cases[] = {
      {10, 49, {27, 71}, {37, 38, 39, 48, 50, 59, 60, 61},
       {{22, 6}, {23, 6}, {24, 6}, {30, 6}, {31, 6}, {32, 6}, {34, 6}, {42, 6}, {5, 81}, {37, 77}, {38, 79},
        {39, 77}, {48, 77}, {50, 77}, {59, 77}, {60, 79}, {61, 77}},
       {22, 23, 24, 30, 31, 32, 34, 42, 38}},
      {15, 82, {93}, {60}, {}, {}},
      {20, 82, {93}, {60}, {{48, 6}, {49, 6}, {50, 6}, {59, 6}, {61, 6}, {70, 6}, {71, 6}, {72, 6}, {60, 95}}, {}},
      {25, 93, {104}, {60}, {}, {}},
      {30, 60, {38, 71}, {46, 47, 48, 50, 51, 52}, {}, {}},
      {33, 53, {42, 86}, {52, 54, 74, 76}, {}, {}},
      {49, 60, {71}, {27},
       {{27, 91}, {15, 93}, {16, 93}, {17, 93}, {26, 93}, {28, 93}, {37, 93}, {38, 93}, {39, 93}}, {}},
  };
  for (const Scene& s : cases) {
    // Before the scene the hero comes up the stairs or by the orb to the up-arrival; he lands on the
    // down-arrival only where he can have climbed higher first: not where the scene's end builds
    // the stairs up, nor on floor 49, onto which nobody comes down. He walks over any other event
    // cell of the floor.
    std::map<int, int> play;
    for (int c = 0; c < kCells; ++c)
      if (at(s.floor, c) == 7 && c != s.event) play[c] = 6;
    const Arrival& a = kArrivals[s.floor];
    std::vector<int> starts{a.up};
    if (s.floor != 49 && !kLaterStairsUp.count(s.floor)) starts.push_back(a.down);
    const std::set<int> before = reachable(s.floor, starts, play);
    std::set<int> brought;
    for (const auto& [c, code] : s.brings) brought.insert(c);
    bool spoilt = false;
    for (int c : s.untouched) spoilt = spoilt || before.count(c);
    if (spoilt) continue;  // the scene does not run, and no gate shuts
    for (int c : s.guards)
      if (before.count(c) && !brought.count(c)) play[c] = 6;
    for (const auto& [c, code] : s.brings) play[c] = code;
    for (int g : s.gates) play[g] = 4;
    play[s.event] = 6;
    const std::set<int> after = reachable(s.floor, {s.event}, play);
    int left = 0;
    for (int c : s.guards) {
      if (play.count(c) && play.at(c) == 6) continue;
      ++left;
      EXPECT_TRUE(after.count(c)) << where(s.floor, c) << ": a guard out of reach once the gates have shut";
    }
    EXPECT_GT(left, 0) << "floor " << s.floor << ": every guard can be beaten before the event cell " << s.event
                       << ", and then its gates never open again";
  }
}

// ---- The checks after a battle ----

struct Rule {
  int floor;
  std::initializer_list<int> cells;
  int sum;
  // The cells as the rule's fights leave them.
  std::initializer_list<std::pair<int, int>> after;
};

int sumOf(int floor, std::initializer_list<int> cells, const std::map<int, int>& changed) {
  int s = 0;
  for (int c : cells) s += changed.count(c) ? changed.at(c) : at(floor, c);
  return s;
}

const Rule kRules[] = {
    {2, {16, 18, 48}, 17, {{16, 6}, {18, 6}}},
    {8, {52, 54, 42}, 16, {{52, 6}, {54, 6}}},
    {10, {37, 38, 39, 48, 50, 59, 60, 61, 27}, 52, {{59, 6}, {61, 6}, {27, 4}, {37, 6}, {38, 6}, {39, 6}}},
    {10, {5, 71, 40, 36}, 18, {{71, 4}}},
    {11, {44, 46, 34}, 16, {{44, 6}, {46, 6}}},
    {14, {0, 2, 12, 22}, 26, {{0, 6}, {2, 6}, {12, 6}}},
    {15, {60, 27, 93}, 14, {{60, 6}, {93, 4}}},
    {17, {52, 54, 42}, 16, {{52, 6}, {54, 6}}},
    {17, {85, 87, 75}, 16, {{85, 6}, {87, 6}}},
    {17, {44, 46, 34}, 16, {{44, 6}, {46, 6}}},
    {17, {77, 79, 67}, 16, {{77, 6}, {79, 6}}},
    {20, {48, 49, 50, 59, 61, 70, 71, 72, 60, 27, 93}, 62,
     {{48, 6}, {49, 6}, {50, 6}, {59, 6}, {61, 6}, {70, 6}, {71, 6}, {72, 6}, {93, 4}}},
    {25, {60, 104}, 10, {{60, 6}, {104, 4}}},
    {30, {46, 47, 48, 50, 51, 52, 38, 71}, 44, {{46, 6}, {47, 6}, {48, 6}, {50, 6}, {51, 6}, {52, 6}, {38, 4}, {71, 4}}},
    {32, {99, 101, 89}, 16, {{99, 6}, {101, 6}}},
    {33, {52, 54, 74, 76, 42, 86}, 32, {{52, 6}, {54, 6}, {74, 6}, {76, 6}, {42, 4}, {86, 4}}},
    {34, {37, 39, 41, 43, 81, 83, 85, 87}, 48, {{37, 6}, {39, 6}, {41, 6}, {43, 6}, {81, 6}, {83, 6}, {85, 6}, {87, 6}}},
    {35, {71, 27}, 10, {{71, 6}}},
    {38, {99, 101}, 12, {{99, 6}, {101, 6}}},
    {40, {16, 5}, 17, {{16, 6}, {5, 11}}},  // the stairs come with the scene's end
    {41, {12, 20}, 12, {{12, 6}, {20, 6}}},
    {44, {92, 94, 82}, 16, {{92, 6}, {94, 6}}},
    {45, {92, 114, 102}, 16, {{92, 6}, {114, 6}}},
    {45, {95, 117, 105}, 16, {{95, 6}, {117, 6}}},
    {48, {0, 84}, 10, {{0, 6}}},
    {49, {103, 105, 93}, 16, {{103, 6}, {105, 6}}},
    {49, {81, 83, 71, 60}, 23, {{81, 6}, {83, 6}}},
    {49, {27, 71, 60}, 16, {{27, 6}, {71, 4}, {60, 6}}},
};

TEST(TowerChecksAfterABattle, NoRuleHoldsBeforeItsFightsAndEachHoldsAfterThem) {
  for (const Rule& r : kRules) {
    const std::map<int, int> none, after(r.after.begin(), r.after.end());
    EXPECT_NE(sumOf(r.floor, r.cells, none), r.sum) << "floor " << r.floor << ": holds in the initial tower";
    EXPECT_EQ(sumOf(r.floor, r.cells, after), r.sum) << "floor " << r.floor << ": does not hold after its fights";
  }
}

TEST(TowerChecksAfterABattle, ZenoWeakensOnlyWithTheSideSergeantsBeatenAndTheCornersStanding) {
  // The ring stands on open floor until the scene: the side sum alone already holds then.
  auto weakens = [](const std::map<int, int>& ring) {
    return sumOf(49, {16, 26, 28, 38}, ring) == 24 && sumOf(49, {15, 17, 37, 39}, ring) == 372;
  };
  std::map<int, int> ring;
  EXPECT_FALSE(weakens(ring)) << "before the scene";
  for (int c : {15, 16, 17, 26, 28, 37, 38, 39}) ring[c] = 93;
  EXPECT_FALSE(weakens(ring)) << "with the ring standing";
  for (int c : {16, 26, 28, 38}) ring[c] = 6;
  EXPECT_TRUE(weakens(ring)) << "with the side sergeants beaten";
  ring[15] = 6;
  EXPECT_FALSE(weakens(ring)) << "with a corner beaten too";
}

TEST(TowerChecksAfterABattle, OneFallenGuardIsNotEnough) {
  // A rule of two guards must wait for both; floor 41's second magician appears only later.
  struct Partial {
    int floor;
    std::initializer_list<int> cells;
    int sum;
    int fallen;
  };
  const Partial cases[] = {{2, {16, 18, 48}, 17, 16},   {8, {52, 54, 42}, 16, 52},  {11, {44, 46, 34}, 16, 44},
                           {32, {99, 101, 89}, 16, 99}, {38, {99, 101}, 12, 99},    {41, {12, 20}, 12, 12},
                           {44, {92, 94, 82}, 16, 92},  {45, {92, 114, 102}, 16, 92}, {49, {103, 105, 93}, 16, 103},
                           {49, {81, 83, 71, 60}, 23, 81}};
  for (const Partial& p : cases)
    EXPECT_NE(sumOf(p.floor, p.cells, {{p.fallen, 6}}), p.sum) << "floor " << p.floor << " after cell " << p.fallen;
}

// ---- The fixed floors ----

TEST(TowerFixedFloors, FloorsOneToThreeAndFiftyKeepTheirLayout) {
  const std::map<int, std::vector<int>> floors = {
      {1, {11, 6, 61, 63, 61, 6, 6, 6, 6, 6, 6,  8,  8,  8,  8, 8, 8, 9, 8, 8,  8,  6, 32, 6,  6,  1,  6,  8,  34, 29,
           6,  8, 6,  6,  77, 6, 8, 6, 8, 35, 32, 6,  8,  6,  8, 1, 8, 8, 6, 8, 8,  8,  1,  8,  6,  29, 6,  6,  9,  6,
           1,  67, 69, 67, 8, 6, 6, 79, 6, 8, 6, 8,  8,  8,  8, 8, 6, 8, 1, 8,  8,  6,  6,  6,  6,  6,  6,  6,  6,  6,
           6,  8,  8,  1,  8, 8, 8, 1,  8, 32, 38, 29, 8, 29, 6, 29, 8, 6, 67, 6, 12, 6, 29, 8, 6, 6, 6, 8, 61, 33, 61}},
      {2, {12, 6, 2, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 8, 8, 6, 75, 6, 75, 6, 8, 8, 6, 8, 8, 8, 8, 8, 6, 8, 8,
           8, 8, 6, 8, 29, 29, 8, 6, 6, 6, 8, 6, 19, 6, 8, 29, 6, 5, 6, 6, 6, 5, 6, 6, 6, 8, 8, 8, 8, 6, 6,
           6, 8, 8, 8, 6, 8, 21, 6, 8, 6, 6, 6, 8, 6, 25, 6, 8, 6, 6, 5, 6, 6, 6, 5, 6, 6, 6, 8, 8, 8, 8,
           6, 6, 6, 8, 8, 8, 6, 9, 33, 33, 8, 6, 6, 6, 8, 6, 6, 11, 8, 33, 33, 5, 6, 6, 6, 5, 6, 6}},
      {3, {29, 35, 8, 29, 33, 29, 8, 6, 8, 6, 32, 6, 32, 8, 33, 29, 33, 8, 6, 1, 67, 6, 69, 6, 8, 29, 31,
           29, 8, 6, 8, 8, 8, 1, 8, 8, 8, 6, 8, 8, 6, 8, 6, 25, 6, 6, 67, 6, 6, 6, 61, 6, 6, 6, 6, 1,
           8, 8, 6, 6, 6, 8, 6, 8, 8, 8, 77, 6, 8, 8, 6, 8, 8, 6, 8, 6, 32, 6, 29, 8, 6, 6, 6, 8, 6,
           1, 69, 29, 32, 34, 8, 6, 7, 6, 8, 6, 8, 8, 8, 8, 8, 8, 8, 6, 8, 8, 63, 8, 6, 6, 12, 6, 6,
           6, 6, 6, 9, 6, 1, 6, 11}},
  };
  for (const auto& [f, cells] : floors)
    for (int c = 0; c < kCells; ++c) EXPECT_EQ(at(f, c), cells[static_cast<size_t>(c)]) << where(f, c);
  for (int c = 0; c < kCells; ++c) {
    const int r = c / 11, k = c % 11;
    const bool ring = r >= 3 && r <= 7 && k >= 3 && k <= 7 && (r == 3 || r == 7 || k == 3 || k == 7);
    EXPECT_EQ(at(50, c), ring ? 8 : 6) << where(50, c);
  }
}

TEST(TowerFixedFloors, NoPieceOfABigMonsterStandsOutsideAWholeBlock) {
  // A piece of the octopus (97..105) or the dragon (115..123) is drawn as its part of the 3 x 3
  // picture: alone it is a loose fragment that blocks the way and cannot be fought.
  for (int f = 0; f < kFloors; ++f)
    for (int c = 0; c < kCells; ++c) {
      const int code = at(f, c);
      const int first = code >= 97 && code <= 105 ? 97 : code >= 115 && code <= 123 ? 115 : 0;
      if (first == 0) continue;
      const int piece = code - first, row = c / 11 - piece / 3, column = c % 11 - piece % 3;
      bool whole = row >= 0 && row <= 8 && column >= 0 && column <= 8;
      for (int i = 0; whole && i < 9; ++i) whole = at(f, (row + i / 3) * 11 + column + i % 3) == first + i;
      EXPECT_TRUE(whole) << where(f, c) << " holds " << code << " outside a whole block";
    }
}

TEST(TowerFixedFloors, TheOctopusAndTheDragonFillTheirBlocks) {
  for (int i = 0; i < 9; ++i) {
    const int cell = (3 + i / 3) * 11 + 4 + i % 3;
    EXPECT_EQ(at(15, cell), 97 + i) << where(15, cell);
    EXPECT_EQ(at(35, cell + 11), 115 + i) << where(35, cell + 11);
  }
}

}  // namespace
