// The real main window on the offscreen platform: the arrow keys walk the hero, and the whole window
// shows exactly the picture the same moves give on the headless host.
#include <gtest/gtest.h>

#include <QPushButton>

#include "window_game.h"

namespace {

using namespace windowtest;

TEST(MainWindow, ArrowKeysWalkTheHeroAndTheWindowShowsTheHeadlessPicture) {
  const char* keys[] = {"Left", "Up", "Down", "Right", "Right", "Up"};
  const int qtKeys[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up};

  Scenario headless;
  std::string error;
  ASSERT_TRUE(headless.run("start", error)) << error;
  for (const char* k : keys) {
    ASSERT_TRUE(headless.run(std::string("key ") + k, error)) << error;
    ASSERT_TRUE(headless.run("settle", error)) << error;
  }

  WindowGame w("main-window");
  ASSERT_TRUE(w.started);
  ASSERT_TRUE(w.settle()) << "the prologue ends";
  // The turn buttons carry their glyphs, the monster panel its background.
  for (const qp::BitBtn* b : {&w.game.form.BitBtn5, &w.game.form.BitBtn6, &w.game.form.BitBtn1, &w.game.form.BitBtn2}) {
    EXPECT_EQ(b->Glyph.width(), 24) << b->name();
    const auto* widget = qobject_cast<const QPushButton*>(w.host.widgetOf(*b));
    ASSERT_NE(widget, nullptr) << b->name();
    EXPECT_FALSE(widget->icon().isNull()) << b->name();
  }
  EXPECT_EQ(w.game.form.Image65.Picture.height(), 148);
  for (int k : qtKeys) {
    w.key(k);
    ASSERT_TRUE(w.settle());
  }

  const TStatusBlock& want = headless.game->Status;
  EXPECT_EQ(w.game.Status.HeroX, want.HeroX);
  EXPECT_EQ(w.game.Status.HeroY, want.HeroY);
  EXPECT_EQ(w.game.Status.YellowKeys, want.YellowKeys);
  EXPECT_EQ(w.game.Status.YellowKeys, 2) << "the two keys beside the start were taken";
  expectSamePicture(w, headless, "walk-on-floor-1");
}

}  // namespace
