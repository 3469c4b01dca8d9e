#include "encounters/orbs.h"

#include <string>
#include <utility>

#include "encounters/message_window.h"
#include "encounters/monster_list.h"
#include "floor/stairs.h"
#include "floor/step.h"
#include "floor/turn.h"
#include "state/movelog.h"
#include "state/producer.h"
#include "state/sound.h"
#include "state/uilock.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/panels.h"
#include "view/present.h"

namespace q {

namespace {

constexpr int kWisdomEntries = 24, kFloorButtons = 50;
constexpr int kStairsNotice = 19, kNotNearStairs = 20, kFlownNotice = 23;

// The status word that marks entry k's text as heard with the orb (2).
constexpr int kHeardWord[kWisdomEntries + 1] = {0,  68, 69, 55, 56, 57, 59, 70, 72, 73, 74, 75, 61,
                                                76, 77, 78, 62, 79, 63, 80, 81, 64, 82, 65, 83};

void showListButtons(TQel3DKx& g, int count, bool visible) {
  for (int n = 1; n <= count; ++n) listButton(g.form, n).Visible = visible;
  g.form.Button35.Visible = visible;
}

// Entry k of the wisdom list: its text again in the message window, without an OK.
void recall(TQel3DKx& g, int k) {
  g.HintNumber = k - 1;
  g.Status.RecallView = 1;
  zyouout(g);
}

void closeWisdom(TQel3DKx& g) {
  MainForm& f = g.form;
  f.RichEdit1.Visible = false;
  f.RichEdit1.Lines.clear();
  g.DialogState = 0;
  g.Status.RecallView = 0;
  showListButtons(g, kWisdomEntries, false);
  itemlive(g);
  f.Panel5.Enabled = true;
}

// Floor n shown in the floor picture; the hero stays hidden and where he was.
void preview(TQel3DKx& g, int n) {
  TStatusBlock& s = g.Status;
  // The floor shown already is no step away from it: the side of the landing stays as it was.
  if (n != s.Floor) s.FlightState = s.Floor;
  turnmodosu(g);
  s.Floor = n;
  turnwork(g);
  mhyouji(g);
  disp(g);
}

// The hero drawn where he landed, the notice, the floor's music.
void arrived(TQel3DKx& g) {
  yusyahyouji1(g);
  g.StatusCode = kFlownNotice;
  disp(g);
  if (g.musicOn()) {
    soundcheck(g);
    soundplay(g);
  }
  itemlive(g);
}

void land(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  const int d = s.Floor;
  showListButtons(g, kFloorButtons, false);
  s.FlightState = d == s.FlightOrigin ? 0 : d > s.FlightState ? 1 : 2;
  flightLanding(g);
  timer2on(g);
  if (s.FlightState != 0) {
    s.MoveCode = s.FlightState == 1 ? d + 50 : -(d + 50);
    keystackin(g);
  }
  RunOrder(g).step(skSound, seGet).pause().push();
  arrived(g);
  g.form.Panel5.Enabled = true;
}

}  // namespace

qp::Button& listButton(MainForm& f, int n) {
  const int number = n <= 24 ? 10 + n : n <= 28 ? n - 22 : 14 + n;
  return static_cast<qp::Button&>(*f.control("Button" + std::to_string(number)));
}

void img5work(TQel3DKx& g) {
  MainForm& f = g.form;
  TStatusBlock& s = g.Status;
  s.FlightState = -1;
  if (s.Items[itOrbOfWisdom] != 1) return;
  g.DialogState = 1;
  itemdel(g);
  f.Panel5.Enabled = false;
  // Six rows of four under the orb's icon, from the item panel's left edge.
  const int left = f.Panel5.Left + f.Image5.Left + f.Image5.Width / 2 - 48;
  const int top = f.Panel5.Top + f.Image5.Top + f.Image5.Height;
  for (int k = 1; k <= kWisdomEntries; ++k) {
    qp::Button& b = listButton(f, k);
    b.setBounds(left + 24 * ((k - 1) % 4), top + 24 * ((k - 1) / 4), 24, 24);
    b.ShowHint = true;
    b.Enabled = s.word(kHeardWord[k]) == 2;
  }
  f.Button35.setBounds(left + 4 * 24 - 48, top + 6 * 24, 48, 24);
  showListButtons(g, kWisdomEntries, true);
  f.ActiveControl = &f.Button35;
}

void img4work(TQel3DKx& g) {
  MainForm& f = g.form;
  TStatusBlock& s = g.Status;
  s.FlightState = s.Floor;
  s.FlightOrigin = s.Floor;
  s.FlightDownFlag = 0;
  g.MonsterKind = -1;
  monshyouji(g);
  if (s.Items[itOrbOfFlying] != 1) return;
  itemdel(g);
  // The last thing noticed beside him must be stairs.
  g.StatusCode = 0;
  eachNeighbour(s, [&](int cell, int) {
    g.MaskIndex = cell;
    mmes(g);
  });
  if (g.StatusCode != kStairsNotice) {
    g.StatusCode = kNotNearStairs;
    itemlive(g);
    disp(g);
    return;
  }
  if (g.musicOn()) g.MediaPlayer5.Close();
  s.HeroHidden = 1;
  f.Panel5.Enabled = false;
  // Ten rows of five under the orb's icon.
  const int left = f.Panel5.Left + f.Image4.Left - 24;
  const int top = f.Panel5.Top + f.Image4.Top + f.Image4.Height;
  for (int n = 1; n <= kFloorButtons; ++n) {
    qp::Button& b = listButton(f, n);
    b.setBounds(left + 20 * ((n - 1) % 5), top + 20 * ((n - 1) / 5), 20, 20);
    // Floor 44 has no stairs: only a wing reaches it, and only from it may he fly back.
    b.Enabled = n == 44 ? s.Floor == 44 : n < 50 && s.MaxFloor >= n;
    if (n <= kWisdomEntries) b.ShowHint = false;
  }
  f.Button35.setBounds(left + 5 * 20 - 40, top + 10 * 20, 40, 20);
  showListButtons(g, kFloorButtons, true);
  if (s.Floor < 50) f.ActiveControl = &listButton(f, s.Floor == 0 ? 1 : s.Floor);
}

void listButtonClick(TQel3DKx& g, int n) {
  TStatusBlock& s = g.Status;
  if (n <= kWisdomEntries && s.FlightState == -1) {
    recall(g, n);
    return;
  }
  preview(g, n);
}

void Button35Click(TQel3DKx& g) {
  if (g.Status.FlightState == -1) closeWisdom(g);
  else land(g);
}

void flightLanding(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  const int d = s.Floor;
  if (s.FlightState != 0) {
    // The fairies of floors 25 and 49 leave when he flies elsewhere.
    for (const auto& [floor, cell] : {std::pair{25, 71}, std::pair{49, 16}}) {
      uint8_t& c = g.Tower[static_cast<size_t>(floor)].Cells[cell];
      if (d != floor && c == ccFairy) c = ccFloor;
    }
  }
  s.HeroHidden = 0;
  // On the highest floor reached he always arrives as from below; returning to the floor he flew
  // from is no arrival at all.
  if (s.FlightState != 0 && d == s.MaxFloor) s.FlightState = 1;
  const TFloorRecord& record = g.floorRecord();
  if (s.FlightState != 0) {
    const int cell = s.FlightState == 1 ? record.UpArrivalCell : record.DownArrivalCell;
    s.HeroX = cell % 11;
    s.HeroY = (cell / 11) % 11;
    if (s.MaxFloor == 29 && d < 29) {  // the thief waits on floor 29
      uint8_t* f29 = g.Tower[29].Cells;
      f29[38] = f29[27] = ccFloor;
      f29[17] = ccThief;
    }
    // The thief has left his tunnel on floor 2 once he waits on floor 35. Looked at when he
    // lands, not when floor 35 is shown, so that a replay of the landing finds the same.
    if (s.ThiefTunnel == 1 && g.Tower[35].Cells[103] == ccThief && g.Tower[2].Cells[120] == ccThief)
      g.Tower[2].Cells[120] = ccFloor;
  }
  g.HeroCell = s.heroCell();
  g.DrawX = anchorX(g.HeroCell);
  g.DrawY = anchorY(g.HeroCell);
  if (s.FlightState == 1) kaidanupcheck(g);
  if (s.FlightState == 2) kaidandowncheck(g);
  if (s.FlightState != 0) {
    // The preview, drawn without him, becomes the background he stands on.
    g.BackFrameA = g.FrameA;
    g.BackFrameB = g.FrameB;
  }
}

void replayFlight(TQel3DKx& g, int code) {
  TStatusBlock& s = g.Status;
  const int from = s.Floor, to = (code < 0 ? -code : code) - 50;
  if (to < 1 || to > 49) return;
  turnmodosu(g);
  s.Floor = to;
  turnwork(g);
  mhyouji(g);
  playEffect(g, g.MediaPlayer2);
  s.FlightState = to == from ? 0 : code < 0 ? 2 : 1;
  flightLanding(g);
  arrived(g);
}

}  // namespace q
