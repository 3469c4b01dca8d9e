#include "floor/event.h"

#include <functional>
#include <initializer_list>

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

// The monsters the scenes look for or set in their cells.
constexpr int kSkeletonC = 77, kSkeletonB = 79, kSkeletonA = 81;
constexpr int kGoldenKnight = 133, kKnight = 135, kSwordsman = 137, kSoldier = 139, kGhostSoldier = 141;

int turnedBy(int cell, int rotation) {
  for (int i = 0; i < (rotation & 3); ++i) cell = kturnMap(cell);
  return cell;
}

// A scene listed in the order it runs. Its cells are canonical, turned as the floor lies when
// the scene is pushed; a door expands into its frames and an appearance pushes its own frames,
// each at its place in the scene.
class Scene {
 public:
  explicit Scene(TQel3DKx& g) : g_(g), run_(g), rotation_(g.Status.Rotation) {}

  Scene& step(int kind, int arg1 = 0, int arg2 = 0) {
    run_.step(kind, arg1, arg2);
    return *this;
  }
  Scene& pause(int count = 1) {
    run_.pause(count);
    return *this;
  }
  Scene& sound(int effect) { return step(skSound, effect); }
  // A music switch and the pause after it, only with the music on.
  Scene& music(int effect) {
    if (g_.musicOn()) sound(effect).pause();
    return *this;
  }
  Scene& cell(int c, int code) { return step(skSetCell, at(c), code); }
  Scene& quietCell(int c, int code) { return step(skSetCellQuiet, at(c), code); }
  Scene& status(int code) { return step(skStatusMessage, code); }
  Scene& story(int n) { return g_.inPlayback() ? *this : step(skDialogue, n); }
  // What a dialogue's OK sets in play, set by a step in a replay.
  Scene& replayWord(int word, int value) { return g_.inPlayback() ? step(skSetStatus, word, value) : *this; }
  Scene& drawHero() { return g_.inPlayback() ? step(skDrawHero) : *this; }
  Scene& door(int c, int kind) { return doorAt(at(c), kind); }
  Scene& doorAt(int turnedCell, int kind) {
    TQel3DKx& g = g_;
    return then([&g, turnedCell, kind] {
      g.Script.push(skDoorFrame, turnedCell, kind);
      doorstackin(g);
    });
  }
  // A monster walks from cell to cell, `pauses` between two moves.
  Scene& walk(std::initializer_list<int> path, int pauses) {
    const int* c = path.begin();
    for (size_t i = 1; i < path.size(); ++i) {
      if (i > 1) pause(pauses);
      step(skMonsterStep, at(c[i - 1]), at(c[i]));
    }
    return *this;
  }
  Scene& battle(int c) { return step(skSubCommand, ssBattle, at(c)); }
  Scene& floor(int n) { return step(skSubCommand, ssChangeFloor, n); }
  Scene& sub(int command, int arg = 0) { return step(skSubCommand, command, arg); }
  // A sprite frame and its data entry, which runs after it as a pause.
  Scene& frame(int c, int mask, int data1, int data2) { return step(skSpriteFrame, at(c), mask).step(skPause, data1, data2); }
  Scene& then(std::function<void()> producer) {
    run_.then(std::move(producer));
    return *this;
  }
  // The cells from here on lie on a floor turned by `rotation`.
  Scene& turnedAs(int rotation) {
    rotation_ = rotation;
    return *this;
  }
  int at(int c) const { return turnedBy(c, rotation_); }
  void push() { run_.push(); }

 private:
  TQel3DKx& g_;
  RunOrder run_;
  int rotation_;
};

void caption(TQel3DKx& g, int item) { g.form.Button1.Caption = msg(g, item); }

bool holds(TQel3DKx& g, std::initializer_list<int> cells, int code) {
  for (int c : cells)
    if (g.cells()[kturn(g, c)] != code) return false;
  return true;
}

// Zeno wiped in at a canonical cell of the current floor.
std::function<void()> zenoAt(TQel3DKx& g, int c) {
  return [&g, c] {
    g.ImageIndex = kturn(g, c);
    zenolivework(g);
  };
}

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
void scene3(TQel3DKx& g) { Scene(g).music(seMusicOff).then(zenoAt(g, 70)).pause(4).story(10).push(); }

