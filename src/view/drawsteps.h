#pragma once
// The script steps that draw by themselves: a cell, a sprite frame, a fight frame, the title.
#include "state/game.h"

namespace q {

void drawSetCell(TQel3DKx& g);        // kind 6
void drawSpriteFrame(TQel3DKx& g);    // kind 9
void drawBigFightFrame(TQel3DKx& g);  // kind 14
void drawSetCellHero(TQel3DKx& g);    // kind 18
void drawTitleScreen(TQel3DKx& g);    // sub-command 7

}  // namespace q
