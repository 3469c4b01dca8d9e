/*
 * Plays a written route through the real game, one command a line, and stops at the first line
 * whose outcome is not the one expected. run reads the whole route and hands each line to line(),
 * which deals with checks itself and passes the player's actions to act. An action clicks the
 * form's own controls or calls heromove, and settle then runs the game until it waits for the
 * player again. Moves are judged twice, by foresee beforehand and by comparing the status
 * afterwards. A closing replay command plays the recording back in a second game and compares the
 * two.
 */
#include "encounters/battle.h"
#include "floor/turn.h"
#include "route.h"
#include "encounters/orbs.h"
#include "platform/controls.h"
#include "playback_check.h"
#include "state/blows.h"
#include "shell/input.h"
#include "shell/saveslots.h"
#include "state/catalogue.h"
#include "state/uilock.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>


namespace q {

namespace {

// Counted on the scenario host's clock, the one settle reads with host.now().
constexpr int64_t kSettleLimitMs = 20 * 60 * 1000;
constexpr int kReplaySlot = 1;
constexpr int kPlayEnded = 379;  // "Play ended. ..."

// Move codes: 1 up, 2 left, 3 right, 4 down.
constexpr std::array<int, 5> kOffset = {0, -11, -1, 1, 11};

// Compares rows and columns because the difference alone misleads at the board's sides: cells 10
// and 11 differ by 1, yet one ends row 0 and the other begins row 1.
bool adjacent(int a, int b) {
  const int ra = a / 11, ca = a % 11, rb = b / 11, cb = b % 11;
  return (ra == rb && (ca - cb == 1 || cb - ca == 1)) || (ca == cb && (ra - rb == 1 || rb - ra == 1));
}

// Gives 0 when the cells are not one step apart, which walkTo takes as a way that was cut.
int directionTo(int from, int to) {
  for (int d = 1; d <= 4; ++d)
    if (from + kOffset[static_cast<size_t>(d)] == to && adjacent(from, to)) return d;
  return 0;
}

// The first command of a route line, "" for a comment or a blank.
std::string command(const std::string& text) {
  std::istringstream in(text.substr(0, text.find('#')));
  std::string cmd;
  in >> cmd;
  return cmd;
}

// Zeno is not included: whether stepping to him is a fight depends on the floor, so the callers
// test for him themselves.
bool isMonster(int code) {
  return (code >= 61 && code <= 90) || (code >= 93 && code <= 114) || code == ccDragonCore ||
         (code >= 133 && code <= 157);
}

}  // namespace

// The route's fairies save their boards: into a save folder of its own, never the installation's.
RouteCheck::RouteCheck()
    : saveFolder_((std::filesystem::temp_directory_path() / ("quelmira-route-" + std::to_string(::getpid()))).string()) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The process id keeps runs at the same time apart; a folder left behind under the same id is
  // cleared before the installed save files are copied in.
  fs::remove_all(saveFolder_, ec);
  fs::create_directories(saveFolder_, ec);
  fs::copy(fs::path(QUELMIRA_BUILD_INSTALL) / "savedat", saveFolder_, fs::copy_options::recursive, ec);
}

RouteCheck::~RouteCheck() {
  // The overload with an error code does not throw on a file system error, which in a destructor
  // would end the program.
  std::error_code ec;
  std::filesystem::remove_all(saveFolder_, ec);
}

