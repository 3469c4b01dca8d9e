// One save and one load of slot 1, as the menu commands do them: a save over the slot's file
// (the overwrite question answered Yes), and a load with its backup write and the game's
// refresh, on a new game with the installed sprite sheets.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/headless/headless_host.h"
#include "script/newgame.h"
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

}  // namespace
