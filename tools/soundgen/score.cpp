/*
 * Turns a text score into a MIDI file in two stages. parseScore gathers settings, patterns, chord
 * symbols and part texts, and performs the parts only after the last line, so chords, key and
 * patterns may stand below the notes that use them. For each part a fresh Performer walks the text
 * with a cursor in ticks, expanding repeats and patterns into notes, and the parts must all end on
 * the same tick. writeMidi sorts each part's notes and controls into a track of timed events,
 * behind a first track with title, meter, key and tempo.
 */
#include "score.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <map>
#include <sstream>

namespace soundgen {
namespace {

constexpr int kWhole = 4 * kTicksPerQuarter;

[[noreturn]] void fail(int line, const std::string& why) {
  throw ScoreError("line " + std::to_string(line) + ": " + why);
}

// General MIDI programs by the names the scores use.
const std::map<std::string, int>& programNames() {
  // The position in the list is the program number, counted from 0: "piano" is 0 and "celesta" 8.
  // An entry moved or inserted would shift the programs behind it. The map is built once, on the
  // first call.
  static const std::map<std::string, int> names = [] {
    const char* const list[] = {
        "piano", "bright-piano", "electric-grand", "honky-tonk", "e-piano", "e-piano2", "harpsichord",
        "clavinet", "celesta", "glockenspiel", "music-box", "vibraphone", "marimba", "xylophone",
        "tubular-bells", "dulcimer", "drawbar-organ", "percussive-organ", "rock-organ", "church-organ",
        "reed-organ", "accordion", "harmonica", "bandoneon", "nylon-guitar", "steel-guitar",
        "jazz-guitar", "clean-guitar", "muted-guitar", "overdrive-guitar", "distortion-guitar",
        "guitar-harmonics", "acoustic-bass", "finger-bass", "pick-bass", "fretless-bass", "slap-bass",
        "slap-bass2", "synth-bass", "synth-bass2", "violin", "viola", "cello", "contrabass",
        "tremolo-strings", "pizzicato", "harp", "timpani", "strings", "slow-strings", "synth-strings",
        "synth-strings2", "choir", "voice-oohs", "synth-voice", "orchestra-hit", "trumpet", "trombone",
        "tuba", "muted-trumpet", "horn", "brass", "synth-brass", "synth-brass2", "soprano-sax",
        "alto-sax", "tenor-sax", "baritone-sax", "oboe", "english-horn", "bassoon", "clarinet",
        "piccolo", "flute", "recorder", "pan-flute", "bottle", "shakuhachi", "whistle", "ocarina",
        "square-lead", "saw-lead", "calliope", "chiff-lead", "charang", "voice-lead", "fifths-lead",
        "bass-lead", "new-age-pad", "warm-pad", "polysynth", "choir-pad", "bowed-pad", "metallic-pad",
        "halo-pad", "sweep-pad", "rain", "soundtrack", "crystal", "atmosphere", "brightness",
        "goblins", "echoes", "sci-fi", "sitar", "banjo", "shamisen", "koto", "kalimba", "bagpipe",
        "fiddle", "shanai", "tinkle-bell", "agogo", "steel-drums", "woodblock", "taiko",
        "melodic-tom", "synth-drum", "reverse-cymbal"};
    std::map<std::string, int> m;
    int n = 0;
    for (const char* name : list) m[name] = n++;
    return m;
  }();
  return names;
}

// Case is ignored here because a capital means an accent, which pitch reads from the same
// character.
int drumKey(char c) {
  switch (std::tolower(static_cast<unsigned char>(c))) {
    case 'k': return 36;
    case 's': return 38;
    case 'x': return 37;
    case 'n': return 39;
    case 'h': return 42;
    case 'p': return 44;
    case 'j': return 46;
    case 'c': return 49;
    case 'y': return 51;
    case 'b': return 53;
    case 'f': return 41;
    case 'm': return 45;
    case 'u': return 48;
    case 'g': return 54;
    case 'e': return 70;
    case 'w': return 56;
    case 'a': return 81;
    case 'z': return 55;
    case 'o': return 76;
    case 'd': return 77;
    default: return -1;
  }
}

int letterClass(char c) {
  // Semitones above C, where MIDI octaves begin, hence a is 9 and c is 0. Capitals give -1, so
  // callers lower them first.
  static const int classes[] = {9, 11, 0, 2, 4, 5, 7};  // a..g
  return c >= 'a' && c <= 'g' ? classes[c - 'a'] : -1;
}

// Root and bass are pitch classes 0..11; the intervals are semitones above the root and may pass
// the octave, as 14 does for a ninth.
struct Chord {
  int root = 0, bass = 0;
  std::vector<int> intervals;
};

// Splits a symbol into root, quality and an optional bass after a slash: "Bbm7/F" gives root 10,
// the intervals 0, 3, 7, 10 of "m7", and bass 5.
Chord parseChord(const std::string& s, int line) {
  static const std::map<std::string, std::vector<int>> qualities = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},      {"maj7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}},   {"dim", {0, 3, 6}},        {"dim7", {0, 3, 6, 9}},    {"m7b5", {0, 3, 6, 10}},
      {"aug", {0, 4, 8}},      {"sus4", {0, 5, 7}},       {"sus2", {0, 2, 7}},       {"7sus4", {0, 5, 7, 10}},
      {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}},      {"add9", {0, 4, 7, 14}},   {"madd9", {0, 3, 7, 14}},
      {"9", {0, 4, 7, 10, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}}, {"mmaj7", {0, 3, 7, 11}},
      {"5", {0, 7}},           {"7b9", {0, 4, 7, 10, 13}}};
  // Reads a capital and at most one sharp or flat and moves i past them. Adding 12 before the
  // remainder keeps Cb from going negative: 0 - 1 becomes 11.
  const auto note = [&](const std::string& t, size_t& i) {
    if (i >= t.size() || letterClass(static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])))) < 0 ||
        !std::isupper(static_cast<unsigned char>(t[i])))
      fail(line, "chord '" + s + "' must start with a capital note letter");
    int pc = letterClass(static_cast<char>(std::tolower(static_cast<unsigned char>(t[i++]))));
    if (i < t.size() && t[i] == '#') ++pc, ++i;
    else if (i < t.size() && t[i] == 'b') --pc, ++i;
    return (pc + 12) % 12;
  };
  Chord c;
  size_t i = 0;
  c.root = note(s, i);
  const size_t slash = s.find('/', i);
  const std::string quality = s.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
  const auto q = qualities.find(quality);
  if (q == qualities.end()) fail(line, "unknown chord '" + s + "'");
  c.intervals = q->second;
  c.bass = c.root;
  if (slash != std::string::npos) {
    size_t j = slash + 1;
    c.bass = note(s, j);
    if (j != s.size()) fail(line, "unknown chord '" + s + "'");
  }
  return c;
}

