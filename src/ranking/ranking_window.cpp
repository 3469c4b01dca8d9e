#include "ranking/ranking_window.h"

namespace q {

// The ranking window lands with the ranking issue; until then the script goes on at once.
void rankingAfterFairy(TQel3DKx& g) { g.Timer2.setEnabled(true); }

}  // namespace q
