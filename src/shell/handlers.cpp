#include "encounters/encounters.h"
#include "floor/floor.h"
#include "shell/shell.h"

namespace q {

void connectHandlers(TQel3DKx& g) {
  MainForm& f = g.form;
  f.Button1.OnClick = [&g] { Button1Click(g); };
  f.Button2.OnClick = [&g] { Button2Click(g); };
  f.Button7.OnClick = [&g] { Button7Click(g); };
  for (qp::BitBtn* b : {&f.BitBtn5, &f.BitBtn1}) b->OnClick = [&g] { BitBtn5Click(g); };
  for (qp::BitBtn* b : {&f.BitBtn6, &f.BitBtn2}) b->OnClick = [&g] { BitBtn6Click(g); };
}

}  // namespace q
