// The option file fed any bytes: every option taken is one the menus can reach or the initial
// one, the menus show what was taken, the timers keep a pace, and the file the Save Option
// command writes reads back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "platform/headless/headless_host.h"
#include "script/newgame.h"
#include "shell/options.h"
#include "shell/startup.h"

namespace {

struct Game {
  qp::HeadlessHost host;
  q::TQel3DKx g{host};
  std::string optionFile;
  // The folder comes first: fuzzFolder creates savedat and points XDG_CONFIG_HOME into it before
  // the window is set up. The first line of Memo12 must name the same savedat as optionFile, or
  // the input would not be the file read.
  Game() {
    const std::string folder = fuzzFolder("options-fuzz");
    q::setUpMainWindow(g);
    g.form.Memo12.Lines = {folder + "/savedat", QUELMIRA_BUILD_INSTALL, "Verdana", "1"};
    optionFile = folder + "/savedat/optionkx.dat";
    g.Status.Lap = 0;
    g.Status.Continue = 0;
    q::gameover(g);
  }
};

void fail(const char* what) { fuzzFail("options_fuzz", what); }

// A byte as the file holds it, or the initial option's.
bool fromFileOrInitial(uint8_t taken, const uint8_t* data, size_t size, size_t at, uint8_t initial) {
  // The size is tested before data[at] is read, so a short input is not read past its end. A file
  // even one byte short of the record must therefore yield the initial value for every byte.
  return taken == initial || (size >= sizeof(q::TOptionRecord) && taken == data[at]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One game serves all inputs, so options from the previous input are still in place; the byte
  // check below also catches one that was carried over.
  static Game* game = new Game;
  q::TQel3DKx& g = game->g;
  {
    // The block closes the stream, which puts the bytes in the file before readOptions opens it;
    // trunc removes the tail of a longer earlier input.
    std::ofstream out(game->optionFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  q::readOptions(g);
  const q::TOptionRecord o = g.Options, initial{};
  const uint8_t* taken = reinterpret_cast<const uint8_t*>(&o);
  const uint8_t* first = reinterpret_cast<const uint8_t*>(&initial);
  for (size_t at = 0; at < sizeof o; ++at)
    if (!fromFileOrInitial(taken[at], data, size, at, first[at])) fail("an option is neither the file's nor the initial one");
  // The bounds are inclusive: a panel size of 3 or 15 passes, 2 or 16 fails.
  if (o.PanelFontSize < 3 || o.PanelFontSize > 15 || o.MessageFontSize < 5 || o.MessageFontSize > 17)
    fail("a font size out of the menus' reach was taken");
  if (o.Speed < 20 || o.Speed > 60) fail("a speed out of the menus' reach was taken");
  if (o.ControlMode > 1 || o.Prologue > 1 || o.BackgroundMusic > 1 || o.WavSoundOff > 1) fail("a switch that is neither on nor off was taken");

  // Applies the options to the timers and controls, which the checks below compare with the copy
  // o.
  q::optionl1(g);
  const q::MainForm& f = g.form;
  for (const qp::Timer* t : {&g.Timer1, &g.Timer2, &g.Timer3, &g.Timer4, &g.Timer5})
    if (t->interval() <= 0) fail("a timer lost its pace");
  // WavSoundOff is inverted: 0 must show wavon1 checked.
  if (f.K5.Checked != (o.Prologue == 1) || f.BGMON1.Checked != (o.BackgroundMusic == 1) ||
      f.wavon1.Checked != (o.WavSoundOff == 0) || f.MouseControl1.Enabled != (o.ControlMode == 1) ||
      f.KeyPreview != (o.ControlMode == 1))
    fail("the menus do not show the options taken");
  if (f.Memo1.font.size != o.PanelFontSize || f.Memo11.font.size != o.MessageFontSize)
    fail("the font sizes taken are not the controls'");

  // The copy is made after the save and before the reread overwrites g.Options, so it holds what
  // the command left in memory.
  q::OptionSave1Click(g);
  const q::TOptionRecord saved = g.Options;
  q::readOptions(g);
  if (std::memcmp(&saved, &g.Options, sizeof saved) != 0) fail("the option file saved reads back otherwise");

  // The host outlives each input, so its boxes and sound log would otherwise pile up over the run.
  game->host.shown.clear();
  game->host.headlessAudio().log.clear();
  return 0;
}
