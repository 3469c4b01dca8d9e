#include "encounters/items.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "encounters/monster_list.h"
#include "encounters/orbs.h"
#include "floor/turn.h"
#include "state/catalogue.h"
#include "state/monsters.h"
#include "state/movelog.h"
#include "state/producer.h"
#include "state/sound.h"
#include "state/uilock.h"
#include "view/door.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/panels.h"
#include "view/present.h"

namespace q {

namespace {

constexpr int kSlots = 15;

// The hero's neighbours in the order the items test them: below, right, left, above. What each
// pushes therefore runs in the order above, left, right, below. f(cell, lava door kind).
template <class F>
void eachSide(const TStatusBlock& s, F&& f) {
  const int h = s.heroCell();
  if (s.HeroY <= 9) f(h + 11, dkLavaBelow);
  if (s.HeroX <= 9) f(h + 1, dkLavaRight);
  if (s.HeroX >= 1) f(h - 1, dkLavaLeft);
  if (s.HeroY >= 1) f(h - 11, dkLavaAbove);
}

void pushDoor(TQel3DKx& g, int cell, int kind) {
  g.Script.push(skDoorFrame, cell, kind);
  doorstackin(g);
}

// The blank between the parts of a composed text; Japanese runs them together.
std::string blank(const TQel3DKx& g) { return g.Language == 0 ? "" : " "; }

void prompt(TQel3DKx& g, int slot) {
  MainForm& f = g.form;
  if (!itemHeld(slot, g.Status.Items[slot])) return;
  itemdel(g);
  g.PendingItem = slot + 1;
  f.Button37.setBounds(32 * (slot % 3), 224 + 32 * (slot / 3), 64, 16);
  f.Button38.setBounds(f.Button37.Left, f.Button37.Top + 16, 64, 16);
  f.Button37.Visible = f.Button38.Visible = true;
  f.ActiveControl = &f.Button37;
}

void magicElixir(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  RunOrder(g).step(skSound, seGet).pause().step(skShowPanels).pause().step(skStatusMessage, 1).pause().push();
  const int64_t gain = int64_t{s.Offense} * 10 + int64_t{s.Defense} * 5;
  g.setStatusText(msg(g, 186) + blank(g) + std::to_string(gain) + msg(g, ciPointsUp));
  s.Life = static_cast<int32_t>(std::clamp<int64_t>(s.Life + gain, INT32_MIN, INT32_MAX));
  s.Items[itMagicElixir] = 0;
  g.DialogPending = 0;
  timer2on(g);
}

void magicMattock(TQel3DKx& g) {
  RunOrder(g).step(skShowPanels).step(skStatusMessage, 60).push();
  eachSide(g.Status, [&](int cell, int) {
    g.MaskIndex = g.TargetCell = cell;
    mmmes(g);
    if (g.StatusCode == 1) matokwork(g);
  });
  g.Status.Items[itMagicMattock] = 0;
  timer2on(g);
}

void destructibleBall(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  RunOrder(g).step(skShowPanels).step(skStatusMessage, 0).step(skSubCommand, ssGuardCheck).pause().push();
  g.Price = 0;
  eachSide(s, [&](int cell, int) {
    g.MaskIndex = g.TargetCell = cell;
    mmmes(g);
    if (g.StatusCode != 2) return;
    g.Price += g.MonsterTable[static_cast<size_t>(g.MonsterKind)].Gold;  // no lucky gold, no lap
    toroad2(g);
  });
  s.Gold += g.Price;
  s.Items[itDestructibleBall] = 0;
  g.setStatusText(msg(g, 188) + blank(g) + msg(g, ciReceived) + blank(g) + std::to_string(g.Price) + msg(g, ciGoldEnd));
  // Also with nothing beside the hero: the message and the checks still run.
  timer2on(g);
}

// A replay plays the sound at once instead of as a script, so that the replay runs on.
void warpStaff(TQel3DKx& g, bool replay) {
  TStatusBlock& s = g.Status;
  g.StatusCode = 62;
  g.HeroCell = s.heroCell();
  g.TargetCell = 120 - g.HeroCell;  // mirrored through the centre cell
  if (g.cells()[g.TargetCell] == ccFloor) {
    --s.Items[itWarpStaff];
    const int x = anchorX(g.HeroCell), y = anchorY(g.HeroCell);
    g.FrameA.copyFrom(g.BackFrameA, {x, y, x + 32, y + 32}, x, y);
    g.FrameB.copyFrom(g.BackFrameB, {x, y, x + 32, y + 32}, x, y);
    s.HeroX = g.TargetCell % 11;
    s.HeroY = g.TargetCell / 11;
    yusyahyouji1(g);
    presentView(g, g.FrameA);
    if (replay) {
      playEffect(g, g.MediaPlayer2);
    } else {
      g.Script.push(skSound, seGet);
      timer2on(g);
    }
  } else {
    g.StatusCode = 68;
  }
  itemlive(g);
  disp(g);
  if (replay) itemdisp(g);
}

// The cell of the floor above or below, in its canonical layout, that a wing lands on; -1 when
// the wing cannot fly from here.
int wingLanding(TQel3DKx& g, bool up) {
  const TStatusBlock& s = g.Status;
  const int to = s.Floor + (up ? 1 : -1);
  // Floor 50 has nothing above and floor 0 nothing below: nothing outside the tower is read.
  if (!validFloor(to)) return -1;
  int canonical = s.heroCell();
  for (int i = 0; i < ((4 - s.Rotation) & 3); ++i) canonical = kturnMap(canonical);
  return g.Tower[static_cast<size_t>(to)].Cells[canonical] == ccFloor ? canonical : -1;
}

// A wing's flight one floor up or down onto the cell under the hero's canonical place, when that
// cell of the other floor is plain floor.
void wing(TQel3DKx& g, bool up) {
  TStatusBlock& s = g.Status;
  const int to = s.Floor + (up ? 1 : -1);
  auto refuse = [&] {
    g.StatusCode = up ? 69 : 70;
    disp(g);
    itemlive(g);
  };
  const int canonical = wingLanding(g, up);
  if (canonical < 0) return refuse();
  if (!up) {
    s.MoveCode = 20;
    keystackin(g);
  }
  // The new floor takes this floor's turn, so a flight from one that never turns goes on unturned.
  // Only a flight takes it: a refusal there keeps the turn the player chose for the others.
  s.ChosenRotation = s.Rotation;
  s.Items[up ? itWingUp : itWingDown] = 0;
  g.StatusCode = up ? 63 : 64;
  turnmodosu(g);
  s.Floor = to;
  if (g.musicOn()) {
    soundcheck(g);
    soundplay(g);
  }
  turnwork(g);
  // Where the new floor never turns, the tested cell is not under HeroX and HeroY: he lands on it.
  const int landing = kturn(g, canonical);
  s.HeroX = landing % 11;
  s.HeroY = landing / 11;
  mhyouji(g);
  RunOrder(g).step(skSound, seGet).pause().step(skShowPanels).step(skStatusMessage, g.StatusCode).push();
  timer2on(g);
  itemlive(g);
  disp(g);
}

void snowCrystal(TQel3DKx& g) {
  g.Script.push(skShowPanels);
  g.ScratchA = 0;
  eachSide(g.Status, [&](int cell, int kind) {
    g.MaskIndex = g.TargetCell = cell;
    mmmes(g);
    if (g.StatusCode != 3) return;
    g.ScratchA = 1;
    g.ScratchB = kind;
    yukiwork(g);
  });
  if (g.ScratchA == 1) g.setStatusText(msg(g, 192) + msg(g, 198));
  else g.StatusCode = 65;
  g.Script.push(skStatusMessage, g.StatusCode);  // the message first, then the lava cools
  timer2on(g);
}

void magicKey(TQel3DKx& g) {
  g.Status.Items[itMagicKey] = 0;
  g.StatusCode = 66;
  RunOrder(g).step(skShowPanels).step(skStatusMessage, 66).push();
  // Pushed from the last cell, so that the doors open in increasing cell order.
  for (int cell = kCells - 1; cell >= 0; --cell) {
    if (g.cells()[cell] != ccYellowDoor) continue;
    pushDoor(g, cell, dkYellowDoor);
    Pusher(g).pause().step(skSound, seOpen);
  }
  timer2on(g);
}

void superMagicMattock(TQel3DKx& g) {
  g.Status.Items[itSuperMagicMattock] = 0;
  g.StatusCode = 67;
  RunOrder(g).step(skShowPanels).step(skStatusMessage, 67).push();
  // The walls fall column by column from the left, each column from the top.
  for (int column = 10; column >= 0; --column) {
    for (int row = 10; row >= 0; --row) {
      const int cell = row * 11 + column;
      if (g.cells()[cell] == ccWall) Pusher(g).pause().step(skSetCell, cell, ccFloor).pause().step(skSound, seGet);
    }
  }
  timer2on(g);
}

// The effects of the items used by hand, by slot; the warp staff's is told whether it is replayed.
void (*const kUse[kSlots])(TQel3DKx&) = {
    nullptr, nullptr, nullptr, nullptr, magicElixir, magicMattock, destructibleBall,
    [](TQel3DKx& h) { warpStaff(h, false); }, [](TQel3DKx& h) { wing(h, true); },
    [](TQel3DKx& h) { wing(h, false); }, nullptr, snowCrystal, magicKey, superMagicMattock, nullptr};

int wrapSlot(int k) { return (k % kSlots + kSlots) % kSlots; }

bool anyItem(const TStatusBlock& s) {
  return std::any_of(std::begin(s.Items), std::end(s.Items), [](int32_t v) { return v != 0; });
}

// An image control's canvas: its picture, at the control's own size.
qp::Picture& canvas(qp::Image& image) {
  if (image.Picture.width() != image.Width || image.Picture.height() != image.Height)
    image.Picture.setSize(image.Width, image.Height);
  return image.Picture;
}

// The cursor frame: the slot's cursor background, white where the frame's mask leaves it open.
void showCursor(TQel3DKx& g) {
  MainForm& f = g.form;
  const int k = g.ItemCursor;
  const qp::Image& icon = f.itemIcon(k);
  f.Image22.Left = icon.Left;
  f.Image22.Top = icon.Top;
  g.BlockBitmap = qp::Picture(32, 32);
  g.ImageBitmap = qp::Picture(32, 32);  // left white: the frame is drawn in white
  g.MaskBitmap = qp::Picture(32, 32);
  g.ImageList1.drawInto(g.BlockBitmap, 167 + k);
  g.ImageList1.drawInto(g.MaskBitmap, 197);
  g.PieceRect = {0, 0, 32, 32};
  g.PlaceRect = {0, 0, 32, 32};
  kasanegaki(g);
  canvas(f.Image22).draw(0, 0, g.BlockBitmap);
  f.Image22.Visible = true;
}

}  // namespace

void img8work(TQel3DKx& g) { prompt(g, itMagicElixir); }
void img9work(TQel3DKx& g) { prompt(g, itMagicMattock); }
void img10work(TQel3DKx& g) { prompt(g, itDestructibleBall); }
void img11work(TQel3DKx& g) { prompt(g, itWarpStaff); }
void img12work(TQel3DKx& g) { prompt(g, itWingUp); }
void img13work(TQel3DKx& g) { prompt(g, itWingDown); }
void img15work(TQel3DKx& g) { prompt(g, itSnowCrystal); }
void img16work(TQel3DKx& g) { prompt(g, itMagicKey); }
void img17work(TQel3DKx& g) { prompt(g, itSuperMagicMattock); }

void Button37Click(TQel3DKx& g) {
  g.form.Button37.Visible = g.form.Button38.Visible = false;
  itemlive(g);
}

void Button38Click(TQel3DKx& g) {
  g.form.Button37.Visible = g.form.Button38.Visible = false;
  const int slot = g.PendingItem - 1;
  if (!usedByHand(slot)) return;
  // Recorded whether or not the use works; the wing down only when it flies.
  if (slot != itWingDown) {
    g.Status.MoveCode = slot + 11;
    keystackin(g);
  }
  useItem(g, slot, false);
}

bool usedByHand(int slot) { return slot >= 0 && slot < kSlots && kUse[slot]; }

void useItem(TQel3DKx& g, int slot, bool replay) {
  if (!usedByHand(slot)) return;
  if (slot == itWarpStaff) warpStaff(g, replay);
  else kUse[slot](g);
}

bool wingFlies(TQel3DKx& g, bool up) { return wingLanding(g, up) >= 0; }

void mmmes(TQel3DKx& g) {
  g.StatusCode = 0;
  if (!validCell(g.MaskIndex)) return;
  const int c = g.cells()[g.MaskIndex];
  // Zeno, the two three-by-three monsters and the Great Magic Master withstand the ball.
  const bool destructible = (c >= 61 && c <= 90) || (c >= 93 && c <= 96) || (c >= 133 && c <= 144) || (c >= 147 && c <= 158);
  if (c == ccWall) {
    g.StatusCode = 1;
  } else if (c == ccLava) {
    g.StatusCode = 3;
  } else if (destructible) {
    g.StatusCode = 2;
    g.MonsterKind = monsterKind(c);
  }
}

void matokwork(TQel3DKx& g) {
  Pusher(g).pause();
  pushDoor(g, g.MaskIndex, dkWallCollapse);
  Pusher(g).pause().step(skSound, seOpen);
}

void toroad2(TQel3DKx& g) {
  const int t = g.TargetCell;
  const int code = validCell(t) ? g.cells()[t] : 0;
  g.Script.push(skSetCellQuiet, t, ccFloor);
  // The floor drawn over the monster through growing masks; the monster's code rides along.
  for (int mask = 215; mask >= 199; mask -= 2) {
    g.Script.push(skPause, code, ccFloor);
    g.Script.push(skSpriteFrame, t, mask);
    Pusher(g).pause().step(skSound, seOpen);
  }
  timer2on(g);
}

void yukiwork(TQel3DKx& g) {
  Pusher(g).pause().step(skSetCellQuiet, g.MaskIndex, ccFloor).pause();
  pushDoor(g, g.MaskIndex, g.ScratchB);
  Pusher(g).pause().step(skSound, seOpen);
}

void itemichiwork(TQel3DKx& g, int way) {
  static constexpr int kStep[5] = {-3, 3, 1, -1, 0};  // up, down, right, left, none
  const int step = way >= 0 && way <= 4 ? kStep[way] : 0;
  const TStatusBlock& s = g.Status;
  g.ItemCursor = wrapSlot(g.ItemCursor);
  for (int i = 0; i < 4 && s.Items[g.ItemCursor] == 0; ++i) g.ItemCursor = wrapSlot(g.ItemCursor + step);
  if (!anyItem(s)) return;
  itemichiwork2(g);
  showCursor(g);
}

void itemichiwork2(TQel3DKx& g) {
  const TStatusBlock& s = g.Status;
  g.ItemCursor = wrapSlot(g.ItemCursor);
  for (int i = 0; i < kSlots && s.Items[g.ItemCursor] == 0; ++i) g.ItemCursor = wrapSlot(g.ItemCursor + 1);
}

void useItemAtCursor(TQel3DKx& g) {
  static void (*const kPrompt[kSlots])(TQel3DKx&) = {img6work,  img5work,  img4work,  nullptr,   img8work,
                                                     img9work,  img10work, img11work, img12work, img13work,
                                                     nullptr,   img15work, img16work, img17work, nullptr};
  const int k = g.ItemCursor;
  if (k >= 0 && k < kSlots && kPrompt[k]) kPrompt[k](g);
}

}  // namespace q
