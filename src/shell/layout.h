#pragma once
// Where every control of the main window sits.
#include "state/game.h"

namespace q {

void layoutMainForm(TQel3DKx& g);  // every control's place and size, and what starts hidden

}  // namespace q
