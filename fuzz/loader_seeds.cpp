// Seeds for the loader's fuzz run: games the game plays a little on floor 1 and saves itself,
// into the folder named on the command line.
#include <cstdio>
#include <string>

#include "platform/headless/headless_host.h"
#include "script/newgame.h"
#include "shell/input.h"
#include "shell/saveslots.h"
#include "shell/startup.h"
#include "state/uilock.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: loader_seeds FOLDER\n");
    return 2;
  }
  qp::HeadlessHost host;
  q::TQel3DKx g(host);
  q::setUpMainWindow(g);
  g.form.Memo12.Lines[0] = argv[1];
  g.Status.Lap = 0;
  g.Status.Continue = 0;
  q::gameover(g);
  q::TStatusBlock& s = g.Status;
  s.Items[q::itOrbOfHero] = 1;
  q::itemlive(g);
  g.StatusSnapshots[0] = s;
  g.TowerSnapshots[0] = g.Tower;
  g.CurrentFilePath = g.savePath(q::slotFileName(1));
  bool ok = q::savework(g);  // a new game

  // Up to the key, the door and the bat beside it, each step's script run to its end.
  s.Offense = 200;
  for (int direction : {1, 1, 2, 1, 2, 1, 1, 3, 3}) {
    q::heromove(g, direction);
    for (int tick = 0; tick < 200 && (g.Timer2.enabled() || g.Script.top != 0); ++tick)
      host.advance(g.Timer2.interval());
  }
  g.CurrentFilePath = g.savePath(q::slotFileName(2));
  ok = q::savework(g) && ok;

  // A checkpoint taken there, and a tower changed behind its sums.
  s.CheckpointLast = 1;
  s.CheckpointLogIndex[1] = s.MoveLogLast - 1;
  g.StatusSnapshots[1] = s;
  g.TowerSnapshots[1] = g.Tower;
  g.CurrentFilePath = g.savePath(q::slotFileName(3));
  ok = q::savework(g) && ok;
  s.MapChanged = 1;
  g.Tower[5].Cells[60] = q::ccFloor;
  g.CurrentFilePath = g.savePath(q::slotFileName(4));
  ok = q::savework(g) && ok;
  return ok ? 0 : 1;
}
