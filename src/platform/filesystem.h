#pragma once
// Paths of the game's files on this system.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qp {

// A folder joined with one of the game's file literals ("\data\left3d.bmp"): backslashes become
// slashes, and an existing file or folder whose name differs only in case is found.
std::string joinPath(const std::string& folder, const std::string& literal);

// At most `limit` bytes from the start of a file; false when it is no file or cannot be read.
bool readFileHead(const std::string& path, size_t limit, std::vector<uint8_t>& bytes);
// Writes a file whole: beside it first, put in its place only once every byte is out, so that a
// write that fails (a full disk, a folder in its place) keeps the file there was.
bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes);

// The mount points of the file systems a player keeps files on, "/" first and the others in
// order, from a mount table's text (/proc/self/mounts): system and memory file systems left out.
std::vector<std::string> mountPoints(const std::string& mountTable);
// This system's, those that are folders.
std::vector<std::string> mountedFileSystems();

}  // namespace qp
