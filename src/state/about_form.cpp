/*
 * Builds the About box: the controls are added to the form, placed on the panel and given their
 * looks.
 */
#include "state/about_form.h"

namespace q {

TAboutBox::TAboutBox() : qp::Form("AboutBox") {
  for (qp::Control* c : std::initializer_list<qp::Control*>{&Panel1, &Image1, &ProgramIcon, &Image2, &ProductName,
                                                            &Label1, &Version, &Copyright, &Comments, &OKButton})
    add(*c);
  // The OK button is left out of this list, so it does not become a child of the panel.
  for (qp::Control* c : std::initializer_list<qp::Control*>{&Image1, &ProgramIcon, &Image2, &ProductName, &Label1,
                                                            &Version, &Copyright, &Comments})
    c->Parent = &Panel1;
  Panel1.Color = 0xFFFFFF;
  Panel1.Lowered = true;
  for (qp::Label* l : {&ProductName, &Label1, &Version}) l->Centered = true;
  ProductName.font.bold = true;
  for (qp::Image* i : {&Image1, &ProgramIcon, &Image2}) {
    i->Stretch = true;
    i->HandCursor = true;
    i->ShowHint = true;
  }
  // The three pictures lie on one another, so two start hidden and Image1 is the one seen.
  ProgramIcon.Visible = false;
  Image2.Visible = false;
  Copyright.HandCursor = true;
  Copyright.ShowHint = true;
  OKButton.Default = true;
  OKButton.Caption = "OK";
}

}  // namespace q
