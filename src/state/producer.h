#pragma once
// How producers lay their scripts on the stack. [pause] steps are pushed only outside playback.
#include <functional>
#include <vector>

#include "state/game.h"

namespace q {

// Steps listed in push order: the last one pushed runs first.
class Pusher {
 public:
  explicit Pusher(TQel3DKx& g) : g_(g) {}
  Pusher& step(int kind, int arg1 = 0, int arg2 = 0) {
    g_.Script.push(kind, arg1, arg2);
    return *this;
  }
  Pusher& pause(int count = 1) {
    if (!g_.inPlayback())
      for (int i = 0; i < count; ++i) g_.Script.push(0);
    return *this;
  }

 private:
  TQel3DKx& g_;
};

// Steps listed in the order they run; push() lays them on the stack last step first.
class RunOrder {
 public:
  explicit RunOrder(TQel3DKx& g) : g_(g) {}
  RunOrder& step(int kind, int arg1 = 0, int arg2 = 0) {
    steps_.push_back({{static_cast<int16_t>(kind), static_cast<int16_t>(arg1), static_cast<int16_t>(arg2)}, {}});
    return *this;
  }
  RunOrder& pause(int count = 1) {
    if (!g_.inPlayback())
      for (int i = 0; i < count; ++i) step(0);
    return *this;
  }
  // A producer that pushes steps of its own, which run at this place.
  RunOrder& then(std::function<void()> producer) {
    steps_.push_back({{}, std::move(producer)});
    return *this;
  }
  size_t size() const { return steps_.size(); }
  // False when the stack could not take every step listed here.
  bool push() {
    bool all = true;
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
      if (it->producer) it->producer();
      else all = g_.Script.push(it->entry.Kind, it->entry.Arg1, it->entry.Arg2) && all;
    }
    steps_.clear();
    return all;
  }

 private:
  struct Item {
    TScriptEntry entry;
    std::function<void()> producer;
  };
  TQel3DKx& g_;
  std::vector<Item> steps_;
};

}  // namespace q
