#include "soak.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "state/uilock.h"

using namespace q;

namespace {

// The soak's checks themselves: each fault it is to catch, caught.
using SoakInvariants = GameTest;

TEST_F(SoakInvariants, HoldInANewGame) { EXPECT_EQ(brokenInvariant(g), ""); }

TEST_F(SoakInvariants, CatchAWordOutOfItsRange) {
  g.Status.Facing = 5;
  EXPECT_EQ(brokenInvariant(g), "status word Facing = 5, outside 1..4");
  g.Status.Facing = fcUp;
  g.Status.MusicTrack = 3;
  EXPECT_EQ(brokenInvariant(g), "status word MusicTrack = 3, outside 5..22 or 0");
}

TEST_F(SoakInvariants, CatchTheStackPastItsBound) {
  g.Script.top = kScriptCapacity + 1;
  EXPECT_EQ(brokenInvariant(g), "the script stack's top is 30001");
  g.Script.top = 0;
  g.Script.refused = 1;
  EXPECT_EQ(brokenInvariant(g), "the script stack refused 1 pushes");
}

TEST_F(SoakInvariants, CatchALockLeftWhenNothingRuns) {
  itemdel(g);
  EXPECT_EQ(brokenInvariant(g), "the interface is locked: Option1 is disabled");
  // While a script runs, or a box waits, the lock is the game's.
  g.Timer2.setEnabled(true);
  EXPECT_EQ(brokenInvariant(g), "");
  g.Timer2.setEnabled(false);
  g.form.RichEdit1.Visible = true;
  EXPECT_EQ(brokenInvariant(g), "");
}

// The actions a seed plays, each soak on its own, setting out on the first floors.
std::vector<std::string> played(uint64_t seed, long actions) {
  Soak soak(seed, 40);
  std::string error;
  EXPECT_TRUE(soak.run(actions, error)) << error;
  return soak.lines();
}

TEST(Soak, PlaysTheSameGameFromTheSameSeed) {
  const std::vector<std::string> first = played(7, 300);
  EXPECT_EQ(played(7, 300), first);
  EXPECT_NE(played(8, 300), first);
}

// Every seed that once failed, played again a little past the action that broke.
struct FailedSeed {
  uint64_t seed;
  int routeLines;  // the most of the route its legs walked
  long actions;
  const char* fault;
};

const FailedSeed kFailedSeeds[] = {
    {8, 40, 300, "a leg cut before the route's start line set out from a game never started"},
};

void PrintTo(const FailedSeed& f, std::ostream* os) { *os << "seed " << f.seed << ": " << f.fault; }

class SoakSeeds : public ::testing::TestWithParam<FailedSeed> {};

TEST_P(SoakSeeds, PlayClean) {
  const FailedSeed& f = GetParam();
  Soak soak(f.seed, f.routeLines);
  std::string error;
  EXPECT_TRUE(soak.run(f.actions, error)) << f.fault << "\n" << error;
}

std::string seedName(const ::testing::TestParamInfo<FailedSeed>& info) {
  return "seed" + std::to_string(info.param.seed) + "_route" + std::to_string(info.param.routeLines);
}

INSTANTIATE_TEST_SUITE_P(OnceFailed, SoakSeeds, ::testing::ValuesIn(kFailedSeeds), seedName);

}  // namespace
