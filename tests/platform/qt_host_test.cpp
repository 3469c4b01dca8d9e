/*
 * Runs the Qt host against a small form model and compares the resulting widgets with it. A test
 * fills in the model, opens the window and looks at the widgets; later model changes are pushed
 * out with sync() or showFrame(), while changes made inside a button's handler or a posted call
 * must appear without either. Calls that block, such as message boxes and modal windows, are
 * answered by a QTimer started beforehand, which ticks inside the nested event loop. The waits
 * take a condition and a ceiling in milliseconds, so they end as soon as the condition holds.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/qt/qt_host.h"
#include "qt_app.h"

namespace qp {
namespace {

QApplication& app() { return qtTestApp(); }

// The condition never holds, so the loop runs for the whole time. It is used to show that
// something does not happen, where runUntil would have nothing to wait for.
void runFor(int ms) {
  runUntil([] { return false; }, ms);
}

// The model that the tests open. Its controls and menu items are members, and the form is given
// references to them. Memo and inner sit inside the panel; the rest lie directly on the client
// area, placed so that the tests can find bare surface between them, for example at (300, 20) or
// (200, 10).
struct TestForm : Form {
  TestForm() : Form("TestForm") {
    ClientWidth = 320;
    ClientHeight = 200;
    // The client picture has the size of the client area, so a pixel of it and a point of the
    // window's surface share the same coordinates.
    Client.setSize(320, 200);
    // The order counts: picture is added after button, so a host that stacked widgets simply in
    // the order of adding would put the image on top of the button.
    for (Control* c : std::initializer_list<Control*>{&panel, &button, &memo, &edit, &inner, &picture, &later})
      add(*c);
    panel.setBounds(100, 50, 120, 80);
    // Bounds are relative to the parent. With the panel at (100, 50) and the memo at (10, 20), the
    // memo's corner is at (110, 70) of the client area.
    memo.Parent = &panel;
    memo.setBounds(10, 20, 60, 20);
    button.setBounds(5, 5, 60, 24);
    edit.setBounds(5, 150, 100, 20);
    inner.Parent = &panel;
    inner.setBounds(70, 20, 40, 40);
    picture.setBounds(0, 0, 40, 40);  // beneath the button, created after it
    later.setBounds(250, 150, 40, 30);

    // Each item is added to the form as well as linked into a menu below. The tree itself comes
    // from Children and Parent, which are both set by hand and have to agree.
    add(game);
    add(start);
    add(sep);
    add(quit);
    add(gameTwin);
    add(startTwin);
    game.Caption = "&Game";
    start.Caption = "&Start";
    start.ShortCut = "F2";
    sep.Caption = "-";
    quit.Caption = "&Quit";
    game.Children = {&start, &sep, &quit};
    for (MenuItem* m : {&start, &sep, &quit}) m->Parent = &game;
    // The twins form a second menu of the same shape, shown as the pop-up. Their captions have no
    // ampersand, which lets a test tell \"Start\" of the pop-up from \"&Start\" of the menu bar by
    // text alone.
    gameTwin.Caption = "Game";
    startTwin.Caption = "Start";
    gameTwin.Children = {&startTwin};
    startTwin.Parent = &gameTwin;
    // The link is set in both directions for each pair. Opening the host names only game, so the
    // pop-up menu can be found only by way of its twin.
    game.Twin = &gameTwin;
    gameTwin.Twin = &game;
    start.Twin = &startTwin;
    startTwin.Twin = &start;
  }
  Panel panel{"panel"};
  Button button{"button"};
  Memo memo{"memo"};
  Edit edit{"edit"};
  Button inner{"inner"};
  Image picture{"picture"};
  Button later{"later"};
  MenuItem game{"Game1"}, start{"Start1"}, sep{"N1"}, quit{"Quit1"};
  MenuItem gameTwin{"Game1p"}, startTwin{"Start1p"};
};

struct QtHostTest : ::testing::Test {
  QtHostTest() { app(); }
  QtHost host;
  TestForm form;
  // Only the top item of the menu bar is handed over; its children follow from the model. Tests
  // set the fields they want at the start before this call and use sync() for later changes.
  void open() { host.open(form, {&form.game}); }
  QWidget* widget(const Control& c) { return host.widgetOf(c); }
  // Takes the first action whose text matches exactly, ampersand included, and gives null if there
  // is none. The search covers all descendants of the window, so it finds pop-up actions as well
  // as those of the menu bar.
  QAction* action(const QString& text) {
    for (QAction* a : host.window()->findChildren<QAction*>())
      if (a->text() == text) return a;
    return nullptr;
  }
};

TEST_F(QtHostTest, AnEnabledTimerFiresFromTheLoop) {
  Timer t("t", 10);
  int fired = 0;
  t.OnTimer = [&] { ++fired; };
  host.addTimer(t);
  t.setEnabled(true);
  // Waiting for three runs shows that the timer repeats; a single shot would stop at one and run
  // into the ceiling.
  runUntil([&] { return fired >= 3; }, 2000);
  EXPECT_GE(fired, 3);
  t.setEnabled(false);
  const int stopped = fired;
  // Sixty milliseconds are six periods of this timer, enough for a run to show up if disabling had
  // not stopped it.
  runFor(60);
  EXPECT_EQ(fired, stopped);
}

// The reverse of the usual order: the timer is already enabled when the host first learns of it,
// so registering must start it and not merely wait for the next change.
TEST_F(QtHostTest, ATimerEnabledBeforeItIsRegisteredRuns) {
  Timer t("t", 10);
  int fired = 0;
  t.OnTimer = [&] { ++fired; };
  t.setEnabled(true);
  host.addTimer(t);
  runUntil([&] { return fired > 0; }, 2000);
  EXPECT_GT(fired, 0);
}

// Covers both ways to an interval of 0, from construction and by a change while running. The two
// handlers share one counter, so a single check speaks for both.
TEST_F(QtHostTest, IntervalZeroNeverFires) {
  Timer zero("zero", 0), running("running", 10);
  int fired = 0;
  zero.OnTimer = [&] { ++fired; };
  host.addTimer(zero);
  host.addTimer(running);
  zero.setEnabled(true);
  running.OnTimer = [&] { ++fired; };
  running.setEnabled(true);
  running.setInterval(0);  // stops a running timer too
  runFor(80);
  EXPECT_EQ(fired, 0);
}

// The first run of slow holds a nested event loop open for 100 ms, about twenty of its own
// periods. During that time the host must go on firing other but must not enter slow again, which
// depth would show by reaching 2.
TEST_F(QtHostTest, AHandlerInANestedLoopIsNotFiredAgainWhileOthersAre) {
  Timer slow("slow", 5), other("other", 5);
  int depth = 0, deepest = 0, slowRuns = 0, otherRuns = 0;
  slow.OnTimer = [&] {
    ++slowRuns;
    deepest = std::max(deepest, ++depth);
    // Only the first run nests. The later ones return at once, so the wait for a second run is
    // short.
    if (slowRuns == 1) {
      QEventLoop loop;
      QTimer::singleShot(100, &loop, &QEventLoop::quit);
      loop.exec();
    }
    --depth;
  };
  other.OnTimer = [&] { ++otherRuns; };
  host.addTimer(slow);
  host.addTimer(other);
  slow.setEnabled(true);
  other.setEnabled(true);
  // A second run proves that slow is merely held back while its handler is active and takes up
  // firing again afterwards.
  runUntil([&] { return slowRuns >= 2; }, 2000);
  EXPECT_EQ(deepest, 1);
  EXPECT_GE(slowRuns, 2);
  EXPECT_GE(otherRuns, 3);  // it kept its pace inside the nested loop
}

TEST_F(QtHostTest, TheWindowIsTheClientSizeAndCannotBeResized) {
  open();
  QWidget* w = host.window();
  QWidget* client = static_cast<QMainWindow*>(w)->centralWidget();
  EXPECT_EQ(client->size(), QSize(320, 200));
  // Equal minimum and maximum sizes are how Qt fixes a window's size; the missing maximize button
  // closes the other way of changing it.
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Checks the fields first as they stand when the window opens and then after a round of changes,
// which reach the widgets through one sync().
TEST_F(QtHostTest, ControlsSitInTheirParentsWithTheModelsFields) {
  form.memo.Lines = {"one", "two"};
  form.edit.Text = "status";
  form.button.Caption = "&OK";
  // Only the part before the bar becomes the tooltip, here \"Life\". The button has a hint too but
  // ShowHint is not set for it, so its tooltip stays empty.
  form.memo.Hint = "Life|The hero's life";
  form.memo.ShowHint = true;
  form.button.Hint = "not shown";
  open();
  QWidget* memo = widget(form.memo);
  EXPECT_EQ(memo->parentWidget(), widget(form.panel));
  EXPECT_EQ(memo->geometry(), QRect(10, 20, 60, 20));
  EXPECT_EQ(static_cast<QPlainTextEdit*>(memo)->toPlainText(), "one\ntwo");
  EXPECT_TRUE(static_cast<QPlainTextEdit*>(memo)->isReadOnly());
  EXPECT_EQ(memo->toolTip(), "Life");
  EXPECT_EQ(widget(form.button)->toolTip(), "");
  EXPECT_EQ(static_cast<QLineEdit*>(widget(form.edit))->text(), "status");
  EXPECT_EQ(static_cast<QPushButton*>(widget(form.button))->text(), "&OK");

  form.panel.Visible = false;
  form.edit.Text = "changed";
  form.button.Enabled = false;
  form.panel.setBounds(0, 0, 50, 50);
  host.sync();
  EXPECT_TRUE(widget(form.panel)->isHidden());
  // The memo's own Visible is unchanged. isVisibleTo takes the parents into account, so hiding the
  // panel is enough to hide what lies in it.
  EXPECT_FALSE(memo->isVisibleTo(host.window()));
  EXPECT_EQ(widget(form.panel)->geometry(), QRect(0, 0, 50, 50));
  EXPECT_EQ(static_cast<QLineEdit*>(widget(form.edit))->text(), "changed");
  EXPECT_FALSE(widget(form.button)->isEnabled());
}

TEST_F(QtHostTest, ImagesLieBeneathTheOtherControlsOfTheirParent) {
  open();
  // Qt keeps the children of a widget in stacking order, the lowest first, so a smaller index
  // means further down. Between button and later, neither an image, the order of adding is kept.
  const QObjectList& order = widget(form.button)->parentWidget()->children();
  EXPECT_LT(order.indexOf(widget(form.picture)), order.indexOf(widget(form.button)));
  EXPECT_LT(order.indexOf(widget(form.button)), order.indexOf(widget(form.later)));
}

// The client picture reaches the window at every sync and every frame, a change of a few
// pixels as well as the whole.
TEST_F(QtHostTest, TheClientPictureIsShownAsItChanges) {
  open();
  QWidget* client = widget(form.button)->parentWidget();
  // Renders the client area and reads one pixel. The mask drops the alpha byte, so 0xFFA0B0C0
  // compares as 0xA0B0C0. The points read must be clear of the controls, since grab() draws those
  // as well.
  auto shown = [&](int x, int y) { return client->grab().toImage().pixel(x, y) & 0x00FFFFFFu; };
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) form.Client.setPixel(x, y, 0x102030);
  host.sync();
  EXPECT_EQ(shown(300, 100), 0x102030u);
  EXPECT_EQ(shown(200, 10), 0x102030u);
  // A change of one pixel: its neighbour at (299, 100) and the distant (200, 10) must keep their
  // earlier colour.
  form.Client.setPixel(300, 100, 0xA0B0C0);
  host.sync();
  EXPECT_EQ(shown(300, 100), 0xA0B0C0u);
  EXPECT_EQ(shown(299, 100), 0x102030u);
  EXPECT_EQ(shown(200, 10), 0x102030u);
  // Two changes far apart and shown by showFrame() instead of sync(). The pixel at (300, 100) lies
  // between them and must survive whatever area is redrawn.
  form.Client.setPixel(200, 10, 0x0000FF);
  form.Client.setPixel(310, 190, 0x00FF00);
  host.showFrame();
  EXPECT_EQ(shown(200, 10), 0x0000FFu);
  EXPECT_EQ(shown(310, 190), 0x00FF00u);
  EXPECT_EQ(shown(300, 100), 0xA0B0C0u);
}

TEST_F(QtHostTest, AButtonClickRunsItsHandlerAndTheModelIsShownAfterwards) {
  int clicks = 0;
  // The handler touches only the model, and the test calls no sync() before it looks at the line
  // edit, so the host has to refresh the widgets itself after a click.
  form.button.OnClick = [&] {
    ++clicks;
    form.edit.Text = "clicked";
  };
  open();
  static_cast<QPushButton*>(widget(form.button))->click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(static_cast<QLineEdit*>(widget(form.edit))->text(), "clicked");
  form.button.Enabled = false;
  host.sync();
  // Qt ignores click() on a disabled button, so the count stays at 1 provided that sync() carried
  // Enabled over to the widget.
  static_cast<QPushButton*>(widget(form.button))->click();
  EXPECT_EQ(clicks, 1);
}

// A click as the window system delivers it: to the window, at a point of `w`.
void click(QWidget* window, QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
  const QPoint p = w->mapTo(window, at);
  const QPoint global = window->mapToGlobal(p);
  QWindow* handle = window->windowHandle();
  QMouseEvent down(QEvent::MouseButtonPress, p, p, global, b, b, Qt::NoModifier);
  QApplication::sendEvent(handle, &down);
  // The last button argument is the state after the event: the press lists the button as held, the
  // release lists none.
  QMouseEvent up(QEvent::MouseButtonRelease, p, p, global, b, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(handle, &up);
}

TEST_F(QtHostTest, LeftPressesOnTheSurfaceAndThroughDisabledControlsReachTheGame) {
  std::vector<QPoint> downs;
  host.onMouseDown = [&](int x, int y) { downs.emplace_back(x, y); };
  int pictureClicks = 0, laterClicks = 0;
  form.picture.OnClick = [&] { ++pictureClicks; };
  form.later.OnClick = [&] { ++laterClicks; };
  form.later.Enabled = false;
  open();
  QWidget* window = host.window();
  QWidget* client = static_cast<QMainWindow*>(window)->centralWidget();
  click(window, client, {300, 20});
  click(window, widget(form.memo), {5, 5});   // an enabled control keeps its press
  click(window, widget(form.later), {4, 6});  // a disabled one lets it through
  // The point (2, 30) is inside the picture but outside the button that covers part of it. The
  // click runs the picture's own handler and is not passed to onMouseDown, which is why two
  // presses are counted below and not three.
  click(window, widget(form.picture), {2, 30});
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0], QPoint(300, 20));
  // Positions arrive in client coordinates, not in those of the control: (250, 150) for the
  // control plus (4, 6) within it gives (254, 156).
  EXPECT_EQ(downs[1], QPoint(254, 156));
  EXPECT_EQ(pictureClicks, 1);
  EXPECT_EQ(laterClicks, 0);

  form.panel.Enabled = false;  // and everything inside it with it
  host.sync();
  click(window, widget(form.memo), {5, 5});
  ASSERT_EQ(downs.size(), 3u);
  // The memo's own Enabled is still set, yet the press passes through it and the panel. The
  // position adds up both levels: 100 + 10 + 5 = 115 and 50 + 20 + 5 = 75.
  EXPECT_EQ(downs[2], QPoint(115, 75));
}

TEST_F(QtHostTest, TheRightButtonOpensThePopUpTwins) {
  int clicks = 0;
  host.onMouseDown = [&](int, int) { ++clicks; };
  open();
  click(host.window(), widget(form.memo), {5, 5}, Qt::RightButton);
  // The menu is asked for by a context menu event, sent here by hand straight to the memo, after
  // the right press that must not count as a press for the game.
  QContextMenuEvent menuKey(QContextMenuEvent::Mouse, {5, 5}, widget(form.memo)->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(widget(form.memo), &menuKey);
  // The handler has returned while the menu is still open, so the pop-up does not block the
  // caller. It is closed at the end to leave no active pop-up for later tests.
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->actions().size(), 1);
  EXPECT_EQ(popup->actions()[0]->text(), "Game");
  popup->close();
  EXPECT_EQ(clicks, 0);
}

QKeyEvent keyDown(int key) { return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier); }

// Goes through who gets a key: without KeyPreview the game has it only while no control is
// focused, with KeyPreview it has it first. Codes arrive as Windows virtual keys, for example 38
// for Up, 13 for Return and 34 for Page Down.
TEST_F(QtHostTest, KeysReachTheGameFirstWithKeyPreviewOtherwiseOnlyWithoutAFocusedControl) {
  std::vector<int> keys;
  host.onKeyDown = [&](int k) { keys.push_back(k); };
  open();
  QWidget* client = static_cast<QMainWindow*>(host.window())->centralWidget();
  EXPECT_EQ(host.window()->focusWidget(), client);
  auto ev = keyDown(Qt::Key_Up);
  QApplication::sendEvent(client, &ev);
  auto other = keyDown(Qt::Key_A);
  QApplication::sendEvent(client, &other);
  // Up was reported but A was not: the host passes on only the keys it has a code for.
  EXPECT_EQ(keys, std::vector<int>{38});

  form.ActiveControl = &form.button;
  host.sync();
  EXPECT_EQ(host.window()->focusWidget(), widget(form.button));
  auto down = keyDown(Qt::Key_Down);
  QApplication::sendEvent(widget(form.button), &down);
  // The count is still 1, since without KeyPreview the focused button keeps Down from the game.
  EXPECT_EQ(keys.size(), 1u);

  // With key preview the game has the key first and the focused button then has it too: Enter
  // presses it; a key the button passes up to its parents reaches the game once.
  int clicks = 0;
  form.button.OnClick = [&] { ++clicks; };
  form.ActiveControl = &form.button;  // Down passed the focus on, as a tab does
  host.sync();
  // No sync() follows, so the host has to look at KeyPreview when a key arrives.
  form.KeyPreview = true;
  auto enter = keyDown(Qt::Key_Return);
  QApplication::sendEvent(widget(form.button), &enter);
  EXPECT_EQ(clicks, 1);
  auto pageDown = keyDown(Qt::Key_PageDown);
  QApplication::sendEvent(widget(form.button), &pageDown);
  // 34 appears once, although the host could see Page Down twice: as a preview and again when the
  // button leaves it to its parents.
  EXPECT_EQ(keys, (std::vector<int>{38, 13, 34}));

  // A handler that hides the focused control keeps the key from it.
  host.onKeyDown = [&](int k) {
    keys.push_back(k);
    // This changes only the model, in the middle of handling the key. The host must notice it
    // before passing the key on, or Return would still press the button and clicks would become 2.
    form.button.Visible = false;
  };
  form.ActiveControl = &form.button;
  form.button.Visible = true;
  host.sync();
  auto again = keyDown(Qt::Key_Return);
  QApplication::sendEvent(widget(form.button), &again);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(keys.back(), 13);
}

// When a focused widget is hidden, Qt hands the focus to another widget of its own choice. The
// host must send it to the client area instead and clear ActiveControl in the model, so that keys
// go to the game again.
TEST_F(QtHostTest, AHiddenActiveControlGivesTheFocusBackToTheWindow) {
  open();
  runUntil([&] { return host.window()->isActiveWindow(); }, 2000);
  ASSERT_TRUE(host.window()->isActiveWindow());  // so that Qt itself moves the focus on
  form.ActiveControl = &form.button;
  host.sync();
  form.button.Visible = false;
  host.sync();
  EXPECT_EQ(form.ActiveControl, nullptr);
  EXPECT_EQ(host.window()->focusWidget(), static_cast<QMainWindow*>(host.window())->centralWidget());
}

TEST_F(QtHostTest, MenuItemsFollowTheModelAndRunTheirCommands) {
  int starts = 0, popupStarts = 0;
  form.start.OnClick = [&] { ++starts; };
  form.startTwin.OnClick = [&] { ++popupStarts; };
  open();
  QMenuBar* bar = static_cast<QMainWindow*>(host.window())->menuBar();
  ASSERT_EQ(bar->actions().size(), 1);
  QMenu* menu = bar->actions()[0]->menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(bar->actions()[0]->text(), "&Game");
  ASSERT_EQ(menu->actions().size(), 3);
  // A caption of \"-\" becomes a separator, which still takes its place in the list, so quit is at
  // index 2.
  EXPECT_TRUE(menu->actions()[1]->isSeparator());
  // The pointer is used again after sync(), so a sync must update the existing actions and not
  // build the menu anew.
  QAction* start = menu->actions()[0];
  EXPECT_EQ(start->shortcut(), QKeySequence(Qt::Key_F2));
  start->trigger();
  EXPECT_EQ(starts, 1);

  form.start.Checked = true;
  form.quit.Visible = false;
  form.start.Enabled = false;
  host.sync();
  EXPECT_TRUE(start->isChecked());
  // A hidden item stays in the list of actions and only its visibility changes, so the indexes
  // hold.
  EXPECT_FALSE(menu->actions()[2]->isVisible());
  EXPECT_FALSE(start->isEnabled());
  start->trigger();
  EXPECT_EQ(starts, 1);

  QAction* twin = action("Start");
  ASSERT_NE(twin, nullptr);
  twin->trigger();
  EXPECT_EQ(popupStarts, 1);
}

// Both boxes block until answered, so the closer runs inside their event loop. It waits for three
// timer runs before it presses a button, which makes the first box stay open long enough to prove
// that the timers go on.
TEST_F(QtHostTest, AMessageBoxIsModalWhileTheTimersKeepFiring) {
  open();
  Timer t("t", 10);
  int fired = 0;
  t.OnTimer = [&] { ++fired; };
  host.addTimer(t);
  t.setEnabled(true);
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || fired < 3) return;
    // One closer serves both calls: the question has a Yes button, and the plain message has only
    // Ok to press.
    QAbstractButton* answer = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok);
    if (answer) answer->click();
  });
  closer.start(20);
  host.messageBox("Saved.", "", BoxIcon::Information);
  EXPECT_GE(fired, 3);
  EXPECT_EQ(host.yesNo("Quit?", "", BoxIcon::Question), ModalResult::Yes);
}

// The text is passed in and out through one string. The closer types \"Alice\" both times, so the
// second call shows that a rejected box throws the typed text away and leaves the caller's string
// alone.
TEST_F(QtHostTest, AnInputBoxGivesTheTextOnlyWhenAccepted) {
  open();
  bool accept = true;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
      d->setTextValue("Alice");
      accept ? d->accept() : d->reject();
    }
  });
  closer.start(20);
  std::string value = "before";
  EXPECT_TRUE(host.inputBox("Name", "Your name?", value));
  EXPECT_EQ(value, "Alice");
  accept = false;
  value = "kept";
  EXPECT_FALSE(host.inputBox("Name", "Your name?", value));
  EXPECT_EQ(value, "kept");
}

// A window of the game's shown modally over the main window.
struct TestDialog : Form {
  TestDialog() : Form("TestDialog") {
    ClientWidth = 200;
    ClientHeight = 120;
    // The outer size is larger than the client size, by 8 across and 27 down. Control bounds count
    // from the client area: the button ends at 120 + 75 = 195 and 90 + 25 = 115, inside 200 by
    // 120.
    Width = 208;
    Height = 147;
    for (Control* c : std::initializer_list<Control*>{&title, &credit, &drives, &folders, &ok}) add(*c);
    title.setBounds(5, 5, 190, 20);
    title.Centered = true;
    title.Color = 0xFFFFFF;
    credit.setBounds(5, 28, 190, 16);
    credit.HandCursor = true;
    drives.setBounds(5, 46, 90, 20);
    drives.Items = {"/", "/home"};
    // Starts at the first entry, so choosing index 1 later is a real change.
    drives.ItemIndex = 0;
    folders.setBounds(5, 68, 90, 50);
    folders.Items = {"/", "  etc", "  home"};
    ok.setBounds(120, 90, 75, 25);
    ok.Default = true;
  }
  Label title{"title"}, credit{"credit"};
  ComboBox drives{"drives"};
  ListBox folders{"folders"};
  Button ok{"ok"};
};

// showModal() blocks, so the player timer acts as the user, one step for each tick. The first run
// ends through the OK button's handler and the second through the close box, both with the same
// window.
TEST_F(QtHostTest, AModalWindowShowsItsFormAndEndsByItsHandlersOrItsCloseBox) {
  open();
  TestDialog d;
  int activated = 0, credits = 0, changes = 0, opens = 0, closes = 0;
  // Sets a caption while the window is being shown. The first step expects to read \"Choose\", so
  // the host must bring the widgets up to date after this handler.
  d.OnActivate = [&] {
    ++activated;
    d.title.Caption = "Choose";
  };
  // The handler closes nothing itself; setting ModalCode is what ends the modal run.
  d.ok.OnClick = [&] { d.ModalCode = kModalOk; };
  d.credit.OnClick = [&] { ++credits; };
  d.drives.OnChange = [&] { ++changes; };
  d.folders.OnDblClick = [&] { ++opens; };
  d.OnClose = [&] { ++closes; };
  Timer t("t", 10);
  int fired = 0;
  t.OnTimer = [&] { ++fired; };
  host.addTimer(t);
  t.setEnabled(true);

  int step = 0;
  QTimer player;
  QObject::connect(&player, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || fired < 3) return;
    // The first tick sees 0 and checks and clicks; the second raises step from 1 to 2 and presses
    // OK. Later ticks would match neither branch.
    if (step++ == 0) {
      EXPECT_EQ(dialog, host.dialogOf(d));
      EXPECT_EQ(dialog->windowTitle(), "Dialog's title");
      EXPECT_EQ(static_cast<QLabel*>(widget(d.title))->text(), "Choose");
      EXPECT_TRUE(widget(d.title)->isVisible());
      EXPECT_EQ(widget(d.ok)->geometry(), QRect(120, 90, 75, 25));
      EXPECT_EQ(widget(d.credit)->cursor().shape(), Qt::PointingHandCursor);
      // A click on the credit line, a choice in the drop-down list and a double click on a row.
      const QPoint at = widget(d.credit)->rect().center();
      QMouseEvent down(QEvent::MouseButtonPress, at, widget(d.credit)->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(widget(d.credit), &down);
      QMouseEvent up(QEvent::MouseButtonRelease, at, widget(d.credit)->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(widget(d.credit), &up);
      // The signals are emitted by hand, as Qt does for a user's choice. The widgets' own current
      // entries do not move, so ItemIndex must come from the argument: 1 for the drop-down list
      // and 2, the row of the item, for the folders.
      emit static_cast<QComboBox*>(widget(d.drives))->activated(1);
      auto* list = static_cast<QListWidget*>(widget(d.folders));
      emit list->itemActivated(list->item(2));
      return;
    }
    if (step == 2) {
      static_cast<QPushButton*>(widget(d.ok))->click();
      return;
    }
  });
  player.start(20);
  d.Caption = "Dialog's title";
  host.showModal(d);
  EXPECT_EQ(d.ModalCode, kModalOk);
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(credits, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(d.drives.ItemIndex, 1);
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(d.folders.ItemIndex, 2);
  EXPECT_GE(fired, 3) << "the timers fire while the window is open";
  // The window is hidden at the end but kept, which the second showing relies on.
  EXPECT_FALSE(host.dialogOf(d)->isVisible());

  // Shown again, the same window; its close box runs OnClose and ends with Cancel.
  QWidget* first = host.dialogOf(d);
  step = 10;
  // Removes every connection of the player, so that only the closing handler below acts on its
  // ticks; the timer itself keeps running.
  QObject::disconnect(&player, nullptr, nullptr, nullptr);
  QObject::connect(&player, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->close();
  });
  // ModalCode still holds kModalOk from the first run, so showModal() must start afresh or the old
  // code would end it at once.
  host.showModal(d);
  EXPECT_EQ(host.dialogOf(d), first);
  EXPECT_EQ(activated, 2);
  // One in total: ending through the OK button did not run OnClose, the close box did.
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(d.ModalCode, kModalCancel);
}

TEST_F(QtHostTest, TheFramesOfAStepArePaced) {
  open();
  host.setStepPacing(80);
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < 17; ++i) host.showFrame();
  // Seventeen frames back to back would take next to no time without pacing. Only a lower bound is
  // checked, with a little slack below 80, so a slow machine cannot fail the test.
  EXPECT_GE(clock.elapsed(), 75);
}

TEST_F(QtHostTest, APostFromAnotherThreadRunsOnTheWindowThreadAndIsShown) {
  open();
  const auto windowThread = std::this_thread::get_id();
  std::thread::id ranOn;
  bool ran = false;
  std::thread poster([&] {
    host.post([&] {
      ranOn = std::this_thread::get_id();
      form.edit.Text = "ended";
      ran = true;
    });
  });
  // The window thread waits here without running its loop, so post() must only queue the call and
  // return; if it waited for the call to run, both threads would be stuck.
  poster.join();
  runUntil([&] { return ran; }, 2000);
  ASSERT_TRUE(ran);
  EXPECT_EQ(ranOn, windowThread);
  // The posted call changed the model only and nothing here calls sync(), so the host refreshes
  // the widgets after running it.
  EXPECT_EQ(static_cast<QLineEdit*>(widget(form.edit))->text(), "ended");
}

}  // namespace
}  // namespace qp

// Fontconfig keeps its configuration to the end of the process; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
