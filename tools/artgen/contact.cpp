/*
 * Builds pictures for checking the sprite sheets by eye and returns them with their file names.
 * contactSheets() runs the whole job: contactOf() lays out one list as a numbered grid, and
 * sceneOf() has fullRedraw() paint a sample floor and crops both phases out of it. Pictures that
 * have a mask are first composed over floor tiles, with maskOf1() and maskOf4() choosing the mask
 * by picture number. Nothing is kept between calls, so the result depends on the Sheets argument
 * alone.
 */
#include "contact.h"

#include <optional>

#include "render.h"

namespace artgen {

namespace {

constexpr uint32_t kPaper = 0x2A2A30, kInk = 0xF0D048;

// 3 x 5 digits, a row of three bits per line, top line first.
constexpr uint16_t kDigits[10] = {
    0b111'101'101'101'111, 0b010'110'010'010'111, 0b111'001'111'100'111, 0b111'001'111'001'111,
    0b101'101'111'001'001, 0b111'100'111'001'111, 0b111'100'111'101'111, 0b111'001'010'010'010,
    0b111'101'111'101'111, 0b111'101'111'001'111,
};

// Each character indexes kDigits directly, so number must not be negative: a minus sign would
// index outside the table.
void label(qp::Picture& p, int x, int y, int number) {
  const std::string text = std::to_string(number);
  for (char ch : text) {
    // Bit 14 is the top left dot and bit 0 the bottom right one; row 1, column 2 is bit 14 - 3 - 2
    // = 9.
    const uint16_t bits = kDigits[ch - '0'];
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (bits >> (14 - 3 * row - col) & 1) p.setPixel(x + col, y + row, kInk);
    x += 4;
  }
}

// Repeats each pixel as a k x k block without smoothing: for k = 2, output pixel (5, 3) reads
// source pixel (2, 1).
qp::Picture enlarge(const qp::Picture& p, int k) {
  qp::Picture out(p.width() * k, p.height() * k);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.setPixel(x, y, p.pixel(x / k, y / k));
  return out;
}

qp::Picture floorUnder(const Sheets& s, int size) {
  qp::Picture f(size, size);
  const qp::Picture tile = s.get(1, 5);
  for (int y = 0; y < size; y += 32)
    for (int x = 0; x < size; x += 32) f.copyFrom(tile, qp::Rect{0, 0, 32, 32}, x, y);
  return f;
}

// The mask the game draws a list-1 picture with, or none where it is drawn opaque or is a mask.
std::optional<qp::Picture> maskOf1(const Sheets& s, int n) {
  if (n <= 165 || n == 251) return s.get(3, n);
  // Pictures 217 to 248 come in pairs, picture then mask: 219 is masked by 220, while 220 is
  // itself a mask and gets none. The explicit std::optional gives both arms of the ?: a common
  // type.
  if (n >= 217 && n <= 248) return (n - 217) % 2 == 0 ? std::optional(s.get(1, n + 1)) : std::nullopt;
  if (n == 249) return s.get(1, 242);
  if (n == 250) return s.get(1, 244);
  if (n == 216) return s.get(1, 215);
  return std::nullopt;
}

// Has to agree with the masks render.cpp pairs with list 4, or the sheet would cut a picture
// differently from the floor. The side doors 48 to 51, for one, share mask 172 in both places.
std::optional<qp::Picture> maskOf4(const Sheets& s, int n) {
  if (n <= 47) return s.get(3, 187 + n);
  if (n <= 51) return s.get(3, 172);
  if (n == 52) return s.get(3, 173);
  if (n == 53) return s.get(3, 174);
  if (n == 54) return s.get(3, 175);
  if (n == 55) return s.get(3, 182);
  return std::nullopt;
}

qp::Picture contactOf(const Sheets& s, int list, int scale) {
  const SheetLayout& l = layout(list);
  // The extra 10 pixels of height hold the 5 pixel number, a gap of 2 above the picture and 3
  // below it.
  const int cellW = l.tile * scale + 6, cellH = l.tile * scale + 10;
  // Rounds up so that a part-filled last row gets its space: 45 pictures at 20 a row give 64 / 20
  // = 3 rows.
  const int rows = (l.count + l.perRow - 1) / l.perRow;
  qp::Picture out(cellW * l.perRow + 2, cellH * rows + 2);
  std::fill(out.pixels().begin(), out.pixels().end(), kPaper);
  for (int n = 0; n < l.count; ++n) {
    qp::Picture shown = s.get(list, n);
    std::optional<qp::Picture> mask;
    if (list == 1) mask = maskOf1(s, n);
    if (list == 4) mask = maskOf4(s, n);
    if (list == 5 && n == 2) mask = s.get(5, 1);
    if (mask) {
      qp::Picture under = floorUnder(s, l.tile);
      compose(under, shown, *mask, 0, 0);
      shown = under;
    }
    const int x = 4 + cellW * (n % l.perRow), y = 2 + cellH * (n / l.perRow);
    label(out, x, y, n);
    out.copyFrom(enlarge(shown, scale), qp::Rect{0, 0, l.tile * scale, l.tile * scale}, x, y + 7);
  }
  return out;
}

Cells cellsOf(const std::array<std::array<int, 11>, 11>& rows) {
  Cells c{};
  for (int r = 0; r < 11; ++r)
    for (int k = 0; k < 11; ++k) c[static_cast<size_t>(r * 11 + k)] = static_cast<uint8_t>(rows[r][k]);
  return c;
}

// A floor of terrain: walls with front and side doors, bars, the gate, stairs, lava, the altar.
const std::array<std::array<int, 11>, 11> kTerrainFloor = {{
    {6, 6, 6, 8, 6, 8, 6, 6, 6, 8, 12},
    {6, 8, 8, 8, 1, 8, 8, 2, 8, 8, 6},
    {6, 8, 6, 6, 6, 6, 6, 6, 6, 8, 6},
    {6, 3, 6, 15, 16, 17, 6, 13, 13, 4, 6},
    {6, 8, 6, 6, 6, 6, 6, 13, 13, 8, 6},
    {6, 8, 8, 8, 5, 8, 8, 8, 9, 8, 6},
    {6, 6, 11, 6, 6, 6, 6, 6, 12, 6, 6},
    {8, 8, 4, 8, 8, 10, 8, 8, 8, 1, 8},
    {6, 6, 6, 6, 6, 6, 6, 5, 6, 6, 6},
    {29, 30, 31, 32, 33, 34, 35, 8, 36, 37, 38},
    {39, 41, 42, 43, 44, 45, 46, 47, 48, 50, 51},
}};

// A floor of characters and monsters, the two 3 x 3 ones among them.
const std::array<std::array<int, 11>, 11> kCreatureFloor = {{
    {19, 6, 21, 6, 23, 6, 25, 6, 27, 6, 6},
    {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6},
    {97, 98, 99, 6, 115, 116, 117, 6, 61, 63, 65},
    {100, 101, 102, 6, 118, 119, 120, 6, 67, 69, 71},
    {103, 104, 105, 6, 121, 122, 123, 6, 73, 75, 77},
    {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6},
    {79, 81, 83, 85, 87, 89, 91, 93, 95, 6, 6},
    {133, 135, 137, 139, 141, 143, 145, 147, 149, 151, 153},
    {155, 157, 6, 6, 6, 6, 6, 6, 6, 6, 6},
    {51, 52, 53, 54, 55, 6, 56, 57, 58, 59, 60},
    {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6},
}};

// Phase A and phase B of the view window, side by side.
qp::Picture sceneOf(const Sheets& s, const Cells& cells, int lap) {
  const Layers l = fullRedraw(s, cells, lap);
  // Two crops of 590 - 40 = 550 pixels with 8 pixels of paper between them: 550 + 8 + 550 = 1108.
  qp::Picture out(1108, 448);
  std::fill(out.pixels().begin(), out.pixels().end(), kPaper);
  out.copyFrom(l.frameA, qp::Rect{40, 0, 590, 448}, 0, 0);
  out.copyFrom(l.frameB, qp::Rect{40, 0, 590, 448}, 558, 0);
  return out;
}

}  // namespace

std::vector<std::pair<std::string, qp::Picture>> contactSheets(const Sheets& s) {
  std::vector<std::pair<std::string, qp::Picture>> out;
  out.emplace_back("chtable3.png", contactOf(s, 1, 2));
  out.emplace_back("chtableb.png", contactOf(s, 3, 2));
  out.emplace_back("cht3d.png", contactOf(s, 4, 2));
  out.emplace_back("kabe3d.png", contactOf(s, 5, 2));
  out.emplace_back("key.png", contactOf(s, 2, 4));
  out.emplace_back("floor-terrain.png", sceneOf(s, cellsOf(kTerrainFloor), 0));
  out.emplace_back("floor-terrain-lap2.png", sceneOf(s, cellsOf(kTerrainFloor), 1));
  out.emplace_back("floor-creatures.png", sceneOf(s, cellsOf(kCreatureFloor), 0));
  // The enlarged view takes phase A only and comes out at 1100 x 896.
  const Layers l = fullRedraw(s, cellsOf(kTerrainFloor), 0);
  qp::Picture view(550, 448);
  view.copyFrom(l.frameA, qp::Rect{40, 0, 590, 448}, 0, 0);
  out.emplace_back("floor-terrain-2x.png", enlarge(view, 2));
  return out;
}

}  // namespace artgen
