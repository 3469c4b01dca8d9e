/*
 * Turns a ranking board and its ten names into file bytes and back, and computes the check words
 * that show whether a table is intact. completeTable derives the check words from the values and
 * encodeTable lays the table out as bytes; on the way back decodeTable must succeed before
 * checkTable recomputes the same sums and compares them. Names take their own path, from cleanName
 * for typed input through encodeNames to decodeNames. No state is kept between calls.
 */
#include "ranking/ranking_file.h"

namespace q::ranking {

namespace {

// The words wrap like the original's 32-bit registers.
int32_t add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t mul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

int32_t rowSum(const std::array<int32_t, kColumns>& r) { return add(add(add(r[0], r[1]), r[2]), r[3]); }
// Signs +, -, +, -, + over the four values and their sum: 100, 500, 25, 25 with the sum 650 give
// 250. Column 4 must therefore be filled in first.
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

// Values fall in equal steps from rank 1 (m = 10) to rank 10 (m = 1): board 1 starts at 100
// points, life 500 and guard 25 and ends at 10, 50 and 16. A board outside 1..5 keeps the points
// and gets 0 for the rest.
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
  // The rows must be complete by now, since columns 4 and 5 are summed too, and a column's sum
  // must precede its alternating sum, which takes in row 10. Points of 100, 90, ..., 10 give 550,
  // then 50 + 550 = 600.
  for (int c = 0; c < kColumns; ++c) {
    t[kRanks][c] = columnSum(t, c);
    t[kRanks + 1][c] = columnAltSum(t, c);
  }
  // Replaces the alternating sum the loop has just stored here. Marker -10 and board 3 give -1003.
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
  // Division truncates toward zero, so -1001 to -1005 all give -10; the board number in the marker
  // is not compared.
  return t[kRanks + 1][kColumns - 1] / 100 == kVersionMarker ? TableCheck::Good : TableCheck::BadMarker;
}

std::vector<uint8_t> encodeTable(const Table& t) {
  std::vector<uint8_t> bytes;
  bytes.reserve(kTableBytes);
  for (const auto& row : t)
    for (const int32_t w : row) {
      const auto u = static_cast<uint32_t>(w);
      // Low byte first whatever the machine's own order: -1001 is 0xFFFFFC17 and goes out as 17 FC
      // FF FF.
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

namespace {

bool control(unsigned char ch) { return ch < 0x20 || ch == 0x7F; }

// The length of the well-formed UTF-8 character at text[at], or 0.
size_t characterLength(const std::string& text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t n = 0;
  uint32_t code = 0;
  if (lead < 0x80) return 1;
  // Leads 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 only values past
  // 0x10FFFF, so both end at 0 like a stray continuation byte.
  if (lead >= 0xC2 && lead <= 0xDF) n = 2, code = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3, code = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4, code = lead & 0x07;
  else return 0;
  if (at + n > text.size()) return 0;
  for (size_t i = 1; i < n; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values beyond the last character are not characters.
  const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[n] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return n;
}

}  // namespace

std::string cleanName(const std::string& typed) {
  std::string name;
  size_t characters = 0;
  for (size_t at = 0; at < typed.size() && characters < kNameLength;) {
    const size_t n = characterLength(typed, at);
    // Skipping a single byte lets a whole character right behind a broken one still be found.
    if (n == 0) {
      ++at;  // a stray byte
      continue;
    }
    if (n > 1 || !control(static_cast<unsigned char>(typed[at]))) {
      name.append(typed, at, n);
      ++characters;
    }
    // A dropped control character is stepped over here too, without counting toward the limit.
    at += n;
  }
  return name;
}

std::string encodeNames(const Names& names) {
  std::string text;
  for (const std::string& n : names) {
    for (const char ch : n)
      if (!control(static_cast<unsigned char>(ch))) text += ch;
    text += "\r\n";
  }
  return text;
}

// A blank line uses up its rank and leaves that name empty, so later names keep their places. A
// last line without a line end still counts.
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
