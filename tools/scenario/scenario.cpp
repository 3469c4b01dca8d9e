#include "scenario.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/picture_io.h"
#include "platform/render.h"
#include "shell/savefile.h"
#include "floor/floor.h"
#include "shell/shell.h"
#include "state/engine.h"
#include "state/status_names.h"
#include "view/view.h"

namespace q {

namespace {

constexpr int64_t kSettleLimitMs = 10 * 60 * 1000;

bool parseNumber(const std::string& s, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return *end == '\0';
}

std::string json(const std::string& text) {
  std::string out = "\"";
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
  for (size_t i = 0; i < lines.size(); ++i) s += (i ? "\n" : "") + lines[i];
  return s;
}

// The caption or text a control shows, if it has one.
bool shownText(const qp::Control& c, std::string& text) {
  using K = qp::ControlKind;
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

}  // namespace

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

Scenario::Scenario()
    : game(std::make_unique<TQel3DKx>(host)),
      dataFolder_(QUELMIRA_BUILD_INSTALL),
      saveFolder_(std::string(QUELMIRA_BUILD_INSTALL) + "/savedat") {}

bool Scenario::run(const std::string& line, std::string& error) {
  std::istringstream in(line);
  std::string cmd;
  if (!(in >> cmd) || cmd[0] == '#') return true;
  std::vector<std::string> args;
  for (std::string a; in >> a;) args.push_back(a);
  auto need = [&](size_t n) {
    if (args.size() == n) return true;
    error = cmd + ": expects " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
    return false;
  };
  TQel3DKx& g = *game;
  TStatusBlock& s = g.Status;

  if (cmd == "data" || cmd == "save") {
    if (!need(1)) return false;
    (cmd == "data" ? dataFolder_ : saveFolder_) = args[0];
    g.form.Memo12.Lines.resize(4);
    g.form.Memo12.Lines[cmd == "data" ? 1 : 0] = args[0];
    return true;
  }
  if (cmd == "start") {
    if (!need(0)) return false;
    return startGame(error);
  }
  if (cmd == "wait") {
    long ms;
    if (!need(1)) return false;
    if (!parseNumber(args[0], ms) || ms < 0) { error = "wait: MS must be a whole number of milliseconds"; return false; }
    host.advance(ms);
    return true;
  }
  if (cmd == "settle") {
    const bool ok = args.size() == 1 && args[0] == "ok";
    if (!ok && !need(0)) return false;
    const int64_t deadline = host.now() + kSettleLimitMs;
    for (;;) {
      while (g.Timer2.enabled() || g.Timer4.enabled()) {
        if (!host.step(deadline)) {
          error = "settle: a script still runs after 10 minutes";
          return false;
        }
      }
      // A dialogue waits on the message window's OK.
      if (!ok || !g.form.Button1.Visible || !g.form.Button1.Enabled) return true;
      g.form.Button1.OnClick();
    }
  }
  // A click on a shown, enabled control of one of the kinds the command names.
  auto clickControl = [&](std::initializer_list<qp::ControlKind> kinds, const char* noun) {
    if (!need(1)) return false;
    qp::Control* c = g.form.control(args[0]);
    if (!c || std::find(kinds.begin(), kinds.end(), c->kind()) == kinds.end()) {
      error = cmd + ": no " + noun + " " + args[0];
      return false;
    }
    if (!c->Visible || !c->Enabled) {
      error = cmd + ": " + args[0] + " is not visible and enabled";
      return false;
    }
    if (c->OnClick) c->OnClick();
    return true;
  };
  if (cmd == "button") return clickControl({qp::ControlKind::Button, qp::ControlKind::BitBtn}, "button");
  if (cmd == "image") return clickControl({qp::ControlKind::Image}, "picture");
  // FLOOR CELL CODE with the cell index canonical: on the current floor it is turned as the
  // floor is.
  auto cellOf = [&](const std::string* a, long& code) -> uint8_t* {
    long f, c;
    if (!parseNumber(a[0], f) || !validFloor(static_cast<int>(f)) || !parseNumber(a[1], c) ||
        !validCell(static_cast<int>(c)) || !parseNumber(a[2], code))
      return nullptr;
    int at = static_cast<int>(c);
    if (f == s.Floor)
      for (int i = 0; i < s.Rotation; ++i) at = kturnMap(at);
    return &g.Tower[static_cast<size_t>(f)].Cells[static_cast<size_t>(at)];
  };
  if (cmd == "expect" && !args.empty() && args[0] == "cell") {
    long code;
    const uint8_t* cell = args.size() == 4 ? cellOf(&args[1], code) : nullptr;
    if (!cell) {
      error = "expect cell: expects FLOOR 0..50, CELL 0..120 and CODE";
      return false;
    }
    if (*cell != code) {
      error = "expect: cell " + args[2] + " of floor " + args[1] + " holds " + std::to_string(*cell) + ", expected " + args[3];
      return false;
    }
    return true;
  }
  if (cmd == "set" || cmd == "expect") {
    long v;
    if (!need(2)) return false;
    const int i = statusWordIndex(args[0]);
    if (i < 0) { error = cmd + ": no status word " + args[0]; return false; }
    if (!parseNumber(args[1], v)) { error = cmd + ": VALUE must be a whole number"; return false; }
    if (cmd == "set") {
      s.setWord(i, static_cast<int32_t>(v));
      return true;
    }
    if (s.word(i) != v) {
      error = "expect: status word " + args[0] + " is " + std::to_string(s.word(i)) + ", expected " + args[1];
      return false;
    }
    return true;
  }
  if (cmd == "cell") {
    long code;
    if (!need(3)) return false;
    uint8_t* cell = cellOf(args.data(), code);
    if (!cell || code < 0 || code > 255) {
      error = "cell: expects FLOOR 0..50, CELL 0..120 and CODE 0..255";
      return false;
    }
    *cell = static_cast<uint8_t>(code);
    return true;
  }
  if (cmd == "key") {
    static const std::pair<const char*, int> kKeys[] = {
        {"Up", kVkUp},         {"Left", kVkLeft},   {"Right", kVkRight}, {"Down", kVkDown},
        {"PageUp", kVkPrior}, {"PageDown", kVkNext}, {"Enter", kVkEnter}, {"Esc", kVkEscape}};
    if (!need(1)) return false;
    for (const auto& [name, vk] : kKeys) {
      if (args[0] != name) continue;
      formkeydown(g, vk);
      return true;
    }
    error = "key: expects Up, Down, Left, Right, PageUp, PageDown, Enter or Esc";
    return false;
  }
  if (cmd == "click") {
    long x, y;
    if (!need(2)) return false;
    if (!parseNumber(args[0], x) || !parseNumber(args[1], y) || x < 0 || y < 0 || x >= g.form.ClientWidth ||
        y >= g.form.ClientHeight) {
      error = "click: X and Y must lie in the window's client area";
      return false;
    }
    formonmousedown(g, static_cast<int>(x), static_cast<int>(y));
    return true;
  }
  if (cmd == "menu") {
    if (!need(1)) return false;
    qp::MenuItem* m = g.form.menu(args[0]);
    if (!m) { error = "menu: no menu item " + args[0]; return false; }
    if (!m->Enabled || !m->Visible) { error = "menu: " + args[0] + " is not visible and enabled"; return false; }
    m->click();
    return true;
  }
  if (cmd == "answer") {
    if (args.empty()) return need(1);
    std::string text = args[0];
    for (size_t i = 1; i < args.size(); ++i) text += " " + args[i];
    host.answers.push_back(text);
    return true;
  }
  if (cmd == "state") {
    if (!need(1)) return false;
    std::ofstream out(args[0]);
    writeState(out);
    if (!out) { error = "state: cannot write " + args[0]; return false; }
    return true;
  }
  if (cmd == "shot") {
    if (!need(1)) return false;
    if (!qp::writePngFile(args[0], qp::renderForm(g.form))) {
      error = "shot: cannot write " + args[0];
      return false;
    }
    return true;
  }
  if (cmd == "dump") {
    if (!need(1)) return false;
    const std::vector<uint8_t> bytes = encodeSaveBlocks(g);
    std::ofstream out(args[0], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) { error = "dump: cannot write " + args[0]; return false; }
    return true;
  }
  error = "unknown command: " + cmd;
  return false;
}

// The program's start-up in the data folder, with settings of the scenario's own, and the
// prologue run to its end, as a player's first start leaves the game.
bool Scenario::startGame(std::string& error) {
  namespace fs = std::filesystem;
  TQel3DKx& g = *game;
  std::error_code ec;
  if (configFolder_.empty()) {
    configFolder_ = (fs::temp_directory_path(ec) / ("quelmira-scenario-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(reinterpret_cast<uintptr_t>(this))))
                        .string();
  }
  fs::remove_all(configFolder_, ec);
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string oldConfig = old ? old : "";
  ::setenv("XDG_CONFIG_HOME", configFolder_.c_str(), 1);
  const fs::path oldDir = fs::current_path(ec);
  fs::current_path(dataFolder_, ec);
  if (ec) {
    error = "start: no data folder " + dataFolder_;
    return false;
  }
  const bool started = formactivate(g);
  fs::current_path(oldDir, ec);
  if (old) ::setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(configFolder_, ec);
  if (!started) {
    error = "start: the program ended at start-up";
    return false;
  }
  if (saveFolder_ != g.saveFolder()) g.form.Memo12.Lines[0] = saveFolder_;
  const int64_t deadline = host.now() + kSettleLimitMs;
  while (g.Timer4.enabled() && host.step(deadline)) {
  }
  return true;
}

int Scenario::runAll(std::istream& in, std::ostream& err) {
  std::string line, error;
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
