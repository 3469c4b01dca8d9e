// The floor picture against reviewed pictures (tests/golden; see view/golden.h).
#include <gtest/gtest.h>

#include <functional>

#include "floor/turn.h"
#include "platform/headless/headless_host.h"
#include "script/newgame.h"
#include "shell/startup.h"
#include "view/floor_picture.h"
#include "view/golden.h"
#include "view/hero.h"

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
  q::setUpMainWindow(g);
  ASSERT_TRUE(golden::useInstalledSheets(g)) << "the installation's sprite sheets";
  gameover(g);
  GetParam().arrange(g);
  golden::expectMatches(std::string(GetParam().name) + "_a", g.FrameA);
  golden::expectMatches(std::string(GetParam().name) + "_b", g.FrameB);
}

INSTANTIATE_TEST_SUITE_P(Floors, Golden, ::testing::ValuesIn(kCases), [](const auto& p) { return std::string(p.param.name); });

}  // namespace
