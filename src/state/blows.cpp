#include "state/blows.h"

namespace q {

Foe foe(const TQel3DKx& g) {
  const TMonsterStats& m = g.MonsterTable[static_cast<size_t>(g.MonsterKind)];
  const int64_t lap = g.Status.Lap + 1;
  return {m.Life * lap, m.Offense * lap, m.Defense * lap, m.Gold};
}

// Held as the item panel shows it: the slot is 1. The outcome a fight foresees and the blows its
// script deals then count the same.
bool doubledBlow(const TQel3DKx& g) {
  const int k = g.MonsterKind;
  return ((k == 12 || k == 13 || k == 17) && itemHeld(itCross, g.Status.Items[itCross])) ||
         (k == 19 && itemHeld(itDragonSlayer, g.Status.Items[itDragonSlayer]));
}

}  // namespace q
