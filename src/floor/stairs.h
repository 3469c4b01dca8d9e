#pragma once
// The stairs: up and down a floor, and the hero turned away from them on arrival.
#include "state/game.h"

namespace q {

void kaidanup(TQel3DKx& g);         // up the stairs: the next floor, the hero placed, redrawn
void kaidandown(TQel3DKx& g);       // down the stairs
void kaidanupcheck(TQel3DKx& g);    // faces the hero away from the stairs down beside him
void kaidandowncheck(TQel3DKx& g);  // faces the hero away from the stairs up beside him

}  // namespace q
