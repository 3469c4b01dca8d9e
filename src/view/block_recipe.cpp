#include "view/block_recipe.h"

#include <algorithm>

#include "view/floor_picture.h"

namespace q {

int BlockRecipe::commonStart(const BlockRecipe& o) const {
  int k = 0;
  while (k < count_ && k < o.count_ && steps_[static_cast<size_t>(k)] == o.steps_[static_cast<size_t>(k)]) ++k;
  return k;
}

namespace {
bool inside(const qp::Rect& r, const qp::Picture& p) {
  return r.left >= 0 && r.top >= 0 && r.right <= p.width() && r.bottom <= p.height() && !r.empty();
}
}  // namespace

void overlayStep(TQel3DKx& g, BlockRecipe* recipe, const qp::Picture* picture, const qp::Picture* mask,
                 const qp::Rect& piece, const qp::Rect& place) {
  if (!recipe) {
    overlay(g, picture, mask, piece, place);
    return;
  }
  if (!picture || !mask) return;
  g.PieceRect = piece;
  g.PlaceRect = place;
  // overlay's own condition for composing straight from the lists; otherwise it goes through the
  // scratch pictures, which a recipe does not hold.
  if (piece.width() == place.width() && piece.height() == place.height() && inside(piece, *picture) &&
      inside(piece, *mask) && inside(piece, g.ImageBitmap) && inside(piece, g.MaskBitmap))
    recipe->compose(*picture, *mask, piece, place);
  else
    recipe->unwritable();
}

void copyStep(TQel3DKx& g, BlockRecipe* recipe, const qp::Picture& src, const qp::Rect& from, const qp::Rect& to) {
  if (recipe) recipe->copy(src, from, to);
  else g.BlockBitmap.copyRect(to, src, from);
}

namespace {

void run(qp::Picture& block, const BlockRecipe::Step& s) {
  if (s.mask) block.compose(s.to, *s.picture, s.from.left, s.from.top, *s.mask, s.from.left, s.from.top, true);
  else block.copyRect(s.to, *s.picture, s.from);
}

// BlockBitmap's pictures at the points where a later recipe parts from an earlier one.
qp::Picture& kept(int k) {
  static qp::Picture pictures[8];
  return pictures[k];
}

void keep(int k, const qp::Picture& block, const qp::Rect& whole) {
  qp::Picture& p = kept(k);
  p.setSizeToDrawOver(whole.right, whole.bottom);
  p.copyRect(whole, block, whole);
}

bool sharing = true;

qp::Rect meet(const qp::Rect& a, const qp::Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// A step drawn straight into a layer whose block lies at `place`, cut to the block as BlockBitmap
// would cut it.
void runAt(qp::Picture& layer, const BlockRecipe::Step& s, const qp::Rect& place) {
  const qp::Rect to = meet(s.to, {0, 0, place.width(), place.height()});
  if (to.empty()) return;
  const int fx = s.from.left + to.left - s.to.left, fy = s.from.top + to.top - s.to.top;
  const qp::Rect at{place.left + to.left, place.top + to.top, place.left + to.right, place.top + to.bottom};
  if (s.mask) layer.compose(at, *s.picture, fx, fy, *s.mask, fx, fy, true);
  else layer.copyRect(at, *s.picture, {fx, fy, fx + to.width(), fy + to.height()});
}

// The blocks drawn where they go, without BlockBitmap between, when that gives the same layers:
// every block inside its layer, no step reading a layer, no copy stretched. The recipe parting
// from another starts from that one's layer, copied into its own at the point where they part.
bool drawInLayers(TQel3DKx& g, const BlockRecipe* recipes, qp::Picture* const* layers, int n, const qp::Rect& place,
                  const int* from, const int* at, const bool* same) {
  for (int j = 0; j < n; ++j) {
    const qp::Picture& l = *layers[j];
    if (place.left < 0 || place.top < 0 || place.right > l.width() || place.bottom > l.height()) return false;
    for (int k = 0; k < recipes[j].size(); ++k) {
      const BlockRecipe::Step& s = recipes[j].step(k);
      if (!s.mask && (s.from.width() != s.to.width() || s.from.height() != s.to.height())) return false;
      for (int i = 0; i < n; ++i)
        if (s.picture == layers[i] || s.mask == layers[i]) return false;
    }
  }
  for (int j = 0; j < n; ++j) {
    if (same[j]) {
      layers[j]->copyRect(place, *layers[from[j]], place);
      continue;
    }
    const BlockRecipe& r = recipes[j];
    for (int k = from[j] >= 0 ? at[j] : 0;; ++k) {
      for (int later = j + 1; later < n; ++later)
        if (!same[later] && from[later] == j && at[later] == k) layers[later]->copyRect(place, *layers[j], place);
      if (k == r.size()) break;
      runAt(*layers[j], r.step(k), place);
    }
  }
  const qp::Rect whole{0, 0, place.width(), place.height()};
  g.BlockBitmap.setSize(whole.right, whole.bottom);
  g.BlockBitmap.copyRect(whole, *layers[n - 1], place);
  return true;
}

}  // namespace

void shareBlocks(bool on) { sharing = on; }

bool drawShared(TQel3DKx& g, const BlockRecipe* recipes, qp::Picture* const* layers, int n, int x, int y, int w,
                int h) {
  constexpr int kMost = 8;
  if (!sharing || n < 1 || n > kMost) return false;
  for (int k = 0; k < n; ++k)
    if (!recipes[k].drawable()) return false;
  // Each recipe goes on from the earliest one it begins with longest alike: from the block that
  // one had at that point, or, alike to the end, from its layer.
  int from[kMost], at[kMost];
  bool same[kMost];
  for (int j = 0; j < n; ++j) {
    from[j] = -1;
    at[j] = 0;
    for (int i = 0; i < j; ++i)
      if (const int c = recipes[i].commonStart(recipes[j]); c > at[j]) {
        from[j] = i;
        at[j] = c;
      }
    same[j] = from[j] >= 0 && at[j] == recipes[j].size() && at[j] == recipes[from[j]].size();
  }
  const qp::Rect whole{0, 0, w, h};
  if (drawInLayers(g, recipes, layers, n, {x, y, x + w, y + h}, from, at, same)) return true;
  // The block last drawn in full, and the one the last layer gets.
  int drawn = -1;
  for (int j = n - 1; j >= 0 && drawn < 0; --j)
    if (!same[j]) drawn = j;
  const int last = same[n - 1] ? from[n - 1] : n - 1;
  g.BlockBitmap.setSize(w, h);
  for (int j = 0; j < n; ++j) {
    if (same[j]) {
      layers[j]->copyRect({x, y, x + w, y + h}, *layers[from[j]], {x, y, x + w, y + h});
      continue;
    }
    int k = 0;
    if (from[j] >= 0) {
      g.BlockBitmap.copyRect(whole, kept(j), whole);
      k = at[j];
    }
    const BlockRecipe& r = recipes[j];
    for (;; ++k) {
      for (int later = j + 1; later < n; ++later)
        if (!same[later] && from[later] == j && at[later] == k) keep(later, g.BlockBitmap, whole);
      if (k == r.size()) break;
      run(g.BlockBitmap, r.step(k));
    }
    if (j == last && last != drawn) keep(0, g.BlockBitmap, whole);
    layers[j]->copyFrom(g.BlockBitmap, whole, x, y);
  }
  if (last != drawn) g.BlockBitmap.copyRect(whole, kept(0), whole);
  return true;
}

}  // namespace q
