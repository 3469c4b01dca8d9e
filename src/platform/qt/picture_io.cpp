#include <QImage>
#include <QString>
#include <immintrin.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <string>

#include "platform/picture_io.h"

namespace qp {

namespace {

// What tells a file's bytes, so that they need not be kept: their count and a hash of them.
struct Print {
  uint64_t size = 0, hash = 0;
  bool operator==(const Print&) const = default;
};

// Eight lanes of eight-byte words, each word multiplied, turned and multiplied into its lane, fed
// in pieces of a multiple of 64 bytes but the last. Not sums: a file made to sum as another does
// must not pass for it.
class Hasher {
 public:
  void add(const char* data, size_t n) {
    size_ += n;
    for (; n >= sizeof lane_; data += sizeof lane_, n -= sizeof lane_) {
      uint64_t w[kLanes];
      std::memcpy(w, data, sizeof w);
      for (int i = 0; i < kLanes; ++i) lane_[i] = round(lane_[i], w[i]);
    }
    for (size_t i = 0; i < n; ++i) lane_[0] = round(lane_[0], static_cast<unsigned char>(data[i]));
  }
  Print print() const {
    uint64_t h = size_ * kPrime1;
    for (uint64_t l : lane_) h = (h ^ round(0, l)) * kPrime1 + kPrime2;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime1;
    h ^= h >> 32;
    return {size_, h};
  }

 private:
  static constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full;
  static uint64_t round(uint64_t lane, uint64_t w) {
    lane += w * kPrime2;
    lane = lane << 31 | lane >> 33;
    return lane * kPrime1;
  }
  static constexpr int kLanes = 8;
  uint64_t lane_[kLanes] = {1, 2, 3, 4, 5, 6, 7, 8};
  uint64_t size_ = 0;
};

// The print of the file read from its start, a piece at a time: no room for the whole of it.
bool printOf(std::ifstream& in, Print& out) {
  Hasher h;
  char piece[1 << 14];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) h.add(piece, static_cast<size_t>(in.gcount()));
  if (in.bad()) return false;
  out = h.print();
  return true;
}

bool readAll(std::ifstream& in, std::string& bytes) {
  in.clear();
  in.seekg(0, std::ios::end);
  bytes.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
  in.seekg(0);
  return static_cast<bool>(in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())));
}

// What the file system tells of a file without reading it: any write to it changes its ctime.
struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  timespec modified{}, changed{};
  bool operator==(const Stamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

bool stampOf(const std::string& path, Stamp& s) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  s = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
  return true;
}

// A file last changed this long before it was looked at: the clock of a write has moved on since,
// so a later write shows in the stamp. One changed just before may be written again within the
// same tick of that clock, keeping its stamp: its bytes are still compared.
constexpr time_t kSettledSeconds = 2;

// Pixels x to w of a row of three-byte pixels (blue, green, red) into words.
void threeByteRow(uint32_t* to, const uint8_t* from, int x, int w) {
  for (; x < w; ++x) {
    const uint8_t* p = from + 3 * x;
    to[x] = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
  }
}

// The same, four pixels a shuffle, but for the last ones, whose load would run past the
// `readable` bytes from `from` on.
__attribute__((target("ssse3"))) void threeByteRowSsse3(uint32_t* to, const uint8_t* from, int w, size_t readable) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  int x = 0;
  for (; x + 4 <= w && static_cast<size_t>(x) * 3 + 16 <= readable; x += 4) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 3 * x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_shuffle_epi8(bytes, spread));
  }
  threeByteRow(to, from, x, w);
}

// A plain BMP of 24 bits a pixel, as the game's own pictures are, straight into `out`: no
// image of Qt's and no fresh picture between the bytes and the pixels. False, with `out` untouched,
// for any other kind, which Qt reads.
bool decodePlainBmp(const std::string& bytes, Picture& out) {
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  auto u16 = [&](size_t at) { return static_cast<uint32_t>(b[at] | b[at + 1] << 8); };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  if (bytes.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  if (u32(14) != 40 || u16(26) != 1 || u16(28) != 24 || u32(30) != 0) return false;
  const auto w = static_cast<int32_t>(u32(18)), h = static_cast<int32_t>(u32(22));
  constexpr int32_t kLargest = 1 << 14;
  if (w <= 0 || w > kLargest || h == 0 || h > kLargest || h < -kLargest) return false;
  const int rows = h > 0 ? h : -h;
  const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3}, offset = u32(10);
  if (offset < 54 || offset > bytes.size() || (bytes.size() - offset) / stride < static_cast<size_t>(rows)) return false;
  out.setSizeToDrawOver(w, rows);
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  uint32_t* to = out.pixels().data();
  for (int y = 0; y < rows; ++y, to += w) {
    const size_t at = offset + stride * static_cast<size_t>(h > 0 ? rows - 1 - y : y);  // bottom up if h > 0
    if (ssse3) threeByteRowSsse3(to, b + at, w, bytes.size() - at);
    else threeByteRow(to, b + at, 0, w);
  }
  return true;
}

