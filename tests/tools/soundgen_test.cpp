#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "encounters/battle.h"
#include "score.h"
#include "soundgen.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const fs::path kInstall = SOUNDGEN_INSTALL_DIR;

// The names the game opens: its four common effects, its four scene effects and its track table
// (tracks 5 to 22 in order).
const std::vector<std::string> kEffects = {"open.wav", "get.wav",  "taisen.wav", "zeno.wav",
                                           "3f.wav",   "20f.wav", "kai.wav",    "kai2.wav"};
const std::vector<std::string> kTracks = {
    "b_067xgw.mid", "b_058xgw.mid", "a_008xgw.mid", "a_118xgw.mid", "a_019xgw.mid", "b_018xgw.mid",
    "a_050xgw.mid", "a_085xgw.mid", "a_032xgw.mid", "a_046xgw.mid", "a_005xgw.mid", "a_007xgw.mid",
    "b_110xgw.mid", "a_023xgw.mid", "b_117xgw.mid", "b_014xgw.mid", "A_027xgw.mid", "B_095xgw.mid"};

Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t le(const Bytes& b, size_t at, int n) {
  std::uint32_t v = 0;
  for (int k = n - 1; k >= 0; --k) v = v << 8 | b[at + static_cast<size_t>(k)];
  return v;
}

std::uint32_t be(const Bytes& b, size_t at, int n) {
  std::uint32_t v = 0;
  for (int k = 0; k < n; ++k) v = v << 8 | b[at + static_cast<size_t>(k)];
  return v;
}

// --- WAVE ------------------------------------------------------------------------------------

struct Wav {
  int channels = 0, rate = 0;
  std::vector<std::int16_t> samples;
};

// Empty when the file is a well-formed 16-bit PCM RIFF WAVE, else the fault.
std::string parseWav(const Bytes& b, Wav& w) {
  if (b.size() < 12 || be(b, 0, 4) != 0x52494646 || be(b, 8, 4) != 0x57415645) return "no RIFF WAVE header";
  if (le(b, 4, 4) != b.size() - 8) return "RIFF size is not the file size";
  bool fmt = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t id = be(b, at, 4), size = le(b, at + 4, 4);
    if (at + 8 + size > b.size()) return "chunk runs past the end";
    if (id == 0x666D7420) {  // "fmt "
      if (size < 16 || le(b, at + 8, 2) != 1) return "not PCM";
      w.channels = static_cast<int>(le(b, at + 10, 2));
      w.rate = static_cast<int>(le(b, at + 12, 4));
      const std::uint32_t bits = le(b, at + 22, 2);
      if (bits != 16 || (w.channels != 1 && w.channels != 2) || (w.rate != 22050 && w.rate != 44100))
        return "not 16-bit mono or stereo at 22,050 or 44,100 Hz";
      if (le(b, at + 16, 4) != static_cast<std::uint32_t>(w.rate * w.channels * 2) ||
          le(b, at + 20, 2) != static_cast<std::uint32_t>(w.channels * 2))
        return "byte rate or block align wrong";
      fmt = true;
    } else if (id == 0x64617461) {  // "data"
      if (!fmt) return "data before fmt";
      if (size % static_cast<std::uint32_t>(2 * w.channels) != 0) return "data is not whole frames";
      for (std::uint32_t k = 0; k < size; k += 2)
        w.samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(le(b, at + 8 + k, 2))));
      return "";
    }
    at += 8 + size + (size & 1);
  }
  return "no data chunk";
}

TEST(SoundEffects, AreShortCleanPcmFilesUnderTheirNames) {
  std::set<std::string> present;
  for (const auto& entry : fs::directory_iterator(kInstall / "wav")) present.insert(entry.path().filename().string());
  for (const std::string& name : kEffects) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(present.count(name)) << "missing, with exactly this name";
    Wav w;
    ASSERT_EQ(parseWav(readFile(kInstall / "wav" / name), w), "");
    const double seconds = static_cast<double>(w.samples.size()) / w.channels / w.rate;
    EXPECT_GE(seconds, 0.1);
    EXPECT_LE(seconds, 1.5);
    int peak = 0;
    for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 32767 / 4) << "too quiet";
    EXPECT_LT(peak, 32700) << "clipped";
    // Both ends at rest, or the sound clicks as it starts and stops.
    for (size_t k = 0; k < static_cast<size_t>(w.channels); ++k) {
      EXPECT_LT(std::abs(w.samples[k]), 330);
      EXPECT_LT(std::abs(w.samples[w.samples.size() - 1 - k]), 330);
    }
  }
}

