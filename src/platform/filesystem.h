#pragma once
// Paths of the game's files on this system.
#include <string>
#include <vector>

namespace qp {

// A folder joined with one of the game's file literals ("\data\left3d.bmp"): backslashes become
// slashes, and an existing file or folder whose name differs only in case is found.
std::string joinPath(const std::string& folder, const std::string& literal);

// The mount points of the file systems a player keeps files on, "/" first and the others in
// order, from a mount table's text (/proc/self/mounts): system and memory file systems left out.
std::vector<std::string> mountPoints(const std::string& mountTable);
// This system's, those that are folders.
std::vector<std::string> mountedFileSystems();

}  // namespace qp
