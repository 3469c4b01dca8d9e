#include "state/present.h"
#include "view/view.h"

namespace q {

namespace {

bool isWall(int code) { return code >= ccWall && code <= ccSecretWall; }

// A door or the bars are seen from the side only with walls (or the border) above and below.
bool frontView(TQel3DKx& g, int cell) {
  const int r = cell / 11;
  const uint8_t* c = g.cells();
  return (r >= 1 && !isWall(c[cell - 11])) || (r <= 9 && !isWall(c[cell + 11]));
}

void composeAt(TQel3DKx& g, const qp::Rect& piece, const qp::Rect& place) {
  g.PieceRect = piece;
  g.PlaceRect = place;
  kasanegaki(g);
}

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
  for (int mode : {bmFloorLayer, bmBackFrameA, bmBackFrameB, bmFrameA, bmFrameB}) {
    g.BlockMode = mode;
    block(g);
    layers[mode]->copyFrom(g.BlockBitmap, {0, 0, 48, 64}, x - 8, y - 16);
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
    for (int y = 0; y < piece.height(); ++y) {
      uint32_t* __restrict p = g.ImageBitmap.pixels().data() + static_cast<size_t>(piece.top + y) * g.ImageBitmap.width() + piece.left;
      uint32_t* __restrict m = g.MaskBitmap.pixels().data() + static_cast<size_t>(piece.top + y) * g.MaskBitmap.width() + piece.left;
      uint32_t* __restrict b = g.BlockBitmap.pixels().data() + static_cast<size_t>(place.top + y) * g.BlockBitmap.width() + place.left;
      for (int x = 0; x < w; ++x) {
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

void kabehyoujiwork(TQel3DKx& g, int mode) {
  const int size = g.ImageSet == isWalls ? 64 : 32;
  g.BlockBitmap.setSize(size, size);
  g.ImageBitmap.setSize(size, size);
  g.MaskBitmap.setSize(size, size);
  const qp::Rect whole{0, 0, size, size};
  const qp::Rect place{g.DrawX, g.DrawY, g.DrawX + size, g.DrawY + size};
  auto phase = [&](const qp::Picture& background, int offset) {
    g.BlockBitmap.copyRect(whole, background, place);
    if (g.ImageSet == isWalls) {
      g.ImageList5.drawInto(g.ImageBitmap, 2);
      g.ImageList5.drawInto(g.MaskBitmap, 1);
    } else {
      pictures(g).drawInto(g.ImageBitmap, g.ImageIndex + offset);
      g.ImageList3.drawInto(g.MaskBitmap, g.MaskIndex + offset);
    }
    composeAt(g, whole, whole);
  };
  phase(g.FrameA, 0);
  g.FrameA.copyFrom(g.BlockBitmap, whole, g.DrawX, g.DrawY);
  phase(g.FrameB, g.FrameOffset);
  g.FrameB.copyFrom(g.BlockBitmap, whole, g.DrawX, g.DrawY);
  if (mode == 2) phase(g.FloorLayer, g.FrameOffset);
  g.PieceRect = whole;
  g.PlaceRect = place;
}

void kabehyouji(TQel3DKx& g) {
  g.ImageSet = isWalls;
  g.FrameOffset = 0;
  g.DrawX -= 32;
  kabehyoujiwork(g, 2);
  g.FloorLayer.copyFrom(g.BlockBitmap, {0, 0, 64, 64}, g.DrawX, g.DrawY);
  g.DrawX += 32;
  g.ImageSet = isCharacters;
}

void charahyouji(TQel3DKx& g) {
  const int cell = g.DrawCell - 1;
  const int code = g.cells()[cell];
  const int x = g.DrawX, y = g.DrawY;
  g.ImageIndex = g.MaskIndex = code - 1;
  g.ImageSet = isCharacters;
  auto at = [&](int dx, int dy) {
    g.DrawX = x + dx;
    g.DrawY = y + dy;
    kabehyoujiwork(g, 1);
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
}

void mhyoujiwork(TQel3DKx& g, int n) {
  const int i = n - 1, r = i / 11, c = i % 11;
  g.DrawCell = n;
  if (n == 1) {
    for (int k = 1; k <= 13; ++k) {
      g.DrawX = 176 + 32 * k;
      g.DrawY = 0;
      kabehyouji(g);
    }
  }
  const int tx = 224 + 32 * c - 16 * r, ty = 32 + 32 * r;
  auto wallAt = [&](int x, int y) {
    g.DrawX = x;
    g.DrawY = y;
    kabehyouji(g);
  };
  g.DrawX = tx;
  g.DrawY = ty;
  if (c == 0) wallAt(tx - 32, ty);
  const int code = g.cells()[i];
  g.DrawX = tx;
  g.DrawY = ty;
  if (isWall(code)) {
    kabehyouji(g);
  } else if (code == ccFloor || code == ccEventFloor) {
  } else if ((code == ccAltarLeft || code == ccAltarRight) && (g.Status.Rotation & 1)) {
  } else {
    g.DrawCode = code;
    imagework(g);
    g.DrawX = tx - 8;
    g.DrawY = ty + 16;
    charahyouji(g);
  }
  if (c == 10) wallAt(tx + 32, ty);
  if (r == 10) {
    if (c == 0) wallAt(tx - 48, ty + 32);
    wallAt(tx - 16, ty + 32);
    if (c == 10) wallAt(tx + 16, ty + 32);
  }
  g.DrawX = tx;
  g.DrawY = ty;
  if (n == 121) {
    g.BackFrameA = g.FrameA;
    g.BackFrameB = g.FrameB;
  }
  if (n <= 100) g.form.ProgressBar1.Position += 1;
}

void mhyouji(TQel3DKx& g) {
  // FrameA is tiled over whole and the other layers are copies of it, so none needs a white
  // fill of its own; the scratch block is sized by each drawing that uses it.
  g.FrameA.setSize(624, 448);
  const int background = g.Status.Lap == 0 ? 196 : 13;
  for (int i = 0; i < 14; ++i)
    for (int j = 0; j < 20; ++j) g.ImageList1.draw(g.FrameA, 32 * j, 32 * i, background);
  for (int i = 0; i <= 12; ++i)
    for (int j = 0; j <= 12; ++j) g.ImageList1.draw(g.FrameA, 208 + 32 * i - 16 * j, 32 * j, 5);
  g.FrameB = g.FrameA;
  g.FloorLayer = g.FrameA;
  g.form.ProgressBar1.Visible = true;
  g.form.ProgressBar1.Position = 0;
  for (int n = 1; n <= kCells; ++n) mhyoujiwork(g, n);
  g.form.ProgressBar1.Visible = false;
  if (g.inPlayback()) presentView(g, g.FrameA);
}

namespace {
void takowork(TQel3DKx& g, qp::Picture& frame, qp::Picture& back) {
  const int hero = g.Status.HeroY * 11 + g.Status.HeroX;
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
