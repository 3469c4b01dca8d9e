// Everything soundgen installs: the effects and the music, as files relative to the installation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

struct Output {
  std::string path;  // "wav/open.wav", "midi/b_067xgw.mid"
  std::vector<std::uint8_t> bytes;
};

// The pieces, named as the game opens them; each is composed in <music folder>/<stem>.txt.
const std::vector<std::string>& musicFiles();

// Throws std::runtime_error naming the score at fault.
std::vector<Output> renderAll(const std::filesystem::path& musicFolder);

}  // namespace soundgen
