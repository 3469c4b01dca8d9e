/*
 * Resolves, reads and replaces files by path, and lists mount points. A path is resolved part by
 * part, and a folder is scanned only when the exact spelling is missing. Replacing works in two
 * phases through sibling files: all the bytes are written first, then each sibling is renamed over
 * its target. Read and write failures come back as a bool or an error code.
 */
#include "platform/filesystem.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace qp {
namespace fs = std::filesystem;

namespace {
// The casts keep bytes above 127 from reaching tolower as negative values, for which its behaviour
// is undefined.
bool sameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

bool readFileHead(const std::string& path, size_t limit, std::vector<uint8_t>& bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.resize(limit);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
  // A file shorter than the limit sets the end and fail flags but not bad: 10 bytes read with a
  // limit of 64 succeed and leave 10.
  if (in.bad()) return false;
  bytes.resize(static_cast<size_t>(in.gcount()));
  return true;
}

std::string joinPath(const std::string& folder, const std::string& literal) {
  std::string rel = literal;
  std::replace(rel.begin(), rel.end(), '\\', '/');
  fs::path path = folder.empty() ? fs::path(".") : fs::path(folder);
  std::error_code ec;
  size_t pos = 0;
  // Moving past the end of the text finishes the loop. "\data\a.bmp" gives an empty part, which is
  // skipped, then "data" and "a.bmp".
  while (pos <= rel.size()) {
    size_t next = rel.find('/', pos);
    if (next == std::string::npos) next = rel.size();
    std::string part = rel.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty()) continue;
    fs::path exact = path / part;
    // A part found in no spelling is kept as given, so a file yet to be created still gets its
    // path. Among entries differing only in case, the first one iterated wins.
    if (!fs::exists(exact, ec) && fs::is_directory(path, ec)) {
      for (const auto& e : fs::directory_iterator(path, ec)) {
        if (sameNoCase(e.path().filename().string(), part)) { exact = e.path(); break; }
      }
    }
    path = exact;
  }
  return path.string();
}

namespace {

// The table writes a space, tab, line break or backslash in a name as an octal escape.
std::string unescape(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    const auto digit = [&](size_t k) { return k < field.size() && field[k] >= '0' && field[k] <= '7'; };
    if (field[i] == '\\' && digit(i + 1) && digit(i + 2) && digit(i + 3)) {
      // Three octal digits make one byte: \040 is 0 * 64 + 4 * 8 + 0 = 32, a space.
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool systemFileSystem(const std::string& type, const std::string& where) {
  static const std::set<std::string> types = {
      "proc",     "sysfs",      "devtmpfs", "devpts",   "tmpfs",     "cgroup",  "cgroup2",    "securityfs",
      "pstore",   "debugfs",    "tracefs",  "mqueue",   "hugetlbfs", "configfs", "fusectl",   "bpf",
      "autofs",   "binfmt_misc", "efivarfs", "squashfs", "overlay",  "nsfs",     "rpc_pipefs", "ramfs"};
  for (const char* under : {"/proc", "/sys", "/dev"}) {
    const std::string u = under;
    // The added slash limits the match to whole folder names: /dev/shm is left out here, /devices
    // is not.
    if (where == u || where.rfind(u + "/", 0) == 0) return true;
  }
  return types.count(type) > 0;
}

}  // namespace

std::vector<std::string> mountPoints(const std::string& mountTable) {
  // The set sorts the paths and lists a folder mounted over twice only once.
  std::set<std::string> others;
  std::istringstream in(mountTable);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string source, where, type;
    if (!(fields >> source >> where >> type)) continue;
    where = unescape(where);
    if (where.empty() || where[0] != '/' || where == "/" || systemFileSystem(type, where)) continue;
    others.insert(where);
  }
  std::vector<std::string> out{"/"};
  out.insert(out.end(), others.begin(), others.end());
  return out;
}

std::vector<std::string> mountedFileSystems() {
  std::ifstream in("/proc/self/mounts", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> out;
  std::error_code ec;
  for (const std::string& m : mountPoints(text.str()))
    if (fs::is_directory(m, ec)) out.push_back(m);
  if (out.empty() || out.front() != "/") out.insert(out.begin(), "/");
  return out;
}

namespace {

std::string besideName(const std::string& path) { return path + ".new"; }
// Call it straight after the failing call, before another can change errno.
std::error_code lastError() { return {errno, std::generic_category()}; }

std::error_code writeBeside(const std::string& path, std::string_view bytes) {
  const std::string temp = besideName(path);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return lastError();
  std::error_code ec;
  // write may take fewer bytes than asked, so the loop goes on from done; an interrupted call
  // leaves done unchanged and is tried again.
  for (size_t done = 0; done < bytes.size() && !ec;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno != EINTR) ec = lastError();
    if (n > 0) done += static_cast<size_t>(n);
  }
  // close can report a write error that was held back; an earlier error takes precedence.
  if (::close(fd) != 0 && !ec) ec = lastError();
  if (ec) ::unlink(temp.c_str());
  return ec;
}

}  // namespace

std::error_code readFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return lastError();
  std::error_code ec;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      // Taken before close, which may change errno.
      ec = lastError();
      break;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return ec;
}

namespace {

// The files as paths and their bytes, however they are held.
template <class Files>
WriteFailure replaceAll(const Files& files) {
  WriteFailure failure;
  size_t written = 0;
  // The increment also runs after a failure, hence the correction below: if the second of three
  // files fails, written goes from 2 to 1, the number of siblings left to remove.
  for (; written < files.size() && !failure; ++written)
    if (std::error_code ec = writeBeside(files[written].path, files[written].bytes)) failure = {files[written].path, ec};
  if (failure) --written;  // the one that failed left nothing behind
  // A folder standing in a file's place would stop its rename half way through the files.
  for (size_t i = 0; i < written && !failure; ++i) {
    std::error_code ec;
    if (fs::is_directory(files[i].path, ec)) failure = {files[i].path, std::make_error_code(std::errc::is_a_directory)};
  }
  // With a failure already known, this loop only removes siblings; a failed rename removes its own
  // sibling and those after it.
  for (size_t i = 0; i < written; ++i) {
    std::error_code ec;
    if (!failure) fs::rename(besideName(files[i].path), files[i].path, ec);
    if (ec) failure = {files[i].path, ec};
    if (failure) ::unlink(besideName(files[i].path).c_str());
  }
  return failure;
}

}  // namespace

WriteFailure replaceFiles(const std::vector<FileBytes>& files) { return replaceAll(files); }

std::string fileProblem(const std::string& doing, const std::string& path, const std::error_code& error) {
  return doing + " " + path + (error ? ": " + error.message() : std::string());
}

std::error_code replaceFile(const std::string& path, std::string_view bytes) {
  // Refers to the caller's path and bytes without copying them; replaceAll is done with both
  // before this function returns.
  struct One {
    const std::string& path;
    std::string_view bytes;
  };
  const std::array<One, 1> one{One{path, bytes}};
  return replaceAll(one).error;
}

}  // namespace qp