int RouteCheck::run(std::istream& in, const std::string& name, std::ostream& out, std::ostream& err) {
  out_ = &out;
  std::vector<std::string> lines;
  for (std::string text; std::getline(in, text);) {
    // Routes with Windows line ends leave a carriage return that would stick to the last word.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    lines.push_back(text);
  }
  // The replay takes the game as it was saved before the ending, so it must be known from the start.
  for (auto it = lines.rbegin(); it != lines.rend() && !replayAsked_; ++it) {
    const std::string cmd = command(*it);
    if (!cmd.empty() && cmd != "replay") break;
    replayAsked_ = cmd == "replay";
  }
  int n = 0;
  for (const std::string& text : lines) {
    ++n;
    if (!line(text)) {
      err << name << ":" << n << ": " << error_ << "\n";
      return 1;
    }
  }
  // An answer line only queues its answer, and the check for untaken ones runs after an action.
  // Answers at the very end have no action after them and are caught here.
  if (!scenario_->host.answers.empty()) {
    err << name << ":" << n << ": " << where() << ": the route ends with answers nothing asked for\n";
    return 1;
  }
  if (!cleared_) {
    err << name << ":" << n << ": " << where() << ": the route ends before the first lap is cleared\n";
    return 1;
  }
  out << "route complete: the ending ran and the second lap began" << (replayAsked_ ? ", and its replay matched" : "") << "\n"
      << "  " << steps_ << " moves (" << fights_ << " of them fights), " << uses_ << " item uses, " << flights_ << " flights, "
      << answers_ << " answers; " << floors_.size() << " floors set foot on\n";
  return 0;
}

bool RouteCheck::line(const std::string& text) {
  std::istringstream in(text.substr(0, text.find('#')));
  std::vector<std::string> args;
  for (std::string a; in >> a;) args.push_back(a);
  if (args.empty()) return true;
  const std::string cmd = args[0];
  // Handled before the test below because it is the one command allowed after the ending.
  if (cmd == "replay") {
    if (args.size() != 1) return fail("replay: expects nothing more");
    return replay();
  }
  if (cleared_) return fail("the route goes on after the ending");
  // These only look at the game, so they are allowed while a question is open.
  const bool check = cmd == "floor" || cmd == "report" || cmd == "expect";

  if (cmd == "start") {
    if (started_) return fail("start: the route has started already");
    // The save folder is set before the start, so that the game runs on the temporary copy from
    // its first moment.
    if (!scenario_->run("save " + saveFolder_, error_) || !scenario_->run("start", error_)) return false;
    started_ = true;
    if (onStart) onStart(*scenario_);
    arrival("start");
    return true;
  }
  if (!started_) return fail("the route must begin with start");
  const bool answering = cmd == "yes" || cmd == "no" || cmd == "choose";
  if (asked() && !answering && !check) return fail("the game asks a question here: answer it with yes, no or choose");
  if (cmd == "floor") {
    if (args.size() != 2) return fail("floor: expects the floor number");
    // Compared as text, so a floor written with a leading zero does not match.
    if (std::to_string(g().Status.Floor) != args[1]) return fail("the hero is on floor " + std::to_string(g().Status.Floor) + ", not " + args[1]);
    return true;
  }
  if (cmd == "expect") {
    // The whole line goes to the scenario, which knows what can be expected; only the position is
    // added to its error.
    if (!scenario_->run(text.substr(0, text.find('#')), error_)) {
      error_ = where() + ": " + error_;
      return false;
    }
    return true;
  }
  if (cmd == "report") {
    note("report at " + where() + (g().form.Option1.Enabled ? "" : ", interface locked") +
         (g().Script.top != 0 ? ", script waiting" : ""));
    return true;
  }
  if (cmd == "answer") {
    if (args.size() < 2) return fail("answer: expects what the player answers or clicks");
    ++answers_;
    // The scenario keeps the answer for a box that the next action opens, so the line stands
    // before that action.
    return scenario_->run(text.substr(0, text.find('#')), error_);
  }
  // Counted before the action so that answersTaken can tell whether a window opened during it.
  const size_t dialogs = scenario_->host.dialogs.size();
  return act(cmd, args) && answersTaken(dialogs);
}

