/*
 * Builds the output in memory, first the effects, then one MIDI file for each name in the track
 * table, parsed from its text score. The first unreadable or faulty score throws, so the caller
 * gets everything or nothing.
 */
#include "soundgen.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "effects.h"
#include "score.h"

namespace soundgen {

const std::vector<std::string>& musicFiles() {
  // The game's track table; the case of the letters is part of the names.
  static const std::vector<std::string> files = {
      "b_067xgw.mid", "b_058xgw.mid", "a_008xgw.mid", "a_118xgw.mid", "a_019xgw.mid", "b_018xgw.mid",
      "a_050xgw.mid", "a_085xgw.mid", "a_032xgw.mid", "a_046xgw.mid", "a_005xgw.mid", "a_007xgw.mid",
      "b_110xgw.mid", "a_023xgw.mid", "b_117xgw.mid", "b_014xgw.mid", "A_027xgw.mid", "B_095xgw.mid"};
  return files;
}

std::vector<Output> renderAll(const std::filesystem::path& musicFolder) {
  std::vector<Output> all;
  for (Effect& e : renderEffects()) all.push_back({"wav/" + e.name, std::move(e.wav)});
  for (const std::string& file : musicFiles()) {
    // Swaps the four characters of ".mid" for ".txt" and keeps the case: A_027xgw.mid is read from
    // A_027xgw.txt.
    const std::filesystem::path source = musicFolder / (file.substr(0, file.size() - 4) + ".txt");
    std::ifstream in(source, std::ios::binary);
    if (!in) throw std::runtime_error(source.string() + ": cannot read");
    std::ostringstream text;
    text << in.rdbuf();
    try {
      all.push_back({"midi/" + file, writeMidi(parseScore(text.str()))});
    } catch (const ScoreError& e) {
      // A ScoreError names just the line, so the path is put in front.
      throw std::runtime_error(source.string() + ": " + e.what());
    }
  }
  return all;
}

}  // namespace soundgen
