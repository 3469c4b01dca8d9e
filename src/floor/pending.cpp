#include "floor/floor.h"

namespace q {

// Until the hero's step lands, a step only moves his position; no walk is drawn and no check
// after the step runs.
void idou(TQel3DKx& g) {
  g.Status.HeroX = g.TargetCell % 11;
  g.Status.HeroY = g.TargetCell / 11;
  g.HeroCell = g.TargetCell;
}

// Each of these does nothing yet: its work lands with the stairs, turning and floor-event issues.
void kaidanup(TQel3DKx&) {}
void kaidandown(TQel3DKx&) {}
void turnmodosu(TQel3DKx&) {}
void turnwork(TQel3DKx&) {}
void turnichi(TQel3DKx& g, int cell) { g.Status.TurnCell = cell; }  // unturned until turning lands
void mevent(TQel3DKx&) {}
void ichicheck(TQel3DKx&) {}
void doorcheck(TQel3DKx&) {}
void moncheck(TQel3DKx&) {}

}  // namespace q
