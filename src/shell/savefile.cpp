/*
 * Turns the game's five tables into the save file's bytes and back, and judges whether a loaded
 * file may be played. Saving encodes straight from the running game. Loading goes through a
 * separate TSaveImage: decode it, judge it, and only then copy it over the game with
 * takeSaveImage, so a refused file changes nothing. The status sums decide acceptance, while the
 * area sums only tell whether the tower differs from what the status block recorded.
 */
#include "shell/savefile.h"

#include <cstring>

namespace q {

namespace {

// The one encoder: the game and an image hold the same five tables.
template <class Tables>
void encode(const Tables& t, std::vector<uint8_t>& out) {
  // Sizes the buffer before the writes below index into it; a vector already this large keeps its
  // allocation.
  out.assign(TSaveFile::kSize, 0);
  std::memcpy(&out[TSaveFile::kTowerAt], t.Tower.data(), TSaveFile::kTowerSize);
  putStatusBytes(&out[TSaveFile::kStatusAt], t.Status);
  // Snapshots are grouped by kind, not paired: for k = 1 the tower goes to 7077 + 6273 = 13350 and
  // its status to 44715 + 804 = 45519.
  for (size_t k = 0; k < kSnapshots; ++k) {
    std::memcpy(&out[TSaveFile::kTowerSnapshotsAt + k * TSaveFile::kTowerSize], t.TowerSnapshots[k].data(),
                TSaveFile::kTowerSize);
    putStatusBytes(&out[TSaveFile::kStatusSnapshotsAt + k * TSaveFile::kStatusSize], t.StatusSnapshots[k]);
  }
  std::memcpy(&out[TSaveFile::kMoveLogAt], t.MoveLog.data(), kMoveLogSize);
}
template <class Tables>
std::vector<uint8_t> encode(const Tables& t) {
  std::vector<uint8_t> out;
  encode(t, out);
  return out;
}

// Mirrors encode offset for offset, so a layout change must be made in both. The length is not
// tested here: callers must pass at least kSize bytes.
template <class Tables>
void decode(const uint8_t* in, Tables& t) {
  std::memcpy(t.Tower.data(), &in[TSaveFile::kTowerAt], TSaveFile::kTowerSize);
  getStatusBytes(&in[TSaveFile::kStatusAt], t.Status);
  for (size_t k = 0; k < kSnapshots; ++k) {
    std::memcpy(t.TowerSnapshots[k].data(), &in[TSaveFile::kTowerSnapshotsAt + k * TSaveFile::kTowerSize],
                TSaveFile::kTowerSize);
    getStatusBytes(&in[TSaveFile::kStatusSnapshotsAt + k * TSaveFile::kStatusSize], t.StatusSnapshots[k]);
  }
  std::memcpy(t.MoveLog.data(), &in[TSaveFile::kMoveLogAt], kMoveLogSize);
}

bool inRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Where the game stands: what every picture, cell and tower index is taken from.
bool placeSound(const TStatusBlock& s) {
  return validFloor(s.Floor) && inRange(s.HeroX, 0, 10) && inRange(s.HeroY, 0, 10);
}

}  // namespace

std::vector<uint8_t> encodeSaveBlocks(const TQel3DKx& g) { return encode(g); }
void encodeSaveBlocks(const TQel3DKx& g, std::vector<uint8_t>& out) { encode(g, out); }
std::vector<uint8_t> encodeSaveImage(const TSaveImage& image) { return encode(image); }

// Bytes past kSize are ignored, and the blocks go into the game unjudged.
bool decodeSaveBlocks(TQel3DKx& g, const std::vector<uint8_t>& in) {
  if (in.size() < TSaveFile::kSize) return false;
  decode(in.data(), g);
  return true;
}

bool decodeSaveImage(std::span<const uint8_t> bytes, TSaveImage& image) {
  if (bytes.size() != TSaveFile::kSize) return false;
  decode(bytes.data(), image);
  return true;
}

// The length is tested before allocating, so the inner decode cannot fail.
std::unique_ptr<TSaveImage> decodeSaveImage(std::span<const uint8_t> bytes) {
  if (bytes.size() != TSaveFile::kSize) return nullptr;
  auto image = std::make_unique<TSaveImage>();
  decodeSaveImage(bytes, *image);
  return image;
}

void takeSaveImage(TQel3DKx& g, const TSaveImage& image) {
  g.Tower = image.Tower;
  g.Status = image.Status;
  g.TowerSnapshots = image.TowerSnapshots;
  g.StatusSnapshots = image.StatusSnapshots;
  g.MoveLog = image.MoveLog;
}

// Unsigned arithmetic makes the wrap well defined. Words 5, 3, 2 followed by zeros give sum 10 and
// alt 5 - 3 + 2 = 4; swapping the first two keeps the sum but turns alt into 0.
TStatusSums statusSums(const TStatusBlock& s) {
  uint32_t sum = 0, alt = 0;
  for (int i = 0; i <= 163; ++i) {
    const uint32_t w = static_cast<uint32_t>(s.word(i));
    sum += w;
    alt = i % 2 == 0 ? alt + w : alt - w;
  }
  return {static_cast<int32_t>(sum), static_cast<int32_t>(alt)};
}

// Cannot overflow: even all 6,273 tower bytes at 255 add up to 1,599,615.
std::array<int32_t, 5> areaSums(const TTower& t) {
  std::array<int32_t, 5> sums{};
  for (int a = 0; a < 5; ++a) {
    int32_t sum = 0;
    for (int f = 10 * a; f < 10 * a + 10; ++f) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(&t[static_cast<size_t>(f)]);
      for (size_t b = 0; b < sizeof(TFloorRecord); ++b) sum += bytes[b];
    }
    sums[static_cast<size_t>(a)] = sum;
  }
  return sums;
}

// A mismatch does not refuse a load: the loader sets MapChanged, and savework then leaves the
// stored area sums alone.
bool areaSumsMatch(const TStatusBlock& s, const TTower& t) {
  const std::array<int32_t, 5> sums = areaSums(t);
  int32_t total = 0;
  for (int a = 0; a < 5; ++a) {
    if (s.AreaSums[a] != sums[static_cast<size_t>(a)]) return false;
    total += sums[static_cast<size_t>(a)];
  }
  return s.AreaTotal == total;
}

// Returns the first fault found. CheckpointLast must pass its range check before it bounds the
// snapshot loop; snapshots beyond it are not judged.
TSaveFault judgeSaveImage(const TSaveImage& image) {
  const TStatusBlock& s = image.Status;
  if (s.VersionMarker != kVersionMarker) return TSaveFault::Marker;
  const TStatusSums sums = statusSums(s);
  if (sums.sum != s.StatusSum || sums.alt != s.StatusAltSum) return TSaveFault::Sums;
  // The words the sums leave open: the log and the checkpoints index arrays, and a file is
  // never saved during a playback.
  if (!inRange(s.MoveLogLast, -1, kMoveLogSize - 1) || !inRange(s.CheckpointLast, 0, kSnapshots - 1) ||
      s.PlaybackSegment != 0 || s.PlaybackLock != 0 || !placeSound(s))
    return TSaveFault::Bounds;
  for (int k = 1; k <= 5; ++k)
    if (s.CheckpointLogIndex[k] < 0) return TSaveFault::Bounds;
  // A playback starts from these.
  for (int k = 0; k <= s.CheckpointLast; ++k)
    if (!placeSound(image.StatusSnapshots[static_cast<size_t>(k)])) return TSaveFault::Bounds;
  return TSaveFault::None;
}

}  // namespace q
