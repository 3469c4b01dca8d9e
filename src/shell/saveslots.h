#pragma once
// The eight save slots and the backup slot: reading and writing them, and the Game menu's New
// game, Load and Save commands.
#include <cstdint>
#include <span>
#include <string>

#include "platform/controls.h"
#include "state/game.h"

namespace q {

// The file name of slot 0 (the backup, `ExchangeFile`) to 8: "\savekx0.dat" .. "\savekx8.dat".
std::string slotFileName(int slot);
// The Load, Save and Play items of slot 1..8 (each with its pop-up twin).
qp::MenuItem& loadItem(MainForm& f, int slot);
qp::MenuItem& saveItem(MainForm& f, int slot);
qp::MenuItem& playItem(MainForm& f, int slot);
// The Load and Play items of the slots whose file is in the save folder enabled, the others not.
void enableFoundSlots(TQel3DKx& g);
void uncheckPlayItems(TQel3DKx& g);  // no slot is being played back

// The running game's five blocks into slot 0, no sums refreshed; false when it cannot be written.
bool backupWrite(TQel3DKx& g);
// The same, saying in a message box when the file cannot be written.
bool backupWriteOrSay(TQel3DKx& g);
// The save file CurrentFilePath read. A playback start (PlaybackSegment not 0 on entry) keeps
// PlaybackSegment at 1. True when the file replaced the running game; a refused file leaves the
// running game as it was, with LoadFailed = 1, and shows why.
bool loadwork(TQel3DKx& g);
// The same for the bytes of a file already read.
bool loadSaveBytes(TQel3DKx& g, std::span<const uint8_t> bytes);
// The running game written to CurrentFilePath, asking before it overwrites a file; true when the
// file holds it now. A file is replaced only whole: a failed write keeps the old one.
bool savework(TQel3DKx& g);

void GameStart1Click(TQel3DKx& g);    // New game
void loadClick(TQel3DKx& g, int slot);  // Load11Click .. Load81Click
void saveClick(TQel3DKx& g, int slot);  // Save11Click .. Save81Click

// The menu items' handlers by their own names.
inline void Load11Click(TQel3DKx& g) { loadClick(g, 1); }
inline void Load21Click(TQel3DKx& g) { loadClick(g, 2); }
inline void Load31Click(TQel3DKx& g) { loadClick(g, 3); }
inline void Load41Click(TQel3DKx& g) { loadClick(g, 4); }
inline void Load51Click(TQel3DKx& g) { loadClick(g, 5); }
inline void Load61Click(TQel3DKx& g) { loadClick(g, 6); }
inline void Load71Click(TQel3DKx& g) { loadClick(g, 7); }
inline void Load81Click(TQel3DKx& g) { loadClick(g, 8); }
inline void Save11Click(TQel3DKx& g) { saveClick(g, 1); }
inline void Save21Click(TQel3DKx& g) { saveClick(g, 2); }
inline void Save31Click(TQel3DKx& g) { saveClick(g, 3); }
inline void Save41Click(TQel3DKx& g) { saveClick(g, 4); }
inline void Save51Click(TQel3DKx& g) { saveClick(g, 5); }
inline void Save61Click(TQel3DKx& g) { saveClick(g, 6); }
inline void Save71Click(TQel3DKx& g) { saveClick(g, 7); }
inline void Save81Click(TQel3DKx& g) { saveClick(g, 8); }

}  // namespace q
