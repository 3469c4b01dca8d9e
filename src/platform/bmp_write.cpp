/*
 * Writes a picture as an uncompressed 24-bit BMP, building the whole file in memory before writing
 * it out. Header fields that are not set stay zero, which for the compression field means none.
 */
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/picture_io.h"

namespace qp {

bool writeBmpFile(const std::string& path, const Picture& p) {
  // BMP rows are padded to a multiple of 4 bytes: width 5 needs 15, and (15 + 3) & ~3 gives 16.
  const uint32_t rowBytes = (static_cast<uint32_t>(p.width()) * 3 + 3) & ~3u;
  const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(p.height());
  std::vector<uint8_t> b(54 + dataBytes, 0);
  // Writing byte by byte gives little-endian fields on any host.
  auto put16 = [&](size_t at, uint32_t v) { b[at] = v & 0xFF; b[at + 1] = (v >> 8) & 0xFF; };
  auto put32 = [&](size_t at, uint32_t v) { put16(at, v & 0xFFFF); put16(at + 2, v >> 16); };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<uint32_t>(b.size()));
  // Pixels start after the 14-byte file header and the 40-byte info header.
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(p.width()));
  put32(22, static_cast<uint32_t>(p.height()));
  put16(26, 1);
  put16(28, 24);
  put32(34, dataBytes);
  put32(38, 2835);  // 72 dpi
  put32(42, 2835);
  for (int y = 0; y < p.height(); ++y) {
    uint8_t* row = &b[54 + static_cast<size_t>(p.height() - 1 - y) * rowBytes];  // bottom-up
    for (int x = 0; x < p.width(); ++x) {
      const uint32_t c = p.pixel(x, y);
      row[3 * x] = c & 0xFF;
      row[3 * x + 1] = (c >> 8) & 0xFF;
      row[3 * x + 2] = (c >> 16) & 0xFF;
    }
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(out);
}

}  // namespace qp
