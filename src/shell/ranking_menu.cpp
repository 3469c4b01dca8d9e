#include "shell/ranking_menu.h"

#include "ranking/ranking_window.h"
#include "shell/saveslots.h"

namespace q {

void HighScore1Click(TQel3DKx& g) {
  g.Status.FairyRank = 0;
  g.Status.FairyBoard = 0;
  // The window would read an older game, and with it an entry already put in.
  if (!backupWriteOrSay(g)) return;
  showRanking(g);
}

}  // namespace q
