/*
 * Builds the ranking window's controls, all hidden at first, and finds a board's button by its
 * number.
 */
#include "state/ranking_form.h"

namespace q {

TForm2::TForm2() : qp::Form("Form2") {
  for (int n = 1; n <= 62; ++n) {
    memos_.push_back(std::make_unique<qp::Memo>("Memo" + std::to_string(n)));
    qp::Memo& m = *memos_.back();
    m.TabStop = false;
    if (n <= 60) m.Color = 0xFFFFFF;  // the grid reads as a table
    add(m);
  }
  // Added after the memos, in this order.
  for (qp::Control* c : std::initializer_list<qp::Control*>{&Label1, &Label2, &Label3, &Label4, &Label5, &Label6,
                                                            &Bitbtn1, &Bitbtn2, &BitBtn3, &BitBtn4, &BitBtn5,
                                                            &Button6, &Button2, &Button1})
    add(*c);
  for (qp::Control* c : controls()) c->Visible = false;  // shown when the window activates
  for (int b = 1; b <= 5; ++b) boardButton(b).ShowHint = true;
}

qp::BitBtn& TForm2::boardButton(int board) {
  // Spelled out because the buttons are separate members; board must be 1..5, as the index is not
  // checked.
  qp::BitBtn* const buttons[5] = {&Bitbtn1, &Bitbtn2, &BitBtn3, &BitBtn4, &BitBtn5};
  return *buttons[board - 1];
}

}  // namespace q
