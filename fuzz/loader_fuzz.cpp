// The save loader fed any bytes, on a game with the installed pictures: a file is taken whole or
// refused whole, and what it takes the game draws without reading outside its tables.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/headless/headless_host.h"
#include "script/newgame.h"
#include "shell/idle_clock.h"
#include "shell/savefile.h"
#include "shell/saveslots.h"
#include "shell/startup.h"
#include "view/floor_picture.h"

namespace {

struct Game {
  qp::HeadlessHost host;
  q::TQel3DKx g{host};
  Game() {
    q::setUpMainWindow(g);
    g.form.Memo12.Lines = {QUELMIRA_BUILD_INSTALL "/savedat", QUELMIRA_BUILD_INSTALL, "", "1"};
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

void fail(const char* what) {
  std::fprintf(stderr, "loader_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game* game = new Game;
  static std::vector<uint8_t> current = q::encodeSaveBlocks(game->g);  // the game before each run
  static unsigned run = 0;
  q::TQel3DKx& g = game->g;
  // Every other file starts a playback instead of a Load.
  const bool playback = (run++ & 1) != 0;
  g.Status.PlaybackSegment = playback ? 1 : 0;
  const std::span<const uint8_t> file(data, size);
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
