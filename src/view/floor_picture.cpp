#include "view/floor_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "view/block_recipe.h"
#include "view/cellblock.h"
#include "view/present.h"

namespace q {

bool frontView(TQel3DKx& g, int cell) {
  const int r = cell / 11;
  const uint8_t* c = g.cells();
  return (r >= 1 && !isWall(c[cell - 11])) || (r <= 9 && !isWall(c[cell + 11]));
}

namespace {

const qp::PictureList& pictures(TQel3DKx& g) {
  return g.ImageSet == isPieces ? g.ImageList4 : g.ImageSet == isWalls ? g.ImageList5 : g.ImageList1;
}

}  // namespace

bool loadPictureLists(TQel3DKx& g, std::string* missing) {
  struct Sheet {
    const char* file;
    qp::PictureList* list;
    int tile, count;
  };
  const Sheet sheets[] = {{"\\data\\chtable3.vq", &g.ImageList1, 32, 253}, {"\\data\\key.vq", &g.ImageList2, 16, 4},
                          {"\\data\\chtableb.vq", &g.ImageList3, 32, 253}, {"\\data\\cht3d.vq", &g.ImageList4, 32, 57},
                          {"\\data\\kabe3d.vq", &g.ImageList5, 64, 3}};
  bool all = true;
  for (const Sheet& s : sheets) {
    qp::Picture sheet;
    if (!g.host.readPicture(g.dataPath(s.file), sheet)) {
      *s.list = {};
      if (all && missing) *missing = s.file;
      all = false;
      continue;
    }
    *s.list = qp::PictureList(sheet, s.tile, s.count);
  }
  return all;
}

void rebuildLayers(TQel3DKx& g, int cell, void (*block)(TQel3DKx&)) {
  const int x = anchorX(cell), y = anchorY(cell);
  g.DrawX = x;
  g.DrawY = y;
  qp::Picture* layers[5] = {&g.FloorLayer, &g.FrameA, &g.FrameB, &g.BackFrameA, &g.BackFrameB};  // by BlockMode
  const qp::Rect place{x - 8, y - 16, x + 40, y + 48};
  static constexpr int kOrder[5] = {bmFloorLayer, bmBackFrameA, bmBackFrameB, bmFrameA, bmFrameB};
  {
    BlockRecipe recipes[5];
    qp::Picture* inOrder[5];
    for (int k = 0; k < 5; ++k) {
      g.BlockMode = kOrder[k];
      recordCellBlock(g, cell, recipes[k]);
      inOrder[k] = layers[kOrder[k]];
    }
    if (drawShared(g, recipes, inOrder, 5, place.left, place.top, 48, 64)) return;
  }
  // Away from the hero a frame's block is its back frame's, built the same way: it is taken from
  // there, and BlockBitmap is left holding it as building it again would.
  const bool hero = heroInCellBlock(g, cell);
  for (int mode : kOrder) {
    g.BlockMode = mode;
    if (!hero && (mode == bmFrameA || mode == bmFrameB)) {
      layers[mode]->copyRect(place, *layers[mode == bmFrameA ? bmBackFrameA : bmBackFrameB], place);
      continue;
    }
    block(g);
    layers[mode]->copyFrom(g.BlockBitmap, {0, 0, 48, 64}, place.left, place.top);
  }
}

namespace {
bool inside(const qp::Rect& r, const qp::Picture& p) {
  return r.left >= 0 && r.top >= 0 && r.right <= p.width() && r.bottom <= p.height() && !r.empty();
}
}  // namespace

void kasanegaki(TQel3DKx& g) {
  const qp::Rect& piece = g.PieceRect;
  const qp::Rect& place = g.PlaceRect;
  // The common case, equal rectangles inside all three pictures, in one pass over the pixels; it
  // leaves the three pictures exactly as the four copies below do.
  if (piece.width() == place.width() && piece.height() == place.height() && inside(piece, g.ImageBitmap) &&
      inside(piece, g.MaskBitmap) && inside(place, g.BlockBitmap) && &g.ImageBitmap != &g.MaskBitmap) {
    const int w = piece.width();
    const int iw = g.ImageBitmap.width(), mw = g.MaskBitmap.width(), bw = g.BlockBitmap.width();
    uint32_t* __restrict p = g.ImageBitmap.pixels().data() + static_cast<size_t>(piece.top) * iw + piece.left;
    uint32_t* __restrict m = g.MaskBitmap.pixels().data() + static_cast<size_t>(piece.top) * mw + piece.left;
    uint32_t* __restrict b = g.BlockBitmap.pixels().data() + static_cast<size_t>(place.top) * bw + place.left;
    using Eight = uint32_t __attribute__((vector_size(32)));
    for (int y = 0; y < piece.height(); ++y, p += iw, m += mw, b += bw) {
      int x = 0;
      for (; x + 8 <= w; x += 8) {  // eight pixels at once
        Eight pv, mv, bv;
        std::memcpy(&pv, p + x, sizeof pv);
        std::memcpy(&mv, m + x, sizeof mv);
        std::memcpy(&bv, b + x, sizeof bv);
        pv |= mv;
        mv = ~mv & qp::kWhite;
        bv = (bv | mv) & pv;
        std::memcpy(p + x, &pv, sizeof pv);
        std::memcpy(m + x, &mv, sizeof mv);
        std::memcpy(b + x, &bv, sizeof bv);
      }
      for (; x < w; ++x) {
        p[x] |= m[x];                  // P := P OR M
        m[x] = ~m[x] & qp::kWhite;     // M := NOT M
        b[x] = (b[x] | m[x]) & p[x];   // B := (B OR M) AND P
      }
    }
    return;
  }
  g.ImageBitmap.copyRect(piece, g.MaskBitmap, piece, qp::CopyMode::Or);     // P := P OR M
  g.MaskBitmap.copyRect(piece, g.MaskBitmap, piece, qp::CopyMode::Not);     // M := NOT M
  g.BlockBitmap.copyRect(g.PlaceRect, g.MaskBitmap, piece, qp::CopyMode::Or);  // B := B OR M
  g.BlockBitmap.copyRect(g.PlaceRect, g.ImageBitmap, piece, qp::CopyMode::And);  // B := B AND P
}

bool overlaysStraight(const TQel3DKx& g, const qp::Picture& picture, const qp::Picture& mask, const qp::Rect& piece,
                      const qp::Rect& place) {
  // Taken into the scratch pictures, the piece would read the same pixels: it lies inside both
  // the list's picture and the scratch picture it would be drawn into.
  return piece.width() == place.width() && piece.height() == place.height() && inside(piece, picture) &&
         inside(piece, mask) && inside(piece, g.ImageBitmap) && inside(piece, g.MaskBitmap);
}

void overlay(TQel3DKx& g, const qp::Picture* picture, const qp::Picture* mask, const qp::Rect& piece,
             const qp::Rect& place) {
  if (!picture || !mask) return;
  g.PieceRect = piece;
  g.PlaceRect = place;
  if (overlaysStraight(g, *picture, *mask, piece, place)) {
    g.BlockBitmap.compose(place, *picture, piece.left, piece.top, *mask, piece.left, piece.top, true);
    return;
  }
  g.ImageBitmap.draw(0, 0, *picture);
  g.MaskBitmap.draw(0, 0, *mask);
  kasanegaki(g);
}

// ImageList1 picture n into ImageBitmap and the mask m of `masks` into MaskBitmap, and the piece
// composed onto the block; a number outside its list draws nothing.
void composePicture(TQel3DKx& g, int n, const qp::PictureList& masks, int m, const qp::Rect& piece,
                    const qp::Rect& place) {
  if (!g.ImageList1.tile(n) || !masks.tile(m)) return;
  g.ImageList1.drawInto(g.ImageBitmap, n);
  masks.drawInto(g.MaskBitmap, m);
  g.PieceRect = piece;
  g.PlaceRect = place;
  kasanegaki(g);
}

void imagework(TQel3DKx& g) {
  const int c = g.DrawCode;
  if (c == 13 || c == 14) g.FrameOffset = 147;
  else if (c == ccAltar) g.FrameOffset = 2;
  else if (c >= 19 && c <= 26) g.FrameOffset = 1;
  else if (c == 27 || c == 28) g.FrameOffset = g.Status.StorySeen[26] == 1 ? 0 : 1;
  else if (c == ccLuckyGold) g.FrameOffset = 202;
  else if ((c >= 61 && c <= 96) || (c >= 133 && c <= 157)) g.FrameOffset = 1;
  else if ((c >= 97 && c <= 105) || (c >= 115 && c <= 123)) g.FrameOffset = 9;
  else g.FrameOffset = 0;
}

namespace {

// The full redraw draws over five 624 x 448 layers again and again, far more than the cache holds.
// Its drawings are kept in a list and carried out in bands of rows, each band through every
// drawing that reaches into it, so that a band of the layers is drawn while it is in the cache.
// The background, the grid and the walls are drawn alike into all three layers: they are drawn
// once, into FloorLayer, whose band is then copied into both frames. Only where an object lies do
// the frames differ: there the drawings of the frame reaching into the object's place are done
// again over it from the object's first on. The pixels are those of drawing at once. The back
// frames are copies of the finished frames.
class Drawings {
 public:
  // A picture of a list drawn opaque into every layer with its top-left corner at (x, y); none
  // draws nothing.
  void tile(int x, int y, const qp::Picture* picture) { lattice(x, y, 1, 1, 0, picture); }
  // The same for the corners (x + w i - shear j, y + h j), i < columns, j < rows, w x h the
  // picture's size: pictures that do not overlap, so that their order does not matter.
  void lattice(int x, int y, int columns, int rows, int shear, const qp::Picture* picture) {
    if (!picture || columns <= 0 || rows <= 0) return;
    const int w = picture->width(), h = picture->height();
    Op op{Op::kTiles, nullptr, picture, nullptr, {x - shear * (rows - 1), y, x + w * columns, y + h * rows}};
    op.corner = {x, y};
    op.columns = columns;
    op.shear = shear;
    // The tiles before, where these cover them, need not be drawn.
    if (!ops_.empty() && ops_.back().kind == Op::kTiles) ops_.back().coveredByNext = true;
    ops_.push_back(op);
  }
  // Picture and mask composed over `to`, both read from their top-left corner, into one frame, or
  // into every layer for none.
  void compose(qp::Picture* frame, const qp::Rect& to, const qp::Picture& picture, const qp::Picture& mask) {
    ops_.push_back({Op::kCompose, frame, &picture, &mask, to});
  }

