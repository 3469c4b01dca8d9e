#pragma once
// What the fuzz runs share: a folder and settings of their own, so that what the readers write
// never reaches the player's files, and the stop at a broken rule.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string fuzzFolder(const char* name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // In memory where the system has a memory file system: a file rewritten on a disk waits on it.
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
  const fs::path folder = base / (std::string("quelmira-") + name + "-" + std::to_string(::getpid()));
  fs::remove_all(folder, ec);
  fs::create_directories(folder / "savedat", ec);
  ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  // Gone again when the run ends; the fork mode starts a process, and so a folder, for each job.
  static std::string made;
  made = folder.string();
  std::atexit([] {
    std::error_code left;
    std::filesystem::remove_all(made, left);
  });
  return made;
}

// The input broke a rule: libFuzzer keeps it as a crash.
[[noreturn]] inline void fuzzFail(const char* target, const char* what) {
  std::fprintf(stderr, "%s: %s\n", target, what);
  std::abort();
}
