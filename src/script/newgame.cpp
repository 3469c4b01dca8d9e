#include "script/newgame.h"

#include "encounters/battle.h"
#include "encounters/monster_list.h"
#include "state/sound.h"
#include "state/timer_pace.h"
#include "state/uilock.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/panels.h"

namespace q {

namespace {
void zeroWords(TStatusBlock& s, int from, int to) {
  for (int i = from; i <= to; ++i) s.setWord(i, 0);
}
}  // namespace

void syokidata(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  const bool firstLap = s.Lap == 0;
  const bool fresh = s.Continue == 0;
  if (firstLap) {
    s.Life = 1000;
    s.Offense = 100;
    s.Defense = 100;
  }
  if (fresh) {
    s.Gold = 0;
    s.MaxFloor = 1;
  }
  s.Floor = 1;
  s.HeroX = 5;
  s.HeroY = 10;
  zeroWords(s, 8, 14);
  s.SwordLevel = 5;
  s.ShieldLevel = 5;
  if (fresh) {
    zeroWords(s, 17, 41);
    s.SwordFound[5] = 1;
    s.ShieldFound[5] = 1;
  }
  zeroWords(s, 42, 87);
  s.Facing = fcUp;
  zeroWords(s, 89, 156);
  s.VersionMarker = -10;
  s.FlightState = 0;
  zeroWords(s, 161, 168);
  s.Reserved170 = 0;
  s.MoveLogLast = -1;
  zeroWords(s, 172, 186);
  s.Reserved187 = 130;
  zeroWords(s, 188, 200);
  g.Tower = initialTower();
}

void syokidata2(TQel3DKx& g) {
  MainForm& f = g.form;
  TStatusBlock& s = g.Status;
  const bool prologue = g.Timer4.enabled();

  // 1. The message window, the prompts, the forecast window and the turn buttons go away.
  for (qp::Control* c : {static_cast<qp::Control*>(&f.RichEdit1), static_cast<qp::Control*>(&f.Button1),
                         static_cast<qp::Control*>(&f.Button2), static_cast<qp::Control*>(&f.Button7)})
    c->Visible = false;
  for (int i = 11; i <= 42; ++i) f.control("Button" + std::to_string(i))->Visible = false;
  // The flying list's own buttons too: a game reset while the list is open must not keep them.
  for (int i : {3, 4, 5, 6}) f.control("Button" + std::to_string(i))->Visible = false;
  for (int i = 43; i <= 64; ++i) f.control("Button" + std::to_string(i))->Visible = false;
  turnRight(g).Visible = false;
  turnLeft(g).Visible = false;
  f.Panel1.Visible = false;
  g.Timer5.setEnabled(false);
  auto hideRange = [&](const char* kind, int from, int to) {
    for (int i = from; i <= to; ++i) f.control(kind + std::to_string(i))->Visible = false;
  };
  hideRange("Edit", 13, 33);
  // The ending's pictures too: a new game or a load during its last pictures must not keep them.
  for (qp::Image* i : {&f.Image23, &f.Image1, &f.Image63, &f.Image21, &f.Image34}) i->Visible = false;
  hideRange("Image", 24, 30);
  hideRange("Image", 66, 72);
  hideRange("Image", 35, 62);
  hideRange("Edit", 1, 7);
  hideRange("Edit", 9, 12);
  hideRange("Edit", 34, 43);

  // 2. Side pictures of the lap.
  // Read again only when they change with the lap: a load need not wait for pictures on show.
  auto side = [&](qp::Image& image, const char* literal) {
    if (image.FileName != g.dataPath(literal) || image.Picture.width() == 0) loadImage(g, image, literal);
  };
  side(f.Image2, s.Lap == 0 ? "\\data\\left3d2.bmp" : "\\data\\left3d2R.bmp");
  side(f.Image3, s.Lap == 0 ? "\\data\\right3d2.bmp" : "\\data\\right3d2R.bmp");

  // 3. The four common effects keep their players open.
  const std::pair<qp::MediaPlayer*, const char*> common[] = {{&g.MediaPlayer1, "\\wav\\open.wav"},
                                                            {&g.MediaPlayer2, "\\wav\\get.wav"},
                                                            {&g.MediaPlayer3, "\\wav\\taisen.wav"},
                                                            {&g.MediaPlayer4, "\\wav\\zeno.wav"}};
  for (const auto& [player, file] : common) {
    player->FileName = g.dataPath(file);
    player->Open();
  }

  // 4. Work state; the script stack is emptied.
  g.KeyPanelShown = 0;
  g.DrawCell = 1;
  g.ShownFrame = 1;
  g.HeroCell = s.heroCell();
  g.StatusCode = 0;
  g.MoveDirection = 1;
  g.DialogState = 0;
  g.Script.top = 0;
  // The emptied stack may have held a door's frames, which run the interpreter at 10 ms.
  paceTimers(g);

  // 5, 6. The floor, and the backgrounds as copies of the frames.
  // The full redraw leaves the back frames as copies of the frames already.
  if (!prologue) {
    mhyouji(g);
  } else {
    g.BackFrameA = g.FrameA;
    g.BackFrameB = g.FrameB;
  }

  // 7. The panels.
  if (!prologue) {
    for (qp::Control* c : std::initializer_list<qp::Control*>{
             &f.Panel2, &f.Panel3, &f.Memo8, &f.Memo5, &f.Memo6, &f.Memo7, &f.Memo13, &f.Panel5, &f.Panel6,
             &f.Image19, &f.Image20, &f.Memo1, &f.Memo2, &f.Memo3, &f.Memo4, &f.Memo9, &f.Memo10, &f.Memo11})
      c->Visible = true;
  }
  f.Edit8.Visible = true;

  // 8. The frames and the scratch pictures.
  g.FrameA.setSize(f.Width - 125 - TQel3DKx::ViewLeft, 448);
  g.FrameB.setSize(g.FrameA.width(), g.FrameA.height());
  g.BlockBitmap.setSize(96, 160);
  g.ImageBitmap.setSize(96, 64);
  g.MaskBitmap.setSize(32, 32);

  // 9. Monster panel, keys, equipment and item icons.
  if (!prologue) {
    g.MonsterKind = -1;
    monshyouji(g);
    keydisplay(g);
    itemdisp(g);
    for (int slot = 0; slot < 15; ++slot) f.itemIcon(slot).Visible = true;
    if (s.Items[itOrbOfHero] == 1) f.Image6.Enabled = true;
    for (int slot = itOrbOfWisdom; slot <= itLuckyGold; ++slot) {
      if (!passiveItem(slot) && itemHeld(slot, s.Items[slot])) f.itemIcon(slot).Enabled = true;
    }
    disp(g);
  }

  // 10.
  if (g.musicOn()) g.Options.BackgroundMusic = 1;

  // 11. The hero.
  g.DrawX = 216 + 32 * s.HeroX - 16 * s.HeroY;
  g.DrawY = 48 + 32 * s.HeroY;
  if (!prologue) yusyahyouji1(g);

  // 12. Zeno's record from BossFlag. Weakened it is 800 / 500 / 100 in every lap: the battle
  // multiplies by Lap + 1 once, as it does for the running game.
  TMonsterStats& zeno = g.MonsterTable[kZenoKind];
  if (s.BossFlag == 0) {
    zeno.Life = 8000;
    zeno.Offense = 5000;
    zeno.Defense = 1000;
  } else if (s.BossFlag == 1) {
    zeno.Life = 800;
    zeno.Offense = 500;
    zeno.Defense = 100;
  }
}

void gameover(TQel3DKx& g) {
  syokidata(g);
  syokidata2(g);
  itemlive(g);
  if (!g.Timer1.enabled()) g.Timer1.setEnabled(true);
  if (g.musicOn()) {
    soundcheck(g);
    soundplay(g);
  }
}

}  // namespace q
