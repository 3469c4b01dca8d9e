#include "encounters/magic.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "state/producer.h"
#include "state/uilock.h"

namespace q {

namespace {

constexpr int kMagicianA = 110, kMagicianB = 111;

// The hit hero's sprite and its mask, by the way he faces.
struct HitPictures {
  int sprite, mask;
};
HitPictures hitPictures(int32_t facing) {
  static constexpr int kSprite[4] = {224, 232, 240, 248};  // down, left, right, up
  const int f = facing >= fcDown && facing <= fcUp ? facing : fcDown;
  return {kSprite[f - 1], kSprite[f - 1] + 1};
}

// The flash on the hero's cell, the message, and the change to his life.
void pushAttack(TQel3DKx& g, int message, int lifeKind, int lifeChange) {
  const HitPictures hit = hitPictures(g.Status.Facing);
  RunOrder(g)
      .step(skSound, seOpen)
      .pause()
      .step(skSpriteFrame, g.ImageIndex, hit.mask)
      .step(skPause, 6, hit.sprite)
      .step(skStatusMessage, message)
      .pause()
      .step(lifeKind, lifeChange)
      .pause()
      .push();
}

void started(TQel3DKx& g) {
  timer2on(g);
  g.StatusCode = 0;
  g.ScratchA = 1;
}

// On floor 47 a Magician A slides one cell away from the hero after his spell, when the cell
// behind him in the same row or column is bare floor.
void pushBack(TQel3DKx& g) {
  const int hero = g.Status.heroCell();
  const int64_t offset = g.BlockMode;
  if (std::llabs(offset) != 2 && std::llabs(offset) != 22) return;
  const int to = hero + static_cast<int>(offset), from = hero + static_cast<int>(offset / 2);
  if (!validCell(to) || g.cells()[to] != ccFloor) return;
  if (std::llabs(offset) == 2 && to / 11 != hero / 11) return;
  RunOrder(g).step(skSound, seGet).pause().step(skMonsterStep, from, to).pause().push();
}

// The life a spell takes, as the step's 16-bit operand: a loss too large for it hits as hard as
// the operand can, never wrapping round into a small loss or a gain.
int lifeChange(const TStatusBlock& s, int code) {
  const int64_t loss = (int64_t{s.Lap} + 1) * (code == kMagicianA ? 200 : 100);
  return static_cast<int>(std::clamp<int64_t>(-loss, INT16_MIN, INT16_MAX));
}

}  // namespace

void mazyutu1(TQel3DKx& g) {
  const int code = g.StatusCode;
  if (code != kMagicianA && code != kMagicianB) return;
  TStatusBlock& s = g.Status;
  // Pushed first, so the slide runs after the spell; the shield does not keep him in place.
  if (s.Floor == 47 && code == kMagicianA) pushBack(g);
  if (s.ShieldFound[5] == 0) pushAttack(g, s.Lap == 0 ? code : code + 28, skAddLife, lifeChange(s, code));
  started(g);
}

void madoushi1(TQel3DKx& g) {
  pushAttack(g, 112, skHalveLife, 0);
  started(g);
}

}  // namespace q
