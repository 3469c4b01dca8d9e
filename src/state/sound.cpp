/*
 * Chooses the music for a floor, keeps it looping on MediaPlayer5 and plays the sound effects.
 * MusicTrack carries the state: soundcheck sets it, soundplay opens its file, and the end notice
 * calls soundplay again. The effects test soundOn themselves; the music functions do not.
 */
#include "state/sound.h"

namespace q {

namespace {

// Tracks 5..22; the letters' case is part of the names.
constexpr const char* kTrackFiles[18] = {
    "\\midi\\b_067xgw.mid", "\\midi\\b_058xgw.mid", "\\midi\\a_008xgw.mid", "\\midi\\a_118xgw.mid",
    "\\midi\\a_019xgw.mid", "\\midi\\b_018xgw.mid", "\\midi\\a_050xgw.mid", "\\midi\\a_085xgw.mid",
    "\\midi\\a_032xgw.mid", "\\midi\\a_046xgw.mid", "\\midi\\a_005xgw.mid", "\\midi\\a_007xgw.mid",
    "\\midi\\b_110xgw.mid", "\\midi\\a_023xgw.mid", "\\midi\\b_117xgw.mid", "\\midi\\b_014xgw.mid",
    "\\midi\\A_027xgw.mid", "\\midi\\B_095xgw.mid"};

// Every start goes through close, file, open, end notice, play, so that a piece loops.
void start(TQel3DKx& g) {
  g.MediaPlayer5.Open();
  g.MediaPlayer5.Notify = true;
  g.MediaPlayer5.Play();
}

}  // namespace

// Track 5 is entry 0 and track 22 entry 17.
const char* musicFile(int track) { return track >= 5 && track <= 22 ? kTrackFiles[track - 5] : nullptr; }

int floorTrack(int floor) {
  if (floor == 0) return 21;
  if (floor >= 1 && floor <= 10) return 5;
  if (floor >= 11 && floor <= 20) return 6;
  if (floor >= 21 && floor <= 30) return 17;
  if (floor >= 31 && floor <= 40) return 8;
  // Tested before the range 41..49, which would otherwise give floor 44 track 9.
  if (floor == 44) return 22;
  if (floor >= 41 && floor <= 49) return 9;
  if (floor == 50) return 10;
  return 0;
}

void soundcheck(TQel3DKx& g) { g.Status.MusicTrack = floorTrack(g.Status.Floor); }

void soundplay(TQel3DKx& g) {
  g.MediaPlayer5.Close();
  // Without a file for the track, FileName keeps its value and start opens that piece again.
  if (const char* file = musicFile(g.Status.MusicTrack)) g.MediaPlayer5.FileName = g.dataPath(file);
  start(g);
}

void soundplay2(TQel3DKx& g) {
  static constexpr int kCheckpoints[5][2] = {{10, 5}, {20, 6}, {25, 17}, {40, 8}, {49, 9}};
  g.MediaPlayer5.Close();
  for (const auto& [floor, track] : kCheckpoints)
    if (g.Status.Floor == floor) {
      // Stored as well as played, so that the end notice repeats this same track through
      // soundplay.
      g.Status.MusicTrack = track;
      g.MediaPlayer5.FileName = g.dataPath(musicFile(track));
    }
  start(g);
}

void mediaplayer5onnotify(TQel3DKx& g, bool finished) {
  if (finished) soundplay(g);
}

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
