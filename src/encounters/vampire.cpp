// The vampire's appearance: eight bats converge on the middle of a 128 x 96 panel of plain floor
// while the vampire is wiped in there.
#include "encounters/vampire.h"

#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/present.h"

namespace q {

namespace {

// A white 32 x 32 square as a fresh picture would be, in the memory the picture has: a scratch
// picture that was a whole screen gives none back in the middle of a frame.
void whiteSquare(qp::Picture& p) {
  p.setSizeToDrawOver(32, 32);
  p.fillWhite({0, 0, 32, 32});
}

}  // namespace

void banpaiawork(TQel3DKx& g) {
  const int f = g.ImageIndex, h = f / 2, phase = g.FrameOffset;
  const qp::Rect panel{248, 176, 376, 272};
  // The panel is taken whole from the floor layer: the picture need not be fresh and white first.
  if (g.FloorLayer.width() >= panel.right && g.FloorLayer.height() >= panel.bottom)
    g.BlockBitmap.setSizeToDrawOver(128, 96);
  else
    g.BlockBitmap = qp::Picture(128, 96);
  for (qp::Picture* square : {&g.ImageBitmap, &g.MaskBitmap}) whiteSquare(*square);
  g.DrawX = 248;
  g.DrawY = 176;
  g.BlockBitmap.copyRect({0, 0, 128, 96}, g.FloorLayer, panel);
  g.MaskIndex = 198 + h;
  // Picture n and mask m (both numbers into their lists) composed at (left, top) of the panel. When
  // the vampire's own composition comes last and takes both scratch pictures over, a bat before it
  // is composed straight from its lists.
  const bool last = g.ImageList1.tile(g.MaskIndex) && g.ImageList1.tile(94 + phase);
  auto compose = [&](const qp::PictureList& masks, int m, int n, int left, int top, bool straight) {
    const qp::Picture *mask = masks.tile(m), *picture = g.ImageList1.tile(n);
    if (!mask || !picture) return;
    const qp::Rect place{left, top, left + 32, top + 32};
    if (straight && left >= 0 && top >= 0 && place.right <= 128 && place.bottom <= 96 && mask->width() == 32 &&
        picture->width() == 32) {
      g.BlockBitmap.compose(place, *picture, 0, 0, *mask, 0, 0, true);
      return;
    }
    masks.drawInto(g.MaskBitmap, m);
    g.ImageList1.drawInto(g.ImageBitmap, n);
    g.PieceRect = {0, 0, 32, 32};
    g.PlaceRect = place;
    kasanegaki(g);
  };
  // All eight meet at (48, 32) when f is 32.
  const int bats[8][2] = {{32 + h, f}, {f + h, 64 - f},  {96 - f - h, f}, {64 - f + h, 64 - f},
                          {64 - h, f}, {32 + h, 64 - f}, {16 + f, 32},    {80 - f, 32}};
  for (const auto& [left, top] : bats) compose(g.ImageList3, 82 + phase, 82 + phase, left, top, last);
  compose(g.ImageList1, g.MaskIndex, 94 + phase, 48, 32, false);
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
  whiteSquare(g.BlockBitmap);
}

}  // namespace q
