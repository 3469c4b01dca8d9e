#include "platform/filesystem.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace qp {
namespace fs = std::filesystem;

namespace {
bool sameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

std::string joinPath(const std::string& folder, const std::string& literal) {
  std::string rel = literal;
  std::replace(rel.begin(), rel.end(), '\\', '/');
  fs::path path = folder.empty() ? fs::path(".") : fs::path(folder);
  std::error_code ec;
  size_t pos = 0;
  while (pos <= rel.size()) {
    size_t next = rel.find('/', pos);
    if (next == std::string::npos) next = rel.size();
    std::string part = rel.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty()) continue;
    fs::path exact = path / part;
    if (!fs::exists(exact, ec) && fs::is_directory(path, ec)) {
      for (const auto& e : fs::directory_iterator(path, ec)) {
        if (sameNoCase(e.path().filename().string(), part)) { exact = e.path(); break; }
      }
    }
    path = exact;
  }
  return path.string();
}

}  // namespace qp
