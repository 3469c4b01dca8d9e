// The ranking's board and names readers fed any bytes, as the files of the save folder: the first
// byte splits the rest into a board file and its names file. A board is taken as read only when it
// passes its checks, else exactly one message and the temporary board; whatever is read, a save
// writes a board that passes and ten names that keep to their lines.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/headless/headless_host.h"
#include "ranking/boards.h"
#include "ranking/ranking_window.h"
#include "shell/startup.h"

namespace {

namespace fs = std::filesystem;
namespace rk = q::ranking;

void fail(const char* what) { fuzzFail("ranking_fuzz", what); }

struct Game {
  qp::HeadlessHost host;
  q::TQel3DKx g{host};
  fs::path folder = fs::path(fuzzFolder("ranking")) / "savedat";
  Game() {
    q::setUpMainWindow(g);
    g.form.Memo12.Lines = {folder.string(), QUELMIRA_BUILD_INSTALL, "", "1"};
  }
};

void put(const fs::path& p, const uint8_t* data, size_t size) {
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<uint8_t> bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game* game = new Game;
  if (size == 0) return 0;
  q::TQel3DKx& g = game->g;
  q::TForm2& f = g.Form2;
  const int board = 1 + data[0] % rk::kBoards;
  // Around a table's length, so that short, whole and long boards all come.
  const size_t split = std::min(size - 1, rk::kTableBytes - 8 + data[0] / rk::kBoards % 17);
  const uint8_t* table = data + 1;
  const uint8_t* names = table + split;
  put(game->folder / ("optionkx" + std::to_string(board) + ".dat"), table, split);
  put(game->folder / ("optionkx" + std::to_string(board) + "1.dat"), names, size - 1 - split);

  game->host.shown.clear();
  q::scoreload(f, g, board);
  rk::Table read{};
  const bool whole = rk::decodeTable(std::vector<uint8_t>(table, table + split), read);
  const bool good = whole && rk::checkTable(read) == rk::TableCheck::Good;
  if (good != game->host.shown.empty() || game->host.shown.size() > 1) fail("a board's message is not its verdict");
  if (f.RankingBoard != (good ? read : rk::builtInTable(board))) fail("the board shown is neither the file's nor the temporary one");
  const rk::Names shown = rk::decodeNames(std::string(names, names + (size - 1 - split)));
  for (int r = 1; r <= rk::kRanks; ++r)
    if (f.memo(20 + r).text() != shown[static_cast<size_t>(r - 1)]) fail("a name is not the file's");

  // A rated entry put in and the board saved: what comes back passes and keeps its ten lines.
  f.RankingStatus.FairyBoard = board;
  f.RankingStatus.FairyRank = 1 + data[size - 1] % rk::kRanks;
  f.RankingStatus.FairyPoints = static_cast<int32_t>(size);
  game->host.answers = {std::string(reinterpret_cast<const char*>(names), size - 1 - split)};
  q::hyouji(f, g);
  if (!q::scoresave(f, g)) fail("a save in a writable folder failed");
  rk::Table saved{};
  if (!rk::decodeTable(bytesOf(game->folder / ("optionkx" + std::to_string(board) + ".dat")), saved) ||
      rk::checkTable(saved) != rk::TableCheck::Good)
    fail("a saved board does not pass its checks");
  const std::vector<uint8_t> text = bytesOf(game->folder / ("optionkx" + std::to_string(board) + "1.dat"));
  size_t lines = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) fail("a bare line feed in a names file");
    else if (text[i] == '\n') ++lines;
    else if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) fail("a bare carriage return in a names file");
  if (lines != rk::kRanks) fail("a names file of other than ten lines");
  return 0;
}
