// Seeds for the picture files' fuzz run: the small sheets of the installation as they are, and a
// little picture written bottom up, top down and as PNG, into the folder named on the command line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/picture.h"
#include "platform/picture_io.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: picture_seeds FOLDER\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const std::string folder = argv[1];
  bool ok = true;
  for (const char* sheet : {"key.vq", "kabe3d.vq"}) {
    std::error_code ec;
    fs::copy_file(fs::path(QUELMIRA_BUILD_INSTALL) / "data" / sheet, fs::path(folder) / sheet,
                  fs::copy_options::overwrite_existing, ec);
    ok = !ec && ok;
  }
  qp::Picture little(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) little.setPixel(x, y, static_cast<uint32_t>(0x10203 * (x + 9 * y)));
  const std::string bottomUp = folder + "/little.bmp";
  ok = qp::writeBmpFile(bottomUp, little) && ok;
  ok = qp::writePngFile(folder + "/little.png", little) && ok;
  // The same rows top down: a negative height, the rows in the other order.
  std::ifstream in(bottomUp, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 54) return 1;
  const size_t stride = 24, offset = 54;  // seven pixels of three bytes, padded to four
  std::string topDown = bytes;
  const uint32_t minus = static_cast<uint32_t>(-5);
  for (int k = 0; k < 4; ++k) topDown[22 + k] = static_cast<char>(minus >> (8 * k) & 0xFF);
  for (size_t y = 0; y < 5; ++y) topDown.replace(offset + y * stride, stride, bytes, offset + (4 - y) * stride, stride);
  std::ofstream(folder + "/little-top-down.bmp", std::ios::binary) << topDown;
  return ok ? 0 : 1;
}
