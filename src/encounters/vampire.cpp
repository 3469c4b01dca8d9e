// The vampire's appearance: eight bats converge on the middle of a 128 x 96 panel of plain floor
// while the vampire is wiped in there.
#include "encounters/vampire.h"

#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/present.h"

namespace q {

void banpaiawork(TQel3DKx& g) {
  const int f = g.ImageIndex, h = f / 2, phase = g.FrameOffset;
  g.BlockBitmap = qp::Picture(128, 96);
  g.ImageBitmap = qp::Picture(32, 32);
  g.MaskBitmap = qp::Picture(32, 32);
  g.DrawX = 248;
  g.DrawY = 176;
  g.BlockBitmap.copyRect({0, 0, 128, 96}, g.FloorLayer, {248, 176, 376, 272});
  // Picture n and mask m (both numbers into their lists) composed at (left, top) of the panel.
  auto compose = [&](const qp::PictureList& masks, int m, int n, int left, int top) {
    if (!masks.tile(m) || !g.ImageList1.tile(n)) return;
    masks.drawInto(g.MaskBitmap, m);
    g.ImageList1.drawInto(g.ImageBitmap, n);
    g.PieceRect = {0, 0, 32, 32};
    g.PlaceRect = {left, top, left + 32, top + 32};
    kasanegaki(g);
  };
  // All eight meet at (48, 32) when f is 32.
  const int bats[8][2] = {{32 + h, f}, {f + h, 64 - f},  {96 - f - h, f}, {64 - f + h, 64 - f},
                          {64 - h, f}, {32 + h, 64 - f}, {16 + f, 32},    {80 - f, 32}};
  for (const auto& [left, top] : bats) compose(g.ImageList3, 82 + phase, 82 + phase, left, top);
  g.MaskIndex = 198 + h;
  compose(g.ImageList1, g.MaskIndex, 94 + phase, 48, 32);
}

void drawVampireFrame(TQel3DKx& g) {
  const int frame = g.Script.topEntry().Arg2;
  const qp::Rect panel{248, 176, 376, 272};
  for (int b = 0; b < 2; ++b) {
    g.ImageIndex = frame;
    g.FrameOffset = b;
    banpaiawork(g);
    g.DrawX = 248;
    g.DrawY = 176;
    (b == 0 ? g.BackFrameA : g.BackFrameB).copyFrom(g.BlockBitmap, {0, 0, 128, 96}, panel.left, panel.top);
    // On a quarter-turned floor the hero stands beside the panel with half of him inside it.
    const int pose = restingPose(g.Status.Facing);
    if (pose >= 0 && g.Status.Rotation == 1)
      composePicture(g, pose, g.ImageList1, pose + 1, {16, 0, 32, 32}, {0, 32, 16, 64});
    if (pose >= 0 && g.Status.Rotation == 3)
      composePicture(g, pose, g.ImageList1, pose + 1, {0, 0, 16, 32}, {112, 32, 128, 64});
    (b == 0 ? g.FrameA : g.FrameB).copyFrom(g.BlockBitmap, {0, 0, 128, 96}, panel.left, panel.top);
  }
  presentView(g, g.FrameA);
  g.BlockBitmap = qp::Picture(32, 32);
}

}  // namespace q
