#pragma once
// The desktop host: one model form as a fixed-size Qt main window, the model's timers as QTimers,
// modal boxes as Qt dialogs. The model stays the truth: after every event the host delivers it
// pushes the model's fields to the widgets (sync).
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/controls.h"
#include "platform/host.h"

class QWidget;

namespace qp {

class QtHost : public Host, private TimerObserver {
 public:
  QtHost();  // after the QApplication; outlives the game
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  // The backend the game's players are made with: set it before the game is constructed.
  void setAudio(AudioBackend* audio) { audio_ = audio; }

  // Builds the window for `form` and shows it. `menuBar` are the main menu's top-level items in
  // order; their twins make the pop-up menu of the right mouse button.
  void open(Form& form, const std::vector<MenuItem*>& menuBar);
  // Pushes every model field that changed to its widget and repaints the client picture.
  void sync();
  // How long the 17 frames of a step take, in ms.
  void setStepPacing(int ms) { stepPacingMs_ = ms; }
  // Runs f on the window thread (callable from any thread), then syncs.
  void post(std::function<void()> f);

  QWidget* window() const;
  // The widget showing a control of the form, or null.
  QWidget* widgetOf(const Control& c) const;
  // The dialog showing a form modally (built at its first showing), or null.
  QWidget* dialogOf(const Form& f) const;

  // Key-down of the window in the game's key codes (Enter 13, Esc 27, Page Up/Down 33/34,
  // Left/Up/Right/Down 37-40); other keys are not handed on.
  std::function<void(int key)> onKeyDown;
  // Left press on the window's own surface, in client coordinates.
  std::function<void(int x, int y)> onMouseDown;
  // The game's code of a Qt key, or 0.
  static int virtualKey(int qtKey);

  void addTimer(Timer& t) override;
  AudioBackend* audio() override { return audio_; }
  void messageBox(const std::string& text, const std::string& caption, BoxIcon icon) override;
  ModalResult yesNo(const std::string& text, const std::string& caption, BoxIcon icon) override;
  bool inputBox(const std::string& caption, const std::string& prompt, std::string& value) override;
  bool fontDialog(std::string& name) override;
  void showModal(Form& form) override;
  void openUrl(const std::string& url) override;
  void openFile(const std::string& path) override;
  void showFrame() override;
  void quit() override;
  bool readPicture(const std::string& path, Picture& out) override;

  struct Impl;

 private:
  void timerChanged(Timer& t) override;
  QWidget* boxParent() const;

  std::unique_ptr<Impl> d_;
  AudioBackend* audio_ = nullptr;
  int stepPacingMs_ = 80;
  std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace qp
