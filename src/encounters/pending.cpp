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
void openning9(TQel3DKx&) {}
void banpaiawork(TQel3DKx&) {}

}  // namespace q
