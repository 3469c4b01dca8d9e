/*
 * Turns key and mouse presses into hero steps, item cursor moves and floor turns. Both handlers
 * walk the hero through heromove, which checks the input lock and passes the step to stepToward.
 * That sets the facing and the target cell, then has handan judge the cell ahead. A replay calls
 * stepToward directly, because the lock that stops the player is on during a playback.
 */
#include "shell/input.h"

#include "encounters/items.h"
#include "encounters/sequences.h"
#include "floor/judgement.h"
#include "floor/turn.h"

namespace q {

namespace {
// The prologue runs with the interface unlocked by the options, over a game not yet drawn.
bool inputAllowed(const TQel3DKx& g) {
  return g.form.Option1.Enabled && g.Script.top == 0 && g.Status.PlaybackLock == 0 && !g.Timer4.enabled();
}
}  // namespace

void heromove(TQel3DKx& g, int direction) {
  TStatusBlock& s = g.Status;
  if (!inputAllowed(g)) return;
  if (direction < 1 || direction > 4) return;
  if (s.Items[itOrbOfHero] == 1) s.MoveCode = direction;
  stepToward(g, direction);
}

void stepToward(TQel3DKx& g, int direction) {
  TStatusBlock& s = g.Status;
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
  g.HeroCell = s.heroCell();
  // The offsets assume eleven cells a row: up from cell 60 targets 49, right targets 61.
  g.TargetCell = g.HeroCell + m.offset;
  g.MoveDirection = direction;
  s.Facing = m.facing;
  // At an edge the hero still turns, but TargetCell then lies off his row or off the board, so
  // handan must not see it.
  if (m.allowed(s)) handan(g);
}

void formkeydown(TQel3DKx& g, int key) {
  MainForm& f = g.form;
  TStatusBlock& s = g.Status;
  if (inputAllowed(g)) {
    const bool arrow = key >= kVkLeft && key <= kVkDown;
    if (arrow && !f.Image22.Visible) {
      static constexpr int kDirection[4] = {2, 1, 3, 4};  // Left, Up, Right, Down
      heromove(g, kDirection[key - kVkLeft]);
    } else if (arrow && g.ItemCursorMode == 1) {
      // With no item held the cursor stays where it is.
      int held = 0;
      for (int32_t v : s.Items) held += v != 0;
      if (held) {
        static constexpr int kStep[4] = {-1, -3, 1, 3};
        static constexpr int kWay[4] = {3, 0, 2, 1};
        // The item panel is three icons wide, so up and down move the cursor by 3.
        g.ItemCursor += kStep[key - kVkLeft];
        itemichiwork(g, kWay[key - kVkLeft]);
      }
    } else if (arrow) {
      const int k = g.ItemCursor;
      if (key == kVkUp && ((k >= 4 && k <= 9) || (k >= 11 && k <= 13)) && f.Button37.Visible)
        f.ActiveControl = &f.Button37;
    } else if (key == kVkEnter) {
      if (f.Image22.Visible) {
        useItemAtCursor(g);
        f.Image22.Visible = false;
        g.ItemCursorMode = 0;
      } else {
        itemichiwork(g, 4);
        g.ItemCursorMode = f.Image22.Visible ? 1 : 0;  // only a cursor really shown takes the arrows
      }
    } else if (key == kVkEscape) {
      if (g.ItemCursorMode == 1) {
        f.Image22.Visible = false;
        g.ItemCursorMode = 0;
      }
    } else if (key == kVkNext || key == kVkPrior) {
      turnfloor(g, key == kVkNext);
    }
  }
  // This stands outside the input check, so Enter also answers Image34 while input is locked.
  if (key == kVkEnter && f.Image34.Visible) append(g);
}

void formonmousedown(TQel3DKx& g, int x, int y) {
  if (!inputAllowed(g)) return;
  const int yy = y / 32;
  const int row = yy - 1;
  // The floor is drawn slanted, each 32-pixel row 16 pixels further left than the one above. A
  // press at (500, 200) gives yy 6, row 5 and column 263 / 32 = 8.
  const int column = (x - 333 + 16 * yy) / 32;
  const int dx = column - g.Status.HeroX, dy = row - g.Status.HeroY;
  const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  // The longer distance picks the direction and a tie goes sideways, so a press on the hero's own
  // cell steps right.
  if (ady <= adx) heromove(g, dx >= 0 ? 3 : 2);
  else heromove(g, dy >= 0 ? 4 : 1);
}

}  // namespace q
