// A picture file fed any bytes: read, it is a picture of its own size with nothing but colours in
// it, again when read again (from what the reader keeps) and into a fresh picture; refused, the
// picture it was to be read into is left as it was. (A damaged file that Qt still reads may give
// other pixels each time: what it leaves unread is not defined.)
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "platform/picture.h"
#include "platform/picture_io.h"

namespace {

void fail(const char* what) { fuzzFail("picture_fuzz", what); }

bool wellFormed(const qp::Picture& p) {
  if (p.width() <= 0 || p.height() <= 0) return false;
  if (p.pixels().size() != static_cast<size_t>(p.width()) * static_cast<size_t>(p.height())) return false;
  for (uint32_t c : p.pixels())
    if (c > qp::kWhite) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzzFolder("picture-fuzz") + "/picture.bmp";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  static qp::Picture kept(3, 2);  // what a refused file must leave alone
  qp::Picture read = kept;
  read.setPixel(0, 0, 0x123456);
  const qp::Picture before = read;
  if (!qp::readPictureFile(path, read)) {
    if (read != before) fail("a refused file changed the picture");
    return 0;
  }
  if (!wellFormed(read)) fail("the picture read is not a picture of its size");
  const qp::Picture first = read;
  read.fillWhite({0, 0, 1, 1});
  if (!qp::readPictureFile(path, read) || !wellFormed(read) || read.width() != first.width() ||
      read.height() != first.height())
    fail("read again, the file gave another picture");
  qp::Picture fresh;
  if (!qp::readPictureFile(path, fresh) || !wellFormed(fresh) || fresh.width() != first.width())
    fail("into a fresh picture, the file gave another picture");
  return 0;
}
