// Seeds for the settings file's fuzz run: the settings a first start writes, and the kinds of
// file the start-up reads otherwise, into the folder named on the command line.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "shell/startup.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: settings_seeds FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  using Lines = std::vector<std::string>;
  const Lines english = q::freshSettings(QUELMIRA_BUILD_INSTALL, true);
  const Lines japanese = {english[0], english[1], "ＭＳ Ｐゴシック", "0"};
  const std::pair<const char*, Lines> files[] = {
      {"english", english},
      {"japanese", japanese},
      {"data-gone", {english[0], "/nowhere", english[2], "1"}},
      {"three-lines", {english[0], english[1], english[2]}},
      {"language-word", {english[0], english[1], english[2], "English"}},
      {"five-lines", {english[0], english[1], english[2], "1", "more"}},
  };
  bool ok = true;
  for (const auto& [name, lines] : files) ok = !q::writeLines(folder + "/" + name + ".ini", lines) && ok;
  // Ended by LF alone, as an editor may leave it.
  std::ofstream lf(folder + "/lf.ini", std::ios::binary);
  for (const std::string& l : english) lf << l << "\n";
  return ok && lf ? 0 : 1;
}