// A command the player acts by.
bool RouteCheck::act(const std::string& cmd, const std::vector<std::string>& args) {
  if (cmd == "to") {
    int r = -1, c = -1;
    if (args.size() != 3 || !(std::istringstream(args[1]) >> r) || !(std::istringstream(args[2]) >> c) || r < 0 || r > 10 ||
        c < 0 || c > 10)
      return fail("to: expects ROW COLUMN, each 0..10");
    return walkTo(r * 11 + c);
  }
  if (cmd == "yes" || cmd == "no" || cmd == "choose") ++answers_;
  if (cmd == "yes" || cmd == "no") return answer(cmd == "yes");
  if (cmd == "choose") return args.size() == 2 ? choose(args[1]) : fail("choose: expects life, offense, defense or cancel");
  if (cmd == "use") return args.size() == 2 ? use(args[1]) : fail("use: expects an item");
  if (cmd == "fly") {
    int floor = -1;
    if (args.size() != 2 || !(std::istringstream(args[1]) >> floor) || floor < 1 || floor > 50)
      return fail("fly: expects a floor 1..50");
    return fly(floor);
  }
  return fail("unknown command " + cmd);
}

// Over free floor, or, where there is no such way, over keys, elixirs and crystals too, which the
// hero then picks up on his way; monsters, doors and characters must each be a line of their own.
bool RouteCheck::walkTo(int target) {
  const int hero = g().Status.HeroY * 11 + g().Status.HeroX;
  if (target == hero) return fail("to: the hero stands on " + where(target) + " already");
  const uint8_t* cells = g().cells();
  // A target that is not free floor is not searched for itself: the way leads to a cell beside it,
  // and the step onto it is added at the end.
  const bool walkable = cells[target] == ccFloor;
  std::vector<int> path;
  // The second pass runs only when the first finds no way, so a pick-up is never taken merely to
  // shorten the walk.
  for (const bool pickUps : {false, true}) {
    auto free = [&](int c) { return cells[c] == ccFloor || (pickUps && cells[c] >= ccYellowKey && cells[c] <= ccBlueCrystal); };
    std::array<int, kCells> from;
    from.fill(-1);
    // The hero's cell is its own predecessor, which marks it as visited; the way back from the
    // goal ends there.
    from[static_cast<size_t>(hero)] = hero;
    std::deque<int> queue{hero};
    int goal = -1;
    while (!queue.empty() && goal < 0) {
      const int c = queue.front();
      queue.pop_front();
      if ((walkable && c == target) || (!walkable && adjacent(c, target))) goal = c;
      for (int d = 1; d <= 4 && goal < 0; ++d) {
        const int n = c + kOffset[static_cast<size_t>(d)];
        // The order matters: validCell keeps free from reading outside the board, and adjacent
        // rejects a step that wraps from one row's end to the next row.
        if (!validCell(n) || !adjacent(c, n) || from[static_cast<size_t>(n)] >= 0 || !free(n)) continue;
        from[static_cast<size_t>(n)] = c;
        queue.push_back(n);
      }
    }
    if (goal < 0) continue;
    // Leaves out the hero's own cell. If he already stands beside a target that is not floor, this
    // adds nothing and the target is the whole path.
    for (int c = goal; c != hero; c = from[static_cast<size_t>(c)]) path.insert(path.begin(), c);
    if (!walkable) path.push_back(target);
    break;
  }
  if (path.empty()) return fail("to: no way over free floor from " + where(hero) + " to " + where(target));
  const int floor = g().Status.Floor;
  for (int c : path) {
    const int at = g().Status.HeroY * 11 + g().Status.HeroX;
    // Taken from where the hero really stands, since a step may have set him elsewhere on the
    // floor.
    const int direction = directionTo(at, c);
    if (direction == 0) return fail("to: the way to " + where(target) + " was cut at " + where(c));
    if (!move(direction)) return false;
    // The rest of the path was planned for this floor and an unasked hero. Stopping early is no
    // failure; the route's next line has to fit what happened.
    if (cleared_ || g().Status.Floor != floor || asked()) break;
  }
  return true;
}

