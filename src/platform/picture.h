#pragma once
// A picture of 24-bit colours held as 0x00RRGGBB words. Fresh or enlarged areas are white.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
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

// The rectangle both cover; empty (or inverted) when they do not meet.
inline Rect intersection(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The raster operations of a rectangle copy, on all 24 colour bits.
enum class CopyMode {
  Plain,  // dest := src
  Or,     // dest := dest | src (source-paint)
  Not,    // dest := ~src (not-source-copy; dest is not read)
  And,    // dest := dest & src (source-and)
};

class Picture {
 public:
  Picture() : id_(newId()) {}
  Picture(int w, int h) : id_(newId()) { setSize(w, h); }
  // A copy is a picture of its own: it shares no history with the original. A large picture's
  // pixels are shared until one of the two is written (the frames are copied whole and then
  // changed in a small part, or not at all).
  Picture(const Picture& o) : width_(o.width_), height_(o.height_), pixels_(o.pixels_), id_(newId()) { touchAll(); }
  Picture(Picture&& o) noexcept;
  Picture& operator=(const Picture& o);
  Picture& operator=(Picture&& o) noexcept;

  int width() const { return width_; }
  int height() const { return height_; }
  // Keeps the pixels that stay inside; new pixels are white.
  void setSize(int w, int h);
  // The size alone, for a picture about to be drawn over whole: its pixels are left as they lie.
  void setSizeToDrawOver(int w, int h);
  uint32_t pixel(int x, int y) const { return (*pixels_)[static_cast<size_t>(y) * width_ + x]; }
  void setPixel(int x, int y, uint32_t c) {
    own()[static_cast<size_t>(y) * width_ + x] = c & kWhite;
    touch({x, y, x + 1, y + 1});
  }
  const std::vector<uint32_t>& pixels() const { return px(); }
  // Write access to every pixel: the whole picture counts as changed. Take it anew for writes
  // after the picture has been copied from or copied, or a repeated copy misses them and a
  // copy sharing the pixels sees them.
  std::vector<uint32_t>& pixels() {
    touchAll();
    return own();
  }

  // Plain copy of src's rectangle onto this picture's rectangle of the same size, clipped to both.
  // A copy that repeats the last one into this picture (the same src, rectangle and place, nothing
  // else written over that place since, and src copied nowhere else since) copies only what was
  // written in src since: a frame shown again and again costs what changed in it. The pixels are
  // always those of the whole copy.
  void copyFrom(const Picture& src, const Rect& from, int toX, int toY);

  // src's rectangle `from` onto this picture's rectangle `to` by `mode`. When the sizes differ the
  // source is stretched by nearest neighbour: target pixel (x, y) takes source pixel
  //   (from.left + (x - to.left) * from.width() / to.width(),
  //    from.top + (y - to.top) * from.height() / to.height())
  // with integer division. Target pixels outside this picture, or whose source pixel is outside
  // src, are left alone; an empty or inverted rectangle copies nothing. src may be *this: the
  // result is as if the source had been read before anything was written.
  void copyRect(const Rect& to, const Picture& src, const Rect& from, CopyMode mode = CopyMode::Plain);
  // The masked composition in one pass: over `to`, this := (this OR NOT mask) AND (picture OR
  // mask), the picture read from (px, py) on and the mask from (mx, my) on, both at the size of
  // `to`: where the mask is black the picture shows, where it is white this picture stays. The
  // picture and the mask are left as they are; neither may be this picture. Target pixels outside
  // this picture, or whose picture or mask pixel is outside its picture, are left alone. With
  // `byInk` the white ends of the mask's rows, which leave the 24 bits of a pixel as they are, are
  // skipped: worth it for a mask that is used many times, as the pictures of a list are.
  void compose(const Rect& to, const Picture& picture, int px, int py, const Picture& mask, int mx, int my,
               bool byInk = false);
  // Whiteness over r, clipped to the picture.
  void fillWhite(const Rect& r);
  // The whole of src with its top-left corner at (x, y), plain, clipped.
  void draw(int x, int y, const Picture& src);

  // Where a mask lets anything show, row by row: the runs of its columns outside which the row is
  // white, each either all black (the picture shows as it is) or a mix. White stretches of a row
  // and black ones of eight pixels and more are runs of their own; shorter ones go with a mix.
  struct Ink {
    struct Run {
      int begin, end;
      bool black;
    };
    std::vector<Run> runs;
    std::vector<int> rowStart;  // the runs of row y: [rowStart[y], rowStart[y + 1])
  };

  // The two pictures trade places whole: pixels, size and what each knows of its copies.
  void swap(Picture& o) noexcept;
  // Writes so far: unchanged means nothing was written since.
  uint64_t writes() const { return writes_; }
  // This picture's own number, never another's: with writes(), tells a picture left untouched.
  uint64_t id() const { return id_; }

  // Equal in size and pixels.
  bool operator==(const Picture& o) const {
    return width_ == o.width_ && height_ == o.height_ && (pixels_ == o.pixels_ || px() == o.px());
  }

 private:
  // The ink of this picture taken as a mask, worked out again only after a write.
  const Ink& ink() const;

  static uint64_t newId();
  // Every write counts, and its rectangle is added to what changed since the picture was last
  // the source of a copyFrom and to what was written since it was last the target of one.
  void touch(const Rect& r);
  void touchAll() { touch({0, 0, width_, height_}); }

  using Buffer = std::vector<uint32_t>;
  // The pixels, none for an empty picture; several pictures hold the same only while none writes.
  const Buffer& px() const;
  Buffer& own();                // held by this picture alone, as they were
  Buffer& fresh(size_t count);  // held by this picture alone, `count` pixels as they lie

  int width_ = 0, height_ = 0;
  std::shared_ptr<Buffer> pixels_;

  uint64_t id_;          // never given to another picture
  uint64_t writes_ = 0;  // writes so far
  // As a source: what was written since its last copyFrom out, and its count of writes then.
  mutable Rect changed_;
  mutable uint64_t copiedAt_ = 0;
  // As a target: the last copyFrom into it (the source and its count of writes then), and what
  // was written here since.
  uint64_t lastSource_ = 0, lastSourceWrites_ = 0;
  Rect written_;
  Rect lastFrom_;
  int lastX_ = 0, lastY_ = 0;
  // The ink, and the count of writes it was worked out at.
  mutable Ink ink_;
  mutable uint64_t inkAt_ = ~uint64_t{0};
};

}  // namespace qp
