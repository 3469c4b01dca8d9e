// The cut-scene frames of the opening and the ending: one frame per script step.
#include "encounters/sequences.h"

#include "encounters/monster_list.h"
#include "view/floor_picture.h"
#include "view/panels.h"

namespace q {

namespace {

// The picture area: the client area above the status bar.
qp::Rect pictureArea(const TQel3DKx& g) {
  return {0, 0, g.form.ClientWidth, g.form.ClientHeight - g.form.Panel4.Height};
}

void drawOnWindow(TQel3DKx& g, const qp::Picture& p) { g.form.Client.copyFrom(p, {0, 0, p.width(), p.height()}, 0, 0); }

// An image control's picture within the area.
void takeArea(const qp::Image& image, qp::Picture& into, const qp::Rect& area) {
  into.copyFrom(image.Picture, area, area.left, area.top);
}

// Stages 0 and 2: the picture under the wipe mask V uncovers the next one.
void wipe(TQel3DKx& g, int stage, int v) {
  MainForm& f = g.form;
  const qp::Rect c = pictureArea(g);
  if (v == 199) {
    drawOnWindow(g, g.BackFrameA);
    f.Image23.setBounds(0, 0, c.width(), c.height());
  }
  g.PieceRect = g.PlaceRect = c;
  g.BlockBitmap = qp::Picture(c.width(), c.height());
  g.ImageBitmap = qp::Picture(c.width(), c.height());
  g.MaskBitmap = qp::Picture(c.width(), c.height());
  g.BlockBitmap.copyFrom(g.BackFrameA, c, 0, 0);
  g.host.readPicture(g.dataPath(stage == 0 ? "\\data\\open13d.bmp" : "\\data2\\end04c.bmp"), g.ImageBitmap);
  g.ImageBitmap.setSize(c.width(), c.height());
  const int w = f.Image6.Width, h = f.Image6.Height;
  for (int i = 0; i <= 25; ++i)
    for (int j = 0; j <= 14; ++j) drawPicture(g, g.MaskBitmap, v, i * w, j * h);
  kasanegaki(g);
  drawOnWindow(g, g.BlockBitmap);
  if (stage == 0 && v == 214) {
    g.Timer2.setInterval(g.Options.Speed * 6);
    g.FrameA = qp::Picture(c.width(), c.height());
    f.Image23.Visible = false;
  }
}

// Stage 1: the story scrolls down over the opening's picture, V rows of it; at 400 the playing
// screen comes back.
void scroll(TQel3DKx& g, int v) {
  MainForm& f = g.form;
  TStatusBlock& s = g.Status;
  const qp::Rect c = pictureArea(g);
  if (v == 0) g.Timer2.setInterval(g.Options.Speed);
  g.BlockBitmap.setSize(c.width(), c.height());
  g.ImageBitmap.setSize(c.width(), c.height());
  g.PieceRect = c;
  f.Image23.setBounds(0, 0, c.width(), c.height());
  loadImage(g, f.Image23, "\\data\\open13d.bmp");
  takeArea(f.Image23, g.BlockBitmap, c);
  loadImage(g, f.Image23, g.Language == 0 ? "\\data\\open23d.bmp" : "\\data\\open23de.bmp");
  takeArea(f.Image23, g.ImageBitmap, c);
  g.PieceRect = {0, 0, f.ClientWidth, v};
  g.BlockBitmap.copyRect(g.PieceRect, g.ImageBitmap, g.PieceRect);
  drawOnWindow(g, g.BlockBitmap);
  if (v != 400) return;
  for (int i = 1; i <= 13; ++i)
    if (i != 12) f.control("Memo" + std::to_string(i))->Visible = true;
  f.Image19.Visible = true;
  f.Image20.Visible = true;
  loadImage(g, f.Image2, s.Lap == 0 ? "\\data\\left3d.bmp" : "\\data\\left3dr.bmp");
  loadImage(g, f.Image3, s.Lap == 0 ? "\\data\\right3d.bmp" : "\\data\\right3dr.bmp");
  f.showSidePanels(true);
  g.MonsterKind = -1;
  monshyouji(g);
  keydisplay(g);
  itemdisp(g);
  for (int slot = 0; slot < 15; ++slot) f.itemIcon(slot).Visible = true;
  g.Timer2.setInterval(g.Options.Speed * 6);
}

}  // namespace

// The ending's zoom, reveal, slides, final picture and continue button (stages 4 to 8) are still
// to come: their frames only hide the panels.
void openning9(TQel3DKx& g) {
  MainForm& f = g.form;
  g.Timer1.setEnabled(false);
  f.showSidePanels(false);
  const int stage = g.Script.belowTop().Arg1;
  const int v = g.Script.topEntry().Arg2;
  switch (stage) {
    case 0:
    case 2: wipe(g, stage, v); break;
    case 1: scroll(g, v); break;
    default: break;
  }
}

// The ending's continue picture comes with the ending.
void append(TQel3DKx&) {}

}  // namespace q
