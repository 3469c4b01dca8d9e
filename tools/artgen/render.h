#pragma once
// A floor drawn from the sheets the way the game draws it, for the contact sheets and to check
// that the wall pieces fit together: the full redraw, and a cell rebuilt alone.
#include <array>
#include <cstdint>

#include "art.h"

namespace artgen {

using Cells = std::array<uint8_t, 121>;  // cell codes, row by row, not turned

struct Layers {
  qp::Picture frameA, frameB, floor;  // 624 x 448 each: the two phases and the floor layer
};

// Tile corner of the cell in row r, column c (r or c may be -1 or 11: the border ring).
inline int tileX(int r, int c) { return 224 + 32 * c - 16 * r; }
inline int tileY(int r) { return 32 + 32 * r; }

// The full redraw: background, grid, walls and every object in both phases; no hero.
Layers fullRedraw(const Sheets& s, const Cells& cells, int lap);

// The 48 x 64 block of cell x rebuilt for the floor layer, on a floor of walls and floor
// only; it belongs at (tileX - 16, tileY).
qp::Picture floorBlock(const Sheets& s, const Cells& cells, int x);

// The 32 x 32 sprite box of cell x in phase A, rebuilt alone over `floorLayer`: the walls
// behind, the cell's object, the wall fronts laid back over it.
qp::Picture spriteBox(const Sheets& s, const Cells& cells, const qp::Picture& floorLayer, int x);

}  // namespace artgen
