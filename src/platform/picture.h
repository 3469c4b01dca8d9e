#pragma once
// A picture of 24-bit colours held as 0x00RRGGBB words. Fresh or enlarged areas are white.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qp {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool operator==(const Rect&) const = default;
};

// The raster operations of a rectangle copy, on all 24 colour bits.
enum class CopyMode {
  Plain,  // dest := src
  Or,     // dest := dest | src (source-paint)
  Not,    // dest := ~src (not-source-copy; dest is not read)
  And,    // dest := dest & src (source-and)
};

class Picture {
 public:
  Picture() = default;
  Picture(int w, int h) { setSize(w, h); }

  int width() const { return width_; }
  int height() const { return height_; }
  // Keeps the pixels that stay inside; new pixels are white.
  void setSize(int w, int h);
  uint32_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void setPixel(int x, int y, uint32_t c) { pixels_[static_cast<size_t>(y) * width_ + x] = c & kWhite; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  std::vector<uint32_t>& pixels() { return pixels_; }

  // Plain copy of src's rectangle onto this picture's rectangle of the same size, clipped to both.
  void copyFrom(const Picture& src, const Rect& from, int toX, int toY);

  // src's rectangle `from` onto this picture's rectangle `to` by `mode`. When the sizes differ the
  // source is stretched by nearest neighbour: target pixel (x, y) takes source pixel
  //   (from.left + (x - to.left) * from.width() / to.width(),
  //    from.top + (y - to.top) * from.height() / to.height())
  // with integer division. Target pixels outside this picture, or whose source pixel is outside
  // src, are left alone; an empty or inverted rectangle copies nothing. src may be *this: the
  // result is as if the source had been read before anything was written.
  void copyRect(const Rect& to, const Picture& src, const Rect& from, CopyMode mode = CopyMode::Plain);
  // Whiteness over r, clipped to the picture.
  void fillWhite(const Rect& r);
  // The whole of src with its top-left corner at (x, y), plain, clipped.
  void draw(int x, int y, const Picture& src);

  bool operator==(const Picture& o) const = default;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace qp
