/*
 * Carries out script steps that paint the floor view or the title. The cell steps take their
 * arguments from the script's top entry and leave it there for stackwork to pop. Changed cells are
 * drawn into the off-screen frames first, and presentView copies the visible part of one to the
 * window; the title goes there directly.
 */
#include <algorithm>

#include "encounters/encounters.h"
#include "shell/shell.h"
#include "state/engine.h"
#include "state/present.h"
#include "view/view.h"

namespace q {

void presentView(TQel3DKx& g, const qp::Picture& frame) {
  // Put at 125 in the 800 wide window, the 550 columns leave 125 on either side.
  const int h = frame.height() - TQel3DKx::ViewTop;
  g.form.Client.copyFrom(frame, {TQel3DKx::ViewLeft, TQel3DKx::ViewTop, TQel3DKx::ViewLeft + 550, TQel3DKx::ViewTop + h},
                         125, TQel3DKx::ViewTop);
}

void drawSetCell(TQel3DKx& g) {
  const TScriptEntry e = g.Script.topEntry();
  // Arg1 must be a cell index of the current floor, as cells() is a bare pointer. The mask keeps
  // the low byte of Arg2: 0x105 stores 5.
  g.cells()[e.Arg1] = static_cast<uint8_t>(e.Arg2 & 0xFF);
  const int x = anchorX(e.Arg1), y = anchorY(e.Arg1);
  g.DrawX = x;
  g.DrawY = y;
  qp::Picture* layers[5] = {&g.FloorLayer, &g.FrameA, &g.FrameB, &g.BackFrameA, &g.BackFrameB};  // by BlockMode
  // BlockBitmap serves the five modes in turn, so each block is copied out before the next kabe
  // call. For an anchor at (100, 100) it covers 92 to 139 across and 84 to 147 down.
  for (int mode : {0, 3, 4, 1, 2}) {
    g.BlockMode = mode;
    kabe(g);
    layers[mode]->copyFrom(g.BlockBitmap, {0, 0, 48, 64}, x - 8, y - 16);
  }
  presentView(g, g.ShownFrame == 1 ? g.FrameA : g.FrameB);
}

// The compositions of kinds 9 and 14 and sub-command 4 land with the floor picture; until then
// these steps carry out only what they change besides the pictures.
void drawSpriteFrame(TQel3DKx&) {}

void drawBigFightFrame(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  if (g.MonsterKind >= 0 && g.MonsterKind < kMonsterKinds) {
    const TMonsterStats& m = g.MonsterTable[static_cast<size_t>(g.MonsterKind)];
    // With defense 10, Lap 1 and offense 50, d is 2 * 10 - 50 = -30, and a life of 100 falls to
    // 70. Offense not above the defense gives 0, so a blow cannot heal.
    const int64_t d = std::min<int64_t>(0, int64_t{m.Defense} * (s.Lap + 1) - s.Offense);  // never doubled
    g.MonsterLife = static_cast<int32_t>(std::max<int64_t>(0, g.MonsterLife + d));
    g.form.Memo5.setText(std::to_string(g.MonsterLife));
  }
  presentView(g, g.FrameA);
}

void drawSetCellHero(TQel3DKx& g) {
  const TScriptEntry e = g.Script.topEntry();
  g.cells()[e.Arg1] = static_cast<uint8_t>(e.Arg2 & 0xFF);
  g.DrawX = anchorX(e.Arg1);
  g.DrawY = anchorY(e.Arg1);
  g.FrameOffset = 0;
}

void drawVampireFrame(TQel3DKx&) {}

void drawTitleScreen(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  if (g.musicOn()) {
    g.MediaPlayer5.Close();
    s.MusicTrack = 11;
    soundplay(g);
  }
  g.Timer1.setEnabled(false);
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
  g.form.Client.copyFrom(g.BlockBitmap, {0, 0, g.BlockBitmap.width(), g.BlockBitmap.height()}, 125, 0);
  g.BlockBitmap = qp::Picture(624, 448);
}

}  // namespace q
