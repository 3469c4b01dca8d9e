/*
 * Turns text drawings into the game's five picture sheets. readArtFolder parses the palette first,
 * since each drawn character is checked against it, then feeds the block files one by one to an
 * ArtReader. For each block, read() checks the header, claims its slots in owner_, checks the rows
 * and hands them to store(), which writes a picture, a mask or both. finish() must come after the
 * last read(): it derives the remaining pictures on a copy of the sheets, each step building on
 * slots filled before it. The first fault throws ArtError and ends the run.
 */
#include "art.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace artgen {

namespace {

// The index is the list number less one. With 253 pictures at 11 to a row, list 1 takes 23 rows of
// 32 pixels, so its sheet is 352 x 736.
constexpr SheetLayout kLayouts[5] = {
    {"chtable3.vq", 32, 11, 253},
    {"key.vq", 16, 2, 4},
    {"chtableb.vq", 32, 11, 253},
    {"cht3d.vq", 32, 11, 57},
    {"kabe3d.vq", 64, 3, 3},
};

constexpr int kWallPicture = 2, kWallMask = 1;  // in list 5
// kDoorMask is a slot in both list 1 and list 3: the mask goes to list 3 and the yellow door's
// picture to the same number in list 1. kDoorAnimationMask is a mask kept in list 1.
constexpr int kDoorMask = 165, kDoorAnimationMask = 214;
// Both are slots in list 3.
constexpr int kSideMask = 172, kBarsSideMask = 173;
// These are numbers in list 1. An item's mask has the item's own number in list 3.
constexpr int kEmptyIcon = 194, kCursorBase = 167, kItemBase = 35;
constexpr int kFloorTile = 5, kVampireA = 94, kVampireB = 95;

// Index i of the result is line i + 1 of the file, which the error messages rely on. The '\r' is
// dropped so that a file with CRLF line ends still gives rows of the exact width.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A '#' counts only in the first column. An empty line is settled by the first test, so line[0] is
// not read for it. Rows inside a block don't pass through here, so a mask row may begin with '#'.
bool isBlankOrComment(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos || line[0] == '#';
}

// Where the mask of "pic N" goes: list 3 holds the masks of the cell-code pictures only.
bool keepsOwnMask(int n) { return (n >= 0 && n <= 160) || n == 251; }

// The slots that art files may not claim because other blocks fill them, mostly in finish(). A new
// derived picture must be added here too, or a drawn one would be overwritten without a message.
bool derived(int list, int n) {
  switch (list) {
    case 1:
      return (n >= 7 && n <= 9) || (n >= 96 && n <= 131) || (n >= 161 && n <= 165) || (n >= 167 && n <= 181) ||
             n == kDoorAnimationMask;
    case 3:
      return (n >= 7 && n <= 9) || (n >= 96 && n <= 131) || (n >= 161 && n <= 175) || n == 177 || n == 179 ||
             n == 181 || n == 182;
    case 4:
      return n >= 53 && n <= 55;
    default:
      return false;
  }
}

std::string describe(int list, int n) { return "list " + std::to_string(list) + " picture " + std::to_string(n); }

}  // namespace

// `list` must be 1..5.
const SheetLayout& layout(int list) { return kLayouts[list - 1]; }

Sheets::Sheets() {
  for (int list = 1; list <= 5; ++list) {
    const SheetLayout& l = layout(list);
    qp::Picture s(l.width(), l.height());
    // List 3 holds masks, where white means transparent; the other sheets start black.
    std::fill(s.pixels().begin(), s.pixels().end(), list == 3 ? qp::kWhite : qp::kBlack);
    sheets_[list - 1] = std::move(s);
  }
  qp::Picture white(64, 64);
  // List 5 keeps its mask next to its picture, so that slot can't stay black like the rest of the
  // sheet.
  put(5, kWallMask, white);
}

// Returns a copy of one tile, found by column and row: picture 165 of list 1 is in column 0 of row
// 15, at (0, 480). Changing the copy leaves the sheet alone until it is put() back.
qp::Picture Sheets::get(int list, int n) const {
  const SheetLayout& l = layout(list);
  qp::Picture p(l.tile, l.tile);
  const int x = l.tile * (n % l.perRow), y = l.tile * (n / l.perRow);
  p.copyFrom(sheet(list), qp::Rect{x, y, x + l.tile, y + l.tile}, 0, 0);
  return p;
}

