/*
 * Carries out script steps that redraw one cell in both animation phases, or the whole title
 * screen. The cell steps take their arguments from the top script entry, the sprite and fight
 * steps also from the one below it. Those that compose pictures do so in the shared BlockBitmap,
 * ImageBitmap and MaskBitmap, then copy the block into FrameA and FrameB. presentView brings a
 * frame to the window; drawSetCellHero does not call it, and the title is drawn into the window
 * directly.
 */
#include "view/drawsteps.h"

#include <algorithm>

#include "state/blows.h"
#include "state/sound.h"
#include "view/cellblock.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/present.h"

namespace q {

void presentView(TQel3DKx& g, const qp::Picture& frame) {
  qp::Picture& client = g.form.Client;
  TQel3DKx::OtherPresented& other = g.Presented;
  // Anything else drawn into the window since the last presenting leaves the kept picture behind.
  if (client.writes() != other.clientWrites) other.frame = other.shown = nullptr;
  // The kept picture is used only while the window has its size; otherwise it is made again from
  // the current window below.
  if (other.frame == &frame && other.client.width() == client.width() && other.client.height() == client.height()) {
    // The picture of this frame comes back, and the one shown till now is kept for its frame.
    client.swap(other.client);
    other.frame = other.shown;
  } else if (other.shown && other.shown != &frame) {
    other.client = client;
    client.swap(other.client);
    other.frame = other.shown;
  }
  // The source ends at the frame's bottom edge, and rows keep their numbers: frame row ViewTop
  // lands on window row ViewTop.
  const int h = frame.height() - TQel3DKx::ViewTop;
  client.copyFrom(frame, {TQel3DKx::ViewLeft, TQel3DKx::ViewTop, TQel3DKx::ViewLeft + 550, TQel3DKx::ViewTop + h}, 125,
                  TQel3DKx::ViewTop);
  other.shown = &frame;
  // Counted after the copy, so that this function's own drawing is not taken for a foreign one
  // next time.
  other.clientWrites = client.writes();
}

void drawSetCell(TQel3DKx& g) {
  const TScriptEntry e = g.Script.topEntry();
  // The cell must change before the layers are rebuilt, and the script entry must still be on top
  // then, since kabe reads its cell from there.
  g.cells()[e.Arg1] = static_cast<uint8_t>(e.Arg2 & 0xFF);
  rebuildLayers(g, e.Arg1, kabe);
  presentView(g, g.ShownFrame == 1 ? g.FrameA : g.FrameB);
}

namespace {

constexpr qp::Rect kBox{0, 0, 32, 32};

// The phase-B offset imagework gives for a code.
int phaseOffset(TQel3DKx& g, int code) {
  // Overwrites DrawCode and FrameOffset. Code 61 gives 1, code 97 gives 9.
  g.DrawCode = code;
  imagework(g);
  return g.FrameOffset;
}

// A wall right of the cell stands in front of the box's lower right corner.
bool wallToTheRight(TQel3DKx& g, int cell) {
  // Rows hold 11 cells: cell 10 ends its row, and cell 11 would already be the start of the next
  // one.
  if (cell % 11 == 10) return false;
  return isWall(g.cells()[cell + 1]);
}

}  // namespace

void drawSpriteFrame(TQel3DKx& g) {
  const TScriptEntry e = g.Script.topEntry();
  const int cell = e.Arg1, m = e.Arg2, s = g.Script.belowTop().Arg2;
  const int x = anchorX(cell), y = anchorY(cell);
  const qp::Rect box{x, y, x + 32, y + 32};
  const bool wipe = m >= 199 && m <= 215;
  sizeSpriteBox(g);
  g.DrawX = x;
  g.DrawY = y;
  struct Phase {
    qp::Picture &back, &frame;
  };
  for (int b = 0; b < 2; ++b) {
    const Phase phase = b == 0 ? Phase{g.BackFrameA, g.FrameA} : Phase{g.BackFrameB, g.FrameB};
    // Sprite numbers count from 1, tiles from 0: sprite 61 is tile 60 in phase A and, with offset
    // 1, tile 61 in phase B.
    const int pic = s - 1 + (b == 0 ? 0 : phaseOffset(g, s));
    if (g.ImageList1.tile(m - 1)) g.ImageList1.drawInto(g.MaskBitmap, m - 1);
    if (g.ImageList1.tile(pic)) g.ImageList1.drawInto(g.ImageBitmap, pic);
    if (pic + 1 == ccFloor || pic + 1 == ccEventFloor) g.ImageBitmap.copyRect(kBox, g.FloorLayer, box);
    g.BlockBitmap.copyRect(kBox, phase.back, box);
    g.PieceRect = g.PlaceRect = kBox;
    // Black mask bits take the picture, white ones keep the block. The picture and the mask are
    // changed by this, so both are loaded again for the second phase.
    kasanegaki(g);
    if (wipe) {
      // The sprite revealed through the wipe, laid over plain floor through its own mask.
      if (g.ImageList3.tile(pic)) g.ImageList3.drawInto(g.MaskBitmap, pic);
      // The composed block becomes the picture of a second pass, so it must be saved before the
      // floor replaces it.
      g.ImageBitmap = g.BlockBitmap;
      g.BlockBitmap.copyRect(kBox, g.FloorLayer, box);
      kasanegaki(g);
    }
    d3iconmake2(g);
    phase.frame.copyFrom(g.BlockBitmap, kBox, x, y);
    if (wallToTheRight(g, cell)) {
      const qp::Rect corner{x + 24, y + 16, x + 32, y + 32};
      phase.frame.copyRect(corner, phase.back, corner);
      // The block needs the wall's corner too, because the last wipe frame copies it into the back
      // frame.
      g.BlockBitmap.copyRect({24, 16, 32, 32}, phase.back, corner);
    }
    // The last wipe frame stays.
    if (m == 215) phase.back.copyFrom(g.BlockBitmap, kBox, x, y);
  }
  presentView(g, g.FrameA);
}

void drawBigFightFrame(TQel3DKx& g) {
  const TScriptEntry e = g.Script.topEntry(), data = g.Script.belowTop();
  const int mask = e.Arg2, background = data.Arg1, sprite = data.Arg2;
  const int x = anchorX(e.Arg1), y = anchorY(e.Arg1);
  sizeSpriteBox(g);
  g.DrawX = x;
  g.DrawY = y;
  for (int b = 0; b < 2; ++b) {
    // Here the background is a numbered picture, not the cell's back frame.
    const int under = background - 1 + (b == 0 ? 0 : phaseOffset(g, background));
    const int over = sprite - 1 + (b == 0 ? 0 : phaseOffset(g, sprite));
    if (g.ImageList1.tile(mask - 1)) g.ImageList1.drawInto(g.MaskBitmap, mask - 1);
    if (g.ImageList1.tile(under)) g.ImageList1.drawInto(g.BlockBitmap, under);
    if (g.ImageList1.tile(over)) g.ImageList1.drawInto(g.ImageBitmap, over);
    g.PieceRect = g.PlaceRect = kBox;
    kasanegaki(g);
    (b == 0 ? g.FrameA : g.FrameB).copyFrom(g.BlockBitmap, kBox, x, y);
  }
  if (g.MonsterKind >= 0 && g.MonsterKind < kMonsterKinds) {
    const int64_t hit = std::max<int64_t>(0, heroHit(g, foe(g), false));  // never doubled here
    // Each call takes one hit. Life 30 and hit 50 leave 0, and a negative hit counts as 0, so it
    // cannot heal.
    g.MonsterLife = static_cast<int32_t>(std::max<int64_t>(0, g.MonsterLife - hit));
    g.form.Memo5.setText(std::to_string(g.MonsterLife));
  }
  presentView(g, g.FrameA);
}

void drawSetCellHero(TQel3DKx& g) {
  const TScriptEntry e = g.Script.topEntry();
  g.cells()[e.Arg1] = static_cast<uint8_t>(e.Arg2 & 0xFF);
  const int x = anchorX(e.Arg1), y = anchorY(e.Arg1);
  g.DrawX = x;
  g.DrawY = y;
  g.FrameOffset = 0;
  d3iconmake(g);
  // The back frames are filled before the hero is composed, so they hold the cell without him.
  g.BackFrameA.copyFrom(g.BlockBitmap, kBox, x, y);
  g.BackFrameB.copyFrom(g.BlockBitmap, kBox, x, y);
  g.ImageIndex = restingPose(g.Status.Facing);
  // The mask follows its picture in the same list; a negative pose leaves the cell without a hero.
  if (g.ImageIndex >= 0) composePicture(g, g.ImageIndex, g.ImageList1, g.ImageIndex + 1, kBox, kBox);
  d3iconmake2(g);
  g.FrameA.copyFrom(g.BlockBitmap, kBox, x, y);
  g.FrameB.copyFrom(g.BlockBitmap, kBox, x, y);
  if (wallToTheRight(g, e.Arg1)) {
    const qp::Rect corner{x + 24, y + 16, x + 32, y + 32};
    g.FrameA.copyRect(corner, g.BackFrameA, corner);
    g.FrameB.copyRect(corner, g.BackFrameB, corner);
  }
}

void drawTitleScreen(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  if (g.musicOn()) {
    g.MediaPlayer5.Close();
    s.MusicTrack = 11;
    soundplay(g);
  }
  g.Timer1.setEnabled(false);
  // BlockBitmap serves as the loading area for the title and gets its 624 x 448 size back at the
  // end.
  g.BlockBitmap = qp::Picture(550, 448);
  g.ImageBitmap = qp::Picture(624, 448);
  g.MaskBitmap = qp::Picture(624, 448);
  const bool lap0 = s.Lap == 0;
  const char* title = lap0 ? (g.Language == 0 ? "\\data\\title00d3.bmp" : "\\data\\title00d3e.bmp")
                           : (g.Language == 0 ? "\\data\\title00d3R.bmp" : "\\data\\title00d3Re.bmp");
  g.host.readPicture(g.dataPath(title), g.BlockBitmap);
  loadImage(g, g.form.Image2, lap0 ? "\\data\\left3d.bmp" : "\\data\\left3dR.bmp");
  loadImage(g, g.form.Image3, lap0 ? "\\data\\right3d.bmp" : "\\data\\right3dR.bmp");
  g.form.Image19.ShowHint = false;
  g.form.Image20.ShowHint = false;
  // This bypasses presentView, whose write count then differs, so it drops its kept picture at the
  // next call.
  g.form.Client.copyFrom(g.BlockBitmap, {0, 0, g.BlockBitmap.width(), g.BlockBitmap.height()}, 125, 0);
  g.BlockBitmap = qp::Picture(624, 448);
}

}  // namespace q
