#pragma once
// The main window's shell: music, options, saving.
#include "state/game.h"

namespace q {

void soundcheck(TQel3DKx& g);  // MusicTrack := the track of the current floor
void soundplay(TQel3DKx& g);   // starts MusicTrack on MediaPlayer5

}  // namespace q
