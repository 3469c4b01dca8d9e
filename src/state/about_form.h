#pragma once
// The About box's window: its controls and the clock of the sorcerer's two frames.
#include "platform/controls.h"
#include "platform/timer.h"

namespace q {

struct TAboutBox : qp::Form {
  TAboutBox();
  qp::Panel Panel1{"Panel1"};
  // The thief and the sorcerer's two frames lie on one another; one of them shows.
  qp::Image Image1{"Image1"}, ProgramIcon{"ProgramIcon"}, Image2{"Image2"};
  qp::Label ProductName{"ProductName"}, Label1{"Label1"}, Version{"Version"};
  qp::Label Copyright{"Copyright"}, Comments{"Comments"};  // the two credit lines
  qp::Button OKButton{"OKButton"};
  qp::Timer Timer1{"AboutBox.Timer1"};
};

}  // namespace q
