/*
 * Drives the dialogs of the real window through menu commands and checks what they show and leave
 * behind. Before each command that opens a dialog, a timer is armed that waits for the expected
 * modal window, saves its picture, then checks and dismisses it; the test goes on when the menu
 * call returns. Web and file addresses are caught by a QObject registered as the handler of their
 * schemes, so the second test can compare the exact requests without starting a browser.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

#include "shell/about_box.h"

#include "state/catalogue.h"
#include "window_game.h"

namespace windowtest {
namespace {

// Acts in the modal window that `is` accepts, once it shows, and saves its picture for review.
void inModal(std::function<bool(QWidget*)> is, std::function<void(QWidget*)> act, const char* picture, QTimer& t) {
  // The predicate and the action are copied into the connection, but the timer is held by
  // reference and must outlive it. Anything the action itself captures by reference must still
  // exist when the dialog shows.
  QObject::connect(&t, &QTimer::timeout, [is, act, picture, &t] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !is(modal)) return;
    // Stopped before the action runs, so a further tick cannot enter the same dialog again while
    // the action processes events.
    t.stop();
    fs::create_directories("window-pictures");
    modal->grab().save(QString("window-pictures/") + picture + ".png");
    act(modal);
  });
  // Polls every 30 ms without a limit: until the predicate accepts the active modal window, each
  // tick returns and the next one looks again.
  t.start(30);
}

template <class W>
W* find(QWidget* in, const char* name) {
  // Gives null when no descendant has both this type and this object name; the callers use the
  // result directly, so the names must match those the host gives its widgets.
  return in->findChild<W*>(QString(name));
}

// sendEvent delivers at once, so the effect of the click can be checked on the next line. The
// release carries NoButton as its held buttons, since Qt reports the state after the event.
void leftClick(QWidget* w) {
  const QPoint at = w->rect().center();
  QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &up);
}

}  // namespace

// What the desktop service is asked to open, kept here instead of reaching the system's browser.
class DesktopRequests : public QObject {
  Q_OBJECT

 public:
  // Qt calls the handler by its method name, so open must remain a slot with this signature, and
  // the class needs its moc output, included at the end.
  DesktopRequests() {
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "open");
  }
  // The handlers are global to the process; taking them back keeps Qt from calling a destroyed
  // object in a later test.
  ~DesktopRequests() override {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
  }
  std::vector<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls.push_back(url); }

 private:
  static constexpr const char* kSchemes[] = {"http", "https", "file"};
};

namespace {

TEST(DialogsWindow, TheAboutBoxTheSaveFolderDialogAndTheFontDialogOpenAndClose) {
  WindowGame w("dialogs");
  ASSERT_TRUE(w.started);
  ASSERT_TRUE(w.settle());
  TQel3DKx& g = w.game;

  // The About box: its texts and the thief, who gives way to the sorcerer when clicked; OK closes it.
  QTimer about;
  // Set inside the callback and checked after the menu call; without it, a dialog that never
  // appeared would skip every check in the callback unnoticed.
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
            leftClick(thief);
            // Either picture may hold the sorcerer at this moment, so one visible control of the
            // two is enough.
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

  // The font dialog, cancelled: nothing changes.
  g.form.Memo12.Lines[2] = "Font before";
  // A marker name in both the settings line and the live font, so that a change to either would
  // show after the cancel.
  g.form.font.name = "Font before";
  QTimer font;
  // Recognised by its Qt type, as it is not looked up through the host like the game's own forms.
  inModal([](QWidget* m) { return qobject_cast<QFontDialog*>(m) != nullptr; },
          [](QWidget* m) { static_cast<QDialog*>(m)->reject(); }, "font-dialog", font);
  ASSERT_TRUE(w.menu(g.form.N4));
  EXPECT_EQ(g.settingsLine(2), "Font before");
  EXPECT_EQ(g.form.font.name, "Font before");
  EXPECT_TRUE(w.settle());
}

}  // namespace

TEST(DialogsWindow, TheCreditLineAndHelpHandTheirAddressesToTheDesktopService) {
  // Declared before the window so that the handlers are in place first and, as locals are
  // destroyed in reverse order, outlast it.
  DesktopRequests desktop;
  WindowGame w("desktop");
  ASSERT_TRUE(w.started);
  ASSERT_TRUE(w.settle());
  TQel3DKx& g = w.game;
  QTimer about;
  inModal([&](QWidget* m) { return m == w.host.dialogOf(g.AboutBox); },
          [&](QWidget* m) {
            leftClick(find<QWidget>(m, "Copyright"));
            find<QPushButton>(m, "OKButton")->click();
          },
          "about-box-credit", about);
  ASSERT_TRUE(w.menu(g.form.About1));
  ASSERT_TRUE(w.menu(g.form.Help2));
  // The page of the installation the game runs from, not of the folder the test runs in.
  const fs::path page = fs::path(QUELMIRA_INSTALL_DIR) / "help" / "index.html";
  EXPECT_TRUE(fs::exists(page));
  // The whole list is compared, so order and number count as well: one request from the credit
  // line, then one from Help.
  EXPECT_EQ(desktop.urls, (std::vector<QUrl>{QUrl(QString::fromStdString(authorsAddress())),
                                             QUrl::fromLocalFile(QString::fromStdString(page.string()))}));
  EXPECT_TRUE(w.settle());
}

}  // namespace windowtest

#include "dialogs_window_test.moc"
