#pragma once
// Walks the intended route through the tower with the real game on the headless host: the real
// judgement of every move, the real battles and their arithmetic, the real keys and pick-ups.
// The route answers the game's questions with its real buttons, uses items through their icons and
// answers the boxes and windows a move opens (the ranking window after a fairy) as a player does.
// A route that ends with `replay` saves the game it played with the menu and plays the slot back
// with the game's own Play command in another start of the program, checkpoint by checkpoint.
#include <functional>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "scenario.h"
#include "shell/savefile.h"

namespace q {

class RouteCheck {
 public:
  RouteCheck();
  ~RouteCheck();
  RouteCheck(const RouteCheck&) = delete;
  RouteCheck& operator=(const RouteCheck&) = delete;
  // Runs the route; 0 when every line holds, 1 after printing "FILE:LINE: floor F, ...: reason".
  int run(std::istream& in, const std::string& name, std::ostream& out, std::ostream& err);
  // Called once the game has started, before the route's first move (a benchmark times the ticks).
  std::function<void(Scenario&)> onStart;
  // Called with the route's game as its program is quit, before the other start of the replay.
  std::function<void(Scenario&)> onQuit;
  // Called with the other start of the program once its Play command has started the replay.
  std::function<void(Scenario&)> onReplay;

  // The game the route plays, for a player who takes over where a part of the route ends: after
  // the replay, the other start's.
  Scenario& scenario() { return *scenario_; }

 private:
  bool line(const std::string& text);
  bool act(const std::string& cmd, const std::vector<std::string>& args);
  bool walkTo(int target);
  bool move(int direction);
  bool settle();

  // Checks before a move into `cell`: false with the reason when the move cannot succeed.
  bool foresee(int cell);
  bool winFight(int cell);

  // The player's answers and items.
  bool asked() const;
  bool press(qp::Button& b, const std::string& what);
  bool answer(bool yes);
  bool choose(const std::string& choice);
  bool use(const std::string& item);
  bool fly(int floor);
  // What the boxes and windows of the move took of the answers given for it.
  bool answersTaken(size_t dialogs);

  // The recording saved into the replay's slot with the menu, and played back.
  bool saveForReplay();
  bool replay();

  bool fail(const std::string& why);
  std::string where(int cell) const;
  std::string where() const;
  void arrival(const char* how);
  void note(const std::string& what);

  std::unique_ptr<Scenario> scenario_ = std::make_unique<Scenario>();
  TQel3DKx& g() const { return *scenario_->game; }
  std::ostream* out_ = nullptr;
  std::string error_;
  std::string saveFolder_;  // the game's saves and boards, a copy of the installation's
  bool started_ = false, cleared_ = false;
  bool replayAsked_ = false;               // the route's last command is replay
  std::unique_ptr<TSaveImage> recorded_;   // the game saved for it, as the file holds it
  // How long the route is: the player's actions by kind, and the floors he set foot on.
  int steps_ = 0, fights_ = 0, uses_ = 0, flights_ = 0, answers_ = 0;
  std::set<int> floors_;
  int64_t forecast_ = 0;    // the cost of the last fight foreseen
  std::string arithmetic_;  // and how it comes about
};

}  // namespace q
