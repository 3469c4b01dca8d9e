// The frames of the prison bars, the sinking and the rising wall and the cooling lava: each frame
// rebuilds one block around the cell and draws it plainly into the layers.
#include "view/bars_walls_lava.h"

#include <initializer_list>

#include "view/block_recipe.h"
#include "view/cellblock.h"
#include "view/door.h"
#include "view/floor_picture.h"
#include "view/hero.h"

namespace q {

namespace {

// The cells around the animated one. The border walls stand beyond the grid: a neighbour there is
// a wall, and no cell of another row or beyond the floor's cells is read.
class Near {
 public:
  Near(TQel3DKx& g, int cell) : g_(g), r_(cell / 11), c_(cell % 11) {}
  int code(int dr, int dc) const { return inside(dr, dc) ? g_.cells()[(r_ + dr) * 11 + c_ + dc] : int{ccWall}; }
  bool wall(int dr, int dc) const { return isWall(code(dr, dc)); }
  bool object(int dr, int dc) const { return code(dr, dc) > ccSecretWall; }
  bool door(int dr, int dc) const { return isDoor(code(dr, dc)); }
  // By row and column: the hero at one end of a row is not beside the start of the next.
  bool hero(int dr, int dc) const {
    return inside(dr, dc) && g_.Status.HeroY == r_ + dr && g_.Status.HeroX == c_ + dc;
  }

 private:
  bool inside(int dr, int dc) const { return r_ + dr >= 0 && r_ + dr <= 10 && c_ + dc >= 0 && c_ + dc <= 10; }

  TQel3DKx& g_;
  int r_, c_;
};

struct Piece {
  qp::Rect from, to;
};

// With a recipe the pieces are written into it instead of drawn.
void masked(TQel3DKx& g, const qp::PictureList& pictures, int n, const qp::PictureList& masks, int m,
            std::initializer_list<Piece> pieces, BlockRecipe* recipe = nullptr) {
  for (const Piece& p : pieces) overlayStep(g, recipe, pictures.tile(n), masks.tile(m), p.from, p.to);
}

// Pieces of an ImageList1 picture copied plain, mask and all.
void plain(TQel3DKx& g, int n, std::initializer_list<Piece> pieces, BlockRecipe* recipe = nullptr) {
  const qp::Picture* picture = g.ImageList1.tile(n);
  if (!picture) return;
  for (const Piece& p : pieces) {
    g.PieceRect = p.from;
    g.PlaceRect = p.to;
    copyStep(g, recipe, *picture, p.from, p.to);
  }
}

void sizeScratch(TQel3DKx& g, int blockWidth, int blockHeight) {
  g.BlockBitmap.setSize(blockWidth, blockHeight);
  g.ImageBitmap.setSize(32, 32);
  g.MaskBitmap.setSize(32, 32);
}

const qp::Rect kBox{0, 0, 32, 32};

// The 48 x 64 block of the wall's cell for the layer BlockMode: FloorLayer (0) holds neither
// objects nor the hero, FrameA and FrameB (1, 2) hold the hero, FrameB and BackFrameB (2, 4) show
// the objects' second pictures.
class WallBlock {
 public:
  // With a recipe the block is written into it instead of drawn.
  WallBlock(TQel3DKx& g, BlockRecipe* recipe)
      : g_(g), n_(g, g.Script.topEntry().Arg1), mode_(g.BlockMode), pose_(restingPose(g.Status.Facing)),
        recipe_(recipe) {}

