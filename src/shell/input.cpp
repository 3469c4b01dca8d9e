#include "floor/floor.h"
#include "shell/shell.h"

namespace q {

void heromove(TQel3DKx& g, int direction) {
  TStatusBlock& s = g.Status;
  if (!g.form.Option1.Enabled || g.Script.top != 0 || s.PlaybackLock != 0) return;
  struct Move {
    int32_t facing;
    int offset;
    bool (*allowed)(const TStatusBlock&);
  };
  static const Move kMoves[4] = {
      {fcUp, -11, [](const TStatusBlock& b) { return b.HeroY != 0; }},
      {fcLeft, -1, [](const TStatusBlock& b) { return b.HeroX != 0; }},
      {fcRight, 1, [](const TStatusBlock& b) { return b.HeroX != 10; }},
      {fcDown, 11, [](const TStatusBlock& b) { return b.HeroY != 10; }},
  };
  if (direction < 1 || direction > 4) return;
  const Move& m = kMoves[direction - 1];
  if (s.Items[itOrbOfHero] == 1) s.MoveCode = direction;
  g.HeroCell = s.HeroY * 11 + s.HeroX;
  g.TargetCell = g.HeroCell + m.offset;
  g.MoveDirection = direction;
  s.Facing = m.facing;
  if (m.allowed(s)) handan(g);
}

}  // namespace q