// The interval above the root of a chord degree: 3, 5, 7 and 9 are the chord's own (7 is the
// octave and 9 the major ninth when the chord has none), 2, 4, 6 the major second, fourth and
// major sixth, 8 the octave.
int degree(const Chord& c, int d) {
  // Takes the first wanted interval that the chord contains, so the order is one of preference.
  // The third of a sus4 chord comes out as its fourth, 5, and a bare "5" chord, having none of
  // them, falls back to 7.
  const auto find = [&](std::initializer_list<int> wanted, int fallback) {
    for (int w : wanted)
      if (std::find(c.intervals.begin(), c.intervals.end(), w) != c.intervals.end()) return w;
    return fallback;
  };
  switch (d) {
    case 1: return 0;
    case 2: return 2;
    case 3: return find({3, 4, 5, 2}, 7);
    case 4: return 5;
    case 5: return find({7, 6, 8}, 7);
    case 6: return 9;
    case 7: return find({10, 11, 9}, 12);
    case 8: return 12;
    default: return find({14, 13}, 14);
  }
}

// Sharps (or, negative, flats) of a key name such as "Bb" or "F#m".
int keySignature(const std::string& name, bool& minor, int line) {
  std::string k = name;
  minor = k.size() > 1 && k.back() == 'm';
  if (minor) k.pop_back();
  if (k.empty() || k.size() > 2 || letterClass(static_cast<char>(std::tolower(static_cast<unsigned char>(k[0])))) < 0)
    fail(line, "unknown key '" + name + "'");
  int tonic = letterClass(static_cast<char>(std::tolower(static_cast<unsigned char>(k[0]))));
  bool flats = false;
  if (k.size() == 2) {
    if (k[1] == '#') ++tonic;
    else if (k[1] == 'b') --tonic, flats = true;
    else fail(line, "unknown key '" + name + "'");
  } else {
    flats = minor ? (k == "D" || k == "G" || k == "C" || k == "F") : k == "F";
  }
  // A minor key shares the signature of the major key three semitones up. Times 7 modulo 12 counts
  // the fifths from C: F#m gives 6 + 3 = 9 and 63 % 12 = 3 sharps; Bb gives 70 % 12 = 10, less 12
  // is two flats.
  const int major = ((minor ? tonic + 3 : tonic) % 12 + 12) % 12;
  const int v = major * 7 % 12;
  return flats && v > 0 ? v - 12 : v;
}

// Characters of a part's text, each with the line it came from.
struct Text {
  std::string chars;
  std::vector<int> lines;
  void add(const std::string& s, int line) {
    // The added newline keeps a number at the end of one line from running into digits on the
    // next, and gets its own entry in lines so that both stay the same length.
    chars += s;
    chars += '\n';
    lines.insert(lines.end(), s.size() + 1, line);
  }
};

struct PartSetup {
  Part part;
  bool drums = false;
  // gate is the percentage of a note's written length that sounds; low is the key from which chord
  // tones are placed upwards. The text can change velocity and gate as it goes, but not low.
  int velocity = 90, gate = 90, low = 48;
  Text text;
  int line = 0;
};

