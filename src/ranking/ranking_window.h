#pragma once
// The ranking window.
#include "state/game.h"

namespace q {

// After the fairy's rating in the first lap: the ranking window, modal; the interpreter goes on
// when it closes.
void rankingAfterFairy(TQel3DKx& g);

}  // namespace q
