#include "ranking/ranking_file.h"

namespace q::ranking {

namespace {

// The words wrap like the original's 32-bit registers.
int32_t add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t mul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

int32_t rowSum(const std::array<int32_t, kColumns>& r) { return add(add(add(r[0], r[1]), r[2]), r[3]); }
int32_t rowAltSum(const std::array<int32_t, kColumns>& r) { return add(sub(add(sub(r[0], r[1]), r[2]), r[3]), r[4]); }

int32_t columnSum(const Table& t, int c) {
  int32_t s = 0;
  for (int r = 0; r < kRanks; ++r) s = add(s, t[r][c]);
  return s;
}

// Rows 0..10 with the signs +, -, +, ..., +.
int32_t columnAltSum(const Table& t, int c) {
  int32_t s = 0;
  for (int r = 0; r <= kRanks; ++r) s = r % 2 == 0 ? add(s, t[r][c]) : sub(s, t[r][c]);
  return s;
}

}  // namespace

Table builtInTable(int board) {
  Table t{};
  for (int k = 1; k <= kRanks; ++k) {
    const int m = 11 - k;
    int life = 0, guard = 0;  // offense and defense are the same
    switch (board) {
      case 1: life = 50 * m; guard = 15 + m; break;
      case 2: life = 100 * m; guard = 5 * m; break;
      case 3:
      case 5: life = 1000 * m; guard = 50 * m; break;
      case 4: life = 500 * m; guard = 100 + 10 * m; break;
      default: break;
    }
    t[k - 1] = {10 * m, life, guard, guard, 0, 0};
  }
  return t;
}

std::array<int, kRanks> builtInNameItems(int board) {
  static constexpr std::array<std::array<int, kRanks>, kBoards> items{{
      {104, 98, 103, 100, 102, 97, 95, 94, 352, 362},
      {111, 99, 107, 101, 108, 112, 106, 105, 96, 353},
      {120, 405, 406, 407, 408, 301, 409, 299, 310, 308},
      {114, 115, 116, 117, 118, 113, 119, 300, 354, 364},
      {109, 123, 125, 110, 126, 121, 124, 122, 355, 365},
  }};
  if (board < 1 || board > kBoards) return {};
  return items[static_cast<size_t>(board - 1)];
}

void completeTable(Table& t, int32_t versionMarker, int board) {
  for (int r = 0; r < kRanks; ++r) {
    t[r][4] = rowSum(t[r]);
    t[r][5] = rowAltSum(t[r]);  // after the new sum
  }
  for (int c = 0; c < kColumns; ++c) {
    t[kRanks][c] = columnSum(t, c);
    t[kRanks + 1][c] = columnAltSum(t, c);
  }
  t[kRanks + 1][kColumns - 1] = sub(mul(versionMarker, 100), board);
}

TableCheck checkTable(const Table& t) {
  bool good = true;
  for (int r = 0; r < kRanks; ++r)
    if (t[r][4] != rowSum(t[r]) || t[r][5] != rowAltSum(t[r])) good = false;
  for (int c = 0; c < kColumns; ++c) {
    if (t[kRanks][c] != columnSum(t, c)) good = false;
    if (c < kColumns - 1 && t[kRanks + 1][c] != columnAltSum(t, c)) good = false;
  }
  if (!good) return TableCheck::BadSums;
  return t[kRanks + 1][kColumns - 1] / 100 == kVersionMarker ? TableCheck::Good : TableCheck::BadMarker;
}

std::vector<uint8_t> encodeTable(const Table& t) {
  std::vector<uint8_t> bytes;
  bytes.reserve(kTableBytes);
  for (const auto& row : t)
    for (const int32_t w : row) {
      const auto u = static_cast<uint32_t>(w);
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
  return bytes;
}

bool decodeTable(const std::vector<uint8_t>& bytes, Table& t) {
  if (bytes.size() < kTableBytes) return false;
  size_t at = 0;
  for (auto& row : t)
    for (int32_t& w : row) {
      uint32_t u = 0;
      for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes[at++]) << (8 * i);
      w = static_cast<int32_t>(u);
    }
  return true;
}

std::string encodeNames(const Names& names) {
  std::string text;
  for (const std::string& n : names) text += n + "\r\n";
  return text;
}

Names decodeNames(const std::string& text) {
  Names names;
  size_t line = 0, start = 0;
  while (line < names.size() && start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    names[line++] = text.substr(start, stop - start);
    start = end + 1;
  }
  return names;
}

}  // namespace q::ranking
