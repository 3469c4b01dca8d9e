// Writes the game's sound effects and music into the installation:
//   soundgen INSTALL_DIR MUSIC_FOLDER
// A fault in a score stops the build with its file and line.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "soundgen.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: soundgen INSTALL_DIR MUSIC_FOLDER\n";
    return 2;
  }
  try {
    const std::filesystem::path root = argv[1];
    for (const soundgen::Output& out : soundgen::renderAll(argv[2])) {
      const std::filesystem::path path = root / out.path;
      std::filesystem::create_directories(path.parent_path());
      std::ofstream file(path, std::ios::binary | std::ios::trunc);
      file.write(reinterpret_cast<const char*>(out.bytes.data()), static_cast<std::streamsize>(out.bytes.size()));
      if (!file) throw std::runtime_error(path.string() + ": cannot write");
    }
  } catch (const std::exception& e) {
    std::cerr << "soundgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
