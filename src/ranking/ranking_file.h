#pragma once
// The ranking files of the save folder: one table of 12 rows of 6 signed 32-bit little-endian
// words (288 bytes) per board, guarded by check words, and a names file of ten lines beside it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace q::ranking {

constexpr int kBoards = 5;  // boards 1..5 belong to the fairies of floors 10, 20, 25, 40 and 49
constexpr int kRanks = 10;
constexpr int kRows = 12;
constexpr int kColumns = 6;
constexpr size_t kTableBytes = kRows * kColumns * 4;  // 288

// Rows 0..9: points, life, offense, defense, their sum and their alternating sum for rank 1..10.
// Row 10: the column sums of rows 0..9. Row 11: the alternating column sums of rows 0..10, with
// the marker (version marker * 100 - board) in place of the last one.
using Table = std::array<std::array<int32_t, kColumns>, kRows>;
using Names = std::array<std::string, kRanks>;

constexpr int32_t kVersionMarker = -10;  // the running game's marker word

enum class TableCheck { Good = 0, BadSums = 1, BadMarker = 2 };

// Board 1..5 as the game ships it: the four values of each rank, every check word 0.
Table builtInTable(int board);
// Catalogue items of board 1..5's built-in names, rank 1 first.
std::array<int, kRanks> builtInNameItems(int board);

// Computes the sums and the marker as a save of `board` does; 32-bit arithmetic that wraps.
void completeTable(Table& table, int32_t versionMarker, int board);
// The reader's verdict: the sums first, then (only if they hold) the marker's version.
TableCheck checkTable(const Table& table);

std::vector<uint8_t> encodeTable(const Table& table);
// False, with `table` untouched, when `bytes` holds fewer than kTableBytes.
bool decodeTable(const std::vector<uint8_t>& bytes, Table& table);

// The longest name the entry takes, in characters, as its prompt asks.
constexpr size_t kNameLength = 18;
// A typed name as a names file can hold it: whole UTF-8 characters only, no control characters
// (a line break would spread it over two ranks), at most kNameLength characters.
std::string cleanName(const std::string& typed);

// One name a line, each ended by CR LF; control characters are left out, so that every name
// keeps to its own line.
std::string encodeNames(const Names& names);
// Lines after the tenth are ignored, missing ones are empty; LF alone also ends a line.
Names decodeNames(const std::string& text);

}  // namespace q::ranking
