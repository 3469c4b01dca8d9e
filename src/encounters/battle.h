#pragma once
// Battles: the outcome of a fight, the forecast of its damage, and the script that shows it.
#include "state/game.h"

namespace q {

void taisen(TQel3DKx& g);        // the cell fight against the monster in TargetCell
void taisen2(TQel3DKx& g);       // a scripted fight with the monster in the step's cell
void damecount(TQel3DKx& g);     // ImageSet := hero blows from RoundLife
void damecount2(TQel3DKx& g);    // the same with the hero's blow doubled
void ydamecount(TQel3DKx& g);    // ImageSet := monster blows from RoundLife
void obudameiji(TQel3DKx& g);    // the forecast's expected damage into BlockMode and ForecastText
void dameiji(TQel3DKx& g);       // expected damage of a cell fight
void dameiji2(TQel3DKx& g);      // expected damage of a scripted fight
void monswork(TQel3DKx& g);      // MonsterName for MonsterKind

}  // namespace q
