#include "encounters/monster_list.h"

#include <string>
#include <vector>

#include "encounters/battle.h"
#include "state/blows.h"
#include "state/catalogue.h"
#include "state/uilock.h"
#include "view/floor_picture.h"
#include "view/panels.h"

namespace q {

namespace {

constexpr int kEmptyIcon = 194, kClearedPicture = 162;
constexpr int kRows = 7, kWidth = 390, kHeight = 397;
constexpr int kLooking = 180;

// The controls of one row of the list, by number.
struct Row {
  int pictureA, pictureB, name, life, offense, defense, gold, forecast;
};
constexpr Row kRowControls[kRows] = {
    {24, 66, 13, 14, 1, 2, 3, 27},    {25, 67, 15, 16, 4, 5, 6, 28},    {26, 68, 17, 18, 7, 9, 10, 29},
    {27, 69, 19, 20, 11, 12, 34, 30}, {28, 70, 21, 22, 35, 36, 37, 31}, {29, 71, 23, 24, 38, 39, 40, 32},
    {30, 72, 25, 26, 41, 42, 43, 33},
};

qp::Image& image(MainForm& f, int n) { return static_cast<qp::Image&>(*f.control("Image" + std::to_string(n))); }
qp::Edit& edit(MainForm& f, int n) { return static_cast<qp::Edit&>(*f.control("Edit" + std::to_string(n))); }

// The edits of a row in the order name, life, offense, defense, gold, forecast.
std::vector<qp::Edit*> rowEdits(MainForm& f, const Row& r) {
  return {&edit(f, r.name), &edit(f, r.life), &edit(f, r.offense), &edit(f, r.defense), &edit(f, r.gold),
          &edit(f, r.forecast)};
}

// The four pictures that label the values of row r (0..6).
std::vector<qp::Image*> rowLabels(MainForm& f, int r) {
  return {&image(f, 35 + r), &image(f, 42 + r), &image(f, 49 + r), &image(f, 56 + r)};
}

// An image control's canvas: made at the control's size when first drawn on, and kept at that size.
qp::Picture& canvas(qp::Image& i) {
  if (i.Picture.width() == 0 || i.Picture.height() == 0) i.Picture.setSize(i.Width, i.Height);
  return i.Picture;
}

// Picture n of ImageList1 on a row picture made 32 x 32, shown at 40 x 40.
void rowPicture(TQel3DKx& g, qp::Image& i, int n) {
  i.Width = i.Height = 32;
  g.ImageList1.draw(canvas(i), 0, 0, n);
  i.Width = i.Height = 40;
}

// The kind listed for a stored cell code; only the cores of the 3 x 3 monsters count.
int listedKind(int code) {
  if (code >= 61 && code <= 95) return (code - 61) / 2;
  if (code == ccOctopusCore) return 18;
  if (code == ccDragonCore) return 19;
  if (code >= 133 && code <= 157) return (code - 133) / 2 + 20;
  return -1;
}

// The first of a kind's two pictures in ImageList1 (0 for no kind), and the step to the second:
// the 3 x 3 monsters' cores are 9 pictures apart.
int monsterPicture(int kind) {
  if (kind >= 0 && kind < 18) return 2 * kind + 60;
  if (kind == 18) return 103;
  if (kind == 19) return 121;
  if (kind >= 20 && kind <= 32) return 2 * kind + 92;
  return 0;
}
int monsterFrameOffset(int kind) { return kind == 18 || kind == 19 ? 9 : 1; }


}  // namespace

void monshyouji(TQel3DKx& g) {
  MainForm& f = g.form;
  g.DrawX = 0;
  g.DrawY = 0;
  qp::Memo* values[4] = {&f.Memo5, &f.Memo6, &f.Memo7, &f.Memo13};
  if (g.MonsterKind < 0 || g.MonsterKind >= kMonsterKinds) {
    monswork(g);
    g.MaskBitmap.setSize(32, 32);
    g.ImageList1.drawInto(g.MaskBitmap, kEmptyIcon);
    canvas(f.Image31).draw(0, 0, g.MaskBitmap);
    f.Memo8.setText(msg(g, 351));
    static constexpr int kLabels[4] = {214, 215, 216, 268};
    for (int i = 0; i < 4; ++i) values[i]->setText(msg(g, kLabels[i]));
    f.Image31.Visible = true;
    return;
  }
  for (qp::Picture* p : {&g.BlockBitmap, &g.ImageBitmap, &g.MaskBitmap}) p->setSize(32, 32);
  monswork(g);
  const int n = monsterPicture(g.MonsterKind);
  g.ImageList1.drawInto(g.BlockBitmap, kEmptyIcon);
  g.ImageList1.drawInto(g.ImageBitmap, n);
  g.ImageList3.drawInto(g.MaskBitmap, n);
  g.PieceRect = g.PlaceRect = {0, 0, 32, 32};
  kasanegaki(g);
  canvas(f.Image31).draw(0, 0, g.BlockBitmap);
  f.Memo8.setText(g.MonsterName);
  const Foe m = foe(g);
  const int64_t shown[4] = {m.life, m.offense, m.defense, m.gold};
  for (int i = 0; i < 4; ++i) values[i]->setText(std::to_string(shown[i]));
  f.Image31.Visible = true;
}

void img6work(TQel3DKx& g) {
  MainForm& f = g.form;
  TStatusBlock& s = g.Status;
  // The window centred over the floor; its OK centred in the strip below the last row.
  f.Panel1.setBounds((f.Width - kWidth) / 2, (f.ClientHeight - f.Panel4.Height - kHeight) / 2, kWidth, kHeight);
  const qp::Edit& last = edit(f, kRowControls[kRows - 1].life);
  const int lastBottom = last.Top + last.Height;
  f.Button36.Left = f.Panel1.Left + kWidth - f.Button36.Width - 20;
  f.Button36.Top = f.Panel1.Top + lastBottom + (kHeight - lastBottom - f.Button36.Height) / 2;
  f.RichEdit1.font.size = g.Options.MessageFontSize;
  f.RichEdit1.setBounds(f.Panel1.Left + 16, f.Panel1.Top + 8, kWidth - 32, 56);
  f.Image23.setBounds(144, 24, 352, 352);
  if (s.Items[itOrbOfHero] != 1) return;

  g.Timer1.setEnabled(false);
  itemdel(g);
  g.MaskBitmap.setSize(32, 32);
  g.ImageList1.drawInto(g.MaskBitmap, kClearedPicture);
  for (int r = 0; r < kRows; ++r) {
    qp::Image& a = image(f, kRowControls[r].pictureA);
    qp::Image& b = image(f, kRowControls[r].pictureB);
    a.Left = 16;
    a.Top = edit(f, kRowControls[r].name).Top;
    b.setBounds(a.Left, a.Top, a.Width, a.Height);
    g.MonsterListKinds[static_cast<size_t>(r)] = 0;
    canvas(a).draw(0, 0, g.MaskBitmap);
    canvas(b).draw(0, 0, g.MaskBitmap);
  }
  f.RichEdit1.Lines = textLines(msg(g, kLooking));
  g.MonsterListRow = 1;
  for (int cell = 0; cell < kCells; ++cell) {
    const int kind = listedKind(g.cells()[cell]);
    if (kind < 0) continue;
    g.MaskIndex = kind;
    yousya(g);
  }
  f.RichEdit1.Visible = true;
  f.Button36.Visible = true;
  f.Panel1.Visible = true;
  g.Timer5.setEnabled(true);
  f.ActiveControl = &f.Button36;
}

void yousya(TQel3DKx& g) {
  MainForm& f = g.form;
  g.MonsterKind = g.MaskIndex;
  g.ScratchA = 0;
  const int row = g.MonsterListRow;
  // A full list takes no more kinds: there is no row beyond the seventh to write them in.
  if (row < 1 || row > kRows || g.MonsterKind < 0 || g.MonsterKind >= kMonsterKinds) return;
  for (int i = 0; i < row - 1; ++i) {
    if (g.MonsterListKinds[static_cast<size_t>(i)] == g.MonsterKind) {
      g.ScratchA = 1;
      return;
    }
  }
  const Row& r = kRowControls[row - 1];
  const int p = monsterPicture(g.MonsterKind);
  g.FrameOffset = monsterFrameOffset(g.MonsterKind);
  qp::Image& a = image(f, r.pictureA);
  qp::Image& b = image(f, r.pictureB);
  rowPicture(g, a, p);
  rowPicture(g, b, p + g.FrameOffset);
  a.Visible = true;
  b.Visible = false;

  monswork(g);
  const Foe m = foe(g);
  obudameiji(g);
  const std::string texts[6] = {g.MonsterName,           std::to_string(m.life), std::to_string(m.offense),
                                std::to_string(m.defense), std::to_string(m.gold), g.ForecastText};
  const std::vector<qp::Edit*> edits = rowEdits(f, r);
  for (size_t i = 0; i < edits.size(); ++i) {
    edits[i]->Text = texts[i];
    edits[i]->Visible = true;
  }
  for (qp::Image* label : rowLabels(f, row - 1)) label->Visible = true;
  g.MonsterListKinds[static_cast<size_t>(row - 1)] = static_cast<uint8_t>(g.MonsterKind);
  ++g.MonsterListRow;
}

void Timer5Timer(TQel3DKx& g) {
  MainForm& f = g.form;
  for (const Row& r : kRowControls) {
    qp::Image& a = image(f, r.pictureA);
    qp::Image& b = image(f, r.pictureB);
    if (a.Visible) {
      b.Visible = true;
      a.Visible = false;
    } else if (b.Visible) {
      a.Visible = true;
      b.Visible = false;
    }
  }
}

void Button36Click(TQel3DKx& g) {
  MainForm& f = g.form;
  f.RichEdit1.Visible = false;
  for (int row = 0; row < kRows; ++row) {
    const Row& r = kRowControls[row];
    image(f, r.pictureA).Visible = false;
    image(f, r.pictureB).Visible = false;
    for (qp::Image* label : rowLabels(f, row)) label->Visible = false;
    for (qp::Edit* e : rowEdits(f, r)) {
      e->Visible = false;
      e->Text.clear();
    }
  }
  // The message window back in its place, its OK at its bottom right.
  f.RichEdit1.Top = 0;
  f.RichEdit1.Left = 125;
  f.Button1.Left = f.RichEdit1.Left + f.RichEdit1.Width - f.Button1.Width - 16;
  f.Button1.Top = f.RichEdit1.Top + f.RichEdit1.Height - f.Button1.Height - 16;
  f.Button36.Visible = false;
  f.Panel1.Visible = false;
  g.Timer5.setEnabled(false);
  itemlive(g);
  keydisplay(g);
  g.Timer1.setEnabled(true);
  f.RichEdit1.font.size = g.Options.MessageFontSize;
}

}  // namespace q
