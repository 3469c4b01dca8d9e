// One save and one load of slot 1, as the menu commands do them: a save over the slot's file
// (the overwrite question answered Yes), and a load with its backup write and the game's
// refresh, on a new game with the installed sprite sheets. The start of a playback of the slot,
// and one replayed step and one replayed turn of it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include <unistd.h>

#include "platform/headless/headless_host.h"
#include "script/newgame.h"
#include "shell/playback.h"
#include "shell/saveslots.h"
#include "shell/startup.h"
#include "state/uilock.h"
#include "view/floor_picture.h"

namespace {

struct Game {
  qp::HeadlessHost host;
  q::TQel3DKx g{host};
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quelmira-save-bench-" + std::to_string(::getpid()));
  Game() {
    std::filesystem::create_directories(folder);
    q::setUpMainWindow(g);
    g.form.Memo12.Lines = {folder.string(), QUELMIRA_BUILD_INSTALL, "", "1"};
    q::loadPictureLists(g);
    q::gameover(g);
    g.Status.Items[q::itOrbOfHero] = 1;
    g.Tower[2].Cells[67] = q::ccFloor;  // the thief broke out: the slot can be played back
    g.StatusSnapshots[0] = g.Status;
    g.TowerSnapshots[0] = g.Tower;
    q::itemlive(g);
    q::saveClick(g, 1);
  }
  ~Game() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void SaveSlot(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    game.host.answers.push_back("yes");
    q::saveClick(game.g, 1);
  }
  game.host.shown.clear();
}
BENCHMARK(SaveSlot)->Unit(benchmark::kMicrosecond);

void LoadSlot(benchmark::State& state) {
  Game game;
  for (auto _ : state) q::loadClick(game.g, 1);
  if (game.g.Status.LoadFailed != 0) state.SkipWithError("the slot was refused");
}
BENCHMARK(LoadSlot)->Unit(benchmark::kMicrosecond);

void PlaySlot(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    q::playItem(game.g.form, 1).setCheckedBoth(false);  // a first choice each time
    q::playClick(game.g, 1);
  }
  if (game.g.Status.PlaybackSegment != 1) state.SkipWithError("the playback did not start");
}
BENCHMARK(PlaySlot)->Unit(benchmark::kMicrosecond);

// One code of the log replayed from where the playback starts: `codes` taken in turn, each
// undoing the one before.
void replay(benchmark::State& state, std::initializer_list<int> codes) {
  Game game;
  q::TQel3DKx& g = game.g;
  q::playClick(g, 1);
  int i = 0;
  for (int c : codes) g.MoveLog[static_cast<size_t>(i++)] = static_cast<int8_t>(c);
  g.Status.MoveLogLast = i - 1;
  for (auto _ : state) {
    if (g.Status.PlaybackIndex >= g.Status.MoveLogLast) g.Status.PlaybackIndex = -1;
    q::saisei(g);
    g.Script.top = 0;  // the step's resume, which the interpreter would run
  }
}

void ReplayStep(benchmark::State& state) { replay(state, {1, 4}); }  // up and down: 17 frames each
BENCHMARK(ReplayStep)->Unit(benchmark::kMicrosecond);

void ReplayTurn(benchmark::State& state) { replay(state, {9, 10}); }  // the floor turned and redrawn
BENCHMARK(ReplayTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
