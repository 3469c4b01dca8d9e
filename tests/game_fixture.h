#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/headless/headless_host.h"
#include "script/newgame.h"
#include "shell/startup.h"

// A new game on the headless host, as a player's first start leaves it.
struct GameTest : ::testing::Test {
  qp::HeadlessHost host;
  q::TQel3DKx g{host};

  GameTest() {
    q::setUpMainWindow(g);
    g.Status.Lap = 0;
    g.Status.Continue = 0;
    q::gameover(g);
  }
  // One tick of the interpreter through the host's clock.
  void tick() { host.advance(g.Timer2.interval()); }
  bool locked() const { return !g.form.Option1.Enabled; }
};

// A test-case name from a case's description.
inline std::string caseName(std::string n) {
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}
