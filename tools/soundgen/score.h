// The music notation of data/music/*.txt and its Standard MIDI File.
//
// A score is a few header lines and parts; "#" after a space or at the start of a line begins
// a comment.
//   title NAME...            the sequence name
//   tempo BPM                quarter notes a minute
//   meter N/D                e.g. 4/4, 3/4, 6/8
//   key K                    key signature for the note letters: C, F#, Bb, Am, C#m ...
//   chords | C | Am F | ...  the harmony, one bar between bar lines; a bar with several chords
//                            splits evenly, "." holds the chord before; ( ... )N repeats
//   pattern NAME text        a macro of part text (it may go on over the next lines), used
//                            as @NAME or @NAME*N
//   part NAME key=value...   program=, volume=, pan=, reverb=, chorus=, velocity=, gate= (per
//                            cent of each note's length that sounds), low= (lowest root of the
//                            chord tones), drums (channel 10, drum letters); the part's text
//                            follows on the next lines.
// Part text, MML-like: o4 octave (o4 c is middle C), < > octave down/up, l8 default length,
// v90 velocity, q80 gate, t-2 transpose, i{name} program change, | bar check, ( ... )N repeat;
// a note, rest or chord followed by *N is played N times.
// A note is a letter a-g with + or # (sharp), - (flat) or = (natural, against the key), a
// length (1 2 4 8 16 32, 3 6 12 24 for triplets), dots and ties (c4.^16); r is a rest.
// Over the chords, digits are degrees from the root: 1 the root, 3 5 7 9 the chord's third,
// fifth, seventh and ninth (7 is the octave, 9 the major ninth, when the chord has none), 2 4 6
// the major second, fourth and major sixth, 8 the octave; 0 is the bass (the slash note or the
// root), x the whole chord voiced close to the one before, ~ a semitone below the next chord's
// root; ' and , move them an octave. [ceg]4 or [135]4 sound together.
// Drum letters: k kick, s snare, x side stick, n clap, h closed hat, p pedal hat, j open hat,
// c crash, y ride, b ride bell, f floor tom, m low tom, u high tom, g tambourine, e shaker,
// w cowbell, a triangle, z splash, o high and d low wood block; a capital letter is accented.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace soundgen {

constexpr int kTicksPerQuarter = 480;

struct ScoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Note {
  int tick = 0;
  int length = 0;  // ticks that sound
  int key = 0;
  int velocity = 0;
};

struct ProgramChange {
  int tick = 0;
  int program = 0;
};

struct Part {
  std::string name;
  int channel = 0;
  int volume = 100, pan = 64, reverb = 40, chorus = 0;
  std::vector<ProgramChange> programs;  // the first at tick 0
  std::vector<Note> notes;
};

struct Score {
  std::string title;
  int bpm = 120;
  int beats = 4, unit = 4;
  int sharps = 0;  // negative: flats
  bool minor = false;
  int ticks = 0;   // the whole piece, a number of bars
  std::vector<std::pair<int, std::string>> chords;  // the harmony's changes: tick, symbol
  std::vector<Part> parts;

  int barTicks() const { return beats * 4 * kTicksPerQuarter / unit; }
  double seconds() const { return ticks / static_cast<double>(kTicksPerQuarter) * 60.0 / bpm; }
};

// Throws ScoreError naming the line of the first fault.
Score parseScore(std::string_view text);

// Format 1: a conductor track, then one track a part; notes end before they start again.
std::vector<std::uint8_t> writeMidi(const Score& score);

}  // namespace soundgen
