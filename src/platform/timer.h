#pragma once
// A window timer. It fires only from the host's loop; an interval of 0 never fires; setting
// the interval restarts the period; enabling an enabled timer changes nothing.
#include <functional>
#include <string>

namespace qp {

class Timer;

class TimerObserver {
 public:
  virtual ~TimerObserver() = default;
  virtual void timerChanged(Timer& t) = 0;  // enabled state or interval changed
};

class Timer {
 public:
  explicit Timer(std::string name, int interval = 1000)
      : name_(std::move(name)), interval_(interval < 0 ? 0 : interval) {}
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& name() const { return name_; }
  bool enabled() const { return enabled_; }
  int interval() const { return interval_; }
  void setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (observer_) observer_->timerChanged(*this);
  }
  void setInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    if (observer_) observer_->timerChanged(*this);
  }
  void setObserver(TimerObserver* o) { observer_ = o; }

  std::function<void()> OnTimer;

  // Called by the host; refuses to run the handler inside itself.
  void fire() {
    if (running_ || !OnTimer) return;
    running_ = true;
    struct Reset { bool& r; ~Reset() { r = false; } } reset{running_};
    OnTimer();
  }
  bool running() const { return running_; }

 private:
  std::string name_;
  int interval_;
  bool enabled_ = false;
  bool running_ = false;
  TimerObserver* observer_ = nullptr;
};

}  // namespace qp
