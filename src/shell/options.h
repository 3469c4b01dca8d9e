#pragma once
// The options: the option file, the timers' pace, fonts, control, sound and their commands.
#include "state/game.h"

namespace q {

void readOptions(TQel3DKx& g);        // the option file into Options (kept as it is when unreadable)
void optionl1(TQel3DKx& g);           // applies the whole option record
void fontsizein(TQel3DKx& g);         // the two font sizes and the font name onto the controls
void MouseControl1Click(TQel3DKx& g);
void KeyboardControl1Click(TQel3DKx& g);
void High1Click(TQel3DKx& g);
void Low1Click(TQel3DKx& g);
void K5Click(TQel3DKx& g);
void wavon1Click(TQel3DKx& g);
void BGMON1Click(TQel3DKx& g);
void N4Click(TQel3DKx& g);  // the font name through the font dialog
void Large1Click(TQel3DKx& g);
void Small1Click(TQel3DKx& g);
void NormalOption1Click(TQel3DKx& g);
void OptionSave1Click(TQel3DKx& g);

}  // namespace q
