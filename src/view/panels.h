#pragma once
// The side panels: values, equipment, items, keys and the status line.
#include "state/game.h"

namespace q {

void disp(TQel3DKx& g);         // status panels and status line
void keydisplay(TQel3DKx& g);   // the key panel
void itemdisp(TQel3DKx& g);     // equipment and item icons
void showPanels(TQel3DKx& g);   // the four side panels shown with their keys and items drawn

}  // namespace q