  // The floor and what stands behind the wall: above left, above and to the left.
  void behind() {
    sizeScratch(g_, 48, 64);
    plain(g_, 5, {{{16, 0, 32, 32}, {0, 0, 16, 32}}, {kBox, {16, 0, 48, 32}}, {kBox, {0, 32, 32, 64}},
                  {{0, 0, 16, 32}, {32, 32, 48, 64}}}, recipe_);
    // A whole tile's four pieces cover the block.
    if (const qp::Picture* tile = g_.ImageList1.tile(5); recipe_ && tile && tile->width() >= 32 && tile->height() >= 32)
      recipe_->coverWhole();

    if (n_.wall(-1, -1)) quarter(164, {kBox, kBox});
    object(-1, -1, {{8, 16, 32, 32}, {0, 0, 24, 16}});
    hero(-1, -1, {{8, 16, 32, 32}, {0, 0, 24, 16}});
    // A door above left in front view; edge on it stands between walls above and below it.
    if (frames() && n_.door(-1, -1) && (!n_.wall(-2, -1) || !n_.wall(0, -1)))
      plain(g_, n_.code(-1, -1) - 1,
            {{{7, 18, 32, 32}, {0, 0, 25, 14}}, {{8, 16, 32, 32}, {0, 0, 24, 16}}, {{9, 14, 32, 32}, {0, 0, 23, 18}}}, recipe_);

    if (n_.wall(-1, 0)) {
      quarter(163, {{16, 0, 32, 32}, {16, 0, 32, 32}});
      quarter(164, {{0, 0, 16, 32}, {32, 0, 48, 32}});
    }
    object(-1, 0, {{0, 16, 24, 32}, {24, 0, 48, 16}});
    hero(-1, 0, {{0, 16, 24, 32}, {24, 0, 48, 16}});
    door(-1, 0, {{{0, 14, 25, 32}, {23, 0, 48, 18}}});

    if (n_.wall(0, -1)) {
      quarter(162, {{16, 0, 32, 32}, {0, 0, 16, 32}});
      quarter(164, {{16, 0, 32, 32}, {0, 32, 16, 64}});
    }
    hero(0, -1, {{24, 0, 32, 32}, {0, 16, 8, 48}});
    object(0, -1, {{24, 0, 32, 32}, {0, 16, 8, 48}});
    door(0, -1, {{{23, 0, 32, 32}, {0, 14, 9, 46}}, {{24, 0, 32, 32}, {0, 16, 8, 48}}, {{25, 0, 32, 32}, {0, 18, 7, 50}}});
  }

  // The wall's four quarters, s rows below their place, cut at the block's bottom.
  void wall(int s) {
    quarter(161, {{16, 0, 32, 32}, {0, s, 16, s + 32}});
    quarter(162, {kBox, {16, s, 48, s + 32}});
    quarter(163, {{16, 0, 32, 32}, {0, s + 32, 16, s + 64}});
    quarter(164, {kBox, {16, s + 32, 48, s + 64}});
  }

  // What stands in front of the wall: the cell's own object, and right, below and below right.
  void inFront() {
    object(0, 0, {kBox, {8, 16, 40, 48}});

    if (n_.wall(0, 1)) {
      quarter(161, {kBox, {16, 0, 48, 32}});
      quarter(163, {kBox, {16, 32, 48, 64}});
    }
    door(0, 1, {{{0, 0, 7, 32}, {41, 14, 48, 46}}, {{0, 0, 8, 32}, {40, 16, 48, 48}}, {{0, 0, 9, 32}, {39, 18, 48, 50}}});
    hero(0, 1, {{0, 0, 8, 32}, {40, 16, 48, 48}});
    object(0, 1, {{0, 0, 8, 32}, {40, 16, 48, 48}});

    // A door or the bars below, seen from the side.
    const int below = n_.code(1, 0);
    if (frames() && below >= ccYellowDoor && below <= ccPrisonBars)
      masked(g_, g_.ImageList4, below + 47, g_.ImageList3, below == ccPrisonBars ? 173 : 172,
             {{{8, 0, 32, 32}, {0, 32, 24, 64}}}, recipe_);
    hero(1, 0, {{8, 0, 32, 16}, {0, 48, 24, 64}});
    if (n_.wall(1, 0)) quarter(162, {kBox, {0, 32, 32, 64}});
    object(1, 0, {{8, 0, 32, 16}, {0, 48, 24, 64}});

    if (n_.wall(1, 1)) {
      quarter(161, {kBox, {0, 32, 32, 64}});
      quarter(162, {{0, 0, 16, 32}, {32, 32, 48, 64}});
    }
    hero(1, 1, {{0, 0, 24, 16}, {24, 48, 48, 64}});
    object(1, 1, {{0, 0, 24, 16}, {24, 48, 48, 64}});
    if (frames() && n_.door(1, 1)) {
      const int code = n_.code(1, 1);
      // Edge on between the wall to the right (above the door) and a wall below the door.
      if (n_.wall(0, 1) && n_.wall(2, 1))
        masked(g_, g_.ImageList4, code + 47, g_.ImageList3, 172,
               {{{0, 0, 24, 32}, {22, 32, 46, 64}}, {{0, 0, 24, 32}, {24, 32, 48, 64}}, {{0, 0, 22, 32}, {26, 32, 48, 64}}}, recipe_);
      else
        plain(g_, code - 1,
              {{{0, 0, 23, 18}, {25, 46, 48, 64}}, {{0, 0, 24, 16}, {24, 48, 48, 64}}, {{0, 0, 25, 14}, {23, 50, 48, 64}}}, recipe_);
    }
  }

 private:
  bool frames() const { return mode_ != bmFloorLayer; }
  bool withHero() const { return mode_ == bmFrameA || mode_ == bmFrameB; }
  bool phaseB() const { return mode_ == bmFrameB || mode_ == bmBackFrameB; }

