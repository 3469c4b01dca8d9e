/*
 * Gives the main window's controls their parent, place and size, then hides those that start out
 * of sight. The outer panels come first, since later places are worked out from their bounds.
 * Controls that sit in a panel go through one helper, which sets the parent before the bounds, so
 * their coordinates count from that panel's corner. Numbered controls are found by names built in
 * loops, so their numbering is part of the layout.
 */
#include "shell/layout.h"

#include "encounters/orbs.h"
#include "state/catalogue.h"

namespace q {

// Where every control of the main window sits (relative to its panel, or to the client area).
void layoutMainForm(TQel3DKx& g) {
  MainForm& f = g.form;
  const int clientH = f.ClientHeight, clientW = f.ClientWidth;
  f.Panel2.setBounds(0, 0, 125, 448);
  // Panel3 copies its top and size from Panel2, and Panel6 takes its left from Panel3, 675 + 9 =
  // 684, so these calls must keep their order.
  f.Panel3.setBounds(675, f.Panel2.Top, f.Panel2.Width, f.Panel2.Height);
  f.Panel5.setBounds(16, 192, 96, 160);
  f.Panel6.setBounds(f.Panel3.Left + 9, 224, 104, 148);
  f.Panel4.setBounds(0, clientH - 26, clientW, 26);
  f.Panel1.setBounds(216, 19, 390, 397);
  f.Panel1.Enabled = false;
  f.RichEdit1.setBounds(125, 0, 337, 229);
  f.Button1.setBounds(371, 188, 75, 25);
  f.Button7.setBounds(371, 188, 75, 25);
  f.Button2.setBounds(280, 188, 75, 25);
  f.Button36.setBounds(270, 350, 96, 25);
  for (int i = 0; i < 4; ++i) f.control("Button" + std::to_string(39 + i))->setBounds(208, 80 + 32 * i, 224, 32);
  // The two places lie 8 pixels either side of Panel3's middle at 737: one button spans 697 to
  // 729, the other starts at 745. Two buttons share each place.
  const int right = f.Panel3.Left + f.Panel3.Width / 2 - 32 / 4 - 32;
  const int left = f.Panel3.Left + f.Panel3.Width / 2 + 32 / 4;
  for (qp::BitBtn* b : {&f.BitBtn5, &f.BitBtn1}) b->setBounds(right, 392, 32, 32);
  for (qp::BitBtn* b : {&f.BitBtn6, &f.BitBtn2}) b->setBounds(left, 392, 32, 32);
  f.Image23.setBounds(0, 0, f.Width, 448);
  f.Image23.Stretch = true;
  // The ending's pictures, until their stages place them.
  for (qp::Image* i : {&f.Image1, &f.Image63}) i->setBounds(0, 0, 792, 448);
  f.Image21.setBounds(8, -34, 792, 448);
  f.Image34.setBounds(594, 378, 180, 36);
  for (qp::Image* i : {&f.Image1, &f.Image63, &f.Image21, &f.Image34}) i->Stretch = true;

  auto in = [](qp::Control& parent, qp::Control& c, int l, int t, int w, int h) {
    c.Parent = &parent;
    c.setBounds(l, t, w, h);
  };
  in(f.Panel2, f.Image2, 0, 0, 125, 448);
  f.Image2.Stretch = true;
  in(f.Panel2, f.Memo11, 13, 45, 103, 24);
  for (int i = 0; i < 4; ++i) in(f.Panel2, *f.control("Memo" + std::to_string(1 + i)), 40, 78 + 24 * i, 76, 20);
  in(f.Panel3, f.Image3, 0, 0, 125, 448);
  f.Image3.Stretch = true;
  in(f.Panel3, f.Image19, 80, 48, 32, 32);
  in(f.Panel3, f.Memo9, 9, 64, 68, 20);
  in(f.Panel3, f.Image20, 80, 96, 32, 32);
  in(f.Panel3, f.Memo10, 9, 112, 68, 20);
  in(f.Panel3, f.Image32, 13, 144, 96, 64);
  // Fifteen icons in three columns exactly fill Panel5's 96 by 160. Icon 7 falls in column 1, row
  // 2, at (32, 64).
  for (int k = 0; k < 15; ++k) in(f.Panel5, f.itemIcon(k), 32 * (k % 3), 32 * (k / 3), 32, 32);
  in(f.Panel5, f.Image22, 0, 0, 32, 32);
  f.Image22.Visible = false;  // the item cursor starts hidden
  in(f.Panel6, f.Image65, 0, 0, 104, 148);
  in(f.Panel6, f.Image31, f.Panel6.Width / 2 - 16, 6, 32, 32);
  in(f.Panel6, f.Memo8, 0, 44, 103, 20);
  qp::Memo* values[4] = {&f.Memo5, &f.Memo6, &f.Memo7, &f.Memo13};
  for (int i = 0; i < 4; ++i) in(f.Panel6, *values[i], 33, 64 + 20 * i, 70, 20);
  in(f.Panel4, f.Edit8, 0, 0, f.Panel4.Width, 26);
  in(f.Panel4, f.ProgressBar1, f.Panel4.Width - 300, 2, 300, 13);

  // The forecast window: seven rows of two lines.
  static constexpr int kName[7] = {13, 15, 17, 19, 21, 23, 25};
  // The edit numbers follow no pattern, hence the tables. With Edit27 to Edit33 they name each
  // edit from 1 to 43 once, except Edit8, which belongs to Panel4.
  static constexpr int kValue[4][7] = {{14, 16, 18, 20, 22, 24, 26},
                                       {1, 4, 7, 11, 35, 38, 41},
                                       {2, 5, 9, 12, 36, 39, 42},
                                       {3, 6, 10, 34, 37, 40, 43}};
  for (int k = 0; k < 7; ++k) {
    // Rows are 40 pixels apart. Row 2 has Edit17 and Edit29 at 148, and Edit18, 7, 9 and 10 at 168
    // with Image37, 44, 51 and 58 beside them. Only the first row's pictures sit a pixel below
    // their line.
    const int top = 68 + 40 * k, second = 88 + 40 * k, pic = k == 0 ? 89 : second;
    in(f.Panel1, *f.control("Edit" + std::to_string(kName[k])), 62, top, 124, 20);
    in(f.Panel1, *f.control("Edit" + std::to_string(27 + k)), 186, top, 188, 20);
    for (int col = 0; col < 4; ++col) {
      in(f.Panel1, *f.control("Image" + std::to_string(35 + 7 * col + k)), 62 + 78 * col, pic, 18, 18);
      in(f.Panel1, *f.control("Edit" + std::to_string(kValue[col][k])), 80 + 78 * col, second, 60, 20);
    }
  }
  for (int k = 0; k < 7; ++k) {
    // These fourteen pictures get only a parent and a size here; they all start in the panel's
    // corner.
    in(f.Panel1, *f.control("Image" + std::to_string(24 + k)), 0, 0, 32, 32);
    in(f.Panel1, *f.control("Image" + std::to_string(66 + k)), 0, 0, 32, 32);
  }

  // The list buttons carry their numbers, the lists' OK buttons their word.
  for (int n = 1; n <= 50; ++n) listButton(f, n).Caption = std::to_string(n);
  f.Button35.Caption = f.Button36.Caption = msg(g, ciOk);

  // Hidden until their lists, prompts and pictures show them.
  for (int n : {3, 4, 5, 6, 35}) f.control("Button" + std::to_string(n))->Visible = false;
  for (int n = 43; n <= 64; ++n) f.control("Button" + std::to_string(n))->Visible = false;
  for (qp::Control* c : std::initializer_list<qp::Control*>{&f.BitBtn3, &f.BitBtn4, &f.Image1, &f.Image21, &f.Image23,
                                                           &f.Image34, &f.Image63})
    c->Visible = false;
}

}  // namespace q
