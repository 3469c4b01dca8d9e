#pragma once
// The sound effects and the background music of the current floor.
#include "state/game.h"

namespace q {

void soundcheck(TQel3DKx& g);  // MusicTrack := the track of the current floor
void soundplay(TQel3DKx& g);   // starts MusicTrack on MediaPlayer5
// One of the effects the players hold, or the wave file `literal` of the data folder, when the
// sound is on.
void playEffect(TQel3DKx& g, qp::MediaPlayer& player);
void playEffectFile(TQel3DKx& g, const char* literal);

}  // namespace q
