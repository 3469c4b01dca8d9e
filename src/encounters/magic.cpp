#include "encounters/magic.h"

namespace q {

// No magic is cast yet.
void mazyutu1(TQel3DKx&) {}
void madoushi1(TQel3DKx&) {}

}  // namespace q
