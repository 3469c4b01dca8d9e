/*
 * Turns lines of text into actions on a game running on the headless host. `runAll` feeds each
 * line to `run`, which splits it at white space, finds the command in `kCommands`, checks the
 * count of arguments and calls the handler in `ScenarioCommands`. The handlers act on the one
 * `game` the `Scenario` owns, through its input functions, its controls or its status words and
 * cells. Failure travels back as false with `error` filled in. `data` and a first `save` belong
 * before `start`, which works from the folders they leave.
 */
#include "floor/turn.h"
#include "platform/picture_io.h"
#include "platform/render.h"
#include "scenario.h"
#include "shell/input.h"
#include "shell/savefile.h"
#include "shell/startup.h"
#include "state/status_names.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace q {

namespace {

// Ten minutes, 600000 ms, of the host's clock: a script that never ends becomes an end to the
// waiting instead of a hang.
constexpr int64_t kSettleLimitMs = 10 * 60 * 1000;
constexpr int kOneOrMore = -1;  // a command's count of arguments: a text of words
// Serves `expect cell` twice: through the table for a wrong count, and in the handler for a bad
// value. CODE has no range here because that command accepts any whole number.
constexpr const char* kCellUsage = "FLOOR 0..50, CELL 0..120 and CODE";

using Args = std::vector<std::string>;

// The whole word must be a number: "-3" passes, "12x" stops at the x and fails. The empty string
// needs its own test, since strtol would stop at once on its terminator and it would pass as 0.
// `out` may be written even when the result is false.
bool parseNumber(const std::string& s, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return *end == '\0';
}

std::string json(const std::string& text) {
  std::string out = "\"";
  // Taken as unsigned, so a byte such as 0xE9 is passed through as it is; as a negative char it
  // would fall below 0x20 and be escaped as a control character.
  for (unsigned char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\', out += static_cast<char>(ch);
    else if (ch == '\n') out += "\\n";
    else if (ch == '\r') out += "\\r";
    else if (ch == '\t') out += "\\t";
    else if (ch < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", ch);
      out += buf;
    } else out += static_cast<char>(ch);
  }
  return out + "\"";
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string s;
  // The break goes before every line but the first: "a" and "b" give "a\nb", and an empty list
  // gives "".
  for (size_t i = 0; i < lines.size(); ++i) s += (i ? "\n" : "") + lines[i];
  return s;
}

// The caption or text a control shows, if it has one.
bool shownText(const qp::Control& c, std::string& text) {
  using K = qp::ControlKind;
  // Each cast relies on `kind()` naming the control's real class, so a new kind needs a case with
  // its own class. For the kinds not listed `text` is left untouched.
  switch (c.kind()) {
    case K::Panel: text = static_cast<const qp::Panel&>(c).Caption; return true;
    case K::Button: text = static_cast<const qp::Button&>(c).Caption; return true;
    case K::BitBtn: text = static_cast<const qp::BitBtn&>(c).Caption; return true;
    case K::Memo: text = joinLines(static_cast<const qp::Memo&>(c).Lines); return true;
    case K::Edit: text = static_cast<const qp::Edit&>(c).Text; return true;
    case K::RichEdit: text = joinLines(static_cast<const qp::RichEdit&>(c).Lines); return true;
    case K::ListBox: text = joinLines(static_cast<const qp::ListBox&>(c).Items); return true;
    default: return false;
  }
}

// FLOOR CELL CODE with the cell index canonical: on the current floor it is turned as the
// floor is.
uint8_t* cellOf(TQel3DKx& g, const std::string* a, long& code) {
  // The three words are read without a count check: the caller must have at least three. Null
  // means a bad number or a floor or cell out of range. The range of `code` is left to the caller,
  // as `cell` and `expect cell` treat it differently.
  const TStatusBlock& s = g.Status;
  long f, c;
  if (!parseNumber(a[0], f) || !validFloor(static_cast<int>(f)) || !parseNumber(a[1], c) ||
      !validCell(static_cast<int>(c)) || !parseNumber(a[2], code))
    return nullptr;
  int at = static_cast<int>(c);
  // One `kturnMap` for each turn: with Rotation 2 the index is mapped twice. Cells of the other
  // floors are addressed as given.
  if (f == s.Floor)
    for (int i = 0; i < s.Rotation; ++i) at = kturnMap(at);
  return &g.Tower[static_cast<size_t>(f)].Cells[static_cast<size_t>(at)];
}

// A click on a shown, enabled control of one of the kinds the command names.
bool clickControl(TQel3DKx& g, const char* cmd, const std::string& name, std::initializer_list<qp::ControlKind> kinds,
                  const char* noun, std::string& error) {
  // A control of another kind is reported just like a missing one, so `button` cannot be used to
  // press a picture.
  qp::Control* c = g.form.control(name);
  if (!c || std::find(kinds.begin(), kinds.end(), c->kind()) == kinds.end()) {
    error = std::string(cmd) + ": no " + noun + " " + name;
    return false;
  }
  if (!c->Visible || !c->Enabled) {
    error = std::string(cmd) + ": " + name + " is not visible and enabled";
    return false;
  }
  // A control without a handler still counts as clicked, and the command succeeds.
  if (c->OnClick) c->OnClick();
  return true;
}

// WORD VALUE of set and expect.
bool statusWord(const char* cmd, const Args& a, int& index, long& value, std::string& error) {
  // The name is looked up before the number is read, so a line with both wrong reports the name.
  // `value` may be unset when this returns false.
  index = statusWordIndex(a[0]);
  if (index < 0) {
    error = std::string(cmd) + ": no status word " + a[0];
    return false;
  }
  if (!parseNumber(a[1], value)) {
    error = std::string(cmd) + ": VALUE must be a whole number";
    return false;
  }
  return true;
}

}  // namespace

