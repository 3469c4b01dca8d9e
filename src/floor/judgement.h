#pragma once
// The judgement of the cell ahead: what the hero's move meets, and what it does.
#include "state/game.h"

namespace q {

void handan(TQel3DKx& g);  // for TargetCell, from HeroCell in MoveDirection

}  // namespace q
