#include "soak.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>

#include "encounters/orbs.h"
#include "script/newgame.h"
#include "shell/idle_clock.h"
#include "shell/savefile.h"
#include "shell/saveslots.h"
#include "shell/startup.h"
#include "state/status_names.h"
#include "view/floor_picture.h"

namespace q {

namespace fs = std::filesystem;

namespace {

constexpr int kMusicTrackWord = 90, kLoadFailedWord = 176;
constexpr int kListButtons = 50;

// Shown and enabled, and so is every control it lies on: what a player can click.
bool reachable(const qp::Control* c) {
  for (; c; c = c->Parent)
    if (!c->Visible || !c->Enabled) return false;
  return true;
}
bool reachable(const qp::MenuItem* m) {
  for (; m; m = m->Parent)
    if (!m->Visible || !m->Enabled) return false;
  return true;
}

// A box that waits on the player: the message window and its buttons, the item prompt, the
// altar's choices, the orbs' lists, the monster list, the ending's pictures.
bool boxOpen(TQel3DKx& g) {
  MainForm& f = g.form;
  for (const qp::Control* c : std::initializer_list<const qp::Control*>{
           &f.RichEdit1, &f.Button1, &f.Button2, &f.Button7, &f.Button35, &f.Button36, &f.Button37, &f.Button38,
           &f.Button39, &f.Button40, &f.Button41, &f.Button42, &f.Panel1, &f.Image21, &f.Image34})
    if (c->Visible) return true;
  for (int n = 1; n <= kListButtons; ++n)
    if (listButton(f, n).Visible) return true;
  return false;
}

bool running(const TQel3DKx& g) { return g.Timer2.enabled() || g.Timer4.enabled() || g.Timer5.enabled(); }

// The slot 1..8 a Save or Load item (or its twin) names: Save11 .. Save81, Load11p; else 0.
int slotOf(const std::string& line, const char* item) {
  const std::string prefix = std::string("menu ") + item;
  if (line.compare(0, prefix.size(), prefix) != 0 || line.size() < prefix.size() + 2) return 0;
  const char n = line[prefix.size()];
  return n >= '1' && n <= '8' && line[prefix.size() + 1] == '1' ? n - '0' : 0;
}

std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first status word in which two encodings differ, but for the words listed; -1 when none.
int firstDifferentWord(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, std::initializer_list<int> but) {
  for (int w = 0; w < TStatusBlock::kWords; ++w) {
    bool skipped = false;
    for (int x : but) skipped = skipped || x == w;
    const size_t at = TSaveFile::kStatusAt + 4 * static_cast<size_t>(w);
    if (!skipped && (a.size() < at + 4 || b.size() < at + 4 || !std::equal(&a[at], &a[at] + 4, &b[at])))
      return w;
  }
  return -1;
}

// Whether two encodings are alike outside the status block's words listed; what differs, or "".
std::string difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, std::initializer_list<int> but) {
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  const size_t statusEnd = TSaveFile::kStatusAt + TSaveFile::kStatusSize;
  if (!std::equal(a.begin(), a.begin() + TSaveFile::kStatusAt, b.begin())) return "the tower";
  if (!std::equal(a.begin() + statusEnd, a.end(), b.begin() + statusEnd)) return "the snapshots or the move log";
  const int w = firstDifferentWord(a, b, but);
  return w < 0 ? "" : "status word " + statusWordName(w);
}


// The keys that walk the hero over free floor to a cell beside something on the floor (a key, a
// door, a monster, stairs, a character) and step into it; none when nothing lies within reach.
std::vector<std::string> walkToSomething(TQel3DKx& g, std::mt19937_64& random) {
  static const std::pair<int, const char*> kSteps[4] = {{-11, "key Up"}, {11, "key Down"}, {-1, "key Left"}, {1, "key Right"}};
  const uint8_t* cells = g.cells();
  const int from = g.Status.heroCell();
  std::vector<int> came(121, -1);
  std::vector<int> queue = {from}, ends;
  came[static_cast<size_t>(from)] = from;
  for (size_t i = 0; i < queue.size(); ++i) {
    const int at = queue[i];
    for (const auto& [offset, key] : kSteps) {
      const int to = at + offset;
      if (to < 0 || to > 120 || ((offset == 1 || offset == -1) && to / 11 != at / 11)) continue;
      if (came[static_cast<size_t>(to)] >= 0) continue;
      came[static_cast<size_t>(to)] = at;
      const int code = cells[to];
      if (code == ccFloor) queue.push_back(to);
      else if (code != ccWall && code != 0) ends.push_back(to);
    }
  }
  if (ends.empty()) return {};
  int at = ends[std::uniform_int_distribution<size_t>(0, ends.size() - 1)(random)];
  std::vector<std::string> keys;
  for (; at != from; at = came[static_cast<size_t>(at)])
    for (const auto& [offset, key] : kSteps)
      if (at - came[static_cast<size_t>(at)] == offset) keys.insert(keys.begin(), key);
  return keys;
}
}  // namespace

