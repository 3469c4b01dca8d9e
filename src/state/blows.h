#pragma once
// The blows of a fight against the monster of MonsterKind, in this lap.
#include "state/game.h"
#include <algorithm>
#include <cstdint>

namespace q {

// The monster's values in this lap (Lap + 1 times its table's); MonsterKind must be a kind.
struct Foe {
  int64_t life, offense, defense, gold;
};
Foe foe(const TQel3DKx& g);
// The cross against the undead (kinds 12, 13, 17) and the dragon slayer against the dragon (19)
// double the hero's offense while held.
bool doubledBlow(const TQel3DKx& g);
// What one blow of the hero would take from the monster: not above 0 means it cannot hurt it.
inline int64_t heroHit(const TQel3DKx& g, const Foe& m, bool doubled) {
  return int64_t{g.Status.Offense} * (doubled ? 2 : 1) - m.defense;
}
// What one blow of the monster takes from the hero.
inline int64_t monsterHit(const TQel3DKx& g, const Foe& m) { return std::max<int64_t>(0, m.offense - g.Status.Defense); }

}  // namespace q
