#pragma once
// A monster sliding one cell in a scripted scene.
#include "state/game.h"

namespace q {

void monidou(TQel3DKx& g);  // the step on top: the walker from Arg1 to Arg2

}  // namespace q