// The direction comes from directionTo, so the cell ahead is on the board. What lay there is read
// before the step, because the step changes it.
bool RouteCheck::move(int direction) {
  TStatusBlock& s = g().Status;
  const int from = s.heroCell();
  const int cell = from + kOffset[static_cast<size_t>(direction)];
  const int floor = s.Floor;
  const int code = g().cells()[cell];
  // For a fight this also sets forecast_ and arithmetic_, which are used after the step.
  if (!foresee(cell)) return false;
  // The step to Zeno on floor 50 starts the first lap's ending unrecorded, and the next lap starts
  // with an empty log: here is the last moment the recording can be saved.
  if (replayAsked_ && !recorded_ && floor == 50 && s.Lap == 0 && (code == ccZeno || code == ccZeno + 1) && !saveForReplay())
    return false;
  const int32_t keys[3] = {s.YellowKeys, s.BlueKeys, s.RedKeys};
  const int32_t life = s.Life;
  heromove(g(), direction);
  ++steps_;
  if (!settle()) return false;
  // Tested before anything else, since once the next lap has begun the status no longer belongs to
  // the step just made.
  if (s.Lap != 0) {
    cleared_ = true;
    note("the ending ran: the first lap is cleared");
    return true;
  }
  if (s.Life <= 0) return fail(where(cell) + ": the hero dies");
  // On another floor the cell number means a different place, so none of the checks below would
  // apply.
  if (s.Floor != floor) {
    arrival(code == ccStairsUp ? "up the stairs" : code == ccStairsDown ? "down the stairs" : "a scene");
    return true;
  }
  const int at = s.heroCell();
  // Floor and the codes from the yellow key to the sacred shield must let the hero onto the cell;
  // if he is elsewhere, the move was refused.
  if ((code == ccFloor || (code >= ccYellowKey && code <= ccSacredShield)) && at != cell)
    return fail(where(cell) + ": the game refused the move" + (g().form.Option1.Enabled ? "" : " (the interface is locked)"));
  if (code >= ccYellowDoor && code <= ccRedDoor) {
    // An opened door costs exactly one key of its own colour and lets the hero in.
    const int32_t now[3] = {s.YellowKeys, s.BlueKeys, s.RedKeys};
    if (now[code - 1] != keys[code - 1] - 1 || at != cell) return fail(where(cell) + ": the door did not open");
  } else if (isMonster(code) || ((code == ccZeno || code == ccZeno + 1) && floor == 49)) {
    if (at != cell || g().cells()[cell] != ccFloor) return fail(where(cell) + ": the fight did not end in a victory");
    // A magician beside the cell won may cast his spell as the hero steps in.
    if (life - s.Life < forecast_)
      return fail(where(cell) + ": the fight cost " + std::to_string(life - s.Life) + " life, its arithmetic said " +
                  std::to_string(forecast_));
    ++fights_;
    std::ostringstream line;
    line << "  fight on " << where(cell) << ": " << g().MonsterName << ", " << arithmetic_ << ", life " << life << " -> "
         << s.Life << (life - s.Life > forecast_ ? " (and a spell)" : "") << ", gold " << s.Gold;
    *out_ << line.str() << "\n";
  } else if (code == ccFairy || code == ccFairy + 1) {
    if (g().cells()[cell] != ccFloor) return fail(where(cell) + ": the fairy did not leave");
    note("the fairy's rating: " + std::to_string(s.FairyPoints) + " points, " +
         (s.FairyRank ? "rank " + std::to_string(s.FairyRank) : std::string("no rank")) + " on board " +
         std::to_string(s.FairyBoard) +
         (s.FairyRank && s.Lap == 0 ? ", the ranking shows \"" + g().Form2.memo(20 + s.FairyRank).text() + "\" there" : ""));
  } else if (life != s.Life) {
    note("after the step: life " + std::to_string(life) + " -> " + std::to_string(s.Life));
  }
  return true;
}

// Every answer given before a move is for a box or window the move opens.
bool RouteCheck::answersTaken(size_t dialogs) {
  std::deque<std::string>& left = scenario_->host.answers;
  if (!left.empty()) {
    // Copied before the queue is cleared. Clearing keeps the stale answer from reaching a later
    // box.
    const std::string first = left.front();
    left.clear();
    return fail("the answer \"" + first + "\" was given, but nothing took it" +
                (scenario_->host.dialogs.size() > dialogs ? " in the " + scenario_->host.dialogs.back() + " window" : ""));
  }
  return true;
}

