/*
 * Runs game code without a window, sound or waiting. Time is a counter moved only by step and
 * advance, which fire timers from slots holding a due time and a tie-breaking order. Boxes and
 * modal windows share one answers queue, so its entries must follow the order in which the code
 * asks. Playing sounds are callbacks kept by handle until play, finish or close removes them.
 */
#include "platform/headless/headless_host.h"

#include <algorithm>

#include "platform/picture_io.h"

namespace qp {

int HeadlessAudio::open(const std::string& path) {
  log.push_back("open " + path);
  files_[next_] = path;
  return next_++;
}

void HeadlessAudio::play(int handle, std::function<void(bool)> onEnd) {
  auto it = playing_.find(handle);
  if (it != playing_.end()) {  // a new play stops the old one
    // The callback is moved out and its entry erased before the call, since it may itself play or
    // close this handle.
    auto old = std::move(it->second);
    playing_.erase(it);
    if (old) old(false);
  }
  log.push_back("play " + files_[handle]);
  playing_[handle] = std::move(onEnd);
}

void HeadlessAudio::close(int handle) {
  log.push_back("close " + files_[handle]);
  // Dropped uncalled; MediaPlayer has already raised its play id and would ignore it.
  playing_.erase(handle);
  files_.erase(handle);
}

void HeadlessAudio::finish(int handle) {
  auto it = playing_.find(handle);
  if (it == playing_.end()) return;
  auto cb = std::move(it->second);
  playing_.erase(it);
  if (cb) cb(true);
}

void HeadlessHost::addTimer(Timer& t) {
  t.setObserver(this);
  slots_.push_back({&t, -1, 0});
  timerChanged(t);
}

void HeadlessHost::timerChanged(Timer& t) {
  for (auto& s : slots_) {
    if (s.timer != &t) continue;
    // -1 means not scheduled. Each notice starts a full interval anew: 100 ms set at 250 falls due
    // at 350.
    s.due = (t.enabled() && t.interval() > 0) ? now_ + t.interval() : -1;
    s.order = order_++;
  }
}

int64_t HeadlessHost::nextDue() const {
  int64_t best = -1;
  for (const auto& s : slots_)
    if (s.due >= 0 && (best < 0 || s.due < best)) best = s.due;
  return best;
}

bool HeadlessHost::step(int64_t limit) {
  Slot* best = nullptr;
  for (auto& s : slots_) {
    // A running timer is passed over, so a handler that advances the clock does not re-enter
    // itself.
    if (s.due < 0 || s.due > limit || s.timer->running()) continue;
    if (!best || s.due < best->due || (s.due == best->due && s.order < best->order)) best = &s;
  }
  if (!best) return false;
  now_ = std::max(now_, best->due);
  // The next period, unless the handler changes it. A timer that fell due while its own handler
  // ran fires once late and goes on from then, as a window timer does, not once per missed period.
  best->due = now_ + best->timer->interval();
  best->order = order_++;
  // best must not be used after this: the handler may add a timer, and growing slots_ can leave
  // the pointer dangling.
  best->timer->fire();
  return true;
}

void HeadlessHost::advance(int64_t ms) {
  const int64_t target = now_ + ms;
  // A handler may advance the clock itself; what fell due meanwhile still fires here, and the
  // clock never goes back to the target.
  while (step(std::max(target, now_))) {
  }
  now_ = std::max(now_, target);
}

namespace {
std::string take(std::deque<std::string>& q, const char* fallback) {
  if (q.empty()) return fallback;
  std::string a = q.front();
  q.pop_front();
  return a;
}
}  // namespace

void HeadlessHost::messageBox(const std::string& text, const std::string&, BoxIcon) {
  shown.push_back(text);
  // Uses up one answer although the reply is ignored, so a script with later answers needs an
  // entry for this box.
  take(answers, "ok");
}

ModalResult HeadlessHost::yesNo(const std::string& text, const std::string&, BoxIcon) {
  shown.push_back(text);
  return take(answers, "no") == "yes" ? ModalResult::Yes : ModalResult::No;
}

bool HeadlessHost::inputBox(const std::string&, const std::string& prompt, std::string& value) {
  shown.push_back(prompt);
  std::string a = take(answers, "cancel");
  if (a == "cancel") return false;
  if (a != "ok") value = a;
  return true;
}

bool HeadlessHost::fontDialog(std::string& name) {
  shown.push_back("font " + name);
  std::string a = take(answers, "cancel");
  if (a == "cancel") return false;
  if (a != "ok") name = a;
  return true;
}

void HeadlessHost::showModal(Form& form) {
  dialogs.push_back(form.name());
  form.ModalCode = 0;
  if (form.OnActivate) form.OnActivate();
  if (onModal) onModal(form);
  while (form.ModalCode == 0 && !answers.empty()) {
    Control* c = form.control(answers.front());
    if (!c) break;
    // Taken off before the click, so a box opened by the handler reads the next answer: with
    // "Button3", "yes" the click's question gets "yes".
    answers.pop_front();
    if (c->Enabled && c->OnClick) c->OnClick();
  }
  if (form.ModalCode != 0) return;
  if (form.OnClose) form.OnClose();
  if (form.ModalCode == 0) form.ModalCode = kModalCancel;
}

bool HeadlessHost::readPicture(const std::string& path, Picture& out) { return readPictureFile(path, out); }

}  // namespace qp
