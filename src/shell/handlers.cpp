/*
 * Connects the main window's controls, menus and timers to the routines that do the work, then
 * lets the save folder dialog, About box and ranking window connect their own. The handlers hold
 * the game by reference, so it must outlive the controls and timers that keep them.
 */
#include "shell/handlers.h"

#include <utility>

#include "encounters/altar.h"
#include "encounters/items.h"
#include "encounters/message_window.h"
#include "encounters/monster_list.h"
#include "encounters/orbs.h"
#include "encounters/sequences.h"
#include "floor/turn.h"
#include "ranking/ranking_window.h"
#include "script/interpreter.h"
#include "shell/about_box.h"
#include "shell/idle_clock.h"
#include "shell/options.h"
#include "shell/playback.h"
#include "shell/prologue.h"
#include "shell/ranking_menu.h"
#include "shell/save_folder.h"
#include "shell/saveslots.h"
#include "shell/startup.h"
#include "state/sound.h"

namespace q {

void connectHandlers(TQel3DKx& g) {
  MainForm& f = g.form;
  g.Timer1.OnTimer = [&g] { Timer1Timer(g); };
  g.Timer2.OnTimer = [&g] { timer2timer(g); };
  g.Timer4.OnTimer = [&g] { Timer4Timer(g); };
  g.Timer5.OnTimer = [&g] { Timer5Timer(g); };
  g.MediaPlayer5.OnNotify = [&g](bool finished) { mediaplayer5onnotify(g, finished); };
  f.Image34.OnClick = [&g] { image34click(g); };
  // Button1Click and Button2Click also exist for the ranking window, with a TForm2 in front; the
  // single argument picks the main window's.
  f.Button1.OnClick = [&g] { Button1Click(g); };
  f.Button2.OnClick = [&g] { Button2Click(g); };
  f.Button7.OnClick = [&g] { Button7Click(g); };
  f.Button37.OnClick = [&g] { Button37Click(g); };
  f.Button38.OnClick = [&g] { Button38Click(g); };
  // Image7 and Image14 are not in the table, so they get no handler here.
  const std::pair<qp::Image*, void (*)(TQel3DKx&)> itemPrompts[] = {
      {&f.Image8, img8work},   {&f.Image9, img9work},   {&f.Image10, img10work},
      {&f.Image11, img11work}, {&f.Image12, img12work}, {&f.Image13, img13work},
      {&f.Image15, img15work}, {&f.Image16, img16work}, {&f.Image17, img17work}};
  // The function pointer is copied into the handler, because the table is a local array and is
  // gone once this function returns.
  for (const auto& prompt : itemPrompts) prompt.first->OnClick = [&g, open = prompt.second] { open(g); };
  f.Button39.OnClick = [&g] { Button39Click(g); };
  f.Button40.OnClick = [&g] { Button40Click(g); };
  f.Button41.OnClick = [&g] { Button41Click(g); };
  f.Button42.OnClick = [&g] { Button42Click(g); };
  f.Image4.OnClick = [&g] { img4work(g); };
  f.Image5.OnClick = [&g] { img5work(g); };
  f.Image6.OnClick = [&g] { img6work(g); };
  // n is captured by value, so each button keeps its own number; a reference would point at a loop
  // variable that no longer exists.
  for (int n = 1; n <= 50; ++n) listButton(f, n).OnClick = [&g, n] { listButtonClick(g, n); };
  f.Button35.OnClick = [&g] { Button35Click(g); };
  f.Button36.OnClick = [&g] { Button36Click(g); };
  for (qp::BitBtn* b : {&f.BitBtn5, &f.BitBtn1}) b->OnClick = [&g] { BitBtn5Click(g); };
  for (qp::BitBtn* b : {&f.BitBtn6, &f.BitBtn2}) b->OnClick = [&g] { BitBtn6Click(g); };
  // A menu item may have a Twin, which gets a copy of the same handler so that both act alike; the
  // pointer may be null. The link is followed one way only, so the item passed in must be the one
  // that holds the Twin.
  auto menu = [](qp::MenuItem& m, std::function<void()> handler) {
    m.OnClick = handler;
    if (m.Twin) m.Twin->OnClick = handler;
  };
  menu(f.GameStart1, [&g] { GameStart1Click(g); });
  menu(f.HighScore1, [&g] { HighScore1Click(g); });
  for (int n = 1; n <= 8; ++n) {
    menu(loadItem(f, n), [&g, n] { loadClick(g, n); });
    menu(saveItem(f, n), [&g, n] { saveClick(g, n); });
    menu(playItem(f, n), [&g, n] { playClick(g, n); });
  }
  menu(f.GameQuit1, [&g] { GameQuit1Click(g); });
  menu(f.Exit1, [&g] { GameQuit1Click(g); });
  menu(f.MouseControl1, [&g] { MouseControl1Click(g); });
  menu(f.KeyboardControl1, [&g] { KeyboardControl1Click(g); });
  menu(f.High1, [&g] { High1Click(g); });
  menu(f.Low1, [&g] { Low1Click(g); });
  menu(f.K5, [&g] { K5Click(g); });
  menu(f.wavon1, [&g] { wavon1Click(g); });
  menu(f.BGMON1, [&g] { BGMON1Click(g); });
  menu(f.N4, [&g] { N4Click(g); });
  menu(f.Large1, [&g] { Large1Click(g); });
  menu(f.Small1, [&g] { Small1Click(g); });
  menu(f.NormalOption1, [&g] { NormalOption1Click(g); });
  menu(f.OptionSave1, [&g] { OptionSave1Click(g); });
  menu(f.K6, [&g] { K6Click(g); });
  connectSaveFolderDialog(g);
  menu(f.Help2, [&g] { Help2Click(g); });
  menu(f.About1, [&g] { About1Click(g); });
  connectAboutBox(g);
  connectRankingWindow(g);
  // No control fires this one: it is a hook that code holding only the game can call, and it
  // passes on the result of backupWriteOrSay.
  g.BackupWriter = [&g] { return backupWriteOrSay(g); };
}

}  // namespace q