// Takes the top left tile-sized square of `picture`, so that must be at least as large as the
// list's tile.
void Sheets::put(int list, int n, const qp::Picture& picture) {
  const SheetLayout& l = layout(list);
  sheets_.at(list - 1).copyFrom(picture, qp::Rect{0, 0, l.tile, l.tile}, l.tile * (n % l.perRow),
                                l.tile * (n / l.perRow));
}

Palette parsePalette(const std::string& file, const std::string& text) {
  Palette palette;
  palette.fill(-1);
  const std::vector<std::string> lines = splitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int at = static_cast<int>(i) + 1;
    if (isBlankOrComment(line)) continue;
    const std::vector<std::string> w = words(line);
    // The size tests come first so that w[1] is read only when it exists. Six hex digits are at
    // most FFFFFF, which fits int32_t and leaves -1 free to mean "no colour".
    const bool hex = w.size() == 2 && w[1].size() == 6 &&
                     std::all_of(w[1].begin(), w[1].end(), [](unsigned char c) { return std::isxdigit(c); });
    // Comparing line[0] with the first word refuses an indented entry. As a '#' in the first
    // column is a comment, '#' can't become a colour.
    if (w.size() != 2 || w[0].size() != 1 || line[0] != w[0][0] || !hex)
      throw ArtError(file, at, "expected '<char> <RRGGBB>'");
    const unsigned char c = static_cast<unsigned char>(w[0][0]);
    if (c == '.') throw ArtError(file, at, "'.' is transparent, not a colour");
    if (c < 33 || c > 126) throw ArtError(file, at, "a colour's character must be printable ASCII");
    if (palette[c] >= 0) throw ArtError(file, at, std::string("'") + w[0] + "' is given twice");
    const int32_t colour = static_cast<int32_t>(std::stoul(w[1], nullptr, 16));
    // Black is what store() writes for '.', so a colour of 0 would look the same as a transparent
    // pixel in the picture.
    if (colour == 0) throw ArtError(file, at, "000000 is transparent in the game's picture lists");
    palette[c] = colour;
  }
  return palette;
}

// One parsed header.
struct ArtReader::Block {
  enum Kind { kPic, kPiece, kMask, kMask1, kWall, kKey, kOver } kind = kPic;
  int n = 0;
  int maskTo = -1;  // "pic N mask M"
  bool noMask = false;
  // Both the number of rows and the characters in each: 64 for a wall, 16 for a key, 32 for the
  // other kinds.
  int size = 32;
  std::string file;
  int line = 0;
};

ArtReader::ArtReader(const Palette& palette) : palette_(palette) {}

// Reserves a slot for one header. emplace leaves an existing entry as it was, so on a duplicate
// `it` still points to the earlier header and the message can name both places.
void ArtReader::claim(int list, int n, const std::string& file, int line) {
  if (derived(list, n)) throw ArtError(file, line, describe(list, n) + " is derived, not drawn");
  const auto [it, fresh] = owner_.emplace(std::make_pair(list, n), Origin{file, line});
  if (!fresh) throw ArtError(file, line, describe(list, n) + " is already defined at " + it->second.text());
}

