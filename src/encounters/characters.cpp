#include "encounters/characters.h"

#include <string>
#include <vector>

#include "encounters/message_window.h"
#include "floor/turn.h"
#include "state/catalogue.h"
#include "state/producer.h"
#include "state/sound.h"
#include "state/uilock.h"
#include "view/door.h"

namespace q {

namespace {


// A heard or talk word: 2 marks a text heard with the orb of wisdom, which the orb can recall.
void markHeard(const TStatusBlock& s, int32_t& word) {
  if (s.Items[itOrbOfWisdom] == 0) word = 1;
  else if (s.Items[itOrbOfWisdom] == 1) word = 2;
}

void okCaption(TQel3DKx& g) { g.form.Button1.Caption = msg(g, ciOk); }

// ---- Merchants ----

// Offer m shows item 246 + m, is taken in status word 42 + m and talked over in word 54 + m.
struct Merchant {
  int floor;
  int32_t price;
  int hint;  // the talk after the deal; -1: the offer stands for ever
};
constexpr Merchant kMerchants[12] = {
    {2, 0, 29},     {6, 50, 2},     {7, 50, 3},     {12, 800, 4},   {12, 1000, -1}, {15, 200, 5},
    {28, 0, -1},    {31, 1000, 11}, {38, 200, 15},  {39, 2000, 17}, {45, 1000, 20}, {47, 4000, 22},
};

// The offer number of the merchant the hero faces; -1 where no merchant trades.
int merchantOffer(TQel3DKx& g) {
  const TStatusBlock& s = g.Status;
  if (s.Floor == 12) {
    // The first merchant stands in the corner, reached from its two neighbours.
    const int hero = s.heroCell();
    return hero == kturn(g, 1) || hero == kturn(g, 11) ? 3 : 4;
  }
  for (int m = 0; m < 12; ++m)
    if (kMerchants[m].floor == s.Floor) return m;
  return -1;
}

// The message window above the status bar, on the side away from the hero, with OK and No in its
// bottom right corner and Yes beside No.
void placeMerchantWindow(TQel3DKx& g) {
  MainForm& f = g.form;
  qp::RichEdit& box = f.RichEdit1;
  box.Width = 294;
  box.Height = 265;
  box.Top = f.Panel4.Top - box.Height;
  box.Left = g.Status.HeroX < 6 ? f.ClientWidth - box.Width : 0;
  for (qp::Button* b : {&f.Button1, &f.Button7}) {
    b->Left = box.Left + box.Width - b->Width - 16;
    b->Top = box.Top + box.Height - b->Height - 16;
  }
  f.Button2.Top = f.Button7.Top;
  f.Button2.Left = f.Button7.Left - f.Button2.Width - 16;
}

// ---- Old men ----

struct OldMan {
  int floor;
  int hint;        // -1: no hint of his own
  int heardWord;   // status word of his HintHeard flag; -1: none
};
constexpr OldMan kOldMen[] = {
    {2, 25, 66},  {3, 26, 67},  {4, 0, 68},   {6, 1, 69},   {16, 6, 70},  {18, 7, 72},  {21, 8, 73},
    {23, -1, -1}, {27, 9, 74},  {31, 10, 75}, {33, 12, 76}, {36, 13, 77}, {37, 14, 78}, {39, 16, 79},
    {42, 18, 80}, {45, 19, 81}, {46, 21, 82}, {48, 23, 83},
};
// The floor-16 old man behind the secret wall, talked to from the cells beside it.
constexpr OldMan kHiddenOldMan{16, 27, 71};
constexpr int kClosingHint = 24;
constexpr int kElixirHint = 27;

const OldMan* oldManHere(TQel3DKx& g) {
  const TStatusBlock& s = g.Status;
  if (s.Floor == 16) {
    const int hero = s.heroCell();
    if (hero == kturn(g, 119) || hero == kturn(g, 109)) return &kHiddenOldMan;
  }
  for (const OldMan& m : kOldMen)
    if (m.floor == s.Floor) return &m;
  return nullptr;
}

// The orb of the hero armed, and the first snapshot of a recording taken with it.
void giveOrbOfHero(TQel3DKx& g) {
  g.Status.Items[itOrbOfHero] = 2;  // the OK of his words starts the recording
  RunOrder(g).step(skStatusMessage, 11).pause().step(skSound, seGet).pause().step(skShowPanels).pause().push();
  timer2on(g);
  g.StatusSnapshots[0] = g.Status;
  g.TowerSnapshots[0] = g.Tower;
}

// ---- The thief ----

void pushDoor(TQel3DKx& g, int cell, int kind) {
  g.Script.push(skDoorFrame, cell, kind);
  doorstackin(g);
}

// His line, with the pause that follows it; a playback shows no dialogue.
void thiefLine(TQel3DKx& g, int story) {
  RunOrder r(g);
  if (!g.inPlayback()) r.step(skDialogue, story);
  r.pause().push();
}

void thiefOnFloor2(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  if (s.StorySeen[4] == 0) {
    // He breaks through the wall of his cell; story 4's OK walks him out. What runs after the
    // wall's frames is pushed before them.
    g.setStatusText(msg(g, 137));
    RunOrder after(g);
    after.pause().step(skStatusMessage, 1).pause();
    if (!g.inPlayback()) after.step(skDialogue, 4);
    after.pause().push();
    pushDoor(g, kturn(g, 67), dkWallCollapse);
    RunOrder(g).step(skSound, seOpen).pause().push();
    timer2on(g);
    if (g.musicOn()) {
      soundcheck(g);
      soundplay(g);
    }
    return;
  }
  if (s.StorySeen[5] == 0) {
    thiefLine(g, 5);  // its OK walks him to the stairs he digs
  } else if (!g.inPlayback()) {
    thiefLine(g, s.StorySeen[6] == 1 ? 7 : 6);  // story 6's OK sends him to floor 35
    s.ThiefTunnel = 1;
  } else {
    g.Tower[35].Cells[103] = ccThief;
    g.Tower[35].Cells[91] = ccFloor;
    // As in play, so that the stairs clear his cell here once he waits on floor 35.
    s.ThiefTunnel = 1;
  }
  timer2on(g);
}

void thiefOnFloor15(TQel3DKx& g) {
  auto t = [&](int c) { return kturn(g, c); };
  g.Tower[29].Cells[38] = ccThief;  // where he waits next
  // He breaks the wall, talks, walks three cells and leaves stairs up behind.
  RunOrder after(g);
  after.pause();
  if (!g.inPlayback()) after.step(skDialogue, 18);
  after.pause()
      .step(skMonsterStep, t(8), t(7))
      .pause()
      .step(skMonsterStep, t(7), t(6))
      .pause(2)
      .step(skMonsterStep, t(6), t(5))
      .pause()
      .step(skSound, seGet)
      .pause()
      .step(skSetCell, t(5), ccStairsUp)
      .pause()
      .push();
  pushDoor(g, t(7), dkWallCollapse);
  RunOrder(g).pause(2).step(skSound, seOpen).pause().push();
  timer2on(g);
}

}  // namespace

void syounin(TQel3DKx& g) {
  const int m = merchantOffer(g);
  if (m < 0) return;
  MainForm& f = g.form;
  TStatusBlock& s = g.Status;
  const Merchant& row = kMerchants[m];
  itemdel(g);
  okCaption(g);
  placeMerchantWindow(g);
  g.YesNoContext = 0;
  g.DialogState = 0;
  g.DealIndex = 42 + m;
  g.Price = row.price;
  if (row.hint >= 0) {
    g.HintNumber = row.hint;
    g.DealTalkIndex = 54 + m;
  }
  if (row.hint < 0 || s.word(g.DealIndex) == 0) {
    f.RichEdit1.Lines = textLines(msg(g, 246 + m));
    f.RichEdit1.Visible = f.Button2.Visible = f.Button7.Visible = true;
    if (s.Floor == 2) f.Button7.Enabled = false;  // the prisoner's gift cannot be refused
    f.ActiveControl = &f.Button2;
    return;
  }
  // The deal is done: his talk once, then his closing line.
  int32_t talk = s.word(g.DealTalkIndex);
  if (talk == 0) {
    f.RichEdit1.Lines = textLines(msg(g, 62 + g.HintNumber));
    f.RichEdit1.Visible = f.Button1.Visible = true;
    f.ActiveControl = &f.Button1;
    markHeard(s, talk);
    s.setWord(g.DealTalkIndex, talk);
    return;
  }
  g.HintNumber = s.Floor == 2 ? 29 : 28;
  zyouout(g);
}

void roujin(TQel3DKx& g) {
  const OldMan* man = oldManHere(g);
  if (!man) return;
  TStatusBlock& s = g.Status;
  itemdel(g);
  okCaption(g);
  g.DialogState = 0;
  if (man->hint >= 0) g.HintNumber = man->hint;
  if (s.Floor == 2 && s.StorySeen[8] == 0) {
    s.StorySeen[8] = 1;
    s.Offense += s.Offense * 3 / 100;
    s.Defense += s.Defense * 3 / 100;
    RunOrder(g).pause(2).step(skSound, seGet).pause().step(skStatusMessage, 0).pause().push();
    timer2on(g);
  }
  if (s.Floor == 23) {  // he has nothing to say
    RunOrder(g).pause(2).step(skDialogue, 61).pause().push();
    timer2on(g);
    return;
  }
  if (man->hint == kElixirHint && s.StorySeen[19] == 0) {
    s.Items[itMagicElixir] = 1;
    s.StorySeen[19] = 1;
    RunOrder(g).pause(2).step(skSound, seGet).pause().step(skShowPanels).pause().push();
    timer2on(g);
  }
  int32_t& heard = s.HintHeard[man->heardWord - 66];
  // The recording starts in the prison: a playback runs the capture without its dialogue, so a
  // recording begun before it would replay into another game. Before the capture he only hints;
  // the first talk after it gives the orb, heard before or not.
  const bool orbDue = s.Floor == 3 && s.StorySeen[3] == 1 && s.Items[itOrbOfHero] == 0;
  if (heard == 0 || orbDue) {
    if (heard == 0) markHeard(s, heard);
    zyouout(g);
    if (orbDue) giveOrbOfHero(g);
    return;
  }
  g.HintNumber = kClosingHint;
  zyouout(g);
}

void touzoku(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  itemdel(g);
  switch (s.Floor) {
    case 2:
      thiefOnFloor2(g);
      return;
    case 15:
      thiefOnFloor15(g);
      return;
    case 29: {
      // Met from above or below he stands on his tunnel.
      const int hero = s.heroCell();
      const bool onTunnel = hero == kturn(g, 27) || hero == kturn(g, 49);
      thiefLine(g, onTunnel ? 27 : s.StorySeen[28] == 0 ? 28 : 29);
      break;
    }
    case 35:
      g.Tower[2].Cells[120] = ccFloor;  // he has left his cell on floor 2
      thiefLine(g, s.StorySeen[32] == 1 ? 33 : 32);
      break;
    case 50: thiefLine(g, 264); break;
    default: break;
  }
  // Also in playback, where the move's resume step is all there is.
  timer2on(g);
}

}  // namespace q