// --- Standard MIDI File ----------------------------------------------------------------------

struct Midi {
  int format = -1, division = 0;
  std::vector<int> endTicks;       // of each track
  std::map<int, int> tempos;       // tick -> microseconds a quarter
  int beats = 0, unit = 0;         // the time signature
  int noteOns = 0;
  std::set<int> voices;            // melodic channels with notes
  std::multiset<std::tuple<int, int, int>> notes;  // (tick, channel, key) of every note-on

  double seconds() const {
    const int end = endTicks.empty() ? 0 : *std::max_element(endTicks.begin(), endTicks.end());
    double s = 0;
    int tick = 0, tempo = 500000;
    for (const auto& [t, us] : tempos) {
      s += static_cast<double>(std::min(t, end) - tick) * tempo / division / 1e6;
      tick = std::min(t, end);
      tempo = us;
    }
    return s + static_cast<double>(end - tick) * tempo / division / 1e6;
  }
};

// Empty when the file parses strictly (running status, metas and sysex by the book, each
// note-on closed by its own note-off, each track ended by end-of-track), else the fault.
std::string parseMidi(const Bytes& b, Midi& m) {
  if (b.size() < 14 || be(b, 0, 4) != 0x4D546864 || be(b, 4, 4) != 6) return "no MThd header";
  m.format = static_cast<int>(be(b, 8, 2));
  const std::uint32_t tracks = be(b, 10, 2);
  m.division = static_cast<int>(be(b, 12, 2));
  if (m.format > 1 || (m.format == 0 && tracks != 1)) return "not format 0 or 1";
  if (m.division <= 0 || m.division >= 0x8000) return "division is not ticks a quarter";
  size_t at = 14;
  std::set<int> programmed;
  for (std::uint32_t t = 0; t < tracks; ++t) {
    if (at + 8 > b.size() || be(b, at, 4) != 0x4D54726B) return "missing MTrk " + std::to_string(t);
    const size_t end = at + 8 + be(b, at + 4, 4);
    if (end > b.size()) return "track runs past the end";
    at += 8;
    int tick = 0, running = 0;
    bool ended = false;
    std::map<std::pair<int, int>, int> sounding;
    const auto varlen = [&](std::uint32_t& v) {
      v = 0;
      for (int n = 0; n < 4; ++n) {
        if (at >= end) return false;
        const std::uint8_t c = b[at++];
        v = v << 7 | (c & 0x7F);
        if (!(c & 0x80)) return true;
      }
      return false;
    };
    while (at < end) {
      if (ended) return "events after end-of-track";
      std::uint32_t delta;
      if (!varlen(delta)) return "bad delta time";
      tick += static_cast<int>(delta);
      if (at >= end) return "event cut off";
      int status = b[at];
      if (status & 0x80) ++at;
      else if (running) status = running;
      else return "data byte without running status";
      if (status == 0xFF || status == 0xF0 || status == 0xF7) {
        running = 0;  // metas and sysex cancel running status
        int type = 0;
        if (status == 0xFF) {
          if (at >= end) return "meta cut off";
          type = b[at++];
        }
        std::uint32_t len;
        if (!varlen(len) || at + len > end) return "meta or sysex runs past the track";
        if (status == 0xFF && type == 0x51 && len == 3) m.tempos[tick] = static_cast<int>(be(b, at, 3));
        if (status == 0xFF && type == 0x58 && len == 4) m.beats = b[at], m.unit = 1 << b[at + 1];
        if (status == 0xFF && type == 0x2F) {
          if (len != 0) return "end-of-track with data";
          ended = true;
        }
        at += len;
        continue;
      }
      if (status >= 0xF0) return "system message in a file";
      running = status;
      const int kind = status & 0xF0, channel = status & 0x0F;
      const size_t n = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
      if (at + n > end) return "message cut off";
      for (size_t k = 0; k < n; ++k)
        if (b[at + k] & 0x80) return "status byte where data belongs";
      const int key = b[at], velocity = n == 2 ? b[at + 1] : 0;
      at += n;
      if (kind == 0xC0) programmed.insert(channel);
      if (kind == 0x90 && velocity > 0) {
        if (sounding[{channel, key}]++) return "note-on while the same key sounds, tick " + std::to_string(tick);
        if (channel != 9 && !programmed.count(channel)) return "note before its program";
        ++m.noteOns;
        if (channel != 9) m.voices.insert(channel);
        m.notes.insert({tick, channel, key});
      } else if (kind == 0x80 || kind == 0x90) {
        if (sounding[{channel, key}]-- == 0) return "note-off without note-on, tick " + std::to_string(tick);
      }
    }
    if (!ended) return "track " + std::to_string(t) + " has no end-of-track";
    for (const auto& [k, n] : sounding)
      if (n != 0) return "a note hangs at the end of track " + std::to_string(t);
    m.endTicks.push_back(tick);
  }
  if (at != b.size()) return "bytes after the last track";
  if (!m.tempos.count(0)) return "no tempo at the start";
  return "";
}