void ArtReader::read(const std::string& file, const std::string& text) {
  const std::vector<std::string> lines = splitLines(text);
  // Size of the last block read, 0 before the first. It lets a surplus row be reported as such
  // rather than as an unknown header.
  int lastSize = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int at = static_cast<int>(i) + 1;
    if (isBlankOrComment(line)) continue;
    const std::vector<std::string> w = words(line);
    // Reads word k as a number in lo..hi. Signs are refused, and the limit of four digits keeps
    // std::stoi from overflowing.
    auto number = [&](size_t k, int lo, int hi) {
      if (k >= w.size()) throw ArtError(file, at, "'" + w[0] + "' needs a number");
      const std::string& s = w[k];
      if (s.empty() || s.size() > 4 || !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); }))
        throw ArtError(file, at, "'" + s + "' is not a number");
      const int v = std::stoi(s);
      if (v < lo || v > hi)
        throw ArtError(file, at, "number " + s + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
      return v;
    };
    auto endsAt = [&](size_t count) {
      if (w.size() > count) throw ArtError(file, at, "unexpected '" + w[count] + "' after the header");
    };
    Block b;
    b.file = file;
    b.line = at;
    const std::string& head = w[0];
    if (head == "pic") {
      b.kind = Block::kPic;
      b.n = number(1, 0, 252);
      if (w.size() > 2) {
        if (w[2] != "mask") throw ArtError(file, at, "expected 'mask' after the picture number");
        b.maskTo = number(3, 0, 252);
        endsAt(4);
        if (b.maskTo == b.n) throw ArtError(file, at, "a picture can't be its own mask");
      }
    } else if (head == "piece") {
      b.kind = Block::kPiece;
      // The range takes in 53..55, but claim() then refuses them as derived.
      b.n = number(1, 0, 56);
      if (w.size() > 2) {
        if (w[2] != "nomask") throw ArtError(file, at, "expected 'nomask' after the piece number");
        b.noMask = true;
        endsAt(3);
      }
    } else if (head == "mask" || head == "mask1" || head == "over") {
      b.kind = head == "mask" ? Block::kMask : head == "mask1" ? Block::kMask1 : Block::kOver;
      b.n = number(1, 0, 252);
      endsAt(2);
    } else if (head == "wall") {
      b.kind = Block::kWall;
      b.size = 64;
      endsAt(1);
    } else if (head == "key") {
      b.kind = Block::kKey;
      b.n = number(1, 0, 3);
      b.size = 16;
      endsAt(2);
    } else if (lastSize > 0 && static_cast<int>(line.size()) == lastSize && w.size() == 1) {
      throw ArtError(file, at, "the block above has more than " + std::to_string(lastSize) + " rows");
    } else {
      throw ArtError(file, at, "'" + head + "' is not a block header");
    }

    // Claim the pictures before reading rows, so a duplicate names its header.
    switch (b.kind) {
      case Block::kPic:
        claim(1, b.n, file, at);
        if (b.maskTo >= 0)
          claim(1, b.maskTo, file, at);
        else if (keepsOwnMask(b.n))
          claim(3, b.n, file, at);
        break;
      case Block::kPiece:
        claim(4, b.n, file, at);
        // Pieces 0..47 have their masks in list 3 from 187 on, so piece 47 uses 234. Pieces from
        // 48 on claim no mask: those of 48..52 go to the shared side slots, which no header may
        // claim.
        if (!b.noMask && b.n <= 47) claim(3, 187 + b.n, file, at);
        break;
      case Block::kMask: claim(3, b.n, file, at); break;
      case Block::kMask1: claim(1, b.n, file, at); break;
      case Block::kWall:
        claim(5, kWallPicture, file, at);
        claim(5, kWallMask, file, at);
        break;
      case Block::kKey: claim(2, b.n, file, at); break;
      case Block::kOver:
        // An overlay claims no slot, because it is meant to lie on a picture that is drawn or
        // derived elsewhere. Only a second overlay of the same picture is a duplicate.
        if (overlays_.count(b.n))
          throw ArtError(file, at, "an overlay of picture " + std::to_string(b.n) + " is already defined at " +
                                       overlays_.at(b.n).origin.text());
        break;
    }

    std::vector<std::string> rows;
    for (int r = 0; r < b.size; ++r) {
      const size_t k = i + 1 + static_cast<size_t>(r);
      if (k >= lines.size())
        throw ArtError(file, at, "the block has " + std::to_string(r) + " rows, needs " + std::to_string(b.size));
      const std::string& row = lines[k];
      const int rowAt = static_cast<int>(k) + 1;
      if (static_cast<int>(row.size()) != b.size)
        throw ArtError(file, rowAt,
                       "the row has " + std::to_string(row.size()) + " characters, needs " + std::to_string(b.size));
      const bool mask = b.kind == Block::kMask || b.kind == Block::kMask1;
      for (size_t x = 0; x < row.size(); ++x) {
        const unsigned char c = static_cast<unsigned char>(row[x]);
        // A mask takes any printable character as opaque, whether or not it is a colour. For
        // pictures, c < 128 is tested first because the palette has 128 entries.
        const bool ok = c == '.' || (mask ? (c > 32 && c < 127) : (c < 128 && palette_[c] >= 0));
        if (!ok) {
          const std::string shown = c > 32 && c < 127 ? std::string("'") + row[x] + "'" : "code " + std::to_string(c);
          throw ArtError(file, rowAt,
                         shown + (mask ? " is not a mask character" : " is not in the palette") + " (column " +
                             std::to_string(x + 1) + ")");
        }
      }
      rows.push_back(row);
    }
    store(b, rows);
    // Skips the rows just read; the loop's own ++i steps past the header. With a header at index
    // 10 and 32 rows, i becomes 42 and the next line looked at is 43.
    i += static_cast<size_t>(b.size);
    lastSize = b.size;
  }
}

