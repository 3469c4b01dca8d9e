#pragma once
// A game with the test's own sprite sheets and a floor written as characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "shell/idle_clock.h"
#include "view/fixture_sheets.h"
#include "view/present.h"

namespace viewtest {

using namespace q;

// The layers by BlockMode.
constexpr const char* kLayerName[5] = {"FloorLayer", "FrameA", "FrameB", "BackFrameA", "BackFrameB"};
inline std::array<qp::Picture*, 5> layers(TQel3DKx& g) {
  return {&g.FloorLayer, &g.FrameA, &g.FrameB, &g.BackFrameA, &g.BackFrameB};
}
inline std::array<qp::Picture, 5> snapshot(TQel3DKx& g) {
  std::array<qp::Picture, 5> s;
  for (int i = 0; i < 5; ++i) s[i] = *layers(g)[i];
  return s;
}

// The 48 x 64 block of a cell and its 32 x 32 sprite box in the layers.
inline qp::Rect blockOf(int cell) {
  const int x = anchorX(cell) - 8, y = anchorY(cell) - 16;
  return {x, y, x + 48, y + 64};
}
inline qp::Rect boxOf(int cell) { return {anchorX(cell), anchorY(cell), anchorX(cell) + 32, anchorY(cell) + 32}; }

inline qp::Picture crop(const qp::Picture& p, const qp::Rect& r) {
  qp::Picture c(r.width(), r.height());
  c.copyRect({0, 0, r.width(), r.height()}, p, r);
  return c;
}

// The rectangle around the pixels of colour c, or an empty one.
inline qp::Rect around(const qp::Picture& p, uint32_t c) {
  qp::Rect r{1 << 20, 1 << 20, 0, 0};
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x)
      if (p.pixel(x, y) == c)
        r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
  return r.right == 0 ? qp::Rect{} : r;
}

// Where two pictures of one size differ, and the rectangle around those pixels.
struct Difference {
  int count = 0;
  qp::Rect box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  std::string text() const {
    return std::to_string(count) + " pixels in (" + std::to_string(box.left) + ", " + std::to_string(box.top) + ", " +
           std::to_string(box.right) + ", " + std::to_string(box.bottom) + ")";
  }
};
inline Difference differences(const qp::Picture& a, const qp::Picture& b) {
  Difference d;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        ++d.count;
        d.box = {std::min(d.box.left, x), std::min(d.box.top, y), std::max(d.box.right, x + 1),
                 std::max(d.box.bottom, y + 1)};
      }
  return d;
}

// Codes written as characters: walls #, w (crumbling), s (secret); doors Y, B, R, G; bars |;
// floor ., event floor e, nothing 0; objects: m monsters, M merchant, k key, o orb, $ lucky gold,
// L lava, u stairs up, p princess; the altar l A r.
inline uint8_t codeOf(char ch, int cell) {
  switch (ch) {
    case '#': return ccWall;
    case 'w': return ccCrumblingWall;
    case 's': return ccSecretWall;
    case 'Y': return ccYellowDoor;
    case 'B': return ccBlueDoor;
    case 'R': return ccRedDoor;
    case 'G': return ccGate;
    case '|': return ccPrisonBars;
    case 'e': return ccEventFloor;
    case '0': return 0;
    case 'm': return static_cast<uint8_t>(61 + cell % 36);
    case 'M': return ccMerchant;
    case 'k': return ccYellowKey;
    case 'o': return ccOrbOfHero;
    case '$': return ccLuckyGold;
    case 'L': return ccLava;
    case 'u': return ccStairsUp;
    case 'p': return ccPrincess;
    case 'l': return ccAltarLeft;
    case 'A': return ccAltar;
    case 'r': return ccAltarRight;
    default: return ccFloor;
  }
}

// Floor everywhere.
constexpr const char* kOpenFloor[11] = {
    "...........", "...........", "...........", "...........", "...........", "...........",
    "...........", "...........", "...........", "...........", "...........",
};

struct ViewTest : GameTest {
  ViewTest() {
    fixture::install(g, fixture::makeSheets());
    g.Status.Rotation = 0;
    g.Status.HeroHidden = 0;
  }
  void setFloor(const char* const rows[11]) {
    for (int r = 0; r < 11; ++r)
      for (int c = 0; c < 11; ++c) g.cells()[r * 11 + c] = codeOf(rows[r][c], r * 11 + c);
  }
  // Every cell one of `kinds`, drawn at random; the cells that came out as floor.
  std::vector<int> randomFloor(uint32_t seed, const std::string& kinds) {
    std::mt19937 rng(seed);
    std::vector<int> floors;
    for (int cell = 0; cell < kCells; ++cell) {
      const char ch = kinds[rng() % kinds.size()];
      g.cells()[cell] = codeOf(ch, static_cast<int>(rng() % 121));
      if (ch == '.') floors.push_back(cell);
    }
    return floors;
  }
  void placeHero(int cell, int facing) {
    g.Status.HeroX = cell % 11;
    g.Status.HeroY = cell / 11;
    g.Status.Facing = facing;
  }
  int heroCell() const { return g.Status.HeroY * 11 + g.Status.HeroX; }
  // The code dr rows and dc columns from a cell; beyond the grid the border wall.
  int codeNear(int cell, int dr, int dc) {
    const int r = cell / 11 + dr, c = cell % 11 + dc;
    return r < 0 || r > 10 || c < 0 || c > 10 ? int{ccWall} : int{g.cells()[r * 11 + c]};
  }
  bool wallNear(int cell, int dr, int dc) {
    return codeNear(cell, dr, dc) >= ccWall && codeNear(cell, dr, dc) <= ccSecretWall;
  }
  // The hero as the idle clock draws him, in both frames.
  void drawHero() {
    Timer1Timer(g);
    Timer1Timer(g);
  }
};

}  // namespace viewtest
