#pragma once
// Playing a saved game back from its move log: the Play commands, and one recorded action
// replayed on each tick of the idle clock.
#include "state/game.h"

namespace q {

// Play N (N110Click .. N81Click): the first choice plays slot 1..8 from its first snapshot; the
// item chosen again while its playback runs jumps to the next checkpoint.
void playClick(TQel3DKx& g, int slot);
void saisei(TQel3DKx& g);  // one recorded action replayed; past the last, the playback ends

inline void N110Click(TQel3DKx& g) { playClick(g, 1); }
inline void N24Click(TQel3DKx& g) { playClick(g, 2); }
inline void N31Click(TQel3DKx& g) { playClick(g, 3); }
inline void N41Click(TQel3DKx& g) { playClick(g, 4); }
inline void N51Click(TQel3DKx& g) { playClick(g, 5); }
inline void N61Click(TQel3DKx& g) { playClick(g, 6); }
inline void N71Click(TQel3DKx& g) { playClick(g, 7); }
inline void N81Click(TQel3DKx& g) { playClick(g, 8); }

}  // namespace q
