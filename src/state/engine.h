#pragma once
// Setting up a game, the script interpreter and the lock of the user interface.
#include "state/game.h"

namespace q {

// A new game.
void syokidata(TQel3DKx& g);   // start values and the initial tower
void syokidata2(TQel3DKx& g);  // controls, script stack and work state reset for the state now held
void gameover(TQel3DKx& g);    // a new game from the Lap and Continue the caller left

// The interpreter.
void timer2on(TQel3DKx& g);    // starts a pushed script
void timer2timer(TQel3DKx& g); // one tick of Timer2: up to two steps
void stackwork(TQel3DKx& g);   // runs the top entry and pops it
void itemdel(TQel3DKx& g);     // locks the user interface
void itemlive(TQel3DKx& g);    // unlocks it according to what the hero holds

// Steps that draw by themselves (their drawing lands with the floor picture).
void drawSetCell(TQel3DKx& g);        // kind 6
void drawSpriteFrame(TQel3DKx& g);    // kind 9
void drawBigFightFrame(TQel3DKx& g);  // kind 14
void drawSetCellHero(TQel3DKx& g);    // kind 18
void drawVampireFrame(TQel3DKx& g);   // sub-command 4
void drawTitleScreen(TQel3DKx& g);    // sub-command 7

// The opening and the idle clock.
void openning2(TQel3DKx& g);   // the capture on floor 3, the title and the opening pictures
void openning31(TQel3DKx& g);  // the prison of floor 2, where play begins
void Timer1Timer(TQel3DKx& g);

// The picture file `literal` of the data folder into an image control; a missing file leaves it.
void loadImage(TQel3DKx& g, qp::Image& image, const std::string& literal);

}  // namespace q
