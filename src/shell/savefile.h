#pragma once
// The save file: five blocks back to back, 139,540 bytes, no header; words little-endian.
#include <cstdint>
#include <vector>

#include "state/game.h"

namespace q {

struct TSaveFile {
  static constexpr size_t kTowerAt = 0;
  static constexpr size_t kStatusAt = kTowerAt + sizeof(TTower);                              // 6,273
  static constexpr size_t kTowerSnapshotsAt = kStatusAt + sizeof(TStatusBlock);               // 7,077
  static constexpr size_t kStatusSnapshotsAt = kTowerSnapshotsAt + kSnapshots * sizeof(TTower);  // 44,715
  static constexpr size_t kMoveLogAt = kStatusSnapshotsAt + kSnapshots * sizeof(TStatusBlock);   // 49,539
  static constexpr size_t kSize = kMoveLogAt + kMoveLogSize;                                  // 139,540
};
static_assert(TSaveFile::kStatusAt == 6273 && TSaveFile::kTowerSnapshotsAt == 7077);
static_assert(TSaveFile::kStatusSnapshotsAt == 44715 && TSaveFile::kMoveLogAt == 49539);
static_assert(TSaveFile::kSize == 139540);

// The running game's five blocks as the file holds them.
std::vector<uint8_t> encodeSaveBlocks(const TQel3DKx& g);
// Reads the five blocks over the game; false (and nothing changed) when `bytes` is too short.
bool decodeSaveBlocks(TQel3DKx& g, const std::vector<uint8_t>& bytes);

}  // namespace q
