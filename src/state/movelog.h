#pragma once
// Recording the player's moves into the move log.
#include "state/game.h"

namespace q {

// The codes of the move log, one a recorded action.
enum TActionCode : int {
  acStepUp = 1,
  acStepLeft = 2,
  acStepRight = 3,
  acStepDown = 4,
  acMerchantDeal = 5,
  acAltarLife = 6,
  acAltarOffense = 7,
  acAltarDefense = 8,
  acTurnRight = 9,
  acTurnLeft = 10,
  acUseMagicElixir = 15,
  acUseMagicMattock = 16,
  acUseDestructibleBall = 17,
  acUseWarpStaff = 18,
  acUseWingUp = 19,
  acUseWingDown = 20,
  acUseSnowCrystal = 22,
  acUseMagicKey = 23,
  acUseSuperMagicMattock = 24,
  acFlightBase = 50,  // + the floor landed on; negative for the second arrival side
};

// Appends MoveCode while the orb of the hero records; true when the log took it as a code of its own.
bool keystackin(TQel3DKx& g);
void appendAnswer(TQel3DKx& g, int code);  // a merchant's or altar's answer, logged whatever the orb

}  // namespace q