// Runs timers, clicks the continue picture and presses Button1 in turn until none of them is left.
// Questions stay open, because the route must answer them.
bool RouteCheck::settle() {
  // One deadline for the whole call, not a new one for each script or message.
  const int64_t deadline = scenario_->host.now() + kSettleLimitMs;
  for (;;) {
    while (g().Timer2.enabled() || g().Timer4.enabled()) {
      if (!scenario_->host.step(deadline)) return fail("a script still runs after 20 minutes");
    }
    // The ending waits on its continue picture, a click on which goes on to the next lap.
    if (g().form.Image34.Visible && g().form.Image34.OnClick) {
      g().form.Image34.OnClick();
      // The click may have started a timer, so the timers are looked at again before Button1.
      continue;
    }
    if (!g().form.Button1.Visible || !g().form.Button1.Enabled) return true;
    g().form.Button1.OnClick();
  }
}

bool RouteCheck::fail(const std::string& why) {
  // Messages about another cell already begin with their own floor and cell; the others get the
  // hero's position. It returns false so that callers can write return fail(...).
  error_ = why.rfind("floor ", 0) == 0 ? why : where() + ": " + why;
  return false;
}

std::string RouteCheck::where(int cell) const {
  return "floor " + std::to_string(g().Status.Floor) + ", cell " + std::to_string(cell) + " (row " + std::to_string(cell / 11) +
         ", column " + std::to_string(cell % 11) + ")";
}

std::string RouteCheck::where() const { return where(g().Status.HeroY * 11 + g().Status.HeroX); }

void RouteCheck::arrival(const char* how) {
  floors_.insert(g().Status.Floor);
  *out_ << "floor " << g().Status.Floor << " (" << how << ")";
  // The empty text makes note finish the line begun above with the hero's values.
  note("");
}

void RouteCheck::note(const std::string& what) {
  const TStatusBlock& s = g().Status;
  if (!what.empty()) *out_ << "  " << what;
  *out_ << ": life " << s.Life << ", offense " << s.Offense << ", defense " << s.Defense << ", gold " << s.Gold
        << ", keys " << s.YellowKeys << " yellow " << s.BlueKeys << " blue " << s.RedKeys << " red\n";
}

// Checks a move before it is made, so that a failing route names its reason.
bool RouteCheck::foresee(int cell) {
  const TStatusBlock& s = g().Status;
  const int code = g().cells()[cell];
  static const char* kDoor[3] = {"yellow", "blue", "red"};
  if (code >= ccYellowDoor && code <= ccRedDoor) {
    const int32_t held[3] = {s.YellowKeys, s.BlueKeys, s.RedKeys};
    if (held[code - 1] <= 0) return fail(where(cell) + ": a " + std::string(kDoor[code - 1]) + " door and no " + kDoor[code - 1] + " key");
    return true;
  }
  if (isMonster(code) || ((code == ccZeno || code == ccZeno + 1) && s.Floor == 49)) return winFight(cell);
  switch (code) {
    case 0: case ccGate: case ccPrisonBars: case ccWall: case ccLava: case ccLavaVariant: case ccAltarLeft:
    case ccAltarRight: case ccAltarFrameB:
      return fail(where(cell) + ": the cell blocks the way (code " + std::to_string(code) + ")");
    case ccSecretWall: {
      static const int kSecret[][2] = {{8, 7}, {12, 10}, {16, 120}, {19, 27}};
      // On floors 30 and 41 every secret wall is let through; elsewhere only the listed cell is,
      // such as cell 10 on floor 12, which is row 0, column 10.
      bool opens = s.Floor == 30 || s.Floor == 41;
      for (const auto& [f, c] : kSecret) opens = opens || (s.Floor == f && cell == c);
      if (!opens) return fail(where(cell) + ": this secret wall hides nothing");
      return true;
    }
    // Anything else is allowed to go ahead, and move judges the result.
    default: return true;
  }
}