TEST(Music, EveryTrackIsAWholeLoopingPieceUnderItsName) {
  std::set<std::string> present;
  for (const auto& entry : fs::directory_iterator(kInstall / "midi")) present.insert(entry.path().filename().string());
  std::set<std::pair<int, std::multiset<std::tuple<int, int, int>>>> distinct;
  for (const std::string& name : kTracks) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(present.count(name)) << "missing, with exactly this name";
    Midi m;
    ASSERT_EQ(parseMidi(readFile(kInstall / "midi" / name), m), "");
    EXPECT_GE(m.seconds(), 30.0);
    EXPECT_LE(m.seconds(), 90.0);
    // The loop restarts at the end: every track ends together, on a bar line.
    ASSERT_GT(m.beats, 0);
    const int bar = m.division * 4 / m.unit * m.beats;
    EXPECT_EQ(*std::min_element(m.endTicks.begin(), m.endTicks.end()), *std::max_element(m.endTicks.begin(), m.endTicks.end()));
    EXPECT_EQ(m.endTicks.back() % bar, 0);
    EXPECT_GE(m.voices.size(), 3u) << "melody, harmony and bass at least";
    EXPECT_GE(m.noteOns, 60);
    distinct.insert({m.tempos.begin()->second, m.notes});
  }
  EXPECT_EQ(distinct.size(), kTracks.size()) << "two tracks are the same piece";
}

TEST(Music, EveryPieceEndsOnTheHarmonyItStartsFrom) {
  for (const std::string& name : kTracks) {
    SCOPED_TRACE(name);
    const Bytes text = readFile(fs::path(SOUNDGEN_MUSIC_DIR) / (name.substr(0, name.size() - 4) + ".txt"));
    const soundgen::Score s = soundgen::parseScore(std::string(text.begin(), text.end()));
    ASSERT_FALSE(s.chords.empty());
    EXPECT_EQ(s.chords.front().first, 0);
    EXPECT_EQ(s.chords.front().second, s.chords.back().second);
    EXPECT_LE(s.chords.back().first, s.ticks - s.barTicks()) << "the last bar changes chord";
  }
}

TEST(Music, InstalledFilesAreWhatTheGeneratorMakesEveryTime) {
  const std::vector<soundgen::Output> first = soundgen::renderAll(SOUNDGEN_MUSIC_DIR);
  const std::vector<soundgen::Output> second = soundgen::renderAll(SOUNDGEN_MUSIC_DIR);
  ASSERT_EQ(first.size(), kEffects.size() + kTracks.size());
  for (size_t k = 0; k < first.size(); ++k) {
    SCOPED_TRACE(first[k].path);
    EXPECT_EQ(first[k].bytes, second[k].bytes);
    EXPECT_EQ(readFile(kInstall / first[k].path), first[k].bytes);
  }
}

