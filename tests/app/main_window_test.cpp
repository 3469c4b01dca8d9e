// The real main window on the offscreen platform: the arrow keys walk the hero, and the floor area
// of the window shows exactly the picture the same moves give on the headless host.
#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <string>

#include "app/window.h"
#include "qt_app.h"
#include "scenario.h"
#include "shell/shell.h"
#include "state/present.h"

namespace {

using namespace q;

TEST(MainWindow, ArrowKeysWalkTheHeroAndTheWindowShowsTheHeadlessPicture) {
  namespace fs = std::filesystem;
  qtTestApp();
  const char* keys[] = {"Left", "Up", "Down", "Right", "Right", "Up"};
  const int qtKeys[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up};

  Scenario headless;
  std::string error;
  ASSERT_TRUE(headless.run("start", error)) << error;
  for (const char* k : keys) {
    ASSERT_TRUE(headless.run(std::string("key ") + k, error)) << error;
    ASSERT_TRUE(headless.run("settle", error)) << error;
  }

  qp::QtHost host;
  host.setStepPacing(0);
  TQel3DKx game(host);
  openMainWindow(host, game);
  const fs::path config = fs::path(::testing::TempDir()) / "quelmira-window-test";
  fs::remove_all(config);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const fs::path here = fs::current_path();
  fs::current_path(QUELMIRA_INSTALL_DIR);
  const bool started = formactivate(game);
  fs::current_path(here);
  ASSERT_TRUE(started);
  host.sync();
  ASSERT_TRUE(runUntil([&] { return !game.Timer4.enabled(); }, 5000)) << "the prologue ends";

  QWidget* client = static_cast<QMainWindow*>(host.window())->centralWidget();
  // The turn buttons carry their glyphs, the monster panel its background.
  for (const qp::BitBtn* b : {&game.form.BitBtn5, &game.form.BitBtn6, &game.form.BitBtn1, &game.form.BitBtn2}) {
    EXPECT_EQ(b->Glyph.width(), 24) << b->name();
    const auto* widget = qobject_cast<const QPushButton*>(host.widgetOf(*b));
    ASSERT_NE(widget, nullptr) << b->name();
    EXPECT_FALSE(widget->icon().isNull()) << b->name();
  }
  EXPECT_EQ(game.form.Image65.Picture.height(), 148);
  for (int k : qtKeys) {
    ASSERT_TRUE(runUntil([&] { return !game.Timer2.enabled() && game.form.Option1.Enabled; }, 5000));
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(client, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(client, &release);
  }
  ASSERT_TRUE(runUntil([&] { return !game.Timer2.enabled() && game.form.Option1.Enabled; }, 5000));

  const TStatusBlock& want = headless.game->Status;
  EXPECT_EQ(game.Status.HeroX, want.HeroX);
  EXPECT_EQ(game.Status.HeroY, want.HeroY);
  EXPECT_EQ(game.Status.YellowKeys, want.YellowKeys);
  EXPECT_EQ(game.Status.YellowKeys, 2) << "the two keys beside the start were taken";

  // Both in the same phase of the idle clock's alternation.
  presentView(game, game.FrameA);
  presentView(*headless.game, headless.game->FrameA);
  host.sync();
  const QImage shown = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qp::Picture& expected = headless.game->form.Client;
  ASSERT_EQ(shown.width(), 800);
  ASSERT_EQ(shown.height(), 472);
  int differing = 0;
  // The status line's panel lies over the picture's last rows.
  const int bottom = std::min(TQel3DKx::ViewTop + game.FrameA.height(), game.form.Panel4.Top);
  for (int y = TQel3DKx::ViewTop; y < bottom; ++y)
    for (int x = 125; x < 675; ++x)
      differing += (shown.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
  EXPECT_EQ(differing, 0) << "pixels of the floor area differ from the headless picture";
  unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(config);
}

}  // namespace