  void run(TQel3DKx& g) {
    const int height = g.FloorLayer.height(), width = g.FloorLayer.width();
    // The drawings reaching into each band, in the order they were given.
    std::vector<std::vector<const Op*>> bands(static_cast<size_t>((height + kBand - 1) / kBand));
    for (const Op& op : ops_) {
      const int top = std::max(op.to.top, 0), bottom = std::min(op.to.bottom, height);
      if (op.to.empty() || top >= bottom) continue;
      for (int b = top / kBand; b <= (bottom - 1) / kBand; ++b) bands[static_cast<size_t>(b)].push_back(&op);
    }
    // The places of each frame's objects; the overlapping pieces of one object as one place.
    struct Place {
      qp::Picture* frame;
      qp::Rect to;
    };
    std::vector<Place> places;
    for (const Op& op : ops_) {
      if (!op.frame) continue;
      auto last = std::find_if(places.rbegin(), places.rend(), [&](const Place& p) { return p.frame == op.frame; });
      if (last != places.rend() && !qp::intersection(last->to, op.to).empty())
        last->to = {std::min(last->to.left, op.to.left), std::min(last->to.top, op.to.top),
                    std::max(last->to.right, op.to.right), std::max(last->to.bottom, op.to.bottom)};
      else
        places.push_back({op.frame, op.to});
    }
    for (size_t b = 0; b < bands.size(); ++b) {
      const int top = static_cast<int>(b) * kBand;
      const qp::Rect band{0, top, width, std::min(top + kBand, height)};
      for (const Op* op : bands[b])
        if (!op->frame) op->run(g.FloorLayer, band);
      for (qp::Picture* frame : {&g.FrameA, &g.FrameB}) frame->copyRect(band, g.FloorLayer, band);
      for (const Place& place : places) {
        const qp::Rect part = qp::intersection(place.to, band);
        if (part.empty()) continue;
        // Every drawing takes each bit from the picture or keeps it, as its mask says (a tile
        // takes all): a bit ends as the last drawing that takes it left it. The frame's part
        // holds every drawing of all layers already; drawn again from the frame's first own one
        // on, each bit ends as drawing all of them in order leaves it.
        bool own = false;
        for (const Op* op : bands[b]) {
          if ((op->frame && op->frame != place.frame) || qp::intersection(op->to, part).empty()) continue;
          own = own || op->frame == place.frame;
          if (own) op->run(*place.frame, part);
        }
      }
    }
    // The back frames hold the frames' pixels until either is written.
    g.BackFrameA = g.FrameA;
    g.BackFrameB = g.FrameB;
  }