// span is the written length, which ties still extend; the gate is kept beside it and applied only
// when the part is finished.
struct RawNote {
  int tick, span, key, velocity, gate;
};

// Performs the text of one part. Octave, length, velocity and gate are running state that patterns
// share with the text that calls them. Chords, patterns and setup are references, so they have to
// outlive it.
struct Performer {
  Performer(const std::vector<std::pair<int, Chord>>& c, const std::map<std::string, Text>& p, int barTicks,
            const int (&keyAccidentals)[7], PartSetup& s)
      : chords(c), patterns(p), bar(barTicks), setup(s), velocity(s.velocity), gate(s.gate) {
    std::copy(std::begin(keyAccidentals), std::end(keyAccidentals), accidentals);
  }

  const std::vector<std::pair<int, Chord>>& chords;
  const std::map<std::string, Text>& patterns;
  const int bar;
  int accidentals[7];  // from the key, a..g
  PartSetup& setup;

  std::vector<RawNote> notes;
  // Indices, not pointers, because notes may move its elements as it grows.
  std::vector<size_t> last;  // the notes a tie extends
  std::vector<int> voicing;  // the last whole chord, for voice leading
  int octave = 4, length = kTicksPerQuarter, velocity, gate, transpose = 0, tick = 0, depth = 0;

  const Chord& chordAt(int t, int line) const {
    if (chords.empty()) fail(line, "chord tones without chords");
    // Finds the first chord that starts after t; the one before it is sounding. A chord that
    // starts exactly at t counts, and the last one holds for any later time.
    auto it = std::upper_bound(chords.begin(), chords.end(), t,
                               [](int v, const std::pair<int, Chord>& c) { return v < c.first; });
    if (it == chords.begin()) fail(line, "no chord here");
    return std::prev(it)->second;
  }
  // The lowest key of a pitch class at or above low. The double remainder copes with a negative
  // difference: low 48 and class 9 give -39 % 12 = -3, then 9, so key 57.
  int lowest(int pc) const { return setup.low + ((pc - setup.low) % 12 + 12) % 12; }

  // Places the chord so that its voices move least from the previous one, trying each inversion in
  // two octaves. The result is remembered without octave marks and depends on the calls before it,
  // so chords have to be voiced in playing order.
  std::vector<int> voice(const Chord& c) {
    std::vector<int> pcs;
    for (int iv : c.intervals)
      if (int pc = (c.root + iv) % 12; std::find(pcs.begin(), pcs.end(), pc) == pcs.end()) pcs.push_back(pc);
    const auto mean = [](const std::vector<int>& v) {
      double m = 0;
      for (int k : v) m += k;
      return m / static_cast<double>(v.size());
    };
    std::vector<int> best;
    double bestScore = 1e9;
    for (int shift : {0, 12})
      for (size_t inv = 0; inv < pcs.size(); ++inv) {
        std::vector<int> v{lowest(pcs[inv]) + shift};
        for (size_t k = 1; k < pcs.size(); ++k) {
          // Each further voice is the next key up with the right class. C major over low 48 gives
          // 48 52 55, then 52 55 60 and 55 60 64 as inversions.
          int p = v.back() + 1;
          while ((p - pcs[(inv + k) % pcs.size()]) % 12 != 0) ++p;
          v.push_back(p);
        }
        if (v.back() > setup.low + 24) continue;
        double score = 0;
        // Without a previous chord the mean aims at low + 8, so for C major 52 55 60 wins, its
        // mean of 55.67 lying nearest 56. With as many voices as before, the movement of each
        // voice is summed; otherwise the means are compared, scaled by the voice count.
        if (voicing.empty()) score = std::abs(mean(v) - (setup.low + 8));
        else if (voicing.size() == v.size())
          for (size_t k = 0; k < v.size(); ++k) score += std::abs(v[k] - voicing[k]);
        else score = std::abs(mean(v) - mean(voicing)) * static_cast<double>(v.size());
        // On a tie the earlier candidate stays, which favours the lower octave.
        if (score < bestScore) bestScore = score, best = v;
      }
    voicing = best;
    return best;
  }

  // Reads an optional minus and digits. Without digits it fails, or puts i back and returns the
  // fallback, so a lone minus is not swallowed.
  int number(const Text& t, size_t& i, bool required, int fallback) const {
    const size_t start = i;
    bool negative = false;
    if (i < t.chars.size() && t.chars[i] == '-') negative = true, ++i;
    int v = 0;
    while (i < t.chars.size() && std::isdigit(static_cast<unsigned char>(t.chars[i]))) v = v * 10 + (t.chars[i++] - '0');
    if (i == start + (negative ? 1 : 0)) {
      if (required) fail(t.lines[std::min(start, t.lines.size() - 1)], "number expected");
      i = start;
      return fallback;
    }
    return negative ? -v : v;
  }