std::string brokenInvariant(TQel3DKx& g) {
  const TStatusBlock& s = g.Status;
  for (int w = 0; w < TStatusBlock::kWords; ++w) {
    const TWordRange r = statusWordRange(w);
    if (!r.holds(s.word(w)))
      return "status word " + statusWordName(w) + " = " + std::to_string(s.word(w)) + ", outside " +
             std::to_string(r.min) + ".." + std::to_string(r.max) + (r.orZero ? " or 0" : "");
  }
  if (g.Script.top < 0 || g.Script.top > kScriptCapacity)
    return "the script stack's top is " + std::to_string(g.Script.top);
  if (g.Script.refused != 0) return "the script stack refused " + std::to_string(g.Script.refused) + " pushes";
  // Nothing runs and nothing waits on the player: every command a player has is open to him.
  const bool idle = !running(g) && g.Script.top == 0 && s.PlaybackSegment == 0 && s.PlaybackLock == 0 &&
                    s.Items[itOrbOfHero] != 2 && !boxOpen(g);
  if (!idle) return "";
  const MainForm& f = g.form;
  for (const qp::MenuItem* m : {&f.Option1, &f.GameLoad1, &f.HighScore1})
    if (!m->Enabled || !m->Twin->Enabled) return "the interface is locked: " + m->name() + " is disabled";
  if (!f.Panel5.Enabled) return "the interface is locked: Panel5 is disabled";
  if (s.Items[itOrbOfHero] == 1 && !f.GameSave1.Enabled) return "the interface is locked: GameSave1 is disabled";
  if (g.mouseMode()) {
    const bool turns = s.Floor != 15 && s.Floor != 35;  // those two floors are never turned
    for (qp::BitBtn* b : {&turnRight(g), &turnLeft(g)})
      if (!b->Visible || b->Enabled != turns)
        return "the interface is locked: the turn button " + b->name() + (b->Visible ? " is " : " is hidden and ") +
               (b->Enabled ? "enabled" : "disabled");
  }
  return "";
}

struct Soak::Shadow {
  qp::HeadlessHost host;
  TQel3DKx g{host};
  explicit Shadow(const std::vector<std::string>& settings) {
    setUpMainWindow(g);
    g.form.Memo12.Lines = settings;
    loadPictureLists(g);
    g.Status.Lap = 0;
    g.Status.Continue = 0;
    gameover(g);
  }
};

Soak::Soak(uint64_t seed, int routeLines) : seed_(seed), random_(seed), saved_(9) {
  std::error_code ec;
  // In memory where the system has a memory file system: the saves and backups are many.
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
  folder_ = (base / ("quelmira-soak-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(seed) + "-" +
                                            std::to_string(reinterpret_cast<uintptr_t>(this))))
                .string();
  fs::remove_all(folder_, ec);
  fs::create_directories(folder_ + "/savedat", ec);
  // Options saved go to settings of the soak's own, never the player's.
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
    hadConfig_ = true;
    oldConfig_ = old;
  }
  ::setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
  std::ifstream route(QUELMIRA_ROUTE);
  for (std::string line; std::getline(route, line) && routeLines != static_cast<int>(routeLines_.size());)
    routeLines_.push_back(line);
}

