#pragma once
// The monster panel and the monster list with its forecast.
#include "state/game.h"

namespace q {

void monshyouji(TQel3DKx& g);    // the monster panel for MonsterKind
void img6work(TQel3DKx& g);      // opens the list of the current floor's monsters, while the orb records
void yousya(TQel3DKx& g);        // the kind in MaskIndex added as the next row, unless listed or full
void Timer5Timer(TQel3DKx& g);   // one blink of the list's pictures
void Button36Click(TQel3DKx& g); // OK of the list

}  // namespace q
