// The route checker's replay: the recording it saves played back checkpoint by checkpoint, and a
// replay that goes its own way or stands still named where it does.
#include "route.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "playback_check.h"

using namespace q;

namespace {

// The route from its start through the first fairy's checkpoint to the next floor, then replay.
// (Saved on the fairy's own floor, the replay would still play the skeletons' music there: the
// fairy replayed leaves the music alone, the fairy met ends with the floor's.)
std::string throughTheFirstFairy() {
  std::ifstream in(QUELMIRA_SOURCE_DIR "/data/route.txt");
  std::string route, line;
  bool met = false;
  while (std::getline(in, line)) {
    route += line + "\n";
    met = met || line == "answer Button6";
    if (met && line.rfind("floor ", 0) == 0) break;
  }
  return route + "replay\n";
}

struct Replay {
  int rc;
  std::string out, err;
};

Replay check(RouteCheck& route) {
  std::istringstream in(throughTheFirstFairy());
  std::ostringstream out, err;
  const int rc = route.run(in, "route", out, err);
  return {rc, out.str(), err.str()};
}

// Once the replay has passed `index`, `change` alters the replayed game, a single time.
void atIndex(RouteCheck& route, int index, std::function<void(TQel3DKx&)> change) {
  route.onReplay = [index, change](Scenario& viewer) {
    TQel3DKx& v = *viewer.game;
    v.Timer1.OnTimer = [&v, index, change, tick = v.Timer1.OnTimer, done = false]() mutable {
      tick();
      if (!done && v.Status.PlaybackIndex > index) {
        done = true;
        change(v);
      }
    };
  };
}

TEST(RouteReplay, PlaysTheSavedRecordingBackThroughItsCheckpoints) {
  RouteCheck route;
  // The route's game is quit before the other start plays it back, as a player's program is.
  std::vector<std::string> starts;
  route.onQuit = [&](Scenario& s) { starts.push_back("quit at " + std::to_string(s.host.now() > 0)); };
  route.onReplay = [&](Scenario& s) {
    starts.push_back(std::string("replay in ") + (&s == &route.scenario() ? "the route's" : "another"));
  };
  const Replay r = check(route);
  EXPECT_EQ(starts, (std::vector<std::string>{"quit at 1", "replay in the route's"}));
  EXPECT_NE(r.out.find("replay: checkpoint 1 on floor 10 as played"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("actions played back to the end as played"), std::string::npos) << r.out;
  // The route stops short of the ending: that, and nothing of the replay, fails it.
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("the route ends before the first lap is cleared"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("replay"), std::string::npos) << r.err;
}

TEST(RouteReplay, NamesTheWordsTheReplayGetsWrong) {
  RouteCheck route;
  atIndex(route, 20, [](TQel3DKx& v) { v.Status.Gold += 7; });
  const Replay r = check(route);
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("replay: at checkpoint 1 after action"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("word 3 (Gold) is"), std::string::npos) << r.err;
}

TEST(RouteReplay, SaysWhereTheReplayStandsStill) {
  RouteCheck route;
  atIndex(route, 20, [](TQel3DKx& v) { v.Status.PlaybackWait = 1; });
  const Replay r = check(route);
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("replay: the replay stands still after code"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("index 21"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("a scene's wait held"), std::string::npos) << r.err;
}

// The comparison leaves out what a replay cannot give, at a fairy also her turn and her music,
// and names the first differences it finds.
TEST(ReplayDifference, LeavesOutOnlyWhatAReplayCannotGive) {
  TStatusBlock a{}, b{};
  TTower ta{}, tb{};
  EXPECT_EQ(replayDifference(a, ta, b, tb), "");
  b.StorySeen[13] = 1;
  b.FairyPoints = 89;
  b.MoveLogLast = 12;
  EXPECT_EQ(replayDifference(a, ta, b, tb), "");
  b.Facing = fcLeft;
  EXPECT_EQ(replayDifference(a, ta, b, tb, true), "");
  EXPECT_EQ(replayDifference(a, ta, b, tb), " word 88 (Facing) is 2, not 0;");
  b.Facing = 0;
  b.Life = 10;
  tb[7].Cells[40] = ccWall;
  tb[7].Cells[41] = ccWall;
  EXPECT_EQ(replayDifference(a, ta, b, tb, true), " word 0 (Life) is 10, not 0; floor 7 cell 40 holds 8, not 0;");
  for (int f = 10; f < 16; ++f) tb[static_cast<size_t>(f)].DownArrivalCell = 3;
  EXPECT_EQ(replayDifference(a, ta, b, tb),
            " word 0 (Life) is 10, not 0; floor 7 cell 40 holds 8, not 0; floor 10's arrival cells are 0 and 3, not 0 and 0;"
            " floor 11's arrival cells are 0 and 3, not 0 and 0; floor 12's arrival cells are 0 and 3, not 0 and 0;"
            " floor 13's arrival cells are 0 and 3, not 0 and 0; and 2 more;");
}

}  // namespace
