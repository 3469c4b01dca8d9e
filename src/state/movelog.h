#pragma once
// Recording the player's moves into the move log.
#include "state/game.h"

namespace q {

void keystackin(TQel3DKx& g);              // appends MoveCode while the orb of the hero records
void appendAnswer(TQel3DKx& g, int code);  // a merchant's or altar's answer, logged whatever the orb

}  // namespace q
