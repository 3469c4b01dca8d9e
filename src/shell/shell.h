#pragma once
// The main window's shell: input, music, the move log.
#include "state/game.h"

namespace q {

void connectHandlers(TQel3DKx& g);  // the controls' click handlers
void soundcheck(TQel3DKx& g);  // MusicTrack := the track of the current floor
void soundplay(TQel3DKx& g);   // starts MusicTrack on MediaPlayer5
void keystackin(TQel3DKx& g);  // appends MoveCode to the move log while the orb of the hero records
void appendAnswer(TQel3DKx& g, int code);  // a merchant's or altar's answer, logged whatever the orb

// A move of the hero in a direction of MoveDirection's numbering (1 up, 2 left, 3 right, 4 down),
// as the arrow keys and the mouse make it; refused while input is locked.
void heromove(TQel3DKx& g, int direction);

}  // namespace q
