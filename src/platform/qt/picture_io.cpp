#include <QImage>
#include <QString>

#include <algorithm>
#include <cstring>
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

// Sums of eight lanes of eight bytes and sums of those sums, fed in pieces of a multiple of 64
// bytes but the last: additions alone, which the vector unit does eight bytes at a time. A word
// changed anywhere always changes its lane's sum, words moved its sum of sums.
class Hasher {
 public:
  void add(const char* data, size_t n) {
    size_ += n;
    for (; n >= sizeof sum_; data += sizeof sum_, n -= sizeof sum_) {
      uint64_t w[kLanes];
      std::memcpy(w, data, sizeof w);
      for (int i = 0; i < kLanes; ++i) {
        sum_[i] += w[i];
        sums_[i] += sum_[i];
      }
    }
    for (size_t i = 0; i < n; ++i) {
      sum_[0] += static_cast<unsigned char>(data[i]);
      sums_[0] += sum_[0];
    }
  }
  Print print() const {
    uint64_t h = size_;
    for (int i = 0; i < kLanes; ++i)
      for (uint64_t l : {sum_[i], sums_[i]}) {
        h = (h ^ l) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
      }
    return {size_, h};
  }

 private:
  static constexpr int kLanes = 8;
  uint64_t sum_[kLanes] = {}, sums_[kLanes] = {};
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

// The last pictures read, by path, with the print of the file's bytes: the cut scenes read the
// same few files frame after frame, and decoding is what such a frame costs. The bytes, not the
// file's time, tell that it is unchanged: a file rewritten within the clock's tick keeps its time.
struct Read {
  std::string path;
  Print print;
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

bool load(const std::string& bytes, QImage& image) {
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))) return false;
  image = image.convertToFormat(QImage::Format_RGB32);
  return true;
}

// Into the picture's own pixels, which a picture of the same size already has room for.
void take(const QImage& image, Picture& out) {
  out.setSizeToDrawOver(image.width(), image.height());
  // Row by row into the pixels at once: a write per pixel would track each as a change.
  uint32_t* to = out.pixels().data();
  for (int y = 0; y < image.height(); ++y, to += image.width()) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) to[x] = line[x] & 0x00FFFFFFu;
  }
}

void given(Read& r, const Picture& out) {
  r.givenTo = out.id();
  r.givenAt = out.writes();
}

}  // namespace

bool readPictureFile(const std::string& path, Picture& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes;
  Print print;
  auto it = std::find_if(kept.begin(), kept.end(), [&](const Read& r) { return r.path == path; });
  if (it != kept.end()) {
    if (!printOf(in, print)) return false;
    if (it->print != print) {
      kept.erase(it);
      it = kept.end();
      if (!readAll(in, bytes)) return false;
    }
  } else {
    if (!readAll(in, bytes)) return false;
    Hasher h;
    h.add(bytes.data(), bytes.size());
    print = h.print();
  }
  QImage image;
  if (it != kept.end()) {
    std::rotate(kept.begin(), it, it + 1);
    Read& r = kept.front();
    if (out.id() == r.givenTo && out.writes() == r.givenAt) return true;
    if (!r.kept) {
      if (!readAll(in, bytes) || !load(bytes, image)) return false;
      bytes = std::string();
      take(image, r.picture);
      r.kept = true;
    }
    out = r.picture;
    given(r, out);
    return true;
  }
  if (!load(bytes, image)) return false;
  bytes = std::string();
  take(image, out);
  kept.push_front({path, print, Picture(), false, 0, 0});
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
