// The floor picture against reviewed pictures. QUELMIRA_UPDATE_GOLDEN=1 rewrites them; look at
// every changed picture before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "floor/floor.h"
#include "platform/headless/headless_host.h"
#include "platform/picture_io.h"
#include "state/engine.h"
#include "view/view.h"

using namespace q;

namespace {

struct GoldenCase {
  const char* name;
  std::function<void(TQel3DKx&)> arrange;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

void onFloor(TQel3DKx& g, int floor) {
  g.Status.Floor = floor;
  turnwork(g);
  mhyouji(g);
  yusyahyouji1(g);
}

const GoldenCase kCases[] = {
    {"floor1_new_game", [](TQel3DKx&) {}},
    {"floor2", [](TQel3DKx& g) { onFloor(g, 2); }},
    {"floor3", [](TQel3DKx& g) { onFloor(g, 3); }},
    {"floor1_turned_once", [](TQel3DKx& g) { turnfloor(g, true); yusyahyouji1(g); }},
    {"floor1_turned_three_times",
     [](TQel3DKx& g) {
       for (int i = 0; i < 3; ++i) turnfloor(g, true);
       yusyahyouji1(g);
     }},
    {"floor15_octopus", [](TQel3DKx& g) { onFloor(g, 15); }},
};

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, FramesMatchTheReviewedPictures) {
  qp::HeadlessHost host;
  TQel3DKx g(host);
  g.form.Memo12.Lines = {QUELMIRA_INSTALL_DIR "/savedat", QUELMIRA_INSTALL_DIR, "", "1"};
  ASSERT_TRUE(loadPictureLists(g)) << "the installation's sprite sheets";
  gameover(g);
  GetParam().arrange(g);
  const bool update = std::getenv("QUELMIRA_UPDATE_GOLDEN") != nullptr;
  for (const auto& [frame, suffix] : {std::pair{&g.FrameA, "a"}, std::pair{&g.FrameB, "b"}}) {
    const std::string path = std::string(QUELMIRA_SOURCE_DIR "/tests/golden/") + GetParam().name + "_" + suffix + ".png";
    if (update) {
      ASSERT_TRUE(qp::writePngFile(path, *frame)) << path;
      continue;
    }
    qp::Picture expected;
    ASSERT_TRUE(qp::readPictureFile(path, expected)) << "missing " << path << " (QUELMIRA_UPDATE_GOLDEN=1 writes it)";
    ASSERT_EQ(expected.width(), frame->width());
    ASSERT_EQ(expected.height(), frame->height());
    int differing = 0;
    for (int y = 0; y < frame->height(); ++y)
      for (int x = 0; x < frame->width(); ++x) differing += expected.pixel(x, y) != frame->pixel(x, y);
    EXPECT_EQ(differing, 0) << path << ": pixels differ";
  }
}

INSTANTIATE_TEST_SUITE_P(Floors, Golden, ::testing::ValuesIn(kCases), [](const auto& p) { return std::string(p.param.name); });

}  // namespace
