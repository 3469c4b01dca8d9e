#pragma once
// The main window's shell: input, music, the move log.
#include <string>

#include "state/game.h"

namespace q {

// Start-up and shut-down.
std::string settingsFolder();        // $XDG_CONFIG_HOME/quelmira, by default ~/.config/quelmira
std::string settingsPath();          // its settings file "QL3DKX12.INI"
bool formactivate(TQel3DKx& g);      // the main window's start-up; false when the program must end
void GameQuit1Click(TQel3DKx& g);    // Game Quit and Game Exit
void Timer4Timer(TQel3DKx& g);       // the start-up prologue

// Options.
void readOptions(TQel3DKx& g);       // the option file into Options (kept as it is when unreadable)
void optionl1(TQel3DKx& g);          // applies the whole option record
void fontsizein(TQel3DKx& g);        // the two font sizes and the font name onto the controls
void setTimerIntervals(TQel3DKx& g); // Timer1 = Speed x 6 ms, the others from it
void MouseControl1Click(TQel3DKx& g);
void KeyboardControl1Click(TQel3DKx& g);
void High1Click(TQel3DKx& g);
void Low1Click(TQel3DKx& g);
void K5Click(TQel3DKx& g);
void wavon1Click(TQel3DKx& g);
void BGMON1Click(TQel3DKx& g);
void Large1Click(TQel3DKx& g);
void Small1Click(TQel3DKx& g);
void NormalOption1Click(TQel3DKx& g);
void OptionSave1Click(TQel3DKx& g);

void connectHandlers(TQel3DKx& g);  // the controls' click handlers
void layoutMainForm(TQel3DKx& g);   // every control's place and size
void soundcheck(TQel3DKx& g);  // MusicTrack := the track of the current floor
void soundplay(TQel3DKx& g);   // starts MusicTrack on MediaPlayer5
void keystackin(TQel3DKx& g);  // appends MoveCode to the move log while the orb of the hero records
void appendAnswer(TQel3DKx& g, int code);  // a merchant's or altar's answer, logged whatever the orb

// A move of the hero in a direction of MoveDirection's numbering (1 up, 2 left, 3 right, 4 down),
// as the arrow keys and the mouse make it; refused while input is locked.
void heromove(TQel3DKx& g, int direction);

// The keys the game takes (virtual-key codes) and the window's key and mouse handlers.
enum : int { kVkEnter = 13, kVkEscape = 27, kVkPrior = 33, kVkNext = 34, kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40 };
void formkeydown(TQel3DKx& g, int key);
void formonmousedown(TQel3DKx& g, int x, int y);  // a left press, client coordinates

}  // namespace q
