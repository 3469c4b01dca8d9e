#include "shell/prologue.h"

#include "script/newgame.h"
#include "view/floor_picture.h"

namespace q {

namespace {

constexpr int kSteps = 20;

void takeWholePicture(TQel3DKx& g) {
  const qp::Picture& p = g.form.Image23.Picture;
  g.BlockBitmap.copyFrom(p, {0, 0, p.width(), p.height()}, 0, 0);
}

// The view's rows of BlockBitmap onto the window.
void showBlock(TQel3DKx& g) {
  g.PieceRect = g.PlaceRect = {0, TQel3DKx::ViewTop, g.form.Image23.Width, g.FrameA.height()};
  g.form.Client.copyFrom(g.BlockBitmap, g.PlaceRect, g.PlaceRect.left, g.PlaceRect.top);
}

}  // namespace

void Timer4Timer(TQel3DKx& g) {
  const int n = static_cast<int>(g.ImageSet);
  if (n >= kSteps) {
    loadImage(g, g.form.Image23, "\\data2\\end27c.bmp");
    takeWholePicture(g);
    showBlock(g);
    stopPrologue(g);
    g.Status.Lap = 0;
    g.Status.Continue = 0;
    gameover(g);
    return;
  }
  // The walk quickens as the figure nears the gate.
  g.Timer4.setInterval(n <= 7 ? 350 : n <= 14 ? 250 : 150);
  g.BlockBitmap = qp::Picture(g.form.Image23.Width, g.form.Image23.Height);
  g.ImageBitmap = qp::Picture(32, 32);
  g.MaskBitmap = qp::Picture(32, 32);
  // Image23 sizes itself to its picture while the prologue runs.
  g.form.Image23.AutoSize = true;
  loadImage(g, g.form.Image23, "\\data2\\end01c.bmp");
  takeWholePicture(g);
  // Two steps of the walk in turn, each with its mask.
  drawPicture(g, g.ImageBitmap, n % 2 == 0 ? 249 : 250, 0, 0);
  drawPicture(g, g.MaskBitmap, n % 2 == 0 ? 242 : 244, 0, 0);
  // Its feet stay where they are while it shrinks into the distance, a pixel a step.
  g.PlaceRect = {384 + n, 391 + n, 416, 423};
  g.PieceRect = {0, 0, 32, 32};
  if (n <= 18) kasanegaki(g);
  showBlock(g);
  g.ImageSet = n + 1;
}

void stopPrologue(TQel3DKx& g) {
  g.Timer4.setEnabled(false);
  // Left on, the ending's pictures would take their files' size rather than the picture area's.
  g.form.Image23.AutoSize = false;
}

}  // namespace q
