#pragma once
// A seeded random player on the headless host: keys, clicks on the floor and the item icons,
// answers, the buttons of the boxes and turns, and the menu commands, with the game's invariants
// checked after every action. Each leg of its play sets out from a point of the intended route,
// which the route checker walks there first, so that the play reaches the whole tower.
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "route.h"
#include "scenario.h"

namespace q {

// What must hold after any action: every status word in its range, the script stack in its
// bound, and the interface unlocked once nothing runs and no box waits. "" when all holds.
std::string brokenInvariant(TQel3DKx& g);

class Soak {
 public:
  // Actions in one leg of the play.
  static constexpr long kLeg = 10000;

  // A player with a save folder and settings of his own (removed again at the end), whose legs
  // set out after at most `routeLines` lines of the route (all of it when negative).
  explicit Soak(uint64_t seed, int routeLines = -1);
  ~Soak();
  Soak(const Soak&) = delete;
  Soak& operator=(const Soak&) = delete;

  // Plays `actions` more actions; false at the first that breaks an invariant or that the driver
  // refuses, with the seed, the action's number and line and what broke in `error`.
  bool run(long actions, std::string& error);
  // Every line played so far, as the scenario driver takes them; a leg's start is a comment that
  // names the lines of the route walked first.
  const std::vector<std::string>& lines() const { return lines_; }
  // What the play came to: saves and loads checked, the floors stood on.
  struct Reach {
    long saves = 0, loads = 0;
    std::set<int> floors;
  };
  const Reach& reach() const { return reach_; }

 private:
  // A new game, started as a player's first start leaves it, and walked along the route as far as
  // the seed picks.
  bool startLeg(std::string& error);
  Scenario& scenario() { return route_->scenario(); }
  std::string nextAction();
  std::string checkSave(int slot, const std::vector<uint8_t>& before);
  std::string checkLoad(int slot);

  uint64_t seed_;
  std::mt19937_64 random_;
  std::string folder_, oldConfig_;
  bool hadConfig_ = false;
  std::vector<std::string> routeLines_;
  std::unique_ptr<RouteCheck> route_;
  long played_ = 0;
  int walked_ = 0;  // lines of the route the leg walked first
  struct Shadow;
  std::unique_ptr<Shadow> shadow_;  // a second game that each save is loaded into
  std::vector<std::vector<uint8_t>> saved_;  // slot 1..8's bytes as the soak saved them
  std::vector<std::string> lines_;
  std::vector<std::string> planned_;
  Reach reach_;  // the player's next actions, decided already
};

}  // namespace q