// Builds picture and mask from the same rows: '.' gives black in the picture and white in the
// mask, the pair that compose() needs to leave the background as it is. The rows must have passed
// the checks in read(), since characters index the palette here without another test.
void ArtReader::store(const Block& b, const std::vector<std::string>& rows) {
  qp::Picture picture(b.size, b.size), mask(b.size, b.size);
  for (int y = 0; y < b.size; ++y)
    for (int x = 0; x < b.size; ++x) {
      const unsigned char c = static_cast<unsigned char>(rows[y][x]);
      const bool clear = c == '.';
      mask.setPixel(x, y, clear ? qp::kWhite : qp::kBlack);
      const bool isMask = b.kind == Block::kMask || b.kind == Block::kMask1;
      picture.setPixel(x, y, clear || isMask ? qp::kBlack : static_cast<uint32_t>(palette_[c]));
    }
  switch (b.kind) {
    case Block::kPic:
      sheets_.put(1, b.n, picture);
      if (b.maskTo >= 0)
        sheets_.put(1, b.maskTo, mask);
      else if (keepsOwnMask(b.n))
        sheets_.put(3, b.n, mask);
      break;
    case Block::kPiece:
      sheets_.put(4, b.n, picture);
      if (b.noMask) break;
      if (b.n <= 47) sheets_.put(3, 187 + b.n, mask);
      // Kept aside with its header, so that finish() can compare the outlines and name the block
      // that differs. A "nomask" piece has left the switch by now and takes no part.
      if (b.n >= 48 && b.n <= 51) sideMasks_[b.n] = {mask, Origin{b.file, b.line}};
      if (b.n == 52) sheets_.put(3, kBarsSideMask, mask);
      break;
    case Block::kMask: sheets_.put(3, b.n, mask); break;
    case Block::kMask1: sheets_.put(1, b.n, mask); break;
    case Block::kWall:
      sheets_.put(5, kWallPicture, picture);
      sheets_.put(5, kWallMask, mask);
      break;
    case Block::kKey: sheets_.put(2, b.n, picture); break;
    // Held back until finish(), as the picture beneath may not have been read or derived yet.
    case Block::kOver: overlays_[b.n] = {picture, mask, Origin{b.file, b.line}}; break;
  }
}

const std::vector<WallCut>& wallCuts() {
  static const std::vector<WallCut> cuts = {
      {3, 166, 3, 169, -8, 16},   // the wall to the right of a sprite box
      {3, 167, 3, 170, 8, -16},   // below right
      {3, 168, 3, 171, 40, -16},  // below
      {3, 174, 4, 53, 40, 48},    // above left
      {3, 175, 4, 54, 8, 48},     // above
      {3, 182, 4, 55, 56, 16},    // left
      {3, 177, 0, 0, 8, 0},       // walking strips: the two half-shifted boxes
      {3, 179, 0, 0, 8, 16},
      {3, 181, 0, 0, 24, -16},
      {3, 7, 1, 7, 24, 16},  // the wall seen through a sprite box on its own cell
      {3, 8, 1, 8, 24, 16},
      {3, 9, 1, 9, 24, 16},
  };
  return cuts;
}

