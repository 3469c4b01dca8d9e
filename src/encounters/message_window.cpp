/*
 * Shows the text for the current DialogState in RichEdit1 and carries out what OK, Yes and No then
 * do. zyouout chooses the text and places the box; Button1Click reads DialogState again to decide
 * what follows, so it has to stay unchanged while the box is open. Steps for later go onto the
 * script, which waits or goes on as Timer2 is disabled or enabled. Yes either trades with a
 * merchant or opens the altar's four choices, depending on YesNoContext.
 */
#include "encounters/message_window.h"

#include <string>

#include "encounters/altar.h"
#include "encounters/opening.h"
#include "floor/turn.h"
#include "ranking/ranking_window.h"
#include "state/catalogue.h"
#include "state/movelog.h"
#include "state/producer.h"
#include "state/uilock.h"
#include "view/floor_picture.h"
#include "view/panels.h"

namespace q {

namespace {


void deathScript(TQel3DKx& g) {
  if (g.musicOn()) g.Status.MusicTrack = 14;
  Pusher p(g);
  // The step pushed last runs first, so this reads from the bottom up: music, pauses, dialogue 93,
  // a pause, then the restart.
  p.pause().step(skRestart).pause(5);
  if (!g.inPlayback()) p.step(skDialogue, 93);
  p.pause(4);
  if (g.musicOn()) p.pause(9).step(skSound, seMusicOn);
  timer2on(g);
}

void placeButton1(TQel3DKx& g) {
  MainForm& f = g.form;
  f.Button1.Left = f.RichEdit1.Left + f.RichEdit1.Width - f.Button1.Width - 16;
  f.Button1.Top = f.RichEdit1.Top + f.RichEdit1.Height - f.Button1.Height - 16;
}

void close(TQel3DKx& g) {
  g.form.Button1.Visible = false;
  g.form.RichEdit1.Visible = false;
  g.form.RichEdit1.Lines.clear();
}

}  // namespace

void zyouout(TQel3DKx& g) {
  MainForm& f = g.form;
  TStatusBlock& s = g.Status;
  // State 9 opens no window yet; the script queues story 93, whose text is shown at the end of
  // this method.
  if (g.DialogState == 9) {
    deathScript(g);
    return;
  }
  qp::RichEdit& box = f.RichEdit1;
  box.Width = 294;
  box.Height = 265;
  const int hero = s.heroCell();
  if (g.StoryNumber >= 1 && g.StoryNumber <= 3) {
    box.Left = 269;
    box.Top = 48;
  } else if (s.HeroX < 6) {
    // 265 and 294 repeat the height and width set above: the box rests on Panel4 and touches the
    // right edge, away from a hero in columns 0 to 5. Change them together.
    box.Top = f.Panel4.Top - 265;
    box.Left = f.ClientWidth - 294;
  } else {
    // Bottom left, moved right where it would hide the hero or the floor list.
    box.Top = f.Panel4.Top - 265;
    const bool clear = f.Button35.Visible || (s.Floor == 3 && (hero == 42 || hero == 54)) ||
                       (s.Floor == 16 && (hero == kturn(g, 109) || hero == kturn(g, 119)));
    box.Left = clear ? 125 : 0;
  }
  placeButton1(g);
  std::string text;
  if (g.DialogState < 10) {
    text = msg(g, g.HintNumber + 62);
  } else {
    const int n = g.StoryNumber;
    // Story n is text n - 1. The five numbers left out match states 26, 32, 34, 50 and 57 of
    // Button1Click, ten higher; for them the lines already in the box stay.
    if (n != 16 && n != 22 && n != 24 && n != 40 && n != 47) text = msg(g, n - 1);
    if (n == 5) text += "\n" + msg(g, 57);
    if (n == 17) text += "\n" + msg(g, 58);
    if (n == 55) text += "\n" + msg(g, 59);
  }
  if (!text.empty()) box.Lines = textLines(text);
  if (s.RecallView == 1 || g.StoryNumber != 93 || g.DialogState < 10) {
    box.Visible = true;
    // A recalled text gets no OK; closeWisdom takes it away through Button35.
    if (s.RecallView == 0) {
      f.Button1.Visible = true;
      f.ActiveControl = &f.Button1;
    }
    return;
  }
  // The death text: a box of its own, and loading stays possible.
  g.host.messageBox(msg(g, ciNoLifeLeft), "", qp::BoxIcon::Information);
  f.GameLoad1.setEnabledBoth(true);
}

void Button1Click(TQel3DKx& g) {
  MainForm& f = g.form;
  TStatusBlock& s = g.Status;
  const int state = g.DialogState;
  // States 11 to 67 mark stories 1 to 57 as seen; 71, 72 and 274 lie outside and mark nothing.
  if (state > 10 && state < 68) s.StorySeen[state - 10] = 1;
  auto t = [&](int c) { return kturn(g, c); };
  switch (state) {
    case 0:
      // img6work opens the monster list only at 1, so this makes the orb usable again.
      if (s.Items[itOrbOfHero] == 2) s.Items[itOrbOfHero] = 1;
      itemlive(g);
      break;
    case 1:
      f.Button35.Enabled = true;
      f.ActiveControl = &f.Button35;
      break;
    case 11:
      f.Button1.Visible = false;
      g.Timer2.setEnabled(true);
      for (int c : {81, 91, 93, 103}) g.Tower[3].Cells[c] = ccFloor;
      break;
    case 12:
      f.Button1.Visible = false;
      g.Timer2.setEnabled(true);
      break;
    case 13: {
      f.Button1.Visible = false;
      g.Timer2.setEnabled(false);
      g.Timer1.setEnabled(true);
      s.HeroHidden = 0;
      // Drops the steps still waiting, so none of the opening runs on once play starts.
      g.Script.top = 0;
      mhyouji(g);
      loadImage(g, f.Image2, s.Lap == 0 ? "\\data\\left3d2.bmp" : "\\data\\left3d2R.bmp");
      loadImage(g, f.Image3, s.Lap == 0 ? "\\data\\right3d2.bmp" : "\\data\\right3d2R.bmp");
      f.RichEdit1.Visible = false;
      f.RichEdit1.Lines.clear();
      itemlive(g);
      break;
    }
    case 14:
      close(g);
      timer2on(g);
      // Run from the last step up, one monster walks 68, 67, 66, 77; in the written order it would
      // have to leave cells it had not yet reached.
      Pusher(g)
          .pause()
          .step(skMonsterStep, t(66), t(77))
          .pause()
          .step(skMonsterStep, t(67), t(66))
          .pause()
          .step(skMonsterStep, t(68), t(67));
      break;
    case 15:
      close(g);
      timer2on(g);
      // Also run from the end: 77, 88, 99, 110, and only then do the stairs replace the monster on
      // 110.
      Pusher(g)
          .pause()
          .step(skSetCell, t(110), ccStairsUp)
          .pause()
          .step(skSound, seGet)
          .pause()
          .step(skMonsterStep, t(99), t(110))
          .pause()
          .step(skMonsterStep, t(88), t(99))
          .pause()
          .step(skMonsterStep, t(77), t(88));
      break;
    case 16:
      close(g);
      g.Timer2.setEnabled(false);
      // flightLanding looks for the thief on this cell before it clears him from floor 2.
      g.Tower[35].Cells[103] = ccThief;
      g.Tower[35].Cells[91] = ccFloor;
      itemlive(g);
      break;
    case 17: case 18: case 19: case 71: case 274:
      close(g);
      g.Timer2.setEnabled(false);
      itemlive(g);
      break;
    case 20:
      close(g);
      openning2(g);
      break;
    case 26: case 32: case 34: case 50: case 57:  // after the fairy's rating
      close(g);
      g.StatusCode = 0;
      if (s.Lap == 0) rankingAfterFairy(g);
      else g.Timer2.setEnabled(true);
      break;
    case 72:
      close(g);
      g.Timer2.setEnabled(true);
      break;
    default:
      if (state == 21 || (state >= 23 && state <= 67)) {  // every other story text
        close(g);
        g.Timer2.setEnabled(true);
      }
      break;
  }
  f.Button1.Visible = false;
  if (state <= 1) {
    f.RichEdit1.Lines.clear();
    f.RichEdit1.Visible = false;
  }
  disp(g);
}

// Does not check the gold; Button2Click refuses a price above it first. The deal number is also
// the status word to mark: 49 sets word 49 and gives four yellow keys and a blue one.
void takeDeal(TStatusBlock& s, int deal, int32_t price) {
  s.Gold -= price;
  // The key shop of floor 12 sells again and again; every other offer is taken once.
  if (deal != 46 && TStatusBlock::validIndex(deal)) s.setWord(deal, 1);
  switch (deal) {
    case 42: s.Gold += 1000; break;
    case 43: case 47: s.BlueKeys += 1; break;
    case 44: s.YellowKeys += 5; break;
    case 45: s.RedKeys += 1; break;
    case 46: s.YellowKeys += 1; break;
    case 49: s.YellowKeys += 4; s.BlueKeys += 1; break;
    case 50: s.YellowKeys += 3; break;
    case 51: s.BlueKeys += 3; break;
    case 52: s.Life += 2000; break;
    case 53: s.Items[itSuperMagicMattock] = 1; break;
    default: break;
  }
}

void Button2Click(TQel3DKx& g) {
  MainForm& f = g.form;
  TStatusBlock& s = g.Status;
  f.Button2.Visible = false;
  f.Button7.Visible = false;
  if (!f.Button7.Enabled) f.Button7.Enabled = true;
  f.RichEdit1.Lines.clear();
  if (g.YesNoContext == 0) f.RichEdit1.Visible = false;
  disp(g);
  if (g.YesNoContext == 0) {
    auto say = [&](int item) {
      f.RichEdit1.Lines = textLines(msg(g, item));
      f.RichEdit1.Visible = f.Button1.Visible = true;
      f.ActiveControl = &f.Button1;
    };
    auto thanks = [&] {
      say(259);
      Pusher(g).step(skStatusMessage).step(skShowPanels).pause().step(skSound, seGet);
      timer2on(g);
    };
    // State 0 sends the OK of the answer to the first case of Button1Click, which calls itemlive
    // and lets the box close.
    g.DialogState = 0;
    // Here he sells a yellow key for 100 gold, so this comes before the price check, which could
    // turn away a poor hero.
    if (s.Floor == 28) {
      if (s.YellowKeys > 0) {
        appendAnswer(g, 5);
        --s.YellowKeys;
        s.Gold += 100;
        thanks();
      } else {
        say(262);
      }
      return;
    }
    if (s.Gold < g.Price) {
      say(258);
      return;
    }
    appendAnswer(g, 5);
    takeDeal(s, g.DealIndex, g.Price);
    thanks();
    return;
  }
  // The altar: its four choices.
  qp::Button* choice[4] = {&f.Button39, &f.Button40, &f.Button41, &f.Button42};
  // The buttons keep 8 pixels free on both sides: a box 294 wide gives 278, while one narrower
  // than 224 is widened to 240.
  int w = 224;
  if (w > f.RichEdit1.Width) f.RichEdit1.Width = w + 16;
  else w = f.RichEdit1.Width - 16;
  for (int i = 0; i < 4; ++i) choice[i]->setBounds(f.RichEdit1.Left + 8, f.RichEdit1.Top + 56 + 32 * i, w, 32);
  f.RichEdit1.Lines = textLines(msg(g, 204));
  auto gain = [&](int code) { return " " + std::to_string(altarGain(s, code)) + " "; };
  f.Button39.Caption = msg(g, 205) + gain(acAltarLife) + msg(g, 206);
  f.Button40.Caption = msg(g, 207) + gain(acAltarOffense) + msg(g, ciPointsEnd);
  f.Button41.Caption = msg(g, 209) + gain(acAltarDefense) + msg(g, ciPointsEnd);
  f.Button42.Caption = msg(g, 210);
  for (qp::Button* b : choice) b->Visible = true;
  f.ActiveControl = &f.Button42;
}

void Button7Click(TQel3DKx& g) {
  MainForm& f = g.form;
  f.Button2.Visible = false;
  f.Button7.Visible = false;
  itemlive(g);
  f.RichEdit1.Lines.clear();
  f.RichEdit1.Visible = false;
  disp(g);
}

}  // namespace q
