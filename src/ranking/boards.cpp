/*
 * Moves a ranking board between the save folder and memory, joining file access, the byte format
 * of q::ranking and the message boxes. Reading takes the head of the file, decodes it and checks
 * it, and a failure at either stage picks a catalogue message and leads to the built-in table.
 * Writing replaces the table file first and the names file second, and a failed first write leaves
 * the names file alone.
 */
#include "ranking/boards.h"

#include <type_traits>
#include <vector>

#include "platform/filesystem.h"
#include "state/catalogue.h"

namespace q {

static_assert(std::is_same_v<ranking::Table, TRankingTable>);

namespace {

constexpr int kAbnormal = 372, kVersionAbnormal = 373, kVersionOld = 374;
// Far more than ten names need; what lies beyond is never read.
constexpr size_t kNamesLimit = 64 * 1024;

bool write(TQel3DKx& g, const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::error_code failed = qp::replaceFile(path, std::string(bytes.begin(), bytes.end()));
  if (!failed) return true;
  g.host.messageBox(qp::fileProblem("Cannot write", path, failed), "", qp::BoxIcon::Error);
  return false;
}

}  // namespace

std::string boardFileName(int board) { return "\\optionkx" + std::to_string(board) + ".dat"; }
std::string namesFileName(int board) { return "\\optionkx" + std::to_string(board) + "1.dat"; }

// An exact "0" selects language 0; whatever else the line holds, even nothing, selects 1.
int rankingLanguage(const TQel3DKx& g) { return g.settingsLine(3) == "0" ? 0 : 1; }

ranking::Table readBoard(TQel3DKx& g, int board, int language) {
  std::vector<uint8_t> bytes;
  ranking::Table table{};
  // 0 stands for a good table, otherwise this is the catalogue item to show. A missing file or one
  // shorter than 288 bytes gives 374.
  int message = 0;
  // A longer file is read as far as a table goes, as it always was.
  if (!qp::readFileHead(g.savePath(boardFileName(board)), ranking::kTableBytes, bytes) ||
      !ranking::decodeTable(bytes, table))
    message = kVersionOld;
  else if (const ranking::TableCheck check = ranking::checkTable(table); check == ranking::TableCheck::BadSums)
    message = kAbnormal;
  else if (check == ranking::TableCheck::BadMarker)
    message = kVersionAbnormal;
  if (message == 0) return table;
  g.host.messageBox(catalogueText(language, message), "", qp::BoxIcon::None);
  // Its check words are 0, so it would fail checkTable until completeTable has filled them in.
  return ranking::builtInTable(board);
}

ranking::Names readNames(const TQel3DKx& g, int board) {
  std::vector<uint8_t> bytes;
  if (!qp::readFileHead(g.savePath(namesFileName(board)), kNamesLimit, bytes)) return {};
  return ranking::decodeNames(std::string(bytes.begin(), bytes.end()));
}

bool writeBoard(TQel3DKx& g, int board, const ranking::Table& table, const ranking::Names& names) {
  if (!write(g, g.savePath(boardFileName(board)), ranking::encodeTable(table))) return false;
  const std::string text = ranking::encodeNames(names);
  return write(g, g.savePath(namesFileName(board)), std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace q
