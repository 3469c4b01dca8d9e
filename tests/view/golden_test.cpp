// The floor picture against reviewed pictures (tests/golden; see view/golden.h).
#include <gtest/gtest.h>

#include <functional>

#include "floor/turn.h"
#include "platform/headless/headless_host.h"
#include "script/interpreter.h"
#include "script/newgame.h"
#include "shell/startup.h"
#include "view/floor_picture.h"
#include "view/golden.h"
#include "view/hero.h"
#include "view/view_fixture.h"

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

// A new game drawn with the installation's sprite sheets.
void newGameOfInstalledSheets(TQel3DKx& g) {
  q::setUpMainWindow(g);
  ASSERT_TRUE(golden::useInstalledSheets(g)) << "the installation's sprite sheets";
  gameover(g);
}

TEST_P(Golden, FramesMatchTheReviewedPictures) {
  qp::HeadlessHost host;
  TQel3DKx g(host);
  ASSERT_NO_FATAL_FAILURE(newGameOfInstalledSheets(g));
  GetParam().arrange(g);
  golden::expectMatches(std::string(GetParam().name) + "_a", g.FrameA);
  golden::expectMatches(std::string(GetParam().name) + "_b", g.FrameB);
}

INSTANTIATE_TEST_SUITE_P(Floors, Golden, ::testing::ValuesIn(kCases), [](const auto& p) { return std::string(p.param.name); });

// The vampire forms out of his bats over the floor and, at the scene's last frame, stands on his
// cell as a full redraw draws him: no box of another colour around him.
TEST(VampireAppearance, EndsAsTheFullRedrawDrawsHim) {
  qp::HeadlessHost host;
  TQel3DKx g(host);
  ASSERT_NO_FATAL_FAILURE(newGameOfInstalledSheets(g));
  onFloor(g, 20);
  // The scene's cells, changed at once while the picture still shows the bats.
  auto& cells = g.Tower[20].Cells;
  for (int c : {48, 49, 50, 59, 61, 70, 71, 72}) cells[static_cast<size_t>(c)] = ccFloor;
  cells[60] = ccVampire;
  for (int16_t f = 1; f <= 32; ++f) {
    g.Script.top = 0;
    g.Script.push(skPause, 0, 0);
    g.Script.push(skSubCommand, ssVampireFrame, f);
    stackwork(g);
  }
  const qp::Rect box = viewtest::boxOf(60);
  const qp::Picture shownA = viewtest::crop(g.FrameA, box), shownB = viewtest::crop(g.FrameB, box);
  mhyouji(g);
  EXPECT_TRUE(shownA == viewtest::crop(g.FrameA, box));
  EXPECT_TRUE(shownB == viewtest::crop(g.FrameB, box));
}

}  // namespace
