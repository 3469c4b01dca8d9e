#include "encounters/encounters.h"

namespace q {

// Each of these does nothing yet: its work lands with the character, message-window and
// cut-scene issues.
void monshyouji(TQel3DKx&) {}
void syounin(TQel3DKx&) {}
void roujin(TQel3DKx&) {}
void touzoku(TQel3DKx&) {}
void yousei(TQel3DKx&) {}
void mazyutu1(TQel3DKx&) {}
void madoushi1(TQel3DKx&) {}

// The item cursor, item use and the ending land with their issues; until then they do nothing.
void itemichiwork(TQel3DKx&, int) {}
void useItemAtCursor(TQel3DKx&) {}
void append(TQel3DKx&) {}

}  // namespace q
