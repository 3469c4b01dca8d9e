#include "state/sound.h"

namespace q {

// Not played yet: the music comes with its own work.
void soundcheck(TQel3DKx&) {}
void soundplay(TQel3DKx&) {}

void playEffect(TQel3DKx& g, qp::MediaPlayer& player) {
  if (g.soundOn()) player.Play();
}

void playEffectFile(TQel3DKx& g, const char* literal) {
  if (!g.soundOn()) return;
  g.MediaPlayer6.FileName = g.dataPath(literal);
  g.MediaPlayer6.Open();
  g.MediaPlayer6.Play();
}

}  // namespace q
