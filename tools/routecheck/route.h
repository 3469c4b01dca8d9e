#pragma once
// Walks the intended route through the tower with the real game on the headless host: the real
// judgement of every move, the real battles and their arithmetic, the real keys and pick-ups.
// The route answers the game's questions with its real buttons and uses items through their icons.
// Where it meets a routine the game does not have yet (the fairy), the route file says so with a
// "stub" line and the checker gives the effect that routine is to give.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "scenario.h"

namespace q {

class RouteCheck {
 public:
  // Runs the route; 0 when every line holds, 1 after printing "FILE:LINE: floor F, ...: reason".
  int run(std::istream& in, const std::string& name, std::ostream& out, std::ostream& err);
  // Called once the game has started, before the route's first move (a benchmark times the ticks).
  std::function<void(Scenario&)> onStart;

  // What the game would have done next through a routine it does not have yet; the next line of
  // the route must be the matching stub.
  enum class Due { nothing, fairy };

 private:
  bool line(const std::string& text);
  bool walkTo(int target);
  bool move(int direction);
  bool settle();
  bool stub(const std::vector<std::string>& args);

  // Checks before a move into `cell`: false with the reason when the move cannot succeed.
  bool foresee(int cell);
  bool winFight(int cell);
  // What the move into a cell of `code` on `floor` leaves owed.
  void noteDue(int code, int floor);

  // The player's answers and items.
  bool asked() const;
  bool press(qp::Button& b, const std::string& what);
  bool answer(bool yes);
  bool choose(const std::string& choice);
  bool use(const std::string& item);
  bool fly(int floor);

  // The effects of the routines still missing from the game.
  bool fairy();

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
  int64_t forecast_ = 0;    // the cost of the last fight foreseen
  std::string arithmetic_;  // and how it comes about
};

}  // namespace q
