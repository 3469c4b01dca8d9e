#include "state/engine.h"

namespace q {

// The prison opening and the idle clock land with the opening issue; until then they do nothing.
void openning31(TQel3DKx&) {}
void Timer1Timer(TQel3DKx&) {}

}  // namespace q
