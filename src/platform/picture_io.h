#pragma once
// Reading and writing picture files. Decoding (BMP in every depth, the .vq sheets, PNG) and PNG
// writing go through the Qt host's image reader; BMP writing is our own, for the generators.
#include <string>

#include "platform/picture.h"

namespace qp {

// False, with `out` untouched, when the file is missing or not a picture.
bool readPictureFile(const std::string& path, Picture& out);
bool writePngFile(const std::string& path, const Picture& picture);
// A 24-bit uncompressed BMP, the same bytes for the same picture.
bool writeBmpFile(const std::string& path, const Picture& picture);

}  // namespace qp