  // A length such as "8.": a number, then dots. Without a number the current default length
  // applies, and dots lengthen that too.
  int duration(const Text& t, size_t& i, bool required) const {
    const int line = t.lines[std::min(i, t.lines.size() - 1)];
    int d = length;
    const int n = number(t, i, required, 0);
    if (n != 0 || required) {
      if (n <= 0 || kWhole % n != 0) fail(line, "length " + std::to_string(n) + " does not divide a whole note");
      d = kWhole / n;
    }
    // Each dot adds half of what was added before: "4.." lasts a quarter, plus an eighth, plus a
    // sixteenth. A half that is not a whole tick is refused, since rounding would push the part
    // off the bar.
    int add = d;
    while (i < t.chars.size() && t.chars[i] == '.') {
      if (add % 2 != 0) fail(line, "dot too fine");
      add /= 2;
      d += add;
      ++i;
    }
    return d;
  }

  // Semitones for a run of marks: two apostrophes give 24, a comma -12.
  int octaveMarks(const Text& t, size_t& i) const {
    int o = 0;
    while (i < t.chars.size() && (t.chars[i] == '\'' || t.chars[i] == ','))
      o += t.chars[i++] == '\'' ? 12 : -12;
    return o;
  }

  // One pitch (or chord) at i; approach is set for "~", whose pitch needs the length.
  void pitch(const Text& t, size_t& i, std::vector<std::pair<int, bool>>& keys, bool& approach) {
    const int line = t.lines[i];
    const char c = t.chars[i++];
    if (setup.drums) {
      const int k = drumKey(c);
      if (k < 0) fail(line, std::string("unknown drum '") + c + "'");
      keys.emplace_back(k, std::isupper(static_cast<unsigned char>(c)) != 0);
      return;
    }
    if (letterClass(c) >= 0) {
      int pc = letterClass(c), accidental = accidentals[c - 'a'];
      bool given = false;
      // The first sign cancels the key's own accidental and the signs then add up: where the key
      // sharpens f, "f" and "f+" are both F sharp, "f=" is F natural and "f++" a semitone above F
      // sharp.
      while (i < t.chars.size() && std::string_view("+#-=").find(t.chars[i]) != std::string_view::npos) {
        if (!given) accidental = 0, given = true;
        const char a = t.chars[i++];
        accidental += a == '-' ? -1 : a == '=' ? 0 : 1;
      }
      // Middle C, "c" in octave 4, is 12 * 5 = 60. Transposition touches only these letters; chord
      // tones stay with the chords as written.
      keys.emplace_back(12 * (octave + 1) + pc + accidental + transpose, false);
    } else if (c >= '0' && c <= '9') {
      const Chord& ch = chordAt(tick, line);
      int k;
      if (c == '0') {
        // 0 is the bass, which a slash may set apart from the root; the other digits count from
        // the root. Over C with low 48, 5 is 48 + 7 = 55.
        k = lowest(ch.bass);
      } else {
        k = lowest(ch.root) + degree(ch, c - '0');
      }
      keys.emplace_back(k + octaveMarks(t, i), false);
    } else if (c == 'x') {
      const std::vector<int> v = voice(chordAt(tick, line));
      const int shift = octaveMarks(t, i);
      for (int k : v) keys.emplace_back(k + shift, false);
    } else if (c == '~') {
      // Only the octave shift is stored for now; item adds the key once the length tells which
      // chord comes next.
      approach = true;
      keys.emplace_back(octaveMarks(t, i), false);
    } else {
      fail(line, std::string("unexpected '") + c + "'");
    }
  }

  // The keys start together and the cursor moves once for the lot. last is replaced, so a tie
  // extends this group and no earlier one.
  void sound(const std::vector<std::pair<int, bool>>& keys, int d, int line) {
    last.clear();
    for (const auto& [key, accent] : keys) {
      if (key < 0 || key > 127) fail(line, "note outside the MIDI range");
      last.push_back(notes.size());
      notes.push_back({tick, d, key, std::min(127, velocity + (accent ? 24 : 0)), gate});
    }
    tick += d;
  }

  void item(const Text& t, size_t& i) {
    const char c = t.chars[i];
    const int line = t.lines[i];
    if (c == 'r') {
      tick += duration(t, ++i, false);
      // After a rest there is nothing to tie to, so '^' fails instead of stretching an older note.
      last.clear();
    } else if (c == '[') {
      std::vector<std::pair<int, bool>> keys;
      // Octave shifts inside the brackets end with them.
      const int saved = octave;
      ++i;
      while (i < t.chars.size() && t.chars[i] != ']') {
        const char d = t.chars[i];
        if (std::isspace(static_cast<unsigned char>(d))) ++i;
        else if (d == '<' || d == '>') octave += d == '>' ? 1 : -1, ++i;
        else {
          bool approach = false;
          pitch(t, i, keys, approach);
          if (approach) fail(line, "'~' inside a chord");
        }
      }
      if (i >= t.chars.size()) fail(line, "'[' without ']'");
      octave = saved;
      ++i;
      sound(keys, duration(t, i, false), line);
    } else {
      std::vector<std::pair<int, bool>> keys;
      bool approach = false;
      pitch(t, i, keys, approach);
      const int d = duration(t, i, false);
      // An approach note lies a semitone below the root of the chord that sounds when it ends.
      // With low 48 and G next, that is 55 - 1 = 54, plus any octave marks.
      if (approach) keys[0].first += lowest(chordAt(tick + d, line).root) - 1;
      sound(keys, d, line);
    }
  }

