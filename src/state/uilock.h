#pragma once
// The lock of the user interface while a script runs, and starting a pushed script.
#include "state/game.h"

namespace q {

void timer2on(TQel3DKx& g);  // starts a pushed script: the interface locked, Timer2 on
void itemdel(TQel3DKx& g);   // locks the user interface
void itemlive(TQel3DKx& g);  // unlocks it according to what the hero holds

}  // namespace q
