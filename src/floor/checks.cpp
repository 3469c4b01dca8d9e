#include "floor/checks.h"

namespace q {

// Nothing is checked yet: the checks come with the floor scenes.
void doorcheck(TQel3DKx&) {}
void moncheck(TQel3DKx&) {}

}  // namespace q
