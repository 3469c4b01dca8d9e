#pragma once
// The merchants, the old men and the thief.
#include "state/game.h"

namespace q {

void syounin(TQel3DKx& g);  // a merchant's offer
void roujin(TQel3DKx& g);   // an old man
void touzoku(TQel3DKx& g);  // the thief

}  // namespace q
