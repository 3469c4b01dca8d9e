/*
 * Checks the installed picture sheets and the reader of their text source. The fixture loads the
 * five sheets once for the whole suite and the tests read them through get, which takes a list
 * number and a picture number. Some tests hold pictures that repeat or derive from others against
 * the pictures they come from; two more compare what is rebuilt for a single cell with the same
 * area cut out of fullRedraw. The ArtReader tests need no installed files: they build small
 * sources in memory, run them through parsePalette, read and finish, and compare either the exact
 * error text or single pixels of the resulting sheets.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "art.h"
#include "platform/picture_io.h"
#include "render.h"
#include "view/floor_picture.h"

namespace artgen {
namespace {

// ---- the sheets of the installation ---------------------------------------------------------

class InstalledSheets : public ::testing::Test {
 protected:
  // Stops at the first sheet that can't be read and leaves its path in missing_, with the later
  // sheets unset. SetUp then fails before each test body, so no test looks into half-loaded
  // sheets.
  static void SetUpTestSuite() {
    sheets_ = new Sheets;
    for (int list = 1; list <= 5; ++list) {
      qp::Picture p;
      const std::string path = std::string(QUELMIRA_INSTALL_DIR) + "/data/" + layout(list).file;
      if (!qp::readPictureFile(path, p)) {
        missing_ = path;
        return;
      }
      // Lists count from 1 and this array from 0. The size is taken from the file's own picture
      // before the sheet is handed over, so the size test judges the file itself.
      sizes_[list - 1] = {p.width(), p.height()};
      sheets_->setSheet(list, p);
    }
  }
  static void TearDownTestSuite() { delete sheets_; }
  void SetUp() override { ASSERT_TRUE(missing_.empty()) << missing_ << " can't be read"; }

  // Returns a picture by value, so a test may paint on the result, as the item cursor test does
  // with its expected picture.
  static qp::Picture get(int list, int n) { return sheets_->get(list, n); }

  // Static because gtest makes a new fixture object for each test, while the sheets are loaded
  // only once.
  static Sheets* sheets_;
  static std::string missing_;
  static std::array<std::pair<int, int>, 5> sizes_;
};
Sheets* InstalledSheets::sheets_ = nullptr;
std::string InstalledSheets::missing_;
std::array<std::pair<int, int>, 5> InstalledSheets::sizes_;

// Compares whole pixel values, so even a very dark grey counts as neither black nor white.
bool blackOrWhite(const qp::Picture& p) {
  for (uint32_t c : p.pixels())
    if (c != qp::kBlack && c != qp::kWhite) return false;
  return true;
}

// In a mask black marks the pixels that are drawn, so for a mask this is the size of the figure.
// Each comparison adds 0 or 1.
int blackCount(const qp::Picture& p) {
  int n = 0;
  for (uint32_t c : p.pixels()) n += c == qp::kBlack;
  return n;
}

TEST_F(InstalledSheets, HaveTheSizesTheGameCutsThemInto) {
  // Cut into 32 by 32 pictures, 352 by 736 gives 11 columns and 23 rows, which are the numbers 0
  // to 252. List 2 holds four 16 by 16 keys, and the 192 by 64 of list 5 is three 64 by 64 blocks.
  const std::pair<int, int> expected[5] = {{352, 736}, {32, 32}, {352, 736}, {352, 192}, {192, 64}};
  for (int list = 1; list <= 5; ++list) EXPECT_EQ(sizes_[list - 1], expected[list - 1]) << layout(list).file;
}

TEST_F(InstalledSheets, MasksAreOnlyBlackAndWhite) {
  std::vector<std::pair<int, int>> masks = {{5, 1}};
  for (int n = 0; n <= 252; ++n)
    if (n < 169 || n > 171) masks.push_back({3, n});  // 169..171 are wall pictures
  // List 1 carries masks among its pictures too. These include the wipe masks 198 to 214.
  for (int n = 197; n <= 215; ++n) masks.push_back({1, n});
  // Steps by two because picture and mask alternate here: 217 is a picture and 218 its mask.
  for (int n = 218; n <= 248; n += 2) masks.push_back({1, n});  // the hero's
  for (const auto& [list, n] : masks) EXPECT_TRUE(blackOrWhite(get(list, n))) << "list " << list << " picture " << n;
}

// Every piece of a wall seen next to a cell is the wall block at the offset the cell's geometry
// gives (a neighbour's wall block lies that far from the cell's sprite box).
TEST_F(InstalledSheets, WallPiecesAreTheWallBlockAtTheirOffsets) {
  // dx and dy say which pixel of the wall block the picture's top left corner shows; they may lie
  // outside the block. A pictureList of 0 means that only the mask is compared.
  struct Case {
    int maskList, mask, pictureList, picture, dx, dy;
  };
  const Case cases[] = {
      {3, 166, 3, 169, -8, 16},  {3, 167, 3, 170, 8, -16}, {3, 168, 3, 171, 40, -16}, {3, 174, 4, 53, 40, 48},
      {3, 175, 4, 54, 8, 48},    {3, 182, 4, 55, 56, 16},  {3, 177, 0, 0, 8, 0},      {3, 179, 0, 0, 8, 16},
      {3, 181, 0, 0, 24, -16},   {3, 161, 1, 161, 0, 0},   {3, 162, 1, 162, 32, 0},   {3, 163, 1, 163, 0, 32},
      {3, 164, 1, 164, 32, 32},  {3, 7, 1, 7, 24, 16},     {3, 9, 1, 9, 24, 16},
  };
  const qp::Picture wall = get(5, 2), mask = get(5, 1);
  for (const Case& c : cases) {
    const qp::Picture m = get(c.maskList, c.mask);
    const qp::Picture p = c.pictureList ? get(c.pictureList, c.picture) : qp::Picture();
    int mismatches = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // For mask 166 the offset is -8, 16: its pixel (0, 0) falls on (-8, 16), left of the
        // block, and its pixel (8, 0) is the block's (0, 16).
        const int wx = x + c.dx, wy = y + c.dy;
        const bool in = wx >= 0 && wy >= 0 && wx < 64 && wy < 64;
        // Outside the block nothing is drawn, which is white in the mask and black in the picture.
        mismatches += m.pixel(x, y) != (in ? mask.pixel(wx, wy) : qp::kWhite);
        if (c.pictureList) mismatches += p.pixel(x, y) != (in ? wall.pixel(wx, wy) : qp::kBlack);
      }
    EXPECT_EQ(mismatches, 0) << "mask " << c.mask;
  }
  // Without this an empty wall block would pass, as blank pieces match a blank block.
  EXPECT_GT(blackCount(mask), 1000);  // a wall was drawn at all
}

// Every wall code is drawn with the one wall block, so a sprite box shows them all alike too.
TEST_F(InstalledSheets, WallsInASpriteBoxAreTheWallBlock) {
  EXPECT_EQ(get(1, 8), get(1, 7));
  EXPECT_EQ(get(1, 9), get(1, 7));
  // Mask 9 isn't compared here because the table of the test before holds both 7 and 9 against the
  // block.
  EXPECT_EQ(get(3, 8), get(3, 7));
}

TEST_F(InstalledSheets, AllDoorsShareOneOutline) {
  const qp::Picture outline = get(3, 0);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(get(3, n), outline) << "door " << n;
  EXPECT_EQ(get(3, 165), outline);
  // List 1 picture 214 is the last wipe mask, which the wipe test wants black in all 32 * 32
  // pixels. Both tests together therefore make a door fill its whole box.
  EXPECT_EQ(get(1, 214), outline);
  EXPECT_EQ(get(1, 165), get(1, 0));
}

// The wipes run from masks 198 (nothing) to 214 (the whole figure): each step keeps what the
// one before showed and shows more.
TEST_F(InstalledSheets, WipeMasksGrowFromNothingToTheWholeBox) {
  EXPECT_EQ(blackCount(get(1, 198)), 0);
  EXPECT_EQ(blackCount(get(1, 214)), 32 * 32);
  for (int n = 198; n < 214; ++n) {
    const qp::Picture a = get(1, n), b = get(1, n + 1);
    int lost = 0;
    // Counts the pixels that one step shows and the next hides again. The count of black pixels
    // alone wouldn't notice a figure that loses some pixels and gains more elsewhere.
    for (int i = 0; i < 32 * 32; ++i) lost += a.pixels()[i] == qp::kBlack && b.pixels()[i] != qp::kBlack;
    EXPECT_EQ(lost, 0) << "mask " << n + 1 << " hides what " << n << " showed";
    EXPECT_GT(blackCount(b), blackCount(a)) << "mask " << n + 1;
  }
}

TEST_F(InstalledSheets, BigMonsterCellsAreColumnsOfTheirPieceRows) {
  for (int monster = 0; monster < 4; ++monster)
    for (int row = 0; row < 3; ++row)
      for (int j = 0; j < 3; ++j) {
        // A monster has nine cell pictures in three rows of three, so the four monsters take 96 to
        // 131.
        const int cell = 96 + 9 * monster + 3 * row + j;
        int mismatches = 0;
        for (int y = 0; y < 32; ++y)
          for (int x = 0; x < 32; ++x) {
            // A row of pieces is four pictures, 128 pixels wide, and the three cells show its
            // columns 8 to 103. For monster 1, row 2, j 1 the cell is 112; its column 0 is sx 40,
            // which is column 8 of piece 12 + 8 + 1 = 21, with mask 187 + 21 = 208.
            const int sx = 8 + 32 * j + x, piece = 12 * monster + 4 * row + sx / 32;
            mismatches += get(1, cell).pixel(x, y) != get(4, piece).pixel(sx % 32, y);
            mismatches += get(3, cell).pixel(x, y) != get(3, 187 + piece).pixel(sx % 32, y);
          }
        EXPECT_EQ(mismatches, 0) << "cell picture " << cell;
      }
}

TEST_F(InstalledSheets, ItemCursorBackgroundsShowTheSlotsItemOnTheEmptyIcon) {
  for (int k = 0; k < 15; ++k) {
    qp::Picture expected = get(1, 194);
    const qp::Picture item = get(1, 35 + k), mask = get(3, 35 + k);
    // Pixels the item's mask leaves white keep the empty icon. Slot k pairs item 35 + k with
    // cursor picture 167 + k, so the slots run up to item 49 and picture 181.
    for (int i = 0; i < 32 * 32; ++i)
      if (mask.pixels()[i] == qp::kBlack) expected.pixels()[i] = item.pixels()[i];
    EXPECT_EQ(get(1, 167 + k), expected) << "slot " << k;
  }
}

// Items a player has to tell apart at a glance have outlines of their own, not a recoloured
// copy of another's: the three orbs, the dragon slayer among the swords, the two mattocks.
TEST_F(InstalledSheets, ItemsToTellApartHaveOutlinesOfTheirOwn) {
  const std::pair<int, int> pairs[] = {{35, 36}, {35, 37}, {36, 37}, {45, 50}, {45, 51},
                                       {45, 52}, {45, 53}, {45, 54}, {40, 48}};
  for (const auto& [a, b] : pairs) {
    const qp::Picture ma = get(3, a), mb = get(3, b);
    int differing = 0;
    for (size_t i = 0; i < ma.pixels().size(); ++i) differing += ma.pixels()[i] != mb.pixels()[i];
    // Only masks are compared, so a recoloured copy gives 0 differing pixels however unlike its
    // colours are. The limit is about a tenth of the 1024 pixels.
    EXPECT_GE(differing, 100) << "pictures " << a << " and " << b;
  }
}

// The silver shield shines: it is far lighter than the iron one, which is wood in an iron rim.
TEST_F(InstalledSheets, TheSilverShieldIsLighterThanTheIronOne) {
  // Mean brightness from 0 to 255 of the pixels the mask shows, with the usual luma weights for
  // red, green and blue. The background is left out, as its black would pull down the mean of a
  // smaller shield.
  const auto lightness = [](const qp::Picture& p, const qp::Picture& mask) {
    double sum = 0;
    int n = 0;
    for (size_t i = 0; i < p.pixels().size(); ++i) {
      if (mask.pixels()[i] != qp::kBlack) continue;
      const uint32_t c = p.pixels()[i];
      sum += 0.299 * (c >> 16 & 0xFF) + 0.587 * (c >> 8 & 0xFF) + 0.114 * (c & 0xFF);
      ++n;
    }
    return sum / n;
  };
  EXPECT_GT(lightness(get(1, 56), get(3, 56)), lightness(get(1, 55), get(3, 55)) + 60);
}

TEST_F(InstalledSheets, FloorAndTileBackgroundsAreOpaque) {
  // A black mask pixel is a drawn one, so these masks have to be black throughout.
  for (int n : {5, 6, 12, 13, 159, 160}) EXPECT_EQ(blackCount(get(3, n)), 32 * 32) << "picture " << n;
  EXPECT_EQ(get(1, 6), get(1, 5));  // an event cell doesn't show
}

// A floor of walls in a seeded pattern, with its border.
Cells wallFloor(unsigned seed) {
  std::mt19937 rng(seed);
  Cells cells{};
  for (auto& c : cells) c = rng() % 3 == 0 ? 8 : 6;
  return cells;
}

// What the game rebuilds for a changed cell must be what the full redraw drew there.
TEST_F(InstalledSheets, ARebuiltCellLooksAsTheFullRedrawDrewIt) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const Cells cells = wallFloor(seed);
    const Layers l = fullRedraw(*sheets_, cells, 0);
    for (int x = 0; x < 121; ++x) {
      qp::Picture drawn(48, 64);
      // Cells are numbered row by row, 11 to a row: cell 25 is row 2, column 3. The block starts
      // 16 pixels left of the tile and is 48 wide and 64 high, the area that floorBlock has to
      // return.
      const int left = tileX(x / 11, x % 11) - 16, top = tileY(x / 11);
      drawn.copyFrom(l.floor, qp::Rect{left, top, left + 48, top + 64}, 0, 0);
      EXPECT_EQ(floorBlock(*sheets_, cells, x), drawn) << "seed " << seed << " cell " << x;
    }
  }
}

// A sprite rebuilt alone in its box, with the wall fronts laid back over it, must look as it
// does in the full redraw, where the walls in front are drawn after it.
TEST_F(InstalledSheets, ASpriteRebuiltInItsBoxLooksAsTheFullRedrawDrewIt) {
  // The test puts its own picture into these sheets; doing that through sheets_ would change what
  // the other tests read.
  Sheets s = *sheets_;
  qp::Picture sprite(32, 32), solid(32, 32);
  for (int i = 0; i < 32 * 32; ++i) {
    // Gives each pixel a colour of its own, so a sprite drawn even one pixel off shows up. The
    // solid mask lets no floor through the sprite.
    sprite.pixels()[i] = 0x00C03060 + static_cast<uint32_t>(i);
    solid.pixels()[i] = qp::kBlack;
  }
  s.put(1, 28, sprite);  // code 29, a key
  s.put(3, 28, solid);
  for (unsigned seed : {4u, 5u, 6u}) {
    // Sprite boxes tile the floor without overlapping, so every floor cell can hold one.
    Cells cells = wallFloor(seed);
    for (auto& c : cells)
      if (c != 8) c = 29;
    const Layers l = fullRedraw(s, cells, 0);
    for (int x = 0; x < 121; ++x) {
      if (cells[static_cast<size_t>(x)] == 8) continue;
      qp::Picture drawn(32, 32);
      // The sprite box is 32 by 32 and starts 8 pixels left of the tile and 16 below its top.
      const int left = tileX(x / 11, x % 11) - 8, top = tileY(x / 11) + 16;
      drawn.copyFrom(l.frameA, qp::Rect{left, top, left + 32, top + 32}, 0, 0);
      // The floor layer goes in as the background, while the expected picture is cut from frameA,
      // where sprites and wall fronts are already drawn.
      EXPECT_EQ(spriteBox(s, cells, l.floor, x), drawn) << "seed " << seed << " cell " << x;
    }
  }
}

// ---- the art source -------------------------------------------------------------------------

const char kPalette[] = "# test colours\na 102030\nb 405060\n";

std::string rows(int count, int size, char c) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string(static_cast<size_t>(size), c) + "\n";
  return s;
}
std::string block(const std::string& header, char c = 'a', int size = 32) { return header + "\n" + rows(size, size, c); }

// Reads the files in the given order with one reader, so a clash between two files is found too,
// and returns the first error's text or an empty string. finish is inside the try because faults
// thrown there count as well.
std::string failure(const std::vector<std::pair<std::string, std::string>>& files) {
  try {
    ArtReader reader(parsePalette("palette.txt", kPalette));
    for (const auto& [name, text] : files) reader.read(name, text);
    reader.finish();
  } catch (const ArtError& e) {
    return e.what();
  }
  return "";
}

TEST(ArtReader, RefusesFaultsNamingTheFileAndLine) {
  const std::string row31 = std::string(31, 'a') + "\n";
  const std::string wallWithLeftPixel = "wall\n" + rows(5, 64, '.') + "a" + std::string(63, '.') + "\n" + rows(58, 64, '.');
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;
    std::string message;
  };
  const Case cases[] = {
      {{{"t.txt", "pic 5\n" + rows(2, 32, 'a') + "aaaazaa" + std::string(25, 'a') + "\n" + rows(29, 32, 'a')}},
       "t.txt:4: 'z' is not in the palette (column 5)"},
      {{{"t.txt", "pic 5\n" + rows(2, 32, 'a') + row31 + rows(29, 32, 'a')}},
       "t.txt:4: the row has 31 characters, needs 32"},
      {{{"t.txt", "pic 5\n" + rows(10, 32, 'a')}}, "t.txt:1: the block has 10 rows, needs 32"},
      {{{"t.txt", block("pic 5") + rows(1, 32, 'a')}}, "t.txt:34: the block above has more than 32 rows"},
      {{{"t.txt", "pic 5\n" + rows(5, 32, 'a') + "\n" + rows(26, 32, 'a')}}, "t.txt:7: the row has 0 characters, needs 32"},
      {{{"t.txt", "# two\n\n" + block("pic 5") + "\n" + block("pic 5", 'b')}},
       "t.txt:37: list 1 picture 5 is already defined at t.txt:3"},
      {{{"t.txt", block("pic 5")}, {"u.txt", block("mask 5")}}, "u.txt:1: list 3 picture 5 is already defined at t.txt:1"},
      {{{"t.txt", block("pic 217 mask 218")}, {"u.txt", block("mask1 218", '#')}},
       "u.txt:1: list 1 picture 218 is already defined at t.txt:1"},
      {{{"t.txt", block("pic 253")}}, "t.txt:1: number 253 is out of range 0..252"},
      {{{"t.txt", block("key 4", 'a', 16)}}, "t.txt:1: number 4 is out of range 0..3"},
      {{{"t.txt", block("pic x")}}, "t.txt:1: 'x' is not a number"},
      {{{"t.txt", "pic\n"}}, "t.txt:1: 'pic' needs a number"},
      {{{"t.txt", block("pic 5 mask 5")}}, "t.txt:1: a picture can't be its own mask"},
      {{{"t.txt", block("pic 5 shade 6")}}, "t.txt:1: expected 'mask' after the picture number"},
      {{{"t.txt", block("piece 3 plain")}}, "t.txt:1: expected 'nomask' after the piece number"},
      {{{"t.txt", block("mask 3 now")}}, "t.txt:1: unexpected 'now' after the header"},
      {{{"t.txt", block("picture 5")}}, "t.txt:1: 'picture' is not a block header"},
      {{{"t.txt", block("pic 161")}}, "t.txt:1: list 1 picture 161 is derived, not drawn"},
      {{{"t.txt", block("pic 100")}}, "t.txt:1: list 1 picture 100 is derived, not drawn"},
      {{{"t.txt", block("mask 166", '#')}}, "t.txt:1: list 3 picture 166 is derived, not drawn"},
      {{{"t.txt", block("piece 54")}}, "t.txt:1: list 4 picture 54 is derived, not drawn"},
      {{{"t.txt", block("mask1 214", '#')}}, "t.txt:1: list 1 picture 214 is derived, not drawn"},
      {{{"t.txt", "pic 5\n#" + std::string(31, 'a') + "\n" + rows(31, 32, 'a')}},
       "t.txt:2: '#' is not in the palette (column 1)"},
      {{{"t.txt", "mask 200\n" + std::string(31, '#') + " \n" + rows(31, 32, '#')}},
       "t.txt:2: code 32 is not a mask character (column 32)"},
      {{{"t.txt", block("key 0", 'a', 32)}}, "t.txt:2: the row has 32 characters, needs 16"},
      {{{"t.txt", block("over 8") + block("over 8", 'b')}},
       "t.txt:34: an overlay of picture 8 is already defined at t.txt:1"},
      {{{"t.txt", block("pic 0", 'a') + block("pic 2", '.')}},
       "t.txt:34: door picture 2 has another outline than the yellow door (picture 0)"},
      {{{"t.txt", block("piece 48", 'a') + block("piece 51", '.')}},
       "t.txt:34: side view 51 has another outline than side view 48"},
      {{{"w.txt", wallWithLeftPixel}},
       "w.txt:7: the wall's left 16 columns must be transparent: a rebuilt cell never draws them"},
  };
  // Compares the whole message. A source that is wrongly accepted gives an empty string and fails
  // here too.
  for (const Case& c : cases) EXPECT_EQ(failure(c.files), c.message);
}

TEST(ArtReader, RefusesPaletteFaults) {
  const std::pair<std::string, std::string> cases[] = {
      {"a 102030\n. 405060\n", "p.txt:2: '.' is transparent, not a colour"},
      {"a 102030\na 405060\n", "p.txt:2: 'a' is given twice"},
      {"a 000000\n", "p.txt:1: 000000 is transparent in the game's picture lists"},
      {"a 10203\n", "p.txt:1: expected '<char> <RRGGBB>'"},
      {"ab 102030\n", "p.txt:1: expected '<char> <RRGGBB>'"},
      {" a 102030\n", "p.txt:1: expected '<char> <RRGGBB>'"},
      {"a 1020zz\n", "p.txt:1: expected '<char> <RRGGBB>'"},
  };
  for (const auto& [text, message] : cases) {
    // Stays empty when nothing is thrown, which matches none of the expected messages.
    std::string got;
    try {
      parsePalette("p.txt", text);
    } catch (const ArtError& e) {
      got = e.what();
    }
    EXPECT_EQ(got, message) << text;
  }
}

// One pixel of each kind of block lands where the game looks for it.
TEST(ArtReader, PutsEachBlockWhereTheGameReadsIt) {
  // The top row has a transparent pixel at x 0, colour b at x 1 and colour a from x 2 on. Three
  // pixels are thus enough to tell transparency, position and colour apart in each picture.
  std::string dotted = ".b" + std::string(30, 'a') + "\n" + rows(31, 32, 'a');
  std::string text = "pic 40\n" + dotted + "pic 217 mask 218\n" + dotted + "piece 5\n" + dotted + "piece 52\n" +
                     dotted + "mask 176\n" + std::string(32, '.') + "\n" + rows(31, 32, 'x') + "mask1 197\n" +
                     rows(32, 32, '.') + "key 2\n" + rows(16, 16, 'b') + "pic 194\n" + dotted + "over 8\n" + ".b" +
                     std::string(30, '.') + "\n" + rows(31, 32, '.');
  ArtReader reader(parsePalette("palette.txt", kPalette));
  reader.read("t.txt", text);
  const Sheets s = reader.finish();
  // These have to stay the colours that kPalette gives to a and b.
  const uint32_t a = 0x102030, b = 0x405060;
  auto px = [&](int list, int n, int x, int y) { return s.get(list, n).pixel(x, y); };
  EXPECT_EQ(px(1, 40, 0, 0), qp::kBlack);  // transparent pixels are written black
  EXPECT_EQ(px(1, 40, 1, 0), b);
  EXPECT_EQ(px(3, 40, 0, 0), qp::kWhite);
  EXPECT_EQ(px(3, 40, 1, 0), qp::kBlack);
  EXPECT_EQ(px(1, 217, 2, 0), a);
  EXPECT_EQ(px(1, 218, 0, 0), qp::kWhite);  // the hero's mask is in list 1 itself
  EXPECT_EQ(px(1, 218, 1, 0), qp::kBlack);
  // The header named its mask 218, so nothing is written to the place in list 3 where the mask of
  // picture 217 would otherwise go.
  EXPECT_EQ(px(3, 217, 1, 0), qp::kWhite);
  EXPECT_EQ(px(4, 5, 1, 0), b);
  EXPECT_EQ(px(3, 192, 0, 0), qp::kWhite);  // piece 5's mask is 187 + 5
  EXPECT_EQ(px(3, 192, 1, 0), qp::kBlack);
  EXPECT_EQ(px(3, 173, 1, 0), qp::kBlack);  // the bars' side view has its own mask
  EXPECT_EQ(px(3, 176, 0, 0), qp::kWhite);
  EXPECT_EQ(px(3, 176, 0, 1), qp::kBlack);
  EXPECT_EQ(px(1, 197, 5, 5), qp::kWhite);
  EXPECT_EQ(px(2, 2, 15, 15), b);
  EXPECT_EQ(px(3, 194, 1, 0), qp::kWhite);  // icons keep no mask: list 3 194 stays white
  EXPECT_EQ(px(1, 8, 1, 0), b);             // painted over the derived wall
  // A dot in an overlay keeps the pixel beneath, here the wall that picture 8 shares with picture
  // 7.
  EXPECT_EQ(px(1, 8, 0, 0), px(1, 7, 0, 0));
  EXPECT_EQ(px(1, 181, 1, 0), b);  // slot 14's cursor: item 49 (none) over the empty icon 194
}

}  // namespace
}  // namespace artgen
