// Qel3DKxp: the program. The window lands with the main-window work; until then the program
// sets up a new game in memory and says so.
#include <iostream>

#include "platform/headless/headless_host.h"
#include "state/engine.h"

int main() {
  qp::HeadlessHost host;
  q::TQel3DKx game(host);
  game.Status.Lap = 0;
  game.Status.Continue = 0;
  q::gameover(game);
  std::cout << "Quelmira: a new game is set up on floor " << game.Status.Floor
            << ", but the game window is not built yet (see README).\n";
  return 0;
}