  void quarter(int n, const Piece& p) { masked(g_, g_.ImageList1, n, g_.ImageList3, n, {p}, recipe_); }
  void object(int dr, int dc, const Piece& p) {
    if (!frames() || !n_.object(dr, dc)) return;
    g_.DrawCode = n_.code(dr, dc);
    if (phaseB()) imagework(g_);
    else g_.FrameOffset = 0;
    const int pic = g_.DrawCode + g_.FrameOffset - 1;
    masked(g_, g_.ImageList1, pic, g_.ImageList3, pic, {p}, recipe_);
  }
  void hero(int dr, int dc, const Piece& p) {
    if (withHero() && pose_ >= 0 && n_.hero(dr, dc)) masked(g_, g_.ImageList1, pose_, g_.ImageList1, pose_ + 1, {p}, recipe_);
  }
  // A door beside the wall in its front picture; the yellow door's pieces come from its copy 165.
  void door(int dr, int dc, std::initializer_list<Piece> pieces) {
    if (!frames() || !n_.door(dr, dc)) return;
    const int code = n_.code(dr, dc);
    const int pic = code == ccYellowDoor ? 165 : code - 1;
    masked(g_, g_.ImageList1, pic, g_.ImageList3, pic, pieces, recipe_);
  }

  TQel3DKx& g_;
  Near n_;
  int mode_;
  int pose_;
  BlockRecipe* recipe_;
};

// The wall block's floor and the neighbours behind the wall.
void dooropen5work1(TQel3DKx& g, BlockRecipe* r) { WallBlock(g, r).behind(); }
// The sinking wall, two rows lower each frame.
void dooropen5work3(TQel3DKx& g, BlockRecipe* r) { WallBlock(g, r).wall(2 * g.ImageIndex); }
// The rising wall, in its place at the last frame.
void dooropen6work3(TQel3DKx& g, BlockRecipe* r) { WallBlock(g, r).wall(32 - 2 * g.ImageIndex); }
// The neighbours in front of the wall.
void dooropen5work2(TQel3DKx& g, BlockRecipe* r) { WallBlock(g, r).inFront(); }

}  // namespace

void barsFrame(TQel3DKx& g) {
  const int f = g.ImageIndex, x = g.DrawX, y = g.DrawY;
  sizeScratch(g, 32, 32);
  qp::Picture* layers[4] = {&g.BackFrameA, &g.BackFrameB, &g.FrameA, &g.FrameB};
  if (g.Status.Rotation & 1) {
    // Seen from the front the bars rise out of the picture, behind the walls in front of them.
    g.BlockBitmap.copyRect(kBox, g.FloorLayer, {x, y, x + 32, y + 32});
    masked(g, g.ImageList1, 4, g.ImageList3, 4, {{{0, 2 * f, 32, 32}, {0, 0, 32, 32 - 2 * f}}});
    d3iconmake2(g);
    for (qp::Picture* layer : layers) layer->copyFrom(g.BlockBitmap, kBox, x, y);
    return;
  }
  // Edge on they sink and slide left.
  const int top = y - 16;
  g.BlockBitmap.copyRect({0, 0, 8, 16}, g.BackFrameA, {x, top, x + 8, top + 16});
  g.BlockBitmap.copyRect({8, 0, 32, 16}, g.FloorLayer, {x + 8, top, x + 32, top + 16});
  g.BlockBitmap.copyRect({0, 16, 32, 32}, g.FloorLayer, {x, top + 16, x + 32, top + 32});
  // The corner keeps the back frame's picture of the neighbour above left, but the back frame
  // also holds the bars where the full redraw (frame 0) and the earlier frames put them: there the
  // floor layer shows, or they would stay behind once the bars are gone.
  if (const qp::Picture* mask = g.ImageList3.tile(173))
    for (int by = 0; by < 16; ++by)
      for (int bx = 0; bx < 8; ++bx)
        for (int k = 0; k < f && by - 2 * k >= 0 && bx + k < 32; ++k)
          if (mask->pixel(bx + k, by - 2 * k) != qp::kWhite) {
            g.BlockBitmap.setPixel(bx, by, g.FloorLayer.pixel(x + bx, top + by));
            break;
          }
  masked(g, g.ImageList4, 52, g.ImageList3, 173, {{{f, 0, 32, 32 - 2 * f}, {0, 2 * f, 32 - f, 32}}});
  for (qp::Picture* layer : layers) layer->copyFrom(g.BlockBitmap, kBox, x, top);
}

void wallFrame(TQel3DKx& g) {
  const bool rising = g.Script.topEntry().Arg2 == dkWallRise;
  qp::Picture* layers[5] = {&g.FloorLayer, &g.FrameA, &g.FrameB, &g.BackFrameA, &g.BackFrameB};  // by BlockMode
  // FloorLayer too, so that later cell rebuilds and steps see the wall gone or standing.
  auto block = [&](int mode, BlockRecipe* r) {
    g.BlockMode = mode;
    dooropen5work1(g, r);
    if (rising) dooropen6work3(g, r);
    else if (g.ImageIndex != 16) dooropen5work3(g, r);
    dooropen5work2(g, r);
  };
  BlockRecipe recipes[5];
  for (int mode = bmFloorLayer; mode <= bmBackFrameB; ++mode) block(mode, &recipes[mode]);
  if (drawShared(g, recipes, layers, 5, g.DrawX - 8, g.DrawY - 16, 48, 64)) return;
  for (int mode = bmFloorLayer; mode <= bmBackFrameB; ++mode) {
    block(mode, nullptr);
    layers[mode]->copyFrom(g.BlockBitmap, {0, 0, 48, 64}, g.DrawX - 8, g.DrawY - 16);
  }
}

void lavaFrame(TQel3DKx& g) {
  const TScriptEntry door = g.Script.topEntry();
  const int kind = door.Arg2, f = g.ImageIndex;
  const Near n(g, door.Arg1);
  const int x = g.DrawX - 8, y = g.DrawY;
  const qp::Rect whole{0, 0, 48, 32};
  sizeScratch(g, 48, 32);
  // The back frame already holds the earlier frames: the floor shown grows frame by frame.
  g.BlockBitmap.copyRect(whole, g.BackFrameA, {x, y, x + 48, y + 32});
  auto reveal = [&](const qp::Rect& r) {
    g.BlockBitmap.copyRect(r, g.FloorLayer, {x + r.left, y + r.top, x + r.right, y + r.bottom});
  };
  // More lava to the left: the floor stops at the slanted edge of the cell's own tile.
  const bool lavaLeft = n.code(0, -1) == ccLava;
  switch (kind) {
    case dkLavaLeft:
      if (f <= 8) {
        reveal({49 - 2 * f, 0, 48, 4 * f - 2});
        reveal({48 - 2 * f, 0, 48, 4 * f});
        if (f == 8) {
          reveal({17, 0, 32, 30});
          reveal({16, 0, 32, 32});
        }
      } else if (lavaLeft) {
        reveal({33 - 2 * f, 4 * f - 34, 32, 32});
        reveal({32 - 2 * f, 4 * f - 32, 32, 32});
      } else {
        reveal({33 - 2 * f, 0, 32, 32});
        reveal({32 - 2 * f, 0, 32, 32});
      }
      break;
    case dkLavaRight:
      if (f <= 8) {
        reveal({0, 31 - 4 * f, 2 * f + 2, 32});
        reveal({0, 32 - 4 * f, 2 * f, 32});
      }
      if (f >= 8) {
        reveal({16, 0, 2 * f + 15, 66 - 4 * f});
        reveal({16, 0, 2 * f + 16, 64 - 4 * f});
      }
      break;
    case dkLavaBelow: {
      const int left = f >= 9 || lavaLeft ? 16 - f : 8;
      reveal({left, 2 * f - 2, 49 - f, 2 * f - 1});
      reveal({left, 2 * f - 1, 49 - f, 2 * f});
      break;
    }
    default: {  // dkLavaAbove
      const int left = f <= 8 || lavaLeft ? f : 8;
      reveal({left, 32 - 2 * f, f + 32, 33 - 2 * f});
      reveal({left, 33 - 2 * f, f + 32, 34 - 2 * f});
      break;
    }
  }
  g.BackFrameA.copyFrom(g.BlockBitmap, whole, x, y);
  g.BackFrameB.copyFrom(g.BlockBitmap, whole, x, y);
  // Beside the hero the block covers his nearest eight columns, down to a wall below right of the
  // lava; beyond the last row and column stands the border wall.
  const int pose = restingPose(g.Status.Facing);
  if ((kind == dkLavaLeft || kind == dkLavaRight) && pose >= 0) {
    const int h = n.wall(1, 1) ? 16 : 32;
    const Piece p = kind == dkLavaLeft ? Piece{{0, 0, 8, h}, {40, 0, 48, h}} : Piece{{24, 0, 32, h}, {0, 0, 8, h}};
    masked(g, g.ImageList1, pose, g.ImageList1, pose + 1, {p});
  }
  g.FrameA.copyFrom(g.BlockBitmap, whole, x, y);
  g.FrameB.copyFrom(g.BlockBitmap, whole, x, y);
}

}  // namespace q
