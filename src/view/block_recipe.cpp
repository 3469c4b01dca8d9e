#include "view/block_recipe.h"

#include "view/floor_picture.h"

namespace q {

int BlockRecipe::commonStart(const BlockRecipe& o) const {
  int k = 0;
  while (k < count_ && k < o.count_ && steps_[static_cast<size_t>(k)] == o.steps_[static_cast<size_t>(k)]) ++k;
  return k;
}

void overlayStep(TQel3DKx& g, BlockRecipe* recipe, const qp::Picture* picture, const qp::Picture* mask,
                 const qp::Rect& piece, const qp::Rect& place) {
  if (!recipe) {
    overlay(g, picture, mask, piece, place);
    return;
  }
  if (!picture || !mask) return;
  g.PieceRect = piece;
  g.PlaceRect = place;
  // What overlay draws through the scratch pictures a recipe does not hold.
  if (overlaysStraight(g, *picture, *mask, piece, place)) recipe->compose(*picture, *mask, piece, place);
  else recipe->unwritable();
}

void copyStep(TQel3DKx& g, BlockRecipe* recipe, const qp::Picture& src, const qp::Rect& from, const qp::Rect& to) {
  if (recipe) recipe->copy(src, from, to);
  else g.BlockBitmap.copyRect(to, src, from);
}

namespace {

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

// A step drawn into a picture whose block lies at `place`, cut to the block as BlockBitmap of
// the block's size would cut it. A stretched copy is left to the picture's own cutting: it is
// drawn only into BlockBitmap.
void runAt(qp::Picture& layer, const BlockRecipe::Step& s, const qp::Rect& place) {
  if (!s.mask && (s.from.width() != s.to.width() || s.from.height() != s.to.height())) {
    layer.copyRect({place.left + s.to.left, place.top + s.to.top, place.left + s.to.right, place.top + s.to.bottom},
                   *s.picture, s.from);
    return;
  }
  const qp::Rect to = qp::intersection(s.to, {0, 0, place.width(), place.height()});
  if (to.empty()) return;
  const int fx = s.from.left + to.left - s.to.left, fy = s.from.top + to.top - s.to.top;
  const qp::Rect at{place.left + to.left, place.top + to.top, place.left + to.right, place.top + to.bottom};
  if (s.mask) layer.compose(at, *s.picture, fx, fy, *s.mask, fx, fy, true);
  else layer.copyRect(at, *s.picture, {fx, fy, fx + to.width(), fy + to.height()});
}

// Whether the blocks can be drawn where they go, without BlockBitmap between, for the same
// layers: every block inside its layer, no step reading a layer, no copy stretched.
bool drawableInLayers(const BlockRecipe* recipes, qp::Picture* const* layers, int n, const qp::Rect& place) {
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
  const qp::Rect place{x, y, x + w, y + h}, whole{0, 0, w, h};
  // Drawn in the layers themselves, a recipe parting from another starts from that one's layer,
  // copied into its own at the point where they part. Drawn in BlockBitmap, it starts from the
  // block kept at that point, and BlockBitmap must end holding the last layer's block: the block
  // last drawn in full, or the one kept of the block the last layer copies.
  const bool inLayers = drawableInLayers(recipes, layers, n, place);
  int drawn = -1;
  for (int j = n - 1; j >= 0 && drawn < 0; --j)
    if (!same[j]) drawn = j;
  const int last = same[n - 1] ? from[n - 1] : n - 1;
  g.BlockBitmap.setSize(w, h);
  for (int j = 0; j < n; ++j) {
    if (same[j]) {
      layers[j]->copyRect(place, *layers[from[j]], place);
      continue;
    }
    qp::Picture& canvas = inLayers ? *layers[j] : g.BlockBitmap;
    const qp::Rect& where = inLayers ? place : whole;
    if (!inLayers && from[j] >= 0) canvas.copyRect(whole, kept(j), whole);
    const BlockRecipe& r = recipes[j];
    for (int k = from[j] >= 0 ? at[j] : 0;; ++k) {
      for (int later = j + 1; later < n; ++later) {
        if (same[later] || from[later] != j || at[later] != k) continue;
        if (inLayers) layers[later]->copyRect(place, canvas, place);
        else keep(later, canvas, whole);
      }
      if (k == r.size()) break;
      runAt(canvas, r.step(k), where);
    }
    if (inLayers) continue;
    if (j == last && last != drawn) keep(0, canvas, whole);
    layers[j]->copyFrom(canvas, whole, x, y);
  }
  if (inLayers) g.BlockBitmap.copyRect(whole, *layers[n - 1], place);
  else if (last != drawn) g.BlockBitmap.copyRect(whole, kept(0), whole);
  return true;
}

}  // namespace q
