#include "encounters/items.h"

namespace q {

// The item cursor and item use come with the items.
void itemichiwork(TQel3DKx&, int) {}
void useItemAtCursor(TQel3DKx&) {}

}  // namespace q
