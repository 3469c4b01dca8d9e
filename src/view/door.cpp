#include "view/door.h"

#include "state/timer_pace.h"
#include "view/bars_walls_lava.h"
#include "view/block_recipe.h"
#include "view/floor_picture.h"
#include "view/present.h"

namespace q {

void doorstackin(TQel3DKx& g) {
  const TScriptEntry door = g.Script.topEntry();
  g.Script.at(g.Script.top) = {skPause, 0, 16};
  for (int frame = 15; frame >= 0; --frame) {
    g.Script.push(skDoorFrame, door.Arg1, door.Arg2);
    if (frame > 0) g.Script.push(skPause, 0, frame);
  }
}

namespace {

// The code a kind leaves in its cell; -1 for no kind.
int endCode(int kind, int current) {
  switch (kind) {
    case dkYellowDoor:
    case dkBlueDoor:
    case dkRedDoor: return current <= 10 ? ccFloor : current;
    case dkGateClose: return ccGate;
    case dkWallRise: return ccWall;
    default: return kind >= dkGateOpen && kind <= dkLavaAbove ? ccFloor : -1;
  }
}

// One frame of a key door or a gate, built block by block into the four frames.
class DoorFrame {
 public:
  DoorFrame(TQel3DKx& g, int cell, int kind, int frame)
      : g_(g), c_(g.cells()), cell_(cell), row_(cell / 11), col_(cell % 11), kind_(kind), f_(frame),
        hero_(g.Status.heroCell()), facing_(g.Status.Facing) {}

  void draw() {
    g_.ImageBitmap.setSize(32, 32);
    g_.MaskBitmap.setSize(32, 32);
    if (frontView(g_, cell_)) front();
    else side();
  }

 private:
  bool keyDoor() const { return kind_ <= dkRedDoor; }
  bool heroLayer(int mode) const { return mode == 2 || mode == 3; }

  // Piece `from` of a picture through its mask, placed at `to` in the block.
  void piece(const qp::PictureList& pic, int n, const qp::PictureList& mask, int m, qp::Rect from, qp::Rect to) {
    overlayStep(g_, recipe_, pic.tile(n), mask.tile(m), from, to);
  }
  void plain(int n, qp::Rect from, qp::Rect to) {
    if (const qp::Picture* p = g_.ImageList1.tile(n)) copyStep(g_, recipe_, *p, from, to);
  }
  // A layer's `from` into the block, which it covers whole when it lies inside the layer.
  void under(const qp::Picture& layer, qp::Rect from, qp::Rect to, bool whole = false) {
    copyStep(g_, recipe_, layer, from, to);
    if (recipe_ && whole && from.left >= 0 && from.top >= 0 && from.right <= layer.width() &&
        from.bottom <= layer.height())
      recipe_->coverWhole();
  }
  // The picture number of a neighbour's object, its second picture in the B-phase layers.
  int objectPicture(int code, bool phaseB) {
    g_.DrawCode = code;
    if (phaseB) imagework(g_);
    else g_.FrameOffset = 0;
    return code + g_.FrameOffset - 1;
  }
  void object(int code, bool phaseB, qp::Rect from, qp::Rect to) {
    const int n = objectPicture(code, phaseB);
    piece(g_.ImageList1, n, g_.ImageList3, n, from, to);
  }

  void front() {
    static constexpr int kModes[4] = {2, 0, 3, 1};
    qp::Picture* layers[4] = {&g_.FrameA, &g_.BackFrameA, &g_.FrameB, &g_.BackFrameB};
    const int x = g_.DrawX, y = g_.DrawY;
    // Written down for the four layers first; drawn at once only when the recipes cannot hold it.
    BlockRecipe recipes[4];
    for (int i = 0; i < 4; ++i) frontBlock(kModes[i], &recipes[i]);
    if (!drawShared(g_, recipes, layers, 4, x - 1, y - 2, 34, 36))
      for (int i = 0; i < 4; ++i) {
        frontBlock(kModes[i], nullptr);
        layers[i]->copyFrom(g_.BlockBitmap, {0, 0, 34, 36}, x - 1, y - 2);
      }
    g_.BlockBitmap.setSize(32, 32);
  }

