// The settings file fed any bytes: the start-up takes four lines that the file holds afterwards,
// the last a number, the game takes them without reading outside what it has, and the lines
// written back read back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/headless/headless_host.h"
#include "script/newgame.h"
#include "shell/options.h"
#include "shell/saveslots.h"
#include "shell/startup.h"

namespace {

struct Game {
  qp::HeadlessHost host;
  q::TQel3DKx g{host};
  Game() {
    fuzzFolder("settings-fuzz");
    q::setUpMainWindow(g);
    g.Status.Lap = 0;
    g.Status.Continue = 0;
    q::gameover(g);
  }
};

void fail(const char* what) { fuzzFail("settings_fuzz", what); }

bool wholeNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtol(s.c_str(), &end, 10);
  return *end == '\0';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game* game = new Game;
  q::TQel3DKx& g = game->g;
  const std::string ini = q::settingsPath();
  {
    std::ofstream out(ini, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::vector<std::string> lines = q::readSettings(QUELMIRA_BUILD_INSTALL);
  if (lines.size() != 4) fail("the settings are not four lines");
  if (!wholeNumber(lines[3])) fail("the language taken is no number");
  for (const std::string& l : lines)
    if (l.find('\n') != std::string::npos) fail("a line taken holds a line break");
  const std::vector<std::string> file = q::readLines(ini);
  if (file.size() < 4 || !std::equal(lines.begin(), lines.end(), file.begin()))
    fail("the settings taken are not those the file holds");

  // The start-up's use of them: the language, the font, the slots and options of the save folder.
  g.form.Memo12.Lines = lines;
  g.Language = static_cast<int16_t>(std::strtol(lines[3].c_str(), nullptr, 10));
  g.form.font.name = lines[2];
  q::enableFoundSlots(g);
  q::readOptions(g);
  q::fontsizein(g);
  // Save Option writes them as they are; read again they are the same.
  if (q::writeLines(ini, g.form.Memo12.Lines)) fail("the settings cannot be written");
  if (q::readLines(ini) != lines) fail("the settings written read back otherwise");
  return 0;
}
