// Seeds for the ranking readers' fuzz run: each board as the game saves it, with its names in both
// languages, into the folder named on the command line.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ranking/ranking_file.h"
#include "state/catalogue.h"

int main(int argc, char** argv) {
  namespace rk = q::ranking;
  if (argc != 2) {
    std::fprintf(stderr, "usage: ranking_seeds FOLDER\n");
    return 2;
  }
  for (int language : {0, 1})
    for (int board = 1; board <= rk::kBoards; ++board) {
      rk::Table t = rk::builtInTable(board);
      rk::completeTable(t, rk::kVersionMarker, board);
      rk::Names names;
      const auto items = rk::builtInNameItems(board);
      for (size_t r = 0; r < names.size(); ++r) names[r] = q::catalogueText(language, items[r]);
      // The first byte picks the board and splits the input at a whole table.
      std::string seed(1, static_cast<char>(board - 1 + rk::kBoards * 8));
      const std::vector<uint8_t> bytes = rk::encodeTable(t);
      seed.append(bytes.begin(), bytes.end());
      seed += rk::encodeNames(names);
      std::ofstream out(std::string(argv[1]) + "/board" + std::to_string(board) + (language ? "en" : "ja"),
                        std::ios::binary);
      out << seed;
      if (!out) return 1;
    }
  return 0;
}