  void frontBlock(int mode, BlockRecipe* recipe) {
    const int x = g_.DrawX, y = g_.DrawY;
    recipe_ = recipe;
    g_.BlockMode = mode;
    g_.BlockBitmap.setSize(34, 36);
    under(g_.FloorLayer, {x - 1, y - 2, x + 33, y + 34}, {0, 0, 34, 36}, true);
    // The puzzle door of floor 39 opens on the item put into its cell.
    if (keyDoor() && g_.Status.Floor39Door == 1) {
      if (recipe_) recipe_->unwritable();
      else g_.ImageList1.drawTransparent(g_.BlockBitmap, 1, 2, c_[cell_] - 1);
    }
    above(mode);
    doorPieces();
    below(mode);
    walls();
    belowRight(mode);
    if (keyDoor() && heroLayer(mode) && g_.Status.Floor == 39) {
      if (facing_ == fcUp && cell_ == hero_ + 11)
        piece(g_.ImageList1, 245, g_.ImageList1, 246, {0, 30, 16, 32}, {17, 0, 33, 2});
      if (facing_ == fcDown && cell_ + 11 == hero_)
        piece(g_.ImageList1, 221, g_.ImageList1, 222, {16, 0, 32, 2}, {0, 34, 16, 36});
    }
    recipe_ = nullptr;
  }

  // The lowest rows of the hero or the object above reach into the block's top.
  void above(int mode) {
    const bool phaseB = mode == 1 || mode == 3;
    if (kind_ == dkGateClose) {
      if (heroLayer(mode) && cell_ - 11 == hero_)
        piece(g_.ImageList1, facing_ * 8 + 213, g_.ImageList1, facing_ * 8 + 214, {0, 30, 16, 32}, {17, 0, 33, 2});
      else if (row_ != 0) objectAbove(phaseB);
      return;
    }
    if (facing_ == fcDown && heroLayer(mode) && cell_ - 11 == hero_)
      piece(g_.ImageList1, 221, g_.ImageList1, 222, {0, 30, 16, 32}, {17, 0, 33, 2});
    else if (facing_ == fcUp && row_ != 0) objectAbove(phaseB);
  }
  void objectAbove(bool phaseB) {
    const int code = c_[cell_ - 11];
    if (code >= 1 && code <= 4) {
      plain(objectPicture(code, phaseB), {0, 28, 16, 32}, {17, 0, 33, 4});
      return;
    }
    if (keyDoor() && code == ccLava) plain(objectPicture(code, phaseB), {24, 30, 32, 32}, {9, 0, 17, 2});
    object(code, phaseB, {0, 30, 16, 32}, {17, 0, 33, 2});
  }

  // Three slabs give the door its thickness; each half (or quarter of the gate) slides outward.
  void doorPieces() {
    static constexpr int kSlabs[3][2] = {{2, 0}, {1, 2}, {0, 4}};
    const int f = f_;
    const qp::PictureList& l = g_.ImageList1;
    for (const auto& s : kSlabs) {
      const int ox = s[0], oy = s[1];
      if (keyDoor()) {
        if (f == 16) return;
        piece(l, kind_ - 1, l, 214, {f, 0, 16, 32}, {ox, oy, ox + 16 - f, oy + 32});
        piece(l, kind_ - 1, l, 214, {16, 0, 32 - f, 32}, {ox + 16 + f, oy, ox + 32, oy + 32});
      } else if (kind_ == dkGateOpen) {
        if (f == 16) return;
        piece(l, 3, l, 214, {f, f, 16, 16}, {ox, oy, ox + 16 - f, oy + 16 - f});
        piece(l, 3, l, 214, {16, f, 32 - f, 16}, {ox + 16 + f, oy, ox + 32, oy + 16 - f});
        piece(l, 3, l, 214, {f, 16, 16, 32 - f}, {ox, oy + 16 + f, ox + 16 - f, oy + 32});
        piece(l, 3, l, 214, {16, 16, 32 - f, 32 - f}, {ox + 16 + f, oy + 16 + f, ox + 32, oy + 32});
      } else {  // the gate closing: the opening played backwards
        piece(l, 3, l, 214, {16 - f, 16 - f, 16, 16}, {ox, oy, ox + f, oy + f});
        piece(l, 3, l, 214, {16, 16 - f, 16 + f, 16}, {ox + 32 - f, oy, ox + 32, oy + f});
        piece(l, 3, l, 214, {16 - f, 16, 16, 16 + f}, {ox, oy + 32 - f, ox + f, oy + 32});
        piece(l, 3, l, 214, {16, 16, 16 + f, 16 + f}, {ox + 32 - f, oy + 32 - f, ox + 32, oy + 32});
      }
    }
  }

