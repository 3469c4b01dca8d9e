#pragma once
// The host of tests and the scenario driver: a virtual clock that fires timers in due order,
// scripted answers for modal boxes, and a record of what was played and shown.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/host.h"

namespace qp {

class HeadlessAudio : public AudioBackend {
 public:
  int open(const std::string& path) override;
  void play(int handle, std::function<void(bool)> onEnd) override;
  void close(int handle) override;
  // Ends the play of a handle as if the file had played to its end.
  void finish(int handle);
  std::vector<std::string> log;  // "open PATH", "play PATH", "close PATH"

 private:
  std::map<int, std::string> files_;
  std::map<int, std::function<void(bool)>> playing_;
  int next_ = 0;
};

class HeadlessHost : public Host, private TimerObserver {
 public:
  void addTimer(Timer& t) override;
  AudioBackend* audio() override { return &audio_; }
  void messageBox(const std::string& text, const std::string& caption, BoxIcon icon) override;
  ModalResult yesNo(const std::string& text, const std::string& caption, BoxIcon icon) override;
  bool inputBox(const std::string& caption, const std::string& prompt, std::string& value) override;
  // Answered from `answers` as an input box is: "cancel", "ok" (the name kept) or a family.
  bool fontDialog(std::string& name) override;
  // Runs OnActivate, then onModal, then clicks each control of the form that the next answers
  // name ("Button3"), as long as it stays open; a window still open is closed by its close box.
  void showModal(Form& form) override;
  void openUrl(const std::string& url) override { opened.push_back(url); }
  void openFile(const std::string& path) override { opened.push_back(path); }
  bool readPicture(const std::string& path, Picture& out) override;

  int64_t now() const { return now_; }
  // Advances the clock by ms, firing every timer that falls due, in order of its due time.
  void advance(int64_t ms);
  // The time the next enabled timer falls due, or -1.
  int64_t nextDue() const;
  // Fires the next due timer if it falls due by `limit`; returns false if none does.
  bool step(int64_t limit);

  // Answers for the next boxes: "ok", "yes", "no", "cancel", or a text for an input box.
  std::deque<std::string> answers;
  std::vector<std::string> shown;  // text of every modal box, in order
  std::function<void(Form&)> onModal;  // what the player does in a window shown modally
  std::vector<std::string> dialogs;    // the name of each window shown modally, in order
  std::vector<std::string> opened;     // each address and file handed to the browser
  HeadlessAudio& headlessAudio() { return audio_; }

 private:
  void timerChanged(Timer& t) override;
  struct Slot { Timer* timer; int64_t due; uint64_t order; };
  std::vector<Slot> slots_;
  int64_t now_ = 0;
  uint64_t order_ = 0;
  HeadlessAudio audio_;
};

}  // namespace qp