// Every event cell of floor 23 the hero walks into becomes a wall.
void scene23(TQel3DKx& g) {
  Scene(g)
      .pause(2)
      .sound(seOpen)
      .pause()
      .doorAt(g.TargetCell, dkWallRise)
      .pause()
      .status(114)
      .pause()
      .replayWord(177, 0)
      .push();
}

// The nine skeletons close the hero in, the gates behind him shut and eight of them march round.
void guardTrap(TQel3DKx& g) {
  caption(g, ciWhat);
  g.Status.StorySeen[16] = 1;
  if (g.musicOn()) {
    g.Status.MusicTrack = 15;
    g.MediaPlayer5.FileName = g.dataPath("\\midi\\a_005xgw.mid");
  }
  Scene s(g);
  s.music(seMusicOff).story(13).pause();
  s.sound(seGet).pause().cell(59, ccFloor).pause();
  s.sound(seGet).pause().cell(61, ccFloor).pause();
  s.walk({38, 27, 16, 5}, 1).pause();
  s.sound(seOpen).pause().door(27, dkGateClose).pause();
  s.sound(seOpen).pause().door(71, dkGateClose).pause();
  s.sound(seOpen).pause().door(36, dkGateOpen).pause();
  s.sound(seOpen).pause().door(40, dkGateOpen).pause(5);
  bool first = true;
  auto march = [&](std::initializer_list<int> path) {
    if (!first) s.pause(4);
    first = false;
    const int* c = path.begin();
    for (size_t i = 1; i < path.size(); ++i) s.step(skMonsterStep, s.at(c[i - 1]), s.at(c[i])).pause().sound(seZeno).pause();
  };
  march({34, 35, 36, 37, 48, 59, 60});
  march({42, 41, 40, 39, 38});
  march({24, 35, 36, 37, 48, 59});
  march({30, 41, 40, 39, 50, 61});
  march({23, 34, 35, 36, 37, 48});
  march({31, 42, 41, 40, 39, 50});
  march({22, 33, 34, 35, 36, 37});
  march({32, 43, 42, 41, 40, 39});
  s.pause(8);
  s.sound(seOpen).pause().door(36, dkGateClose);
  s.sound(seOpen).pause().door(40, dkGateClose);
  s.music(seMusicOn).push();
}

// The thief runs past the hero and leaves by stairs of his own.
void thief(TQel3DKx& g) {
  g.Tower[15].Cells[8] = ccThief;
  Scene(g)
      .sound(seGet)
      .pause()
      .cell(99, ccThief)
      .pause()
      .walk({99, 88, 77, 78, 79, 90, 101, 112, 113, 114, 103, 104}, 1)
      .pause()
      .story(17)
      .pause(2)
      .walk({104, 115}, 1)
      .pause()
      .sound(seGet)
      .pause()
      .cell(115, ccStairsUp)
      .pause()
      .push();
}

void floor10(TQel3DKx& g) {
  if (holds(g, {22, 23, 24, 30, 31, 32}, kSkeletonC) && holds(g, {34, 42}, kSkeletonB) && holds(g, {38}, kSkeletonA))
    guardTrap(g);
  else if (g.Tower[2].Cells[67] == ccFloor && g.Tower[2].Cells[68] == ccFloor)
    thief(g);
}

void gateBehind(TQel3DKx& g, int c) { Scene(g).pause(2).sound(seOpen).pause().door(c, dkGateClose).push(); }

// The bats gather into the vampire.
void floor20(TQel3DKx& g) {
  caption(g, ciWhat);
  for (int c : {48, 49, 50, 59, 61, 70, 71, 72}) g.cells()[kturn(g, c)] = ccFloor;
  g.cells()[kturn(g, 60)] = ccVampire;
  Scene s(g);
  s.music(seMusicOff).pause(2).sound(seOpen).pause().door(93, dkGateClose).sound(se20F).pause();
  for (int n = 1; n <= 32; ++n) s.sub(ssVampireFrame, n).pause();
  s.story(20).pause().music(seMusicOn).push();
}

