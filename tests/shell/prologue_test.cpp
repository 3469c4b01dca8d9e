// The start-up prologue on the installed game: the figure's twenty frames over the road picture,
// quickening, then the gate picture and the first game; stopped early it leaves the game alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/picture_io.h"
#include "scenario.h"
#include "shell/prologue.h"

namespace {

using namespace q;

struct Prologue : ::testing::Test {
  Scenario s;
  TQel3DKx* g = nullptr;
  std::filesystem::path data = std::filesystem::temp_directory_path() / ("quelmira-prologue-" + std::to_string(::getpid()));
  qp::Picture road, gate;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(s.run("start", error)) << error;
    ASSERT_TRUE(s.run("settle", error)) << error;
    g = s.game.get();
    // Pictures of the road and the gate of our own: every pixel of the road names its place.
    road = qp::Picture(800, 448);
    // x stays below 1024 and y below 512, so the two share no bits, and bit 20 keeps every pixel
    // from being 0. Pixel (3, 2) gets 0x100803.
    for (int y = 0; y < 448; ++y)
      for (int x = 0; x < 800; ++x) road.setPixel(x, y, static_cast<uint32_t>(1 << 20 | y << 10 | x));
    gate = qp::Picture(800, 448);
    for (uint32_t& c : gate.pixels()) c = 0x00305070;
    std::filesystem::create_directories(data / "data2");
    qp::writeBmpFile((data / "data2" / "end01c.bmp").string(), road);
    qp::writeBmpFile((data / "data2" / "end27c.bmp").string(), gate);
    g->form.Memo12.Lines[1] = data.string();
  }
  void TearDown() override { std::filesystem::remove_all(data); }
  // As the start-up starts it.
  void start() {
    g->ImageSet = 0;
    g->Timer1.setEnabled(false);
    g->Timer4.setInterval(500);
    g->Timer4.setEnabled(true);
  }
};

TEST_F(Prologue, TheFigureShrinksIntoThePictureForTwentyFramesThenTheFirstGameStarts) {
  start();
  const int64_t t0 = s.host.now();
  std::vector<int64_t> ticks;
  const qp::PictureList& list = g->ImageList1;
  while (g->Timer4.enabled() && s.host.step(t0 + 10000)) {
    // ImageSet grows with each frame, so if it still equals the number of ticks noted, this step
    // ran some other timer.
    if (g->ImageSet == static_cast<int64_t>(ticks.size())) continue;  // another timer
    ticks.push_back(s.host.now() - t0);
    if (!g->Timer4.enabled()) break;
    const int n = static_cast<int>(g->ImageSet) - 1;
    const qp::Picture& client = g->form.Client;
    const qp::Picture& picture = *list.tile(n % 2 == 0 ? 249 : 250);
    const qp::Picture& mask = *list.tile(n % 2 == 0 ? 242 : 244);
    // The lower right corner stays at (416, 423) while the size falls by one a frame: 32 at (384,
    // 391) in frame 0, 14 at (402, 409) in frame 18.
    const int size = 32 - n, left = 416 - size, top = 423 - size;
    int figure = 0;
    for (int y = 0; y < 448; ++y)
      for (int x = 0; x < 800; ++x) {
        const uint32_t bg = road.pixel(x, y), got = client.pixel(x, y);
        const bool inside = n <= 18 && x >= left && x < 416 && y >= top && y < 423;
        if (!inside) {
          ASSERT_EQ(got, bg) << "frame " << n << " at " << x << ", " << y << ": the road";
          continue;
        }
        const int sx = (x - left) * 32 / size, sy = (y - top) * 32 / size;
        const uint32_t m = mask.pixel(sx, sy);
        // Where the mask is white the road shows through, and where it is 0 the picture replaces
        // it. The source pixel is the nearest one by whole division: at size 16, offset 5 reads
        // column 10.
        ASSERT_EQ(got, (bg | (~m & qp::kWhite)) & (picture.pixel(sx, sy) | m)) << "frame " << n << " at " << x << ", " << y;
        figure += got != bg;
      }
    EXPECT_EQ(figure > 0, n <= 18) << "frame " << n << ": the figure";
  }
  // 500 ms, then 8 x 350, 7 x 250 and 5 x 150 ms.
  std::vector<int64_t> want{500};
  // The sums run 500 + 2800 = 3300, then 5050, then 5800, which makes 21 ticks for twenty frames:
  // the last one draws the gate.
  for (int i = 0; i < 20; ++i) want.push_back(want.back() + (i < 8 ? 350 : i < 15 ? 250 : 150));
  EXPECT_EQ(ticks, want);
  EXPECT_EQ(ticks.back(), 5800);
  EXPECT_FALSE(g->Timer4.enabled());
  EXPECT_FALSE(g->form.Image23.AutoSize) << "its picture sizes itself only while it runs";
  EXPECT_EQ(g->form.Client.pixel(10, 10), gate.pixel(10, 10)) << "the gate, beside the new game's floor";
  EXPECT_TRUE(g->Timer1.enabled()) << "the new game starts the idle clock";
  EXPECT_TRUE(g->form.Panel2.Visible);
  EXPECT_EQ(g->Status.Lap, 0);
}

TEST_F(Prologue, StoppedEarlyItDrawsNoMoreAndStartsNoGame) {
  start();
  // Ticks fall at 500, 850, 1200 and 1550 ms, hence the four frames.
  s.host.advance(500 + 350 * 3);
  ASSERT_EQ(g->ImageSet, 4);
  // A mark on the running game. The wait below is far longer than the 4250 ms that were left.
  g->Status.Floor = 7;
  stopPrologue(*g);
  s.host.advance(10000);
  EXPECT_EQ(g->ImageSet, 4);
  EXPECT_EQ(g->Status.Floor, 7) << "the game is left to the command that stopped it";
}

TEST_F(Prologue, WithoutItsPicturesItStillEndsInTheFirstGame) {
  g->form.Memo12.Lines[1] = (data / "nothing").string();
  start();
  // One millisecond short of the 5800 ms that the run with pictures takes.
  s.host.advance(5799);
  EXPECT_TRUE(g->Timer4.enabled());
  s.host.advance(1);
  EXPECT_FALSE(g->Timer4.enabled()) << "on time";
  EXPECT_TRUE(g->Timer1.enabled());
  EXPECT_TRUE(g->form.Panel2.Visible);
}

}  // namespace
