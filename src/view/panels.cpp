// The side panels and the status bar from Status. Each panel picture is drawn again only when
// what it shows, the pictures it is drawn from or the picture itself changed since it was drawn
// (TQel3DKx::PanelsShown); the work pictures are left as drawing them all anew leaves them.
#include "view/panels.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "state/catalogue.h"
#include "view/floor_picture.h"

namespace q {

namespace {

using Drawn = TQel3DKx::PanelsDrawn;

constexpr int kEmptyIcon = 194;
constexpr int kFirstSwordIcon = 181, kFirstShieldIcon = 186;
constexpr int kFirstItemPicture = 35;
constexpr int kSwordNames = 352, kSwordHints = 357, kShieldNames = 362, kShieldHints = 367;
constexpr int kRedKeyIcon = 0, kBlueKeyIcon = 1, kYellowKeyIcon = 2, kEmptyKeySlot = 3;
constexpr int kItems = 15, kSword = 15, kShield = 16;
const qp::Rect kSquare{0, 0, 32, 32};

// An image control's canvas: its picture, at the control's own size.
qp::Picture& canvas(qp::Image& image) {
  if (image.Picture.width() != image.Width || image.Picture.height() != image.Height)
    image.Picture.setSize(image.Width, image.Height);
  return image.Picture;
}

// A memo's one line, set only when it differs.
void show(qp::Memo& memo, std::string_view text) {
  if (memo.Lines.size() == 1 && memo.Lines[0] == text) return;
  memo.Lines.resize(1);
  memo.Lines[0].assign(text);
}

void show(qp::Memo& memo, int32_t value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  show(memo, std::string_view(digits, static_cast<size_t>(end - digits)));
}

// A list as the panels took it: its pictures are fixed once it is cut, so the first one's number
// and the count tell it.
Drawn::Stamp listStamp(const qp::PictureList& list) {
  return {list.count() > 0 ? list.tile(0)->id() : 0, static_cast<uint64_t>(list.count()) + 1};
}

// A new list, or work done without the record: nothing drawn is known to be in place.
void forget(TQel3DKx& g) {
  std::string text = std::move(g.PanelsShown.text);
  g.PanelsShown = {};
  g.PanelsShown.text = std::move(text);
}

void takeLists(TQel3DKx& g) {
  const std::array<Drawn::Stamp, 3> lists{listStamp(g.ImageList1), listStamp(g.ImageList2), listStamp(g.ImageList3)};
  if (lists == g.PanelsShown.lists) return;
  forget(g);
  g.PanelsShown.lists = lists;
}

int equipmentIcon(int level, int firstIcon) { return level == 0 ? kEmptyIcon : firstIcon + level; }

// The item slots in the order they are drawn, column by column.
constexpr std::array<int, kItems> kItemOrder = {0, 3, 6, 9, 12, 1, 4, 7, 10, 13, 2, 5, 8, 11, 14};

// An icon of the pictures' size, or one with no room at all.
bool iconSized(const qp::Image& icon) {
  return (icon.Width == 32 && icon.Height == 32) || icon.Width <= 0 || icon.Height <= 0;
}

// Every picture the item panel is drawn from, all of the icons' size: otherwise it is drawn the
// long way, through the work pictures.
bool itemsAtTheirSize(TQel3DKx& g) {
  const TStatusBlock& s = g.Status;
  if (g.ImageList1.tileSize() != 32 || g.ImageList3.tileSize() != 32) return false;
  if (!g.ImageList1.tile(kEmptyIcon) || !g.ImageList3.tile(kFirstItemPicture + kItems - 1)) return false;
  if (!g.ImageList1.tile(equipmentIcon(s.SwordLevel, kFirstSwordIcon)) ||
      !g.ImageList1.tile(equipmentIcon(s.ShieldLevel, kFirstShieldIcon)))
    return false;
  MainForm& f = g.form;
  for (const qp::Image* icon : {&f.Image19, &f.Image20})
    if (!iconSized(*icon)) return false;
  for (int k = 0; k < kItems; ++k)
    if (!iconSized(f.itemIcon(k))) return false;
  return true;
}

// The sword's or the shield's name and, when there is one, its full name as the hint.
void equipmentText(TQel3DKx& g, int level, int names, int hints, qp::Image& icon, qp::Memo& name) {
  if (level == 0) {
    show(name, "      ");
    icon.ShowHint = false;
  } else {
    show(name, msg(g, names + level - 1));
    const std::string& hint = msg(g, hints + level - 1);
    if (icon.Hint != hint) icon.Hint = hint;
    icon.ShowHint = true;
  }
}

// An icon's picture, drawn only when it is not the one last drawn there.
template <class Draw>
void drawIcon(TQel3DKx& g, int slot, qp::Image& icon, int shows, Draw&& draw) {
  Drawn& d = g.PanelsShown;
  qp::Picture& picture = canvas(icon);
  const size_t i = static_cast<size_t>(slot);
  if (d.icons[i] == PictureStamp::of(picture) && d.iconShows[i] == shows) return;
  draw(picture);
  d.icons[i] = PictureStamp::of(picture);
  d.iconShows[i] = shows;
}

// Item k's icon: its picture through its mask over the empty icon, or the empty icon.
void drawItemIcon(TQel3DKx& g, qp::Picture& target, int k, bool held) {
  const int n = kFirstItemPicture + k;
  target.draw(0, 0, *g.ImageList1.tile(kEmptyIcon));
  if (held) target.compose(kSquare, *g.ImageList1.tile(n), 0, 0, *g.ImageList3.tile(n), 0, 0, true);
}

// The work pictures as the long way leaves them: the block white with the last icon in its
// corner, the picture and the mask of the last item held composed, or the shield in the mask.
void leaveWorkPictures(TQel3DKx& g, int lastHeld, int shieldIcon) {
  Drawn& d = g.PanelsShown;
  const int lastIcon = kItemOrder.back();
  const bool cornerHeld = g.Status.Items[lastIcon] != 0;
  if (d.block != PictureStamp::of(g.BlockBitmap) || d.blockShows != cornerHeld) {
    g.BlockBitmap.setSize(96, 160);
    g.BlockBitmap.fillWhite({32, 0, 96, 32});
    g.BlockBitmap.fillWhite({0, 32, 96, 160});
    drawItemIcon(g, g.BlockBitmap, lastIcon, cornerHeld);
    d.block = PictureStamp::of(g.BlockBitmap);
    d.blockShows = cornerHeld;
  }
  const qp::Picture* picture = lastHeld >= 0 ? g.ImageList1.tile(kFirstItemPicture + lastHeld) : nullptr;
  const qp::Picture* mask = lastHeld >= 0 ? g.ImageList3.tile(kFirstItemPicture + lastHeld) : nullptr;
  if (d.image != PictureStamp::of(g.ImageBitmap) || d.imageShows != lastHeld) {
    g.ImageBitmap.setSizeToDrawOver(32, 32);
    if (picture) {
      g.ImageBitmap.draw(0, 0, *picture);
      g.ImageBitmap.copyRect(kSquare, *mask, kSquare, qp::CopyMode::Or);
    } else {
      g.ImageBitmap.fillWhite(kSquare);
    }
    d.image = PictureStamp::of(g.ImageBitmap);
    d.imageShows = lastHeld;
  }
  const int maskShows = lastHeld >= 0 ? lastHeld : -1 - shieldIcon;
  if (d.mask != PictureStamp::of(g.MaskBitmap) || d.maskShows != maskShows) {
    g.MaskBitmap.setSizeToDrawOver(32, 32);
    if (mask)
      g.MaskBitmap.copyRect(kSquare, *mask, kSquare, qp::CopyMode::Not);
    else
      g.MaskBitmap.draw(0, 0, *g.ImageList1.tile(shieldIcon));
    d.mask = PictureStamp::of(g.MaskBitmap);
    d.maskShows = maskShows;
  }
}

// ---- the long way, for pictures not of the icons' size -----------------------------------------

// The sword or the shield: its icon through the mask picture, its name and its hint.
void equipment(TQel3DKx& g, int level, int firstIcon, int names, int hints, qp::Image& icon, qp::Memo& name) {
  g.FrameOffset = equipmentIcon(level, firstIcon);
  g.ImageList1.drawInto(g.MaskBitmap, g.FrameOffset);
  canvas(icon).draw(0, 0, g.MaskBitmap);
  equipmentText(g, level, names, hints, icon, name);
}

void itemsTheLongWay(TQel3DKx& g) {
  const TStatusBlock& s = g.Status;
  MainForm& f = g.form;
  forget(g);
  // Made anew as white pictures, in the room they already have.
  for (auto [picture, w, h] : {std::tuple{&g.BlockBitmap, 96, 160}, {&g.ImageBitmap, 32, 32}, {&g.MaskBitmap, 32, 32}}) {
    picture->setSize(w, h);
    picture->fillWhite({0, 0, w, h});
  }
  g.DrawX = 0;
  g.DrawY = 0;
  equipment(g, s.SwordLevel, kFirstSwordIcon, kSwordNames, kSwordHints, f.Image19, f.Memo9);
  equipment(g, s.ShieldLevel, kFirstShieldIcon, kShieldNames, kShieldHints, f.Image20, f.Memo10);
  for (int k : kItemOrder) {
    const bool held = s.Items[k] != 0;
    g.ImageList1.draw(g.BlockBitmap, 0, 0, kEmptyIcon);
    if (held) {
      g.ImageList1.drawInto(g.ImageBitmap, kFirstItemPicture + k);
      g.ImageList3.drawInto(g.MaskBitmap, kFirstItemPicture + k);
      g.PieceRect = kSquare;
      g.PlaceRect = kSquare;
      kasanegaki(g);
    }
    qp::Image& icon = g.form.itemIcon(k);
    canvas(icon).draw(0, 0, g.BlockBitmap);
    // A used-up item keeps its (now empty) icon until the interface is unlocked.
    if (held) icon.Visible = true;
    icon.ShowHint = held;
  }
}

// The key panel's slots, counted as the long way counts them in the registers.
std::array<int8_t, 24> countKeys(TQel3DKx& g) {
  const TStatusBlock& s = g.Status;
  std::array<int8_t, 24> slots{};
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
    slots[static_cast<size_t>(g.FrameOffset)] = static_cast<int8_t>(g.ScratchB);
  }
  return slots;
}

void drawKeySlots(const qp::PictureList& icons, qp::Picture& target, const std::array<int8_t, 24>& slots,
                  const std::array<int8_t, 24>* drawn) {
  for (size_t i = 0; i < slots.size(); ++i)
    if (!drawn || (*drawn)[i] != slots[i]) icons.draw(target, 16 * static_cast<int>(i % 6), 16 * static_cast<int>(i / 6), slots[i]);
}

// The key panel; the work picture is left as drawing it leaves it only when `leaveWork` says so.
void keys(TQel3DKx& g, bool leaveWork) {
  const TStatusBlock& s = g.Status;
  qp::Image& panel = g.form.Image32;
  if (s.RedKeys + s.BlueKeys + s.YellowKeys == 0) {
    panel.Visible = false;
    return;
  }
  takeLists(g);
  Drawn& d = g.PanelsShown;
  const std::array<int8_t, 24> slots = countKeys(g);
  const qp::PictureList& icons = g.ImageList2;
  const bool sized = panel.Width == 96 && panel.Height == 64, roomless = panel.Width <= 0 || panel.Height <= 0;
  if (icons.tileSize() != 16 || icons.count() <= kEmptyKeySlot || !(sized || roomless)) {
    forget(g);
    g.ImageBitmap.setSize(96, 64);
    drawKeySlots(icons, g.ImageBitmap, slots, nullptr);
    canvas(panel).draw(0, 0, g.ImageBitmap);
    panel.Visible = true;
    return;
  }
  qp::Picture& picture = canvas(panel);
  drawKeySlots(icons, picture, slots, d.keys == PictureStamp::of(picture) ? &d.keySlots : nullptr);
  d.keys = PictureStamp::of(picture);
  d.keySlots = slots;
  if (leaveWork && (d.keysImage != PictureStamp::of(g.ImageBitmap) || d.keysImageSlots != slots)) {
    g.ImageBitmap.setSizeToDrawOver(96, 64);
    if (sized)
      g.ImageBitmap.draw(0, 0, picture);
    else
      drawKeySlots(icons, g.ImageBitmap, slots, nullptr);
    d.keysImage = PictureStamp::of(g.ImageBitmap);
    d.keysImageSlots = slots;
  }
  panel.Visible = true;
}

}  // namespace