// The view climbs to the top floor, where Zeno appears and speaks; in a later lap he fights.
void floor24(TQel3DKx& g) {
  TStatusBlock& st = g.Status;
  timer2on(g);
  caption(g, ciOk);
  TMonsterStats& zeno = g.MonsterTable[kZenoKind];
  if (st.BossFlag == 1) {
    st.BossFlag = 0;
    zeno.Life *= 10;
    zeno.Offense *= 10;
    zeno.Defense *= 10;
  }
  const bool fight = st.Lap != 0 && st.Continue == 0;
  if (fight) {
    zeno.Life = 1000;
    zeno.Offense = 625;
    zeno.Defense = 125;
  }
  Scene s(g);
  s.music(seMusicOff).pause(2);
  for (int n = 25; n <= 50; ++n) s.sound(seOpen).pause().floor(n).pause();
  // From here on the cells are floor 50's, which the floor changes turn as the player chose.
  s.turnedAs(st.ChosenRotation);
  s.pause(10).story(48).pause(5).story(49).pause(7).sound(se3F).pause();
  for (int p = 199; p <= 215; ++p) s.frame(49, p, 21, ccZeno);
  s.pause(6).quietCell(49, ccZeno);
  if (g.musicOn()) s.step(skRestartMusic);
  for (int n = 50; n <= 57; ++n) s.story(n).pause(n < 57 ? 5 : 3);
  if (fight) s.sound(seGet).pause().walk({49, 60}, 0).pause(3).sound(seGet).pause().walk({60, 71}, 0).pause(3).battle(71).pause();
  s.push();
}

void floor25(TQel3DKx& g) {
  caption(g, ciWhat);
  Scene(g).pause(2).sound(seOpen).pause().door(104, dkGateClose).story(23).pause().push();
}

void floor30(TQel3DKx& g) {
  Scene(g).pause(2).sound(seOpen).pause().door(38, dkGateClose).sound(seOpen).pause().door(71, dkGateClose).push();
}

// The Golden Knight comes down to the stairs the hero came up by and fights him there.
void floor32(TQel3DKx& g) {
  caption(g, ciWhat);
  Scene(g)
      .drawHero()
      .pause(10)
      .sound(seGet)
      .pause()
      .cell(9, kGoldenKnight)
      .pause(5)
      .walk({9, 8, 7, 6, 5, 16, 27, 38, 49, 60}, 3)
      .pause(7)
      .story(30)
      .pause(3)
      .walk({60, 71, 82, 93, 104}, 3)
      .pause()
      .replayWord(120, 1)
      .battle(104)
      .pause()
      .push();
}

void wallRises(TQel3DKx& g, int c) { Scene(g).pause(2).sound(seOpen).pause().door(c, dkWallRise).pause().status(114).pause().push(); }

void floor33(TQel3DKx& g) {
  if (g.Status.heroCell() == kturn(g, 107)) {
    wallRises(g, 106);
    return;
  }
  Scene(g).pause(2).sound(seOpen).pause().door(42, dkGateClose).sound(seOpen).pause().door(86, dkGateClose).push();
}

// The thirteen guards of the floor come to the hero one by one; the Golden Knight is the last.
void floor40(TQel3DKx& g) {
  caption(g, ciWhat);
  struct Guard {
    int cell, code;
  };
  static constexpr Guard kGuards[] = {{35, kGhostSoldier}, {36, kGhostSoldier}, {37, kGhostSoldier}, {39, kSoldier},
                                      {40, kSoldier},      {41, kSoldier},      {12, kSwordsman},    {13, kSwordsman},
                                      {14, kSwordsman},    {18, kKnight},       {19, kKnight},       {20, kKnight},
                                      {16, kGoldenKnight}};
  for (const Guard& k : kGuards) {
    uint8_t& c = g.cells()[kturn(g, k.cell)];
    if (c == ccFloor) c = static_cast<uint8_t>(k.code);
  }
  Scene s(g);
  s.pause(2).sound(seOpen).pause().door(82, dkGateClose).music(seMusicOff).story(34).pause().music(seMusicOn);
  auto duel = [&](std::initializer_list<int> path) { s.walk(path, 1).pause().battle(71).pause(); };
  duel({37, 48, 49, 60, 71});
  duel({36, 37, 48, 49, 60, 71});
  duel({35, 36, 37, 48, 49, 60, 71});
  s.story(35).pause();
  duel({39, 50, 49, 60, 71});
  duel({40, 39, 50, 49, 60, 71});
  duel({41, 40, 39, 50, 49, 60, 71});
  s.story(36).pause();
  duel({14, 25, 26, 37, 38, 49, 60, 71});
  duel({13, 14, 25, 26, 37, 38, 49, 60, 71});
  duel({12, 13, 14, 25, 26, 37, 38, 49, 60, 71});
  s.story(37).pause();
  duel({18, 29, 28, 39, 38, 49, 60, 71});
  duel({19, 18, 29, 28, 39, 38, 49, 60, 71});
  duel({20, 19, 18, 29, 28, 39, 38, 49, 60, 71});
  s.story(38).pause();
  duel({16, 27, 38, 49, 60, 71});
  s.pause(2).sound(seOpen).pause().door(82, dkGateOpen).pause().status(4).pause(3);
  s.sound(seGet).pause().cell(5, ccStairsUp).pause();
  s.music(seMusicOff).story(39).quietCell(71, kGoldenKnight).walk({71, 60}, 0).drawHero().pause(3);
  s.walk({60, 49, 38, 27, 16, 5}, 3).pause(2).sound(seGet).pause().cell(5, ccStairsUp).pause(3);
  s.sub(ssGuardCheck).pause().push();
}