// The game's own arithmetic decides: the cell fight's dameiji.
bool RouteCheck::winFight(int cell) {
  const int code = g().cells()[cell];
  const int kind = monsterKind(code);
  if (kind < 0) return fail(where(cell) + ": no monster to fight (code " + std::to_string(code) + ")");
  if (code >= 115 && code <= 132 && code != ccDragonCore) return fail(where(cell) + ": only the dragon's heart can be fought");
  // The game's functions work on the monster kind held in the game, so it is set for the forecast
  // and put back on both ways out; otherwise the forecast would leave a trace in the game it is
  // checking.
  const int saved = g().MonsterKind;
  g().MonsterKind = kind;
  monswork(g());
  const std::string name = g().MonsterName;
  dameiji(g());
  // ScratchB is 1 after dameiji when the hero's blow cannot hurt the monster. There is then no
  // damage to forecast.
  if (g().ScratchB == 1) {
    g().MonsterKind = saved;
    return fail(where(cell) + ": " + name + " cannot be hurt: its defense is not below offense " +
                std::to_string(g().Status.Offense));
  }
  // After dameiji, BlockMode holds the life the fight costs and ImageSet the number of blows the
  // hero needs.
  const int64_t damage = g().BlockMode;
  forecast_ = damage;
  // Status.Lap is 0 on the first lap, so the monster's values count once there and twice on the
  // second.
  const int64_t lap = g().Status.Lap + 1;
  const TMonsterStats& m = g().MonsterTable[static_cast<size_t>(kind)];
  // The cross and the dragon slayer count the hero's blow twice in a cell fight.
  const bool twice = doubledBlow(g());
  std::ostringstream why;
  why << g().ImageSet << " blow" << (g().ImageSet == 1 ? "" : "s") << " against life " << m.Life * lap << ", "
      << std::max<int64_t>(0, m.Offense * lap - g().Status.Defense) << " a blow back (offense " << g().Status.Offense
      << (twice ? " counted twice" : "") << " against its defense " << m.Defense * lap << ", its offense " << m.Offense * lap << " against defense "
      << g().Status.Defense << ")";
  arithmetic_ = why.str();
  g().MonsterKind = saved;
  // Equal is lost too: life 100 does not survive a fight that costs 100, as it would leave 0.
  if (g().Status.Life <= damage)
    return fail(where(cell) + ": the fight with " + name + " is lost: life " + std::to_string(g().Status.Life) +
                ", the fight costs " + std::to_string(damage));
  return true;
}

// A question of a merchant or the altar, or the altar's choices, waits on the player.
bool RouteCheck::asked() const {
  const MainForm& f = g().form;
  // Button2 and Button7 are yes and no; Button39 is the first of the altar's choices.
  return f.Button2.Visible || f.Button7.Visible || f.Button39.Visible;
}

// A click on a shown, enabled button of the window, and the game run until it waits again.
bool RouteCheck::press(qp::Button& b, const std::string& what) {
  // What a player could not click must not be pressed by the route either, so a hidden or disabled
  // button is an error.
  if (!b.Visible || !b.Enabled) return fail(what + ": no " + b.name() + " to press here");
  if (b.OnClick) b.OnClick();
  return settle();
}

bool RouteCheck::answer(bool yes) {
  TStatusBlock& s = g().Status;
  const int32_t gold = s.Gold;
  if (!press(yes ? g().form.Button2 : g().form.Button7, yes ? "yes" : "no")) return false;
  // If a yes has opened the altar's choices, nothing is noted yet; choose reports the offering.
  if (yes && !g().form.Button39.Visible) note(gold != s.Gold ? "the deal, " + std::to_string(gold - s.Gold) + " gold" : "yes");
  return true;
}

