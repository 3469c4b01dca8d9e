#pragma once
// The script stack: every multi-step action is pushed here, last step first, and run by the
// interpreter two steps a tick.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace q {

enum TScriptKind : int16_t {
  skPause = 0,
  skSound = 1,
  skStatusMessage = 2,
  skHeroDeath = 3,
  skMonsterBlow = 4,
  skHeroBlow = 5,
  skSetCell = 6,
  skGainGold = 7,
  skShowPanels = 8,
  skSpriteFrame = 9,
  skDialogue = 10,
  skSubCommand = 11,
  skMonsterStep = 12,
  skDoorFrame = 13,
  skBigFightFrame = 14,
  skRestartMusic = 15,
  skAddLife = 16,
  skSetCellQuiet = 17,
  skSetCellHero = 18,
  skHalveLife = 19,
  skSetStatus = 20,
  skNop = 21,
  skRestart = 22,
  skMoveHero = 23,
  skEnableTurn = 24,
  skResumeClock = 25,
  skDrawHero = 26,
  skPlaceHero = 27,
  skClearMessage = 28,
};

enum TScriptSub : int16_t {
  ssOpeningStage = 1,
  ssZenoRevival = 2,
  ssSorcererScene = 3,
  ssVampireFrame = 4,
  ssGuardCheck = 5,
  ssNewLap = 6,
  ssTitleScreen = 7,
  ssDrawHero = 8,
  ssDrawHeroFacing = 9,
  ssBattle = 10,
  ssChangeFloor = 11,
  ssCutScene = 12,
  ssStopClock = 13,
  ssHideSidePanels = 14,
  ssSnapshotForm = 15,
};

enum TSoundEffect : int16_t {
  seOpen = 1,
  seGet = 2,
  seTaisen = 3,
  seZeno = 4,
  seMusicOn = 5,
  seMusicOff = 6,
  se3F = 7,
  se20F = 8,
  seKai = 9,
  seKai2 = 10,
};

struct TScriptEntry {
  int16_t Kind, Arg1, Arg2;
};

constexpr int kScriptCapacity = 30000;

// Entries 1..30,000; entry 0 is never run. `top` is ScriptTop, 0 when empty.
struct ScriptStack {
  std::array<TScriptEntry, kScriptCapacity + 1> entries{};
  int32_t top = 0;
  int32_t refused = 0;  // pushes refused because the stack was full

  // Refuses (and counts) a push past the last entry instead of writing past the array.
  bool push(int kind, int arg1 = 0, int arg2 = 0);
  TScriptEntry& at(int i) { return entries[static_cast<size_t>(i)]; }
  // The entry at `top`, or an empty one when the stack is empty or `top` is out of range.
  TScriptEntry topEntry() const;
  // The entry directly below the top: the data entry of kinds 9, 13, 14 and sub-command 12.
  TScriptEntry belowTop() const;
  bool full() const { return top >= kScriptCapacity; }
  // Pushes a script listed in the order it runs: last step first, so the first is on top.
  // False when the whole script did not fit (what fitted of its end stays pushed).
  bool pushInRunOrder(std::initializer_list<TScriptEntry> steps);
};

}  // namespace q
