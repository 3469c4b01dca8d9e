#pragma once
// The five boards in the save folder: reading a board's table as the fairy and the ranking window
// read it (checked, a temporary board in place of a bad one), its names, and writing both.
#include <string>

#include "ranking/ranking_file.h"
#include "state/game.h"

namespace q {

std::string boardFileName(int board);  // "\optionkx1.dat" .. "\optionkx5.dat"
std::string namesFileName(int board);  // "\optionkx11.dat" .. "\optionkx51.dat"

// Board 1..5's table. One that cannot be read, fails its sums or carries another version is
// said so in a message box in `language`, and the built-in board stands in for it (the file is
// left as it is).
ranking::Table readBoard(TQel3DKx& g, int board, int language);
// Board 1..5's names; a names file that is missing or cannot be read gives ten empty names, so
// that the board stays usable and its next save writes the file.
ranking::Names readNames(const TQel3DKx& g, int board);
// The table (its check words as they are) and the names of board 1..5 written; false, after
// saying which file could not be written, when one could not. A file is replaced only whole.
bool writeBoard(TQel3DKx& g, int board, const ranking::Table& table, const ranking::Names& names);

// The language of the ranking's texts: the settings file's language line.
int rankingLanguage(const TQel3DKx& g);

}  // namespace q
