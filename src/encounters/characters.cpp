#include "encounters/characters.h"

namespace q {

// The merchants, old men and the thief do not talk yet.
void syounin(TQel3DKx&) {}
void roujin(TQel3DKx&) {}
void touzoku(TQel3DKx&) {}

}  // namespace q
