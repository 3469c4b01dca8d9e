// The prologue's and the cut scenes' frames on the installed pictures, as the window shows them
// (controls included), against reviewed pictures: the first, a middle and the last frame of each
// stage, in the order the scripts run them, so that each stage starts from what the one before left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/sequences.h"
#include "platform/render.h"
#include "scenario.h"
#include "script/interpreter.h"
#include "view/golden.h"

namespace {

using namespace q;

struct SequenceFrames : ::testing::Test {
  Scenario s;
  TQel3DKx* g = nullptr;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(s.run("start", error)) << error;
    ASSERT_TRUE(s.run("settle", error)) << error;
    g = s.game.get();
    // The reviewed pictures are those of the English edition.
    if (g->Language != 1) GTEST_SKIP() << "the pictures of the English edition";
  }
  void step(int16_t kind, int16_t arg1, int16_t arg2) {
    g->Script.top = 0;
    g->Script.push(kind, arg1, arg2);
    stackwork(*g);
  }
  void frame(int stage, int v) {
    g->Script.top = 0;
    g->Script.pushInRunOrder({{skSubCommand, ssCutScene, static_cast<int16_t>(v)}, {skPause, static_cast<int16_t>(stage), 0}});
    openning9(*g);
  }
  struct Shot {
    int stage, v;
    std::string name;  // a golden picture of this frame, or none
  };
  // A stage's frames over its values, with pictures of the first, the middle one named and the last.
  static void add(std::vector<Shot>& shots, int stage, const std::vector<int>& values, int middle, const std::string& name) {
    for (int v : values)
      shots.push_back({stage, v,
                       v == values.front() ? name + "_first"
                       : v == middle       ? name + "_middle"
                       : v == values.back() ? name + "_last"
                                            : ""});
  }
  static std::vector<int> range(int from, int to, int by = 1) {
    std::vector<int> values;
    for (int v = from; v <= to; v += by) values.push_back(v);
    return values;
  }
  void play(const std::vector<Shot>& shots) {
    step(skSubCommand, ssHideSidePanels, 0);
    step(skSubCommand, ssSnapshotForm, 0);
    for (const Shot& shot : shots) {
      frame(shot.stage, shot.v);
      if (!shot.name.empty()) golden::expectMatches(shot.name, qp::renderForm(g->form));
    }
  }
};

TEST_F(SequenceFrames, TheOpeningsWipeAndScroll) {
  std::vector<Shot> shots;
  add(shots, 0, range(199, 214), 206, "opening_wipe");
  std::vector<int> scroll = range(130, 345);
  scroll.insert(scroll.begin(), 0);
  scroll.push_back(400);
  add(shots, 1, scroll, 237, "opening_scroll");
  play(shots);
}

TEST_F(SequenceFrames, TheEndingsWipeSlidesZoomRevealFinalPictureAndContinueButton) {
  std::vector<Shot> shots;
  add(shots, 2, range(199, 214), 206, "ending_wipe");
  add(shots, 6, range(1, 20), 10, "ending_slides");
  std::vector<int> zoom;
  for (const std::vector<int>& part : {range(1, 101, 10), range(109, 205, 8), range(210, 300, 5), range(303, 399, 3)})
    zoom.insert(zoom.end(), part.begin(), part.end());
  zoom.push_back(400);
  add(shots, 4, zoom, 205, "ending_zoom");
  add(shots, 5, range(1, 400), 200, "ending_reveal");
  shots.push_back({7, 0, "ending_final_picture"});
  shots.push_back({8, 0, "ending_continue_button"});
  play(shots);
}

TEST_F(SequenceFrames, ThePrologue) {
  g->ImageSet = 0;
  g->Timer1.setEnabled(false);
  g->Timer4.setInterval(500);
  g->Timer4.setEnabled(true);
  const struct {
    int after;  // ticks of Timer4
    const char* name;
  } shots[] = {{1, "prologue_first"}, {10, "prologue_middle"}, {19, "prologue_last_figure"}, {21, "prologue_gate"}};
  int ticks = 0;
  for (const auto& shot : shots) {
    while (ticks < shot.after) {
      s.host.advance(g->Timer4.interval());
      ++ticks;
    }
    if (g->Timer4.enabled()) {
      // The prologue draws on the window, whose controls are the game's before it; its picture
      // area is what it shows.
      qp::Picture area(800, 446);
      area.copyFrom(g->form.Client, {0, 0, 800, 446}, 0, 0);
      golden::expectMatches(shot.name, area);
    } else {
      golden::expectMatches(shot.name, qp::renderForm(g->form));
    }
  }
  EXPECT_FALSE(g->Timer4.enabled());
}

}  // namespace
