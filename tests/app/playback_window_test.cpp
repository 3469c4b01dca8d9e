// Saving, loading and playing back in the real main window, by the menu bar's commands: the
// recorded moves replayed on the window's own clock up to the message that the play has ended.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "shell/savefile.h"
#include "state/catalogue.h"
#include "state/uilock.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/panels.h"
#include "window_game.h"

namespace windowtest {
namespace {

struct PlaybackWindow : ::testing::Test {
  WindowGame w{"playback"};
  TQel3DKx& g = w.game;
  TStatusBlock& s = g.Status;
  MainForm& f = g.form;
  fs::path folder = fs::path(::testing::TempDir()) / ("quelmira-playback-saves-" + std::to_string(::getpid()));
  std::vector<std::string> boxes;  // the text of each message box, as it showed
  QTimer answerer;

  void SetUp() override {
    ASSERT_TRUE(w.started);
    ASSERT_TRUE(w.settle()) << "the prologue ends";
    fs::remove_all(folder);
    fs::create_directories(folder);
    f.Memo12.Lines[0] = folder.string();
    // Each message box is read and closed with its default button, as the player would.
    QObject::connect(&answerer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      boxes.push_back(box->text().toStdString());
      box->defaultButton() ? box->defaultButton()->click() : box->accept();
    });
    answerer.start(20);
  }
  void TearDown() override { fs::remove_all(folder); }

  // A command of a submenu of the menu bar, as the player picks it: the submenu must be enabled.
  bool pick(const qp::MenuItem& sub, const qp::MenuItem& item) {
    w.host.sync();
    for (QMenu* m : static_cast<QMainWindow*>(w.host.window())->menuBar()->findChildren<QMenu*>()) {
      if (m->menuAction()->text().toStdString() != sub.Caption || !m->menuAction()->isEnabled()) continue;
      for (QAction* a : m->actions())
        if (a->text().toStdString() == item.Caption && a->isEnabled()) {
          a->trigger();
          return true;
        }
    }
    return false;
  }
  bool checkedInMenu(const qp::MenuItem& sub, const qp::MenuItem& item) {
    w.host.sync();
    for (QMenu* m : static_cast<QMainWindow*>(w.host.window())->menuBar()->findChildren<QMenu*>())
      if (m->menuAction()->text().toStdString() == sub.Caption)
        for (QAction* a : m->actions())
          if (a->text().toStdString() == item.Caption) return a->isChecked();
    return false;
  }
  void key(int qtKey) {
    w.key(qtKey);
    ASSERT_TRUE(w.settle());
  }
  // How many pixels of the hero's square the window shows over the floor he stands on.
  int heroPixels(const QImage& shown) {
    const int x = anchorX(s.heroCell()), y = anchorY(s.heroCell());
    int n = 0;
    for (int dy = 0; dy < 32; ++dy)
      for (int dx = 0; dx < 32; ++dx)
        n += (shown.pixel(125 + x + dx - TQel3DKx::ViewLeft, y + dy) & 0xFFFFFF) != g.BackFrameA.pixel(x + dx, y + dy);
    return n;
  }
  static std::vector<uint8_t> read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(PlaybackWindow, AGameIsSavedLoadedAndPlayedBackByTheMenus) {
  // Beneath the floor-3 old man after the capture, the thief of floor 2 free.
  s.Floor = 3;
  s.HeroY = 4;
  s.HeroX = 10;
  s.Facing = fcUp;
  s.StorySeen[3] = 1;
  s.Life = 5000;
  s.Offense = s.Defense = 500;
  g.Tower[2].Cells[67] = ccFloor;
  mhyouji(g);
  yusyahyouji1(g);
  itemlive(g);
  disp(g);
  key(Qt::Key_Up);  // his words and the orb of the hero
  while (f.Button1.Visible) {
    w.click(w.centre(f.Button1));
    ASSERT_TRUE(w.settle());
  }
  ASSERT_EQ(s.Items[itOrbOfHero], 1);
  for (int k : {Qt::Key_Left, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Down}) key(k);
  ASSERT_EQ(s.MoveLogLast, 5);

  ASSERT_TRUE(pick(f.GameSave1, f.Save11)) << "Game, Save, Data 1";
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(f.Edit8.Text, msg(g, 261));
  const std::vector<uint8_t> saved = read(folder / "savekx1.dat");
  ASSERT_EQ(saved.size(), TSaveFile::kSize);
  EXPECT_EQ(saved, encodeSaveBlocks(g));

  key(Qt::Key_Right);
  ASSERT_TRUE(pick(f.GameLoad1, f.Load11)) << "Game, Load, Data 1";
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(encodeSaveBlocks(g), saved);
  EXPECT_EQ(f.Edit8.Text, msg(g, 260));
  EXPECT_TRUE(boxes.empty());

  ASSERT_TRUE(pick(f.N22, f.N110)) << "Game, Play, Data 1";
  EXPECT_EQ(s.PlaybackSegment, 1);
  EXPECT_TRUE(checkedInMenu(f.N22, f.N110));
  EXPECT_EQ(s.Floor, 3);
  EXPECT_EQ(s.heroCell(), 54) << "where the recording started";
  w.host.sync();
  fs::create_directories("window-pictures");
  const QImage started = w.client->grab().toImage().convertToFormat(QImage::Format_RGB32);
  started.save("window-pictures/playback-started.png");
  EXPECT_GT(heroPixels(started), 100) << "the hero is shown where the playback starts";
  // The replay of the turn: the floor turned, and the hero shown on it.
  ASSERT_TRUE(runUntil([&] { return s.PlaybackIndex == 3; }, 30000));
  ASSERT_TRUE(runUntil([&] { return s.PlaybackIndex == 4; }, 30000));
  w.host.sync();
  const QImage turned = w.client->grab().toImage().convertToFormat(QImage::Format_RGB32);
  turned.save("window-pictures/playback-turned.png");
  EXPECT_GT(heroPixels(turned), 100) << "the hero is shown on the turned floor";
  ASSERT_TRUE(runUntil([&] { return s.PlaybackSegment == 0; }, 30000)) << "the playback ends";
  ASSERT_TRUE(runUntil([&] { return !boxes.empty(); }, 5000));
  EXPECT_EQ(boxes, std::vector<std::string>{msg(g, 379)});
  w.host.sync();
  w.client->grab().save("window-pictures/playback-ended.png");
  const std::unique_ptr<TSaveImage> recorded = decodeSaveImage(saved);
  ASSERT_TRUE(recorded);
  EXPECT_EQ(s.heroCell(), recorded->Status.heroCell());
  EXPECT_EQ(s.Rotation, recorded->Status.Rotation);
  EXPECT_EQ(s.Facing, recorded->Status.Facing);
  EXPECT_EQ(std::memcmp(g.Tower.data(), recorded->Tower.data(), sizeof(TTower)), 0);
  EXPECT_FALSE(checkedInMenu(f.N22, f.N110));

  // Looked at, not played on: the keys move nothing, Save stays off, Load leads out.
  const int hero = s.heroCell();
  key(Qt::Key_Up);
  EXPECT_EQ(s.heroCell(), hero);
  EXPECT_FALSE(pick(f.GameSave1, f.Save21));
  ASSERT_TRUE(pick(f.GameLoad1, f.Load11));
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(s.PlaybackLock, 0);
  EXPECT_EQ(encodeSaveBlocks(g), saved);
}

}  // namespace
}  // namespace windowtest
