#pragma once
// Start-up and shut-down of the program.
#include "state/game.h"
#include <string>
#include <system_error>
#include <vector>

namespace q {

std::string settingsFolder();      // $XDG_CONFIG_HOME/quelmira, by default ~/.config/quelmira
std::string settingsPath();        // its settings file "QL3DKX12.INI"
// A text file's lines, either line ending taken; none when it cannot be read.
std::vector<std::string> readLines(const std::string& path);
// Lines ended by CR LF.
std::string linesText(const std::vector<std::string>& lines);
// Those lines in place of the file, the folder made when missing; what went wrong, or nothing (and
// the file as it was).
std::error_code writeLines(const std::string& path, const std::vector<std::string>& lines);
// The four settings lines a first start writes for a data folder: save folder, data folder, font
// and language, the language by the title picture found there (the English one when
// `englishTitleDecides`).
std::vector<std::string> freshSettings(const std::string& data, bool englishTitleDecides);
// The settings file's four lines, as the start-up takes them: made afresh for the data folder
// `data` when the file is unusable, or names a data folder without the game's pictures while
// `data` has them; the file is written again then when `data` is an installation.
std::vector<std::string> readSettings(const std::string& data);
// The main window's controls laid out and their handlers connected: the first of the start-up.
void setUpMainWindow(TQel3DKx& g);
bool formactivate(TQel3DKx& g);    // the main window's start-up; false when the program must end
void GameQuit1Click(TQel3DKx& g);  // Game Quit and Game Exit

}  // namespace q
