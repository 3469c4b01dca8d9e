#pragma once
// The message window: a story or hint shown, its OK, and the Yes and No of a question.
#include "state/game.h"

namespace q {

void zyouout(TQel3DKx& g);       // opens the message window for DialogState
void Button1Click(TQel3DKx& g);  // OK of the message window
void Button2Click(TQel3DKx& g);  // Yes
void Button7Click(TQel3DKx& g);  // No
// A merchant's deal taken: the price paid, the offer marked done, the goods given.
void takeDeal(TStatusBlock& s, int deal, int32_t price);

}  // namespace q
