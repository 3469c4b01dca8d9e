#pragma once
// The monsters' table: life, offense, defense and gold of each kind.
#include <array>
#include <cstdint>

namespace q {

struct TMonsterStats {
  int32_t Life, Offense, Defense, Gold;
};

constexpr int kMonsterKinds = 33;
using TMonsterTable = std::array<TMonsterStats, kMonsterKinds>;

// The monsters as a game starts; only Zeno's record (kind 15) changes while playing.
constexpr TMonsterTable kInitialMonsters = {{
    {35, 18, 1, 1},         {45, 20, 2, 2},       {130, 60, 3, 8},      {35, 38, 3, 3},
    {60, 32, 8, 5},         {100, 95, 30, 22},    {50, 48, 22, 12},     {100, 180, 110, 100},
    {50, 42, 6, 6},         {55, 52, 12, 8},      {100, 65, 15, 30},    {60, 100, 8, 12},
    {260, 85, 5, 18},       {320, 120, 15, 30},   {20, 100, 68, 28},    {8000, 5000, 1000, 500},
    {230, 450, 100, 100},   {444, 199, 66, 144},  {1200, 180, 20, 100}, {1500, 600, 250, 800},
    {120, 150, 50, 100},    {160, 230, 105, 65},  {100, 680, 50, 55},   {210, 200, 65, 45},
    {220, 180, 30, 35},     {320, 140, 20, 30},   {4500, 560, 310, 1000}, {200, 390, 90, 50},
    {360, 310, 20, 40},     {200, 380, 130, 90},  {220, 370, 110, 80},  {180, 430, 210, 120},
    {180, 460, 360, 200},
}};

constexpr int kZenoKind = 15;

// The kind of a stored monster code, or -1 for a code that is no monster's.
constexpr int monsterKind(int code) {
  if (code >= 61 && code <= 96) return (code + 1) / 2 - 31;
  if (code >= 97 && code <= 114) return 18;
  if (code >= 115 && code <= 132) return 19;
  if (code >= 133 && code <= 158) return (code + 1) / 2 - 47;
  return -1;
}

}  // namespace q
