// One cell rebuilt in place: its 48 x 64 block for one layer (kabe, kabe2) and its 32 x 32 sprite
// box (d3iconmake, d3iconmake2), out of the floor tile, the pieces of the neighbours that reach
// into it and the cell's own content.
#include "view/cellblock.h"

#include <initializer_list>

#include "view/block_recipe.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/present.h"

namespace q {

namespace {

bool isObject(int code) { return code > ccSecretWall; }
bool isAltarSide(int code) { return code == ccAltarLeft || code == ccAltarRight; }

// The cells around one cell. The border walls stand beyond the grid, so a neighbour there is a
// wall and no cell outside 0..120 (or of another row) is ever read.
class Around {
 public:
  Around(TQel3DKx& g, int cell) : g_(g), r_(cell / 11), c_(cell % 11), turned_(g.Status.Rotation & 1) {}
  bool inside(int dr, int dc) const { return r_ + dr >= 0 && r_ + dr <= 10 && c_ + dc >= 0 && c_ + dc <= 10; }
  int code(int dr, int dc) const { return inside(dr, dc) ? g_.cells()[(r_ + dr) * 11 + c_ + dc] : int{ccWall}; }
  bool wall(int dr, int dc) const { return isWall(code(dr, dc)); }
  // The altar's side parts show only while the floor is not turned a quarter, as in the full redraw.
  bool object(int dr, int dc) const {
    const int c = code(dr, dc);
    return isObject(c) && !(turned_ && isAltarSide(c));
  }
  bool door(int dr, int dc) const { return isDoor(code(dr, dc)); }
  bool bars(int dr, int dc) const { return code(dr, dc) == ccPrisonBars; }
  // Doors and bars are seen from the side only between walls (or the border) above and below.
  bool frontView(int dr, int dc) const { return !wall(dr - 1, dc) || !wall(dr + 1, dc); }
  bool sideDoor(int dr, int dc) const { return door(dr, dc) && !frontView(dr, dc); }
  bool frontDoor(int dr, int dc) const { return door(dr, dc) && frontView(dr, dc); }
  // Bars in front view are drawn as an object is: once, at the cell's sprite anchor.
  bool objectOrBars(int dr, int dc) const { return object(dr, dc) || (bars(dr, dc) && frontView(dr, dc)); }
  bool sideBars(int dr, int dc) const { return bars(dr, dc) && !frontView(dr, dc); }
  bool hero(int dr, int dc) const { return inside(dr, dc) && g_.Status.HeroY == r_ + dr && g_.Status.HeroX == c_ + dc; }

