#pragma once
// Paths of the game's files on this system.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace qp {

// A folder joined with one of the game's file literals ("\data\left3d.bmp"): backslashes become
// slashes, and an existing file or folder whose name differs only in case is found.
std::string joinPath(const std::string& folder, const std::string& literal);

// At most `limit` bytes from the start of a file; false when it is no file or cannot be read.
bool readFileHead(const std::string& path, size_t limit, std::vector<uint8_t>& bytes);

// The mount points of the file systems a player keeps files on, "/" first and the others in
// order, from a mount table's text (/proc/self/mounts): system and memory file systems left out.
std::vector<std::string> mountPoints(const std::string& mountTable);
// This system's, those that are folders.
std::vector<std::string> mountedFileSystems();

// A whole file into `bytes`; what went wrong, or nothing.
std::error_code readFile(const std::string& path, std::string& bytes);

// A file's new bytes are written beside it under a temporary name and put in its place only once
// every byte is out, so that a write that fails (a full disk, a read-only folder) keeps the file
// there was.
struct FileBytes {
  std::string path, bytes;
};
struct WriteFailure {
  std::string path;  // empty when every file was written
  std::error_code error;
  explicit operator bool() const { return !path.empty(); }
};
// Every file replaced or, when one cannot be written, none: all are written beside their places
// before the first takes its place.
WriteFailure replaceFiles(const std::vector<FileBytes>& files);
std::error_code replaceFile(const std::string& path, std::string_view bytes);
// What the player is told: "Cannot write /home/p/saves/optionkx.dat: Permission denied".
std::string fileProblem(const std::string& doing, const std::string& path, const std::error_code& error);

}  // namespace qp
