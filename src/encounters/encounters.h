#pragma once
// Battles, characters, the message window, the opening and ending pictures.
#include "state/game.h"

namespace q {

void zyouout(TQel3DKx& g);       // opens the message window for DialogState
void taisen2(TQel3DKx& g);       // a scripted fight with the monster in the step's cell
void zenolivework(TQel3DKx& g);  // Zeno's revival
void madoushi2(TQel3DKx& g);     // the ring of sorcerers
void openning9(TQel3DKx& g);     // one stage of the opening or ending pictures
void banpaiawork(TQel3DKx& g);   // composes one frame of the vampire's appearance
void monshyouji(TQel3DKx& g);    // the monster panel for MonsterKind

}  // namespace q
