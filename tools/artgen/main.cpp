// artgen <art folder> <installation> <contact folder>: the five sprite sheets into
// <installation>/data, the contact sheets into <contact folder>.
#include <filesystem>
#include <iostream>

#include "art.h"
#include "contact.h"
#include "platform/picture_io.h"

// Returns 2 for a wrong argument count, 1 when a write fails or an exception arrives, and 0 when
// every file is written.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: artgen <art folder> <installation> <contact folder>\n";
    return 2;
  }
  namespace fs = std::filesystem;
  try {
    const artgen::Sheets sheets = artgen::readArtFolder(argv[1]);
    const fs::path data = fs::path(argv[2]) / "data", contact = argv[3];
    // create_directories accepts folders that already exist and throws on failure, which the catch
    // below turns into a message and exit code 1.
    fs::create_directories(data);
    fs::create_directories(contact);
    // Files written before a failure stay on disk, so exit code 1 can leave only some of the
    // sheets replaced.
    for (int list = 1; list <= 5; ++list) {
      const fs::path file = data / artgen::layout(list).file;
      if (!qp::writeBmpFile(file.string(), sheets.sheet(list))) {
        std::cerr << file.string() << ": can't be written\n";
        return 1;
      }
    }
    for (const auto& [name, picture] : artgen::contactSheets(sheets)) {
      const fs::path file = contact / name;
      if (!qp::writePngFile(file.string(), picture)) {
        std::cerr << file.string() << ": can't be written\n";
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
