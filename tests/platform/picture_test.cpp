/*
 * Tests a picture's basics (white when new, resizing, 24-bit pixels) and `copyFrom`, which copies
 * a rectangle to a point without scaling. The copies are compared with `naiveCopy`, a plain loop
 * that reads from pictures the tested call hasn't changed. The longest test keeps a target and an
 * expected picture side by side through random changes, so a write to one has to be repeated on
 * the other. Source pictures use number patterns that show where a misplaced pixel came from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "platform/picture.h"

namespace qp {
namespace {

// Every pixel distinct, so a pixel from the wrong place shows.
Picture pattern(int w, int h, uint32_t base) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.setPixel(x, y, base + static_cast<uint32_t>(y * 256 + x));
  return p;
}

// Looks at the pixels right of `fromX` or below `fromY`, an L-shaped area, and (0, 0) covers the
// whole picture. An empty picture counts as white.
bool allWhite(const Picture& p, int fromX, int fromY) {
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x)
      if ((x >= fromX || y >= fromY) && p.pixel(x, y) != kWhite) return false;
  return true;
}

// The copy done pixel by pixel: each pixel whose place is inside both pictures.
Picture naiveCopy(const Picture& src, Picture dst, const Rect& from, int toX, int toY) {
  // An empty or inverted rectangle runs no loop and returns the target unchanged.
  for (int y = from.top; y < from.bottom; ++y)
    for (int x = from.left; x < from.right; ++x) {
      // Distances are measured from the rectangle's corner even if that lies outside the source.
      // With {-2, -1, 2, 2} going to (1, 1), source pixel (0, 0) lands on (3, 2) and not on (1,
      // 1).
      const int dx = toX + x - from.left, dy = toY + y - from.top;
      if (x >= 0 && y >= 0 && x < src.width() && y < src.height() && dx >= 0 && dy >= 0 && dx < dst.width() &&
          dy < dst.height())
        dst.setPixel(dx, dy, src.pixel(x, y));
    }
  return dst;
}

TEST(Picture, NewPicturesAreWhite) {
  const Picture p(5, 3);
  EXPECT_EQ(p.width(), 5);
  EXPECT_EQ(p.height(), 3);
  EXPECT_EQ(p.pixels().size(), 15u);
  EXPECT_TRUE(allWhite(p, 0, 0));
}

TEST(Picture, NegativeSizesAreEmpty) {
  // One negative side is enough to leave no pixels, and a picture in that state must still accept
  // `setSize`.
  Picture p(-4, 3);
  EXPECT_EQ(p.width(), 0);
  EXPECT_TRUE(p.pixels().empty());
  p.setSize(3, -1);
  EXPECT_EQ(p.height(), 0);
  EXPECT_TRUE(p.pixels().empty());
}

TEST(Picture, ResizingKeepsWhatStaysInsideAndWhitensTheRest) {
  const Picture original = pattern(4, 3, 0x10000);
  Picture p = original;
  // Both sides grow, so the old rows have to keep their columns although the width changes. The
  // new area is the L that `allWhite` checks from (4, 3).
  p.setSize(6, 5);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) ASSERT_EQ(p.pixel(x, y), original.pixel(x, y)) << x << "," << y;
  EXPECT_TRUE(allWhite(p, 4, 3));

  // Cut pixels are gone: enlarging again brings white, not the old colours.
  p.setSize(2, 2);
  EXPECT_EQ(p.pixel(1, 1), original.pixel(1, 1));
  p.setSize(4, 3);
  EXPECT_EQ(p.pixel(1, 1), original.pixel(1, 1));
  EXPECT_TRUE(allWhite(p, 2, 2));
}

TEST(Picture, PixelsHoldTwentyFourBits) {
  Picture p(1, 1);
  // The upper byte is dropped, so two pictures with the same colours compare equal whatever was
  // passed in there.
  p.setPixel(0, 0, 0xFF123456);
  EXPECT_EQ(p.pixel(0, 0), 0x00123456u);
}

// --- copyFrom between two pictures, clipped to both ------------------------------------------

struct CopyCase {
  const char* name;
  Rect from;
  // Where the corner of `from` goes, even if that corner itself is clipped away.
  int toX, toY;
};

class PictureCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(PictureCopy, MatchesThePixelByPixelCopy) {
  const CopyCase& c = GetParam();
  const Picture src = pattern(6, 5, 0x10000);
  Picture dst = pattern(5, 4, 0x20000);
  // Computed before the copy, while `dst` still holds its first colours.
  const Picture expected = naiveCopy(src, dst, c.from, c.toX, c.toY);
  dst.copyFrom(src, c.from, c.toX, c.toY);
  EXPECT_EQ(dst, expected);
}

const CopyCase kCopies[] = {
    {"inside_both", {1, 1, 3, 4}, 2, 0},
    {"whole_source_clipped_by_target", {0, 0, 6, 5}, 0, 0},
    {"source_off_left_and_top", {-2, -1, 2, 2}, 1, 1},
    {"source_off_right_and_bottom", {4, 3, 9, 8}, 0, 0},
    {"target_off_left_and_top", {0, 0, 4, 4}, -2, -3},
    {"target_off_right_and_bottom", {0, 0, 4, 4}, 3, 2},
    {"both_off_left_by_different_amounts", {-1, -3, 3, 3}, -2, -1},
    {"entirely_off_the_source", {6, 0, 9, 3}, 0, 0},
    {"entirely_off_the_target", {0, 0, 3, 3}, 5, 0},
    {"lands_left_of_the_target", {0, 0, 3, 3}, -3, 0},
    {"empty_rectangle", {2, 2, 2, 4}, 0, 0},
    {"inverted_rectangle", {3, 3, 1, 1}, 0, 0},
};

// In `both_off_left_by_different_amounts` source column x lands on x - 1 and row y on y + 2. The
// first pixel copied is therefore source (1, 0), landing on (0, 2): the target cuts the columns
// and the source cuts the rows.
INSTANTIATE_TEST_SUITE_P(Clipping, PictureCopy, ::testing::ValuesIn(kCopies),
                         [](const auto& tc) { return std::string(tc.param.name); });

// --- copyFrom again and again: only what changed is copied, the result is the whole copy -------

// A picture shown again and again: between copies the source is drawn on in every way a picture
// can be, the target is written, copies go elsewhere or come from elsewhere, the rectangle moves and
// the source is made anew in the same place. Every copy must leave what the whole copy leaves.
TEST(RepeatedCopy, LeavesWhatTheWholeCopyLeaves) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The generator gives the same numbers for the same seed, so the seed and step in a failure
    // message lead back to the same sequence in the same build.
    std::mt19937 rng(seed);
    auto any = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    // The corner ranges from -2 to one past the far edge, and the size is at least 1. Rectangles
    // are therefore not empty, but may stick out or miss the picture.
    auto rect = [&](int w, int h) {
      const int l = any(w + 4) - 2, t = any(h + 4) - 2;
      return Rect{l, t, l + 1 + any(w), t + 1 + any(h)};
    };
    // Held in an optional so that `emplace` can destroy the picture and build another in the same
    // storage. The address then stays the same while the contents differ, so an address alone
    // can't tell whether the source is unchanged.
    std::optional<Picture> source;
    source.emplace(pattern(12, 9, 0x10000));
    // `expected` starts equal to `target` and from then on is changed only by `setPixel` and
    // `naiveCopy`.
    Picture target = pattern(10, 8, 0x20000), expected = target, elsewhere(12, 9);
    const Picture paint = pattern(12, 9, 0x50000), other = pattern(12, 9, 0x60000);
    Rect from{1, 1, 9, 7};
    int toX = 1, toY = 0;
    for (int step = 0; step < 200; ++step) {
      Picture& src = *source;
      switch (any(12)) {
        case 0: src.setPixel(any(src.width()), any(src.height()), rng()); break;
        case 1: src.copyRect(rect(12, 9), paint, rect(12, 9), static_cast<CopyMode>(any(4))); break;
        case 2: src.fillWhite(rect(12, 9)); break;
        case 3: src.compose(rect(12, 9), paint, any(6), any(6), other, any(6), any(6), any(2) == 1); break;
        case 4: src.pixels()[static_cast<size_t>(any(12 * 9))] = rng() & kWhite; break;
        case 5: src = any(2) ? other : paint; break;
        case 6: src.setSize(12 - any(3), 9 + any(2) - 1); break;
        case 7: {
          const int x = any(10), y = any(8);
          const uint32_t c = rng();
          target.setPixel(x, y, c);
          // The same colour goes into both pictures. The next copy must overwrite it if it lies in
          // the copied area, even when the source hasn't changed there.
          expected.setPixel(x, y, c);
          break;
        }
        // Changes neither `target` nor `expected`, so the next copy to `target` must still bring
        // whatever it lacks, although the source has been copied elsewhere meanwhile.
        case 8: elsewhere.copyFrom(src, from, 0, 0); break;
        case 9:
          // Puts another picture's pixels where the source's were, so the next copy from the
          // source has to restore the whole area.
          target.copyFrom(other, from, toX, toY);
          expected = naiveCopy(other, expected, from, toX, toY);
          break;
        case 10:
          from = rect(12, 9);
          toX = any(6) - 2;
          toY = any(6) - 2;
          break;
        case 11: source.emplace(pattern(12, 9, 0x70000 + static_cast<uint32_t>(step))); break;
      }
      // About half of the steps end without a copy, so several changes can pile up before the next
      // one.
      if (any(2)) continue;
      target.copyFrom(*source, from, toX, toY);
      expected = naiveCopy(*source, expected, from, toX, toY);
      // Compares the whole picture, so a pixel wrongly written outside the copied area fails too.
      ASSERT_EQ(target, expected) << "step " << step;
    }
  }
}

// --- copyFrom within one picture onto an overlapping rectangle -------------------------------

struct Shift {
  const char* name;
  int dx, dy;
};

class PictureSelfCopy : public ::testing::TestWithParam<Shift> {};

TEST_P(PictureSelfCopy, CopiesAsIfFromAnUntouchedPicture) {
  const Shift& s = GetParam();
  Picture p = pattern(8, 7, 0x30000);
  const Picture before = p;
  // The square leaves at least one pixel free on all sides of the 8 x 7 picture, so one-pixel
  // shifts aren't clipped. A shift of (4, 3) is, with only columns 5 to 7 and rows 4 to 6 written.
  const Rect from{1, 1, 6, 6};
  p.copyFrom(p, from, from.left + s.dx, from.top + s.dy);
  EXPECT_EQ(p, naiveCopy(before, before, from, from.left + s.dx, from.top + s.dy));
}

// Opposite directions need opposite orders when copying in place. Going down, row 3 needs the old
// row 2 before row 1 replaces it, so the lower rows must go first; going up it is the reverse.
INSTANTIATE_TEST_SUITE_P(Overlaps, PictureSelfCopy,
                         ::testing::Values(Shift{"right", 1, 0}, Shift{"left", -1, 0}, Shift{"down", 0, 1},
                                           Shift{"up", 0, -1}, Shift{"down_right", 2, 1},
                                           Shift{"up_left", -1, -2}, Shift{"down_left", -2, 1},
                                           Shift{"up_right", 3, -1}, Shift{"onto_itself", 0, 0},
                                           Shift{"partly_off_the_edge", 4, 3}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace qp
