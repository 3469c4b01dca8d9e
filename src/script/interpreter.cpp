/*
 * Plays the game's script from a stack, so the entry pushed last runs first. Each tick of Timer2
 * gives up to two entries to stackwork, which copies the top one, picks the drawing, sound, battle
 * or floor routine by its kind, and pops it. Steps that open a message set DialogPending, and that
 * keeps timer2timer from calling itemlive once the stack is empty. Around routines that may push
 * entries or empty the stack, bracketed shifts the stack top so that the final pop still comes out
 * right.
 */
#include "script/interpreter.h"

#include <algorithm>

#include "encounters/appearance.h"
#include "encounters/battle.h"
#include "encounters/message_window.h"
#include "encounters/opening.h"
#include "encounters/sequences.h"
#include "encounters/vampire.h"
#include "floor/checks.h"
#include "floor/step.h"
#include "floor/turn.h"
#include "platform/render.h"
#include "script/newgame.h"
#include "state/blows.h"
#include "state/sound.h"
#include "state/uilock.h"
#include "view/door.h"
#include "view/drawsteps.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/monster_step.h"
#include "view/panels.h"
#include "view/present.h"

namespace q {

namespace {

// Callers that add or subtract do it in 64 bits, so nothing overflows before the clamp: 300 - 450
// gives 0, and INT32_MAX + 1 stays INT32_MAX.
int32_t clampLife(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX)); }

void showLife(TQel3DKx& g) { g.form.Memo1.setText(std::to_string(g.Status.Life)); }
void showMonsterLife(TQel3DKx& g) { g.form.Memo5.setText(std::to_string(g.MonsterLife)); }

// syokidata2 leaves MonsterKind at -1 for no monster, so the blow steps ask this before they use
// foe(g).
bool knownMonster(const TQel3DKx& g) { return g.MonsterKind >= 0 && g.MonsterKind < kMonsterKinds; }

// The routine runs with ScriptTop lowered by one, so that what it pushes replaces the current
// entry (which it finds at ScriptTop + 1) and the pop after the step removes that entry.
template <class F>
void bracketed(TQel3DKx& g, F&& routine) {
  // With top at 3 the routine sees 2; two pushes make it 4, the increment 5 and the pop in
  // stackwork 4, so both new entries remain and the old one is gone. A routine that empties the
  // stack, as gameover does, leaves 0, then 1, then 0; without the bracket the pop would end at
  // -1.
  --g.Script.top;
  routine();
  ++g.Script.top;
}

void sound(TQel3DKx& g, int code) {
  switch (code) {
    case seOpen: playEffect(g, g.MediaPlayer1); break;
    case seGet: playEffect(g, g.MediaPlayer2); break;
    case seTaisen: playEffect(g, g.MediaPlayer3); break;
    case seZeno: playEffect(g, g.MediaPlayer4); break;
    case seMusicOn: if (g.musicOn()) soundplay(g); break;
    case seMusicOff: if (g.musicOn()) g.MediaPlayer5.Close(); break;
    case se3F: playEffectFile(g, "\\wav\\3f.wav"); break;
    case se20F: playEffectFile(g, "\\wav\\20f.wav"); break;
    case seKai: playEffectFile(g, "\\wav\\kai.wav"); break;
    case seKai2: playEffectFile(g, "\\wav\\kai2.wav"); break;
    default: break;
  }
}

void heroDeath(TQel3DKx& g, int kind) {
  const int cell = g.Status.heroCell();
  const int x = anchorX(cell), y = anchorY(cell);
  // The background is copied over the hero's 32 by 32 square in both frames, so that he is gone
  // whichever of them is shown.
  g.FrameA.copyFrom(g.BackFrameA, {x, y, x + 32, y + 32}, x, y);
  g.FrameB.copyFrom(g.BackFrameB, {x, y, x + 32, y + 32}, x, y);
  if (g.musicOn()) {
    g.MediaPlayer5.Close();
    g.Status.MusicTrack = 14;
    soundplay(g);
  }
  if (kind == skHeroDeath) g.Timer2.setEnabled(false);
  g.DialogPending = 1;
  g.Status.HeroHidden = 1;
  g.DialogState = 9;
  // Life can run out in the middle of a script through skAddLife or skHalveLife. With top at 1,
  // zyouout runs at 0 and the pop leaves nothing but what zyouout pushed.
  if (kind != skHeroDeath) g.Script.top = 1;  // the rest of the running script is discarded
  bracketed(g, [&] { zyouout(g); });
}

