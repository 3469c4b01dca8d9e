#pragma once
// The hero's walk to the next cell, and the notices of what stands beside him.
#include "state/game.h"

namespace q {

void idou(TQel3DKx& g);  // the hero walks one cell to TargetCell
void mmes(TQel3DKx& g);  // StatusCode := the notice for the cell in MaskIndex

// The hero's neighbours in the order every check looks at them: up, left, right, down; f(cell, side).
template <class F>
void eachNeighbour(const TStatusBlock& s, F&& f) {
  const int h = s.heroCell();
  if (s.HeroY >= 1) f(h - 11, 0);
  if (s.HeroX >= 1) f(h - 1, 1);
  if (s.HeroX <= 9) f(h + 1, 2);
  if (s.HeroY <= 9) f(h + 11, 3);
}

}  // namespace q
