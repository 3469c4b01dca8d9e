// The drawing that must stay far below a frame: the full redraw, one cell rebuild, one hero step,
// one door frame, one frame of a collapsing wall and one monster step, on floor 1 of a new game
// with the installed sprite sheets.
#include <benchmark/benchmark.h>

#include <utility>

#include "floor/step.h"
#include "platform/headless/headless_host.h"
#include "script/newgame.h"
#include "view/cellblock.h"
#include "view/door.h"
#include "view/floor_picture.h"
#include "view/monster_step.h"

namespace {

struct Game {
  qp::HeadlessHost host;
  q::TQel3DKx g{host};
  Game() {
    g.form.Memo12.Lines = {QUELMIRA_BUILD_INSTALL "/savedat", QUELMIRA_BUILD_INSTALL, "", "1"};
    q::loadPictureLists(g);
    q::gameover(g);
  }
};

void FullRedraw(benchmark::State& state) {
  Game game;
  for (auto _ : state) q::mhyouji(game.g);
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMicrosecond);

void CellRebuild(benchmark::State& state) {
  Game game;
  q::TQel3DKx& g = game.g;
  g.Script.top = 0;
  g.Script.push(q::skSetCell, 49, q::ccFloor);  // a cell among walls, doors and objects
  for (auto _ : state) q::rebuildLayers(g, 49, q::kabe);  // its block in all five layers
}
BENCHMARK(CellRebuild)->Unit(benchmark::kMicrosecond);

void HeroStep(benchmark::State& state) {
  Game game;
  q::TQel3DKx& g = game.g;
  for (auto _ : state) {
    g.Status.HeroX = 5;
    g.Status.HeroY = 10;
    g.Status.Facing = q::fcUp;
    g.TargetCell = 104;
    q::idou(g);  // 17 walking frames, each shown
  }
}
BENCHMARK(HeroStep)->Unit(benchmark::kMicrosecond);

void DoorFrame(benchmark::State& state) {
  Game game;
  q::TQel3DKx& g = game.g;
  for (auto _ : state) {
    g.Script.top = 0;
    g.Script.push(q::skPause, 0, 8);
    g.Script.push(q::skDoorFrame, 93, q::dkYellowDoor);
    q::dooropen(g);
    g.cells()[93] = q::ccYellowDoor;
  }
}
BENCHMARK(DoorFrame)->Unit(benchmark::kMicrosecond);

void WallFrame(benchmark::State& state) {
  Game game;
  q::TQel3DKx& g = game.g;
  for (auto _ : state) {
    g.Script.top = 0;
    g.Script.push(q::skPause, 0, 8);
    g.Script.push(q::skDoorFrame, 17, q::dkWallCollapse);  // its block in all five layers
    q::dooropen(g);
    g.cells()[17] = q::ccCrumblingWall;
  }
}
BENCHMARK(WallFrame)->Unit(benchmark::kMicrosecond);

void MonsterStep(benchmark::State& state) {
  Game game;
  q::TQel3DKx& g = game.g;
  // Down and back up between walls, a door beside the first cell; 32 positions each, each shown.
  int from = 59, to = 70;
  g.cells()[from] = 73;
  q::mhyouji(g);
  for (auto _ : state) {
    g.Script.top = 0;
    g.Script.push(q::skMonsterStep, from, to);
    q::monidou(g);
    std::swap(from, to);
  }
}
BENCHMARK(MonsterStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
