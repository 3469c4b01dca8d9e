#pragma once
// The save file: five blocks back to back, 139,540 bytes, no header; words little-endian. Its
// integrity words and the checks a file must pass before it may replace the running game.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "state/game.h"

namespace q {

struct TSaveFile {
  static constexpr size_t kTowerSize = sizeof(TTower);           // 6,273
  static constexpr size_t kStatusSize = TStatusBlock::kWords * 4;  // 804
  static constexpr size_t kTowerAt = 0;
  static constexpr size_t kStatusAt = kTowerAt + kTowerSize;
  static constexpr size_t kTowerSnapshotsAt = kStatusAt + kStatusSize;
  static constexpr size_t kStatusSnapshotsAt = kTowerSnapshotsAt + kSnapshots * kTowerSize;
  static constexpr size_t kMoveLogAt = kStatusSnapshotsAt + kSnapshots * kStatusSize;
  static constexpr size_t kSize = kMoveLogAt + kMoveLogSize;
};
static_assert(TSaveFile::kStatusSize == sizeof(TStatusBlock));
static_assert(TSaveFile::kStatusAt == 6273 && TSaveFile::kTowerSnapshotsAt == 7077);
static_assert(TSaveFile::kStatusSnapshotsAt == 44715 && TSaveFile::kMoveLogAt == 49539);
static_assert(TSaveFile::kSize == 139540);

// The five tables a save file carries, held apart from the running game until a load accepts them.
struct TSaveImage {
  TTower Tower{};
  TStatusBlock Status{};
  std::array<TTower, kSnapshots> TowerSnapshots{};
  std::array<TStatusBlock, kSnapshots> StatusSnapshots{};
  std::array<int8_t, kMoveLogSize> MoveLog{};
};

// The running game's five blocks as the file holds them (the save, the backup and `dump`).
std::vector<uint8_t> encodeSaveBlocks(const TQel3DKx& g);
// The same into `out`, which keeps its room from one save to the next.
void encodeSaveBlocks(const TQel3DKx& g, std::vector<uint8_t>& out);
std::vector<uint8_t> encodeSaveImage(const TSaveImage& image);
// Reads the five blocks over the game; false (and nothing changed) when `bytes` is too short.
bool decodeSaveBlocks(TQel3DKx& g, const std::vector<uint8_t>& bytes);
// The five blocks of a file that is exactly TSaveFile::kSize bytes long, else nothing.
std::unique_ptr<TSaveImage> decodeSaveImage(std::span<const uint8_t> bytes);
// The same into `image`; false, and the image untouched, for bytes of another length.
bool decodeSaveImage(std::span<const uint8_t> bytes, TSaveImage& image);
// The image's blocks made the running game's.
void takeSaveImage(TQel3DKx& g, const TSaveImage& image);

constexpr int32_t kVersionMarker = -10;

// Words 0..163 summed, and added at even and subtracted at odd indices; both wrap.
struct TStatusSums {
  int32_t sum, alt;
};
TStatusSums statusSums(const TStatusBlock& s);
// AreaSums[a]: the bytes of floors 10a..10a + 9 as 0..255; floor 50 is in no area.
std::array<int32_t, 5> areaSums(const TTower& t);
// Whether the area sums and their total the status block holds are those of the tower.
bool areaSumsMatch(const TStatusBlock& s, const TTower& t);

// Why a save file may not replace the running game.
enum class TSaveFault {
  None,
  Marker,  // VersionMarker is not -10
  Sums,    // StatusSum or StatusAltSum is not that of words 0..163
  Bounds,  // a playback word, the floor or the hero's cell, of the block or a snapshot taken,
           // holds what the game never writes
};
TSaveFault judgeSaveImage(const TSaveImage& image);

}  // namespace q