  void perform(const Text& t) {
    // Stops a pattern that plays itself, directly or through others.
    if (++depth > 16) fail(t.lines.empty() ? 0 : t.lines[0], "patterns nest too deep");
    struct Repeat {
      size_t start;
      // Passes still to come; -1 until the first ')' has read the count.
      int left;
    };
    std::vector<Repeat> repeats;
    size_t i = 0;
    while (i < t.chars.size()) {
      const char c = t.chars[i];
      const int line = t.lines[i];
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++i;
        continue;
      }
      if (c == '|') {
        // A bar line adds no time; it checks that the notes before it fill whole bars.
        if (tick % bar != 0)
          fail(line, "bar line " + std::to_string(tick % bar) + " ticks into bar " + std::to_string(tick / bar + 1));
        ++i;
      } else if (c == '(') {
        repeats.push_back({++i, -1});
      } else if (c == ')') {
        ++i;
        const int n = number(t, i, false, 2);
        if (repeats.empty()) fail(line, "')' without '('");
        Repeat& r = repeats.back();
        // The count includes the pass just played: for 2, left becomes 1, drops to 0 and jumps
        // back, and the second ')' finds 0 and ends the repeat. An inner repeat is pushed afresh
        // on each outer pass.
        if (r.left < 0) r.left = n - 1;
        if (r.left > 0) --r.left, i = r.start;
        else repeats.pop_back();
      } else if (c == 'o' && !setup.drums) {
        // In a drum part this letter is a drum, so there it falls through to the note branch.
        octave = number(t, ++i, true, 0);
      } else if (c == '<' || c == '>') {
        octave += c == '>' ? 1 : -1;
        ++i;
      } else if (c == 'l') {
        length = duration(t, ++i, true);
      } else if (c == 'v') {
        velocity = number(t, ++i, true, 0);
        if (velocity < 1 || velocity > 127) fail(line, "velocity outside 1..127");
      } else if (c == 'q') {
        gate = number(t, ++i, true, 0);
        if (gate < 1 || gate > 100) fail(line, "gate outside 1..100");
      } else if (c == 't') {
        transpose = number(t, ++i, true, 0);
      } else if (c == 'i') {
        const size_t close = t.chars.find('}', i);
        if (i + 1 >= t.chars.size() || t.chars[i + 1] != '{' || close == std::string::npos) fail(line, "i{program} expected");
        const std::string name = t.chars.substr(i + 2, close - i - 2);
        const auto p = programNames().find(name);
        if (p == programNames().end()) fail(line, "unknown program '" + name + "'");
        setup.part.programs.push_back({tick, p->second});
        i = close + 1;
      } else if (c == '@') {
        size_t j = ++i;
        while (j < t.chars.size() && (std::isalnum(static_cast<unsigned char>(t.chars[j])) || t.chars[j] == '_')) ++j;
        const std::string name = t.chars.substr(i, j - i);
        const auto p = patterns.find(name);
        if (p == patterns.end()) fail(line, "unknown pattern '" + name + "'");
        i = j;
        int times = 1;
        if (i < t.chars.size() && t.chars[i] == '*') times = number(t, ++i, true, 0);
        // The pattern plays on this performer's state: an octave or length it sets stays in force
        // afterwards, and a count of 0 skips it.
        for (int n = 0; n < times; ++n) perform(p->second);
      } else if (c == '^') {
        if (last.empty()) fail(line, "tie without a note");
        // Lengthens the notes already placed instead of adding new ones; for a chord, each of its
        // keys grows by the same amount.
        const int d = duration(t, ++i, false);
        for (size_t k : last) notes[k].span += d;
        tick += d;
      } else {
        // A note, rest or chord; "*N" plays it N times, each over the chord of its own time.
        const size_t start = i;
        item(t, i);
        if (i < t.chars.size() && t.chars[i] == '*') {
          const int times = number(t, ++i, true, 0);
          for (int n = 1; n < times; ++n) {
            size_t again = start;
            item(t, again);
          }
        }
      }
    }
    if (!repeats.empty()) fail(t.lines.empty() ? 0 : t.lines.back(), "'(' without ')'");
    --depth;
  }
};

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

