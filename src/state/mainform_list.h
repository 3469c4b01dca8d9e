/*
 * Two row lists that produce nothing until a file expands them with a macro of its own, which
 * receives each row's names as bare tokens to paste, quote or declare. One list can so yield the
 * members, their creation and a lookup by name, and these stay in step as rows come and go.
 * Nothing separates the rows, so the macro passed in must bring its own semicolon or comma. Row
 * order is data: Image21 stands after Image22 and Image23, so it lies over them in a shared
 * parent. A // comment inside a list would swallow the rows after it, because the backslashes join
 * the lines first.
 */
#pragma once
// Every control and menu item of the main window, by kind and name. X(kind, name) for controls;
// M(name, popup twin, parent menu or none) for menu items, parents listed before children.
// The controls are listed from the bottom up: each lies over those listed before it in the same
// parent, and pictures lie beneath the other controls of their parent. So the turn buttons lie over
// the right side panel, the message window over the side panels, the turn buttons and the forecast
// window, its buttons and the lists' buttons over it; the final picture over the ending's
// full-window picture, the continue picture over both.

#define QUELMIRA_MAIN_CONTROLS(X) \
  X(Panel, Panel1) \
  X(Panel, Panel2) \
  X(Panel, Panel3) \
  X(Panel, Panel4) \
  X(Panel, Panel5) \
  X(Panel, Panel6) \
  X(BitBtn, BitBtn1) \
  X(BitBtn, BitBtn2) \
  X(BitBtn, BitBtn3) \
  X(BitBtn, BitBtn4) \
  X(BitBtn, BitBtn5) \
  X(BitBtn, BitBtn6) \
  X(RichEdit, RichEdit1) \
  X(Button, Button1) \
  X(Button, Button2) \
  X(Button, Button3) \
  X(Button, Button4) \
  X(Button, Button5) \
  X(Button, Button6) \
  X(Button, Button7) \
  X(Button, Button11) \
  X(Button, Button12) \
  X(Button, Button13) \
  X(Button, Button14) \
  X(Button, Button15) \
  X(Button, Button16) \
  X(Button, Button17) \
  X(Button, Button18) \
  X(Button, Button19) \
  X(Button, Button20) \
  X(Button, Button21) \
  X(Button, Button22) \
  X(Button, Button23) \
  X(Button, Button24) \
  X(Button, Button25) \
  X(Button, Button26) \
  X(Button, Button27) \
  X(Button, Button28) \
  X(Button, Button29) \
  X(Button, Button30) \
  X(Button, Button31) \
  X(Button, Button32) \
  X(Button, Button33) \
  X(Button, Button34) \
  X(Button, Button35) \
  X(Button, Button36) \
  X(Button, Button37) \
  X(Button, Button38) \
  X(Button, Button39) \
  X(Button, Button40) \
  X(Button, Button41) \
  X(Button, Button42) \
  X(Button, Button43) \
  X(Button, Button44) \
  X(Button, Button45) \
  X(Button, Button46) \
  X(Button, Button47) \
  X(Button, Button48) \
  X(Button, Button49) \
  X(Button, Button50) \
  X(Button, Button51) \
  X(Button, Button52) \
  X(Button, Button53) \
  X(Button, Button54) \
  X(Button, Button55) \
  X(Button, Button56) \
  X(Button, Button57) \
  X(Button, Button58) \
  X(Button, Button59) \
  X(Button, Button60) \
  X(Button, Button61) \
  X(Button, Button62) \
  X(Button, Button63) \
  X(Button, Button64) \
  X(Edit, Edit1) \
  X(Edit, Edit2) \
  X(Edit, Edit3) \
  X(Edit, Edit4) \
  X(Edit, Edit5) \
  X(Edit, Edit6) \
  X(Edit, Edit7) \
  X(Edit, Edit8) \
  X(Edit, Edit9) \
  X(Edit, Edit10) \
  X(Edit, Edit11) \
  X(Edit, Edit12) \
  X(Edit, Edit13) \
  X(Edit, Edit14) \
  X(Edit, Edit15) \
  X(Edit, Edit16) \
  X(Edit, Edit17) \
  X(Edit, Edit18) \
  X(Edit, Edit19) \
  X(Edit, Edit20) \
  X(Edit, Edit21) \
  X(Edit, Edit22) \
  X(Edit, Edit23) \
  X(Edit, Edit24) \
  X(Edit, Edit25) \
  X(Edit, Edit26) \
  X(Edit, Edit27) \
  X(Edit, Edit28) \
  X(Edit, Edit29) \
  X(Edit, Edit30) \
  X(Edit, Edit31) \
  X(Edit, Edit32) \
  X(Edit, Edit33) \
  X(Edit, Edit34) \
  X(Edit, Edit35) \
  X(Edit, Edit36) \
  X(Edit, Edit37) \
  X(Edit, Edit38) \
  X(Edit, Edit39) \
  X(Edit, Edit40) \
  X(Edit, Edit41) \
  X(Edit, Edit42) \
  X(Edit, Edit43) \
  X(Memo, Memo1) \
  X(Memo, Memo2) \
  X(Memo, Memo3) \
  X(Memo, Memo4) \
  X(Memo, Memo5) \
  X(Memo, Memo6) \
  X(Memo, Memo7) \
  X(Memo, Memo8) \
  X(Memo, Memo9) \
  X(Memo, Memo10) \
  X(Memo, Memo11) \
  X(Memo, Memo12) \
  X(Memo, Memo13) \
  X(Image, Image1) \
  X(Image, Image2) \
  X(Image, Image3) \
  X(Image, Image4) \
  X(Image, Image5) \
  X(Image, Image6) \
  X(Image, Image7) \
  X(Image, Image8) \
  X(Image, Image9) \
  X(Image, Image10) \
  X(Image, Image11) \
  X(Image, Image12) \
  X(Image, Image13) \
  X(Image, Image14) \
  X(Image, Image15) \
  X(Image, Image16) \
  X(Image, Image17) \
  X(Image, Image18) \
  X(Image, Image19) \
  X(Image, Image20) \
  X(Image, Image22) \
  X(Image, Image23) \
  X(Image, Image21) \
  X(Image, Image24) \
  X(Image, Image25) \
  X(Image, Image26) \
  X(Image, Image27) \
  X(Image, Image28) \
  X(Image, Image29) \
  X(Image, Image30) \
  X(Image, Image31) \
  X(Image, Image32) \
  X(Image, Image33) \
  X(Image, Image34) \
  X(Image, Image35) \
  X(Image, Image36) \
  X(Image, Image37) \
  X(Image, Image38) \
  X(Image, Image39) \
  X(Image, Image40) \
  X(Image, Image41) \
  X(Image, Image42) \
  X(Image, Image43) \
  X(Image, Image44) \
  X(Image, Image45) \
  X(Image, Image46) \
  X(Image, Image47) \
  X(Image, Image48) \
  X(Image, Image49) \
  X(Image, Image50) \
  X(Image, Image51) \
  X(Image, Image52) \
  X(Image, Image53) \
  X(Image, Image54) \
  X(Image, Image55) \
  X(Image, Image56) \
  X(Image, Image57) \
  X(Image, Image58) \
  X(Image, Image59) \
  X(Image, Image60) \
  X(Image, Image61) \
  X(Image, Image62) \
  X(Image, Image63) \
  X(Image, Image64) \
  X(Image, Image65) \
  X(Image, Image66) \
  X(Image, Image67) \
  X(Image, Image68) \
  X(Image, Image69) \
  X(Image, Image70) \
  X(Image, Image71) \
  X(Image, Image72) \
  X(ProgressBar, ProgressBar1)

