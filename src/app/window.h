#pragma once
// The main window on the desktop: the game's form shown by the Qt host, its keys and presses
// handed to the game's handlers, its menu bar in the form's order.
#include "platform/qt/qt_host.h"
#include "state/game.h"

namespace q {

void openMainWindow(qp::QtHost& host, TQel3DKx& game);

}  // namespace q