Soak::~Soak() {
  route_.reset();
  if (hadConfig_) ::setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

// The next thing the player does. While something runs he mostly waits for it; input the game
// refuses then is part of the play too.
std::string Soak::nextAction() {
  TQel3DKx& g = *scenario().game;
  MainForm& f = g.form;
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); };
  auto pick = [&](const std::vector<std::string>& from) { return from[static_cast<size_t>(uniform(0, static_cast<int>(from.size()) - 1))]; };
  if (!planned_.empty()) {
    const std::string line = planned_.front();
    planned_.erase(planned_.begin());
    return line;
  }
  if (running(g) && uniform(0, 9) < 7) return "wait " + std::to_string(uniform(10, 2000));
  static const std::vector<std::string> kArrows = {"key Up", "key Down", "key Left", "key Right"};
  const int r = uniform(0, 99);
  if (r < 10 && !running(g)) {  // a walk to something the floor holds
    planned_ = walkToSomething(g, random_);
    if (!planned_.empty()) return nextAction();
  }
  if (r < 40) return pick(kArrows);
  if (r < 50) return "click " + std::to_string(uniform(125, 674)) + " " + std::to_string(uniform(0, 447));
  if (r < 54) return uniform(0, 1) ? "key PageUp" : "key PageDown";
  if (r < 58) return "key Enter";
  if (r < 60) return "key Esc";
  if (r < 68) {  // an item icon
    std::vector<std::string> icons;
    for (int slot = 0; slot < 15; ++slot) {
      const qp::Image& icon = f.itemIcon(slot);
      if (icon.OnClick && reachable(&icon)) icons.push_back("image " + icon.name());
    }
    return icons.empty() ? pick(kArrows) : pick(icons);
  }
  if (r < 80) {  // a button of a box, a turn button, a picture that takes clicks
    std::vector<std::string> buttons;
    for (const qp::Control* c : f.controls()) {
      if (!c->OnClick || !reachable(c)) continue;
      const auto k = c->kind();
      if (k == qp::ControlKind::Button || k == qp::ControlKind::BitBtn) buttons.push_back("button " + c->name());
      else if (k == qp::ControlKind::Image) buttons.push_back("image " + c->name());
    }
    return buttons.empty() ? pick(kArrows) : pick(buttons);
  }
  if (r < 86) {  // a menu command, also one whose handler is still to come
    std::vector<std::string> items;
    for (const auto& [name, m] : f.menus()) {
      const bool quits = m == &f.GameQuit1 || m == f.GameQuit1.Twin || m == &f.Exit1 || m == f.Exit1.Twin;
      if (m->Children.empty() && !quits && reachable(m)) items.push_back("menu " + name);
    }
    if (items.empty()) return pick(kArrows);
    // A new game throws the leg's way up the tower away: the player seldom wants one.
    std::string item = pick(items);
    if (item.compare(0, 15, "menu GameStart1") == 0 && uniform(0, 9) != 0) item = pick(items);
    return item;
  }
  if (r < 90 && scenario().host.answers.size() < 2) {
    static const std::vector<std::string> kAnswers = {"answer yes", "answer no", "answer ok", "answer cancel"};
    return pick(kAnswers);
  }
  return "wait " + std::to_string(uniform(10, 3000));
}

std::string Soak::checkSave(int slot, const std::vector<uint8_t>& before) {
  TQel3DKx& g = *scenario().game;
  const std::vector<uint8_t> file = readAll(g.savePath(slotFileName(slot)));
  if (file.empty() || file == before) return "";  // not saved: refused, or not overwritten
  const std::vector<uint8_t> dump = encodeSaveBlocks(g);
  if (const std::string d = difference(file, dump, {}); !d.empty()) return "the save file is not the game: " + d;
  // The file loaded back into a game of its own is the game saved; the loader clears LoadFailed.
  TQel3DKx& shadow = shadow_->g;
  if (!loadSaveBytes(shadow, file)) return "the save file is refused: " + shadow_->host.shown.back();
  if (const std::string d = difference(encodeSaveBlocks(shadow), file, {kLoadFailedWord}); !d.empty())
    return "the save file loads back to another game: " + d;
  Timer1Timer(shadow);
  ++reach_.saves;
  shadow_->host.shown.clear();
  shadow_->host.headlessAudio().log.clear();
  saved_[static_cast<size_t>(slot)] = file;
  return "";
}

