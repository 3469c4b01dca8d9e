// The side panels and the status bar, rebuilt from Status on every call.
#include "view/panels.h"

#include <string>
#include <tuple>

#include "state/catalogue.h"
#include "view/floor_picture.h"

namespace q {

namespace {

constexpr int kEmptyIcon = 194;
constexpr int kFirstSwordIcon = 181, kFirstShieldIcon = 186;
constexpr int kFirstItemPicture = 35;
constexpr int kSwordNames = 352, kSwordHints = 357, kShieldNames = 362, kShieldHints = 367;
constexpr int kRedKeyIcon = 0, kBlueKeyIcon = 1, kYellowKeyIcon = 2, kEmptyKeySlot = 3;

// An image control's canvas: its picture, at the control's own size.
qp::Picture& canvas(qp::Image& image) {
  if (image.Picture.width() != image.Width || image.Picture.height() != image.Height)
    image.Picture.setSize(image.Width, image.Height);
  return image.Picture;
}

// The sword or the shield: its icon, its name and, when there is one, the full name as the hint.
void equipment(TQel3DKx& g, int level, int firstIcon, int names, int hints, qp::Image& icon, qp::Memo& name) {
  g.FrameOffset = level == 0 ? kEmptyIcon : firstIcon + level;
  g.ImageList1.drawInto(g.MaskBitmap, g.FrameOffset);
  canvas(icon).draw(0, 0, g.MaskBitmap);
  if (level == 0) {
    name.setText("      ");
    icon.ShowHint = false;
  } else {
    name.setText(msg(g, names + level - 1));
    icon.Hint = msg(g, hints + level - 1);
    icon.ShowHint = true;
  }
}

}  // namespace

void disp(TQel3DKx& g) {
  const TStatusBlock& s = g.Status;
  MainForm& f = g.form;
  const std::string padding = s.Floor > 9 ? "" : "  ";
  f.Memo11.setText(msg(g, 212) + " " + padding + std::to_string(s.Floor) + " " +
                   msg(g, 213));
  f.Memo1.setText(std::to_string(s.Life));
  f.Memo2.setText(std::to_string(s.Offense));
  f.Memo3.setText(std::to_string(s.Defense));
  f.Memo4.setText(std::to_string(s.Gold));
  f.Edit8.Text = g.StatusCode == 1 ? g.StatusText : msg(g, g.StatusCode + 127);
}

void itemdisp(TQel3DKx& g) {
  const TStatusBlock& s = g.Status;
  MainForm& f = g.form;
  // Made anew as white pictures, in the room they already have.
  for (auto [picture, w, h] : {std::tuple{&g.BlockBitmap, 96, 160}, {&g.ImageBitmap, 32, 32}, {&g.MaskBitmap, 32, 32}}) {
    picture->setSize(w, h);
    picture->fillWhite({0, 0, w, h});
  }
  g.DrawX = 0;
  g.DrawY = 0;
  equipment(g, s.SwordLevel, kFirstSwordIcon, kSwordNames, kSwordHints, f.Image19, f.Memo9);
  equipment(g, s.ShieldLevel, kFirstShieldIcon, kShieldNames, kShieldHints, f.Image20, f.Memo10);

  const qp::Rect square{0, 0, 32, 32};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 5; ++j) {
      const int k = 3 * j + i;
      const bool held = s.Items[k] != 0;
      g.ImageList1.draw(g.BlockBitmap, 0, 0, kEmptyIcon);
      if (held) {
        g.ImageList1.drawInto(g.ImageBitmap, kFirstItemPicture + k);
        g.ImageList3.drawInto(g.MaskBitmap, kFirstItemPicture + k);
        g.PieceRect = square;
        g.PlaceRect = square;
        kasanegaki(g);
      }
      qp::Image& icon = g.form.itemIcon(k);
      canvas(icon).draw(0, 0, g.BlockBitmap);
      // A used-up item keeps its (now empty) icon until the interface is unlocked.
      if (held) icon.Visible = true;
      icon.ShowHint = held;
    }
  }
}

void keydisplay(TQel3DKx& g) {
  const TStatusBlock& s = g.Status;
  qp::Image& panel = g.form.Image32;
  if (s.RedKeys + s.BlueKeys + s.YellowKeys == 0) {
    panel.Visible = false;
    return;
  }
  g.ImageBitmap.setSize(96, 64);
  g.ImageIndex = 0;  // red keys shown
  g.MaskIndex = 0;   // blue keys shown
  g.ScratchA = 0;    // yellow keys shown
  for (g.FrameOffset = 0; g.FrameOffset < 24; ++g.FrameOffset) {
    g.DrawX = g.FrameOffset % 6;
    g.DrawY = g.FrameOffset / 6;
    if (g.ImageIndex < s.RedKeys) {
      g.ScratchB = kRedKeyIcon;
      ++g.ImageIndex;
    } else if (g.MaskIndex < s.BlueKeys) {
      g.ScratchB = kBlueKeyIcon;
      ++g.MaskIndex;
    } else if (g.ScratchA < s.YellowKeys) {
      g.ScratchB = kYellowKeyIcon;
      ++g.ScratchA;
    } else {
      g.ScratchB = kEmptyKeySlot;
    }
    g.ImageList2.draw(g.ImageBitmap, 16 * g.DrawX, 16 * g.DrawY, g.ScratchB);
  }
  canvas(panel).draw(0, 0, g.ImageBitmap);
  panel.Visible = true;
}

void showPanels(TQel3DKx& g) {
  g.form.showSidePanels(true);
  keydisplay(g);
  itemdisp(g);
}

}  // namespace q