// The chords lines' tokens, repeats expanded, as chord changes.
std::vector<std::pair<int, Chord>> chordTimeline(const std::vector<std::pair<std::string, int>>& tokens, int bar,
                                                 int& ticks, std::vector<std::pair<int, std::string>>& names) {
  std::vector<std::pair<std::string, int>> flat;
  // Where in flat each open repeat begins. Inner repeats close first, so they are already expanded
  // when the outer one is copied.
  std::vector<size_t> opens;
  for (const auto& [tok, line] : tokens) {
    if (tok == "(") {
      opens.push_back(flat.size());
    } else if (tok[0] == ')') {
      if (opens.empty()) fail(line, "')' without '('");
      const int n = tok.size() > 1 ? std::atoi(tok.c_str() + 1) : 2;
      if (n < 1) fail(line, "bad repeat count");
      // A copy, because inserting into flat while reading from it would invalidate the iterators.
      const std::vector<std::pair<std::string, int>> body(flat.begin() + static_cast<long>(opens.back()), flat.end());
      opens.pop_back();
      for (int k = 1; k < n; ++k) flat.insert(flat.end(), body.begin(), body.end());
    } else {
      flat.emplace_back(tok, line);
    }
  }
  if (!opens.empty()) fail(tokens.back().second, "'(' without ')'");
  // A closing bar line makes the loop below flush a last bar written without one.
  flat.emplace_back("|", flat.empty() ? 0 : flat.back().second);

  std::vector<std::pair<int, Chord>> timeline;
  std::vector<std::pair<std::string, int>> inBar;
  ticks = 0;
  for (const auto& [tok, line] : flat) {
    if (tok != "|") {
      inBar.emplace_back(tok, line);
      continue;
    }
    if (inBar.empty()) continue;
    // The symbols share the bar equally, and '.' takes a share while the last chord goes on: "C .
    // . G" changes to G after three quarters of the bar.
    const int n = static_cast<int>(inBar.size());
    if (bar % n != 0) fail(inBar[0].second, "a bar cannot split into " + std::to_string(n) + " chords");
    for (int k = 0; k < n; ++k) {
      if (inBar[static_cast<size_t>(k)].first == ".") {
        if (timeline.empty()) fail(inBar[0].second, "'.' before the first chord");
        continue;
      }
      const auto& [symbol, where] = inBar[static_cast<size_t>(k)];
      timeline.emplace_back(ticks + k * bar / n, parseChord(symbol, where));
      names.emplace_back(ticks + k * bar / n, symbol);
    }
    ticks += bar;
    inBar.clear();
  }
  return timeline;
}

}  // namespace

