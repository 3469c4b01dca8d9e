#include "floor/floor.h"

namespace q {

// Each of these does nothing yet: its work lands with the movement and floor-event issues.
void idou(TQel3DKx&) {}
void turnmodosu(TQel3DKx&) {}
void turnwork(TQel3DKx&) {}
void turnichi(TQel3DKx& g, int cell) { g.Status.TurnCell = cell; }  // unturned until turning lands
void moncheck(TQel3DKx&) {}

}  // namespace q
