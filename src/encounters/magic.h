#pragma once
// The magic attacks on the hero after a step: a magician's spell and the sergeants' pincer.
#include "state/game.h"

namespace q {

void mazyutu1(TQel3DKx& g);   // a magician's spell on the hero
void madoushi1(TQel3DKx& g);  // the Magic Sergeants' pincer attack

}  // namespace q
