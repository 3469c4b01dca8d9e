/*
 * Runs rectangle copies, fills, point draws, masked compositions and tile cutting, mostly
 * comparing whole pictures with what slow loops written here compute. The common path is to fill
 * pictures with seeded noise, work out the expected picture from an untouched copy, run the
 * operation, then compare. Order matters because the operations change the picture they are called
 * on, and the four-copy composition changes its picture and mask too, so the originals are kept
 * aside. Case tables feed the parameterised tests, and the scaling and mode rules they are judged
 * by are in `reference` and `apply`.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/picture.h"
#include "platform/picture_list.h"

namespace qp {
namespace {

// Scrambled 24-bit colours, different for every pixel and seed, so that OR, AND and NOT of two
// pictures show which pixels met.
Picture noise(int w, int h, uint32_t seed) {
  // The arithmetic is unsigned, so it wraps the same way on any platform and a seed gives the same
  // picture in each run. Tests rely on this only within a run, but failures can be repeated.
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t v = seed * 2654435761u + static_cast<uint32_t>(y * 977 + x) * 40503u;
      v ^= v >> 13;
      // The product is taken before the shift, so the upper 24 bits of the word are kept and the
      // top byte of the result is zero. Tests that invert a picture twice and expect the original
      // back depend on that.
      p.setPixel(x, y, v * 2246822519u >> 8);
    }
  return p;
}

// Right and bottom edges are exclusive: in a 5 x 4 picture (4, 3) is inside and (5, 3) is not. The
// loops test this before reading or writing a pixel that a case may place outside.
bool inside(const Picture& p, int x, int y) { return x >= 0 && y >= 0 && x < p.width() && y < p.height(); }

// `d` is the target's old colour and `s` the source's. Plain and Not ignore `d`; only Or and And
// mix the two.
uint32_t apply(CopyMode m, uint32_t d, uint32_t s) {
  switch (m) {
    case CopyMode::Plain: return s;
    case CopyMode::Or: return d | s;
    // The complement of a 32-bit word sets the bits above the colour, so they are masked off:
    // ~0x0000FF0F is 0xFFFF00F0, and the mask leaves 0xFF00F0.
    case CopyMode::Not: return ~s & kWhite;
    case CopyMode::And: return d & s;
  }
  // Reached only for a value outside the four modes, and leaves the target pixel as it was.
  return d;
}

// The copy pixel by pixel over the target rectangle, straight from its definition.
Picture reference(const Picture& src, Picture dst, const Rect& to, const Rect& from, CopyMode m) {
  // An empty source has to be caught here, because the loops run over the target and would still
  // paint. With source {2, 0, 4, 0} the height is 0, so `sy` would be 0 for all rows and row 0
  // would be copied. An empty target would also make a zero divisor, though no pixel would then
  // reach it.
  if (to.empty() || from.empty()) return dst;
  for (int y = to.top; y < to.bottom; ++y)
    for (int x = to.left; x < to.right; ++x) {
      // Multiplying before dividing gives the nearest-neighbour choice: for 2 source pixels over 3
      // target pixels, offsets 0, 1, 2 give 0*2/3 = 0, 1*2/3 = 0 and 2*2/3 = 1. The offset from
      // `to.left` is not negative, so the division rounds down; `from.left`, which may be
      // negative, is added only afterwards.
      const int sx = from.left + (x - to.left) * from.width() / to.width();
      const int sy = from.top + (y - to.top) * from.height() / to.height();
      // Clipping comes after the mapping, so a cut edge drops pixels without moving the others.
      // `dst` is the function's own copy and each of its places is visited once, so `dst.pixel`
      // still gives the old colour here.
      if (inside(dst, x, y) && inside(src, sx, sy)) dst.setPixel(x, y, apply(m, dst.pixel(x, y), src.pixel(sx, sy)));
    }
  return dst;
}

// These words end up in test names, so they must differ from one another and use only letters,
// digits or underscores.
const char* modeName(CopyMode m) {
  switch (m) {
    case CopyMode::Plain: return "plain";
    case CopyMode::Or: return "or";
    case CopyMode::Not: return "not";
    case CopyMode::And: return "and";
  }
  return "?";
}

// Combined with the geometry tables below, so a mode added here runs over all their cases; it also
// needs a branch in `apply` and in `modeName`.
const auto kModes = ::testing::Values(CopyMode::Plain, CopyMode::Or, CopyMode::Not, CopyMode::And);

// Failing parameterised cases print by name.
template <class T>
void printName(const T& c, std::ostream* os) {
  *os << c.name;
}

// --- the four raster operations on one pixel -------------------------------------------------

struct OpCase {
  CopyMode mode;
  uint32_t dest, src, expected;
};

// The expected colours are written out by hand, so this test doesn't lean on `apply`. For And, F0
// & 3C = 30 in each byte. Or with black and And with white must leave the target alone, which the
// masked composition further down depends on.
TEST(CopyModes, CombineTheTwentyFourColourBits) {
  const OpCase cases[] = {
      {CopyMode::Plain, 0x123456, 0xABCDEF, 0xABCDEF},
      {CopyMode::Or, 0x0F00F0, 0x00FF0F, 0x0FFFFF},
      {CopyMode::Or, 0x123456, kBlack, 0x123456},
      {CopyMode::Not, 0x123456, 0x00FF0F, 0xFF00F0},
      {CopyMode::Not, 0x123456, kWhite, kBlack},
      {CopyMode::Not, 0x123456, kBlack, kWhite},
      {CopyMode::And, 0xF0F0F0, 0x3C3C3C, 0x303030},
      {CopyMode::And, 0x123456, kWhite, 0x123456},
  };
  for (const OpCase& c : cases) {
    // Fresh pictures for each case, since the copy changes `d`.
    Picture d(1, 1), s(1, 1);
    d.setPixel(0, 0, c.dest);
    s.setPixel(0, 0, c.src);
    d.copyRect({0, 0, 1, 1}, s, {0, 0, 1, 1}, c.mode);
    EXPECT_EQ(d.pixel(0, 0), c.expected) << modeName(c.mode) << " " << std::hex << c.dest << " " << c.src;
  }
}

TEST(CopyModes, ResultsStayWithinTwentyFourBits) {
  // Words above the colour bits can reach a picture through pixels(); no operation passes them on
  // except the plain copy, which copies words as they are.
  for (const CopyMode m : {CopyMode::Or, CopyMode::Not, CopyMode::And}) {
    Picture d(1, 1), s(1, 1);
    // Written through `pixels()` because `setPixel` drops the upper byte. Or of these two words is
    // 0xFFFFFFFF and And is 0xFF000000, so both have bits above the colour before any masking.
    d.pixels()[0] = 0xFF00FF00;
    s.pixels()[0] = 0xFFFF00FF;
    d.copyRect({0, 0, 1, 1}, s, {0, 0, 1, 1}, m);
    EXPECT_EQ(d.pixel(0, 0) & ~kWhite, 0u) << modeName(m);
  }
}

// --- which source pixel a stretched copy takes ---------------------------------------------------

struct StretchCase {
  const char* name;
  // The source range is half-open and lies within a row of four pixels: 1 and 3 mean pixels 1 and
  // 2.
  int fromStart, fromEnd, toLength;
  // Must hold `toLength` entries, as the test indexes it once per target pixel.
  std::vector<int> taken;  // source index for each target pixel
};

// googletest finds this overload through the argument's type, so it has to stay in the same
// namespace as the struct. The same holds for the other `PrintTo` functions here.
void PrintTo(const StretchCase& c, std::ostream* os) { printName(c, os); }

class Stretch : public ::testing::TestWithParam<StretchCase> {};

// One row (and, turned, one column) of distinct pixels, stretched to a target of another length.
TEST_P(Stretch, TakesTheSourcePixelsOfTheFormula) {
  const StretchCase& c = GetParam();
  const Picture row = noise(4, 1, 7);
  Picture wide(c.toLength, 1);
  // Called without a mode; the checks below expect the source colours unchanged.
  wide.copyRect({0, 0, c.toLength, 1}, row, {c.fromStart, 0, c.fromEnd, 1});
  Picture column(1, 4);
  // The column holds the same four colours as the row, so one `taken` list serves both directions
  // and a mistake in only the horizontal or only the vertical scaling shows up.
  for (int i = 0; i < 4; ++i) column.setPixel(0, i, row.pixel(i, 0));
  Picture tall(1, c.toLength);
  tall.copyRect({0, 0, 1, c.toLength}, column, {0, c.fromStart, 1, c.fromEnd});
  for (int i = 0; i < c.toLength; ++i) {
    EXPECT_EQ(wide.pixel(i, 0), row.pixel(c.taken[static_cast<size_t>(i)], 0)) << "x " << i;
    EXPECT_EQ(tall.pixel(0, i), row.pixel(c.taken[static_cast<size_t>(i)], 0)) << "y " << i;
  }
}

// The lists follow start + i * sourceLength / toLength, rounded down. For four to six, i * 4 / 6
// gives 0, 0, 1, 2, 2, 3; for the inner part, 1 + i * 2 / 4 gives 1, 1, 2, 2.
INSTANTIATE_TEST_SUITE_P(NearestNeighbour, Stretch,
                         ::testing::Values(StretchCase{"double", 0, 4, 8, {0, 0, 1, 1, 2, 2, 3, 3}},
                                           StretchCase{"half", 0, 4, 2, {0, 2}},
                                           StretchCase{"two_to_three", 0, 2, 3, {0, 0, 1}},
                                           StretchCase{"three_to_two", 0, 3, 2, {0, 1}},
                                           StretchCase{"four_to_six", 0, 4, 6, {0, 0, 1, 2, 2, 3}},
                                           StretchCase{"inner_part_doubled", 1, 3, 4, {1, 1, 2, 2}},
                                           StretchCase{"one_pixel_spread", 2, 3, 3, {2, 2, 2}},
                                           StretchCase{"four_to_one", 0, 4, 1, {0}}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// --- rectangles, clipping and the pixel correspondence, in every mode ----------------------------

struct Geometry {
  const char* name;
  // Target first, then source, in the order of `copyRect`'s own arguments; both are left, top,
  // right, bottom.
  Rect to, from;
  // The defaults serve the small table, whose rows leave these out. The wide table must give all
  // four.
  int sourceWidth = 6, sourceHeight = 5, targetWidth = 5, targetHeight = 4;
};

void PrintTo(const Geometry& g, std::ostream* os) { printName(g, os); }

// Source 6 x 5, target 5 x 4.
const Geometry kGeometries[] = {
    {"same_size_inside", {1, 1, 4, 3}, {2, 1, 5, 3}},
    {"whole_source_clipped_by_target", {0, 0, 6, 5}, {0, 0, 6, 5}},
    {"source_off_left_and_top", {0, 0, 4, 3}, {-2, -1, 2, 2}},
    {"source_off_right_and_bottom", {0, 0, 4, 4}, {4, 3, 8, 7}},
    {"target_off_left_and_top", {-2, -3, 2, 1}, {0, 0, 4, 4}},
    {"target_off_right_and_bottom", {3, 2, 7, 6}, {0, 0, 4, 4}},
    {"both_off_left_by_different_amounts", {-2, -1, 2, 5}, {-1, -3, 3, 3}},
    {"entirely_off_the_source", {0, 0, 3, 3}, {6, 0, 9, 3}},
    {"entirely_off_the_target", {5, 0, 8, 3}, {0, 0, 3, 3}},
    {"stretch_up", {0, 0, 4, 4}, {1, 1, 3, 3}},
    {"stretch_up_uneven", {0, 0, 5, 3}, {2, 1, 4, 3}},
    {"shrink", {1, 0, 3, 2}, {0, 0, 6, 5}},
    {"shrink_uneven", {0, 0, 4, 3}, {1, 0, 6, 5}},
    {"wider_and_shorter", {0, 1, 5, 2}, {3, 0, 5, 4}},
    {"stretch_source_off_left_and_top", {0, 0, 5, 4}, {-2, -1, 2, 2}},
    {"stretch_source_off_right_and_bottom", {0, 0, 5, 4}, {4, 3, 7, 5}},
    {"stretch_target_off_left_and_top", {-4, -2, 4, 4}, {0, 0, 2, 3}},
    {"stretch_target_off_right_and_bottom", {2, 1, 10, 9}, {1, 1, 5, 5}},
    {"shrink_off_every_edge", {-1, -1, 7, 6}, {-3, -2, 9, 7}},
    {"empty_target", {1, 1, 1, 3}, {0, 0, 2, 2}},
    {"empty_source", {0, 0, 2, 2}, {2, 0, 4, 0}},
    {"inverted_target", {3, 3, 1, 1}, {0, 0, 2, 2}},
    {"inverted_source", {0, 0, 2, 2}, {3, 3, 1, 1}},
};

// Rows long enough to be copied eight pixels at once, on source 60 x 7 and target 80 x 9: the
// enlarging ones read eight source pixels at a time, up to the source's right edge.
const Geometry kWideGeometries[] = {
    {"enlarge_five_to_four", {0, 0, 80, 9}, {0, 0, 64, 7}, 60, 7, 80, 9},
    {"enlarge_up_to_the_right_edge", {0, 0, 75, 9}, {13, 0, 60, 7}, 60, 7, 80, 9},
    {"enlarge_past_the_right_edge", {3, 1, 80, 8}, {40, 2, 66, 6}, 60, 7, 80, 9},
    {"enlarge_much", {0, 0, 80, 9}, {55, 0, 60, 7}, 60, 7, 80, 9},
    {"shrink_by_three", {0, 0, 20, 7}, {0, 0, 60, 7}, 60, 7, 80, 9},
    {"shrink_a_little", {1, 0, 57, 7}, {0, 0, 60, 7}, 60, 7, 80, 9},
    {"enlarge_target_off_the_left", {-9, 0, 70, 9}, {5, 0, 50, 7}, 60, 7, 80, 9},
};

// Each case pairs one geometry with one mode, so a failure names both.
class CopyRect : public ::testing::TestWithParam<std::tuple<Geometry, CopyMode>> {};

TEST_P(CopyRect, MatchesThePixelByPixelCopy) {
  const auto& [g, mode] = GetParam();
  // Source and target use different seeds, so a pixel that was wrongly copied or wrongly left
  // alone differs from the expected one.
  const Picture src = noise(g.sourceWidth, g.sourceHeight, 1);
  Picture dst = noise(g.targetWidth, g.targetHeight, 2);
  // Has to be computed before `copyRect` runs: `reference` takes `dst` by value, and Or and And
  // need the target's colours from before the copy.
  const Picture expected = reference(src, dst, g.to, g.from, mode);
  dst.copyRect(g.to, src, g.from, mode);
  EXPECT_EQ(dst, expected);
}

// googletest accepts only letters, digits and underscores in these names and requires them to be
// unique within a suite. Adding the mode keeps the four runs of one geometry apart.
std::string geometryName(const ::testing::TestParamInfo<std::tuple<Geometry, CopyMode>>& tc) {
  return std::string(std::get<0>(tc.param).name) + "_" + modeName(std::get<1>(tc.param));
}

// In `shrink_off_every_edge` 12 source columns go onto 8 starting at -1. Target column 0 maps to
// -3 + 1*12/8 = -2, outside the source, and keeps its colour; column 1 maps to -3 + 2*12/8 = 0,
// the first real source column.
INSTANTIATE_TEST_SUITE_P(Geometries, CopyRect, ::testing::Combine(::testing::ValuesIn(kGeometries), kModes), geometryName);
// In `enlarge_past_the_right_edge` 26 source columns from 40 spread over 77 target columns from 3.
// Target column 62 takes 40 + 59*26/77 = 59, the last one in the source; column 63 gives 60, so
// from there on the target must stay as it was.
INSTANTIATE_TEST_SUITE_P(WideGeometries, CopyRect, ::testing::Combine(::testing::ValuesIn(kWideGeometries), kModes),
                         geometryName);

TEST(CopyRect, ClippedStretchKeepsTheCorrespondence) {
  // Target columns -4..-1 fall off the target, 0..3 take source column 1; the left half of the
  // rows likewise. Nothing shifts to fill the part that was cut.
  const Picture src = noise(2, 2, 3);
  // The target has its own noise, so the lower two rows, which the rectangle doesn't reach, can be
  // checked for staying as they were.
  Picture dst = noise(4, 4, 4);
  const Picture before = dst;
  dst.copyRect({-4, -2, 4, 2}, src, {0, 0, 2, 2});
  // For target column 0 the offset is 4 and 4*2/8 = 1; for row 0 it is 2 and 2*2/4 = 1. Hence the
  // whole upper half shows source pixel (1, 1). Scaling only the visible part would instead start
  // again at source pixel 0.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.pixel(x, y), y < 2 ? src.pixel(1, 1) : before.pixel(x, y)) << x << "," << y;
}

// --- copies within one picture -------------------------------------------------------------------

TEST(CopyRect, NotOntoItsOwnRectangleInvertsItInPlace) {
  Picture mask = noise(6, 5, 5);
  const Picture before = mask;
  const Rect r{1, 1, 4, 3};
  // Source and target are the same object and the same rectangle, as in the second step of
  // `compose` below.
  mask.copyRect(r, mask, r, CopyMode::Not);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      EXPECT_EQ(mask.pixel(x, y), in ? ~before.pixel(x, y) & kWhite : before.pixel(x, y)) << x << "," << y;
    }
  // Inverting twice gives back the first colours, which holds because the noise has no bits above
  // the 24 that Not keeps.
  mask.copyRect(r, mask, r, CopyMode::Not);
  EXPECT_EQ(mask, before);
}

struct SelfCase {
  const char* name;
  Rect to, from;
};

void PrintTo(const SelfCase& c, std::ostream* os) { printName(c, os); }

class SelfCopy : public ::testing::TestWithParam<std::tuple<SelfCase, CopyMode>> {};

// Source and target overlap in one picture. In the case `right`, column 3 must receive the old
// column 2, which a left-to-right copy in place would already have overwritten with column 1. The
// stretched case reads pixels already covered in the same way: target columns 1 and 2 take column
// 0, and columns 3 and 4 then need the old column 1.
TEST_P(SelfCopy, ReadsTheSourceBeforeWriting) {
  const auto& [c, mode] = GetParam();
  Picture p = noise(8, 7, 6);
  const Picture before = p;
  p.copyRect(c.to, p, c.from, mode);
  // `before` stands for both the source and the target, so the expected colours come from a
  // picture that the copy hasn't touched.
  EXPECT_EQ(p, reference(before, before, c.to, c.from, mode));
}

const SelfCase kSelfCases[] = {
    {"right", {2, 1, 7, 6}, {1, 1, 6, 6}},
    {"left", {0, 1, 5, 6}, {1, 1, 6, 6}},
    {"down", {1, 2, 6, 7}, {1, 1, 6, 6}},
    {"up", {1, 0, 6, 5}, {1, 1, 6, 6}},
    {"down_right", {3, 2, 8, 7}, {1, 1, 6, 6}},
    {"up_left", {0, 0, 5, 5}, {1, 2, 6, 7}},
    {"partly_off_the_edge", {5, 4, 10, 9}, {1, 1, 6, 6}},
    {"source_partly_outside", {0, 0, 5, 5}, {-2, -1, 3, 4}},
    {"onto_itself", {1, 1, 6, 6}, {1, 1, 6, 6}},
    {"stretched_over_itself", {1, 1, 7, 7}, {0, 0, 3, 3}},
    {"shrunk_into_itself", {2, 2, 4, 4}, {0, 0, 8, 7}},
};

INSTANTIATE_TEST_SUITE_P(Overlaps, SelfCopy, ::testing::Combine(::testing::ValuesIn(kSelfCases), kModes),
                         [](const auto& tc) {
                           return std::string(std::get<0>(tc.param).name) + "_" + modeName(std::get<1>(tc.param));
                         });

// --- the masked composition of a sprite -----------------------------------------------------------

// B := (B OR NOT M) AND (P OR M) as the game does it with four copies.
void compose(Picture& background, Picture& picture, Picture& mask, const Rect& piece, const Rect& place) {
  // Must come before the mask is inverted: it turns the picture white where the mask is white and
  // leaves it alone where the mask is black. With the inverted mask it would wipe out the part to
  // be shown.
  picture.copyRect(piece, mask, piece, CopyMode::Or);
  // Inverts the mask in place, so the opaque pixels are now white and the see-through ones black.
  // The caller's mask stays that way.
  mask.copyRect(piece, mask, piece, CopyMode::Not);
  // Whitens the background under the opaque pixels only, since Or with black changes nothing.
  background.copyRect(place, mask, piece, CopyMode::Or);
  // White And a colour gives the colour. At an opaque pixel with background 0x123456 and picture
  // 0xABCDEF, the background is by now white and becomes 0xABCDEF. At a see-through pixel the
  // picture is white and 0x123456 stays. Both last copies use the same `place` and `piece`, so
  // scaling picks the same source pixel in each.
  background.copyRect(place, picture, piece, CopyMode::And);
}

// A mask with black (opaque) and white (see-through) pixels in an irregular pattern.
Picture ringMask(int w, int h) {
  Picture m(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m.setPixel(x, y, (x * 3 + y * y) % 5 < 2 ? kBlack : kWhite);
  return m;
}

struct CompositionCase {
  const char* name;
  // `piece` must lie inside the 6 x 6 picture and mask, because the test reads their pixels there
  // without a bounds check.
  Rect piece, place;
};

void PrintTo(const CompositionCase& c, std::ostream* os) { printName(c, os); }

class MaskedComposition : public ::testing::TestWithParam<CompositionCase> {};

TEST_P(MaskedComposition, ShowsThePictureWhereTheMaskIsBlack) {
  const CompositionCase& c = GetParam();
  const Picture p0 = noise(6, 6, 8), m0 = ringMask(6, 6), b0 = noise(12, 10, 9);
  // `compose` changes all three of its pictures, so it gets copies and the originals serve for the
  // expected colours.
  Picture p = p0, m = m0, b = b0;
  compose(b, p, m, c.piece, c.place);
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      uint32_t expected = b0.pixel(x, y);
      if (x >= c.place.left && x < c.place.right && y >= c.place.top && y < c.place.bottom) {
        // The same mapping as in `reference`. For the scaled-down case, target columns 4, 5, 6
        // take piece columns 0, 2, 4.
        const int sx = c.piece.left + (x - c.place.left) * c.piece.width() / c.place.width();
        const int sy = c.piece.top + (y - c.place.top) * c.piece.height() / c.place.height();
        // The mask has only black and white pixels, so what isn't black leaves the background as
        // it was.
        if (m0.pixel(sx, sy) == kBlack) expected = p0.pixel(sx, sy);
      }
      ASSERT_EQ(b.pixel(x, y), expected) << x << "," << y;
    }
  // The mask is left inverted over the piece.
  for (int y = c.piece.top; y < c.piece.bottom; ++y)
    for (int x = c.piece.left; x < c.piece.right; ++x) EXPECT_EQ(m.pixel(x, y), ~m0.pixel(x, y) & kWhite);
}

INSTANTIATE_TEST_SUITE_P(Pieces, MaskedComposition,
                         ::testing::Values(CompositionCase{"whole_square", {0, 0, 6, 6}, {0, 0, 6, 6}},
                                           CompositionCase{"piece_at_an_offset", {1, 2, 5, 6}, {7, 3, 11, 7}},
                                           CompositionCase{"scaled_up", {0, 0, 3, 3}, {2, 1, 11, 10}},
                                           CompositionCase{"scaled_down", {0, 0, 6, 6}, {4, 4, 7, 7}}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// --- the masked composition in one pass -----------------------------------------------------------

struct OnePassCase {
  const char* name;
  // There is no source size because this composition doesn't scale: one step in the target is one
  // step in the picture and in the mask, which may start at different places.
  Rect to;
  int px, py, mx, my;  // where the picture and the mask are read for the top-left corner of `to`
};

void PrintTo(const OnePassCase& c, std::ostream* os) { printName(c, os); }

// A mask of black, white and grey pixels whose rows start and end white by different amounts, so
// that skipping the white ends of a row shows when it skips too much.
Picture raggedMask(int w, int h) {
  Picture m(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The left margin is y % 3 pixels and the right one 0 on even rows and 2 on odd ones. For a
      // width of 21, row 1 is white at column 0 and at columns 19 and 20.
      const bool inside = x >= y % 3 && x < w - (y * 2) % 4;
      // The tests run in order: margin, then grey, then white holes, and black for the rest. In
      // row 1, column 1 is a white hole (1*1 % 4 == 1), column 2 is grey (3 % 3 == 0) and column 3
      // is black.
      m.setPixel(x, y, !inside ? kWhite : (x + y) % 3 == 0 ? 0x808080 : (x * y) % 4 == 1 ? kWhite : kBlack);
    }
  // Comes after the loop because it overwrites the last row's pattern.
  for (int x = 0; x < w; ++x) m.setPixel(x, h - 1, kWhite);  // a white row
  return m;
}

class OnePassComposition : public ::testing::TestWithParam<OnePassCase> {};

TEST_P(OnePassComposition, IsTheFormulaWherePictureAndMaskReach) {
  const OnePassCase& c = GetParam();
  // The picture is 20 x 7 and the mask 21 x 6, so on the right the picture ends first and at the
  // bottom the mask does. A clip against only one of them gives a wrong edge.
  const Picture p = noise(20, 7, 11), m = raggedMask(21, 6), b0 = noise(24, 10, 12);
  Picture expected = b0;
  for (int y = c.to.top; y < c.to.bottom; ++y)
    for (int x = c.to.left; x < c.to.right; ++x) {
      const int sx = c.px + x - c.to.left, sy = c.py + y - c.to.top;
      const int kx = c.mx + x - c.to.left, ky = c.my + y - c.to.top;
      // A target pixel changes only if the background, the picture and the mask all have a pixel
      // for it. In `mask_off_its_edge`, target columns 1 and 2 fall on mask columns -2 and -1, so
      // the first column that can change is 3.
      if (!inside(expected, x, y) || !inside(p, sx, sy) || !inside(m, kx, ky)) continue;
      const uint32_t b = b0.pixel(x, y), pp = p.pixel(sx, sy), mm = m.pixel(kx, ky);
      // For grey the formula mixes bits instead of choosing a side. With background 0x123456,
      // picture 0xABCDEF and mask 0x808080, the first part is 0x7F7F7F, the second 0xABCDEF, and
      // the result 0x2B4D6F.
      expected.setPixel(x, y, (b | (~mm & kWhite)) & (pp | mm));
    }
  // Both settings of the last argument must give the same picture, each starting from an unchanged
  // background.
  for (const bool byInk : {false, true}) {
    Picture b = b0;
    b.compose(c.to, p, c.px, c.py, m, c.mx, c.my, byInk);
    EXPECT_EQ(b, expected) << (byInk ? "by ink" : "every pixel");
  }
}

// The cases cut the block by the target, by the picture and by the mask in turn; `nothing_inside`
// has zero width and must change nothing.
INSTANTIATE_TEST_SUITE_P(
    Placements, OnePassComposition,
    ::testing::Values(OnePassCase{"picture_and_mask_at_one_place", {2, 1, 10, 7}, 0, 0, 0, 0},
                      OnePassCase{"a_piece_of_each", {5, 4, 9, 9}, 3, 1, 4, 0},
                      OnePassCase{"picture_read_elsewhere", {0, 0, 6, 6}, 2, 1, 0, 0},
                      OnePassCase{"target_off_left_and_top", {-3, -2, 5, 4}, 0, 0, 0, 0},
                      OnePassCase{"target_off_right_and_bottom", {15, 6, 30, 13}, 0, 0, 0, 0},
                      OnePassCase{"picture_off_its_edge", {0, 0, 8, 7}, 3, 2, 0, 0},
                      OnePassCase{"mask_off_its_edge", {1, 1, 9, 8}, 0, 0, -2, -1},
                      OnePassCase{"rows_longer_than_a_block", {1, 0, 22, 6}, 0, 0, 0, 0},
                      OnePassCase{"nothing_inside", {3, 3, 3, 8}, 0, 0, 0, 0}),
    [](const auto& tc) { return std::string(tc.param.name); });

// A mask whose rows have long stretches of black and of white between greys, and short ones, at
// different places in each row, so that every kind of run the ink is cut into meets a clipping.
Picture stretchedMask(int w, int h) {
  static const uint32_t kRow[] = {kWhite, kWhite, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack,
                                  kBlack, 0x808080, kBlack, kBlack, kWhite, 0x404040, kWhite, kWhite, kWhite,
                                  kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, 0x101010, kBlack, kBlack, kBlack,
                                  kBlack, kBlack, kBlack, kBlack, kBlack, kWhite, kWhite, kWhite};
  // Taken from the table itself, so entries can be added without touching the loop.
  constexpr int n = sizeof kRow / sizeof kRow[0];
  Picture m(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m.setPixel(x, y, kRow[(x + 5 * y) % n]);
  return m;
}

// By its ink the composition is the same as over every pixel, wherever the piece is cut.
TEST(OnePass, ByInkIsThePixelByPixelCompositionForLongRuns) {
  const Picture p = noise(48, 7, 21), m = stretchedMask(44, 6), b0 = noise(52, 9, 22);
  const Rect places[] = {{0, 0, 44, 6}, {3, 1, 40, 7}, {-5, 0, 30, 6}, {10, 2, 52, 9}, {7, 0, 15, 4}};
  // Moving the mask's start by 0, 3 or 9 cuts the same runs at other points. With the first
  // rectangle and a start of 9, the 44-column mask ends after target column 34, while the picture
  // still has pixels.
  for (const Rect& to : places)
    for (const int mx : {0, 3, 9}) {
      Picture byInk = b0, every = b0;
      byInk.compose(to, p, 1, 0, m, mx, 0, true);
      // This compares the two settings with each other only; the formula itself is checked in
      // `OnePassComposition`.
      every.compose(to, p, 1, 0, m, mx, 0, false);
      EXPECT_EQ(byInk, every) << to.left << "," << to.top << " mask from " << mx;
    }
}

// The one pass leaves the block of the four copies, which leave the picture and mask spoilt.
TEST(OnePass, LeavesTheBlockOfTheFourCopies) {
  const Picture p0 = noise(16, 16, 13), m0 = raggedMask(16, 16), b0 = noise(20, 18, 14);
  Picture p = p0, m = m0, fourCopies = b0, onePass = b0;
  // `piece` and `place` are both 12 x 13, so no scaling takes place. `compose` in one pass can't
  // scale, and the two results are comparable only for equal sizes.
  compose(fourCopies, p, m, {2, 3, 14, 16}, {5, 1, 17, 14});
  // Reads `p0` and `m0`, since the line above has changed `p` and `m`. The start (2, 3) is the
  // corner of the piece used there.
  onePass.compose({5, 1, 17, 14}, p0, 2, 3, m0, 2, 3, true);
  EXPECT_EQ(onePass, fourCopies);
}

// --- whiteness and drawing at a point -------------------------------------------------------------

class FillWhite : public ::testing::TestWithParam<Rect> {};

TEST_P(FillWhite, WhitensTheRectangleClipped) {
  const Rect& r = GetParam();
  Picture p = noise(5, 4, 10);
  // A new picture is white and this one has the size of `p`. Copying `r` onto itself from it is
  // therefore a white fill clipped to the picture, and an empty or inverted rectangle changes
  // nothing.
  Picture white(5, 4);
  const Picture expected = reference(white, p, r, r, CopyMode::Plain);
  p.fillWhite(r);
  EXPECT_EQ(p, expected);
}

// {-5, 1, 20, 2} sticks out on both sides and must whiten exactly the five pixels of row 1.
INSTANTIATE_TEST_SUITE_P(Rectangles, FillWhite,
                         ::testing::Values(Rect{1, 1, 3, 3}, Rect{0, 0, 5, 4}, Rect{-2, -1, 2, 2}, Rect{3, 2, 9, 9},
                                           Rect{-5, 1, 20, 2}, Rect{2, 2, 2, 4}, Rect{3, 3, 1, 1},
                                           Rect{6, 0, 9, 4}));

struct DrawCase {
  const char* name;
  int x, y;
};

void PrintTo(const DrawCase& c, std::ostream* os) { printName(c, os); }

class DrawAtPoint : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawAtPoint, CopiesTheWholeSourceClipped) {
  const DrawCase& c = GetParam();
  const Picture src = noise(3, 2, 11);
  Picture dst = noise(5, 4, 12);
  // The 3 and 2 are the size of `src` above and have to change with it. At (4, 3) only source
  // pixel (0, 0) lands on the 5 x 4 target.
  const Picture expected = reference(src, dst, {c.x, c.y, c.x + 3, c.y + 2}, {0, 0, 3, 2}, CopyMode::Plain);
  dst.draw(c.x, c.y, src);
  EXPECT_EQ(dst, expected);
}

INSTANTIATE_TEST_SUITE_P(Points, DrawAtPoint,
                         ::testing::Values(DrawCase{"inside", 1, 1}, DrawCase{"origin", 0, 0},
                                           DrawCase{"off_left_and_top", -1, -1}, DrawCase{"off_right_and_bottom", 4, 3},
                                           DrawCase{"beyond_the_target", 5, 0}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(DrawAtPoint, OfAPictureOntoItself) {
  Picture p = noise(6, 5, 13);
  const Picture before = p;
  // The picture overlaps its own copy: column 4 must get the old column 2, which by then may hold
  // column 0.
  p.draw(2, 1, p);
  EXPECT_EQ(p, reference(before, before, {2, 1, 8, 6}, {0, 0, 6, 5}, CopyMode::Plain));
}

// --- picture lists cut from a sheet ---------------------------------------------------------------

// A sheet 14 x 9 cut into tiles of 4: three tiles a row (two columns left over), two full rows and
// a row with one pixel of height; tiles 9 and on lie wholly below the sheet.
class SheetList : public ::testing::Test {
 protected:
  // Has to be declared before `list`, because members are initialised in declaration order and the
  // list is cut from this picture.
  const Picture sheet = noise(14, 9, 14);
  const PictureList list{sheet, 4, 11};
};

TEST_F(SheetList, CutsRowByRowLeftToRight) {
  ASSERT_EQ(list.count(), 11);
  EXPECT_EQ(list.tileSize(), 4);
  for (int n = 0; n < list.count(); ++n) {
    const Picture* t = list.tile(n);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->width(), 4);
    ASSERT_EQ(t->height(), 4);
    // Three tiles fit across 14 pixels, so tile 5 is column 2 of row 1 and starts at (8, 4).
    const int ox = 4 * (n % 3), oy = 4 * (n / 3);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        ASSERT_EQ(t->pixel(x, y), inside(sheet, ox + x, oy + y) ? sheet.pixel(ox + x, oy + y) : kWhite)
            << "picture " << n << " at " << x << "," << y;
  }
  // Tile 6 starts at (0, 8), the sheet's last row, so only its top row has sheet colours and the
  // rest is white.
  EXPECT_EQ(list.tile(6)->pixel(0, 0), sheet.pixel(0, 8));  // the partial row
  EXPECT_EQ(list.tile(6)->pixel(0, 1), kWhite);
  // A number outside 0 to 10 gives a null pointer, so a caller has to check before using the tile.
  EXPECT_EQ(list.tile(-1), nullptr);
  EXPECT_EQ(list.tile(11), nullptr);
}

TEST_F(SheetList, DrawsOpaqueAtAPointClipped) {
  Picture sheetWithBlack = sheet;
  sheetWithBlack.setPixel(5, 4, kBlack);  // picture 4 at (1, 0)
  const PictureList withBlack(sheetWithBlack, 4, 11);
  // One point keeps the tile wholly inside the 7 x 6 target; the other two cut it at the top left
  // and at the bottom right.
  for (const auto& [x, y] : {std::pair{2, 1}, std::pair{-1, -2}, std::pair{5, 4}}) {
    Picture target = noise(7, 6, 15);
    const Picture expected = reference(*withBlack.tile(4), target, {x, y, x + 4, y + 4}, {0, 0, 4, 4}, CopyMode::Plain);
    withBlack.draw(target, x, y, 4);
    EXPECT_EQ(target, expected) << x << "," << y;
  }
  Picture target = noise(7, 6, 15);
  withBlack.draw(target, 0, 0, 4);
  // The black pixel must arrive as black, unlike with `drawTransparent`, which leaves it out.
  EXPECT_EQ(target.pixel(1, 0), kBlack);
}

TEST_F(SheetList, NumbersOutsideTheListDrawNothing) {
  // -1 and 11 lie directly on either side of the valid numbers, so a bound that is off by one is
  // caught.
  for (const int n : {-1, 11, 253}) {
    Picture target = noise(7, 6, 16);
    const Picture before = target;
    list.draw(target, 0, 0, n);
    list.drawInto(target, n);
    list.drawTransparent(target, 1, 1, n);
    EXPECT_EQ(target, before) << n;
  }
}

TEST_F(SheetList, DrawIntoReplacesTheSquare) {
  // The scratch picture has the tile's size, so the comparison with the tile covers all of it.
  Picture scratch = noise(4, 4, 17);
  list.drawInto(scratch, 5);
  EXPECT_EQ(scratch, *list.tile(5));
  list.drawInto(scratch, 253);  // the item cursor's empty picture keeps what was taken before
  EXPECT_EQ(scratch, *list.tile(5));
}

TEST_F(SheetList, DrawTransparentSkipsBlack) {
  Picture s = sheet;
  s.setPixel(1, 0, kBlack);
  s.setPixel(2, 3, kBlack);
  const PictureList withBlack(s, 4, 3);
  Picture target = noise(6, 6, 18);
  const Picture before = target;
  withBlack.drawTransparent(target, 1, 2, 0);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const int tx = x - 1, ty = y - 2;
      // The tile sits at (1, 2), so its black pixels (1, 0) and (2, 3) fall on target pixels (2,
      // 2) and (3, 5), which must keep the background.
      const bool covered = tx >= 0 && tx < 4 && ty >= 0 && ty < 4 && s.pixel(tx, ty) != kBlack;
      EXPECT_EQ(target.pixel(x, y), covered ? s.pixel(tx, ty) : before.pixel(x, y)) << x << "," << y;
    }
  Picture clipped = noise(3, 3, 19);
  const Picture clippedBefore = clipped;
  // The target's corner shows tile pixel (2, 1), so clipping must move the reading place by the
  // same amount.
  withBlack.drawTransparent(clipped, -2, -1, 0);
  EXPECT_EQ(clipped.pixel(0, 0), s.pixel(2, 1));
  EXPECT_EQ(clipped.pixel(0, 2), clippedBefore.pixel(0, 2));  // black at (2, 3) of the tile
  EXPECT_EQ(clipped.pixel(2, 2), clippedBefore.pixel(2, 2));  // beyond the tile
}

TEST(PictureList, SheetNarrowerThanATileStacksTilesDownward) {
  const Picture sheet = noise(3, 8, 20);
  const PictureList list(sheet, 4, 2);
  ASSERT_EQ(list.count(), 2);
  // No whole tile fits across, as 3 / 4 is 0, so the tiles per row have to count as one. Tile 1
  // then starts at (0, 4), and its column 3, beyond the sheet, is white.
  EXPECT_EQ(list.tile(1)->pixel(2, 0), sheet.pixel(2, 4));
  EXPECT_EQ(list.tile(1)->pixel(3, 0), kWhite);
}

TEST(PictureList, NoTilesForANonPositiveSizeOrCount) {
  const Picture sheet = noise(8, 8, 21);
  EXPECT_EQ(PictureList(sheet, 0, 4).count(), 0);
  EXPECT_EQ(PictureList(sheet, 4, 0).count(), 0);
  // A negative count must give an empty list and not come back as -3, since callers loop up to
  // `count()`.
  EXPECT_EQ(PictureList(sheet, 4, -3).count(), 0);
  EXPECT_EQ(PictureList().count(), 0);
}

}  // namespace
}  // namespace qp