Score parseScore(std::string_view text) {
  Score score;
  std::vector<PartSetup> setups;
  // A map keeps its elements in place, so block may point at one pattern's text while others are
  // added.
  std::map<std::string, Text> patterns;
  std::vector<std::pair<std::string, int>> chordTokens;
  Text* block = nullptr;  // the part or pattern the text lines go on
  std::istringstream in{std::string(text)};
  int lineNo = 0;
  bool seenTempo = false;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) {
      // "#" is also a sharp: a comment starts at a "#" that begins the line or follows a space.
      for (size_t h = hash; h != std::string::npos; h = line.find('#', h + 1))
        if (h == 0 || std::isspace(static_cast<unsigned char>(line[h - 1]))) {
          line.erase(h);
          break;
        }
    }
    const std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    const std::string& head = w[0];
    const std::string rest = line.substr(line.find(head) + head.size());
    if (head == "title") {
      score.title = rest.substr(std::min(rest.size(), rest.find_first_not_of(' ')));
    } else if (head == "tempo") {
      if (w.size() != 2 || (score.bpm = std::atoi(w[1].c_str())) < 20 || score.bpm > 300) fail(lineNo, "tempo 20..300 expected");
      seenTempo = true;
    } else if (head == "meter") {
      if (w.size() != 2 || std::sscanf(w[1].c_str(), "%d/%d", &score.beats, &score.unit) != 2 || score.beats < 1 ||
          score.beats > 16 || (score.unit != 2 && score.unit != 4 && score.unit != 8))
        fail(lineNo, "meter N/D expected");
    } else if (head == "key") {
      if (w.size() != 2) fail(lineNo, "key NAME expected");
      score.sharps = keySignature(w[1], score.minor, lineNo);
    } else if (head == "chords") {
      for (size_t k = 1; k < w.size(); ++k) chordTokens.emplace_back(w[k], lineNo);
    } else if (head == "pattern") {
      if (w.size() < 2) fail(lineNo, "pattern NAME expected");
      if (patterns.count(w[1])) fail(lineNo, "pattern " + w[1] + " twice");
      block = &patterns[w[1]];
      block->add(rest.substr(rest.find(w[1]) + w[1].size()), lineNo);
    } else if (head == "part") {
      if (w.size() < 2) fail(lineNo, "part NAME expected");
      PartSetup s;
      s.part.name = w[1];
      s.line = lineNo;
      int program = 0;
      for (size_t k = 2; k < w.size(); ++k) {
        if (w[k] == "drums") {
          s.drums = true;
          // Settings apply from left to right: a gate given after "drums" replaces this 50, and
          // this 50 replaces one given before it.
          s.gate = 50;
          continue;
        }
        const size_t eq = w[k].find('=');
        if (eq == std::string::npos) fail(lineNo, "key=value expected, not '" + w[k] + "'");
        const std::string key = w[k].substr(0, eq), value = w[k].substr(eq + 1);
        if (key == "program") {
          const auto p = programNames().find(value);
          if (p == programNames().end()) fail(lineNo, "unknown program '" + value + "'");
          program = p->second;
          continue;
        }
        const int v = std::atoi(value.c_str());
        if (v < 0 || v > 127) fail(lineNo, key + " outside 0..127");
        if (key == "volume") s.part.volume = v;
        else if (key == "pan") s.part.pan = v;
        else if (key == "reverb") s.part.reverb = v;
        else if (key == "chorus") s.part.chorus = v;
        else if (key == "velocity") s.velocity = v;
        else if (key == "gate") s.gate = v;
        else if (key == "low") s.low = v;
        else fail(lineNo, "unknown setting '" + key + "'");
      }
      s.part.programs.push_back({0, program});
      setups.push_back(std::move(s));
      // Null sends the following lines to the newest part, reached through setups.back() because
      // the vector may move its elements.
      block = nullptr;
    } else {
      // A line without a known keyword is music for the open block; before any part or pattern
      // there is none, so it is a fault.
      if (!block && setups.empty()) fail(lineNo, "unknown line '" + head + "'");
      (block ? *block : setups.back().text).add(line, lineNo);
    }
  }
  if (!seenTempo) fail(lineNo, "no tempo");
  if (setups.empty()) fail(lineNo, "no parts");

  int accidentals[7] = {};
  // The signature takes its letters in the fixed order of sharps or of flats: 2 raises f and c, -2
  // lowers b and e.
  for (int k = 0; k < std::abs(score.sharps) && k < 7; ++k)
    accidentals[(score.sharps > 0 ? "fcgdaeb" : "beadgcf")[k] - 'a'] = score.sharps > 0 ? 1 : -1;

  int chordTicks = 0;
  const auto chords = chordTokens.empty() ? std::vector<std::pair<int, Chord>>{}
                                          : chordTimeline(chordTokens, score.barTicks(), chordTicks, score.chords);
  int channel = 0;
  bool drums = false;
  for (PartSetup& s : setups) {
    if (s.drums) {
      if (drums) fail(s.line, "one drum part only");
      drums = true;
      s.part.channel = 9;
    } else {
      // Channel 9, counted from 0, is the General MIDI drum channel, so the other parts step over
      // it, which leaves 15 for them.
      if (channel == 9) ++channel;
      if (channel > 15) fail(s.line, "more parts than channels");
      s.part.channel = channel++;
    }
    Performer p(chords, patterns, score.barTicks(), accidentals, s);
    p.perform(s.text);
    // With chords, their timeline sets the length of the piece; without, the first part does and
    // the others have to match it.
    const int expected = chords.empty() ? (score.ticks ? score.ticks : p.tick) : chordTicks;
    if (p.tick != expected)
      fail(s.line, "part " + s.part.name + " lasts " + std::to_string(p.tick) + " ticks, the piece " + std::to_string(expected));
    score.ticks = expected;
    // The gate comes in after all ties: a span of 480 at gate 90 sounds for 432 ticks. The start
    // of the next note is unaffected, and a short note keeps at least 1 tick.
    for (const RawNote& n : p.notes)
      if (n.span > 0) s.part.notes.push_back({n.tick, std::max(1, n.span * n.gate / 100), n.key, n.velocity});
    score.parts.push_back(std::move(s.part));
  }
  if (score.ticks <= 0 || score.ticks % score.barTicks() != 0) fail(lineNo, "the piece must be whole bars");
  return score;
}

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void putVar(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Seven bits to a byte, so five bytes hold 32 bits. The groups are gathered lowest first and
  // written in reverse, with the high bit set on all but the last: 480 becomes 0x83 0x60.
  std::uint8_t bytes[5];
  int n = 0;
  do {
    bytes[n++] = static_cast<std::uint8_t>(v & 0x7F);
    v >>= 7;
  } while (v != 0);
  while (n-- > 0) out.push_back(static_cast<std::uint8_t>(bytes[n] | (n > 0 ? 0x80 : 0)));
}

struct Event {
  int tick;
  int order;  // at one tick: meta, set-up, note-offs, program changes, note-ons
  std::vector<std::uint8_t> data;
};

