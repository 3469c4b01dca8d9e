#include "encounters/encounters.h"

namespace q {

// Each of these does nothing yet: its work lands with the battle, character and cut-scene issues.
void zyouout(TQel3DKx&) {}
void taisen2(TQel3DKx&) {}
void zenolivework(TQel3DKx&) {}
void madoushi2(TQel3DKx&) {}
void openning9(TQel3DKx&) {}
void banpaiawork(TQel3DKx&) {}
void monshyouji(TQel3DKx&) {}

}  // namespace q
