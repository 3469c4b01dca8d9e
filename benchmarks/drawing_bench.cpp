// The drawing that must stay far below a frame: the full redraw beside the least it could cost
// (the five layers written once), one cell rebuild, one hero step, one door frame, one frame of a
// collapsing wall, one monster step, the panels and the presenting of the view at an idle tick,
// on floor 1 of a new game with the installed sprite sheets.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "bench_probe.h"

#include "floor/step.h"
#include "platform/headless/headless_host.h"
#include "script/newgame.h"
#include "view/cellblock.h"
#include "view/door.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/monster_step.h"
#include "view/panels.h"
#include "view/present.h"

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

// The least a full redraw must do: every pixel of the five 624 x 448 layers written once, eight
// pixels a store as the pictures' own rows are written.
void FiveLayersWritten(benchmark::State& state) {
  using Eight = uint32_t __attribute__((vector_size(32)));
  std::vector<std::vector<uint32_t>> layers(5, std::vector<uint32_t>(624 * 448));
  uint32_t colour = 0;
  for (auto _ : state) {
    for (std::vector<uint32_t>& layer : layers) {
      const Eight v = Eight{} + ++colour;
      for (size_t x = 0; x + 8 <= layer.size(); x += 8) std::memcpy(layer.data() + x, &v, sizeof v);
      benchmark::DoNotOptimize(layer.data());
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FiveLayersWritten)->Unit(benchmark::kMicrosecond);

void CellRebuild(benchmark::State& state) {
  Game game;
  q::TQel3DKx& g = game.g;
  g.Script.top = 0;
  g.Script.push(q::skSetCell, 49, q::ccFloor);  // a cell among walls, doors and objects
  for (auto _ : state) q::rebuildLayers(g, 49, q::kabe);  // its block in all five layers
}
BENCHMARK(CellRebuild)->Unit(benchmark::kMicrosecond);

// The same with the hero beside the cell, facing it, as after a fight: his frames' blocks differ.
void CellRebuildBesideTheHero(benchmark::State& state) {
  Game game;
  q::TQel3DKx& g = game.g;
  g.cells()[60] = q::ccFloor;
  g.Status.HeroX = 5;
  g.Status.HeroY = 5;
  g.Status.Facing = q::fcUp;
  q::mhyouji(g);
  g.Script.top = 0;
  g.Script.push(q::skSetCell, 49, q::ccFloor);
  for (auto _ : state) q::rebuildLayers(g, 49, q::kabe);
}
BENCHMARK(CellRebuildBesideTheHero)->Unit(benchmark::kMicrosecond);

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

// The status panels, the item panel and the key panel, with items and keys to draw.
void PanelRedraw(benchmark::State& state) {
  Game game;
  q::TQel3DKx& g = game.g;
  for (int k = 0; k < 15; k += 2) g.Status.Items[k] = 1;
  g.Status.YellowKeys = g.Status.BlueKeys = g.Status.RedKeys = 3;
  g.Status.SwordLevel = g.Status.ShieldLevel = 2;
  q::showPanels(g);
  q::disp(g);
  const long before = bench::allocationCount();
  for (auto _ : state) {
    q::disp(g);
    q::itemdisp(g);
    q::keydisplay(g);
  }
  state.counters["allocations"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(PanelRedraw)->Unit(benchmark::kMicrosecond);

// The view presented as the idle clock does it: the two frames in turn, the hero drawn into each.
void PresentIdle(benchmark::State& state) {
  Game game;
  q::TQel3DKx& g = game.g;
  q::presentView(g, g.FrameA);
  q::presentView(g, g.FrameB);
  for (auto _ : state) {  // two ticks
    q::presentView(g, g.FrameA);
    q::presentView(g, g.FrameB);
    q::yusyahyouji1(g);
  }
}
BENCHMARK(PresentIdle)->Unit(benchmark::kMicrosecond);

// The whole view copied once: what presenting would cost without knowing what changed.
void PresentWhole(benchmark::State& state) {
  Game game;
  q::TQel3DKx& g = game.g;
  const qp::Rect view{q::TQel3DKx::ViewLeft, 0, q::TQel3DKx::ViewLeft + 550, 448};
  for (auto _ : state) g.form.Client.copyRect({125, 0, 675, 448}, g.FrameA, view);
}
BENCHMARK(PresentWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
