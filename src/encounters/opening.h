#pragma once
// The opening: the capture on floor 3, the title and the prison of floor 2.
#include "state/game.h"

namespace q {

void openning2(TQel3DKx& g);   // the capture on floor 3, the title and the opening pictures
void openning31(TQel3DKx& g);  // the prison of floor 2, where play begins

}  // namespace q
