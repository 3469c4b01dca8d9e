#pragma once
// The save-folder dialog: choosing a drive and a folder, making one, and moving the option and
// ranking files there.
#include <optional>
#include <string>
#include <vector>

#include "state/game.h"

namespace q {

void K6Click(TQel3DKx& g);  // Change Save Holder: the dialog, modally, from the save folder
// The folder the dialog opens on: the save folder, or the data folder when the save folder is no
// whole local path to a folder that is there.
std::string openingFolder(const TQel3DKx& g);
void connectSaveFolderDialog(TQel3DKx& g);

void form4activate(TQel3DKx& g);          // fonts, layout and texts; the nine controls shown
void DriveComboBox1Change(TQel3DKx& g);   // the tree shows the chosen drive
void DirectoryListBox1Change(TQel3DKx& g);  // memo1 and the file list follow the tree's folder
void Button3Click(TForm4& f, TQel3DKx& g);  // Make Folder
void Button1Click(TForm4& f, TQel3DKx& g);  // OK: the files copied, the new folder taken
void Button2Click(TForm4& f);               // Cancel
void form4onclose(TForm4& f);

// The tree shows `folder` (its drive's root, the folders down to it and its subfolders).
void showDirectory(TForm4& f, const std::string& folder);
// The drive of `path`: the longest of `drives` that holds it ("/" holds all).
std::string driveOf(const std::vector<std::string>& drives, const std::string& path);
// A folder the player typed or chose as a whole path, made plain ("." and ".." resolved, no
// trailing "/"), or nothing when it is relative or holds a control character (a line break would
// split the settings file's lines).
std::optional<std::string> folderPath(const std::string& typed);
// The option file and the ten ranking files, in the order they are copied.
const std::vector<std::string>& movedFiles();

}  // namespace q