void changeFloor(TQel3DKx& g, int floor) {
  if (!validFloor(floor)) return;
  TStatusBlock& s = g.Status;
  // The order matters: turnmodosu runs while Floor still names the old floor, turnwork once it
  // names the new one.
  turnmodosu(g);
  g.ImageSet = 0;
  s.Floor = floor;
  turnwork(g);
  mhyouji(g);
  disp(g);
  if (floor != 50) return;
  s.HeroHidden = 0;
  // Cells are numbered row by row, 11 to a row: cell 115 gives HeroX 5 and HeroY 10.
  const int cell = g.floorRecord().UpArrivalCell;
  s.HeroX = cell % 11;
  s.HeroY = cell / 11;
  g.HeroCell = cell;
  static constexpr int32_t kFacingByRotation[4] = {fcUp, fcRight, fcDown, fcLeft};
  if (s.Rotation >= 0 && s.Rotation < 4) s.Facing = kFacingByRotation[s.Rotation];
  yusyahyouji1(g);
}

void hideSidePanels(TQel3DKx& g) {
  MainForm& f = g.form;
  turnRight(g).Visible = false;
  turnLeft(g).Visible = false;
  for (int i = 1; i <= 13; ++i) f.control("Memo" + std::to_string(i))->Visible = false;
  for (int i = 4; i <= 20; ++i) f.control("Image" + std::to_string(i))->Visible = false;
  f.Panel6.Visible = false;
  f.Image32.Visible = false;
}

// What the window shows, the side panels' pictures with it, above the status bar.
void snapshotForm(TQel3DKx& g) {
  const int w = g.form.ClientWidth, h = g.form.ClientHeight - g.form.Panel4.Height;
  g.BackFrameA = qp::Picture(w, h);
  g.BackFrameA.copyFrom(qp::renderForm(g.form), {0, 0, w, h}, 0, 0);
}

void newLap(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  g.form.Image23.Visible = false;
  // Lap and Continue must be settled before gameover, because syokidata reads them. A Lap other
  // than 0 keeps Life, Offense and Defense instead of 1000, 100 and 100; a Continue other than 0
  // keeps Gold, MaxFloor and the words 17 to 41.
  if (s.Lap == 0) {
    s.Lap = 29;
  } else {
    s.Continue = 1;
    if (s.Items[itOrbOfHero] == 1) s.Items[itOrbOfHero] = 0;
  }
  gameover(g);
}

void subCommand(TQel3DKx& g, const TScriptEntry& e) {
  switch (e.Arg1) {
    case ssOpeningStage: bracketed(g, [&] { openning31(g); }); break;
    case ssZenoRevival:
      bracketed(g, [&] {
        g.ImageIndex = kturn(g, 27);
        g.cells()[g.ImageIndex] = ccZeno;
        zenolivework(g);
      });
      break;
    case ssSorcererScene: bracketed(g, [&] { madoushi2(g); }); break;
    case ssVampireFrame: drawVampireFrame(g); break;
    case ssGuardCheck: bracketed(g, [&] { moncheck(g); }); break;
    case ssNewLap: bracketed(g, [&] { newLap(g); }); break;
    case ssTitleScreen: drawTitleScreen(g); break;
    case ssDrawHero: yusyahyouji(g); break;
    case ssDrawHeroFacing:
      // The hero is drawn before Facing takes Arg2, so the new direction counts from the next
      // drawing on; 0 leaves it as it is.
      yusyahyouji1(g);
      if (e.Arg2 != 0) g.Status.Facing = e.Arg2;
      break;
    case ssBattle:
      if (validCell(e.Arg2)) bracketed(g, [&] { taisen2(g); });
      break;
    case ssChangeFloor: changeFloor(g, e.Arg2); break;
    case ssCutScene: openning9(g); break;
    case ssStopClock: g.Timer1.setEnabled(false); break;
    case ssHideSidePanels: hideSidePanels(g); break;
    case ssSnapshotForm: snapshotForm(g); break;
    default: break;
  }
}

void setCellQuiet(TQel3DKx& g, int cell, int code) {
  // Only the low byte is stored, so 261 becomes 5, and nothing is redrawn.
  if (validCell(cell)) g.cells()[cell] = static_cast<uint8_t>(code & 0xFF);
}

}  // namespace

