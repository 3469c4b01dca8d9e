
/*
 * Each tick shows one of two work pictures, draws the hero, and flips ShownFrame so the next tick
 * takes the other picture. While a playback segment runs, the tick only hands over to saisei, and
 * waits if a load failed, a wait is set or Timer2 runs.
 */
#include "shell/idle_clock.h"

#include "shell/playback.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/panels.h"
#include "view/present.h"

namespace q {

void Timer1Timer(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  if (g.FrameA.width() == 0) return;  // nothing to show before the work pictures exist
  if (s.PlaybackSegment != 0) {
    if (s.LoadFailed == 0 && s.PlaybackWait == 0 && !g.Timer2.enabled()) saisei(g);
    return;
  }
  const bool showA = g.ShownFrame == 0;
  presentView(g, showA ? g.FrameA : g.FrameB);
  if (s.HeroHidden == 0) {
    const int hero = s.heroCell();
    // A count of 0 or 1 lets the call through, so a hero who stays gets two ticks, one for each
    // picture.
    auto spot = [&](int floor, int core, int32_t& count) {
      if (s.Floor != floor || hero != core || g.cells()[core] != ccFloor || count > 1) return;
      if (showA) takowork1(g);
      else takowork2(g);
      ++count;
    };
    spot(15, 60, s.SpotCount15);
    spot(35, 71, s.SpotCount35);
    static constexpr int32_t kStanding[5] = {245, 221, 229, 237, 245};
    g.ImageIndex = kStanding[s.Facing >= 1 && s.Facing <= 4 ? s.Facing : 0];
    g.FrameOffset = showA ? 0 : 1;
    yusyahyouji(g);
    (showA ? g.FrameA : g.FrameB).copyFrom(g.BlockBitmap, {0, 0, 32, 32}, anchorX(hero), anchorY(hero));
  }
  g.ShownFrame = 1 - g.ShownFrame;
  if (g.KeyPanelShown == 0) {
    keydisplay(g);
    g.KeyPanelShown = 1;
  }
}

}  // namespace q
