#include "floor/event.h"

#include "encounters/appearance.h"
#include "floor/step.h"
#include "floor/turn.h"
#include "state/catalogue.h"
#include "state/producer.h"
#include "state/sound.h"
#include "state/uilock.h"
#include "view/door.h"

namespace q {

namespace {

void stepIn(TQel3DKx& g) { idou(g); }

void clearUnderHero(TQel3DKx& g) { g.cells()[g.Status.heroCell()] = ccFloor; }

// In playback the replay waits for the scene: its last step clears PlaybackWait.
void wait(TQel3DKx& g) {
  if (!g.inPlayback()) return;
  g.Status.PlaybackWait = 1;
  g.Script.push(skSetStatus, 177, 0);
}

void music(TQel3DKx& g, int track, bool restart) {
  if (!g.musicOn()) return;
  if (restart) g.MediaPlayer5.Close();
  g.Status.MusicTrack = track;
  if (restart) soundplay(g);
}

// Zeno comes for the hero on floor 3; story 10's OK starts the opening.
void scene3(TQel3DKx& g) {
  Pusher p(g);
  if (!g.inPlayback()) p.step(skDialogue, 10);
  p.pause(4);
  g.ImageIndex = kturn(g, 70);
  zenolivework(g);
  if (g.musicOn()) p.pause().step(skSound, seMusicOff);
}

// Every event cell of floor 23 the hero walks into becomes a wall.
void scene23(TQel3DKx& g) {
  Pusher p(g);
  if (g.inPlayback()) p.step(skSetStatus, 177, 0);
  p.pause().step(skStatusMessage, 114).pause();
  p.step(skDoorFrame, g.TargetCell, dkWallRise);
  doorstackin(g);
  p.pause().step(skSound, seOpen).pause(2);
}

}  // namespace

void mevent(TQel3DKx& g) {
  itemdel(g);
  switch (g.Status.Floor) {
    case 3:
      stepIn(g);
      timer2on(g);
      clearUnderHero(g);
      g.form.Button1.Caption = msg(g, 218);
      scene3(g);
      break;
    case 10: case 15: case 24: case 30: case 33: case 38:
      stepIn(g);
      clearUnderHero(g);
      wait(g);
      ichicheck(g);
      break;
    case 20:
      stepIn(g);
      if (g.Status.heroCell() == 82) {
        clearUnderHero(g);
        music(g, 16, true);
        wait(g);
        ichicheck(g);
      }
      break;
    case 23:
      wait(g);
      scene23(g);
      timer2on(g);
      break;
    case 25:
      stepIn(g);
      clearUnderHero(g);
      music(g, 7, true);
      wait(g);
      ichicheck(g);
      break;
    case 32: case 42: case 48:
      wait(g);
      ichicheck(g);
      break;
    case 40:
      stepIn(g);
      clearUnderHero(g);
      music(g, 18, false);
      wait(g);
      ichicheck(g);
      break;
    case 49:
      stepIn(g);
      clearUnderHero(g);
      music(g, 19, false);
      wait(g);
      ichicheck(g);
      break;
    default: break;
  }
}

// The position-triggered scenes come with the floor scenes.
void ichicheck(TQel3DKx&) {}

}  // namespace q