// Callers pass black as `outside` for a picture and white for its mask, so that the part beyond
// the source is transparent in both.
qp::Picture cut(const qp::Picture& src, int dx, int dy, int size, uint32_t outside) {
  qp::Picture p(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int sx = x + dx, sy = y + dy;
      const bool in = sx >= 0 && sy >= 0 && sx < src.width() && sy < src.height();
      p.setPixel(x, y, in ? src.pixel(sx, sy) : outside);
    }
  return p;
}

void compose(qp::Picture& b, const qp::Picture& p, const qp::Picture& m, const qp::Rect& from, int toX, int toY) {
  for (int y = from.top; y < from.bottom; ++y)
    for (int x = from.left; x < from.right; ++x) {
      const int bx = toX + x - from.left, by = toY + y - from.top;
      // Pixels outside the target or the source are skipped one by one, so a piece hanging over an
      // edge is clipped without being shifted. The mask is read at the same place as p and must
      // cover the same area.
      if (bx < 0 || by < 0 || bx >= b.width() || by >= b.height()) continue;
      if (x < 0 || y < 0 || x >= p.width() || y >= p.height()) continue;
      const uint32_t mm = m.pixel(x, y);
      // Where the mask is white, b stays: nothing is ORed in, and the AND is with white. Where it
      // is black, b is first raised to white and the AND then leaves p's colour.
      b.setPixel(bx, by, (b.pixel(bx, by) | (~mm & qp::kWhite)) & (p.pixel(x, y) | mm));
    }
}

