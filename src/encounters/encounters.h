#pragma once
// Battles, characters, the message window, the opening and ending pictures.
#include "state/game.h"

namespace q {

// Battles.
void taisen(TQel3DKx& g);        // the cell fight against the monster in TargetCell
void taisen2(TQel3DKx& g);       // a scripted fight with the monster in the step's cell
void damecount(TQel3DKx& g);     // ImageSet := hero blows from RoundLife
void damecount2(TQel3DKx& g);    // the same with the hero's blow doubled
void ydamecount(TQel3DKx& g);    // ImageSet := monster blows from RoundLife
void obudameiji(TQel3DKx& g);    // the forecast's expected damage into BlockMode and ForecastText
void dameiji(TQel3DKx& g);       // expected damage of a cell fight
void dameiji2(TQel3DKx& g);      // expected damage of a scripted fight
void monswork(TQel3DKx& g);      // MonsterName for MonsterKind
void monshyouji(TQel3DKx& g);    // the monster panel for MonsterKind

// Characters and the message window.
void zyouout(TQel3DKx& g);       // opens the message window for DialogState
void Button1Click(TQel3DKx& g);  // OK of the message window
void Button2Click(TQel3DKx& g);  // Yes
void Button7Click(TQel3DKx& g);  // No
// A merchant's deal taken: the price paid, the offer marked done, the goods given.
void takeDeal(TStatusBlock& s, int deal, int32_t price);
void syounin(TQel3DKx& g);       // a merchant's offer
void roujin(TQel3DKx& g);        // an old man
void touzoku(TQel3DKx& g);       // the thief
void yousei(TQel3DKx& g);        // the fairy
void mazyutu1(TQel3DKx& g);      // a magician's spell on the hero
void madoushi1(TQel3DKx& g);     // the Magic Sergeants' pincer attack
void zenolivework(TQel3DKx& g);  // Zeno wiped in at the cell in ImageIndex
void madoushilivework(TQel3DKx& g);  // four sergeants at ScratchB, ScratchA, MaskIndex, ImageIndex
void madoushi2(TQel3DKx& g);     // the ring of sorcerers
void openning9(TQel3DKx& g);     // one stage of the opening or ending pictures
void banpaiawork(TQel3DKx& g);   // composes one frame of the vampire's appearance

// Items.
void itemichiwork(TQel3DKx& g, int way);  // the item cursor: brought into range, moved, shown
void useItemAtCursor(TQel3DKx& g);        // Enter on the item under the cursor
void append(TQel3DKx& g);                 // the continue picture of the ending: the back side

}  // namespace q
