// Seeds for the option file's fuzz run: the option files the Save Option command writes after
// the options' menu commands, into the folder named on the command line.
#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "platform/headless/headless_host.h"
#include "script/newgame.h"
#include "shell/options.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: options_seeds FOLDER\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const std::string folder = fuzzFolder("options-seeds");
  qp::HeadlessHost host;
  q::TQel3DKx g(host);
  q::setUpMainWindow(g);
  g.form.Memo12.Lines = {folder + "/savedat", folder, "Verdana", "1"};
  g.Status.Lap = 0;
  g.Status.Continue = 0;
  q::gameover(g);
  // Each seed the options after one more command than the one before.
  void (*const commands[])(q::TQel3DKx&) = {
      q::NormalOption1Click, q::KeyboardControl1Click, q::K5Click,     q::BGMON1Click, q::wavon1Click,
      q::High1Click,         q::High1Click,            q::High1Click,  q::Large1Click, q::Large1Click,
      q::Large1Click,        q::Large1Click,           q::Large1Click, q::Large1Click, q::MouseControl1Click,
      q::Low1Click,          q::Low1Click,             q::Low1Click,   q::Low1Click,   q::Low1Click,
      q::Low1Click,          q::Small1Click,           q::Small1Click, q::Small1Click, q::Small1Click,
      q::Small1Click,        q::Small1Click,           q::Small1Click, q::Small1Click, q::Small1Click};
  int n = 0;
  std::error_code ec;
  for (auto* command : commands) {
    command(g);
    q::OptionSave1Click(g);
    fs::copy_file(folder + "/savedat/optionkx.dat", std::string(argv[1]) + "/option" + std::to_string(++n) + ".dat",
                  fs::copy_options::overwrite_existing, ec);
    if (ec) return 1;
  }
  fs::remove_all(folder, ec);
  return 0;
}
