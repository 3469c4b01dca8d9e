#pragma once
// The real main window on the offscreen platform, started as a player starts it, and what a test
// asks of it: the controls under the pointer, and its picture against the headless host's.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/window.h"
#include "platform/picture_io.h"
#include "platform/render.h"
#include "qt_app.h"
#include "scenario.h"
#include "shell/startup.h"
#include "view/present.h"

namespace windowtest {

using namespace q;
namespace fs = std::filesystem;

// The real window, started as a player starts it: a fresh settings folder, the installation as
// the current folder, the prologue played out.
struct WindowGame {
  explicit WindowGame(const std::string& name)
      // One folder a process: ctest runs the tests of one fixture side by side.
      : config(fs::path(::testing::TempDir()) / ("quelmira-" + name + "-" + std::to_string(::getpid()))) {
    qtTestApp();
    host.setStepPacing(0);
    openMainWindow(host, game);
    fs::remove_all(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const fs::path here = fs::current_path();
    fs::current_path(QUELMIRA_INSTALL_DIR);
    started = formactivate(game);
    fs::current_path(here);
    host.sync();
    client = static_cast<QMainWindow*>(host.window())->centralWidget();
  }
  ~WindowGame() {
    unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(config);
  }

  // The game takes input, or a dialogue, a question, a prompt or a list waits on the player.
  bool waiting() const {
    const MainForm& f = game.form;
    if (game.Timer2.enabled() || game.Timer4.enabled()) return false;
    if (f.Option1.Enabled && game.Script.top == 0) return true;
    for (const qp::Button* b : {&f.Button1, &f.Button2, &f.Button39, &f.Button37, &f.Button35, &f.Button36})
      if (b->Visible && b->Enabled) return true;
    return false;
  }
  bool settle() { return runUntil([&] { return waiting(); }, 60000); }

  // A left click as the window system delivers it: to the window, at a point of the client area.
  void click(QPoint at) {
    QWidget* window = host.window();
    const QPoint p = client->mapTo(window, at);
    const QPoint global = window->mapToGlobal(p);
    QMouseEvent down(QEvent::MouseButtonPress, p, p, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->windowHandle(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, p, p, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->windowHandle(), &up);
  }
  // A key as the keyboard delivers it: to the widget with the focus.
  void key(int qtKey) {
    QWidget* to = host.window()->focusWidget();
    if (!to) to = host.window();
    QKeyEvent down(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(to, &down);
    QKeyEvent up(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QApplication::sendEvent(to, &up);
  }
  // A command of the menu bar, as a click on it.
  bool menu(const qp::MenuItem& item) {
    for (QAction* a : host.window()->findChildren<QAction*>())
      if (a->text() == QString::fromStdString(item.Caption) && a->isEnabled()) {
        a->trigger();
        return true;
      }
    return false;
  }
  QPoint centre(const qp::Control& c) const {
    int x = c.Left + c.Width / 2, y = c.Top + c.Height / 2;
    for (const qp::Control* p = c.Parent; p; p = p->Parent) x += p->Left, y += p->Top;
    return {x, y};
  }

  fs::path config;
  qp::QtHost host;
  TQel3DKx game{host};
  QWidget* client = nullptr;
  bool started = false;
};

// The control a widget belongs to, by name ("the floor" for the client area).
inline std::string nameOf(QWidget* w) {
  while (w && w->objectName().startsWith("qt_")) w = w->parentWidget();
  return !w || w->objectName() == "client" ? "the floor" : w->objectName().toStdString();
}

inline bool shown(const qp::Control& c) {
  for (const qp::Control* p = &c; p; p = p->Parent)
    if (!p->Visible) return false;
  return true;
}
inline bool usable(const qp::Control& c) {
  for (const qp::Control* p = &c; p; p = p->Parent)
    if (!p->Visible || !p->Enabled) return false;
  return true;
}

// Every control the player can click is the widget under the pointer at its centre, and the
// message window's text is under the pointer at its first line.
inline void expectReachable(WindowGame& w, const std::string& when) {
  for (const qp::Control* c : w.game.form.controls()) {
    const bool clickable = c->kind() == qp::ControlKind::Button || c->kind() == qp::ControlKind::BitBtn ||
                           (c->kind() == qp::ControlKind::Image && c->OnClick);
    if (!clickable || !usable(*c)) continue;
    QWidget* want = w.host.widgetOf(*c);
    QWidget* at = w.client->childAt(w.centre(*c));
    EXPECT_TRUE(at == want || (want && want->isAncestorOf(at)))
        << when << ": " << c->name() << " lies under " << nameOf(at);
  }
  // Every text the model shows is shown by its widget.
  for (const qp::Control* c : w.game.form.controls()) {
    if (!shown(*c)) continue;
    QWidget* widget = w.host.widgetOf(*c);
    std::string text;
    if (c->kind() == qp::ControlKind::Button) text = static_cast<const qp::Button*>(c)->Caption;
    else if (c->kind() == qp::ControlKind::Edit) text = static_cast<const qp::Edit*>(c)->Text;
    else if (c->kind() == qp::ControlKind::Memo) text = static_cast<const qp::Memo*>(c)->text();
    if (text.empty()) continue;
    EXPECT_TRUE(widget->isVisible()) << when << ": " << c->name() << " shows \"" << text << "\" unseen";
  }
  const qp::RichEdit& message = w.game.form.RichEdit1;
  if (shown(message) && !message.Lines.empty()) {
    QWidget* want = w.host.widgetOf(message);
    QWidget* at = w.client->childAt(message.Left + 8, message.Top + 8);
    EXPECT_TRUE(at == want || want->isAncestorOf(at)) << when << ": the message's text is covered";
  }
}

// Where the window shows a picture of the game's (the client area's own or an image control's)
// rather than a control's own drawing, painted in the widgets' order.
inline std::vector<uint8_t> pictureMask(WindowGame& w) {
  std::set<QWidget*> images, controls;
  for (const qp::Control* c : w.game.form.controls()) {
    QWidget* widget = w.host.widgetOf(*c);
    controls.insert(widget);
    if (c->kind() == qp::ControlKind::Image) images.insert(widget);
  }
  const int width = w.client->width(), height = w.client->height();
  std::vector<uint8_t> mask(static_cast<size_t>(width * height), 1);
  std::function<void(QWidget*, QRect)> paint = [&](QWidget* parent, QRect clip) {
    for (QObject* o : parent->children()) {
      auto* child = qobject_cast<QWidget*>(o);
      if (!child || !controls.count(child) || child->isHidden()) continue;
      const QRect r = QRect(child->mapTo(w.client, QPoint(0, 0)), child->size()) & clip;
      const uint8_t value = images.count(child) ? 1 : 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) mask[static_cast<size_t>(y * width + x)] = value;
      paint(child, r);
    }
  };
  paint(w.client, w.client->rect());
  return mask;
}

// The whole client area against a picture of the headless renderer.
inline void expectShows(WindowGame& w, const qp::Picture& expected, const std::string& name) {
  w.host.sync();
  const QImage shown = w.client->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.width(), expected.width());
  ASSERT_EQ(shown.height(), expected.height());
  const std::vector<uint8_t> mask = pictureMask(w);
  int differing = 0;
  qp::Picture window(shown.width(), shown.height());
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const uint32_t c = shown.pixel(x, y) & 0xFFFFFF;
      window.setPixel(x, y, c);
      differing += mask[static_cast<size_t>(y * shown.width() + x)] && c != expected.pixel(x, y);
    }
  // The window as the player saw it, for review by eye.
  fs::create_directories("window-pictures");
  qp::writePngFile("window-pictures/" + name + ".png", window);
  if (differing) qp::writePngFile("window-pictures/" + name + "-headless.png", expected);
  EXPECT_EQ(differing, 0) << name << ": pixels differ from the headless picture";
}

// The whole client area against the headless picture at the same moment.
inline void expectSamePicture(WindowGame& w, Scenario& headless, const std::string& name) {
  // Both in the same phase of the idle clock's alternation.
  if (w.game.Timer1.enabled()) {
    presentView(w.game, w.game.FrameA);
    presentView(*headless.game, headless.game->FrameA);
  }
  expectShows(w, qp::renderForm(headless.game->form), name);
}

}  // namespace windowtest
