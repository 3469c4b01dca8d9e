// The opening's cut-scene frames on the installed game: the wipe uncovers the opening's picture
// mask by mask, the story scrolls down over it, and its last frame gives the playing screen back.
#include <gtest/gtest.h>

#include <string>

#include "encounters/sequences.h"
#include "platform/picture_io.h"
#include "scenario.h"

namespace {

using namespace q;

struct CutSceneTest : ::testing::Test {
  Scenario s;
  TQel3DKx* g = nullptr;
  qp::Picture scene, story;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(s.run("start", error)) << error;
    ASSERT_TRUE(s.run("settle", error)) << error;
    g = s.game.get();
    ASSERT_TRUE(qp::readPictureFile(std::string(QUELMIRA_INSTALL_DIR) + "/data/open13d.bmp", scene));
    ASSERT_TRUE(qp::readPictureFile(std::string(QUELMIRA_INSTALL_DIR) + "/data/open23de.bmp", story));
    // The snapshot the wipe starts from: one flat colour.
    g->BackFrameA = qp::Picture(800, 446);
    for (uint32_t& p : g->BackFrameA.pixels()) p = 0x00C02040;
  }
  // One frame of stage `stage` with value v, as the interpreter hands it over.
  void frame(int stage, int v) {
    g->Script.top = 0;
    g->Script.pushInRunOrder({{skSubCommand, ssCutScene, static_cast<int16_t>(v)}, {skPause, static_cast<int16_t>(stage), 0}});
    openning9(*g);
  }
  // Pixels of the picture area showing the opening's picture and the snapshot.
  std::pair<int, int> uncovered() const {
    int shown = 0, old = 0;
    for (int y = 0; y < 446; ++y)
      for (int x = 0; x < 800; ++x) {
        const uint32_t c = g->form.Client.pixel(x, y);
        shown += c == scene.pixel(x, y);
        old += c == 0x00C02040;
      }
    return {shown, old};
  }
};

TEST_F(CutSceneTest, TheWipeUncoversTheOpeningsPictureMaskByMask) {
  g->Timer1.setEnabled(true);
  int before = -1;
  for (int v = 199; v <= 214; ++v) {
    frame(0, v);
    const auto [shown, old] = uncovered();
    EXPECT_EQ(shown + old, 800 * 446) << "mask " << v << ": each pixel is the snapshot's or the new picture's";
    EXPECT_GE(shown, before) << "mask " << v;
    before = shown;
    if (v == 199) {
      EXPECT_GT(old, 0) << "the first mask leaves some of the snapshot";
    }
  }
  EXPECT_EQ(before, 800 * 446) << "the last mask uncovers all";
  EXPECT_FALSE(g->Timer1.enabled());
  EXPECT_FALSE(g->form.Panel2.Visible);
  EXPECT_FALSE(g->form.Image23.Visible);
  EXPECT_EQ(g->Timer2.interval(), g->Options.Speed * 6);
  EXPECT_EQ(g->FrameA.width(), 800);
  EXPECT_EQ(g->FrameA.height(), 446);
}

TEST_F(CutSceneTest, TheStoryScrollsDownAtTheOpeningsPaceAndThePlayingScreenComesBack) {
  g->form.Memo1.Visible = false;
  g->form.Image19.Visible = false;
  frame(1, 0);
  EXPECT_EQ(g->Timer2.interval(), g->Options.Speed) << "the scroll runs six times faster";
  frame(1, 130);
  for (int y : {0, 129, 130, 445})
    for (int x : {0, 400, 799})
      EXPECT_EQ(g->form.Client.pixel(x, y), (y < 130 ? story : scene).pixel(x, y)) << x << ", " << y;
  EXPECT_FALSE(g->form.Memo1.Visible) << "the panels stay hidden while it scrolls";

  frame(1, 400);
  const MainForm& f = g->form;
  for (const qp::Control* c : std::initializer_list<const qp::Control*>{
           &f.Memo1, &f.Memo4, &f.Memo11, &f.Memo13, &f.Image19, &f.Image20, &f.Panel2, &f.Panel3, &f.Panel5,
           &f.Panel6, &f.Image4, &f.Image18})
    EXPECT_TRUE(c->Visible) << c->name();
  EXPECT_FALSE(f.Memo12.Visible) << "the settings stay unseen";
  EXPECT_EQ(g->Timer2.interval(), g->Options.Speed * 6);
  EXPECT_EQ(g->MonsterKind, -1);
}

TEST_F(CutSceneTest, AFrameOfAnotherStageOnlyHidesThePanelsAndStopsTheIdleClock) {
  for (int stage : {3, 9, -1}) {
    g->Timer1.setEnabled(true);
    g->form.Panel3.Visible = true;
    const qp::Picture before = g->form.Client;
    frame(stage, 1);
    EXPECT_FALSE(g->Timer1.enabled()) << stage;
    EXPECT_FALSE(g->form.Panel3.Visible) << stage;
    EXPECT_TRUE(g->form.Client == before) << stage;
  }
}

}  // namespace
