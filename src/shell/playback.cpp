#include "shell/playback.h"

#include "encounters/items.h"
#include "encounters/orbs.h"
#include "floor/turn.h"
#include "platform/host.h"
#include "script/newgame.h"
#include "shell/input.h"
#include "shell/saveslots.h"
#include "state/catalogue.h"
#include "state/movelog.h"
#include "state/sound.h"
#include "state/uilock.h"
#include "view/hero.h"
#include "view/panels.h"
#include "view/present.h"

namespace q {

namespace {

constexpr int kLoadedTheGame = 133;  // item 260 "Loaded the Game."
constexpr int kPlayEnded = 379, kThiefKept = 424;

// The thief of floor 2 was freed in this game: his wall or his cell is floor now. On floor 2
// itself the cells are where its turn puts them.
bool thiefFreed(TQel3DKx& g) {
  const bool here = g.Status.Floor == 2;
  auto cell = [&](int c) { return g.Tower[2].Cells[here ? kturn(g, c) : c]; };
  return cell(67) == ccFloor || cell(68) == ccFloor;
}

// Snapshot k becomes the running game, as segment k + 1 of the playback; the log, its length
// and the checkpoints stay those of the file.
void restoreSnapshot(TQel3DKx& g, int k) {
  TStatusBlock& s = g.Status;
  const int32_t checkpointLast = s.CheckpointLast, moveLogLast = s.MoveLogLast;
  const From1<5> checkpoints = s.CheckpointLogIndex;
  s = g.StatusSnapshots[static_cast<size_t>(k)];
  g.Tower = g.TowerSnapshots[static_cast<size_t>(k)];
  s.CheckpointLast = checkpointLast;
  s.CheckpointLogIndex = checkpoints;
  s.MoveLogLast = moveLogLast;
  s.PlaybackSegment = k + 1;
  s.PlaybackLock = 1;
  // From the move that reached the fairy of checkpoint k.
  s.PlaybackIndex = k == 0 ? -1 : checkpoints[k];
  // The playback was accepted: a refused load still marked in the snapshot, or a scene's wait,
  // would hold the replay for good.
  s.LoadFailed = 0;
  s.PlaybackWait = 0;
}

// The hero shown where the last action left him: a start, a turn, a flight or a wing redraws
// the floor without him, and during a playback the idle clock does not draw him.
void showHero(TQel3DKx& g) {
  if (g.Status.HeroHidden != 0) return;
  yusyahyouji1(g);
  presentView(g, g.FrameA);
}

// The snapshot's game shown and the replay under way on the idle clock.
void runSegment(TQel3DKx& g) {
  syokidata2(g);
  showHero(g);
  itemdel(g);
  if (!g.Timer1.enabled()) g.Timer1.setEnabled(true);
  if (g.Status.MusicTrack == 0 && g.musicOn()) soundcheck(g);
}

void startPlayback(TQel3DKx& g, int slot) {
  TStatusBlock& s = g.Status;
  const TUiLock found = currentLock(g);
  itemdel(g);
  g.form.GameLoad1.setEnabledBoth(true);
  if (!backupWriteOrSay(g)) {
    restoreLock(g, found);
    return;
  }
  g.Timer4.setEnabled(false);
  g.CurrentFilePath = g.savePath(slotFileName(slot));
  s.PlaybackSegment = 1;
  s.PlaybackLock = 1;
  // Only a file taken is looked at: a refused one left the running game, whose thief is no test.
  bool accepted = loadwork(g);
  if (accepted && !thiefFreed(g)) {
    s.LoadFailed = 1;
    g.host.messageBox(msg(g, kThiefKept), "", qp::BoxIcon::None);
    accepted = false;
  }
  if (!accepted) {
    s.PlaybackSegment = 0;
    s.PlaybackLock = 0;
    uncheckPlayItems(g);
    gameover(g);
    return;
  }
  restoreSnapshot(g, 0);
  runSegment(g);
  g.StatusCode = kLoadedTheGame;
  disp(g);
  if (g.musicOn()) soundplay(g);
  playItem(g.form, slot).setCheckedBoth(true);
}

void nextCheckpoint(TQel3DKx& g) {
  const int k = g.Status.PlaybackSegment;
  if (k > g.Status.CheckpointLast || k >= kSnapshots) return;  // the last segment runs
  restoreSnapshot(g, k);
  runSegment(g);
  if (g.musicOn()) soundplay2(g);
}

void endPlayback(TQel3DKx& g) {
  // The game stays locked against moves and saving; New game, Load and Play lead out.
  g.Status.PlaybackSegment = 0;
  unlockEndedPlayback(g);
  uncheckPlayItems(g);
  g.host.messageBox(msg(g, kPlayEnded), "", qp::BoxIcon::None);
}

// A use replayed as the Use button makes it. Whatever starts a script holds the replay until the
// script's end: the clock is off and resumed by the script's last step.
void replayItem(TQel3DKx& g, int slot) {
  if (!usedByHand(slot) || !itemHeld(slot, g.Status.Items[slot])) return;
  const bool wing = slot == itWingUp || slot == itWingDown;
  if (slot != itWarpStaff && (!wing || wingFlies(g, slot == itWingUp))) {
    g.Timer1.setEnabled(false);
    g.Script.push(skResumeClock);
  }
  useItem(g, slot, true);
}

bool flightCode(int code) { return (code >= 51 && code <= 99) || (code >= -99 && code <= -51); }

}  // namespace

void playClick(TQel3DKx& g, int slot) {
  if (playItem(g.form, slot).Checked && g.Status.PlaybackSegment != 0) nextCheckpoint(g);
  else startPlayback(g, slot);
}

void saisei(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  showHero(g);
  // Past the last code the playback ends; so it does at an index no replay reaches, which a
  // checkpoint's word may hold, as the sums leave it open.
  if (s.PlaybackIndex < -1 || s.PlaybackIndex >= s.MoveLogLast) {
    if (s.PlaybackIndex == s.MoveLogLast) ++s.PlaybackIndex;
    endPlayback(g);
    return;
  }
  ++s.PlaybackIndex;
  const int code = g.MoveLog[static_cast<size_t>(s.PlaybackIndex)];
  g.DialogPending = 0;
  if (code >= acStepUp && code <= acStepDown) stepToward(g, code);
  else if (code == acTurnRight || code == acTurnLeft) quarterTurnFloor(g, code == acTurnRight);
  else if (code >= acUseMagicElixir && code <= acUseSuperMagicMattock) replayItem(g, code - 11);
  else if (flightCode(code)) replayFlight(g, code);
  // Any other code, an answer the judgement did not take among them, is passed over.
  if (!g.Timer2.enabled()) showHero(g);
}

}  // namespace q