 private:
  static constexpr int kBand = 64;
  struct Op {
    enum Kind { kTiles, kCompose } kind;
    qp::Picture* frame;  // none: every layer
    const qp::Picture* picture;
    const qp::Picture* mask;
    qp::Rect to;
    // Of the tiles: the first corner, the columns and the shift of a row to the left, and whether
    // the next drawing is tiles too (drawn right after these, opaque).
    std::pair<int, int> corner{0, 0};
    int columns = 0, shear = 0;
    bool coveredByNext = false;
    // Whether r lies inside one row of these tiles.
    bool covers(const qp::Rect& r) const {
      const int h = picture->height(), w = picture->width();
      if (r.top < corner.second) return false;
      const int j = (r.top - corner.second) / h;
      if (j >= (to.bottom - corner.second) / h || r.bottom > corner.second + h * (j + 1)) return false;
      const int x = corner.first - shear * j;
      return r.left >= x && r.right <= x + w * columns;
    }
    // The part of the drawing inside `clip`, into `layer`.
    void run(qp::Picture& layer, const qp::Rect& clip) const {
      const qp::Rect part = qp::intersection(to, clip);
      if (part.empty()) return;
      if (kind == kCompose) {
        const int dx = part.left - to.left, dy = part.top - to.top;
        layer.compose(part, *picture, dx, dy, *mask, dx, dy, true);
        return;
      }
      const int w = picture->width(), h = picture->height();
      const auto [x0, y0] = corner;
      for (int j = std::max(0, (part.top - y0) / h); y0 + h * j < part.bottom; ++j) {
        const int y = y0 + h * j, x = x0 - shear * j;
        const int first = std::max(0, (part.left - x) / w), last = std::min(columns, (part.right - x + w - 1) / w);
        for (int i = first; i < last; ++i) {
          const qp::Rect tile = qp::intersection({x + w * i, y, x + w * (i + 1), y + h}, part);
          if (tile.empty() || (coveredByNext && (this + 1)->covers(tile))) continue;
          const int dx = tile.left - x - w * i, dy = tile.top - y;
          layer.copyRect(tile, *picture, {dx, dy, dx + tile.width(), dy + tile.height()});
        }
      }
    }
  };
  std::vector<Op> ops_;
};

// The picture and the mask of one phase of kabehyoujiwork; null for a number outside its list,
// which draws nothing.
struct Sprite {
  const qp::Picture* picture = nullptr;
  const qp::Picture* mask = nullptr;
};

int spriteSize(const TQel3DKx& g) { return g.ImageSet == isWalls ? 64 : 32; }

Sprite spriteOf(TQel3DKx& g, int offset) {
  const int size = spriteSize(g);
  Sprite s = g.ImageSet == isWalls
                 ? Sprite{g.ImageList5.tile(2), g.ImageList5.tile(1)}
                 : Sprite{pictures(g).tile(g.ImageIndex + offset), g.ImageList3.tile(g.MaskIndex + offset)};
  if (s.picture && s.picture->width() != size) s.picture = nullptr;
  if (s.mask && s.mask->width() != size) s.mask = nullptr;
  return s;
}

// One phase composed straight onto a layer at (DrawX, DrawY), at once or into the list (into one
// frame, or with none into every layer): the pixels that cutting the layer into BlockBitmap,
// composing there and drawing the block back give.
void composeOnto(TQel3DKx& g, qp::Picture& layer, int offset, Drawings* list, qp::Picture* frame) {
  const Sprite s = spriteOf(g, offset);
  if (!s.picture || !s.mask) return;
  const int size = spriteSize(g);
  const qp::Rect place{g.DrawX, g.DrawY, g.DrawX + size, g.DrawY + size};
  if (list)
    list->compose(frame, place, *s.picture, *s.mask);
  else
    layer.compose(place, *s.picture, 0, 0, *s.mask, 0, 0, true);
}

// kabehyoujiwork without the scratch pictures: the picture composed into FrameA and FrameB, and
// with `floorToo` into FloorLayer, in place. The registers are left as kabehyoujiwork leaves them.
// Into the list a drawing of all three layers with one picture in both phases, as a wall's is, is
// one drawing.
void composeIntoLayers(TQel3DKx& g, bool floorToo, Drawings* list) {
  const int size = spriteSize(g);
  const Sprite a = spriteOf(g, 0), b = spriteOf(g, g.FrameOffset);
  if (list && floorToo && a.picture == b.picture && a.mask == b.mask) {
    composeOnto(g, g.FloorLayer, 0, list, nullptr);
  } else {
    composeOnto(g, g.FrameA, 0, list, &g.FrameA);
    composeOnto(g, g.FrameB, g.FrameOffset, list, &g.FrameB);
    if (floorToo) composeOnto(g, g.FloorLayer, g.FrameOffset, list, &g.FloorLayer);
  }
  g.PieceRect = {0, 0, size, size};
  g.PlaceRect = {g.DrawX, g.DrawY, g.DrawX + size, g.DrawY + size};
}

void sizeScratch(TQel3DKx& g, int size) {
  g.BlockBitmap.setSize(size, size);
  g.ImageBitmap.setSize(size, size);
  g.MaskBitmap.setSize(size, size);
}

// kabehyouji without sizing the scratch pictures.
void wallBlock(TQel3DKx& g, Drawings* list) {
  g.ImageSet = isWalls;
  g.FrameOffset = 0;
  g.DrawX -= 32;
  composeIntoLayers(g, true, list);
  g.DrawX += 32;
  g.ImageSet = isCharacters;
}

// charahyouji without sizing the scratch pictures; false when the code draws nothing.
bool drawObject(TQel3DKx& g, Drawings* list) {
  const int cell = g.DrawCell - 1;
  const int code = g.cells()[cell];
  const int x = g.DrawX, y = g.DrawY;
  g.ImageIndex = g.MaskIndex = code - 1;
  g.ImageSet = isCharacters;
  bool drawn = false;
  auto at = [&](int dx, int dy) {
    g.DrawX = x + dx;
    g.DrawY = y + dy;
    composeIntoLayers(g, false, list);
    drawn = true;
  };
  if (code >= 1 && code <= 4) {
    if (frontView(g, cell)) {
      g.MaskIndex = 165;
      at(1, -2);
      at(0, 0);
      at(-1, 2);
    } else {
      g.ImageSet = isPieces;
      g.ImageIndex = code + 47;
      g.MaskIndex = 172;
      at(-2, -16);
      at(0, -16);
      at(2, -16);
    }
  } else if (code == ccPrisonBars) {
    if (frontView(g, cell)) {
      g.ImageIndex = g.MaskIndex = 4;
      at(0, 0);
    } else {
      g.ImageSet = isPieces;
      g.ImageIndex = 52;
      g.MaskIndex = 173;
      at(0, -16);
    }
  } else if ((code >= 6 && code <= 96) || (code >= 133 && code <= 161)) {
    at(0, 0);
  } else if ((code >= 97 && code <= 105) || (code >= 115 && code <= 123)) {
    // The 3 x 3 monsters: four pieces a row, the right cell of a row drawing two.
    const int k = code >= 115 ? code - 115 : code - 97;
    const int base = code >= 115 ? 24 : 0;
    const int first = base + 4 * (k / 3) + k % 3;
    g.ImageSet = isPieces;
    g.FrameOffset = 12;
    g.ImageIndex = first;
    g.MaskIndex = 187 + first;
    at(-8, 0);
    if (k % 3 == 2) {
      g.ImageIndex = first + 1;
      g.MaskIndex = 188 + first;
      at(24, 0);
    }
  }
  g.DrawX = x;
  g.DrawY = y;
  return drawn;
}

// mhyoujiwork without sizing the scratch pictures: the size its last drawing gave them, 0 for none.
int drawCell(TQel3DKx& g, int n, Drawings* list) {
  const int i = n - 1, r = i / 11, c = i % 11;
  int size = 0;
  auto wallAt = [&](int x, int y) {
    g.DrawX = x;
    g.DrawY = y;
    wallBlock(g, list);
    size = 64;
  };
  g.DrawCell = n;
  if (n == 1)
    for (int k = 1; k <= 13; ++k) wallAt(176 + 32 * k, 0);
  const int tx = 224 + 32 * c - 16 * r, ty = 32 + 32 * r;
  g.DrawX = tx;
  g.DrawY = ty;
  if (c == 0) wallAt(tx - 32, ty);
  const int code = g.cells()[i];
  g.DrawX = tx;
  g.DrawY = ty;
  if (isWall(code)) {
    wallAt(tx, ty);
  } else if (code == ccFloor || code == ccEventFloor) {
  } else if ((code == ccAltarLeft || code == ccAltarRight) && (g.Status.Rotation & 1)) {
  } else {
    g.DrawCode = code;
    imagework(g);
    g.DrawX = tx - 8;
    g.DrawY = ty + 16;
    if (drawObject(g, list)) size = 32;
  }
  if (c == 10) wallAt(tx + 32, ty);
  if (r == 10) {
    if (c == 0) wallAt(tx - 48, ty + 32);
    wallAt(tx - 16, ty + 32);
    if (c == 10) wallAt(tx + 16, ty + 32);
  }
  g.DrawX = tx;
  g.DrawY = ty;
  // With a list the copies wait until its drawings are done.
  if (n == 121 && !list) {
    g.BackFrameA = g.FrameA;
    g.BackFrameB = g.FrameB;
  }
  if (n <= 100) g.form.ProgressBar1.Position += 1;
  return size;
}

}  // namespace

void kabehyoujiwork(TQel3DKx& g, int mode) {
  const int size = spriteSize(g);
  sizeScratch(g, size);
  composeIntoLayers(g, false, nullptr);
  if (mode == 2) {
    const qp::Rect whole{0, 0, size, size};
    g.BlockBitmap.copyRect(whole, g.FloorLayer, g.PlaceRect);
    const Sprite s = spriteOf(g, g.FrameOffset);
    if (s.picture && s.mask) g.BlockBitmap.compose(whole, *s.picture, 0, 0, *s.mask, 0, 0, true);
  }
}

void kabehyouji(TQel3DKx& g) {
  wallBlock(g, nullptr);
  sizeScratch(g, 64);
}

void charahyouji(TQel3DKx& g) {
  if (drawObject(g, nullptr)) sizeScratch(g, 32);
}

void mhyoujiwork(TQel3DKx& g, int n) {
  if (const int size = drawCell(g, n, nullptr)) sizeScratch(g, size);
}

void mhyouji(TQel3DKx& g) {
  // FloorLayer is tiled over whole and the other layers are copies of it, so none needs a white
  // fill of its own; they are copied band by band, so they take their size first.
  const qp::Picture* background = g.ImageList1.tile(g.Status.Lap == 0 ? 196 : 13);
  // The background's tiles cover the layers whole: what they held need not be kept.
  for (qp::Picture* layer : {&g.FrameA, &g.FrameB, &g.FloorLayer, &g.BackFrameA, &g.BackFrameB})
    if (background) layer->setSizeToDrawOver(624, 448);
    else layer->setSize(624, 448);
  Drawings list;
  // Without a background tile the layers start as FrameA was.
  const qp::Picture before = background ? qp::Picture() : g.FrameA;
  if (!background) list.tile(0, 0, &before);
  list.lattice(0, 0, 20, 14, 0, background);                   // 14 rows of 20 tiles
  list.lattice(208, 0, 13, 13, 16, g.ImageList1.tile(5));  // the grid, the border's tiles with it
  g.form.ProgressBar1.Visible = true;
  g.form.ProgressBar1.Position = 0;
  int size = 0;
  for (int n = 1; n <= kCells; ++n)
    if (const int last = drawCell(g, n, &list)) size = last;
  list.run(g);
  if (size) sizeScratch(g, size);
  g.form.ProgressBar1.Visible = false;
  if (g.inPlayback()) presentView(g, g.FrameA);
}

namespace {
void takowork(TQel3DKx& g, qp::Picture& frame, qp::Picture& back) {
  const int hero = g.Status.heroCell();
  const int x = 216 + 32 * (hero % 11) - 16 * (hero / 11), y = 48 + 32 * (hero / 11);
  g.DrawX = x;
  g.DrawY = y;
  const int top = g.Status.Floor == 35 ? y - 64 : y - 62;
  const qp::Rect r{x - 32, top, x + 96, y + 32};
  frame.copyRect(r, g.FloorLayer, r);
  back.copyRect(r, g.FloorLayer, r);
}
}  // namespace

void takowork1(TQel3DKx& g) { takowork(g, g.FrameA, g.BackFrameA); }
void takowork2(TQel3DKx& g) { takowork(g, g.FrameB, g.BackFrameB); }

void drawPicture(TQel3DKx& g, qp::Picture& target, int n, int x, int y) { g.ImageList1.draw(target, x, y, n); }

}  // namespace q