// --- The notation ----------------------------------------------------------------------------

std::string notes(const std::string& score) {
  std::ostringstream out;
  const soundgen::Score s = soundgen::parseScore(score);
  for (const soundgen::Note& n : s.parts.at(0).notes)
    out << n.key << "@" << n.tick << "+" << n.length << " ";
  return out.str();
}

TEST(Notation, PlaysWhatIsWritten) {
  const std::string head = "tempo 120\nmeter 4/4\n";
  const struct {
    const char* what;
    std::string score, expected;
  } cases[] = {
      {"octaves", head + "part p gate=100\n o4 c4 e4 g4 >c4 |",
       "60@0+480 64@480+480 67@960+480 72@1440+480 "},
      {"key and accidentals", head + "key Bb\npart p gate=100\n o4 b4 e4 b=4 c+4",
       "70@0+480 63@480+480 71@960+480 61@1440+480 "},
      {"dots and ties", head + "part p gate=100\n c8. c16 c4 c4^8 c8",
       "60@0+360 60@360+120 60@480+480 60@960+720 60@1680+240 "},
      {"triplets, repeats, gate", head + "part p gate=50\n (c12 d12 e12)2 r2",
       "60@0+80 62@160+80 64@320+80 60@480+80 62@640+80 64@800+80 "},
      {"chord degrees and voicing", head + "chords | C7 | Am/E |\npart p gate=100 low=48\n l4 1 3 5 7 | 0 1 x2 |",
       "48@0+480 52@480+480 55@960+480 58@1440+480 52@1920+480 57@2400+480 52@2880+960 57@2880+960 60@2880+960 "},
      {"approach and transpose", head + "chords | C | G |\npart p gate=100 low=36\n l4 1 5 3 ~ | t2 c1 |",
       "36@0+480 43@480+480 40@960+480 42@1440+480 62@1920+1920 "},
      {"patterns and *N", head + "pattern two l8 c d\npart p gate=100\n @two*2 r2",
       "60@0+240 62@240+240 60@480+240 62@720+240 "},
      {"drums", head + "part d drums gate=100\n l4 k s [kh] H",
       "36@0+480 38@480+480 36@960+480 42@960+480 42@1440+480 "},
  };
  for (const auto& c : cases) EXPECT_EQ(notes(c.score), c.expected) << c.what;
}

TEST(Notation, RefusesFaultyScoresWithTheLine) {
  const std::string head = "tempo 120\nmeter 4/4\n";
  const struct {
    std::string score, message;
  } cases[] = {
      {head + "part p\n c4 c4 c4 | c4", "line 4: bar line 1440 ticks into bar 1"},
      {head + "chords | C | C |\npart p\n c1", "lasts 1920 ticks, the piece 3840"},
      {head + "chords | Cxyz |\npart p\n c1", "line 3: unknown chord 'Cxyz'"},
      {head + "part p\n (c4 c4", "'(' without ')'"},
      {head + "part p\n @nope", "line 4: unknown pattern 'nope'"},
      {head + "part p\n o9 b1", "outside the MIDI range"},
      {head + "part p\n 1 1 1 1", "chord tones without chords"},
      {head + "part p\n c3 c3", "the piece must be whole bars"},
      {"meter 4/4\npart p\n c1", "no tempo"},
  };
  for (const auto& c : cases) {
    try {
      soundgen::parseScore(c.score);
      ADD_FAILURE() << "accepted: " << c.score;
    } catch (const soundgen::ScoreError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(Notation, ADoubledOrRestruckKeyStillGetsOneNoteOffPerNoteOn) {
  // The chord's top C is written twice, and struck again on the tick the chord lets it go.
  const soundgen::Score s = soundgen::parseScore(
      "tempo 120\nmeter 4/4\nchords | C |\npart a gate=100 low=60\n [x >c]2 >c2\npart b\n c1\n");
  Midi m;
  ASSERT_EQ(parseMidi(soundgen::writeMidi(s), m), "");
  EXPECT_EQ(m.noteOns, 5);  // E G C and C again in part a, middle C in part b
  EXPECT_DOUBLE_EQ(m.seconds(), 2.0);
}

}  // namespace
