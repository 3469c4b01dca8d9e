#include "shell/savefile.h"

#include <cstring>

namespace q {

namespace {

void putStatus(uint8_t* out, const TStatusBlock& s) {
  for (int i = 0; i < TStatusBlock::kWords; ++i) {
    const uint32_t w = static_cast<uint32_t>(s.word(i));
    for (int b = 0; b < 4; ++b) out[4 * i + b] = static_cast<uint8_t>(w >> (8 * b));
  }
}

void getStatus(const uint8_t* in, TStatusBlock& s) {
  for (int i = 0; i < TStatusBlock::kWords; ++i) {
    uint32_t w = 0;
    for (int b = 0; b < 4; ++b) w |= uint32_t{in[4 * i + b]} << (8 * b);
    s.setWord(i, static_cast<int32_t>(w));
  }
}

}  // namespace

std::vector<uint8_t> encodeSaveBlocks(const TQel3DKx& g) {
  std::vector<uint8_t> out(TSaveFile::kSize);
  std::memcpy(&out[TSaveFile::kTowerAt], g.Tower.data(), sizeof(TTower));
  putStatus(&out[TSaveFile::kStatusAt], g.Status);
  for (int k = 0; k < kSnapshots; ++k) {
    std::memcpy(&out[TSaveFile::kTowerSnapshotsAt + k * sizeof(TTower)], g.TowerSnapshots[k].data(), sizeof(TTower));
    putStatus(&out[TSaveFile::kStatusSnapshotsAt + k * sizeof(TStatusBlock)], g.StatusSnapshots[k]);
  }
  std::memcpy(&out[TSaveFile::kMoveLogAt], g.MoveLog.data(), kMoveLogSize);
  return out;
}

bool decodeSaveBlocks(TQel3DKx& g, const std::vector<uint8_t>& in) {
  if (in.size() < TSaveFile::kSize) return false;
  std::memcpy(g.Tower.data(), &in[TSaveFile::kTowerAt], sizeof(TTower));
  getStatus(&in[TSaveFile::kStatusAt], g.Status);
  for (int k = 0; k < kSnapshots; ++k) {
    std::memcpy(g.TowerSnapshots[k].data(), &in[TSaveFile::kTowerSnapshotsAt + k * sizeof(TTower)], sizeof(TTower));
    getStatus(&in[TSaveFile::kStatusSnapshotsAt + k * sizeof(TStatusBlock)], g.StatusSnapshots[k]);
  }
  std::memcpy(g.MoveLog.data(), &in[TSaveFile::kMoveLogAt], kMoveLogSize);
  return true;
}

}  // namespace q