// The parent is given by its main menu name alone; its popup twin stands in the parent's own row,
// so Load11p belongs with GameLoad1p, the twin of GameLoad1. A twin cannot be formed by pasting a
// p onto the first name: N22 goes with n22p, BGMON1 with BGMon1p and font2 with Font2p. The
// nesting is three levels deep, as in Game1, GameLoad1, Load11, so an item such as GameLoad1 is
// first a child and then a parent, and its row must stay above the rows that name it. The word
// none is a plain token too, which the expanding code has to give a meaning for top-level items.
#define QUELMIRA_MAIN_MENUS(M) \
  M(Game1, Game1p, none) \
  M(GameStart1, GameStart1p, Game1) \
  M(GameQuit1, GameQuit1p, Game1) \
  M(HighScore1, HighScore1p, Game1) \
  M(GameLoad1, GameLoad1p, Game1) \
  M(GameSave1, GameSave1p, Game1) \
  M(N22, n22p, Game1) \
  M(Exit1, Exit1p, Game1) \
  M(Load11, Load11p, GameLoad1) \
  M(Load21, Load21p, GameLoad1) \
  M(Load31, Load31p, GameLoad1) \
  M(Load41, Load41p, GameLoad1) \
  M(Load51, Load51p, GameLoad1) \
  M(Load61, Load61p, GameLoad1) \
  M(Load71, Load71p, GameLoad1) \
  M(Load81, Load81p, GameLoad1) \
  M(Save11, Save11p, GameSave1) \
  M(Save21, Save21p, GameSave1) \
  M(Save31, Save31p, GameSave1) \
  M(Save41, Save41p, GameSave1) \
  M(Save51, Save51p, GameSave1) \
  M(Save61, Save61p, GameSave1) \
  M(Save71, Save71p, GameSave1) \
  M(Save81, Save81p, GameSave1) \
  M(N110, n110p, N22) \
  M(N24, n24p, N22) \
  M(N31, n31p, N22) \
  M(N41, n41p, N22) \
  M(N51, n51p, N22) \
  M(N61, n61p, N22) \
  M(N71, n71p, N22) \
  M(N81, n81p, N22) \
  M(Option1, Option1p, none) \
  M(MouseControl1, MouseControl1p, Option1) \
  M(KeyboardControl1, KeyboardControl1p, Option1) \
  M(SpeedControl1, SpeedControl1p, Option1) \
  M(K5, k5p, Option1) \
  M(wavon1, wavon1p, Option1) \
  M(BGMON1, BGMon1p, Option1) \
  M(font2, Font2p, Option1) \
  M(K6, k6p, Option1) \
  M(OptionSave1, OptionSave1p, Option1) \
  M(NormalOption1, NormalOption1p, Option1) \
  M(High1, High1p, SpeedControl1) \
  M(Low1, Low1p, SpeedControl1) \
  M(N4, n4p, font2) \
  M(Large1, Large1p, font2) \
  M(Small1, Small1p, font2) \
  M(Help1, Help1p, none) \
  M(Help2, Help2p, Help1) \
  M(About1, About1p, Help1)
