#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "state/catalogue.h"
#include "window_game.h"

namespace windowtest {
namespace {

// Acts in the modal window that `is` accepts, once it shows, and saves its picture for review.
void inModal(std::function<bool(QWidget*)> is, std::function<void(QWidget*)> act, const char* picture, QTimer& t) {
  QObject::connect(&t, &QTimer::timeout, [is, act, picture, &t] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !is(modal)) return;
    t.stop();
    fs::create_directories("window-pictures");
    modal->grab().save(QString("window-pictures/") + picture + ".png");
    act(modal);
  });
  t.start(30);
}

template <class W>
W* find(QWidget* in, const char* name) {
  return in->findChild<W*>(QString(name));
}

TEST(DialogsWindow, TheAboutBoxTheSaveFolderDialogAndTheFontDialogOpenAndClose) {
  WindowGame w("dialogs");
  ASSERT_TRUE(w.started);
  ASSERT_TRUE(w.settle());
  TQel3DKx& g = w.game;

  // The About box: its texts and the thief, who gives way to the sorcerer when clicked; OK closes it.
  QTimer about;
  bool aboutSeen = false;
  inModal([&](QWidget* m) { return m == w.host.dialogOf(g.AboutBox); },
          [&](QWidget* m) {
            aboutSeen = true;
            EXPECT_EQ(m->windowTitle().toStdString(), msg(g, 381));
            EXPECT_EQ(find<QLabel>(m, "ProductName")->text().toStdString(), msg(g, 384));
            EXPECT_EQ(find<QLabel>(m, "Version")->text().toStdString(), msg(g, 385));
            QWidget* thief = find<QWidget>(m, "Image1");
            EXPECT_TRUE(thief->isVisible());
            EXPECT_EQ(g.AboutBox.Image1.Picture.width(), 48) << "the thief's picture from the installation";
            const QPoint at = thief->rect().center();
            QMouseEvent down(QEvent::MouseButtonPress, at, thief->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(thief, &down);
            QMouseEvent up(QEvent::MouseButtonRelease, at, thief->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(thief, &up);
            EXPECT_TRUE(g.AboutBox.ProgramIcon.Visible || g.AboutBox.Image2.Visible);
            find<QPushButton>(m, "OKButton")->click();
          },
          "about-box", about);
  ASSERT_TRUE(w.menu(g.form.About1));
  EXPECT_TRUE(aboutSeen);
  EXPECT_FALSE(w.host.dialogOf(g.AboutBox)->isVisible());
  EXPECT_FALSE(g.AboutBox.Image1.Visible);

  // The save-folder dialog at the save folder, "/" first among the drives; Cancel closes it.
  QTimer folder;
  bool folderSeen = false;
  const std::string save = g.saveFolder();
  inModal([&](QWidget* m) { return m == w.host.dialogOf(g.Form4); },
          [&](QWidget* m) {
            folderSeen = true;
            EXPECT_EQ(m->windowTitle().toStdString(), msg(g, 412));
            EXPECT_EQ(find<QPlainTextEdit>(m, "memo1")->toPlainText().toStdString(), save);
            EXPECT_EQ(find<QComboBox>(m, "DriveComboBox1")->itemText(0), "/");
            EXPECT_EQ(find<QPushButton>(m, "Button3")->text().toStdString(), msg(g, 415));
            find<QPushButton>(m, "Button2")->click();
          },
          "save-folder-dialog", folder);
  ASSERT_TRUE(w.menu(g.form.K6));
  EXPECT_TRUE(folderSeen);
  EXPECT_FALSE(w.host.dialogOf(g.Form4)->isVisible());
  EXPECT_EQ(g.saveFolder(), save);

  // The font dialog, cancelled: the font it held before the first choice.
  QTimer font;
  inModal([](QWidget* m) { return qobject_cast<QFontDialog*>(m) != nullptr; },
          [](QWidget* m) { static_cast<QDialog*>(m)->reject(); }, "font-dialog", font);
  ASSERT_TRUE(w.menu(g.form.N4));
  EXPECT_EQ(g.settingsLine(2), "Verdana");
  EXPECT_EQ(g.form.font.name, "Verdana");
  EXPECT_TRUE(w.settle());
}

}  // namespace
}  // namespace windowtest
