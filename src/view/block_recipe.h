#pragma once
// A block that is built once for each layer (a cell, a door, a wall in its frames) is mostly
// built the same way in all of them: only the hero and the objects' second pictures tell the
// layers apart. Its drawings are first written down for every layer, then drawn with what the
// layers share drawn once.
#include <array>

#include "state/game.h"

namespace q {

class BlockRecipe {
 public:
  // A piece of `picture` copied plain from `from` onto the block's `to`, or composed through
  // `mask` (both read at `from`) when there is one.
  struct Step {
    const qp::Picture* picture;
    const qp::Picture* mask;
    qp::Rect from, to;
    bool operator==(const Step&) const = default;
  };

  void copy(const qp::Picture& picture, const qp::Rect& from, const qp::Rect& to) { add({&picture, nullptr, from, to}); }
  void compose(const qp::Picture& picture, const qp::Picture& mask, const qp::Rect& from, const qp::Rect& to) {
    add({&picture, &mask, from, to});
  }
  // A drawing that writes more than the block, which only drawing it at once gets right.
  void unwritable() { writable_ = false; }
  // The block's first steps cover it whole, so what it held before does not show.
  void coverWhole() { covered_ = true; }

  // Drawable from its steps alone.
  bool drawable() const { return writable_ && covered_; }
  int size() const { return count_; }
  const Step& step(int k) const { return steps_[static_cast<size_t>(k)]; }
  // The steps this recipe and o begin with alike.
  int commonStart(const BlockRecipe& o) const;

 private:
  void add(const Step& s) {
    if (count_ == kMost) writable_ = false;
    else steps_[static_cast<size_t>(count_++)] = s;
  }
  static constexpr int kMost = 56;
  std::array<Step, kMost> steps_;
  int count_ = 0;
  bool writable_ = true, covered_ = false;
};

// The piece composed into BlockBitmap as `overlay` does it, or written into the recipe when there
// is one; the registers are set alike either way.
void overlayStep(TQel3DKx& g, BlockRecipe* recipe, const qp::Picture* picture, const qp::Picture* mask,
                 const qp::Rect& piece, const qp::Rect& place);
// src's `from` copied plain onto BlockBitmap's `to`, or written into the recipe.
void copyStep(TQel3DKx& g, BlockRecipe* recipe, const qp::Picture& src, const qp::Rect& from, const qp::Rect& to);

// For each k < n the w x h block of recipes[k] drawn in BlockBitmap and copied into layers[k] at
// (x, y), as drawing them one after another does; BlockBitmap ends holding the last one. The
// recipes' sources must not be among the layers written before they are read. False, and
// nothing drawn, when a recipe is not drawable from its steps.
bool drawShared(TQel3DKx& g, const BlockRecipe* recipes, qp::Picture* const* layers, int n, int x, int y, int w,
                int h);
// Off, drawShared draws nothing and every block is drawn at once: what the shared drawing must
// give, for the tests to compare.
void shareBlocks(bool on);

}  // namespace q
