// The ranking window in the real window: opened from the Ranking menu, and after a fairy's rating
// with the name typed into its box; the name is there again after a restart.
#include <gtest/gtest.h>

#include <QDialog>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>

#include "ranking/ranking_file.h"
#include "state/catalogue.h"
#include "state/uilock.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/panels.h"
#include "window_game.h"

namespace windowtest {
namespace {

// Board 1's first name as the edition installs it.
std::string installedFirstName() { return q::catalogueText(QUELMIRA_EDITION_LANGUAGE, q::ranking::builtInNameItems(1)[0]); }

void inModal(std::function<bool(QWidget*)> is, std::function<void(QWidget*)> act, QTimer& t) {
  QObject::connect(&t, &QTimer::timeout, [is, act, &t] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !is(modal)) return;
    t.stop();
    act(modal);
  });
  t.start(30);
}

void picture(QWidget* w, const char* name) {
  fs::create_directories("window-pictures");
  w->grab().save(QString("window-pictures/") + name + ".png");
}

std::string cellText(QWidget* dialog, int memo) {
  return dialog->findChild<QPlainTextEdit*>(QString("Memo%1").arg(memo))->toPlainText().toStdString();
}

void press(QWidget* dialog, const char* button) { dialog->findChild<QPushButton*>(button)->click(); }

struct RankingWindow : ::testing::Test {
  fs::path save = fs::path(::testing::TempDir()) / ("quelmira-ranking-saves-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(save);
    fs::copy(fs::path(QUELMIRA_INSTALL_DIR) / "savedat", save, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(save); }
  // The game started as a player starts it, its saves and boards in the test's folder.
  void begin(WindowGame& w) {
    ASSERT_TRUE(w.started);
    ASSERT_TRUE(w.settle());
    w.game.form.Memo12.Lines[0] = save.string();
  }
  // Board 1 chosen from the Ranking menu; its rank 1 name and points, then OK.
  std::pair<std::string, std::string> firstOfBoard1(WindowGame& w, const char* shot) {
    QTimer t;
    std::pair<std::string, std::string> first;
    bool seen = false;
    inModal([&](QWidget* m) { return m == w.host.dialogOf(w.game.Form2); },
            [&](QWidget* m) {
              seen = true;
              EXPECT_EQ(m->windowTitle().toStdString(), msg(w.game, 398));
              EXPECT_EQ(m->size(), QSize(472, 417));
              EXPECT_EQ(cellText(m, 21), "") << "no board chosen yet";
              press(m, "Bitbtn1");
              picture(m, shot);
              first = {cellText(m, 21), cellText(m, 11)};
              press(m, "Button6");
            },
            t);
    EXPECT_TRUE(w.menu(w.game.form.HighScore1));
    EXPECT_TRUE(seen);
    EXPECT_FALSE(w.host.dialogOf(w.game.Form2)->isVisible());
    return first;
  }
};

TEST_F(RankingWindow, OpensFromTheMenuAndAfterARatingTakesATypedNameAndShowsItAfterARestart) {
  std::string points;
  {
    WindowGame w("ranking");
    begin(w);
    EXPECT_EQ(firstOfBoard1(w, "ranking-from-the-menu"), std::make_pair(installedFirstName(), std::string("100")));

    // The fairy of floor 10 met from below, with values that take rank 1.
    TQel3DKx& g = w.game;
    TStatusBlock& s = g.Status;
    s.Life = 1000;
    s.Offense = 50;
    s.Defense = 50;
    s.Floor = 10;
    s.MaxFloor = 10;
    s.HeroY = 3;
    s.HeroX = 5;
    s.Facing = fcUp;
    g.Tower[10].Cells[27] = ccFairy;
    mhyouji(g);
    yusyahyouji1(g);
    itemlive(g);
    disp(g);
    w.host.sync();
    w.click({32 * s.HeroX + 333 - 16 * s.HeroY + 16, 32 * s.HeroY + 16});
    ASSERT_TRUE(w.settle());
    ASSERT_TRUE(g.form.Button1.Visible) << "her verdict waits on its OK";
    picture(w.client, "fairy-verdict");
    EXPECT_EQ(s.FairyRank, 1);
    points = std::to_string(s.FairyPoints);

    QTimer nameBox, window;
    bool named = false, shown = false;
    inModal([](QWidget* m) { return qobject_cast<QInputDialog*>(m) != nullptr; },
            [&](QWidget* m) {
              named = true;
              auto* box = static_cast<QInputDialog*>(m);
              EXPECT_EQ(box->labelText().toStdString(), msg(g, 404));
              EXPECT_TRUE(w.host.dialogOf(g.Form2)->isVisible()) << "the box lies over the ranking window";
              EXPECT_EQ(box->parentWidget(), w.host.dialogOf(g.Form2));
              picture(m, "ranking-name-box");
              box->setTextValue("Ayla");
              box->accept();
            },
            nameBox);
    // The window shows beneath the name box; it is the player's once the name is in (or, should it
    // never come, after three seconds).
    int polls = 0;
    inModal([&](QWidget* m) {
              return named && m == w.host.dialogOf(g.Form2) && (g.Form2.memo(21).text() == "Ayla" || ++polls > 100);
            },
            [&](QWidget* m) {
              shown = true;
              EXPECT_EQ(cellText(m, 21), "Ayla");
              EXPECT_EQ(cellText(m, 11), std::to_string(s.FairyPoints));
              EXPECT_EQ(cellText(m, 22), installedFirstName());
              picture(m, "ranking-after-the-rating");
              press(m, "Button6");
            },
            window);
    w.click(w.centre(g.form.Button1));
    EXPECT_TRUE(named);
    EXPECT_TRUE(shown);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(g.Tower[10].Cells[27], ccFloor) << "she has left";
    EXPECT_TRUE(g.form.Option1.Enabled) << "the game goes on";
  }
  WindowGame again("ranking-again");
  begin(again);
  EXPECT_EQ(firstOfBoard1(again, "ranking-after-a-restart"), std::make_pair(std::string("Ayla"), points));
}

}  // namespace
}  // namespace windowtest
