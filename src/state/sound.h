#pragma once
// The sound effects and the background music: the tracks, the floors' music and the music player.
#include "state/game.h"

namespace q {

// The music file of track 5..22 (a data-folder literal), or null for any other number.
const char* musicFile(int track);
// The track of a floor's music, or 0 for a number that is no floor.
int floorTrack(int floor);

void soundcheck(TQel3DKx& g);  // MusicTrack := the track of the current floor; plays nothing
// Starts MusicTrack on MediaPlayer5 from its beginning; a number that is no track plays the piece
// opened last again. Whether music may play is the caller's to decide.
void soundplay(TQel3DKx& g);
// The music of a playback's checkpoint: the floor's checkpoint track on floors 10, 20, 25, 40 and
// 49, on any other floor the piece opened last.
void soundplay2(TQel3DKx& g);
// MediaPlayer5's end-of-play notice: a piece that played to its end starts again.
void mediaplayer5onnotify(TQel3DKx& g, bool finished);

// One of the effects the players hold, or the wave file `literal` of the data folder, when the
// sound is on.
void playEffect(TQel3DKx& g, qp::MediaPlayer& player);
void playEffectFile(TQel3DKx& g, const char* literal);

}  // namespace q
