#include "floor/checks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "floor/turn.h"
#include "state/catalogue.h"
#include "state/monsters.h"
#include "state/uilock.h"
#include "view/door.h"

namespace q {

namespace {

constexpr int word(std::size_t offset) { return static_cast<int>(offset / sizeof(int32_t)); }
constexpr int kFloor39DoorWord = word(offsetof(TStatusBlock, Floor39Door));
constexpr int kStory31Word = word(offsetof(TStatusBlock, StorySeen)) + 30;
constexpr int kPlaybackWaitWord = word(offsetof(TStatusBlock, PlaybackWait));
constexpr int kGoldenKnight = ccHighMonsterBase;  // the first of the later monsters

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

// Two beaten guards beside their still closed gate, and the like: the gate opens.
void gateRule(TQel3DKx& g, std::initializer_list<int> cells, int total, int gate) {
  if (sum(g, cells) == total) FollowUp(g).pause(2).open(gate).push();
}

// A reward placed once: its word is set as it is placed.
bool once(int32_t& done) {
  if (done != 0) return false;
  done = 1;
  return true;
}

// The fight that ends here was Zeno's, and he is gone from the floor. A ball, or a hero who came
// up on wings, ends no fight of his.
bool zenoBeaten(TQel3DKx& g) {
  if (g.MonsterKind != kZenoKind) return false;
  const uint8_t* c = g.cells();
  for (int i = 0; i < kCells; ++i)
    if (c[i] == ccZeno || c[i] == ccZeno + 1) return false;
  return true;
}

// The ending of a later lap; its last frame waits at the continue button before the next lap.
void laterLapEnding(TQel3DKx& g) {
  FollowUp f(g);
  f.story(62, 99).pause(3).step(skClearMessage).pause();
  f.step(skSubCommand, ssStopClock).pause().step(skSubCommand, ssHideSidePanels).pause();
  f.step(skSubCommand, ssSnapshotForm).pause().sound(seOpen).pause();
  for (int v = 199; v <= 214; ++v) {
    f.cutScene(2, v);
    if (v < 214) f.sound(seOpen).pause();
  }
  for (int v = 1; v <= 20; ++v) f.cutScene(6, v).sound(seKai2).pause();
  f.pause(2);
  for (int v = 1; v <= 91; v += 10) f.cutScene(4, v);
  for (int v = 101; v <= 197; v += 8) f.cutScene(4, v);
  for (int v = 205; v <= 300; v += 5) f.cutScene(4, v);
  for (int v = 303; v <= 399; v += 3) f.cutScene(4, v);
  f.cutScene(4, 400);
  for (int v = 1; v <= 400; ++v) f.cutScene(5, v);
  f.cutScene(7, 0).cutScene(8, 0);
  f.step(skSubCommand, ssNewLap).pause();
  f.push();
  timer2on(g);
}

void floor10(TQel3DKx& g) {
  if (sum(g, {37, 38, 39, 48, 50, 59, 60, 61, 27}) == 52) FollowUp(g).pause(2).story(14).pause(3).open(27).push();
  if (sum(g, {5, 71, 40, 36}) != 18) return;
  FollowUp f(g);
  f.music(seMusicOff).pause(2).story(15).pause(3).open(36).open(40).open(71);
  f.reward(27, ccFairy).rewards({22, 23, 24}, ccRedCrystal).rewards({30, 31, 32}, ccBlueCrystal);
  f.rewards({33, 34, 35}, ccBlueElixir).rewards({41, 42, 43}, ccYellowKey).reward(115, ccStairsUp);
  // The thief has dug his tunnel on floor 2: his scene waits on cell 93.
  if (g.Tower[2].Cells[67] == ccFloor && g.Tower[2].Cells[68] == ccFloor) f.cell(93, ccEventFloor);
  f.pause().push();
}

void floor32(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  gateRule(g, {99, 101, 89}, 16, 89);
  // The Golden Knight's first scene is over and his second has not come.
  if (g.cells()[kturn(g, 60)] + s.StorySeen[30] + s.StorySeen[31] != 7) return;
  g.form.Button1.Caption = msg(g, ciOk);
  g.Tower[29].Cells[17] = ccFloor;
  g.Tower[2].Cells[120] = ccThief;
  FollowUp f(g);
  f.replay(skDrawHero).pause(2).story(31).pause().quiet(104, kGoldenKnight).pause().walk({104, 93}).pause();
  f.replay(skDrawHero).pause(2).walk({93, 82, 71, 60, 49, 38, 27, 16, 5, 6, 7, 8, 9, 10}, 3).pause(3);
  f.reward(10, ccStairsUp).replay(skSetStatus, kStory31Word, 1).replay(skSetStatus, kPlaybackWaitWord, 0);
  f.push();
}

void floor49(TQel3DKx& g, int32_t entryTop) {
  TStatusBlock& s = g.Status;
  gateRule(g, {103, 105, 93}, 16, 93);
  gateRule(g, {81, 83, 71, 60}, 23, 71);
  // The four sergeants beside Zeno beaten, the four at the corners standing: his power wanes.
  if (sum(g, {16, 26, 28, 38}) == 24 && sum(g, {15, 17, 37, 39}) == 4 * ccMagicSergeant) {
    if (s.BossFlag == 0) {
      s.BossFlag = 1;
      TMonsterStats& z = g.MonsterTable[kZenoKind];
      z.Life /= 10;
      z.Offense /= 10;
      z.Defense /= 10;
    }
    FollowUp(g).pause(2).music(seMusicOff).story(46).pause().music(seMusicOn).push();
  }
  if (sum(g, {27, 71, 60}) != 16) return;
  // Zeno's fall replaces what this check pushed before it; what lay below the check, such as a
  // replay's resume step, stays.
  if (g.Script.top > entryTop) g.Script.top = entryTop;
  FollowUp f(g);
  f.music(seMusicOff).pause(2).cell(15, ccFloor).cell(17, ccFloor).cell(37, ccFloor).cell(39, ccFloor).open(71);
  f.reward(16, ccFairy).rewards({48, 49, 50}, ccBlueElixir).rewards({34, 35, 36}, ccRedCrystal);
  f.rewards({40, 41, 42}, ccBlueCrystal).reward(15, ccRedKey).reward(17, ccDragonSlayer);
  f.push();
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

void openFloor24(TQel3DKx& g) {
  uint8_t* f24 = g.Tower[24].Cells;
  f24[4] = f24[6] = ccWall;
  f24[16] = f24[27] = f24[38] = ccFloor;
  f24[5] = ccEventFloor;
}

void doorcheck(TQel3DKx& g) {
  if (g.Status.Floor != 39) return;
  const uint8_t* c = g.cells();
  auto othersShut = [&] { return sum(g, {12, 16, 34, 36, 56, 58, 60}) == 7; };
  if (othersShut() && c[kturn(g, 14)] == ccFloor && g.TargetCell == kturn(g, 38)) pushPuzzle(g);
  if (othersShut() && c[kturn(g, 38)] == ccFloor && g.TargetCell == kturn(g, 14)) pushPuzzle(g);
}

void moncheck(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  const int32_t entryTop = g.Script.top;
  switch (s.Floor) {
    case 2:
      if (sum(g, {16, 18, 48}) == 17) {
        FollowUp f(g);
        f.pause(2);
        for (int c : {48, 52, 81, 85, 114, 118}) f.sound(seOpen).pause().door(c, dkPrisonBars);
        f.push();
      }
      break;
    case 8: gateRule(g, {52, 54, 42}, 16, 42); break;
    case 10: floor10(g); break;
    case 11: gateRule(g, {44, 46, 34}, 16, 34); break;
    case 14:
      if (sum(g, {0, 2, 12, 22}) == 26) FollowUp(g).pause(2).reward(22, ccRedKey).push();
      break;
    case 15:
      if (sum(g, {60, 27, 93}) == 14) FollowUp(g).pause(2).open(27).open(93).reward(49, ccMagicMattock).push();
      break;
    case 17:
      gateRule(g, {52, 54, 42}, 16, 42);
      gateRule(g, {85, 87, 75}, 16, 75);
      gateRule(g, {44, 46, 34}, 16, 34);
      gateRule(g, {77, 79, 67}, 16, 67);
      break;
    case 20:
      if (sum(g, {48, 49, 50, 59, 61, 70, 71, 72, 60, 27, 93}) == 62) {
        FollowUp f(g);
        f.pause(2).open(27).open(93).story(21).pause().music(seMusicOff).reward(49, ccFairy);
        f.rewards({47, 58, 69}, ccRedCrystal).rewards({51, 62, 73}, ccBlueCrystal);
        f.rewards({81, 82, 83}, ccBlueElixir).rewards({37, 38, 39}, ccYellowKey).reward(5, ccStairsUp);
        f.push();
      }
      break;
    case 25:
      if (sum(g, {60, 104}) == 10) {
        if (s.StorySeen[26] == 1) openFloor24(g);
        FollowUp f(g);
        f.pause(2).sound(seMusicOff).pause().open(104).reward(71, ccFairy).rewards({80, 81, 82, 83, 84}, ccRedKey);
        f.push();
      }
      break;
    case 30:
      if (sum(g, {46, 47, 48, 50, 51, 52, 38, 71}) == 44)
        FollowUp(g).pause(2).open(38).open(71).reward(5, ccStairsUp).push();
      break;
    case 32: floor32(g); break;
    case 33:
      if (sum(g, {52, 54, 74, 76, 42, 86}) == 32) FollowUp(g).pause(2).open(42).open(86).push();
      break;
    case 34:
      if (sum(g, {37, 39, 41, 43, 81, 83, 85, 87}) == 48 && once(s.GuardDone34))
        FollowUp(g).pause(2).reward(56, ccRedKey).rewards({44, 46, 66, 68}, ccYellowKey).push();
      break;
    case 35:
      if (sum(g, {71, 27}) == 10 && once(s.GuardDone35))
        FollowUp(g).pause(2).open(27).reward(60, ccSnowCrystal).rewards({48, 49, 50}, ccBlueElixir).push();
      break;
    case 38:
      // Only a wall still standing crumbles: once broken through, it stays open.
      if (sum(g, {99, 101}) == 12) {
        uint8_t& wall = g.cells()[kturn(g, 89)];
        if (wall == ccWall) wall = ccCrumblingWall;
      }
      break;
    case 40:
      if (sum(g, {16, 5}) == 17 && once(s.GuardDone40)) {
        FollowUp f(g);
        f.pause(2).reward(60, ccFairy).rewards({12, 13, 14}, ccRedCrystal).rewards({18, 19, 20}, ccBlueCrystal);
        f.rewards({35, 36, 37}, ccBlueElixir).rewards({39, 40, 41}, ccYellowKey).push();
      }
      break;
    case 41:
      if (sum(g, {12, 20}) == 12 && once(s.GuardDone41)) {
        static constexpr int kChanges[][2] = {{59, ccWall}, {60, ccWall}, {61, ccWall}, {70, ccFloor}, {72, ccFloor}};
        FollowUp f(g);
        f.pause(2);
        for (const auto& [cell, code] : kChanges) f.sound(seOpen).pause().cell(cell, code).pause();
        f.reward(49, ccWingDown).push();
      }
      break;
    case 44: gateRule(g, {92, 94, 82}, 16, 82); break;
    case 45:
      gateRule(g, {92, 114, 102}, 16, 102);
      gateRule(g, {95, 117, 105}, 16, 105);
      break;
    case 48: gateRule(g, {0, 84}, 10, 84); break;
    case 49: floor49(g, entryTop); break;
    case 50:
      if (s.Lap != 0 && zenoBeaten(g)) laterLapEnding(g);
      break;
    default: break;
  }
}

}  // namespace q