void stackwork(TQel3DKx& g) {
  g.DialogPending = 0;
  // A copy, because a bracketed routine may push over this slot while its fields are still needed.
  const TScriptEntry e = g.Script.topEntry();
  TStatusBlock& s = g.Status;
  switch (e.Kind) {
    case skSound: sound(g, e.Arg1); break;
    case skStatusMessage:
      // An Arg1 of 0 keeps the current code and just shows it again.
      if (e.Arg1 != 0) g.StatusCode = e.Arg1;
      disp(g);
      break;
    case skHeroDeath: heroDeath(g, e.Kind); break;
    case skMonsterBlow:
      if (knownMonster(g)) {
        // This step does not call heroDeath when Life reaches 0; only skAddLife and skHalveLife do
        // so themselves.
        s.Life = clampLife(int64_t{s.Life} - monsterHit(g, foe(g)));
        showLife(g);
      }
      break;
    case skHeroBlow:
      if (knownMonster(g)) {
        // A negative hit counts as 0, so a blow cannot raise the monster's life.
        g.MonsterLife = clampLife(int64_t{g.MonsterLife} - std::max<int64_t>(0, heroHit(g, foe(g), doubledBlow(g))));
        showMonsterLife(g);
      }
      break;
    case skSetCell:
      if (validCell(e.Arg1)) drawSetCell(g);
      break;
    case skGainGold:
      // An Arg1 of 50 adds 50 while the itLuckyGold item is 0, and 100 when it is 1.
      s.Gold = static_cast<int32_t>(int64_t{s.Gold} + int64_t{e.Arg1} * (s.Items[itLuckyGold] + 1));
      disp(g);
      break;
    case skShowPanels: showPanels(g); break;
    case skSpriteFrame:
      if (validCell(e.Arg1)) drawSpriteFrame(g);
      break;
    case skDialogue:
      g.Timer2.setEnabled(false);
      g.DialogPending = 1;
      // Stories start at state 10, clear of the 9 that heroDeath uses: story 3 gives 13. The state
      // must be set before zyouout is called.
      g.DialogState = e.Arg1 + 10;
      g.StoryNumber = e.Arg1;
      zyouout(g);
      break;
    case skSubCommand: subCommand(g, e); break;
    case skMonsterStep:
      if (validCell(e.Arg1) && validCell(e.Arg2)) monidou(g);
      break;
    case skDoorFrame:
      if (validCell(e.Arg1)) dooropen(g);
      break;
    case skBigFightFrame:
      if (validCell(e.Arg1)) drawBigFightFrame(g);
      break;
    case skRestartMusic:
      g.MediaPlayer5.Close();
      soundcheck(g);
      soundplay(g);
      break;
    case skAddLife:
      s.Life = clampLife(int64_t{s.Life} + e.Arg1);
      showLife(g);
      if (s.Life == 0) heroDeath(g, e.Kind);
      break;
    case skSetCellQuiet: setCellQuiet(g, e.Arg1, e.Arg2); break;
    case skSetCellHero:
      if (validCell(e.Arg1)) drawSetCellHero(g);
      break;
    case skHalveLife:
      s.Life = clampLife(s.Life / 2);
      showLife(g);
      if (s.Life == 0) heroDeath(g, e.Kind);
      break;
    case skSetStatus:
      if (TStatusBlock::validIndex(e.Arg1)) s.setWord(e.Arg1, e.Arg2);
      break;
    case skRestart:
      bracketed(g, [&] {
        s.Lap = 0;
        s.Continue = 0;
        gameover(g);
      });
      break;
    case skMoveHero:
      if (validCell(e.Arg1)) {
        bracketed(g, [&] {
          g.TargetCell = e.Arg1;
          idou(g);
        });
      }
      break;
    case skEnableTurn:
      turnRight(g).Enabled = true;
      turnLeft(g).Enabled = true;
      break;
    case skResumeClock: g.Timer1.setEnabled(true); break;
    case skDrawHero: {
      const int cell = s.heroCell();
      g.ImageIndex = 245;
      // Offset 1 fills FrameB first, then 0 fills FrameA, which leaves FrameOffset at 0
      // afterwards.
      for (int offset : {1, 0}) {
        g.FrameOffset = offset;
        yusyahyouji(g);
        (offset ? g.FrameB : g.FrameA).copyFrom(g.BlockBitmap, {0, 0, 32, 32}, anchorX(cell), anchorY(cell));
      }
      break;
    }
    case skPlaceHero:
      if (validCell(e.Arg1)) {
        g.TargetCell = e.Arg1;
        s.HeroX = e.Arg1 % 11;
        s.HeroY = e.Arg1 / 11;
        yusyahyouji1(g);
        presentView(g, g.FrameA);
      }
      break;
    case skClearMessage:
      g.StatusCode = 0;
      disp(g);
      break;
    default: break;  // pauses, kind 21 and unknown kinds only use up the step
  }
  --g.Script.top;
}

void timer2timer(TQel3DKx& g) {
  if (g.Script.top >= 1) {
    stackwork(g);
    // Asked again because the first step may have emptied the stack, or pushed new entries.
    if (g.Script.top >= 1) {
      stackwork(g);
      return;
    }
  }
  // Reached with an empty stack only. A single entry that pushes nothing ends the script in its
  // own tick; after two such entries the next tick gets here.
  g.Timer2.setEnabled(false);
  if (g.DialogPending == 0) itemlive(g);
}

}  // namespace q