// The order of the steps counts. Derived pictures are built from the art as drawn, and the
// overlays come last, so an overlay on an item's picture doesn't show in its cursor, nor one on
// the floor tile behind the vampire.
Sheets ArtReader::finish() const {
  Sheets s = sheets_;

  // One door outline: the door frames and the full redraw use the same mask for every door.
  const qp::Picture doorMask = s.get(3, 0);
  for (int n = 1; n <= 3; ++n) {
    // A door that no file drew has no outline to compare; it just receives the common mask below.
    auto owner = owner_.find({1, n});
    if (owner != owner_.end() && s.get(3, n) != doorMask) {
      throw ArtError(owner->second.file, owner->second.line,
                     "door picture " + std::to_string(n) + " has another outline than the yellow door (picture 0)");
    }
  }
  for (int n = 0; n <= 3; ++n) s.put(3, n, doorMask);
  s.put(3, kDoorMask, doorMask);
  s.put(1, kDoorAnimationMask, doorMask);
  s.put(1, kDoorMask, s.get(1, 0));

  // The side views of the doors and the gate share one mask.
  if (!sideMasks_.empty()) {
    // The map is sorted, so the lowest-numbered side view sets the outline and a later one is
    // blamed for a difference.
    const auto& first = *sideMasks_.begin();
    for (const auto& [n, entry] : sideMasks_)
      if (entry.first != first.second.first) {
        throw ArtError(entry.second.file, entry.second.line,
                       "side view " + std::to_string(n) + " has another outline than side view " +
                           std::to_string(first.first));
      }
    s.put(3, kSideMask, first.second.first);
  }

  // Wall pieces, all from the one block so that rebuilt cells match the full redraw.
  const qp::Picture wall = s.get(5, kWallPicture), wallMask = s.get(5, kWallMask);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 16; ++x)
      if (wallMask.pixel(x, y) != qp::kWhite) {
        const Origin& owner = owner_.at({5, kWallPicture});
        // The header is at owner.line, so row y of the block is at owner.line + 1 + y.
        throw ArtError(owner.file, owner.line + 1 + y,
                       "the wall's left 16 columns must be transparent: a rebuilt cell never draws them");
      }
  // The four quarters, row by row: q = 3 gives offset (32, 32) and goes to slot 164 in both lists.
  for (int q = 0; q < 4; ++q) {
    const int dx = 32 * (q % 2), dy = 32 * (q / 2);
    s.put(1, 161 + q, cut(wall, dx, dy, 32, qp::kBlack));
    s.put(3, 161 + q, cut(wallMask, dx, dy, 32, qp::kWhite));
  }
  for (const WallCut& c : wallCuts()) {
    s.put(c.maskList, c.mask, cut(wallMask, c.dx, c.dy, 32, qp::kWhite));
    if (c.pictureList) s.put(c.pictureList, c.picture, cut(wall, c.dx, c.dy, 32, qp::kBlack));
  }

  // The 3 x 3 monsters' cells: columns of their four-piece rows.
  for (int monster = 0; monster < 4; ++monster) {  // octopus A, B, dragon A, B
    // Each monster has 12 pieces and 9 cells: the last one takes pieces 36..47 and fills cells
    // 123..131.
    const int firstPiece = 12 * monster, firstCell = 96 + 9 * monster;
    for (int row = 0; row < 3; ++row) {
      qp::Picture strip(128, 32), stripMask(128, 32);
      for (int k = 0; k < 4; ++k) {
        const int piece = firstPiece + 4 * row + k;
        strip.copyFrom(s.get(4, piece), qp::Rect{0, 0, 32, 32}, 32 * k, 0);
        stripMask.copyFrom(s.get(3, 187 + piece), qp::Rect{0, 0, 32, 32}, 32 * k, 0);
      }
      for (int j = 0; j < 3; ++j) {
        // Cell j shows strip columns 8 + 32j to 39 + 32j. The last ends at column 103, so the
        // strip's first 8 and last 24 columns are not used, and no cut reaches outside it.
        s.put(1, firstCell + 3 * row + j, cut(strip, 8 + 32 * j, 0, 32, qp::kBlack));
        s.put(3, firstCell + 3 * row + j, cut(stripMask, 8 + 32 * j, 0, 32, qp::kWhite));
      }
    }
  }

  // The item cursor shows the slot as the item panel does.
  for (int k = 0; k < 15; ++k) {
    // The empty slot is fetched afresh for each item, since compose() draws into it. Items 35..49
    // give cursors 167..181.
    qp::Picture slot = s.get(1, kEmptyIcon);
    compose(slot, s.get(1, kItemBase + k), s.get(3, kItemBase + k), 0, 0);
    s.put(1, kCursorBase + k, slot);
  }

  // The vampire's appearance draws him through the growing wipe masks alone, not through his own
  // outline, so around his figure he carries the floor his box stands on: he forms over the floor,
  // not in a black box. A box's upper half lies on the lower half of its tile, shifted 24 pixels;
  // its lower half on the upper half of the tile below, shifted 8.
  const qp::Picture floor = s.get(1, kFloorTile);
  for (int n : {kVampireA, kVampireB}) {
    // At (10, 4) the floor comes from (2, 20) of the tile, at (10, 20) from (18, 4). The remainder
    // wraps columns past 31 round to the start of the tile. The mask in list 3 is left as drawn.
    qp::Picture vampire = s.get(1, n);
    const qp::Picture outline = s.get(3, n);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (outline.pixel(x, y) == qp::kWhite)
          vampire.setPixel(x, y, y < 16 ? floor.pixel((x + 24) % 32, y + 16) : floor.pixel((x + 8) % 32, y - 16));
    s.put(1, n, vampire);
  }

  // Only the picture in list 1 changes, not its mask, so paint outside the picture's outline
  // doesn't widen that outline.
  for (const auto& [n, over] : overlays_) {
    qp::Picture target = s.get(1, n);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (over.where.pixel(x, y) == qp::kBlack) target.setPixel(x, y, over.paint.pixel(x, y));
    s.put(1, n, target);
  }
  return s;
}

Sheets readArtFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  auto slurp = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw ArtError(p.string(), 0, "can't be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  const fs::path palettePath = fs::path(folder) / "palette.txt";
  ArtReader reader(parsePalette(palettePath.string(), slurp(palettePath)));
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() == ".txt" && name != "palette.txt" && name != "README.txt") files.push_back(e.path());
  }
  // The directory gives its entries in no fixed order. Sorting makes the same header count as the
  // first one, and the same fault be reported, on each run.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) reader.read(p.string(), slurp(p));
  return reader.finish();
}

}  // namespace artgen
