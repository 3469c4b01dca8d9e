/*
 * Paints an 11 x 11 floor into two phase frames and a floor layer, and can also rebuild the area
 * of a single cell. fullRedraw() lays background and floor tiles once, copies them to the other
 * layers, then walks the cells row by row so that later pieces cover earlier ones. Painter puts
 * walls into all three layers but objects into the two frames only, which keeps the floor layer
 * free of sprites. floorBlock() and spriteBox() work from the neighbours' codes instead, and
 * spriteBox() starts from a floor layer its caller supplies.
 */
#include "render.h"

namespace artgen {

namespace {

bool isWall(int code) { return code >= 8 && code <= 10; }

// A neighbour beyond the grid is the border wall.
int codeAt(const Cells& cells, int r, int c) {
  if (r < 0 || r > 10 || c < 0 || c > 10) return 8;
  return cells[static_cast<size_t>(r * 11 + c)];
}

// Distance from the phase A picture to the phase B one; object() moves the mask by the same
// amount. Code 13 shows picture 12, then 12 + 147 = 159. With 0 both phases look alike.
int phaseOffset(int code) {
  if (code == 13 || code == 14) return 147;
  if (code == 16) return 2;
  if (code >= 19 && code <= 28) return 1;
  if (code == 50) return 202;
  if ((code >= 61 && code <= 96) || (code >= 133 && code <= 157)) return 1;
  if ((code >= 97 && code <= 105) || (code >= 115 && code <= 123)) return 9;
  return 0;
}

struct Painter {
  const Sheets& s;
  Layers& l;

