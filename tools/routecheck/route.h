#pragma once
// Walks the intended route through the tower with the real game on the headless host: the real
// judgement of every move, the real battles and their arithmetic, the real keys and pick-ups.
// Where the route meets a routine the game does not have yet (a merchant's deal, the altar's
// choice, an old man's gift, the thief, the fairy, a scene, the checks after a battle, an item,
// the orb of flying, a spell), the route file says so with a "stub" line and the checker gives the
// effect those routines are to give.
#include <iosfwd>
#include <string>
#include <vector>

#include "scenario.h"

namespace q {

class RouteCheck {
 public:
  // Runs the route; 0 when every line holds, 1 after printing "FILE:LINE: floor F, ...: reason".
  int run(std::istream& in, const std::string& name, std::ostream& out, std::ostream& err);

  // What the game would have done next through a routine it does not have yet; the next line of
  // the route must be the matching stub.
  enum class Due { nothing, scene, thief, fairy, gift, altar, guards, puzzle };

 private:
  bool line(const std::string& text);
  bool walkTo(int target);
  bool move(int direction);
  bool settle();
  bool stub(const std::vector<std::string>& args);

  // Checks before a move into `cell`: false with the reason when the move cannot succeed.
  bool foresee(int cell);
  bool winFight(int cell, bool scripted);
  bool scriptedFight(int cell);
  // What a move met, taken before it is made.
  struct Before {
    int code, cell, floor, from;
    int32_t floor32Visited, story41;
    int cell8;
    bool puzzle;  // floor 39: this door completes the nine doors' puzzle
  };
  void afterStep(int from);
  void noteDue(const Before& b);
  bool guardRulesMatch();

  // The effects of the routines still missing from the game.
  bool deal();
  bool gift();
  bool altar(const std::string& choice);
  bool thief();
  bool fairy();
  bool scene();
  bool guards();
  bool puzzle();
  bool useItem(const std::string& item);
  bool fly(int floor);

  bool fail(const std::string& why);
  std::string where(int cell) const;
  std::string where() const;
  void arrival(const char* how);
  void note(const std::string& what);

  Scenario scenario_;
  TQel3DKx& g_ = *scenario_.game;
  std::ostream* out_ = nullptr;
  std::string error_;
  Due due_ = Due::nothing;
  bool started_ = false, cleared_ = false;
  bool merchantMet_ = false;  // the last move was into a merchant, whose offer is open
  int64_t forecast_ = 0;    // the cost of the last fight foreseen
  std::string arithmetic_;  // and how it comes about
};

}  // namespace q
