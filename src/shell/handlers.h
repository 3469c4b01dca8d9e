#pragma once
// The handlers of the main window's controls and menu commands.
#include "state/game.h"

namespace q {

void connectHandlers(TQel3DKx& g);

}  // namespace q