void disp(TQel3DKx& g) {
  const TStatusBlock& s = g.Status;
  MainForm& f = g.form;
  std::string& label = g.PanelsShown.text;
  char floor[16];
  const auto end = std::to_chars(floor, floor + sizeof floor, s.Floor).ptr;
  label.assign(msg(g, 212)).append(" ").append(s.Floor > 9 ? "" : "  ");
  label.append(floor, end).append(" ").append(msg(g, 213));
  show(f.Memo11, label);
  show(f.Memo1, s.Life);
  show(f.Memo2, s.Offense);
  show(f.Memo3, s.Defense);
  show(f.Memo4, s.Gold);
  const std::string& status = g.StatusCode == 1 ? g.StatusText : msg(g, g.StatusCode + 127);
  if (f.Edit8.Text != status) f.Edit8.Text = status;
}

void itemdisp(TQel3DKx& g) {
  if (!itemsAtTheirSize(g)) {
    itemsTheLongWay(g);
    return;
  }
  takeLists(g);
  const TStatusBlock& s = g.Status;
  MainForm& f = g.form;
  g.DrawX = 0;
  g.DrawY = 0;
  const int sword = equipmentIcon(s.SwordLevel, kFirstSwordIcon), shield = equipmentIcon(s.ShieldLevel, kFirstShieldIcon);
  for (auto [slot, icon, number] : {std::tuple{kSword, &f.Image19, sword}, {kShield, &f.Image20, shield}}) {
    const int n = number;  // a lambda takes a copy, not the binding
    drawIcon(g, slot, *icon, n, [&g, n](qp::Picture& p) { p.draw(0, 0, *g.ImageList1.tile(n)); });
  }
  equipmentText(g, s.SwordLevel, kSwordNames, kSwordHints, f.Image19, f.Memo9);
  equipmentText(g, s.ShieldLevel, kShieldNames, kShieldHints, f.Image20, f.Memo10);
  g.FrameOffset = shield;
  int lastHeld = -1;
  for (int k : kItemOrder) {
    const bool held = s.Items[k] != 0;
    qp::Image& icon = f.itemIcon(k);
    drawIcon(g, k, icon, held, [&](qp::Picture& p) { drawItemIcon(g, p, k, held); });
    // A used-up item keeps its (now empty) icon until the interface is unlocked.
    if (held) icon.Visible = true;
    icon.ShowHint = held;
    if (held) lastHeld = k;
  }
  if (lastHeld >= 0) {
    g.PieceRect = kSquare;
    g.PlaceRect = kSquare;
  }
  leaveWorkPictures(g, lastHeld, shield);
}

void keydisplay(TQel3DKx& g) { keys(g, true); }

void showPanels(TQel3DKx& g) {
  g.form.showSidePanels(true);
  // The item panel makes the work picture anew after the keys.
  keys(g, false);
  itemdisp(g);
}

}  // namespace q