void putTrack(std::vector<std::uint8_t>& out, std::vector<Event> events, int endTick) {
  // Note-offs sort before note-ons of the same tick, or the end of one note would silence the same
  // key struck again. Events equal in both keep the order they were added in.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
  // Added after the sort to stay last. No event may lie beyond endTick, or the distance written
  // below would be negative.
  events.push_back({endTick, 9, {0xFF, 0x2F, 0x00}});
  std::vector<std::uint8_t> body;
  int now = 0;
  std::uint8_t running = 0;
  for (const Event& e : events) {
    putVar(body, static_cast<std::uint32_t>(e.tick - now));
    now = e.tick;
    const std::uint8_t status = e.data[0];
    // Running status: a channel message repeats its status byte only when it changes.
    const bool skip = status < 0xF0 && status == running;
    // A meta event cancels running status, so the next channel message writes its status byte
    // again.
    running = status < 0xF0 ? status : 0;
    body.insert(body.end(), e.data.begin() + (skip ? 1 : 0), e.data.end());
  }
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}

Event meta(std::uint8_t type, const std::vector<std::uint8_t>& payload) {
  Event e{0, 0, {0xFF, type}};
  putVar(e.data, static_cast<std::uint32_t>(payload.size()));
  e.data.insert(e.data.end(), payload.begin(), payload.end());
  return e;
}

}  // namespace

std::vector<std::uint8_t> writeMidi(const Score& score) {
  std::vector<std::uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  const size_t tracks = score.parts.size() + 1;
  out.push_back(static_cast<std::uint8_t>(tracks >> 8));
  out.push_back(static_cast<std::uint8_t>(tracks));
  out.push_back(static_cast<std::uint8_t>(kTicksPerQuarter >> 8));
  out.push_back(static_cast<std::uint8_t>(kTicksPerQuarter & 0xFF));

  // Microseconds per quarter note: 120 gives 500000. The slowest tempo the parser admits, 20,
  // gives 3000000, which fits the three bytes written below.
  const std::uint32_t tempo = static_cast<std::uint32_t>(60000000 / score.bpm);
  // MIDI stores the meter's lower number as a power of two: 8 is stored as 3.
  int log2unit = 0;
  for (int u = score.unit; u > 1; u /= 2) ++log2unit;
  // 96 / unit is the metronome click in MIDI clocks, 24 to the quarter. Flats go out as a negative
  // byte: -2 is 0xFE.
  putTrack(out,
           {meta(0x03, std::vector<std::uint8_t>(score.title.begin(), score.title.end())),
            meta(0x58, {static_cast<std::uint8_t>(score.beats), static_cast<std::uint8_t>(log2unit),
                        static_cast<std::uint8_t>(96 / score.unit), 8}),
            meta(0x59, {static_cast<std::uint8_t>(score.sharps), static_cast<std::uint8_t>(score.minor ? 1 : 0)}),
            meta(0x51, {static_cast<std::uint8_t>(tempo >> 16), static_cast<std::uint8_t>(tempo >> 8),
                        static_cast<std::uint8_t>(tempo)})},
           score.ticks);

  for (const Part& part : score.parts) {
    const auto ch = static_cast<std::uint8_t>(part.channel);
    const auto cc = [&](std::uint8_t controller, int value) {
      return Event{0, 1, {static_cast<std::uint8_t>(0xB0 | ch), controller, static_cast<std::uint8_t>(value)}};
    };
    std::vector<Event> events{meta(0x03, std::vector<std::uint8_t>(part.name.begin(), part.name.end())),
                              cc(7, part.volume), cc(10, part.pan), cc(91, part.reverb), cc(93, part.chorus)};
    // A program at tick 0 belongs to the set-up; the stable sort keeps the header's before one
    // from the text, so the text's wins. Later ones fall between note-offs and note-ons.
    for (const ProgramChange& p : part.programs)
      events.push_back({p.tick, p.tick == 0 ? 1 : 3, {static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(p.program)}});

    // A key that starts again while it sounds is cut first, so every note-on has its own note-off.
    std::vector<Note> notes = part.notes;
    // Grouped by key and then by time, so the next entry tells when the same key is struck again.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Note& a, const Note& b) { return a.key != b.key ? a.key < b.key : a.tick < b.tick; });
    for (size_t k = 0; k < notes.size(); ++k) {
      Note n = notes[k];
      if (k + 1 < notes.size() && notes[k + 1].key == n.key) {
        // Of several, the last one performed is kept, with its own velocity and length.
        if (notes[k + 1].tick == n.tick) continue;  // a doubled note sounds once
        n.length = std::min(n.length, notes[k + 1].tick - n.tick);
      }
      // No note outlasts the piece, which keeps the events within the end tick that putTrack
      // needs.
      n.length = std::min(n.length, score.ticks - n.tick);
      if (n.length <= 0) continue;
      const auto key = static_cast<std::uint8_t>(n.key);
      events.push_back({n.tick, 4, {static_cast<std::uint8_t>(0x90 | ch), key, static_cast<std::uint8_t>(n.velocity)}});
      // A note-on with velocity 0 counts as a note-off and lets running status span both.
      events.push_back({n.tick + n.length, 2, {static_cast<std::uint8_t>(0x90 | ch), key, 0}});
    }
    putTrack(out, std::move(events), score.ticks);
  }
  return out;
}

}  // namespace soundgen
