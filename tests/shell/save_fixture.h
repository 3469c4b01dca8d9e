#pragma once
// A game with the orb of the hero recording and a save folder of its own.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "shell/savefile.h"
#include "shell/saveslots.h"
#include "state/uilock.h"

struct SaveTest : GameTest {
  std::filesystem::path folder;

  SaveTest() {
    static std::atomic<int> counter{0};
    folder = std::filesystem::temp_directory_path() /
             ("quelmira-saves-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    g.form.Memo12.Lines[0] = folder.string();
    g.Status.Items[q::itOrbOfHero] = 1;
    q::itemlive(g);
  }
  ~SaveTest() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  std::filesystem::path slot(int n) const { return folder / ("savekx" + std::to_string(n) + ".dat"); }
  static std::vector<uint8_t> read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void write(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The game saved into slot n as the Save command writes it; its bytes.
  std::vector<uint8_t> saved(int n) {
    q::saveClick(g, n);
    return read(slot(n));
  }
  // Which of the lockable controls are enabled.
  std::vector<bool> lockNow() { return q::currentLock(g).enabled; }
};

// A little-endian word of a file's bytes.
inline int32_t wordAt(const std::vector<uint8_t>& b, size_t offset) {
  uint32_t w = 0;
  for (int i = 0; i < 4; ++i) w |= uint32_t{b[offset + static_cast<size_t>(i)]} << (8 * i);
  return static_cast<int32_t>(w);
}
inline void setWordAt(std::vector<uint8_t>& b, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) b[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}
