// The save loader fed any bytes, on a game with the installed pictures: a file is taken whole or
// refused whole, and what it takes the game draws without reading outside its tables; some of
// the files are played back, their snapshots restored and their logs replayed.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/headless/headless_host.h"
#include "script/newgame.h"
#include "shell/idle_clock.h"
#include "shell/playback.h"
#include "shell/savefile.h"
#include "shell/saveslots.h"
#include "shell/startup.h"
#include "view/floor_picture.h"

namespace {

struct Game {
  qp::HeadlessHost host;
  q::TQel3DKx g{host};
  // The Play command reads its slot and writes the backup here.
  std::filesystem::path folder = std::filesystem::path(fuzzFolder("loader")) / "savedat";
  Game() {
    q::setUpMainWindow(g);
    g.form.Memo12.Lines = {folder.string(), QUELMIRA_BUILD_INSTALL, "", "1"};
    q::loadPictureLists(g);
    g.Status.Lap = 0;
    g.Status.Continue = 0;
    q::gameover(g);
  }
};

// Whether two encodings are alike but for the status words listed, in rising order.
bool sameBut(std::span<const uint8_t> a, std::span<const uint8_t> b, std::initializer_list<size_t> words) {
  if (a.size() != b.size()) return false;
  size_t from = 0;
  for (size_t w : words) {
    const size_t at = q::TSaveFile::kStatusAt + 4 * w;
    if (std::memcmp(a.data() + from, b.data() + from, at - from) != 0) return false;
    from = at + 4;
  }
  return std::memcmp(a.data() + from, b.data() + from, a.size() - from) == 0;
}

void fail(const char* what) { fuzzFail("loader_fuzz", what); }

// The file as slot 1, its floor-2 thief freed so that most files play, played back by the Play
// command for a few ticks of the idle clock: the snapshot restored and its log replayed.
void playBack(Game& game, std::span<const uint8_t> file) {
  q::TQel3DKx& g = game.g;
  std::vector<uint8_t> bytes(file.begin(), file.end());
  constexpr size_t kThiefWall = q::TSaveFile::kTowerAt + 2 * sizeof(q::TFloorRecord) + 2 + 67;
  if (bytes.size() > kThiefWall) bytes[kThiefWall] = q::ccFloor;
  std::ofstream(game.folder / "savekx1.dat", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  q::playItem(g.form, 1).setCheckedBoth(false);
  q::playClick(g, 1);
  game.host.advance(20 * g.Timer1.interval());
  if (g.Status.PlaybackSegment != 0) q::playClick(g, 1);  // on to the next checkpoint
  game.host.advance(20 * g.Timer1.interval());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game* game = new Game;
  static std::vector<uint8_t> current = q::encodeSaveBlocks(game->g);  // the game before each run
  static unsigned run = 0;
  q::TQel3DKx& g = game->g;
  const std::span<const uint8_t> file(data, size);
  // One file in eight is played back by the Play command, from whatever game ran before.
  if (run++ % 8 == 7) {
    playBack(*game, file);
    current = q::encodeSaveBlocks(g);
    game->host.shown.clear();
    game->host.headlessAudio().log.clear();
    return 0;
  }
  // Every other file starts a playback instead of a Load.
  const bool playback = (run & 1) != 0;
  g.Status.PlaybackSegment = playback ? 1 : 0;
  const bool taken = q::loadSaveBytes(g, file);
  const std::vector<uint8_t> after = q::encodeSaveBlocks(g);
  constexpr size_t kPlaybackSegment = 173, kLoadFailed = 176, kMapChanged = 190;
  if (taken) {
    if (!sameBut(after, file, {kPlaybackSegment, kLoadFailed, kMapChanged})) fail("a taken file is not the game");
    if (g.Status.LoadFailed != 0) fail("a taken file left LoadFailed");
    if (playback) q::syokidata2(g);  // the playback's own refresh
    q::Timer1Timer(g);
    current = q::encodeSaveBlocks(g);
  } else if (!sameBut(current, after, {kPlaybackSegment, kLoadFailed}) || g.Status.LoadFailed != 1) {
    fail("a refused file changed the game");
  }
  g.Status.PlaybackSegment = 0;
  // What the host keeps of boxes and sounds grows with every run.
  game->host.shown.clear();
  game->host.headlessAudio().log.clear();
  return 0;
}