bool RouteCheck::choose(const std::string& choice) {
  MainForm& f = g().form;
  static const std::pair<const char*, int> kChoices[] = {{"life", 39}, {"offense", 40}, {"defense", 41}, {"cancel", 42}};
  for (const auto& [name, button] : kChoices) {
    if (choice != name) continue;
    const int32_t gold = g().Status.Gold, altar = g().Status.AltarCount;
    if (!press(*static_cast<qp::Button*>(f.control("Button" + std::to_string(button))), "choose " + choice)) return false;
    // A change in AltarCount is the proof that the offering was taken. Cancel is expected to leave
    // it as it was.
    if (g().Status.AltarCount == altar && choice != "cancel") return fail("choose " + choice + ": the altar took no offering");
    note("offering at the altar for " + choice + ", " + std::to_string(gold - g().Status.Gold) + " gold");
    return true;
  }
  return fail("choose: expects life, offense, defense or cancel");
}

// An item of the item panel: a click on its icon, then on Use.
bool RouteCheck::use(const std::string& item) {
  static const std::pair<const char*, int> kSlots[] = {
      {"elixir", itMagicElixir}, {"mattock", itMagicMattock}, {"ball", itDestructibleBall}, {"warp", itWarpStaff},
      {"wingup", itWingUp},      {"wingdown", itWingDown},    {"crystal", itSnowCrystal},   {"key", itMagicKey},
      {"super", itSuperMagicMattock}};
  for (const auto& [name, slot] : kSlots) {
    if (item != name) continue;
    qp::Image& icon = g().form.itemIcon(slot);
    if (!icon.Visible || !icon.Enabled || !icon.OnClick) return fail("use " + item + ": its icon cannot be clicked here");
    const int floor = g().Status.Floor;
    // Clicking the icon only selects the item; Button38 must show afterwards, and pressing that is
    // the use itself.
    icon.OnClick();
    ++uses_;
    if (!g().form.Button38.Visible) return fail("use " + item + ": the item offers no use here");
    if (!press(g().form.Button38, "use " + item)) return false;
    if (g().Status.Life <= 0) return fail("use " + item + ": the hero dies");
    if (g().Status.Floor != floor) arrival(("the " + item).c_str());
    else note("use of the " + item);
    return true;
  }
  return fail("use: unknown item " + item);
}

// The orb of flying: a click on its icon, on the floor's button, then on OK.
bool RouteCheck::fly(int floor) {
  MainForm& f = g().form;
  if (!f.Image4.Visible || !f.Image4.Enabled || !f.Image4.OnClick) return fail("fly: the orb of flying cannot be clicked here");
  f.Image4.OnClick();
  if (!f.Button35.Visible) return fail("fly: the floor list did not open (the hero must stand next to stairs)");
  qp::Button& button = listButton(f, floor);
  if (!button.Visible || !button.Enabled) return fail("fly: floor " + std::to_string(floor) + " cannot be chosen");
  button.OnClick();
  ++flights_;
  if (!press(f.Button35, "fly")) return false;
  // The landing is checked as well, since a pressed OK does not prove that the flight went to the
  // chosen floor.
  if (g().Status.Floor != floor) return fail("fly: the hero landed on floor " + std::to_string(g().Status.Floor));
  arrival("the orb of flying");
  return true;
}

// The Save item of the replay's slot, the overwrite question answered; the file read back.
bool RouteCheck::saveForReplay() {
  MainForm& f = g().form;
  qp::MenuItem& item = saveItem(f, kReplaySlot);
  if (!f.GameSave1.Enabled || !item.Enabled || !item.Visible)
    return fail("replay: the game cannot be saved here" + std::string(g().Status.Items[itOrbOfHero] == 1 ? "" : ": the orb of the hero does not record"));
  const std::filesystem::path file = g().savePath(slotFileName(kReplaySlot));
  std::error_code ec;
  // The yes is queued only when the file exists. If it is still there after the click, the
  // overwrite question never came.
  if (std::filesystem::exists(file, ec)) scenario_->host.answers.push_back("yes");
  item.click();
  if (!scenario_->host.answers.empty()) {
    scenario_->host.answers.clear();
    return fail("replay: the Save did not ask to overwrite " + file.string());
  }
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  recorded_ = decodeSaveImage(bytes);
  // The file must decode and also equal, byte for byte, what the running game encodes to now.
  if (!recorded_ || bytes != encodeSaveBlocks(g())) return fail("replay: the Save did not write the game into " + file.string());
  // MoveLogLast is the index of the last entry, so 0 means one action.
  note("saved for the replay: " + std::to_string(g().Status.MoveLogLast + 1) + " actions recorded, " +
       std::to_string(g().Status.CheckpointLast) + " checkpoints");
  return true;
}

