// The game's eight sound effects, synthesized: 16-bit mono PCM at 22,050 Hz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 22050;

struct Effect {
  std::string name;  // "open.wav"
  std::vector<std::uint8_t> wav;
};

std::vector<Effect> renderEffects();

// A RIFF WAVE file of the samples (-1..1), clamped.
std::vector<std::uint8_t> wavFile(const std::vector<double>& samples, int rate);

}  // namespace soundgen