std::string Soak::checkLoad(int slot) {
  TQel3DKx& g = *scenario().game;
  const std::vector<uint8_t>& file = saved_[static_cast<size_t>(slot)];
  if (file.empty()) return "";
  if (g.Status.LoadFailed != 0) return "the save of slot " + std::to_string(slot) + " is refused";
  // The Load chooses the floor's music when the file has none playing.
  if (const std::string d = difference(encodeSaveBlocks(g), file, {kLoadFailedWord, kMusicTrackWord}); !d.empty())
    return "slot " + std::to_string(slot) + " loads another game than was saved: " + d;
  ++reach_.loads;
  return "";
}

bool Soak::startLeg(std::string& error) {
  route_ = std::make_unique<RouteCheck>();
  const int walked = walked_ = std::uniform_int_distribution<int>(0, static_cast<int>(routeLines_.size()))(random_);
  lines_.push_back("# a new leg: the route's first " + std::to_string(walked) + " lines walked");
  const std::string save = "save " + folder_ + "/savedat";
  lines_.push_back(save);
  if (!scenario().run(save, error)) return false;
  // Before the route's own start line there is nothing to walk.
  size_t start = 0;
  while (start < routeLines_.size() && routeLines_[start].rfind("start", 0) != 0) ++start;
  if (static_cast<size_t>(walked) <= start) {
    lines_.push_back("start");
    return scenario().run("start", error);
  }
  // The route ends early here, owing the rest: the game is wherever its last line left it.
  std::stringstream part, quiet;
  for (int i = 0; i < walked; ++i) part << routeLines_[static_cast<size_t>(i)] << "\n";
  route_->run(part, "route", quiet, quiet);
  // The player keeps what the route won in a slot to come back to, when the game lets him save.
  const qp::MenuItem& slot = saveItem(scenario().game->form, std::uniform_int_distribution<int>(1, 8)(random_));
  if (reachable(&slot)) planned_ = {"answer yes", "menu " + slot.name()};
  return true;
}

bool Soak::run(long actions, std::string& error) {
  auto fail = [&](long n, const std::string& line, const std::string& what) {
    error = "soak: seed " + std::to_string(seed_) + ", action " + std::to_string(n) + " (" + line + "), in a leg after " +
            std::to_string(walked_) + " lines of the route: " + what;
    return false;
  };
  for (long i = 0; i < actions; ++i) {
    const long n = ++played_;
    if ((n - 1) % kLeg == 0) {
      std::string what;
      if (!startLeg(what)) return fail(n, lines_.back(), what);
      if (!shadow_) shadow_ = std::make_unique<Shadow>(scenario().game->form.Memo12.Lines);
      if (const std::string broken = brokenInvariant(*scenario().game); !broken.empty())
        return fail(n, "start", "where the leg sets out: " + broken);
    }
    TQel3DKx& g = *scenario().game;
    const std::string line = nextAction();
    lines_.push_back(line);
    const int saveSlot = slotOf(line, "Save"), loadSlot = slotOf(line, "Load");
    const std::vector<uint8_t> before = saveSlot ? readAll(g.savePath(slotFileName(saveSlot))) : std::vector<uint8_t>{};
    std::string what;
    if (!scenario().run(line, what)) return fail(n, line, "the driver refused it: " + what);
    if (const std::string broken = brokenInvariant(g); !broken.empty()) return fail(n, line, broken);
    if (saveSlot)
      if (const std::string broken = checkSave(saveSlot, before); !broken.empty()) return fail(n, line, broken);
    if (loadSlot)
      if (const std::string broken = checkLoad(loadSlot); !broken.empty()) return fail(n, line, broken);
    reach_.floors.insert(g.Status.Floor);
    // What the host keeps of boxes, sounds and pages only grows.
    qp::HeadlessHost& host = scenario().host;
    host.shown.clear();
    host.dialogs.clear();
    host.opened.clear();
    host.headlessAudio().log.clear();
  }
  return true;
}

}  // namespace q
