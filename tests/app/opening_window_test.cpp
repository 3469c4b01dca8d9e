// The opening played in the real main window by a player's input alone, with the mouse and with
// the keys, beside the same input given to the game on the headless host: at every dialogue each
// control the player must click is the one under the pointer, and the whole window shows the
// headless picture wherever it shows a picture of the game's.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/window.h"
#include "platform/picture_io.h"
#include "platform/render.h"
#include "qt_app.h"
#include "scenario.h"
#include "shell/shell.h"
#include "state/engine.h"
#include "state/present.h"

namespace {

using namespace q;
namespace fs = std::filesystem;

// From the new game to floor 3's event cell (the route of the climb scenario).
const char kRoute[] = "LUDRRULUURRRRRUUUUUUULLLLLLLLLLDDDDDDDDDRRRUU";

// The real window, started as a player starts it: a fresh settings folder, the installation as
// the current folder, the prologue played out.
struct WindowGame {
  explicit WindowGame(const std::string& name)
      : config(fs::path(::testing::TempDir()) / ("quelmira-" + name)) {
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

  // The game takes input, or a dialogue waits on its OK.
  bool waiting() const {
    const MainForm& f = game.form;
    if (game.Timer2.enabled() || game.Timer4.enabled()) return false;
    return (f.Option1.Enabled && game.Script.top == 0) || (f.Button1.Visible && f.Button1.Enabled);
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
std::string nameOf(QWidget* w) {
  while (w && w->objectName().startsWith("qt_")) w = w->parentWidget();
  return !w || w->objectName() == "client" ? "the floor" : w->objectName().toStdString();
}

bool shown(const qp::Control& c) {
  for (const qp::Control* p = &c; p; p = p->Parent)
    if (!p->Visible) return false;
  return true;
}
bool usable(const qp::Control& c) {
  for (const qp::Control* p = &c; p; p = p->Parent)
    if (!p->Visible || !p->Enabled) return false;
  return true;
}

// Every control the player can click is the widget under the pointer at its centre, and the
// message window's text is under the pointer at its first line.
void expectReachable(WindowGame& w, const std::string& when) {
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
std::vector<uint8_t> pictureMask(WindowGame& w) {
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

// The whole client area against the headless picture at the same moment.
void expectSamePicture(WindowGame& w, Scenario& headless, const std::string& name) {
  // Both in the same phase of the idle clock's alternation.
  if (w.game.Timer1.enabled()) {
    presentView(w.game, w.game.FrameA);
    presentView(*headless.game, headless.game->FrameA);
  }
  w.host.sync();
  const QImage shown = w.client->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qp::Picture expected = qp::renderForm(headless.game->form);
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
  fs::create_directories("window-opening");
  qp::writePngFile("window-opening/" + name + ".png", window);
  if (differing) qp::writePngFile("window-opening/" + name + "-headless.png", expected);
  EXPECT_EQ(differing, 0) << name << ": pixels differ from the headless picture";
}

// The prompts, lists and pictures that lie over other controls, laid out as the game lays them
// out, each with the controls the player must reach on it.
TEST(OpeningWindow, PromptsListsAndPicturesLieOverWhatTheyCover) {
  WindowGame w("layouts");
  ASSERT_TRUE(w.started);
  ASSERT_TRUE(w.settle());
  MainForm& f = w.game.form;
  auto button = [&](int n) -> qp::Control& { return *f.control("Button" + std::to_string(n)); };
  auto message = [&](bool left) {
    f.RichEdit1.setBounds(left ? 0 : f.ClientWidth - 294, f.Panel4.Top - 265, 294, 265);
    f.RichEdit1.Lines = {"If you offer me", "", "40", "", "Gold, I will grant your request. Will you?"};
    f.RichEdit1.Visible = true;
  };
  struct Layout {
    const char* name;
    std::function<std::vector<qp::Control*>()> show;
  };
  const std::vector<Layout> layouts = {
      {"the altar's question, the window on the left",
       [&] {
         message(true);
         f.Button7.setBounds(f.RichEdit1.Left + 294 - 75 - 16, f.RichEdit1.Top + 265 - 25 - 16, 75, 25);
         f.Button2.setBounds(f.Button7.Left - 75 - 16, f.Button7.Top, 75, 25);
         return std::vector<qp::Control*>{&f.Button2, &f.Button7};
       }},
      {"the altar's four choices, the window on the right",
       [&] {
         message(false);
         std::vector<qp::Control*> out;
         for (int i = 0; i < 4; ++i) {
           button(39 + i).setBounds(f.RichEdit1.Left + 8, f.RichEdit1.Top + 56 + 32 * i, 294 - 16, 32);
           out.push_back(&button(39 + i));
         }
         return out;
       }},
      {"an item prompt under the ninth slot",
       [&] {
         f.Button37.setBounds(32 * (9 % 3), 224 + 32 * (9 / 3), 64, 16);
         f.Button38.setBounds(f.Button37.Left, f.Button37.Top + 16, 64, 16);
         return std::vector<qp::Control*>{&f.Button37, &f.Button38};
       }},
      {"the flying list",
       [&] {
         std::vector<qp::Control*> out;
         for (int n = 1; n <= 50; ++n) {
           qp::Control& b = button(n <= 24 ? 10 + n : n <= 28 ? n - 22 : 14 + n);
           b.setBounds(f.Panel5.Left + f.Image4.Left - 24 + 20 * ((n - 1) % 5),
                       f.Panel5.Top + f.Image4.Top + f.Image4.Height + 20 * ((n - 1) / 5), 20, 20);
           out.push_back(&b);
         }
         button(35).setBounds(out.back()->Left + 20 - 40, out.back()->Top + 20, 40, 20);
         out.push_back(&button(35));
         return out;
       }},
      {"the wisdom list under a recalled text",
       [&] {
         message(true);
         std::vector<qp::Control*> out;
         for (int k = 1; k <= 24; ++k) {
           qp::Control& b = button(10 + k);
           b.setBounds(f.Panel5.Left + f.Image5.Left + f.Image5.Width / 2 - 48 + 24 * ((k - 1) % 4),
                       f.Panel5.Top + f.Image5.Top + f.Image5.Height + 24 * ((k - 1) / 4), 24, 24);
           out.push_back(&b);
         }
         button(35).setBounds(out.back()->Left + 24 - 48, out.back()->Top + 24, 48, 24);
         out.push_back(&button(35));
         return out;
       }},
      {"the monster forecast",
       [&] {
         f.Panel1.Visible = true;
         f.RichEdit1.setBounds(f.Panel1.Left + 16, f.Panel1.Top + 8, 390 - 32, 56);
         f.RichEdit1.Lines = {"Looking up the results of battling these monsters."};
         f.RichEdit1.Visible = true;
         f.Image24.Visible = f.Image66.Visible = true;
         f.Image24.setBounds(16, 68, 32, 32);
         f.Image66.setBounds(16, 68, 32, 32);
         return std::vector<qp::Control*>{&f.Button36, &f.RichEdit1};
       }},
      {"the continue picture over the ending's pictures",
       [&] {
         for (qp::Panel* p : {&f.Panel2, &f.Panel3, &f.Panel5, &f.Panel6}) p->Visible = false;
         for (qp::Image* i : {&f.Image23, &f.Image21}) {
           i->setBounds(0, 0, 800, 446);
           i->Picture = qp::Picture(800, 446);
           i->Visible = true;
         }
         f.Image34.setBounds(594, 378, 180, 36);
         f.Image34.Picture = qp::Picture(180, 36);
         return std::vector<qp::Control*>{&f.Image34, &f.Image21};
       }},
  };
  for (const Layout& layout : layouts) {
    itemdel(w.game);
    const std::vector<qp::Control*> reach = layout.show();
    for (qp::Control* c : reach) c->Visible = true;
    w.host.sync();
    expectReachable(w, layout.name);
    for (qp::Control* c : reach) {
      QWidget* at = w.client->childAt(w.centre(*c));
      QWidget* want = w.host.widgetOf(*c);
      EXPECT_TRUE(at == want || want->isAncestorOf(at)) << layout.name << ": " << c->name() << " lies under " << nameOf(at);
    }
    for (qp::Control* c : reach) c->Visible = false;
    for (qp::Control* c : std::initializer_list<qp::Control*>{&f.RichEdit1, &f.Panel1, &f.Image24, &f.Image66,
                                                             &f.Image21, &f.Image23})
      c->Visible = false;
    for (qp::Panel* p : {&f.Panel2, &f.Panel3, &f.Panel5, &f.Panel6}) p->Visible = true;
    itemlive(w.game);
  }
}

using Input = std::function<void(WindowGame&, Scenario&, char)>;

// Plays the route and the opening's dialogues with `step` (one move) and `ok` (the dialogue's OK).
// `first` is what the player did in the window before, given to the headless game too.
void playOpening(WindowGame& w, const std::string& mode, const std::string& first, const Input& step,
                 const std::function<void(WindowGame&, Scenario&)>& ok) {
  ASSERT_TRUE(w.started);
  Scenario headless;
  std::string error;
  ASSERT_TRUE(headless.run("start", error)) << error;
  ASSERT_TRUE(headless.run("settle", error)) << error;
  ASSERT_TRUE(headless.run(first, error)) << error;
  ASSERT_TRUE(w.settle()) << "the prologue ends";
  expectReachable(w, mode + " new game");
  expectSamePicture(w, headless, mode + "-00-new-game");

  for (char move : std::string(kRoute)) {
    step(w, headless, move);
    ASSERT_TRUE(headless.run("settle", error)) << error;
    ASSERT_TRUE(w.settle()) << "a step of the climb ends";
    ASSERT_EQ(w.game.Status.Floor, headless.game->Status.Floor);
    ASSERT_EQ(w.game.Status.HeroX * 11 + w.game.Status.HeroY, headless.game->Status.HeroX * 11 + headless.game->Status.HeroY);
  }
  ASSERT_EQ(w.game.Status.Floor, 3);

  // The capture and the prison: every dialogue until the hero is free on floor 2.
  int dialogue = 0;
  while (w.game.form.Button1.Visible) {
    ASSERT_LT(++dialogue, 20) << "the opening ends";
    ASSERT_TRUE(headless.game->form.Button1.Visible) << "the headless game waits on the same dialogue";
    EXPECT_EQ(w.game.form.RichEdit1.Lines, headless.game->form.RichEdit1.Lines);
    EXPECT_EQ(w.game.Status.Floor, headless.game->Status.Floor);
    const std::string name = mode + "-" + (dialogue < 10 ? "0" : "") + std::to_string(dialogue) + "-dialogue";
    expectReachable(w, name);
    expectSamePicture(w, headless, name);
    ok(w, headless);
    ASSERT_TRUE(headless.run("settle", error)) << error;
    ASSERT_TRUE(w.settle()) << "the dialogue's OK goes on";
  }
  EXPECT_GE(dialogue, 5);
  expectReachable(w, mode + " free play");
  expectSamePicture(w, headless, mode + "-" + std::to_string(dialogue + 1) + "-free-play");

  const TStatusBlock& want = headless.game->Status;
  const TStatusBlock& got = w.game.Status;
  EXPECT_EQ(got.Floor, 2);
  EXPECT_EQ(got.HeroX, 2);
  EXPECT_EQ(got.HeroY, 7);
  EXPECT_EQ(got.MaxFloor, want.MaxFloor);
  EXPECT_EQ(got.Life, want.Life);
  EXPECT_EQ(got.Offense, want.Offense);
  EXPECT_EQ(got.Defense, want.Defense);
  EXPECT_EQ(got.Gold, want.Gold);
  EXPECT_EQ(got.YellowKeys, want.YellowKeys);
  EXPECT_EQ(got.HeroHidden, 0);
  EXPECT_TRUE(w.game.form.Option1.Enabled) << "the player has the game again";
}

// The client point of the floor tile beside the hero in the move's direction.
QPoint tileBeside(const TStatusBlock& s, char move) {
  int row = s.HeroY, column = s.HeroX;
  if (move == 'U') --row;
  if (move == 'D') ++row;
  if (move == 'L') --column;
  if (move == 'R') ++column;
  const int yy = row + 1;
  return {32 * column + 333 - 16 * yy + 16, 32 * yy + 16};
}

TEST(OpeningWindow, AMousePlayerPlaysTheOpeningToFreePlay) {
  WindowGame w("opening-mouse");
  playOpening(
      w, "mouse", "",
      [](WindowGame& window, Scenario& headless, char move) {
        const QPoint at = tileBeside(window.game.Status, move);
        std::string error;
        ASSERT_TRUE(headless.run("click " + std::to_string(at.x()) + " " + std::to_string(at.y()), error)) << error;
        window.click(at);
      },
      [](WindowGame& window, Scenario& headless) {
        std::string error;
        ASSERT_TRUE(headless.run("button Button1", error)) << error;
        window.click(window.centre(window.game.form.Button1));
      });
}

TEST(OpeningWindow, AKeyboardPlayerPlaysTheOpeningToFreePlay) {
  WindowGame w("opening-keys");
  ASSERT_TRUE(w.settle());
  ASSERT_TRUE(w.menu(w.game.form.KeyboardControl1));
  playOpening(
      w, "keys", "menu KeyboardControl1",
      [](WindowGame& window, Scenario& headless, char move) {
        static const std::map<char, std::pair<int, const char*>> keys = {
            {'U', {Qt::Key_Up, "Up"}}, {'D', {Qt::Key_Down, "Down"}}, {'L', {Qt::Key_Left, "Left"}}, {'R', {Qt::Key_Right, "Right"}}};
        const auto& [qtKey, name] = keys.at(move);
        std::string error;
        ASSERT_TRUE(headless.run(std::string("key ") + name, error)) << error;
        window.key(qtKey);
      },
      [](WindowGame& window, Scenario& headless) {
        std::string error;
        ASSERT_TRUE(headless.run("button Button1", error)) << error;
        window.key(Qt::Key_Return);
      });
}

}  // namespace
