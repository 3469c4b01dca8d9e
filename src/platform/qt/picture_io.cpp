#include <QImage>
#include <QString>

#include <algorithm>
#include <deque>
#include <fstream>
#include <string>

#include "platform/picture_io.h"

namespace qp {

namespace {

// The last pictures read, by path, with the file's bytes: the cut scenes read the same few files
// frame after frame, and decoding is what such a frame costs. The bytes, not the file's time,
// tell that it is unchanged: a file rewritten within the clock's tick keeps its time.
struct Read {
  std::string path;
  std::string bytes;
  Picture picture;
  // The picture it was last given to, by number and count of writes then: untouched since, it
  // holds these pixels already.
  uint64_t givenTo = 0, givenAt = 0;
};
constexpr size_t kKept = 2;  // the scroll of the opening reads two in turn
std::deque<Read> kept;  // the latest first

bool decode(const std::string& bytes, Picture& out) {
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))) return false;
  image = image.convertToFormat(QImage::Format_RGB32);
  Picture p(image.width(), image.height());
  // Row by row into the pixels at once: a write per pixel would track each as a change.
  uint32_t* to = p.pixels().data();
  for (int y = 0; y < image.height(); ++y, to += image.width()) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) to[x] = line[x] & 0x00FFFFFFu;
  }
  out = std::move(p);
  return true;
}

}  // namespace

bool readPictureFile(const std::string& path, Picture& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::string bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->path != path) continue;
    if (it->bytes == bytes) {
      if (out.id() != it->givenTo || out.writes() != it->givenAt) {
        out = it->picture;
        it->givenTo = out.id();
        it->givenAt = out.writes();
      }
      std::rotate(kept.begin(), it, it + 1);
      return true;
    }
    kept.erase(it);
    break;
  }
  Picture p;
  if (!decode(bytes, p)) return false;
  kept.push_front({path, std::move(bytes), p});
  if (kept.size() > kKept) kept.pop_back();
  out = std::move(p);
  kept.front().givenTo = out.id();
  kept.front().givenAt = out.writes();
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
