#pragma once
// Sprite sheets made in the test, consistent the way the game's art has to be: every wall piece is
// cut from one wall block W, the doors share one outline, sprites keep a margin. Colours are flat
// per picture (patterned for the floor, the doors and W) and never pure black or white, so that
// a piece taken from the wrong picture or the wrong place shows.
#include <cstdint>
#include <functional>

#include "platform/picture_list.h"
#include "state/game.h"

namespace fixture {

using Paint = std::function<uint32_t(int x, int y)>;

inline qp::Picture painted(int size, const Paint& paint) {
  qp::Picture p(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) p.setPixel(x, y, paint(x, y));
  return p;
}

inline uint32_t mask(bool opaque) { return opaque ? qp::kBlack : qp::kWhite; }

// A flat colour per list and picture.
inline uint32_t flat(int list, int n) {
  return 0x00102030u + static_cast<uint32_t>(list) * 0x00100000u + static_cast<uint32_t>(n) * 0x0101u;
}

// The wall block: its left 16 columns are transparent (no cell block or sprite box draws them),
// so is the top of the next 8, and two notches make its outline matter wherever it is cut.
struct WallShape {
  bool opaque(int x, int y) const {
    if (x < 0 || y < 0 || x >= 64 || y >= 64) return false;
    if (x < 16) return false;
    // Beside a sprite the wall's front stands only before the sprite box's lower right corner:
    // the sprite box takes that corner from the back frame and the walking strips lay the fronts
    // of the walls they pass from there on.
    if (x < 24 && y < 32) return false;
    if (x < 48 && y < 8) return false;     // notch at the top
    if (x >= 56 && y >= 56) return false;  // notch at the bottom right
    return true;
  }
};
inline uint32_t wallColour(int x, int y) {
  return 0x00300001u + (static_cast<uint32_t>(x) << 8) + 2u * static_cast<uint32_t>(y);
}

// W's piece(x, y) = W(x + dx, y + dy), transparent outside W.
inline qp::Picture wallPicture(int dx, int dy) {
  return painted(32, [=](int x, int y) {
    const int wx = x + dx, wy = y + dy;
    return wx >= 0 && wy >= 0 && wx < 64 && wy < 64 ? wallColour(wx, wy) : qp::kBlack;
  });
}
inline qp::Picture wallMask(const WallShape& w, int dx, int dy) {
  return painted(32, [=](int x, int y) { return mask(w.opaque(x + dx, y + dy)); });
}

// The masks of ordinary sprites: a rectangle whose margins differ from picture to picture; the
// right-most column stays clear (a door to the right reaches into it).
inline bool spriteOpaque(int n, int x, int y) {
  const int left = n % 3, top = (n / 3) % 4, right = 31 - (n / 12) % 3, bottom = 32 - (n / 36) % 2;
  return x >= left && x < right && y >= top && y < bottom;
}

// Door pictures, fronts 0..3 and side views 48..52: one outline each, a pattern so that each
// slab's place shows.
inline uint32_t doorColour(int door, int x, int y) {
  const int index = door < 48 ? door : door - 44;
  return 0x00800000u + static_cast<uint32_t>(index) * 0x00040000u + (static_cast<uint32_t>(x) << 9) +
         static_cast<uint32_t>(y) * 3u + 1u;
}
// Side views: the door stands in columns 8..24 of its picture.
inline bool sideDoorOpaque(int x, int) { return x >= 8 && x < 24; }
// Bars: a grille with gaps, front and side.
inline bool barsOpaque(int x, int y) { return x >= 2 && x < 30 && y >= 1 && y < 31 && x % 4 != 3; }
inline bool sideBarsOpaque(int x, int y) { return x >= 12 && x < 20 && y % 4 != 3; }

struct Sheets {
  qp::PictureList list1, list2, list3, list4, list5;
};

inline qp::PictureList listOf(int tile, int count, const std::function<qp::Picture(int)>& picture) {
  qp::Picture sheet(tile, tile * count);
  for (int n = 0; n < count; ++n) sheet.copyFrom(picture(n), {0, 0, tile, tile}, 0, tile * n);
  return qp::PictureList(sheet, tile, count);
}

// The hero's pictures in list 1: poses at even offsets from 217, each mask the next picture. A
// mask is black on one rectangle, clear of the box's right-most columns.
inline bool heroMask(int n) { return n >= 217 && n <= 248 && (n - 217) % 2 == 1; }
inline qp::Rect heroOutline(int mask) { return {4, 1 + mask % 2, 29 - mask % 3, 32}; }

inline Sheets makeSheets(const WallShape& w = {}) {
  Sheets s;
  auto flatPicture = [](int list, int n) { return painted(32, [=](int, int) { return flat(list, n); }); };
  s.list1 = listOf(32, 253, [&](int n) {
    if (n <= 3) return painted(32, [=](int x, int y) { return doorColour(n, x, y); });
    if (n == 165) return painted(32, [=](int x, int y) { return doorColour(0, x, y); });
    if (n == 5)
      return painted(32, [](int x, int y) { return 0x00508060u + static_cast<uint32_t>((x * 7 + y * 5) % 32); });
    if (n >= 7 && n <= 9) return wallPicture(24, 16);
    if (n >= 161 && n <= 164) return wallPicture(32 * ((n - 161) % 2), 32 * ((n - 161) / 2));
    // Wipe masks grow with their number; 214 and 215 are black all over.
    if (n >= 198 && n <= 215) return painted(32, [=](int x, int y) { return mask(x + y < 4 * (n - 197)); });
    if (heroMask(n)) {
      const qp::Rect r = heroOutline(n);
      return painted(32, [=](int x, int y) { return mask(x >= r.left && x < r.right && y >= r.top && y < r.bottom); });
    }
    return flatPicture(1, n);
  });
  s.list2 = listOf(16, 4, [&](int n) { return painted(16, [=](int, int) { return flat(2, n); }); });
  s.list3 = listOf(32, 253, [&](int n) {
    // One door outline, the whole box: neighbours take pieces of a door plain, mask and all.
    if (n <= 3 || n == 165) return painted(32, [](int, int) { return qp::kBlack; });
    if (n == 4) return painted(32, [](int x, int y) { return mask(barsOpaque(x, y)); });
    // The altar's side parts keep out of the cells beside them, which a rebuilt cell never draws.
    if (n == 14 || n == 16) return painted(32, [](int x, int y) { return mask(x >= 8 && x < 24 && y >= 4); });
    if (n >= 7 && n <= 9) return wallMask(w, 24, 16);
    if (n >= 161 && n <= 164) return wallMask(w, 32 * ((n - 161) % 2), 32 * ((n - 161) / 2));
    switch (n) {
      case 166: return wallMask(w, -8, 16);
      case 167: return wallMask(w, 8, -16);
      case 168: return wallMask(w, 40, -16);
      case 169: return wallPicture(-8, 16);
      case 170: return wallPicture(8, -16);
      case 171: return wallPicture(40, -16);
      case 172: return painted(32, [](int x, int y) { return mask(sideDoorOpaque(x, y)); });
      case 173: return painted(32, [](int x, int y) { return mask(sideBarsOpaque(x, y)); });
      case 174: return wallMask(w, 40, 48);
      case 175: return wallMask(w, 8, 48);
      case 177: return wallMask(w, 8, 0);
      case 179: return wallMask(w, 8, 16);
      case 181: return wallMask(w, 24, -16);
      case 182: return wallMask(w, 56, 16);
      default: break;
    }
    return painted(32, [=](int x, int y) { return mask(spriteOpaque(n, x, y)); });
  });
  s.list4 = listOf(32, 57, [&](int n) {
    if (n >= 48 && n <= 52) return painted(32, [=](int x, int y) { return doorColour(n, x, y); });
    if (n == 53) return wallPicture(40, 48);
    if (n == 54) return wallPicture(8, 48);
    if (n == 55) return wallPicture(56, 16);
    return flatPicture(4, n);
  });
  s.list5 = listOf(64, 3, [&](int n) {
    if (n == 1) return painted(64, [&](int x, int y) { return mask(w.opaque(x, y)); });
    return painted(64, [=](int x, int y) { return n == 2 ? wallColour(x, y) : flat(5, 0); });
  });
  return s;
}

inline void install(q::TQel3DKx& g, const Sheets& s) {
  g.ImageList1 = s.list1;
  g.ImageList2 = s.list2;
  g.ImageList3 = s.list3;
  g.ImageList4 = s.list4;
  g.ImageList5 = s.list5;
}

}  // namespace fixture