// The last pictures read, by path, with what tells the file unchanged: the cut scenes read the
// same few files frame after frame, and decoding is what such a frame costs. A file changed long
// enough ago is told unchanged by its stamp; one changed just before by the print of its bytes, as
// a file rewritten within the clock's tick keeps its time.
struct Read {
  std::string path;
  Print print;
  Stamp stamp;
  bool settled = false;  // the stamp alone tells the file unchanged
  // The pixels, kept only once the file is read again into a picture drawn on since: a picture
  // read once, as most are, is held by its reader alone.
  Picture picture;
  bool kept = false;
  // The picture it was last given to, by number and count of writes then: untouched since, it
  // holds these pixels already.
  uint64_t givenTo = 0, givenAt = 0;
};
constexpr size_t kKept = 2;  // the scroll of the opening reads two in turn
std::deque<Read> kept;  // the latest first

// The file's bytes as a picture into `out`: a plain BMP straight, any other through Qt.
bool decode(const std::string& bytes, Picture& out) {
  if (decodePlainBmp(bytes, out)) return true;
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))) return false;
  image = image.convertToFormat(QImage::Format_RGB32);
  const int w = image.width(), h = image.height();
  out.setSizeToDrawOver(w, h);
  // Row by row into the pixels at once: a write per pixel would track each as a change.
  uint32_t* to = out.pixels().data();
  for (int y = 0; y < h; ++y, to += w) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) to[x] = line[x] & 0x00FFFFFFu;
  }
  return true;
}

void given(Read& r, const Picture& out) {
  r.givenTo = out.id();
  r.givenAt = out.writes();
}

}  // namespace

bool readPictureFile(const std::string& path, Picture& out) {
  // The clock before the look: a write after the look is stamped no earlier.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  Stamp stamp;
  if (!stampOf(path, stamp)) return false;
  const bool settled = now.tv_sec - stamp.changed.tv_sec > kSettledSeconds;
  auto it = std::find_if(kept.begin(), kept.end(), [&](const Read& r) { return r.path == path; });
  std::ifstream in;
  // The bytes go into the memory of the ones read before: a fresh megabyte is slow to get.
  static std::string bytes;
  Print print;
  if (it != kept.end() && !(it->settled && it->stamp == stamp)) {
    in.open(path, std::ios::binary);
    if (!in || !printOf(in, print)) return false;
    if (it->print != print) {
      kept.erase(it);
      it = kept.end();
    }
  }
  if (it != kept.end()) {
    it->stamp = stamp;
    it->settled = settled;
    std::rotate(kept.begin(), it, it + 1);
    Read& r = kept.front();
    if (out.id() == r.givenTo && out.writes() == r.givenAt) return true;
    if (!r.kept) {
      if (!in.is_open()) in.open(path, std::ios::binary);
      if (!in.is_open() || !readAll(in, bytes) || !decode(bytes, r.picture)) return false;
      r.kept = true;
    }
    out = r.picture;
    given(r, out);
    return true;
  }
  if (!in.is_open()) in.open(path, std::ios::binary);
  if (!in.is_open() || !readAll(in, bytes)) return false;
  Hasher h;
  h.add(bytes.data(), bytes.size());
  print = h.print();
  if (!decode(bytes, out)) return false;
  kept.push_front({path, print, stamp, settled, Picture(), false, 0, 0});
  if (kept.size() > kKept) kept.pop_back();
  given(kept.front(), out);
  return true;
}

bool writePngFile(const std::string& path, const Picture& picture) {
  QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) line[x] = 0xFF000000u | picture.pixel(x, y);
  }
  return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace qp
