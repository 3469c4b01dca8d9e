#pragma once
// The hero's pictures: standing in both frames, one picture composed, the frames of a walk.
#include "state/game.h"

namespace q {

void yusyahyouji(TQel3DKx& g);  // one hero picture composed with the registers
void yusyahyouji1(TQel3DKx& g); // the hero's standing pictures in both frames
void yusyaidou(TQel3DKx& g);    // one walking frame, MaskIndex pixels along the way from DrawX, DrawY
// The hero's standing picture for Facing (its mask is the next one), or -1 when he faces nowhere.
int restingPose(int facing);

}  // namespace q
