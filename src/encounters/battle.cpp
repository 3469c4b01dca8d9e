#include "encounters/battle.h"

#include <algorithm>
#include <string>

#include "encounters/monster_list.h"
#include "floor/step.h"
#include "state/blows.h"
#include "state/catalogue.h"
#include "state/producer.h"
#include "state/uilock.h"
#include "view/panels.h"

namespace q {

namespace {

// Blows of `step` that bring `from` to 0 or below; callers rule out a step that is not positive.
int64_t blows(int64_t from, int64_t step) { return from <= 0 ? 0 : (from + step - 1) / step; }

int32_t toWord(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The two groups of one exchange, in push order. `big` draws the flash over a 3 x 3 monster.
void heroGroup(TQel3DKx& g, int c, bool big = false) {
  Pusher(g)
      .pause()
      .step(skHeroBlow, g.TargetCell)
      .step(skPause, c, 217)
      .step(big ? skBigFightFrame : skSpriteFrame, g.TargetCell, 216)
      .pause()
      .step(skSound, seTaisen);
}

void monsterGroup(TQel3DKx& g, int c) {
  const int f = 8 * (g.Status.Facing - 1);
  Pusher(g)
      .pause()
      .step(skMonsterBlow, g.TargetCell)
      .step(skPause, c, 224 + f)
      .step(skSpriteFrame, g.TargetCell, 225 + f)
      .pause()
      .step(skSound, seTaisen);
}

int entriesPerExchange(const TQel3DKx& g) { return g.inPlayback() ? 8 : 12; }

// How many of `exchanges` the stack can show after `fixed` further entries. The exchanges that do
// not fit are settled at once, so the fight ends exactly as a whole showing would end it.
int64_t shownExchanges(TQel3DKx& g, int64_t exchanges, int64_t fixed, int64_t heroDamage, int64_t monsterDamage) {
  const int64_t room = (kScriptCapacity - g.Script.top - fixed) / entriesPerExchange(g);
  const int64_t shown = std::clamp<int64_t>(room, 0, exchanges);
  const int64_t skipped = exchanges - shown;
  if (skipped > 0) {
    g.Status.Life = toWord(std::max<int64_t>(0, g.Status.Life - skipped * monsterDamage));
    g.MonsterLife = toWord(std::max<int64_t>(0, g.MonsterLife - skipped * heroDamage));
  }
  return shown;
}

std::string victoryText(TQel3DKx& g, int64_t gold, bool part) {
  monswork(g);
  const std::string& beat = msg(g, part ? 240 : 199);
  const std::string amount = std::to_string(gold);
  if (g.Language == 0) return g.MonsterName + beat + msg(g, ciReceived) + " " + amount + " " + msg(g, ciGoldEnd);
  return beat + " " + g.MonsterName + ". " + msg(g, ciReceived) + " " + amount + " " + msg(g, ciGoldEnd);
}

// Pushes the closing steps of a won fight, run last: cell, text, gold and the checks after it.
void victoryClose(TQel3DKx& g, int64_t gold, int32_t shownGold, bool part) {
  g.Status.HeroHidden = 0;
  Pusher(g)
      .step(skSubCommand, ssGuardCheck, 5)
      .step(skGainGold, toWord(gold))
      .step(skStatusMessage, 0)
      .step(skSetCellHero, g.TargetCell, ccFloor);
  g.setStatusText(victoryText(g, shownGold, part));
}

// The hero's blow as the blow steps deal it, the cross and the dragon slayer counted.
int64_t heroBlow(const TQel3DKx& g, const Foe& m) { return heroHit(g, m, doubledBlow(g)); }

}  // namespace

void damecount(TQel3DKx& g) {
  const Foe m = foe(g);
  g.ImageSet = blows(g.RoundLife, heroHit(g, m, false));
}

void damecount2(TQel3DKx& g) {
  const Foe m = foe(g);
  g.ImageSet = blows(g.RoundLife, heroHit(g, m, true));
}

void ydamecount(TQel3DKx& g) {
  const Foe m = foe(g);
  g.ImageSet = blows(g.RoundLife, m.offense - g.Status.Defense);
}

void obudameiji(TQel3DKx& g) {
  const Foe m = foe(g);
  g.ScratchB = 0;
  if (heroHit(g, m, false) <= 0) {
    g.ScratchB = 1;
  } else {
    g.RoundLife = m.life;
    damecount(g);
    g.BlockMode = m.offense > g.Status.Defense ? (m.offense - g.Status.Defense) * (g.ImageSet - 1) : 0;
  }
  g.ForecastText = g.ScratchB == 0 ? msg(g, 184) + " " + std::to_string(g.BlockMode) : msg(g, 185);
}

void dameiji(TQel3DKx& g) {
  const Foe m = foe(g);
  g.ScratchB = 0;
  if (heroHit(g, m, false) <= 0) {
    g.ScratchB = 1;
    return;
  }
  g.RoundLife = m.life;
  if (doubledBlow(g)) damecount2(g);
  else damecount(g);
  g.BlockMode = m.offense > g.Status.Defense ? (m.offense - g.Status.Defense) * (g.ImageSet - 1) : 0;
}

void dameiji2(TQel3DKx& g) {
  const Foe m = foe(g);
  g.RoundLife = m.life;
  damecount(g);
  g.BlockMode = m.offense > g.Status.Defense ? (m.offense - g.Status.Defense) * g.ImageSet : 0;
}

void monswork(TQel3DKx& g) { g.MonsterName = msg(g, 94 + g.MonsterKind); }

void taisen(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  const int code = g.cells()[g.TargetCell];
  g.MonsterKind = monsterKind(code);
  if (g.MonsterKind < 0) return;
  monshyouji(g);
  const Foe m = foe(g);
  const int64_t undoubled = heroHit(g, m, false);
  if (undoubled > 0) {
    idou(g);
    s.HeroHidden = 1;
  }
  g.MonsterLife = toWord(m.life);
  if (undoubled <= 0) {
    g.setStatusText(msg(g, ciCannotHurt));
    disp(g);
    timer2on(g);
    return;
  }
  dameiji(g);
  const int64_t d = monsterHit(g, m);
  const int64_t hit = heroBlow(g, m);
  const int c = g.cells()[g.Status.heroCell()];
  if (s.Life <= g.BlockMode) {
    // Defeat: k exchanges, the k-th monster blow takes the last of his life.
    g.Script.push(skHeroDeath);
    Pusher(g).pause(6);
    g.RoundLife = s.Life;
    ydamecount(g);
    const int64_t shown = shownExchanges(g, g.ImageSet, 0, hit, d);
    for (int64_t i = 0; i < shown; ++i) {
      monsterGroup(g, c);
      heroGroup(g, c);
    }
    timer2on(g);
    return;
  }
  const int64_t n = g.ImageSet;
  const bool octopusPart = code >= 97 && code <= 105 && code != ccOctopusCore;
  const bool core = code == ccOctopusCore || code == ccDragonCore;
  const int64_t lucky = s.Items[itLuckyGold];
  const int64_t gold = octopusPart ? m.gold / 2 : m.gold;
  victoryClose(g, gold, toWord(octopusPart ? (lucky ? m.gold : m.gold / 2) : m.gold * (lucky + 1)), octopusPart);
  const int hero = g.Status.heroCell();
  if (!core) {
    g.Script.push(skSetCellQuiet, hero, ccFloor);
  } else {
    static constexpr int kBody[9] = {-21, -22, -23, -12, -11, -10, -1, 0, 1};
    for (int off : kBody) g.Script.push(skSetCellQuiet, hero + off, ccFloor);
    if (g.inPlayback())
      for (int off : kBody) g.Script.push(skSetCell, hero + off, ccFloor);
  }
  Pusher(g).pause().step(skSubCommand, ssDrawHeroFacing, 0);
  heroGroup(g, c, core);
  const int64_t shown = shownExchanges(g, n - 1, 0, hit, d);
  for (int64_t i = 0; i < shown; ++i) {
    monsterGroup(g, c);
    heroGroup(g, c);
  }
  timer2on(g);
}

void taisen2(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  const int cell = g.Script.at(g.Script.top + 1).Arg2;  // the ssBattle entry being run
  if (!validCell(cell)) return;
  g.TargetCell = cell;
  g.MonsterKind = monsterKind(g.cells()[cell]);
  if (g.MonsterKind < 0) return;
  monshyouji(g);
  s.HeroHidden = 1;
  const Foe m = foe(g);
  g.MonsterLife = toWord(m.life);
  const int64_t undoubled = heroHit(g, m, false);
  const int64_t d = monsterHit(g, m);
  const int c = g.cells()[g.Status.heroCell()];
  if (undoubled <= 0 && d <= 0) {  // neither can hurt the other: no fight
    g.setStatusText(msg(g, ciCannotHurt));
    disp(g);
    return;
  }
  bool win = false;
  if (undoubled > 0) {
    dameiji2(g);
    win = s.Life > g.BlockMode;
  }
  if (!win) {
    // Defeat: the monster strikes first; k monster blows and k - 1 hero blows.
    Pusher(g).pause().step(skHeroDeath).pause(6);
    g.RoundLife = s.Life;
    ydamecount(g);
    const int64_t k = g.ImageSet;
    const int64_t fixed = g.inPlayback() ? 4 : 18;  // the first exchange: twelve pauses and group M
    const int64_t hit = std::max<int64_t>(heroBlow(g, m), 0);
    const int64_t shown = k > 0 ? shownExchanges(g, k - 1, fixed, hit, d) : 0;
    Pusher(g).pause(12);
    monsterGroup(g, c);
    for (int64_t i = 0; i < shown; ++i) {
      heroGroup(g, c);
      monsterGroup(g, c);
    }
    timer2on(g);
    return;
  }
  const int64_t n = g.ImageSet;
  victoryClose(g, m.gold, toWord(m.gold * (s.Items[itLuckyGold] + 1)), false);
  g.Script.push(skSetCellQuiet, g.Status.heroCell(), ccFloor);
  const int64_t shown = shownExchanges(g, n, 0, heroBlow(g, m), d);
  for (int64_t i = 0; i < shown; ++i) {
    heroGroup(g, c);
    monsterGroup(g, c);
  }
  timer2on(g);
}

}  // namespace q
