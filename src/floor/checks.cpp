#include "floor/checks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "floor/turn.h"
#include "view/door.h"

namespace q {

namespace {

constexpr int word(std::size_t offset) { return static_cast<int>(offset / sizeof(int32_t)); }
constexpr int kFloor39DoorWord = word(offsetof(TStatusBlock, Floor39Door));

// A follow-up listed in the order it runs, its cells canonical and turned as they are listed. It is
// pushed last step first; a door lands on the stack as one entry that doorstackin expands there
// into its frames, which a RunOrder could not do in the middle of its script.
class FollowUp {
 public:
  explicit FollowUp(TQel3DKx& g) : g_(g) {}

  FollowUp& step(int kind, int arg1 = 0, int arg2 = 0) { return add(kind, arg1, arg2, false); }
  FollowUp& pause(int count = 1) {
    if (!g_.inPlayback())
      for (int i = 0; i < count; ++i) step(skPause);
    return *this;
  }
  FollowUp& sound(int code) { return step(skSound, code); }
  // The music's own steps, left out when the music is off.
  FollowUp& music(int code) {
    if (g_.musicOn()) sound(code).pause();
    return *this;
  }
  FollowUp& story(int n, int arg2 = 0) { return g_.inPlayback() ? *this : step(skDialogue, n, arg2); }
  FollowUp& replay(int kind, int arg1 = 0, int arg2 = 0) { return g_.inPlayback() ? step(kind, arg1, arg2) : *this; }
  FollowUp& cell(int c, int code) { return step(skSetCell, kturn(g_, c), code); }
  FollowUp& quiet(int c, int code) { return step(skSetCellQuiet, kturn(g_, c), code); }
  FollowUp& door(int c, int kind) { return add(skDoorFrame, kturn(g_, c), kind, true); }
  FollowUp& open(int gate) { return sound(seOpen).pause().door(gate, dkGateOpen); }
  FollowUp& reward(int c, int code) { return sound(seGet).pause().cell(c, code).pause(); }
  FollowUp& rewards(std::initializer_list<int> cells, int code) {
    for (int c : cells) reward(c, code);
    return *this;
  }
  // A monster walks the path, `pauses` pauses between two moves.
  FollowUp& walk(std::initializer_list<int> path, int pauses = 0) {
    const int* from = nullptr;
    for (const int& to : path) {
      if (from) {
        if (from != path.begin()) pause(pauses);
        step(skMonsterStep, kturn(g_, *from), kturn(g_, to));
      }
      from = &to;
    }
    return *this;
  }
  // One cut-scene frame, its stage in the data entry that runs after it.
  FollowUp& cutScene(int stage, int value) { return step(skSubCommand, ssCutScene, value).step(skPause, stage); }

  void push() {
    for (std::size_t i = size_; i-- > 0;) {
      const Entry& e = steps_[i];
      if (!g_.Script.push(e.kind, e.arg1, e.arg2)) continue;
      if (e.door) doorstackin(g_);
    }
    size_ = 0;
  }

 private:
  struct Entry {
    int16_t kind, arg1, arg2;
    bool door;
  };
  // Room for the longest follow-up, the ending of a later lap (1,118 steps).
  static constexpr std::size_t kCapacity = 1152;

  FollowUp& add(int kind, int arg1, int arg2, bool door) {
    if (size_ < kCapacity)
      steps_[size_++] = {static_cast<int16_t>(kind), static_cast<int16_t>(arg1), static_cast<int16_t>(arg2), door};
    return *this;
  }

  TQel3DKx& g_;
  std::array<Entry, kCapacity> steps_;
  std::size_t size_ = 0;
};

// The sum of the codes of canonical cells of the current floor.
int sum(TQel3DKx& g, std::initializer_list<int> cells) {
  const uint8_t* c = g.cells();
  int total = 0;
  for (int cell : cells) total += c[kturn(g, cell)];
  return total;
}

// The puzzle's centre door opens by itself on the warp staff.
void pushPuzzle(TQel3DKx& g) {
  const int door = g.cells()[kturn(g, 36)];
  FollowUp(g)
      .step(skSetStatus, kFloor39DoorWord, 1)
      .pause(3)
      .sound(seOpen)
      .pause()
      .quiet(36, ccWarpStaff)
      .pause()
      .door(36, door)
      .pause()
      .step(skSetStatus, kFloor39DoorWord, 0)
      .pause()
      .push();
}

}  // namespace

void doorcheck(TQel3DKx& g) {
  if (g.Status.Floor != 39) return;
  const uint8_t* c = g.cells();
  auto othersShut = [&] { return sum(g, {12, 16, 34, 36, 56, 58, 60}) == 7; };
  if (othersShut() && c[kturn(g, 14)] == ccFloor && g.TargetCell == kturn(g, 38)) pushPuzzle(g);
  if (othersShut() && c[kturn(g, 38)] == ccFloor && g.TargetCell == kturn(g, 14)) pushPuzzle(g);
}

// Nothing is checked after a battle yet.
void moncheck(TQel3DKx&) {}

}  // namespace q
