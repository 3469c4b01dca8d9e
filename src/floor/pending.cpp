#include "floor/floor.h"

namespace q {

// Each of these does nothing yet: its work lands with the floor-event issue.
void ichicheck(TQel3DKx&) {}
void doorcheck(TQel3DKx&) {}
void moncheck(TQel3DKx&) {}

}  // namespace q
