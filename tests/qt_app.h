#pragma once
// One Qt application for the whole test run, on the display-less platform.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>

inline QApplication& qtTestApp() {
  static QApplication* a = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "quelmira_tests";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *a;
}

// Runs the Qt loop until `done` holds or `ms` pass; whether it holds.
template <class F>
bool runUntil(F done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  return done();
}