  // The top rows of the object or the hero below lie over the block's bottom.
  void below(int mode) {
    const bool phaseB = mode == 1;
    const bool heroBelow = facing_ == fcUp && heroLayer(mode) && cell_ + 11 == hero_;
    const int code = row_ != 10 ? c_[cell_ + 11] : 0;
    if (kind_ == dkGateClose) {
      if (heroBelow) piece(g_.ImageList1, 245, g_.ImageList1, 246, {15, 0, 32, 2}, {0, 34, 17, 36});
      if (row_ != 10 && code > 10) object(code, phaseB, {15, 0, 32, 2}, {0, 34, 17, 36});
      return;
    }
    if (facing_ == fcDown && row_ != 10 && (kind_ == dkGateOpen || code > 10 || code <= 5)) {
      if (code >= 1 && code <= 4) {
        const int n = objectPicture(code, phaseB);
        plain(n, {14, 0, 32, 2}, {0, 32, 18, 34});
        plain(n, {15, 0, 32, 2}, {0, 34, 17, 36});
      } else {
        object(code, phaseB, {15, 0, 32, 2}, {0, 34, 17, 36});
      }
    } else if (heroBelow) {
      piece(g_.ImageList1, 245, g_.ImageList1, 246, {15, 0, 32, 2}, {0, 34, 17, 36});
    }
  }

  // The walls right, below and below right stand in front of the door.
  void walls() {
    const qp::PictureList &l1 = g_.ImageList1, &l3 = g_.ImageList3;
    if (col_ == 10 || isWall(c_[cell_ + 1])) {
      piece(l3, 169, l3, 166, {0, 0, 32, 32}, {1, 2, 33, 34});
      piece(l1, 163, l3, 163, {0, 0, 25, 18}, {9, 18, 34, 36});
    }
    if (row_ == 10 || isWall(c_[cell_ + 11])) {
      if (keyDoor()) piece(l1, 162, l3, 162, {7, 0, 32, 18}, {0, 18, 25, 36});
      else piece(l3, 171, l3, 168, {0, 0, 32, 32}, {1, 2, 33, 34});
    }
    if (row_ == 10 || col_ == 10 || isWall(c_[cell_ + 12])) {
      piece(l3, 170, l3, 167, {0, 0, 32, 32}, {1, 2, 33, 34});
      piece(l1, 161, l3, 161, {7, 0, 32, 18}, {0, 18, 25, 36});
      piece(l1, 162, l3, 162, {0, 0, 9, 18}, {25, 18, 34, 36});
    }
  }

  // The block's right column comes from the floor layer; the object below right overlaps it.
  void belowRight(int mode) {
    const bool phaseB = mode == 1 || mode == 3;
    const int x = g_.DrawX, y = g_.DrawY;
    const bool objectThere = row_ != 10 && col_ != 10 && c_[cell_ + 12] >= 11;
    if (keyDoor()) {
      under(g_.FloorLayer, {x + 32, y - 2, x + 33, y + 34}, {33, 0, 34, 36});
      if (objectThere) object(c_[cell_ + 12], phaseB, {0, 0, 16, 2}, {18, 34, 34, 36});
      return;
    }
    if (objectThere) object(c_[cell_ + 12], phaseB, {0, 0, 16, 2}, {18, 34, 34, 36});
    const int h = objectThere ? 34 : 36;
    under(g_.FloorLayer, {x + 32, y - 2, x + 33, y - 2 + h}, {33, 0, 34, h});
  }