 private:
  TQel3DKx& g_;
  int r_, c_;
  bool turned_;
};

struct Piece {
  qp::Rect from, to;
};

// Piece p placed at q through the mask, for each piece; nothing when the picture or the mask is not
// in its list. With a recipe the pieces are written into it instead.
void masked(TQel3DKx& g, BlockRecipe* r, const qp::PictureList& pictures, int n, const qp::PictureList& masks, int m,
            std::initializer_list<Piece> pieces) {
  const qp::Picture* picture = pictures.tile(n);
  const qp::Picture* mask = masks.tile(m);
  for (const Piece& p : pieces) overlayStep(g, r, picture, mask, p.from, p.to);
}
void masked(TQel3DKx& g, const qp::PictureList& pictures, int n, const qp::PictureList& masks, int m,
            std::initializer_list<Piece> pieces) {
  masked(g, nullptr, pictures, n, masks, m, pieces);
}

// Pieces copied plain, mask and all: what lies under them is covered whole. True when they were
// copied straight from the list's picture.
bool plain(TQel3DKx& g, BlockRecipe* r, const qp::PictureList& pictures, int n, std::initializer_list<Piece> pieces) {
  const qp::Picture* picture = pictures.tile(n);
  if (!picture) return false;
  // Straight from the list when ImageBitmap, which the picture would be taken into, is its size.
  const bool direct = picture->width() == g.ImageBitmap.width() && picture->height() == g.ImageBitmap.height();
  if (!direct) {
    if (r) r->unwritable();
    else pictures.drawInto(g.ImageBitmap, n);
  }
  for (const Piece& p : pieces) {
    g.PieceRect = p.from;
    g.PlaceRect = p.to;
    if (!direct && r) continue;
    copyStep(g, r, direct ? *picture : g.ImageBitmap, p.from, p.to);
  }
  return direct;
}
void plain(TQel3DKx& g, const qp::PictureList& pictures, int n, std::initializer_list<Piece> pieces) {
  plain(g, nullptr, pictures, n, pieces);
}

// The yellow door's pieces over neighbours come from its own copy, 165.
int frontPicture(int code) { return code == ccYellowDoor ? 165 : code - 1; }

const qp::Rect kBox{0, 0, 32, 32};

// The hero's pose in a cell block: from which neighbour it reaches in, and the piece laid.
struct HeroPiece {
  int dr, dc;
  Piece piece;
};
constexpr HeroPiece kHeroUpLeft{-1, -1, {{8, 16, 32, 32}, {0, 0, 24, 16}}};
constexpr HeroPiece kHeroUp{-1, 0, {{0, 16, 24, 32}, {24, 0, 48, 16}}};
constexpr HeroPiece kHeroLeft{0, -1, {{24, 0, 32, 32}, {0, 16, 8, 48}}};
constexpr HeroPiece kHeroRight{0, 1, {{0, 0, 8, 32}, {40, 16, 48, 48}}};
constexpr HeroPiece kHeroDown{1, 0, {{8, 0, 32, 16}, {0, 48, 24, 64}}};
constexpr HeroPiece kHeroDownRight{1, 1, {{0, 0, 24, 16}, {24, 48, 48, 64}}};
constexpr HeroPiece kHeroPieces[] = {kHeroUpLeft, kHeroUp, kHeroLeft, kHeroRight, kHeroDown, kHeroDownRight};

// With a recipe the block is written into it, not drawn.
void cellBlock(TQel3DKx& g, int cell, BlockRecipe* r) {
  g.BlockBitmap.setSize(48, 64);
  g.ImageBitmap.setSize(32, 32);
  g.MaskBitmap.setSize(32, 32);
  if (!validCell(cell)) return;
  const Around n(g, cell);
  const int mode = static_cast<int>(g.BlockMode);
  const bool frames = mode != bmFloorLayer;  // objects and doors
  const bool withHero = mode == bmFrameA || mode == bmFrameB;
  const bool phaseB = mode == bmFrameB || mode == bmBackFrameB;
  const int pose = restingPose(g.Status.Facing);
  // A wall quarter 161..164 with its mask of the same number.
  auto quarter = [&](int q, const Piece& p) { masked(g, r, g.ImageList1, q, g.ImageList3, q, {p}); };

  auto object = [&](int dr, int dc, const Piece& p) {
    const int code = n.code(dr, dc);
    int offset = 0;
    if (phaseB) {
      g.DrawCode = code;
      imagework(g);
      offset = g.FrameOffset;
    }
    masked(g, r, g.ImageList1, code - 1 + offset, g.ImageList3, code - 1 + offset, {p});
  };
  auto hero = [&](const HeroPiece& h) {
    if (withHero && pose >= 0 && n.hero(h.dr, h.dc)) masked(g, r, g.ImageList1, pose, g.ImageList1, pose + 1, {h.piece});
  };
  auto front = [&](int dr, int dc, std::initializer_list<Piece> pieces) {
    const int pic = frontPicture(n.code(dr, dc));
    masked(g, r, g.ImageList1, pic, g.ImageList3, pic, pieces);
  };
  auto side = [&](int dr, int dc, std::initializer_list<Piece> pieces) {
    const int code = n.code(dr, dc);
    masked(g, r, g.ImageList4, code + 47, g.ImageList3, code == ccPrisonBars ? 173 : 172, pieces);
  };

  // The floor: the cell's tile, the right half of the tile to its left, the tile below and the
  // left half of the tile below right.
  // Four copies of a 32 x 32 tile straight from the list cover the block whole.
  if (plain(g, r, g.ImageList1, 5,
            {{{16, 0, 32, 32}, {0, 0, 16, 32}},
             {kBox, {16, 0, 48, 32}},
             {kBox, {0, 32, 32, 64}},
             {{0, 0, 16, 32}, {32, 32, 48, 64}}}) &&
      r && g.ImageList1.tile(5)->width() == 32 && g.ImageList1.tile(5)->height() == 32)
    r->coverWhole();

  // Up left.
  if (n.wall(-1, -1)) quarter(164, {kBox, kBox});
  if (frames && n.objectOrBars(-1, -1)) object(-1, -1, {{8, 16, 32, 32}, {0, 0, 24, 16}});
  hero(kHeroUpLeft);
  if (frames && n.frontDoor(-1, -1))
    plain(g, r, g.ImageList1, n.code(-1, -1) - 1,
          {{{7, 18, 32, 32}, {0, 0, 25, 14}}, {{8, 16, 32, 32}, {0, 0, 24, 16}}, {{9, 14, 32, 32}, {0, 0, 23, 18}}});

  // Up.
  if (n.wall(-1, 0)) {
    quarter(163, {{16, 0, 32, 32}, {16, 0, 32, 32}});
    quarter(164, {{0, 0, 16, 32}, {32, 0, 48, 32}});
  }
  if (frames && n.objectOrBars(-1, 0)) object(-1, 0, {{0, 16, 24, 32}, {24, 0, 48, 16}});
  hero(kHeroUp);
  if (frames && n.frontDoor(-1, 0)) front(-1, 0, {{{0, 14, 25, 32}, {23, 0, 48, 18}}});

  // Left.
  if (n.wall(0, -1)) {
    quarter(162, {{16, 0, 32, 32}, {0, 0, 16, 32}});
    quarter(164, {{16, 0, 32, 32}, {0, 32, 16, 64}});
  }
  if (frames && n.objectOrBars(0, -1) && !isAltarSide(n.code(0, -1))) object(0, -1, {{24, 0, 32, 32}, {0, 16, 8, 48}});
  // A side-view door is part of its wall line: its edge goes into FloorLayer too.
  if (n.sideDoor(0, -1)) side(0, -1, {{{22, 0, 32, 32}, {0, 0, 10, 32}}});
  if (frames && n.sideBars(0, -1)) side(0, -1, {{{24, 0, 32, 32}, {0, 0, 8, 32}}});
  if (frames && n.frontDoor(0, -1))
    front(0, -1,
          {{{23, 0, 32, 32}, {0, 14, 9, 46}}, {{24, 0, 32, 32}, {0, 16, 8, 48}}, {{25, 0, 32, 32}, {0, 18, 7, 50}}});
  hero(kHeroLeft);

  // The cell itself; its own door or bars come and go with their animations only.
  if (frames && n.object(0, 0)) object(0, 0, {kBox, {8, 16, 40, 48}});
  if (n.wall(0, 0)) {
    quarter(161, {{16, 0, 32, 32}, {0, 0, 16, 32}});
    quarter(162, {kBox, {16, 0, 48, 32}});
    quarter(163, {{16, 0, 32, 32}, {0, 32, 16, 64}});
    quarter(164, {kBox, {16, 32, 48, 64}});
  }

  // Right.
  if (n.wall(0, 1)) {
    quarter(161, {kBox, {16, 0, 48, 32}});
    quarter(163, {kBox, {16, 32, 48, 64}});
  }
  if (frames && n.objectOrBars(0, 1) && !isAltarSide(n.code(0, 1))) object(0, 1, {{0, 0, 8, 32}, {40, 16, 48, 48}});
  if (frames && n.frontDoor(0, 1))
    front(0, 1,
          {{{0, 0, 7, 32}, {41, 14, 48, 46}}, {{0, 0, 8, 32}, {40, 16, 48, 48}}, {{0, 0, 9, 32}, {39, 18, 48, 50}}});
  if (frames && n.sideDoor(0, 1)) side(0, 1, {{{0, 0, 10, 32}, {38, 0, 48, 32}}, {{0, 0, 8, 32}, {40, 0, 48, 32}}});
  if (frames && n.sideBars(0, 1)) side(0, 1, {{{0, 0, 8, 32}, {40, 0, 48, 32}}});
  hero(kHeroRight);

  // Down.
  hero(kHeroDown);
  if (n.wall(1, 0)) quarter(162, {kBox, {0, 32, 32, 64}});
  if (frames && n.objectOrBars(1, 0)) object(1, 0, {{8, 0, 32, 16}, {0, 48, 24, 64}});
  if (frames && n.frontDoor(1, 0))
    plain(g, r, g.ImageList1, n.code(1, 0) - 1,
          {{{7, 0, 32, 18}, {0, 46, 25, 64}}, {{8, 0, 32, 16}, {0, 48, 24, 64}}, {{9, 0, 32, 14}, {0, 50, 23, 64}}});
  // Below a wall a door may stand in its wall line, seen from the side.
  if (frames && n.sideDoor(1, 0))
    side(1, 0,
         {{{10, 0, 32, 32}, {0, 32, 22, 64}}, {{8, 0, 32, 32}, {0, 32, 24, 64}}, {{6, 0, 32, 32}, {0, 32, 26, 64}}});
  if (frames && n.sideBars(1, 0)) side(1, 0, {{{8, 0, 32, 32}, {0, 32, 24, 64}}});

  // Down right.
  if (n.wall(1, 1)) {
    quarter(161, {kBox, {0, 32, 32, 64}});
    quarter(162, {{0, 0, 16, 32}, {32, 32, 48, 64}});
  }
  if (frames && n.objectOrBars(1, 1)) object(1, 1, {{0, 0, 24, 16}, {24, 48, 48, 64}});
  hero(kHeroDownRight);
  if (frames && n.sideDoor(1, 1))
    side(1, 1,
         {{{0, 0, 24, 32}, {22, 32, 46, 64}}, {{0, 0, 24, 32}, {24, 32, 48, 64}}, {{0, 0, 22, 32}, {26, 32, 48, 64}}});
  if (frames && n.sideBars(1, 1)) side(1, 1, {{{0, 0, 24, 32}, {24, 32, 48, 64}}});
  if (frames && n.frontDoor(1, 1))
    plain(g, r, g.ImageList1, n.code(1, 1) - 1,
          {{{0, 0, 23, 18}, {25, 46, 48, 64}}, {{0, 0, 24, 16}, {24, 48, 48, 64}}, {{0, 0, 25, 14}, {23, 50, 48, 64}}});
}

int scriptCell(const TQel3DKx& g) { return g.Script.topEntry().Arg1; }

// Parts in front of the sprite box: walls right, below and below right, doors and bars below and
// below right. d3iconmake lays the wall to the right on its own terms.
void frontParts(TQel3DKx& g, const Around& n, bool withRightWall) {
  if (withRightWall && n.wall(0, 1)) masked(g, g.ImageList3, 169, g.ImageList3, 166, {{kBox, kBox}});
  if (n.wall(1, 0)) masked(g, g.ImageList3, 171, g.ImageList3, 168, {{kBox, kBox}});
  if (n.frontDoor(1, 0)) plain(g, g.ImageList1, n.code(1, 0) - 1, {{{15, 0, 32, 2}, {0, 30, 17, 32}}});
  // Below a wall a door or the bars may stand in their wall line, seen from the side.
  auto side = [&](int dr, int dc, int mask, std::initializer_list<Piece> pieces) {
    masked(g, g.ImageList4, n.code(dr, dc) + 47, g.ImageList3, mask, pieces);
  };
  if (n.sideDoor(1, 0))
    side(1, 0, 172,
         {{{18, 0, 32, 16}, {0, 16, 14, 32}}, {{16, 0, 32, 16}, {0, 16, 16, 32}}, {{14, 0, 32, 16}, {0, 16, 18, 32}}});
  if (n.sideBars(1, 0)) side(1, 0, 173, {{{16, 0, 32, 16}, {0, 16, 16, 32}}});
  if (n.wall(1, 1)) masked(g, g.ImageList3, 170, g.ImageList3, 167, {{kBox, kBox}});
  if (n.frontDoor(1, 1)) plain(g, g.ImageList1, n.code(1, 1) - 1, {{{0, 0, 15, 2}, {17, 30, 32, 32}}});
  if (n.sideDoor(1, 1))
    side(1, 1, 172,
         {{{0, 0, 18, 16}, {14, 16, 32, 32}}, {{0, 0, 16, 16}, {16, 16, 32, 32}}, {{0, 0, 14, 16}, {18, 16, 32, 32}}});
  if (n.sideBars(1, 1)) side(1, 1, 173, {{{0, 0, 16, 16}, {16, 16, 32, 32}}});
}

}  // namespace

// Sized, not made anew: what the block already holds stays, as d3iconmake2 lays its parts over it.
void sizeSpriteBox(TQel3DKx& g) {
  g.BlockBitmap.setSize(32, 32);
  g.ImageBitmap.setSize(32, 32);
  g.MaskBitmap.setSize(32, 32);
}

void kabe(TQel3DKx& g) { cellBlock(g, scriptCell(g), nullptr); }

bool heroInCellBlock(TQel3DKx& g, int cell) {
  if (!validCell(cell) || restingPose(g.Status.Facing) < 0) return false;
  const Around n(g, cell);
  for (const HeroPiece& h : kHeroPieces)
    if (n.hero(h.dr, h.dc)) return true;
  return false;
}

void kabe2(TQel3DKx& g) { cellBlock(g, g.TargetCell, nullptr); }

void recordCellBlock(TQel3DKx& g, int cell, BlockRecipe& recipe) { cellBlock(g, cell, &recipe); }

void d3iconmake(TQel3DKx& g) {
  sizeSpriteBox(g);
  const int cell = scriptCell(g);
  if (!validCell(cell)) return;
  const Around n(g, cell);
  const int x = anchorX(cell), y = anchorY(cell);
  g.BlockBitmap.copyRect(kBox, g.FloorLayer, {x, y, x + 32, y + 32});
  if (n.frontDoor(-1, -1))
    masked(g, g.ImageList1, n.code(-1, -1) - 1, g.ImageList3, 1, {{{17, 30, 32, 32}, {0, 0, 15, 2}}});
  if (n.wall(-1, -1)) masked(g, g.ImageList4, 53, g.ImageList3, 174, {{kBox, kBox}});
  if (n.door(-1, 0)) plain(g, g.ImageList1, n.code(-1, 0) - 1, {{{0, 30, 17, 32}, {15, 0, 32, 2}}});
  if (n.wall(-1, 0)) masked(g, g.ImageList4, 54, g.ImageList3, 175, {{kBox, kBox}});
  if (n.wall(0, -1)) masked(g, g.ImageList4, 55, g.ImageList3, 182, {{kBox, kBox}});
  const int code = n.code(0, 0);
  if (code != ccFloor && code != ccEventFloor) {
    const int pic = code - 1 + g.FrameOffset;
    masked(g, g.ImageList1, pic, g.ImageList3, pic, {{kBox, kBox}});
  }
  if (n.wall(0, 1)) {
    // A door below right keeps the corner as the back frame has it.
    if (n.code(1, 1) < ccPrisonBars) {
      const qp::Picture* back = g.FrameOffset == 0 ? &g.BackFrameA : g.FrameOffset == 1 ? &g.BackFrameB : nullptr;
      if (back) g.BlockBitmap.copyRect({24, 16, 32, 32}, *back, {x + 24, y + 16, x + 32, y + 32});
    } else {
      masked(g, g.ImageList3, 169, g.ImageList3, 166, {{kBox, kBox}});
    }
  }
  // The corner taken from the back frame for a door below right ends two columns short of a
  // side-view door's slabs; they are laid again in full.
  frontParts(g, n, false);
}

void d3iconmake2(TQel3DKx& g) {
  sizeSpriteBox(g);
  const int cell = scriptCell(g);
  if (!validCell(cell)) return;
  frontParts(g, Around(g, cell), true);
}

}  // namespace q
