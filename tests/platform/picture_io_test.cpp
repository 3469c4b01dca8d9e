#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/picture.h"
#include "platform/picture_io.h"

namespace qp {
namespace {

Picture filled(int w, int h, uint32_t colour) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.setPixel(x, y, colour ^ static_cast<uint32_t>(x + 7 * y));
  return p;
}

// A file read again gives its pixels as they are now: rewritten, also to the same size and with
// the same bytes moved, or gone.
TEST(PictureFile, ReadAgainAfterARewriteGivesTheNewPixels) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("quelmira-picture-io-" + std::to_string(::getpid()) + ".bmp")).string();
  const Picture first = filled(5, 3, 0x123456), second = filled(5, 3, 0x654321), wider = filled(6, 3, 0x0000FF);
  // Two pixels a whole number of rows apart trade places: the same bytes, moved.
  const Picture rows = filled(64, 2, 0x102030);
  Picture traded = rows;
  traded.setPixel(0, 0, rows.pixel(0, 1));
  traded.setPixel(0, 1, rows.pixel(0, 0));
  Picture read;
  ASSERT_TRUE(writeBmpFile(path, first));
  ASSERT_TRUE(readPictureFile(path, read));
  EXPECT_EQ(read, first);
  ASSERT_TRUE(readPictureFile(path, read));
  EXPECT_EQ(read, first);
  for (const Picture* now : {&second, &wider, &rows, static_cast<const Picture*>(&traded)}) {
    ASSERT_TRUE(writeBmpFile(path, *now));
    ASSERT_TRUE(readPictureFile(path, read));
    EXPECT_EQ(read, *now);
  }
  std::filesystem::remove(path);
  EXPECT_FALSE(readPictureFile(path, read));
  EXPECT_EQ(read, traded);
}

// A picture read again gets the file's pixels back whatever was drawn on it, or moved or swapped
// into it, since the last read; one left alone keeps them.
TEST(PictureFile, ReadAgainIntoAPictureDrawnOnSinceGivesTheFilesPixels) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("quelmira-picture-io-again-" + std::to_string(::getpid()) + ".bmp")).string();
  const Picture file = filled(4, 4, 0x102030);
  ASSERT_TRUE(writeBmpFile(path, file));
  Picture read, other = filled(4, 4, 0x0000FF);
  ASSERT_TRUE(readPictureFile(path, read));
  ASSERT_TRUE(readPictureFile(path, read));
  EXPECT_EQ(read, file);
  read.setPixel(1, 2, kBlack);
  ASSERT_TRUE(readPictureFile(path, read));
  EXPECT_EQ(read, file);
  read.copyRect({0, 0, 4, 4}, other, {0, 0, 4, 4});
  ASSERT_TRUE(readPictureFile(path, read));
  EXPECT_EQ(read, file);
  read.swap(other);
  ASSERT_TRUE(readPictureFile(path, read));
  EXPECT_EQ(read, file);
  EXPECT_EQ(other, file);  // the pixels read went with the swap
  other.setPixel(0, 0, kBlack);
  ASSERT_TRUE(readPictureFile(path, other));
  EXPECT_EQ(other, file);
  Picture moved = std::move(read);
  ASSERT_TRUE(readPictureFile(path, read));
  EXPECT_EQ(read, file);
  std::filesystem::remove(path);
}

// A BMP's rows run bottom up, or top down for a negative height, from wherever its header puts
// the pixels: the same picture each way.
TEST(PictureFile, ABmpReadsItsRowsInTheirOrderFromWhereItsHeaderPutsThem) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("quelmira-picture-io-rows-" + std::to_string(::getpid()) + ".bmp")).string();
  const Picture picture = filled(5, 4, 0x405060);
  ASSERT_TRUE(writeBmpFile(path, picture));
  std::string plain;
  {
    std::ifstream in(path, std::ios::binary);
    plain.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const size_t stride = 16, offset = 54;  // five pixels of three bytes, padded to four
  auto put32 = [](std::string& b, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<char>(v >> (8 * k) & 0xFF);
  };
  std::string topDown = plain;
  put32(topDown, 22, static_cast<uint32_t>(-4));
  for (size_t y = 0; y < 4; ++y) topDown.replace(offset + y * stride, stride, plain, offset + (3 - y) * stride, stride);
  std::string gap = plain;
  gap.insert(offset, 8, '\x7F');
  put32(gap, 10, offset + 8);
  for (const std::string* bytes : {&plain, &topDown, &gap}) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << *bytes;
    Picture read;
    ASSERT_TRUE(readPictureFile(path, read));
    EXPECT_EQ(read, picture) << (bytes == &plain ? "bottom up" : bytes == &topDown ? "top down" : "after a gap");
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace qp
