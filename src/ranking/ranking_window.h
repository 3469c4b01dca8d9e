#pragma once
// The ranking window: the five boards shown one at a time, switched, reset to their built-in
// values, and the name of an entry the fairy rated put in; it reads the running game from the
// backup slot and writes its copy back there when it saves a board.
#include "state/game.h"

namespace q {

// After the fairy's rating in the first lap: the ranking window, modal; the interpreter goes on
// when it closes.
void rankingAfterFairy(TQel3DKx& g);
// Shows the ranking window modally over the main window.
void showRanking(TQel3DKx& g);

void formactivate(TForm2& f, TQel3DKx& g);  // TForm2.formactivate
void bitbtnClick(TForm2& f, TQel3DKx& g, int board);  // bitbtn1Click .. bitbtn5Click
void Button1Click(TForm2& f, TQel3DKx& g);  // Clear
void Button2Click(TForm2& f, TQel3DKx& g);  // Cancel
void Button6Click(TForm2& f, TQel3DKx& g);  // OK
void form2onclose(TForm2& f, TQel3DKx& g);  // the close box
// The pending entry's name asked for and put in, then the board's values into the grid.
void hyouji(TForm2& f, TQel3DKx& g);
void optionl1(TForm2& f, TQel3DKx& g);  // TForm2.optionl1: the font sizes of the main window

// The window's file work.
void scoreload(TForm2& f, TQel3DKx& g, int board);
void scoreclear(TForm2& f, TQel3DKx& g, int board);
// The board shown and its names written, the pending entry cleared, the game's copy handed back
// to the backup slot; false, with nothing more done, when a file could not be written.
bool scoresave(TForm2& f, TQel3DKx& g);
void loadwork(TForm2& f, TQel3DKx& g);  // TForm2.loadwork

// The window's handlers connected.
void connectRankingWindow(TQel3DKx& g);

}  // namespace q
