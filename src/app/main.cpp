// Quelmira: the program. The window, its timers and boxes are the Qt host's; sound is SDL_mixer's.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QSocketNotifier>
#include <csignal>
#include <cstdlib>
#include <functional>

#include "app/window.h"
#include "platform/audio/sdl_audio.h"
#include "platform/qt/qt_host.h"
#include "shell/startup.h"

#include <unistd.h>

namespace {

// Ctrl+C and SIGTERM end the event loop, so that the game and the sound device close as on Exit.
int signalPipe[2] = {-1, -1};

void onSignal(int) {
  const char c = 1;
  [[maybe_unused]] const auto n = write(signalPipe[1], &c, 1);
}

void quitOnSignals(QApplication& app) {
  if (pipe(signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

}  // namespace

// One copy of the game at a time: the first holds a lock and listens; a second start tells it to
// come to the front, says why it cannot run and ends.
class SingleInstance {
 public:
  SingleInstance()
      : folder_(qEnvironmentVariable("XDG_RUNTIME_DIR", QDir::tempPath())),
        name_("quelmira-" + qEnvironmentVariable("USER", "player")),
        lock_(folder_ + "/" + name_ + ".lock") {
    lock_.setStaleLockTime(0);
  }
  // False when another copy runs; it has been asked to come to the front.
  bool claim() {
    if (!lock_.tryLock(200)) {
      QLocalSocket peer;
      peer.connectToServer(name_);
      if (peer.waitForConnected(500)) {
        peer.write("raise");
        peer.waitForBytesWritten(500);
      }
      return false;
    }
    QLocalServer::removeServer(name_);
    server_.listen(name_);
    return true;
  }
  void onRaise(std::function<void()> raise) {
    QObject::connect(&server_, &QLocalServer::newConnection, [this, raise] {
      while (QLocalSocket* peer = server_.nextPendingConnection()) {
        QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        raise();
      }
    });
  }

 private:
  QString folder_, name_;
  QLockFile lock_;
  QLocalServer server_;
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The language of the start's own texts follows the title picture found here.
  const bool japanese = QFile::exists(QDir::currentPath() + "/data/title00d3.bmp");
  app.setApplicationName(japanese ? QString::fromUtf8("クエルミラKx. for Windows(3DVersion) Ver1.3")
                                  : QStringLiteral("Quelmira for Kx.(3DVersion) Ver1.0"));
  SingleInstance single;
  if (!single.claim()) {
    QMessageBox::information(nullptr, app.applicationName(),
                             japanese ? QString::fromUtf8("クエルミラKx. for Windows(3DVersion)は複数起動できません。")
                                      : QStringLiteral("Quelmira for Kx.(3DVersion) can't plural start"));
    return 0;
  }
  quitOnSignals(app);
  qp::QtHost host;
  // How long a step's walk takes on screen; QUELMIRA_STEP_MS sets it (0 shows the frames unpaced).
  if (const char* ms = std::getenv("QUELMIRA_STEP_MS")) {
    char* end = nullptr;
    const long v = std::strtol(ms, &end, 10);
    if (end != ms && *end == '\0' && v >= 0 && v <= 1000) host.setStepPacing(static_cast<int>(v));
  }
  qp::SdlAudio audio([&host](std::function<void()> f) { host.post(std::move(f)); });
  host.setAudio(&audio);
  q::TQel3DKx game(host);
  q::openMainWindow(host, game);
  single.onRaise([&host] {
    QWidget* w = host.window();
    w->showNormal();
    w->raise();
    w->activateWindow();
  });
  if (!q::formactivate(game)) return 0;  // the required picture is missing: the message was shown
  host.sync();
  return app.exec();
}
