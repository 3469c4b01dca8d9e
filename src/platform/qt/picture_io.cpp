#include <QImage>
#include <QString>

#include "platform/picture_io.h"

namespace qp {

bool readPictureFile(const std::string& path, Picture& out) {
  QImage image;
  if (!image.load(QString::fromStdString(path))) return false;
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

bool writePngFile(const std::string& path, const Picture& picture) {
  QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) line[x] = 0xFF000000u | picture.pixel(x, y);
  }
  return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace qp
