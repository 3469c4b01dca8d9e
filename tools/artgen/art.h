#pragma once
// The art source of the sprite sheets: character pictures in text files (data/art/README.txt
// tells the format), their reader, and the pictures derived from them.
#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/picture.h"

namespace artgen {

// One of the game's five picture lists, numbered 1..5 as the game numbers them.
struct SheetLayout {
  const char* file;  // name under data/
  int tile;
  int perRow;
  int count;
  int width() const { return tile * perRow; }
  int height() const { return tile * ((count + perRow - 1) / perRow); }
};
const SheetLayout& layout(int list);

class Sheets {
 public:
  // Pictures black, masks white: what a picture that no file defines looks like.
  Sheets();
  qp::Picture get(int list, int n) const;
  void put(int list, int n, const qp::Picture& picture);
  const qp::Picture& sheet(int list) const { return sheets_.at(list - 1); }
  void setSheet(int list, const qp::Picture& sheet) { sheets_.at(list - 1) = sheet; }

 private:
  std::array<qp::Picture, 5> sheets_;
};

// A fault in the art source; what() reads "file:line: message".
class ArtError : public std::runtime_error {
 public:
  ArtError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

// Colour of each character, -1 where the character is no colour.
using Palette = std::array<int32_t, 128>;
Palette parsePalette(const std::string& file, const std::string& text);

// Reads the block files one after the other, then derives what the art doesn't draw.
class ArtReader {
 public:
  explicit ArtReader(const Palette& palette);
  void read(const std::string& file, const std::string& text);
  Sheets finish() const;

 private:
  struct Block;
  struct Origin {
    std::string file;
    int line = 0;
    std::string text() const { return file + ":" + std::to_string(line); }
  };
  void claim(int list, int n, const std::string& file, int line);
  void store(const Block& block, const std::vector<std::string>& rows);

  Palette palette_;
  Sheets sheets_;
  std::map<std::pair<int, int>, Origin> owner_;  // (list, picture) -> its header
  std::map<int, std::pair<qp::Picture, Origin>> sideMasks_;  // piece 48..51
  struct Overlay {
    qp::Picture paint, where;  // where: black on the pixels painted
    Origin origin;
  };
  std::map<int, Overlay> overlays_;  // "over N"
};

// Wall block offsets: piece(x, y) = W(x + dx, y + dy), transparent outside W.
struct WallCut {
  int maskList, mask;        // where the mask goes
  int pictureList, picture;  // where the picture goes, list 0 = none
  int dx, dy;
};
const std::vector<WallCut>& wallCuts();

// piece(x, y) = src(x + dx, y + dy) for a size x size piece; `outside` beyond src.
qp::Picture cut(const qp::Picture& src, int dx, int dy, int size, uint32_t outside);

// B := (B OR NOT M) AND (P OR M) for the piece `from` of P and M laid at (toX, toY) of B.
void compose(qp::Picture& b, const qp::Picture& p, const qp::Picture& m, const qp::Rect& from, int toX,
             int toY);
inline void compose(qp::Picture& b, const qp::Picture& p, const qp::Picture& m, int toX, int toY) {
  compose(b, p, m, qp::Rect{0, 0, p.width(), p.height()}, toX, toY);
}

// Reads palette.txt and every other *.txt of the folder but README.txt, in name order.
Sheets readArtFolder(const std::string& folder);

}  // namespace artgen
