#pragma once
// The lock of the user interface while a script runs, and starting a pushed script.
#include <vector>

#include "state/game.h"

namespace q {

void timer2on(TQel3DKx& g);  // starts a pushed script: the interface locked, Timer2 on
void itemdel(TQel3DKx& g);   // locks the user interface
void itemlive(TQel3DKx& g);  // unlocks it according to what the hero holds
// What the unlock of a game played back to its end gives: Ranking, Load and Options.
void unlockEndedPlayback(TQel3DKx& g);

// Which of the controls itemdel disables were enabled: a command that ends without changing the
// game puts the interface back as it found it.
struct TUiLock {
  std::vector<bool> enabled;
};
TUiLock currentLock(TQel3DKx& g);
void restoreLock(TQel3DKx& g, const TUiLock& lock);

}  // namespace q
