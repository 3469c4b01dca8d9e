// The full redraw draws its layers band by band: the pixels are those of drawing each cell at once.
#include <array>
#include <string>

#include "view/floor_picture.h"
#include "view/view_fixture.h"

namespace {

using namespace viewtest;

struct FloorPictureTest : ViewTest {
  // The full redraw done the plain way, each drawing at once: background, grid, the layers copied,
  // then every cell with mhyoujiwork.
  std::array<qp::Picture, 5> drawnAtOnce() {
    g.FrameA.setSize(624, 448);
    for (int i = 0; i < 14; ++i)
      for (int j = 0; j < 20; ++j) drawPicture(g, g.FrameA, g.Status.Lap == 0 ? 196 : 13, 32 * j, 32 * i);
    for (int i = 0; i <= 12; ++i)
      for (int j = 0; j <= 12; ++j) drawPicture(g, g.FrameA, 5, 208 + 32 * i - 16 * j, 32 * j);
    g.FrameB = g.FrameA;
    g.FloorLayer = g.FrameA;
    for (int n = 1; n <= kCells; ++n) mhyoujiwork(g, n);
    return snapshot(g);
  }
  // The registers and scratch sizes a redraw leaves.
  std::string leftOver() {
    const auto r = [](const qp::Rect& x) {
      return std::to_string(x.left) + "," + std::to_string(x.top) + "," + std::to_string(x.right) + "," +
             std::to_string(x.bottom);
    };
    return std::to_string(g.DrawX) + " " + std::to_string(g.DrawY) + " " + std::to_string(g.DrawCell) + " " +
           std::to_string(g.DrawCode) + " " + std::to_string(g.ImageIndex) + " " + std::to_string(g.MaskIndex) + " " +
           std::to_string(g.FrameOffset) + " " + std::to_string(g.ImageSet) + " " + r(g.PieceRect) + " " +
           r(g.PlaceRect) + " " + std::to_string(g.BlockBitmap.width()) + "x" + std::to_string(g.BlockBitmap.height());
  }
};

TEST_F(FloorPictureTest, BandsGiveTheLayersOfDrawingEachCellAtOnce) {
  constexpr const char* kKinds = "####ws..e0YBRG||mmmMk$Lopu";
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    randomFloor(seed, kKinds);
    g.cells()[seed * 13] = static_cast<uint8_t>(97 + seed);  // a piece of a big monster
    g.Status.Rotation = static_cast<int>(seed % 4);
    g.Status.Lap = seed % 2 ? 0 : 29;
    const std::array<qp::Picture, 5> atOnce = drawnAtOnce();
    const std::string registers = leftOver();
    // What the layers held before, or their size as a reset leaves the frames, shows nowhere.
    for (int i = 0; i < 5; ++i) {
      qp::Picture& layer = *layers(g)[i];
      if (seed % 3 == 0) {
        layer.setSize(635, 448);
        for (int y = 0; y < 448; y += 2)
          for (int x = 0; x < 635; x += 3) layer.setPixel(x, y, 0x00A05010u + static_cast<uint32_t>(x * y));
      } else {
        layer.fillWhite({0, 0, 624, 448});
      }
    }
    mhyouji(g);
    for (int i = 0; i < 5; ++i) {
      const Difference d = differences(*layers(g)[i], atOnce[i]);
      EXPECT_EQ(d.count, 0) << kLayerName[i] << ": " << d.text();
    }
    EXPECT_EQ(leftOver(), registers);
  }
}

}  // namespace