// The commands' handlers, each given its arguments counted as the table says.
struct ScenarioCommands {
  // The handlers are static members of one struct so that a single friend declaration in
  // `Scenario` opens its private folders and functions to them.
  static bool data(Scenario& s, const Args& a, std::string&) {
    s.dataFolder_ = a[0];
    s.game->form.Memo12.Lines.resize(4);
    s.game->form.Memo12.Lines[1] = a[0];
    return true;
  }
  static bool save(Scenario& s, const Args& a, std::string&) {
    s.saveFolder_ = a[0];
    // Tells `startGame` to write a settings file naming this folder. After the start the flag has
    // no effect until another `start`, and only the line in the form changes.
    s.saveGiven_ = true;
    s.game->form.Memo12.Lines.resize(4);
    s.game->form.Memo12.Lines[0] = a[0];
    return true;
  }
  static bool start(Scenario& s, const Args&, std::string& error) { return s.startGame(error); }
  static bool key(Scenario& s, const Args& a, std::string& error) {
    static const std::pair<const char*, int> kKeys[] = {
        {"Up", kVkUp},         {"Left", kVkLeft},   {"Right", kVkRight}, {"Down", kVkDown},
        {"PageUp", kVkPrior}, {"PageDown", kVkNext}, {"Enter", kVkEnter}, {"Esc", kVkEscape}};
    for (const auto& [name, vk] : kKeys) {
      if (a[0] != name) continue;
      // The key goes straight to the form's handler. The command succeeds whether or not the game
      // acts on it.
      formkeydown(*s.game, vk);
      return true;
    }
    error = "key: expects Up, Down, Left, Right, PageUp, PageDown, Enter or Esc";
    return false;
  }
  static bool click(Scenario& s, const Args& a, std::string& error) {
    TQel3DKx& g = *s.game;
    long x, y;
    // The upper bounds are exclusive: in a window 800 wide, X runs from 0 to 799.
    if (!parseNumber(a[0], x) || !parseNumber(a[1], y) || x < 0 || y < 0 || x >= g.form.ClientWidth ||
        y >= g.form.ClientHeight) {
      error = "click: X and Y must lie in the window's client area";
      return false;
    }
    formonmousedown(g, static_cast<int>(x), static_cast<int>(y));
    return true;
  }
  static bool button(Scenario& s, const Args& a, std::string& error) {
    return clickControl(*s.game, "button", a[0], {qp::ControlKind::Button, qp::ControlKind::BitBtn}, "button", error);
  }
  static bool image(Scenario& s, const Args& a, std::string& error) {
    return clickControl(*s.game, "image", a[0], {qp::ControlKind::Image}, "picture", error);
  }
  static bool menu(Scenario& s, const Args& a, std::string& error) {
    qp::MenuItem* m = s.game->form.menu(a[0]);
    if (!m) { error = "menu: no menu item " + a[0]; return false; }
    if (!m->Enabled || !m->Visible) { error = "menu: " + a[0] + " is not visible and enabled"; return false; }
    m->click();
    return true;
  }
  static bool answer(Scenario& s, const Args& a, std::string&) {
    // The words are joined again with single spaces, so a run of spaces in the line becomes one.
    // The text is only queued on the host, so the line must come before the command that raises
    // the question.
    std::string text = a[0];
    for (size_t i = 1; i < a.size(); ++i) text += " " + a[i];
    s.host.answers.push_back(text);
    return true;
  }
  static bool wait(Scenario& s, const Args& a, std::string& error) {
    long ms;
    if (!parseNumber(a[0], ms) || ms < 0) { error = "wait: MS must be a whole number of milliseconds"; return false; }
    s.host.advance(ms);
    return true;
  }
  static bool settle(Scenario& s, const Args&, std::string& error) { return settleScripts(s, false, error); }
  static bool settleOk(Scenario& s, const Args&, std::string& error) { return settleScripts(s, true, error); }
  static bool set(Scenario& s, const Args& a, std::string& error) {
    int i;
    long v;
    if (!statusWord("set", a, i, v, error)) return false;
    s.game->Status.setWord(i, static_cast<int32_t>(v));
    return true;
  }
  static bool cell(Scenario& s, const Args& a, std::string& error) {
    long code;
    uint8_t* cell = cellOf(*s.game, a.data(), code);
    // A cell is one byte, so a CODE outside 0..255 is refused before it could be cut down by the
    // cast.
    if (!cell || code < 0 || code > 255) {
      error = "cell: expects FLOOR 0..50, CELL 0..120 and CODE 0..255";
      return false;
    }
    *cell = static_cast<uint8_t>(code);
    return true;
  }
  static bool expect(Scenario& s, const Args& a, std::string& error) {
    int i;
    long v;
    if (!statusWord("expect", a, i, v, error)) return false;
    const TStatusBlock& st = s.game->Status;
    if (st.word(i) != v) {
      error = "expect: status word " + a[0] + " is " + std::to_string(st.word(i)) + ", expected " + a[1];
      return false;
    }
    return true;
  }
  static bool expectCell(Scenario& s, const Args& a, std::string& error) {
    long code;
    const uint8_t* cell = cellOf(*s.game, a.data(), code);
    if (!cell) {
      error = std::string("expect cell: expects ") + kCellUsage;
      return false;
    }
    // A CODE that no byte can hold, such as 300, is not a usage error here: it simply never
    // matches and is reported as a difference.
    if (*cell != code) {
      error = "expect: cell " + a[1] + " of floor " + a[0] + " holds " + std::to_string(*cell) + ", expected " + a[2];
      return false;
    }
    return true;
  }
  static bool dump(Scenario& s, const Args& a, std::string& error) {
    const std::vector<uint8_t> bytes = encodeSaveBlocks(*s.game);
    std::ofstream out(a[0], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers both steps: a stream that could not be opened stays failed through the
    // write.
    if (!out) { error = "dump: cannot write " + a[0]; return false; }
    return true;
  }
  static bool state(Scenario& s, const Args& a, std::string& error) {
    std::ofstream out(a[0]);
    s.writeState(out);
    if (!out) { error = "state: cannot write " + a[0]; return false; }
    return true;
  }
  static bool shot(Scenario& s, const Args& a, std::string& error) {
    if (!qp::writePngFile(a[0], qp::renderForm(s.game->form))) {
      error = "shot: cannot write " + a[0];
      return false;
    }
    return true;
  }

 private:
  // The scripts run to their end; with `ok`, each dialogue they open is answered with its OK.
  static bool settleScripts(Scenario& s, bool ok, std::string& error) {
    TQel3DKx& g = *s.game;
    // Set once, so all scripts and dialogues of one `settle` share the ten minutes.
    const int64_t deadline = s.host.now() + kSettleLimitMs;
    for (;;) {
      // Both timers must be off before the window is looked at. An OK can start the next script,
      // hence the outer loop, which comes back here after each click.
      while (g.Timer2.enabled() || g.Timer4.enabled()) {
        if (!s.host.step(deadline)) {
          error = "settle: a script still runs after 10 minutes";
          return false;
        }
      }
      // A dialogue waits on the message window's OK.
      if (!ok || !g.form.Button1.Visible || !g.form.Button1.Enabled) return true;
      g.form.Button1.OnClick();
    }
  }
};

namespace {

// A row ties a name to its handler. `args` is counted after a second word of the name is taken
// off, so "expect cell" has 3: FLOOR, CELL and CODE. The handlers index their arguments on the
// strength of this count.
struct Command {
  const char* name;   // a second word names a form of a command ("expect cell")
  int args;           // how many it takes, or kOneOrMore
  const char* usage;  // what a wrong count is told it expects; none: the count
  bool (*run)(Scenario& s, const Args& args, std::string& error);
};

using C = ScenarioCommands;
// Names are matched whole, so the order of the rows does not matter. A new command needs a handler
// above and a row here.
const Command kCommands[] = {
    {"data", 1, nullptr, &C::data},
    {"save", 1, nullptr, &C::save},
    {"start", 0, nullptr, &C::start},
    {"key", 1, nullptr, &C::key},
    {"click", 2, nullptr, &C::click},
    {"button", 1, nullptr, &C::button},
    {"image", 1, nullptr, &C::image},
    {"menu", 1, nullptr, &C::menu},
    {"answer", kOneOrMore, nullptr, &C::answer},
    {"wait", 1, nullptr, &C::wait},
    {"settle", 0, nullptr, &C::settle},
    {"settle ok", 0, nullptr, &C::settleOk},
    {"set", 2, nullptr, &C::set},
    {"cell", 3, nullptr, &C::cell},
    {"expect", 2, nullptr, &C::expect},
    {"expect cell", 3, kCellUsage, &C::expectCell},
    {"dump", 1, nullptr, &C::dump},
    {"state", 1, nullptr, &C::state},
    {"shot", 1, nullptr, &C::shot},
};

const Command* findCommand(const std::string& name) {
  for (const Command& c : kCommands)
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace

// The commas come from `first`, which is reset for the second array. "text" is left out for kinds
// that show none but is present as "" for an empty caption; "hint" is left out when empty.
void Scenario::writeState(std::ostream& out) const {
  const MainForm& f = game->form;
  out << "{\n  \"caption\": " << json(f.Caption) << ",\n  \"controls\": [";
  bool first = true;
  for (const qp::Control* c : f.controls()) {
    out << (first ? "\n" : ",\n") << "    {\"name\": " << json(c->name()) << ", \"visible\": " << (c->Visible ? "true" : "false")
        << ", \"enabled\": " << (c->Enabled ? "true" : "false") << ", \"bounds\": [" << c->Left << ", " << c->Top << ", "
        << c->Width << ", " << c->Height << "]";
    std::string text;
    if (shownText(*c, text)) out << ", \"text\": " << json(text);
    if (!c->Hint.empty()) out << ", \"hint\": " << json(c->Hint);
    out << "}";
    first = false;
  }
  out << "\n  ],\n  \"menus\": [";
  first = true;
  for (const auto& [name, m] : f.menus()) {
    out << (first ? "\n" : ",\n") << "    {\"name\": " << json(name) << ", \"caption\": " << json(m->Caption)
        << ", \"visible\": " << (m->Visible ? "true" : "false") << ", \"enabled\": " << (m->Enabled ? "true" : "false")
        << ", \"checked\": " << (m->Checked ? "true" : "false") << "}";
    first = false;
  }
  out << "\n  ]\n}\n";
}

// `game` is built on `host`, which the class declares before it: the host is thus made first and
// destroyed last. Moving either declaration would break that.
Scenario::Scenario()
    : game(std::make_unique<TQel3DKx>(host)),
      dataFolder_(QUELMIRA_BUILD_INSTALL),
      saveFolder_(std::string(QUELMIRA_BUILD_INSTALL) + "/savedat") {}

bool Scenario::run(const std::string& line, std::string& error) {
  std::istringstream in(line);
  std::string cmd;
  // Blank lines and lines starting with # succeed without doing anything.
  if (!(in >> cmd) || cmd[0] == '#') return true;
  Args args;
  for (std::string a; in >> a;) args.push_back(a);
  // A form of a command, named by its second word, goes before the command.
  const Command* c = args.empty() ? nullptr : findCommand(cmd + " " + args[0]);
  // "settle ok" finds its own row and loses the "ok", leaving no arguments. "expect Floor 3" finds
  // no row "expect Floor", so it falls back to `expect` with two.
  if (c) args.erase(args.begin());
  else c = findCommand(cmd);
  if (!c) {
    error = "unknown command: " + cmd;
    return false;
  }
  if (c->args == kOneOrMore ? args.empty() : args.size() != static_cast<size_t>(c->args)) {
    const int n = c->args == kOneOrMore ? 1 : c->args;
    error = c->usage ? std::string(c->name) + ": expects " + c->usage
                     : cmd + ": expects " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
    return false;
  }
  return c->run(*this, args, error);
}

// The program's start-up in the data folder, with settings of the scenario's own, and the
// prologue run to its end, as a player's first start leaves the game. A save folder given
// before is in those settings, as a player's choice of one is: the start-up reads its options there.
bool Scenario::startGame(std::string& error) {
  namespace fs = std::filesystem;
  TQel3DKx& g = *game;
  std::error_code ec;
  // The process id and this object's address keep scenarios running side by side out of each
  // other's settings. The name is made once and reused by a later `start`.
  if (configFolder_.empty()) {
    configFolder_ = (fs::temp_directory_path(ec) / ("quelmira-scenario-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(reinterpret_cast<uintptr_t>(this))))
                        .string();
  }
  fs::remove_all(configFolder_, ec);
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied because setenv may overwrite the string `old` points to. From here `old` only tells
  // whether the variable was set, so that an unset one is unset again rather than left empty.
  const std::string oldConfig = old ? old : "";
  ::setenv("XDG_CONFIG_HOME", configFolder_.c_str(), 1);
  const fs::path oldDir = fs::current_path(ec);
  const std::string saveFolder = fs::absolute(saveFolder_, ec).string();  // from here, not the data folder
  fs::current_path(dataFolder_, ec);
  // A successful call clears `ec`, so this tests the change of folder alone, not the calls before
  // it.
  if (ec) {
    if (old) ::setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    error = "start: no data folder " + dataFolder_;
    return false;
  }
  if (saveGiven_) {
    // The settings a first start here writes, with the save folder given.
    std::vector<std::string>& lines = g.form.Memo12.Lines;
    // `freshSettings` replaces the whole list, so the save folder has to go in after it. `lines`
    // is the form's own list, which keeps form and file the same.
    lines = freshSettings(fs::current_path(ec).string(), false);
    lines[0] = saveFolder;
    fs::create_directories(settingsFolder(), ec);
    // Binary mode, so the explicit "\r\n" endings are written exactly so.
    std::ofstream ini(settingsPath(), std::ios::binary);
    for (const std::string& l : lines) ini << l << "\r\n";
  }
  const bool started = formactivate(g);
  // The working folder and environment belong to the whole process, so they are put back before
  // `started` is tested, on failure too.
  fs::current_path(oldDir, ec);
  if (old) ::setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(configFolder_, ec);
  if (!started) {
    error = "start: the program ended at start-up";
    return false;
  }
  // The start-up was given an absolute path; the folder as the scenario wrote it goes back in now
  // that the old working folder, from which a relative one counts, is current again.
  if (saveFolder_ != g.saveFolder()) g.form.Memo12.Lines[0] = saveFolder_;
  const int64_t deadline = host.now() + kSettleLimitMs;
  while (g.Timer4.enabled() && host.step(deadline)) {
  }
  return true;
}

int Scenario::runAll(std::istream& in, std::ostream& err) {
  std::string line, error;
  // Blank and comment lines are counted too, so N is the line's place in the text. The first
  // failure ends the run.
  for (int n = 1; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!run(line, error)) {
      err << "line " << n << ": " << error << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace q