// Another start of the program on the same save folder plays the slot back with the Play item;
// at each checkpoint and at the end the replayed game must be the one saved.
bool RouteCheck::replay() {
  // Sets the error directly, since fail would put the hero's position in front of it.
  auto failed = [&](const std::string& why) {
    error_ = "replay: " + why;
    return false;
  };
  // Normally the step to Zeno has already saved the game; otherwise it is saved now.
  if (!recorded_ && !saveForReplay()) return false;
  const TSaveImage& want = *recorded_;
  // The first start is quit before the other begins: a player's two starts are never alive at once.
  if (onQuit) onQuit(*scenario_);
  // Assigning alone would build the new scenario before destroying the old one, so the old one is
  // released first.
  scenario_.reset();
  scenario_ = std::make_unique<Scenario>();
  Scenario& viewer = *scenario_;
  TQel3DKx& v = *viewer.game;
  std::string error;
  if (!viewer.run("save " + saveFolder_, error) || !viewer.run("start", error) ||
      !viewer.run("menu " + playItem(v.form, kReplaySlot).name(), error))
    return failed(error);
  if (v.Status.PlaybackSegment != 1) return failed("the Play command did not start the playback");
  // Snapshot 0 is the state the recording began with; a difference here would make every later
  // comparison meaningless.
  std::string d = replayDifference(want.StatusSnapshots[0], want.TowerSnapshots[0], v.Status, v.Tower);
  if (!d.empty()) return failed("the playback does not start where the recording started:" + d);
  if (onReplay) onReplay(viewer);
  const int32_t actions = want.Status.MoveLogLast + 1;
  auto at = [&] {
    return "after action " + std::to_string(v.Status.PlaybackIndex + 1) + " of " + std::to_string(actions) + ", on floor " +
           std::to_string(v.Status.Floor);
  };
  int reached = 0;
  const std::string stood = playBackToTheEnd(viewer, [&](int k) {
    reached = k;
    // Keeps the first difference, since later ones would mostly follow from it. The playback still
    // runs on, and the difference is reported after it.
    if (!d.empty()) return;
    d = replayDifference(want.StatusSnapshots[static_cast<size_t>(k)], want.TowerSnapshots[static_cast<size_t>(k)], v.Status,
                         v.Tower, true);
    if (!d.empty()) d = "at checkpoint " + std::to_string(k) + " " + at() + ", the replayed game differs:" + d;
    else *out_ << "  replay: checkpoint " << k << " on floor " << v.Status.Floor << " as played\n";
  });
  if (!d.empty()) return failed(d);
  if (!stood.empty()) return failed(stood);
  // The last checkpoint reached must be the last one recorded, or part of the recording was left
  // out.
  if (reached != want.Status.CheckpointLast)
    return failed("the playback passed " + std::to_string(reached) + " of the " + std::to_string(want.Status.CheckpointLast) +
                  " checkpoints");
  // A full playback has used every action and shown its closing message last.
  if (v.Status.PlaybackIndex != actions || viewer.host.shown.empty() || viewer.host.shown.back() != msg(v, kPlayEnded))
    return failed("the playback ended " + at() + " without its message");
  d = replayDifference(want.Status, want.Tower, v.Status, v.Tower);
  if (!d.empty()) return failed("at the end, " + at() + ", the replayed game differs:" + d);
  *out_ << "  replay: " << actions << " actions played back to the end as played\n";
  return true;
}

}  // namespace q
