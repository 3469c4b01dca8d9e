// The ending's frames in the real window on the offscreen platform: each shows what the headless
// renderer draws of the same game, the final picture and the continue button over the picture
// area, and a click on the button takes the player into the next lap.
#include <gtest/gtest.h>

#include "encounters/sequences.h"
#include "script/interpreter.h"
#include "window_game.h"

namespace {

using namespace windowtest;

TEST(EndingWindow, TheEndingsFramesShowAsDrawnAndTheContinueButtonLeadsOn) {
  WindowGame w("ending");
  ASSERT_TRUE(w.started);
  ASSERT_TRUE(w.settle());
  TQel3DKx& g = w.game;
  auto run = [&](int16_t kind, int16_t arg1, int16_t arg2, int16_t below) {
    g.Script.top = 0;
    g.Script.pushInRunOrder({{kind, arg1, arg2}, {skPause, below, 0}});
    stackwork(g);
  };
  run(skSubCommand, ssHideSidePanels, 0, 0);
  run(skSubCommand, ssSnapshotForm, 0, 0);
  const struct {
    int stage, from, to, by;
    const char* shot;  // the window's picture after the last value
  } stages[] = {{2, 199, 206, 1, "ending-wipe"},   {2, 207, 214, 1, nullptr},      {6, 1, 20, 1, "ending-slide-20"},
                {4, 1, 205, 8, "ending-zoom"},     {4, 400, 400, 1, "ending-close-up"}, {5, 1, 200, 1, "ending-reveal"},
                {5, 201, 400, 1, "ending-closing-text"}, {7, 0, 0, 1, "ending-final-picture"},
                {8, 0, 0, 1, "ending-continue-button"}};
  for (const auto& s : stages) {
    for (int v = s.from; v <= s.to; v += s.by) {
      g.Script.top = 0;
      g.Script.pushInRunOrder({{skSubCommand, ssCutScene, static_cast<int16_t>(v)}, {skPause, static_cast<int16_t>(s.stage), 0}});
      openning9(g);
    }
    if (s.shot) expectShows(w, qp::renderForm(g.form), s.shot);
  }
  expectReachable(w, "the continue button");

  // The ending script's last steps wait under the button.
  g.Script.top = 0;
  g.Script.pushInRunOrder({{skPause, 0, 0}, {skSubCommand, ssNewLap, 0}, {skPause, 0, 0}});
  ASSERT_FALSE(g.Timer2.enabled());
  w.click(w.centre(g.form.Image34));
  EXPECT_TRUE(g.Timer2.enabled() || g.Status.Lap == 29);
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(g.Status.Lap, 29);
  EXPECT_EQ(g.Status.Floor, 1);
  for (const qp::Control* c : std::initializer_list<const qp::Control*>{&g.form.Image21, &g.form.Image23, &g.form.Image34})
    EXPECT_FALSE(w.host.widgetOf(*c)->isVisible()) << c->name();
  for (const qp::Control* c : std::initializer_list<const qp::Control*>{&g.form.Panel2, &g.form.Panel3})
    EXPECT_TRUE(w.host.widgetOf(*c)->isVisible()) << c->name();
  presentView(g, g.FrameA);
  expectShows(w, qp::renderForm(g.form), "ending-next-lap");
}

}  // namespace