// Zeno raises four sergeants round the Golden Knight, who falls; then Zeno leaves.
void floor42(TQel3DKx& g) {
  g.Tower[35].Cells[103] = ccFloor;
  g.Tower[50].Cells[49] = ccThief;  // the thief moves on
  caption(g, ciOk);
  const int knight = g.cells()[kturn(g, 82)];
  Scene s(g);
  s.drawHero().pause(6).then(zenoAt(g, 60)).quietCell(60, ccZeno).pause();
  s.story(41).pause(5).story(42).pause(5);
  s.then([&g, &s] {
    g.ImageIndex = s.at(71);
    g.MaskIndex = s.at(93);
    g.ScratchA = s.at(81);
    g.ScratchB = s.at(83);
    madoushilivework(g);
  });
  s.story(43).pause().sound(seZeno).pause().frame(82, 216, knight, 217).pause(4);
  s.cell(82, ccFloor).pause().cell(71, ccFloor).pause().cell(93, ccFloor).pause();
  s.cell(81, ccFloor).pause().cell(83, ccFloor).pause(6);
  s.story(44).pause(7).sound(seGet).pause().cell(60, ccFloor).pause().push();
}

// A sergeant steps out of the hero's way and the gates shut on both sides of him.
void floor43(TQel3DKx& g) {
  if (g.cells()[kturn(g, 8)] != ccMagicSergeant) return;
  Scene(g)
      .pause(2)
      .sound(seGet)
      .pause()
      .walk({8, 9, 10}, 1)
      .pause()
      .sound(seOpen)
      .pause()
      .door(6, dkGateClose)
      .sound(seOpen)
      .pause()
      .door(9, dkGateClose)
      .push();
}

void floor48(TQel3DKx& g) { Scene(g).pause(2).sound(seGet).pause().cell(0, ccMagicSergeant).pause().push(); }

// Zeno rises again and calls his ring of sorcerers.
void floor49(TQel3DKx& g) {
  caption(g, ciWhat);
  Scene(g)
      .pause(2)
      .sound(seOpen)
      .pause()
      .door(71, dkGateClose)
      .sub(ssZenoRevival)
      .pause(3)
      .music(seMusicOff)
      .story(45)
      .pause()
      .music(seMusicOn)
      .pause()
      .sub(ssSorcererScene)
      .pause()
      .push();
}

}  // namespace

void mevent(TQel3DKx& g) {
  itemdel(g);
  switch (g.Status.Floor) {
    case 3:
      stepIn(g);
      timer2on(g);
      clearUnderHero(g);
      caption(g, ciWhat);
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
      if (g.Status.heroCell() == kturn(g, 82)) {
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
  // A floor with nothing to show gives the interface back, and whatever lies on the stack runs:
  // otherwise neither input nor a replay would ever go on.
  if (g.Script.top == 0) itemlive(g);
  else if (!g.Timer2.enabled()) timer2on(g);
}

void ichicheck(TQel3DKx& g) {
  switch (g.Status.Floor) {
    case 10: floor10(g); break;
    case 15: gateBehind(g, 93); break;
    case 20: floor20(g); break;
    case 24: floor24(g); break;
    case 25: floor25(g); break;
    case 30: floor30(g); break;
    case 32: floor32(g); break;
    case 33: floor33(g); break;
    case 38: wallRises(g, 45); break;
    case 40: floor40(g); break;
    case 42: floor42(g); break;
    case 43: floor43(g); break;
    case 48: floor48(g); break;
    case 49: floor49(g); break;
    default: break;
  }
  if (g.Script.top >= 1) timer2on(g);
}

}  // namespace q
