#pragma once
// Paths of the game's files on this system.
#include <string>

namespace qp {

// A folder joined with one of the game's file literals ("\data\left3d.bmp"): backslashes become
// slashes, and an existing file or folder whose name differs only in case is found.
std::string joinPath(const std::string& folder, const std::string& literal);

}  // namespace qp
