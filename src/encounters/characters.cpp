#include "encounters/characters.h"

#include <string>
#include <vector>

#include "encounters/message_window.h"
#include "floor/turn.h"
#include "state/catalogue.h"
#include "state/producer.h"
#include "state/uilock.h"

namespace q {

namespace {

// The catalogue's line breaks become the window's lines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out(1);
  for (char ch : text) {
    if (ch == '\n') out.emplace_back();
    else out.back() += ch;
  }
  return out;
}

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
    f.RichEdit1.Lines = lines(msg(g, 246 + m));
    f.RichEdit1.Visible = f.Button2.Visible = f.Button7.Visible = true;
    if (s.Floor == 2) f.Button7.Enabled = false;  // the prisoner's gift cannot be refused
    f.ActiveControl = &f.Button2;
    return;
  }
  // The deal is done: his talk once, then his closing line.
  int32_t talk = s.word(g.DealTalkIndex);
  if (talk == 0) {
    f.RichEdit1.Lines = lines(msg(g, 62 + g.HintNumber));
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

// The thief does not talk yet.
void touzoku(TQel3DKx&) {}

}  // namespace q
