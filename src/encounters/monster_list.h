#pragma once
// The monster panel and the monster list with its forecast.
#include "state/game.h"

namespace q {

void monshyouji(TQel3DKx& g);  // the monster panel for MonsterKind

}  // namespace q
