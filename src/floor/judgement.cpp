/*
 * Decides what happens when the hero tries to enter the cell in TargetCell: handan reads the
 * cell's code and hands over to a handler for that kind of cell. The handlers change the game
 * state and push sounds, pictures and moves onto the shared script stack, which runs once timer2on
 * is called. The stack is last in, first out, so the Pusher lists here read backwards. In playback
 * the altar, merchant, fairy and old man get replay functions instead of their windows, and the
 * first two take the player's answer from the move log.
 */
#include "floor/judgement.h"

#include <string>

#include "encounters/altar.h"
#include "encounters/battle.h"
#include "encounters/characters.h"
#include "encounters/fairy.h"
#include "encounters/magic.h"
#include "encounters/message_window.h"
#include "encounters/monster_list.h"
#include "floor/checks.h"
#include "floor/event.h"
#include "floor/stairs.h"
#include "floor/step.h"
#include "floor/turn.h"
#include "state/catalogue.h"
#include "state/movelog.h"
#include "state/producer.h"
#include "state/sound.h"
#include "state/uilock.h"
#include "view/cellblock.h"
#include "view/door.h"
#include "view/floor_picture.h"
#include "view/panels.h"
#include "view/present.h"

namespace q {

namespace {

// The move takes effect: logged in normal play; in playback the replay waits for the move's
// script, which a resume step at its bottom ends. `start` starts that script at once.
void record(TQel3DKx& g, bool start = false) {
  // Call this before the handler pushes anything. The resume step has to lie beneath the move's
  // other steps to run last; pushed later, it would restart the replay with part of the move still
  // waiting.
  if (!g.inPlayback()) {
    keystackin(g);
    return;
  }
  g.Timer1.setEnabled(false);
  g.Script.push(skResumeClock);
  if (start) timer2on(g);
}

// doorstackin gets no cell or kind as arguments: it expands the door entry pushed just before it,
// so nothing may come between the two calls.
void pushDoor(TQel3DKx& g, int cell, int kind) {
  g.Script.push(skDoorFrame, cell, kind);
  doorstackin(g);
}

// Door codes 1, 2 and 3 take a yellow, blue and red key. Without the key the notice is 15 + code
// and the move is not recorded; with it the key is spent at once and the notice is 3 + code. A
// blue door gives 17 or 5.
void door(TQel3DKx& g, int code) {
  TStatusBlock& s = g.Status;
  int32_t* keys[] = {&s.YellowKeys, &s.BlueKeys, &s.RedKeys};
  int32_t& held = *keys[code - 1];
  g.StatusCode = 15 + code;
  if (held <= 0) {
    g.Script.push(skStatusMessage, g.StatusCode);
    timer2on(g);
    return;
  }
  --held;
  g.StatusCode = 3 + code;
  record(g);
  // Still the cell in front of the door, since the hero's move is only a step pushed further down.
  const int hero = s.heroCell();
  if (s.Floor == 43) {
    // The scene is pushed before the door's own steps, so it runs after them, when the hero has
    // left cell 6 and the gate there can shut behind him.
    if (hero == turn(g, 6) && g.cells()[turn(g, 8)] == ccMagicSergeant) ichicheck(g);
  } else if (s.Floor == 48 && hero == turn(g, 47) && g.cells()[turn(g, 69)] == ccMagicianB &&
             s.ShieldFound[5] == 0) {
    // This lies beneath whatever mazyutu1 pushes and so runs after it. The code 111 set below
    // replaces the door notice in both status steps that follow.
    g.Script.push(skSetStatus, 189, 0);
    s.Floor48Event = 1;
    g.StatusCode = 111;
    g.ImageIndex = turn(g, 58);
    mazyutu1(g);
  }
  // As it runs: sound, door frames, panels, notice, then anything doorcheck has pushed, the hero's
  // move and the notice again.
  Pusher p(g);
  p.pause().step(skStatusMessage, g.StatusCode).pause().step(skMoveHero, g.TargetCell);
  doorcheck(g);
  p.step(skStatusMessage, g.StatusCode).step(skShowPanels);
  pushDoor(g, g.TargetCell, code);
  p.pause().step(skSound, seOpen);
  timer2on(g);
}

// The script has no move step: the wall collapses and the text is shown, but the hero stays where
// he is.
void crumblingWall(TQel3DKx& g) {
  record(g);
  g.setStatusText(msg(g, 137));
  Pusher(g).pause().step(skStatusMessage, 1).pause();
  pushDoor(g, g.TargetCell, dkWallCollapse);
  Pusher(g).pause().step(skSound, seOpen);
  timer2on(g);
}

void reveal(TQel3DKx& g, int cell, int code) {
  record(g);
  Pusher(g).pause().step(skSetCell, cell, code).pause().step(skSound, seGet).pause(2);
  timer2on(g);
}

// The listed cells are canonical and go through turn before they are compared. A secret wall that
// matches no case simply blocks, with nothing recorded.
void secretWall(TQel3DKx& g) {
  const int t = g.TargetCell;
  switch (g.Status.Floor) {
    case 8:
      if (t == turn(g, 7)) {
        record(g, true);
        idou(g);
      }
      break;
    case 12:
      if (t == turn(g, 10)) reveal(g, t, ccMerchant);
      break;
    case 16:
      if (t == turn(g, 120)) reveal(g, t, ccOldMan);
      break;
    case 19:
      if (t == turn(g, 27)) reveal(g, t, ccCross);
      break;
    case 30:
      record(g, true);
      idou(g);
      break;
    case 41:
      // Touching any secret wall of floor 41 sets this off, and the magician appears at cell 20
      // rather than at the cell touched.
      if (g.cells()[turn(g, 12)] == ccFloor) reveal(g, turn(g, 20), ccMagicianA);
      break;
    default: break;
  }
}

void stairs(TQel3DKx& g, int code) {
  TStatusBlock& s = g.Status;
  record(g);
  idou(g);
  playEffectFile(g, "\\wav\\kai.wav");
  Pusher(g).pause(2);
  if (g.musicOn()) {
    g.Timer1.setEnabled(false);
    g.MediaPlayer5.Close();
  }
  // This works on the current floor, so it must come before the floor changes; otherwise the floor
  // left behind would stay stored in its turned layout.
  turnmodosu(g);
  if (code == ccStairsUp) kaidanup(g);
  else kaidandown(g);
  if (g.musicOn()) {
    soundcheck(g);
    soundplay(g);
    g.Timer1.setEnabled(true);
  }
  // The Golden Knight's scene ends at the stairs from below: a hero who comes down first meets
  // it on a later climb.
  if (s.Floor == 32 && s.Floor32Visited == 0 && s.heroCell() == turn(g, 104)) {
    // mevent only pushes the scene. The flag is set right away, so a later climb does not start it
    // again.
    mevent(g);
    s.Floor32Visited = 1;
  } else if (s.Floor == 42 && s.StorySeen[41] == 0) {
    mevent(g);
    s.StorySeen[41] = 1;
  }
  // The thief has left his tunnel on floor 2 once he waits on floor 35.
  if (s.ThiefTunnel == 1 && g.Tower[35].Cells[103] == ccThief && g.Tower[2].Cells[120] == ccThief)
    g.Tower[2].Cells[120] = ccFloor;
  g.MonsterKind = -1;
  monshyouji(g);
  disp(g);
  itemlive(g);
  timer2on(g);
}

// Nothing is paid here. The price follows from AltarCount and is kept in g.Price while the
// question stands.
void altarPrompt(TQel3DKx& g) {
  MainForm& f = g.form;
  keystackin(g);
  g.YesNoContext = 1;
  itemdel(g);
  g.Price = altarPrice(g.Status.AltarCount);
  f.RichEdit1.Lines = {msg(g, 202), "", std::to_string(g.Price), "", msg(g, 203)};
  g.DialogState = 2;
  f.RichEdit1.Height = 265;
  f.RichEdit1.Width = 294;
  f.RichEdit1.Top = f.Panel4.Top - f.RichEdit1.Height;
  f.RichEdit1.Left = g.Status.HeroX >= 6 ? 0 : f.ClientWidth - f.RichEdit1.Width;  // away from the hero
  f.Button7.Top = f.RichEdit1.Top + f.RichEdit1.Height - f.Button7.Height - 16;
  f.Button7.Left = f.RichEdit1.Left + f.RichEdit1.Width - f.Button7.Width - 16;
  f.Button2.Top = f.Button7.Top;
  f.Button2.Left = f.Button7.Left - f.Button2.Width - 16;
  f.RichEdit1.Visible = f.Button2.Visible = f.Button7.Visible = true;
  f.ActiveControl = &f.Button2;
}

// The next logged code in playback, consumed when it is one of [lo, hi]; 0 when it is not.
int takeAnswer(TQel3DKx& g, int lo, int hi) {
  // PlaybackIndex is the last entry consumed, -1 before the first, so the answer is one further
  // on. A code outside the range stays in the log for the next reader: the player left without
  // answering.
  TStatusBlock& s = g.Status;
  if (s.PlaybackIndex >= s.MoveLogLast || s.PlaybackIndex < -1 || s.PlaybackIndex + 1 >= kMoveLogSize) return 0;
  const int code = g.MoveLog[static_cast<size_t>(s.PlaybackIndex + 1)];
  if (code < lo || code > hi) return 0;
  ++s.PlaybackIndex;
  return code;
}

void altarReplay(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  const int code = takeAnswer(g, acAltarLife, acAltarDefense);
  if (!code) return;
  playEffect(g, g.MediaPlayer2);
  g.Price = altarPrice(s.AltarCount);
  // The gold is not looked at: the offering was paid when it was made.
  g.setStatusText(offeringText(g, code, makeOffering(s, code, g.Price)));
  disp(g);
}

// Unlike the altar, a deal is checked again against the gold or keys held. The answer 5 is
// consumed even when the deal then fails.
void merchantReplay(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  if (!takeAnswer(g, 5, 5)) return;
  struct Deal {
    int floor, deal, talk, price;
  };
  static constexpr Deal kDeals[] = {{2, 42, 54, 0},     {6, 43, 55, 50},    {7, 44, 56, 50},   {15, 47, 59, 200},
                                    {28, 48, -1, 0},    {31, 49, 61, 1000}, {38, 50, 62, 200}, {39, 51, 63, 2000},
                                    {45, 52, 64, 1000}, {47, 53, 65, 4000}};
  Deal d{-1, 0, 0, 0};
  if (s.Floor == 12) {
    const int hero = s.heroCell();
    // Floor 12 has two deals, told apart by where the hero stands: cell 1 or 11 means the one for
    // 800, any other cell the one for 1000.
    d = hero == turn(g, 1) || hero == turn(g, 11) ? Deal{12, 45, 57, 800} : Deal{12, 46, -1, 1000};
  } else {
    for (const Deal& k : kDeals)
      if (k.floor == s.Floor) d = k;
  }
  bool dealt = false;
  if (d.floor >= 0) {
    g.DealIndex = d.deal;
    if (d.talk >= 0) g.DealTalkIndex = d.talk;
    if (d.deal != 48) g.Price = d.price;
    if (d.deal == 48) {  // he buys a yellow key
      if (s.YellowKeys > 0) {
        --s.YellowKeys;
        s.Gold += 100;
        dealt = true;
      }
    } else if (s.Gold >= g.Price) {
      takeDeal(s, d.deal, g.Price);
      dealt = true;
    }
  }
  disp(g);
  if (!dealt) return;
  playEffect(g, g.MediaPlayer2);
  showPanels(g);
}

// Redraws one cell in all five layers at once, outside a script.
void redrawCell(TQel3DKx& g, int cell) {
  // Overwrites TargetCell, so a caller that still needs the old target must save it first.
  g.TargetCell = cell;
  rebuildLayers(g, cell, kabe2);
  presentView(g, g.ShownFrame == 1 ? g.FrameA : g.FrameB);
}

void fairyReplay(TQel3DKx& g) {
  const int cell = fairyCell(g.Status.Floor);
  if (cell < 0) return;
  playEffect(g, g.MediaPlayer2);
  const int c = turn(g, cell);
  g.cells()[c] = ccFloor;
  redrawCell(g, c);
}

// Both gifts are guarded by a StorySeen flag and given once. The 3 percent is rounded down: 100
// becomes 103, while 33 gains nothing.
void oldManReplay(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  itemdel(g);
  const int hero = s.heroCell();
  if (s.Floor == 2 && s.StorySeen[8] == 0) {
    s.StorySeen[8] = 1;
    s.Offense += s.Offense * 3 / 100;
    s.Defense += s.Defense * 3 / 100;
    playEffect(g, g.MediaPlayer2);
  } else if (s.Floor == 16 && (hero == turn(g, 119) || hero == turn(g, 109)) && s.StorySeen[19] == 0) {
    s.Items[itMagicElixir] = 1;
    s.StorySeen[19] = 1;
    playEffect(g, g.MediaPlayer2);
    showPanels(g);
  }
}

void princess(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  record(g);
  if (g.musicOn() && s.MusicTrack != 13) {
    g.MediaPlayer5.Close();
    s.MusicTrack = 13;
    soundplay(g);
  }
  if (g.Tower[25].Cells[60] == ccFloor) openFloor24(g);  // the floor-25 boss is beaten
  Pusher p(g);
  // In play this runs as dialogue 25, then dialogue 26, and only then is the princess set in the
  // cell.
  p.pause().step(skSetCell, turn(g, 60), ccPrincess).pause();
  // A replay sets the doll's story flag that the dialogue's OK sets in play.
  if (g.inPlayback()) p.step(skSetStatus, 116, 1);
  else p.step(skDialogue, 26).pause().step(skDialogue, 25).pause(2);
  timer2on(g);
  g.form.Button1.Caption = msg(g, ciOk);
}

// The common end of every pick-up: the hero steps onto the cell, which becomes floor.
void pickUpEnd(TQel3DKx& g, int statusCode) {
  // As it runs, the cell is cleared first, then the hero moves onto it and the notice appears.
  Pusher(g)
      .pause()
      .step(skStatusMessage, statusCode)
      .pause()
      .step(skMoveHero, g.TargetCell)
      .step(skStatusMessage, 0)
      .step(skSetCell, g.TargetCell, ccFloor);
  timer2on(g);
}

void key(TQel3DKx& g, int code) {
  TStatusBlock& s = g.Status;
  record(g);
  static constexpr int kText[3] = {128, 130, 129};  // yellow, red, blue
  int32_t* keys[3] = {&s.YellowKeys, &s.RedKeys, &s.BlueKeys};
  // Key items are ordered yellow, red, blue, but door codes yellow, blue, red, so this table must
  // not be swapped with the one in door.
  ++*keys[code - ccYellowKey];
  g.setStatusText(msg(g, kText[code - ccYellowKey]));
  // The text is shown after the move: the step clears the status line.
  Pusher(g)
      .step(skStatusMessage, 1)
      .step(skShowPanels)
      .pause()
      .step(skSound, seGet)
      .pause()
      .step(skMoveHero, g.TargetCell)
      .pause()
      .step(skSetCell, g.TargetCell, ccFloor);
  timer2on(g);
}

void pickUp(TQel3DKx& g, int code) {
  TStatusBlock& s = g.Status;
  record(g);
  Pusher(g).step(skShowPanels).step(skSound, seGet);
  // Floors 1 to 10 are area 1, 11 to 20 area 2, and so on. A blue elixir on floor 25 in the second
  // lap (Lap 1) gives 3 * 200 * 2 = 1200 life.
  const int32_t area = (s.Floor + 9) / 10, lap = s.Lap + 1;
  auto gain = [&](int32_t& word, int32_t amount, int text) {
    word += amount;
    g.setStatusText(msg(g, text) + std::to_string(amount) + msg(g, ciPointsUp));
  };
  switch (code) {
    case ccRedElixir: gain(s.Life, area * 50 * lap, 162); break;
    case ccBlueElixir: gain(s.Life, area * 200 * lap, 163); break;
    case ccRedCrystal: gain(s.Offense, area * lap, 164); break;
    case ccBlueCrystal: gain(s.Defense, area * lap, 165); break;
    case ccOrbOfHero: break;
    default: {
      // Items 37..50: slot code - 36, status codes as listed for each.
      static constexpr int kStatus[15] = {0, 22, 21, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};
      const int slot = code - ccOrbOfHero;
      // The slot is set, not added to: a second warp staff brings the count back to 3.
      s.Items[slot] = slot == itWarpStaff ? 3 : 1;
      g.StatusCode = kStatus[slot];
    }
  }
  pickUpEnd(g, g.StatusCode);
}

// Swords are codes 51 to 55 and shields 56 to 60, which gives k from 1 to 5. The gain is added on
// top of earlier equipment: the third sword in the second lap adds 40 * 2 = 80.
void equipment(TQel3DKx& g, int code) {
  TStatusBlock& s = g.Status;
  record(g);
  Pusher(g).step(skShowPanels).step(skSound, seGet);
  static constexpr int32_t kGain[6] = {0, 10, 20, 40, 50, 100};
  const int32_t lap = s.Lap + 1;
  const bool sword = code <= ccSacredSword;
  const int k = sword ? code - 50 : code - 55;
  const int32_t amount = kGain[k] * lap;
  if (sword) {
    s.Offense += amount;
    s.SwordLevel = k;
    s.SwordFound[k] = 1;
  } else {
    s.Defense += amount;
    s.ShieldLevel = k;
    s.ShieldFound[k] = 1;
  }
  g.setStatusText(msg(g, (sword ? 151 : 156) + k) + std::to_string(amount) + msg(g, ciPointsUp));
  pickUpEnd(g, 1);
}

// The ending after Zeno's last defeat in the first lap, listed as it is pushed.
void ending(TQel3DKx& g) {
  if (g.musicOn()) {
    g.Timer1.setEnabled(false);
    g.MediaPlayer5.Close();
  }
  g.Timer1.setEnabled(false);
  timer2on(g);
  g.form.Button1.Caption = msg(g, ciOk);
  Pusher p(g);
  // The stage number travels in the pause entry directly beneath its cut-scene step, so the two
  // must stay together in this order.
  auto stage = [&](int number, int value) { p.step(skPause, number).step(skSubCommand, ssCutScene, value); };
  p.pause().step(skSubCommand, ssNewLap);
  stage(8, 0);
  stage(7, 0);
  for (int v = 400; v >= 1; --v) stage(5, v);
  stage(4, 400);
  // Run from the bottom up, stage 4 counts from 1 to 400 in steps of 10, then 8, 5 and 3, so it
  // slows towards the end.
  for (int v = 399; v >= 300; v -= 3) stage(4, v);
  for (int v = 295; v >= 205; v -= 5) stage(4, v);
  for (int v = 197; v >= 101; v -= 8) stage(4, v);
  for (int v = 91; v >= 1; v -= 10) stage(4, v);
  p.pause(3);
  for (int v = 20; v >= 1; --v) {
    p.pause().step(skSound, seKai2);
    stage(6, v);
  }
  for (int v = 214; v >= 199; --v) {
    p.pause().step(skSound, seOpen);
    stage(2, v);
  }
  p.pause().step(skSound, seOpen);
  p.pause().step(skSubCommand, ssSnapshotForm);
  p.pause().step(skSubCommand, ssHideSidePanels);
}

// On floor 50 the first lap goes straight to the ending without a battle. Later laps fight, with
// the same three values that floor 24's scene sets when Continue is 0.
void zeno(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  if (s.Floor == 49) {
    record(g);
    taisen(g);
  } else if (s.Floor == 50) {
    if (s.Lap == 0) {
      ending(g);
      return;
    }
    if (s.Continue == 0) {
      TMonsterStats& z = g.MonsterTable[kZenoKind];
      z.Life = 1000;
      z.Offense = 625;
      z.Defense = 125;
    }
    taisen(g);
  }
}

// The record comes first so that the replay's resume step lies beneath whatever the battle pushes.
void fight(TQel3DKx& g) {
  record(g);
  taisen(g);
}

}  // namespace

// The handlers index their tables by code without checking it, so the ranges below are what keeps
// them in bounds. Widening one means extending the handler's table too.
void handan(TQel3DKx& g) {
  if (!validCell(g.TargetCell) || !validFloor(g.Status.Floor)) return;
  const int c = g.cells()[g.TargetCell];
  if (c >= 1 && c <= 3) door(g, c);
  else if (c == ccFloor) {
    record(g, true);
    idou(g);
  } else if (c == ccEventFloor) {
    // No start is needed here: mevent itself starts the script if anything, even just the resume
    // step, is on the stack.
    record(g);
    mevent(g);
  } else if (c == ccCrumblingWall) crumblingWall(g);
  else if (c == ccSecretWall) secretWall(g);
  else if (c == ccStairsUp || c == ccStairsDown) stairs(g, c);
  else if (c == ccAltar) {
    if (g.inPlayback()) altarReplay(g);
    else altarPrompt(g);
  } else if (c == ccMerchant || c == ccMerchant + 1) {
    if (g.inPlayback()) merchantReplay(g);
    else {
      keystackin(g);
      syounin(g);
    }
  } else if (c == ccThief || c == ccThief + 1) {
    record(g);
    touzoku(g);
  } else if (c == ccFairy || c == ccFairy + 1) {
    if (g.inPlayback()) fairyReplay(g);
    else {
      const bool logged = keystackin(g);
      yousei(g, logged);
    }
  } else if (c == ccOldMan || c == ccOldMan + 1) {
    if (g.inPlayback()) oldManReplay(g);
    else {
      keystackin(g);
      roujin(g);
    }
  } else if (c == ccPrincess || c == ccPrincess + 1) princess(g);
  else if (c >= ccYellowKey && c <= ccBlueKey) key(g, c);
  else if (c >= ccRedElixir && c <= ccLuckyGold) pickUp(g, c);
  else if (c >= ccIronSword && c <= ccSacredShield) equipment(g, c);
  else if (c >= 61 && c <= 90) fight(g);
  else if (c == ccZeno || c == ccZeno + 1) zeno(g);
  else if (c >= 93 && c <= 114) fight(g);
  else if (c == ccDragonCore) fight(g);
  else if (c >= 133 && c <= 157) fight(g);
  // Every other code blocks: nothing is shown, recorded or pushed.
}

}  // namespace q