  // Edge on, the two halves shrink from their inner edges; the gate's right half also rises.
  void side() {
    const int x = g_.DrawX, y = g_.DrawY, f = f_, d = f / 2;
    const int n = kind_ + 47;
    auto halves = [&](auto left, auto right) {
      for (int o : {0, 2, 4})
        for (const auto& [from, to] : {left(o), right(o)}) piece(g_.ImageList4, n, g_.ImageList3, 172, from, to);
    };
    using Pair = std::pair<qp::Rect, qp::Rect>;
    if (keyDoor()) {
      qp::Picture* layers[4] = {&g_.FrameA, &g_.FrameB, &g_.BackFrameA, &g_.BackFrameB};
      // Each layer's block starts from its phase's back frame, which is written only after the
      // blocks that read it.
      auto block = [&](int i, BlockRecipe* recipe) {
        recipe_ = recipe;
        g_.BlockMode = i + 1;
        const qp::Picture& back = i == 0 || i == 2 ? g_.BackFrameA : g_.BackFrameB;
        g_.BlockBitmap.setSize(20, 32);
        under(back, {x + 6, y - 16, x + 26, y + 16}, {0, 0, 20, 32}, true);
        under(g_.FloorLayer, {x + 8, y - 16, x + 26, y + 16}, {2, 0, 20, 32});
        under(g_.FloorLayer, {x + 6, y + 12, x + 8, y + 16}, {0, 28, 2, 32});
        halves([&](int o) { return Pair{{8, 0, 16 - d, 32}, {o, 0, o + 8 - d, 32}}; },
               [&](int o) { return Pair{{16 + d, 0, 24, 32}, {o + 8 + d, 0, o + 16, 32}}; });
        recipe_ = nullptr;
      };
      BlockRecipe recipes[4];
      for (int i = 0; i < 4; ++i) block(i, &recipes[i]);
      if (!drawShared(g_, recipes, layers, 4, x + 6, y - 16, 20, 32))
        for (int i = 0; i < 4; ++i) {
          block(i, nullptr);
          layers[i]->copyFrom(g_.BlockBitmap, {0, 0, 20, 32}, x + 6, y - 16);
        }
    } else {
      const bool opening = kind_ == dkGateOpen;
      const int w = opening ? 20 : 18, left = opening ? x + 6 : x + 8;
      g_.BlockBitmap.setSize(w, 32);
      g_.BlockBitmap.copyRect({0, 0, w, 32}, g_.FloorLayer, {left, y - 16, left + w, y + 16});
      if (opening) {
        halves([&](int o) { return Pair{{8, 0, 16 - d, 32}, {o, 0, o + 8 - d, 32}}; },
               [&](int o) { return Pair{{16 + d, 2 * f, 24, 32}, {o + 8 + d, 0, o + 16, 32 - 2 * f}}; });
      } else {
        const int e = (16 - f) / 2;
        halves([&](int o) { return Pair{{8, 0, 16 - e, 32}, {o, 0, o + 8 - e, 32}}; },
               [&](int o) { return Pair{{16 + e, 0, 24, 2 * f}, {o + 8 + e, 0, o + 16, 2 * f}}; });
      }
      for (qp::Picture* layer : {&g_.FrameA, &g_.FrameB, &g_.BackFrameA, &g_.BackFrameB})
        layer->copyFrom(g_.BlockBitmap, {0, 0, w, 32}, left, y - 16);
    }
    g_.BlockBitmap.setSize(32, 32);
  }

  TQel3DKx& g_;
  const uint8_t* c_;
  int cell_, row_, col_, kind_, f_, hero_, facing_;
  BlockRecipe* recipe_ = nullptr;  // where the block's drawings go instead of BlockBitmap
};

}  // namespace

void dooropen(TQel3DKx& g) {
  const TScriptEntry door = g.Script.topEntry();
  const int kind = door.Arg2;
  if (endCode(kind, 0) < 0) return;
  uint8_t& cell = g.cells()[door.Arg1];
  // The bars are seen by the floor's quarter turns; turned any other way they show nothing.
  if (kind == dkPrisonBars && (g.Status.Rotation < 0 || g.Status.Rotation > 3)) {
    cell = static_cast<uint8_t>(endCode(kind, cell));
    return;
  }
  g.Timer2.setInterval(10);
  const int frame = g.Script.belowTop().Arg2;
  g.ImageIndex = frame;
  if (frame == 16) paceTimers(g);
  g.DrawX = anchorX(door.Arg1);
  g.DrawY = anchorY(door.Arg1);
  switch (kind) {
    case dkPrisonBars: barsFrame(g); break;
    case dkWallCollapse:
    case dkWallRise: wallFrame(g); break;
    case dkLavaLeft:
    case dkLavaRight:
    case dkLavaBelow:
    case dkLavaAbove: lavaFrame(g); break;
    default: DoorFrame(g, door.Arg1, kind, frame).draw(); break;
  }
  presentView(g, g.FrameA);
  cell = static_cast<uint8_t>(endCode(kind, cell));
}

}  // namespace q
