/*
 * Sets the host's key and mouse callbacks before opening the form; they hold the game by
 * reference, so it must outlive their use.
 */
#include "app/window.h"
#include "shell/input.h"

#include <string_view>
#include <vector>

namespace q {

namespace {

// The main menu's top-level items in the form's order.
std::vector<qp::MenuItem*> menuBar(MainForm& f) {
  std::vector<qp::MenuItem*> items;
// Expanded once per listed menu, it keeps only those whose parent is spelled none.
#define QUELMIRA_TOP_MENU(name, twin, parent) \
  if (std::string_view(#parent) == "none") items.push_back(&f.name);
  QUELMIRA_MAIN_MENUS(QUELMIRA_TOP_MENU)
#undef QUELMIRA_TOP_MENU
  return items;
}

}  // namespace

void openMainWindow(qp::QtHost& host, TQel3DKx& game) {
  host.onKeyDown = [&game](int key) { formkeydown(game, key); };
  host.onMouseDown = [&game](int x, int y) { formonmousedown(game, x, y); };
  host.open(game.form, menuBar(game.form));
}

}  // namespace q
