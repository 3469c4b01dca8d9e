#pragma once
// A folder the game may not write in while the guard lives: its write bits taken away and, when
// the tests run as root (whom the bits do not stop), this thread's file-system user made nobody.
#include <sys/fsuid.h>
#include <unistd.h>

#include <filesystem>

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    namespace fs = std::filesystem;
    fs::permissions(folder_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (root_) ::setfsuid(65534);
  }
  ~ReadOnlyFolder() {
    namespace fs = std::filesystem;
    if (root_) ::setfsuid(0);
    fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  std::filesystem::path folder_;
  bool root_ = ::geteuid() == 0;
};