  void wall(int x, int y) {
    const qp::Picture w = s.get(5, 2), m = s.get(5, 1);
    compose(l.frameA, w, m, x - 32, y);
    compose(l.frameB, w, m, x - 32, y);
    compose(l.floor, w, m, x - 32, y);
  }
  void both(int list, int picture, int mask, int offsetB, int x, int y) {
    compose(l.frameA, s.get(list, picture), s.get(3, mask), x, y);
    compose(l.frameB, s.get(list, picture + offsetB), s.get(3, mask + offsetB), x, y);
  }
  void object(const Cells& cells, int r, int c) {
    const int code = codeAt(cells, r, c);
    const int x = tileX(r, c) - 8, y = tileY(r) + 16;
    // A door is drawn from the front when a cell above or below it is not a wall, otherwise from
    // the side; the border counts as wall.
    const bool front = (r >= 1 && !isWall(codeAt(cells, r - 1, c))) || (r <= 9 && !isWall(codeAt(cells, r + 1, c)));
    if (code >= 1 && code <= 4) {
      // Three copies, each over the last, give the door thickness. A front door shifts 1 left for
      // 2 down, the same slant as the grid's 16 left for 32 down.
      for (int k = -1; k <= 1; ++k) {
        if (front)
          both(1, code - 1, 165, 0, x - k, y + 2 * k);
        else
          both(4, code + 47, 172, 0, x + 2 * k, y - 16);
      }
    } else if (code == 5) {
      if (front)
        both(1, 4, 4, 0, x, y);
      else
        both(4, 52, 173, 0, x, y - 16);
    } else if ((code >= 11 && code <= 96) || (code >= 133 && code <= 161)) {
      both(1, code - 1, code - 1, phaseOffset(code), x, y);
    } else if ((code >= 97 && code <= 105) || (code >= 115 && code <= 123)) {
      const int cell = code >= 115 ? code - 115 : code - 97;
      // A row of a 3 x 3 creature is four 32 pixel pieces spread over three cells, so the last
      // cell draws two. Code 102 is cell 5: pieces 4 + 2 = 6 and 7, or 18 and 19 in phase B.
      const int piece = (code >= 115 ? 24 : 0) + 4 * (cell / 3) + cell % 3;
      both(4, piece, 187 + piece, 12, x - 8, y);
      if (cell % 3 == 2) both(4, piece + 1, 188 + piece, 12, x + 24, y);
    }
  }
};

void floorPieces(qp::Picture& block, const qp::Picture& tile) {
  block.copyFrom(tile, qp::Rect{16, 0, 32, 32}, 0, 0);
  block.copyFrom(tile, qp::Rect{0, 0, 32, 32}, 16, 0);
  block.copyFrom(tile, qp::Rect{0, 0, 32, 32}, 0, 32);
  block.copyFrom(tile, qp::Rect{0, 0, 16, 32}, 32, 32);
}

}  // namespace

Layers fullRedraw(const Sheets& s, const Cells& cells, int lap) {
  Layers l{qp::Picture(624, 448), qp::Picture(624, 448), qp::Picture(624, 448)};
  const qp::Picture background = s.get(1, lap == 0 ? 196 : 13), floor = s.get(1, 5);
  for (int i = 0; i < 14; ++i)
    for (int j = 0; j < 20; ++j) l.frameA.copyFrom(background, qp::Rect{0, 0, 32, 32}, 32 * j, 32 * i);
  for (int i = 0; i <= 12; ++i)
    for (int j = 0; j <= 12; ++j) l.frameA.copyFrom(floor, qp::Rect{0, 0, 32, 32}, 208 + 32 * i - 16 * j, 32 * j);
  // Copied before any wall or object is painted, so all three layers start from the same bare
  // floor.
  l.frameB = l.frameA;
  l.floor = l.frameA;
  Painter p{s, l};
  for (int k = 1; k <= 13; ++k) p.wall(176 + 32 * k, 0);
  for (int i = 0; i < 121; ++i) {
    const int r = i / 11, c = i % 11, x = tileX(r, c), y = tileY(r);
    if (c == 0) p.wall(x - 32, y);
    if (isWall(cells[static_cast<size_t>(i)]))
      p.wall(x, y);
    else
      p.object(cells, r, c);
    if (c == 10) p.wall(x + 32, y);
    if (r == 10) {
      // Border row 11 lies 16 left and 32 down from row 10, so x - 48 is its column -1 and x + 16
      // its column 11.
      if (c == 0) p.wall(x - 48, y + 32);
      p.wall(x - 16, y + 32);
      if (c == 10) p.wall(x + 16, y + 32);
    }
  }
  return l;
}

qp::Picture floorBlock(const Sheets& s, const Cells& cells, int x) {
  const int r = x / 11, c = x % 11;
  auto wall = [&](int dr, int dc) { return isWall(codeAt(cells, r + dr, c + dc)); };
  qp::Picture b(48, 64);
  floorPieces(b, s.get(1, 5));
  // Pictures 161 to 164 are the top left, top right, bottom left and bottom right quarters of a
  // wall. The calls below run from the back row to the front, left to right, because nearer walls
  // must cover farther ones.
  auto quarter = [&](int n, qp::Rect from, int toX, int toY) { compose(b, s.get(1, n), s.get(3, n), from, toX, toY); };
  const qp::Rect whole{0, 0, 32, 32}, left{0, 0, 16, 32}, right{16, 0, 32, 32};
  if (wall(-1, -1)) quarter(164, whole, 0, 0);
  if (wall(-1, 0)) {
    quarter(163, right, 16, 0);
    quarter(164, left, 32, 0);
  }
  if (wall(0, -1)) {
    quarter(162, right, 0, 0);
    quarter(164, right, 0, 32);
  }
  if (wall(0, 0)) {
    quarter(161, right, 0, 0);
    quarter(162, whole, 16, 0);
    quarter(163, right, 0, 32);
    quarter(164, whole, 16, 32);
  }
  if (wall(0, 1)) {
    quarter(161, whole, 16, 0);
    quarter(163, whole, 16, 32);
  }
  if (wall(1, 0)) quarter(162, whole, 0, 32);
  if (wall(1, 1)) {
    quarter(161, whole, 0, 32);
    quarter(162, left, 32, 32);
  }
  return b;
}

qp::Picture spriteBox(const Sheets& s, const Cells& cells, const qp::Picture& floorLayer, int x) {
  const int r = x / 11, c = x % 11, code = cells[static_cast<size_t>(x)];
  auto wall = [&](int dr, int dc) { return isWall(codeAt(cells, r + dr, c + dc)); };
  qp::Picture b(32, 32);
  b.copyFrom(floorLayer, qp::Rect{tileX(r, c) - 8, tileY(r) + 16, tileX(r, c) + 24, tileY(r) + 48}, 0, 0);
  if (wall(-1, -1)) compose(b, s.get(4, 53), s.get(3, 174), 0, 0);
  if (wall(-1, 0)) compose(b, s.get(4, 54), s.get(3, 175), 0, 0);
  if (wall(0, -1)) compose(b, s.get(4, 55), s.get(3, 182), 0, 0);
  // Goes after the walls behind and before the fronts, which must cover it. The code must be at
  // least 1, since code - 1 is the picture number.
  if (code != 6 && code != 7) compose(b, s.get(1, code - 1), s.get(3, code - 1), 0, 0);
  if (wall(0, 1)) compose(b, s.get(3, 169), s.get(3, 166), 0, 0);
  if (wall(1, 0)) compose(b, s.get(3, 171), s.get(3, 168), 0, 0);
  if (wall(1, 1)) compose(b, s.get(3, 170), s.get(3, 167), 0, 0);
  return b;
}

}  // namespace artgen
