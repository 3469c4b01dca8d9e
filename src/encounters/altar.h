#pragma once
// The altar: the price of an offering, what each of its choices gives, and the four choice buttons.
#include <cstdint>
#include <string>

#include "state/game.h"

namespace q {

// The price of the next offering after `offerings` made: 20, 40, 80, 140, 220 ... gold, in every lap.
int32_t altarPrice(int32_t offerings);
// What the offering `code` (acAltarLife, acAltarOffense or acAltarDefense) gives now: the life
// grows with the offerings made, offense and defense with the floor, all with the lap.
int32_t altarGain(const TStatusBlock& s, int code);
// The offering `code` paid at `price`: one more offering, the gold taken and the value raised.
// Returns the gain.
int32_t makeOffering(TStatusBlock& s, int code, int32_t price);
// The status line after the offering `code` gave `gain`: "Life 100 points up!".
std::string offeringText(const TQel3DKx& g, int code, int32_t gain);

void Button39Click(TQel3DKx& g);  // the altar's choice of life
void Button40Click(TQel3DKx& g);  // of offense
void Button41Click(TQel3DKx& g);  // of defense
void Button42Click(TQel3DKx& g);  // no offering after all

}  // namespace q
