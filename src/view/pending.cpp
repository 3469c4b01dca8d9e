#include "view/view.h"

namespace q {

// Each of these draws nothing yet: the floor picture and the panels land with the view issues.
void kabe(TQel3DKx&) {}
void kabe2(TQel3DKx&) {}
void d3iconmake(TQel3DKx&) {}
void d3iconmake2(TQel3DKx&) {}
void yusyahyouji(TQel3DKx&) {}
void yusyahyouji1(TQel3DKx&) {}
void yusyaidou(TQel3DKx&) {}

}  // namespace q
