#include <QImage>
#include <QString>

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <string>

#include "platform/picture_io.h"

namespace qp {

namespace {

// The last pictures read, by path, with what tells the file's bytes: the cut scenes read the same
// few files frame after frame, and decoding is what such a frame costs. The bytes, not the file's
// time, tell that it is unchanged: a file rewritten within the clock's tick keeps its time. Their
// size and hash stand for them, so that a cut scene's files are not held twice over.
struct Read {
  std::string path;
  size_t size = 0;
  size_t hash = 0;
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
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    bytes.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  }
  const size_t size = bytes.size(), hash = std::hash<std::string>{}(bytes);
  auto it = std::find_if(kept.begin(), kept.end(), [&](const Read& r) { return r.path == path; });
  if (it != kept.end() && (it->size != size || it->hash != hash)) {
    kept.erase(it);
    it = kept.end();
  }
  if (it != kept.end()) {
    std::rotate(kept.begin(), it, it + 1);
    Read& r = kept.front();
    if (out.id() == r.givenTo && out.writes() == r.givenAt) return true;
    if (!r.kept) {
      QImage image;
      if (!load(bytes, image)) return false;
      bytes = std::string();
      take(image, r.picture);
      r.kept = true;
    }
    out = r.picture;
    given(r, out);
    return true;
  }
  QImage image;
  if (!load(bytes, image)) return false;
  bytes = std::string();
  take(image, out);
  kept.push_front({path, size, hash, Picture(), false, 0, 0});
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
