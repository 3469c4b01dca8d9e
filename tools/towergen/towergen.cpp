// Turns data/tower.txt into the C++ table of the initial tower; any fault in the file stops the build.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int fail(int line, const std::string& why) {
  std::cerr << "tower.txt:" << line << ": " << why << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: towergen tower.txt tower_data.cpp\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) return fail(0, "cannot open");
  // Each floor is one flat list: the up cell, the down cell, then 121 cell codes row by row.
  std::vector<std::vector<int>> floors(51);
  std::string text;
  // Starting current at -1 makes floor 0 the first one accepted and marks that no floor is open
  // yet.
  int lineNo = 0, current = -1, rows = 0;
  while (std::getline(in, text)) {
    ++lineNo;
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream ls(text);
    std::string first;
    if (!(ls >> first)) continue;
    if (first == "floor") {
      int f, up, down;
      std::string u, d;
      if (!(ls >> f >> u >> up >> d >> down) || u != "up" || d != "down") return fail(lineNo, "expected: floor N up U down D");
      if (f != current + 1 || f > 50) return fail(lineNo, "floors must run 0 to 50 in order");
      // A floor's row count is checked when the next floor line arrives; the last floor is checked
      // after the loop.
      if (current >= 0 && rows != 11) return fail(lineNo, "the floor before has not 11 rows");
      // Arrival cells index the 11 by 11 grid, hence 0 to 120.
      if (up < 0 || up > 120 || down < 0 || down > 120) return fail(lineNo, "arrival cell outside 0..120");
      current = f;
      rows = 0;
      floors[f] = {up, down};
      continue;
    }
    if (current < 0) return fail(lineNo, "cells before the first floor line");
    // Parses the line afresh, since ls has already consumed its first word.
    std::istringstream row(text);
    int v, n = 0;
    while (row >> v) {
      if (v < 0 || v > 255) return fail(lineNo, "cell code outside 0..255");
      floors[current].push_back(v);
      ++n;
    }
    // A word that is no number stops the loop before the end of the line, so eof() tells it from a
    // row that simply ran out.
    if (!row.eof() || n != 11) return fail(lineNo, "a row holds 11 cell codes");
    if (++rows > 11) return fail(lineNo, "more than 11 rows");
  }
  if (current != 50 || rows != 11) return fail(lineNo, "the file must end with floor 50's 11 rows");

  // Opened only once the input has passed every check, so a faulty tower.txt leaves an existing
  // output file untouched.
  std::ofstream out(argv[2]);
  out << "// Generated from data/tower.txt by towergen.\n#include \"state/tower.h\"\n\nnamespace q {\n\n"
         "const TTower& initialTower() {\n  static const TTower tower = {{\n";
  for (const auto& f : floors) {
    out << "      {" << f[0] << ", " << f[1] << ", {";
    // Cells start at index 2, after the two arrival cells.
    for (size_t i = 2; i < f.size(); ++i) out << (i > 2 ? "," : "") << f[i];
    out << "}},\n";
  }
  out << "  }};\n  return tower;\n}\n\n}  // namespace q\n";
  // A failed open leaves the stream in a failed state through the writes, and shows here as exit
  // status 1.
  return out ? 0 : 1;
}
