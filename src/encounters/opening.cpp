/*
 * Queues the capture on floor 3 and the title pictures as one long script, and sets the hero up in
 * the prison of floor 2. Button1Click starts openning2 from state 20; openning31 resets floor,
 * position and first-lap strength, darkens both frames and queues the first stories, and state 13
 * of Button1Click starts play.
 */
#include "encounters/opening.h"

#include "encounters/appearance.h"
#include "floor/turn.h"
#include "state/catalogue.h"
#include "state/producer.h"
#include "state/uilock.h"
#include "view/floor_picture.h"
#include "view/panels.h"
#include "view/present.h"

namespace q {

void openning2(TQel3DKx& g) {
  timer2on(g);
  // This caption lasts until openning31 puts the usual OK back.
  g.form.Button1.Caption = msg(g, 219);
  const int hero = kturn(g, 92);
  // The fallen hero's picture by facing: 224, 232, 240, 248.
  const int facing = g.Status.Facing >= 1 && g.Status.Facing <= 4 ? g.Status.Facing : fcUp;
  const int fallen = 224 + 8 * (facing - 1);
  RunOrder r(g);
  r.step(skDialogue, 11);
  r.step(skPause).step(skPause).step(skPause).step(skPause).step(skPause).step(skSound, seZeno).step(skPause);
  // As in pushAttack, the mask goes with the sprite step and the picture with the pause after it:
  // 225 and 224 when facing is 1.
  r.step(skSpriteFrame, hero, fallen + 1).step(skPause, 6, fallen);
  for (int i = 0; i < 4; ++i) r.step(skPause);
  r.step(skSetCell, hero, ccFloor).step(skPause);
  r.step(skShowPanels).step(skPause);
  r.step(skSubCommand, ssTitleScreen);
  for (int i = 0; i < 25; ++i) r.step(skPause);
  r.step(skSubCommand, ssHideSidePanels).step(skPause).step(skSubCommand, ssSnapshotForm).step(skPause);
  for (int v = 199; v <= 214; ++v) r.step(skSound, seZeno).step(skPause).step(skSubCommand, ssCutScene, v).step(skPause, 0);
  r.step(skPause).step(skPause);
  r.step(skSubCommand, ssCutScene, 0).step(skPause, 1);
  for (int v = 130; v <= 345; ++v) r.step(skSubCommand, ssCutScene, v).step(skPause, 1);
  r.step(skSubCommand, ssCutScene, 400).step(skPause, 1);
  r.step(skSubCommand, ssOpeningStage);
  // Pushed before madoushilivework is called, since what is pushed last runs first.
  r.push();
  // The four sergeants appear around the hero first.
  g.ImageIndex = kturn(g, 81);
  g.MaskIndex = kturn(g, 103);
  g.ScratchA = kturn(g, 91);
  g.ScratchB = kturn(g, 93);
  madoushilivework(g);
}

void openning31(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  MainForm& f = g.form;
  g.MediaPlayer5.Close();
  loadImage(g, f.Image2, s.Lap == 0 ? "\\data\\left3d.bmp" : "\\data\\left3dR.bmp");
  loadImage(g, f.Image3, s.Lap == 0 ? "\\data\\right3d.bmp" : "\\data\\right3dR.bmp");
  f.showSidePanels(true);
  f.Button1.Caption = msg(g, ciOk);
  // The old floor must be turned back before Floor changes, and turnwork may only follow once
  // Floor names the new one.
  turnmodosu(g);
  s.Floor = 2;
  s.MaxFloor = 2;
  // Unturned, 79 gives column 2 and row 7, as 79 = 7 * 11 + 2.
  const int hero = kturn(g, 79);
  s.HeroX = hero % 11;
  s.HeroY = hero / 11;
  // Later laps keep the life, offense and defense he brings.
  if (s.Lap == 0) {
    s.Life = 400;
    s.Offense = 10;
    s.Defense = 10;
  }
  s.HeroHidden = 1;
  s.SwordLevel = 0;
  s.ShieldLevel = 0;
  s.SwordFound[5] = 0;
  s.ShieldFound[5] = 0;
  turnwork(g);
  // The prison lies in darkness.
  for (qp::Picture* frame : {&g.FrameA, &g.FrameB})
    for (int row = 0; row < 14; ++row)
      for (int col = 0; col < 20; ++col) drawPicture(g, *frame, 193, 32 * col, 32 * row);
  presentView(g, g.FrameA);
  timer2on(g);
  RunOrder r(g);
  r.step(skShowPanels).step(skPause).step(skDialogue, 1).step(skPause).step(skDialogue, 1).step(skPause);
  r.step(skDialogue, 2).step(skPause).step(skDialogue, 3).step(skPause).step(skSubCommand, ssDrawHero).step(skPause);
  r.push();
  disp(g);
  g.Timer1.setEnabled(true);
}

}  // namespace q
