#pragma once
// Drives the real game on the headless host from a text of commands, one a line.
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/headless/headless_host.h"
#include "state/game.h"

namespace q {

class Scenario {
 public:
  Scenario();
  // Runs one command; false with `error` set when it fails.
  bool run(const std::string& line, std::string& error);
  // Runs every line of a stream; returns 0, or 1 after printing "line N: reason" to `err`.
  int runAll(std::istream& in, std::ostream& err);

  qp::HeadlessHost host;
  std::unique_ptr<TQel3DKx> game;

 private:
  friend struct ScenarioCommands;  // the commands' handlers, in scenario.cpp
  bool startGame(std::string& error);
  // Every control's and menu item's state as JSON.
  void writeState(std::ostream& out) const;
  std::string dataFolder_, saveFolder_, configFolder_;
  bool saveGiven_ = false;  // a save folder of the scenario's own, which the start-up is to read
};

}  // namespace q
