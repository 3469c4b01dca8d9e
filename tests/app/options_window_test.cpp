/*
 * Drives one live window through a fixed run of menu commands and, after each, compares the game's
 * model with what the Qt widgets and actions show. The steps share that window and build on each
 * other: Mouse undoes Keyboard, Small undoes Large, and the closing defaults step must restore the
 * three marks cleared earlier. A repeating timer answers message boxes meanwhile, because the loop
 * itself cannot while a command is still running.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "state/catalogue.h"
#include "window_game.h"

namespace windowtest {
namespace {

// Every action of the window that shows a menu item: the main one and its pop-up twin.
std::vector<QAction*> actionsOf(WindowGame& w, const qp::MenuItem& item) {
  std::vector<QAction*> found;
  // The search is recursive and goes by caption alone, so two items with the same caption would
  // both be returned.
  for (QAction* a : w.host.window()->findChildren<QAction*>())
    if (a->text() == QString::fromStdString(item.Caption)) found.push_back(a);
  return found;
}

// Each Options command through its action in the real window: what the game and the menus show.
TEST(OptionsWindow, EveryOptionsCommandActsAndTheMenusShowIt) {
  WindowGame w("options");
  ASSERT_TRUE(w.started);
  ASSERT_TRUE(w.settle());
  TQel3DKx& g = w.game;
  MainForm& f = g.form;
  // Saved into a folder of the test's, never into the installation's.
  const fs::path save = w.config / "saves";
  fs::create_directories(save);
  f.Memo12.Lines[0] = save.string();

  // Compares every matching action with the model, then returns the first one's mark. With no
  // match it returns false, which EXPECT_FALSE would accept; the count of two catches that case.
  const auto marked = [&](const qp::MenuItem& item) {
    const auto actions = actionsOf(w, item);
    EXPECT_EQ(actions.size(), 2u) << item.Caption;
    for (QAction* a : actions) EXPECT_EQ(a->isChecked(), item.Checked) << item.Caption;
    return !actions.empty() && actions.front()->isChecked();
  };
  const auto usable = [&](const qp::MenuItem& item) {
    const auto actions = actionsOf(w, item);
    for (QAction* a : actions) EXPECT_EQ(a->isEnabled(), item.Enabled) << item.Caption;
    return !actions.empty() && actions.front()->isEnabled();
  };
  struct Step {
    qp::MenuItem* item;
    std::function<void()> expect;
  };
  // Read before any step runs, so Large and Small are measured from the starting size.
  const int size = f.Memo11.font.size;
  // Adding 36, half the divisor, rounds to the nearest pixel: 12 points give 1188 / 72 = 16, and
  // 10 give 996 / 72 = 13.
  const auto pixels = [](int points) { return (points * 96 + 36) / 72; };  // the window shows 96 dots an inch
  const Step steps[] = {
      {&f.KeyboardControl1,
       [&] {
         EXPECT_FALSE(usable(f.KeyboardControl1));
         EXPECT_TRUE(usable(f.MouseControl1));
         EXPECT_FALSE(w.host.widgetOf(f.BitBtn5)->isVisible()) << "the turn buttons hidden";
       }},
      {&f.MouseControl1,
       [&] {
         EXPECT_TRUE(usable(f.KeyboardControl1));
         EXPECT_TRUE(w.host.widgetOf(f.BitBtn5)->isVisible());
       }},
      {&f.High1, [&] { EXPECT_EQ(g.Timer1.interval(), 180); }},
      {&f.Low1, [&] { EXPECT_EQ(g.Timer1.interval(), 210); }},
      {&f.K5, [&] { EXPECT_FALSE(marked(f.K5)); }},
      {&f.wavon1, [&] { EXPECT_FALSE(marked(f.wavon1)); }},
      {&f.BGMON1, [&] { EXPECT_FALSE(marked(f.BGMON1)); }},
      {&f.Large1,
       [&] {
         EXPECT_EQ(g.Options.MessageFontSize, size + 1);
         EXPECT_EQ(w.host.widgetOf(f.Memo11)->font().pixelSize(), pixels(size + 1));
       }},
      {&f.Small1, [&] { EXPECT_EQ(w.host.widgetOf(f.Memo11)->font().pixelSize(), pixels(size)); }},
      {&f.OptionSave1, [&] { EXPECT_TRUE(fs::exists(save / "optionkx.dat")); }},
      {&f.NormalOption1,
       [&] {
         EXPECT_TRUE(marked(f.K5) && marked(f.wavon1) && marked(f.BGMON1));
         EXPECT_EQ(w.host.widgetOf(f.Memo11)->font().pixelSize(), pixels(g.Language == 1 ? 10 : 12)) << "the language's defaults";
       }},
  };
  // Save Option's message, answered as the player answers it.
  QTimer box;
  std::string said;
  QObject::connect(&box, &QTimer::timeout, [&] {
    // The cast gives null when no message box is active, so such ticks do nothing.
    if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      said = m->text().toStdString();
      m->accept();
    }
  });
  box.start(30);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.item->name());
    ASSERT_TRUE(w.menu(*s.item)) << "no enabled action " << s.item->Caption;
    // The checks read widgets, so the model's changes must reach them first.
    w.host.sync();
    s.expect();
  }
  // Each box overwrites the text, so this checks the last one shown.
  EXPECT_EQ(said, msg(g, 375));
  EXPECT_TRUE(w.settle());
}

}  // namespace
}  // namespace windowtest
