// The cut-scene frames on the installed game: the opening's wipe uncovers its picture mask by
// mask, the story scrolls down over it, and its last frame gives the playing screen back; the
// ending's slides, zoom, reveal, final picture and continue button, on pictures whose every pixel
// names its picture and place, and both endings played into the next lap.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "encounters/sequences.h"
#include "floor/judgement.h"
#include "platform/picture_io.h"
#include "platform/render.h"
#include "scenario.h"
#include "script/interpreter.h"
#include "shell/input.h"
#include "shell/options.h"
#include "shell/saveslots.h"
#include "state/catalogue.h"
#include "state/monsters.h"
#include "state/timer_pace.h"

namespace {

using namespace q;

// Runs the installed game through the scenario's "start" and "settle" before each test, then loads
// two installed pictures to compare the window with, pixel by pixel. g points into s.game and owns
// nothing, so it is good only as long as s. A failed ASSERT here stops the test before its body
// runs.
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
    // uncovered() counts this same colour as the snapshot's, so the two values must change
    // together.
    for (uint32_t& p : g->BackFrameA.pixels()) p = 0x00C02040;
  }
  // One frame of stage `stage` with value v, as the interpreter hands it over.
  void frame(int stage, int v) {
    // Emptying the script first makes each frame independent of steps the one before left. The
    // value travels in the sub-command step and the stage in the pause step, and openning9 is
    // called directly, so no clock has to run.
    g->Script.top = 0;
    g->Script.pushInRunOrder({{skSubCommand, ssCutScene, static_cast<int16_t>(v)}, {skPause, static_cast<int16_t>(stage), 0}});
    openning9(*g);
  }
  // Frame V, drawn on what the frame before left, against the same frame drawn afresh: the window
  // and every scratch picture the game reads afterwards alike.
  void expectAsAfresh(int stage, int v) {
    // Draws the frame twice: once over whatever the frame before left, and once after each picture
    // has been touched. A frame that draws just the difference from its predecessor must give the
    // same pixels as one that starts over.
    frame(stage, v);
    qp::Picture* const pictures[] = {&g->form.Client, &g->BlockBitmap, &g->ImageBitmap, &g->MaskBitmap};
    // Copies rather than pointers, because the second drawing goes into the same four pictures.
    const qp::Picture drawn[] = {*pictures[0], *pictures[1], *pictures[2], *pictures[3]};
    // A pixel written again as it is: the frame cannot take any picture for the one it left.
    for (qp::Picture* p : pictures)
      if (p->width() > 0 && p->height() > 0) p->setPixel(0, 0, p->pixel(0, 0));
    frame(stage, v);
    const char* names[] = {"the window", "BlockBitmap", "ImageBitmap", "MaskBitmap"};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(*pictures[i] == drawn[i]) << names[i] << ", stage " << stage << ", value " << v;
  }
  // Pixels of the picture area showing the opening's picture and the snapshot.
  std::pair<int, int> uncovered() const {
    // The two counts are independent: a pixel matching neither picture is in neither count, and
    // one matching both would be in both. The wipe test relies on this when it expects the sum to
    // be 800 * 446 = 356800.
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
  // The idle clock is started so that finding it stopped after the wipe shows the frames' own
  // doing.
  g->Timer1.setEnabled(true);
  // Below any possible count, so the first mask passes the comparison even if it uncovered
  // nothing.
  int before = -1;
  for (int v = 199; v <= 214; ++v) {
    frame(0, v);
    const auto [shown, old] = uncovered();
    EXPECT_EQ(shown + old, 800 * 446) << "mask " << v << ": each pixel is the snapshot's or the new picture's";
    EXPECT_GE(shown, before) << "mask " << v;
    // Each mask may uncover more but never cover again. After the loop this holds the count for
    // mask 214, which must be the whole area.
    before = shown;
    if (v == 199) {
      EXPECT_GT(old, 0) << "the first mask leaves some of the snapshot";
    }
  }
  EXPECT_EQ(before, 800 * 446) << "the last mask uncovers all";
  EXPECT_FALSE(g->Timer1.enabled());
  EXPECT_FALSE(g->form.Panel2.Visible);
  EXPECT_FALSE(g->form.Image23.Visible);
  // The wipe leaves the script's clock at six times the option's speed; the scroll's first frame
  // then drops it to the speed itself. With Speed 7 that is 42 and then 7.
  EXPECT_EQ(g->Timer2.interval(), g->Options.Speed * 6);
  EXPECT_EQ(g->FrameA.width(), 800);
  EXPECT_EQ(g->FrameA.height(), 446);
}

TEST_F(CutSceneTest, TheStoryScrollsDownAtTheOpeningsPaceAndThePlayingScreenComesBack) {
  // Hidden by hand, so that their return at value 400 is that frame's work and their staying
  // hidden at 130 can be checked.
  g->form.Memo1.Visible = false;
  g->form.Image19.Visible = false;
  frame(1, 0);
  EXPECT_EQ(g->Timer2.interval(), g->Options.Speed) << "the scroll runs six times faster";
  // The value is the number of rows the story covers: at 130, rows 0 to 129 are the story's and
  // row 130 is still the opening's picture. Both are read at the window's own coordinates, so the
  // edge moves down while the text itself stays in place.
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

TEST_F(CutSceneTest, TheOpeningsFramesDrawnOneOnAnotherAreAsIfDrawnAfresh) {
  for (int v = 199; v <= 214; ++v) expectAsAfresh(0, v);
  // The order mixes a step of one row (130 to 131), a leap (131 to 200) and a step back (200 to
  // 199), since a frame that adds just the new rows could go wrong on the last two.
  for (int v : {0, 130, 131, 200, 199, 345}) expectAsAfresh(1, v);
}

TEST_F(CutSceneTest, AFrameOfAnotherStageOnlyHidesThePanelsAndStopsTheIdleClock) {
  // A gap among the stages, a number past them and a negative one. The window is copied first and
  // must be unchanged afterwards.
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

// A picture whose pixels say which picture they are from and where: 0xIYYXXX as bit fields.
qp::Picture coded(int id, int w, int h) {
  // Ten bits each for x and y hold values up to 1023, enough for 800 by 448, and the id sits above
  // them. Picture 2 at x 100, y 50 is 2 << 20 | 50 << 10 | 100 = 0x20C864. Wider or taller
  // pictures would spill into the next field.
  qp::Picture p(w, h);
  std::vector<uint32_t>& px = p.pixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = static_cast<uint32_t>(id << 20 | y << 10 | x);
  return p;
}
struct Where {
  int id, x, y;
  bool operator==(const Where&) const = default;
};
// The reverse of coded(). Colours that coded() did not make decode too, to a meaningless place, so
// callers compare the whole Where or check the id as well.
Where where(uint32_t c) { return {static_cast<int>(c >> 20), static_cast<int>(c & 1023), static_cast<int>(c >> 10 & 1023)}; }
void PrintTo(const Where& w, std::ostream* os) { *os << "picture " << w.id << " at " << w.x << ", " << w.y; }
qp::Picture flat(uint32_t colour) {
  qp::Picture p(800, 448);
  for (uint32_t& c : p.pixels()) c = colour;
  return p;
}

// Ids begin at 1 because a flat slide colour, being below 1 << 20, decodes to id 0 and so cannot
// pass for one of these pictures.
constexpr int kLastSlide = 1, kCloseUp = 2, kClosingJa = 3, kClosingEn = 4;
uint32_t slideColour(int n) { return 0x000A0000u + static_cast<uint32_t>(n); }

// The ending's frames on a data folder of such pictures.
struct EndingTest : CutSceneTest {
  // The process id in the name keeps test processes running side by side from writing into, or
  // removing, each other's folder.
  std::filesystem::path data = std::filesystem::temp_directory_path() / ("quelmira-ending-" + std::to_string(::getpid()));
  void SetUp() override {
    // The base comes first because it sets g, which the lines below use.
    CutSceneTest::SetUp();
    std::filesystem::create_directories(data / "data2");
    // Slides 4 to 22 are flat, each in its own colour, so one pixel tells which is shown. Numbers
    // below 10 get a leading zero, as in End04c.bmp. Picture 23 is coded by place instead, because
    // the zoom has to show which part of it is on the window.
    for (int n = 4; n <= 22; ++n)
      qp::writeBmpFile((data / "data2" / ("End" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "c.bmp")).string(),
                       flat(slideColour(n)));
    qp::writeBmpFile((data / "data2" / "End23c.bmp").string(), coded(kLastSlide, 800, 448));
    qp::writeBmpFile((data / "data2" / "End26c.bmp").string(), coded(kCloseUp, 800, 448));
    // The ending's frames read their pictures from the folder named in this line; the
    // missing-picture test points it at a folder that does not exist.
    g->form.Memo12.Lines[1] = data.string();
    // The closing texts come from these two controls and not from the folder, so they are replaced
    // in place: Image1 serves language 0 and Image63 language 1.
    g->form.Image1.Picture = coded(kClosingJa, 800, 448);
    g->form.Image63.Picture = coded(kClosingEn, 800, 448);
    g->ImageBitmap = qp::Picture(800, 446);  // as the wipe before leaves it
  }
  void TearDown() override { std::filesystem::remove_all(data); }
  Where at(int x, int y) const { return where(g->form.Client.pixel(x, y)); }
};

TEST_F(EndingTest, EachSlideShowsItsPictureForUnderHalfASecond) {
  for (int v = 1; v <= 20; ++v) {
    frame(6, v);
    EXPECT_EQ(g->Timer2.interval(), 450);
    for (auto [x, y] : {std::pair{0, 0}, {799, 445}, {400, 200}}) {
      // Slide v is picture v + 3: value 1 shows picture 4 and value 19 picture 22.
      if (v < 20) EXPECT_EQ(g->form.Client.pixel(x, y), slideColour(v + 3)) << v;
      else EXPECT_EQ(at(x, y), (Where{kLastSlide, x, y})) << "the twentieth is picture 23";
    }
  }
  // The values just outside 1 to 20 on either side.
  for (int v : {0, 21}) {
    const qp::Picture before = g->form.Client;
    frame(6, v);
    EXPECT_TRUE(g->form.Client == before) << "value " << v << " draws nothing";
  }
  EXPECT_FALSE(g->form.Panel2.Visible);
}

TEST_F(EndingTest, TheZoomClosesInOnTheLastSlideUntilOnlyTheCloseUpIsLeft) {
  // Larger than any distance across the window, so the first value passes the shrinking check.
  int span = 1 << 20;
  for (int v : {1, 11, 101, 205, 300, 399}) {
    frame(4, v);
    EXPECT_EQ(g->Timer2.interval(), 100);
    // The part shown loses v / 2 rows at top and bottom, and columns in the ratio 640 to 400, all
    // in whole-number division. Value 101 gives h 50, left 80, right 560, bottom 350. Value 399
    // gives left 319, right 322, top 199, bottom 201, a part of 3 by 2 pixels that is still not
    // empty.
    const int h = v / 2, left = v * 640 / 400 / 2, right = 640 - h * 640 / 400, bottom = 400 - h;
    EXPECT_EQ(at(0, 0), (Where{kLastSlide, left, h})) << "value " << v << ": the part's corner at the window's";
    // The window's last pixel must come from inside the part, so its source lies short of right
    // and bottom, which are exclusive bounds.
    const Where far = at(799, 445);
    EXPECT_EQ(far.id, kLastSlide) << v;
    EXPECT_LT(far.x, right) << v;
    EXPECT_LT(far.y, bottom) << v;
    EXPECT_LT(far.x - left, span) << "value " << v << ": a smaller part each frame";
    span = far.x - left;
    EXPECT_FALSE(g->form.Image23.Visible);
  }
  // At 400 the part has shrunk to nothing: left and right are both 320, top and bottom both 200.
  // The window is left white and the close-up appears in a control laid over it.
  frame(4, 400);
  EXPECT_EQ(g->form.Client.pixel(400, 200), qp::kWhite) << "nothing left of the slide";
  const qp::Image& closeUp = g->form.Image23;
  EXPECT_TRUE(closeUp.Visible);
  EXPECT_EQ(where(closeUp.Picture.pixel(100, 50)), (Where{kCloseUp, 100, 50}));
  EXPECT_EQ((qp::Rect{closeUp.Left, closeUp.Top, closeUp.Left + closeUp.Width, closeUp.Top + closeUp.Height}),
            (qp::Rect{0, 0, 800, 446}));
}

TEST_F(EndingTest, TheClosingTextComesDownOverTheCloseUpInTheGamesLanguage) {
  for (int language : {0, 1}) {
    g->Language = static_cast<int16_t>(language);
    const int closing = language == 0 ? kClosingJa : kClosingEn;
    // Each language starts from the zoom's last frame, which makes Image23 visible again, so its
    // hiding by the next frame is tested in both rounds.
    frame(4, 400);
    frame(5, 1);
    EXPECT_EQ(g->Timer2.interval(), 70);
    EXPECT_FALSE(g->form.Image23.Visible) << "the window's picture is drawn over the close-up";
    // The band is as many rows high as the value: at 1 it is row 0 alone, at 200 rows 0 to 199,
    // and up to there it spans the full 800 pixels.
    EXPECT_EQ(at(5, 0), (Where{closing, 5, 0}));
    EXPECT_EQ(at(5, 1), (Where{kCloseUp, 5, 1}));
    EXPECT_EQ(at(799, 445), (Where{kCloseUp, 799, 445}));
    frame(5, 200);
    EXPECT_EQ(at(799, 199), (Where{closing, 799, 199}));
    EXPECT_EQ(at(0, 200), (Where{kCloseUp, 0, 200}));
    frame(5, 399);
    frame(5, 400);
    EXPECT_EQ(at(639, 399), (Where{closing, 639, 399})) << "from 400 on the band is 640 x 400";
    EXPECT_EQ(at(640, 399), (Where{kCloseUp, 640, 399}));
    // Past 400 the band grows no further: row 400 and column 700 still show the close-up.
    frame(5, 450);
    EXPECT_EQ(at(700, 399), (Where{kCloseUp, 700, 399}));
    EXPECT_EQ(at(10, 400), (Where{kCloseUp, 10, 400}));
  }
}

TEST_F(EndingTest, TheFinalPictureBringsTheEndingsMusicWhichLoops) {
  MainForm& f = g->form;
  auto& audio = s.host.headlessAudio();
  for (bool music : {false, true}) {
    f.BGMON1.setCheckedBoth(music);
    // Player and picture are reset in each round, so what the second round finds does not come
    // from the first.
    g->MediaPlayer5.Close();
    f.Image21.Visible = false;
    const size_t mark = audio.log.size();
    frame(7, 0);
    EXPECT_TRUE(f.Image21.Visible);
    EXPECT_EQ((qp::Rect{f.Image21.Left, f.Image21.Top, f.Image21.Width, f.Image21.Height}), (qp::Rect{0, 0, 800, 446}));
    EXPECT_EQ(f.Image21.Hint, msg(*g, 380));
    EXPECT_TRUE(f.Image21.ShowHint);
    const std::string file = data.string() + "/midi/b_014xgw.mid";
    EXPECT_EQ(g->MediaPlayer5.isOpen(), music);
    if (!music) {
      EXPECT_EQ(audio.log.size(), mark) << "nothing plays with the music off";
      continue;
    }
    EXPECT_EQ(audio.log.back(), "play " + file);
    EXPECT_EQ(g->Status.MusicTrack, 20) << "a save now keeps the ending's piece";
    // Counting from -1, each "open " line in the log raises the number by one, which gives the
    // handle of the file opened last if handles run from 0 in opening order: three opens give 2.
    // Ending that piece by hand must make the log show it played again.
    int handle = -1;
    for (const std::string& line : audio.log) handle += line.rfind("open ", 0) == 0;
    audio.finish(handle);
    EXPECT_EQ(audio.log.back(), "play " + file) << "the ending's piece starts again";
    EXPECT_EQ(g->MediaPlayer5.FileName, file);
  }
}

TEST_F(EndingTest, TheContinueButtonHoldsTheScriptUntilItIsClickedOrEnterIsPressed) {
  MainForm& f = g->form;
  for (bool click : {true, false}) {
    f.BGMON1.setCheckedBoth(true);
    g->Script.top = 0;
    g->Script.pushInRunOrder({{skSubCommand, ssCutScene, 0}, {skPause, 8, 0}, {skPause, 0, 0}});
    // The clock runs and KeyPreview is off beforehand, the opposite of what the continue step must
    // leave.
    g->Timer2.setEnabled(true);
    f.KeyPreview = false;
    // Shown in advance, so that finding them hidden at the end is the continue button's doing.
    for (qp::Control* c : std::initializer_list<qp::Control*>{&f.Image21, &f.Image23, &f.Image32, &f.Image4, &f.Image18})
      c->Visible = true;
    frame(7, 0);
    g->Script.top = 0;
    // frame() empties the script for its own two steps, so the wait has to be pushed after it. The
    // further pause behind the stage 8 pair is there for the script to go on to.
    g->Script.pushInRunOrder({{skSubCommand, ssCutScene, 0}, {skPause, 8, 0}, {skPause, 0, 0}});
    // The step is run through the clock's handler, as in play, and not by calling openning9
    // directly.
    timer2timer(*g);
    EXPECT_TRUE(f.Image34.Visible);
    EXPECT_TRUE(f.KeyPreview);
    EXPECT_FALSE(g->Timer2.enabled());
    const int steps = g->Script.top;
    const int hero = g->Status.heroCell();
    // Ten seconds pass and two other keys are pressed; neither may move the script or the hero.
    s.host.advance(10000);
    formkeydown(*g, kVkUp);
    formkeydown(*g, kVkEscape);
    EXPECT_EQ(g->Script.top, steps) << "the script waits";
    EXPECT_EQ(g->Status.heroCell(), hero) << "keys do nothing";

    if (click) f.Image34.OnClick();
    else formkeydown(*g, kVkEnter);
    EXPECT_TRUE(g->Timer2.enabled()) << "the script goes on";
    EXPECT_FALSE(g->MediaPlayer5.isOpen());
    for (const qp::Control* c : std::initializer_list<const qp::Control*>{
             &f.Image1, &f.Image63, &f.Image21, &f.Image23, &f.Image34, &f.Image32, &f.Image19, &f.Image20, &f.Image4,
             &f.Image18, &f.Panel2, &f.Panel3, &f.Panel5, &f.Panel6})
      EXPECT_FALSE(c->Visible) << c->name() << (click ? " (click)" : " (Enter)");
  }
}

TEST_F(EndingTest, TheEndingsFramesDrawnOneOnAnotherAreAsIfDrawnAfresh) {
  for (int v = 199; v <= 214; ++v) expectAsAfresh(2, v);
  frame(4, 400);
  // Rows are added singly (1, 2, 3) and in leaps, then the band narrows from 800 to 640 pixels
  // between 399 and 400. The repeated 400 and the 450 check frames whose band is the same as the
  // one before.
  for (int v : {1, 2, 3, 200, 399, 400, 400, 450}) expectAsAfresh(5, v);
}

TEST_F(EndingTest, AMissingPictureLeavesTheFrameAsItWasAndTheEndingGoesOn) {
  g->form.Memo12.Lines[1] = (data / "nothing").string();
  // A scratch picture far smaller than the window, so the frames also have to cope with its size
  // when no picture loads to replace it.
  g->BlockBitmap = qp::Picture(96, 160);
  for (auto [stage, v] : {std::pair{6, 1}, {4, 1}, {4, 400}, {5, 1}, {5, 400}, {7, 0}}) frame(stage, v);
  // Stage 7 comes last and shows Image21, so its being visible means the run got through the
  // frames before it.
  EXPECT_TRUE(g->form.Image21.Visible) << "the frames ran to their ends";
}

TEST_F(EndingTest, TheContinueStepGivesTheKeysBackAsTheControlModeHasThem) {
  for (bool keyboard : {false, true}) {
    if (keyboard) KeyboardControl1Click(*g);
    else MouseControl1Click(*g);
    frame(8, 0);
    ASSERT_TRUE(g->form.KeyPreview) << "Enter reaches the continue button";
    // Stage 8 turns KeyPreview on in either control mode. The step after it must not simply turn
    // it off again: with keyboard control it has to stay on.
    append(*g);
    EXPECT_EQ(g->form.KeyPreview, keyboard) << (keyboard ? "keyboard" : "mouse") << " control";
  }
}

// A new game or a load at any moment of a sequence: the playing screen whole, none of the
// sequence's pictures, and the options' pace on both clocks.
TEST_F(EndingTest, ANewGameOrALoadDuringASequenceGivesThePlayingScreenBack) {
  struct Moment {
    const char* name;
    std::vector<std::pair<int, int>> frames;  // stage, value
  };
  const Moment moments[] = {
      {"the opening's wipe", {{0, 199}, {0, 205}}},
      {"the opening's scroll", {{0, 214}, {1, 0}, {1, 200}}},
      {"the ending's slides", {{2, 199}, {2, 214}, {6, 3}}},
      {"the ending's close-up", {{6, 20}, {4, 1}, {4, 400}}},
      {"the closing text", {{4, 400}, {5, 1}, {5, 200}}},
      {"the final picture", {{5, 400}, {7, 0}}},
      {"the continue button", {{7, 0}, {8, 0}}},
  };
  MainForm& f = g->form;
  // Set before the save, so that the slot is written in the temporary folder that TearDown
  // removes.
  f.Memo12.Lines[0] = data.string();
  // Speed 7 makes the normal pace 7 * 6 = 42, which differs from the intervals the sequences set
  // themselves: 7 for the scroll, and 450, 100 and 70 in the ending. A clock left at a sequence's
  // pace therefore shows.
  g->Options.Speed = 7;
  paceTimers(*g);
  // Saved once, before any sequence has run; each load below brings this same state back.
  saveClick(*g, 1);
  for (const Moment& m : moments)
    for (bool load : {false, true}) {
      const std::string what = std::string(load ? "a load during " : "a new game during ") + m.name;
      // Every moment starts from an empty script and hidden side panels, whatever the previous
      // round left.
      g->Script.top = 0;
      g->Script.push(skSubCommand, ssHideSidePanels, 0);
      stackwork(*g);
      g->Timer2.setInterval(g->Options.Speed);  // the opening's scroll, if no frame sets its own
      for (auto [stage, v] : m.frames) frame(stage, v);
      g->Timer2.setEnabled(true);
      if (load) loadClick(*g, 1);
      else GameStart1Click(*g);
      for (const qp::Control* c : std::initializer_list<const qp::Control*>{
               &f.Panel2, &f.Panel3, &f.Panel5, &f.Panel6, &f.Memo1, &f.Memo2, &f.Memo3, &f.Memo4, &f.Memo5, &f.Memo6,
               &f.Memo7, &f.Memo8, &f.Memo9, &f.Memo10, &f.Memo11, &f.Memo13, &f.Image19, &f.Image20})
        EXPECT_TRUE(c->Visible) << c->name() << " after " << what;
      for (const qp::Control* c :
           std::initializer_list<const qp::Control*>{&f.Image1, &f.Image63, &f.Image21, &f.Image23, &f.Image34})
        EXPECT_FALSE(c->Visible) << c->name() << " after " << what;
      EXPECT_TRUE(g->Timer1.enabled()) << what;
      EXPECT_EQ(g->Timer1.interval(), 42) << what;
      EXPECT_EQ(g->Timer2.interval(), 42) << what;
      // No step of the interrupted sequence may remain, or the clock would run it in the new game.
      EXPECT_EQ(g->Script.top, 0) << what;
    }
}

// Both endings, as the player sees them through: the wait at the continue button, then the next
// lap with the side panels back.
struct EndingRun : EndingTest, ::testing::WithParamInterface<int> {};

// Plays an ending in two stretches, each driven by advancing the host one script interval at a
// time: from the step onto Zeno to the continue button, then from the click into the new lap.
// Status is read through a reference, so values the new lap overwrites have to be copied before
// the click.
TEST_P(EndingRun, PlaysToTheContinueButtonAndIntoTheNextLap) {
  const int lap = GetParam();
  TStatusBlock& st = g->Status;
  st.Lap = lap;
  st.Floor = 50;
  st.HeroX = 5;
  st.HeroY = 10;
  // What the hero brings to the end, for the words the new lap keeps or sets.
  st.Life = 123456;
  st.Offense = 99999;
  st.Defense = 88888;
  st.Gold = 4242;
  st.MaxFloor = 50;
  st.Items[itOrbOfHero] = 1;
  st.Items[itLuckyGold] = 1;
  g->Options.Speed = 7;
  paceTimers(*g);
  // The first lap's Zeno starts the ending at the step onto him, a later lap's when he is beaten.
  g->cells()[104] = ccZeno;
  heromove(*g, 1);
  // The script's clock stops at the continue button, which ends the loop; texts on the way are
  // answered with their OK within the same turn. The limit of 5000 turns a script that never stops
  // into a failed check instead of a hang.
  for (int i = 0; i < 5000 && g->Timer2.enabled(); ++i) {
    s.host.advance(g->Timer2.interval());
    if (g->form.Button1.Visible) g->form.Button1.OnClick();
  }
  MainForm& f = g->form;
  ASSERT_TRUE(f.Image34.Visible) << "the ending waits at its continue button";
  EXPECT_TRUE(f.Image21.Visible);
  EXPECT_EQ(st.Lap, lap);
  for (const qp::Control* c : std::initializer_list<const qp::Control*>{&f.Panel2, &f.Panel3, &f.Panel5, &f.Panel6})
    EXPECT_FALSE(c->Visible) << c->name();
  EXPECT_FALSE(g->Timer1.enabled());

  const int32_t gold = st.Gold;  // with Zeno's in a later lap
  f.Image34.OnClick();
  for (int i = 0; i < 100 && g->Timer2.enabled(); ++i) s.host.advance(g->Timer2.interval());
  // Both runs arrive at lap 29: from 0 it is raised, from 29 it stays.
  EXPECT_EQ(st.Lap, 29);
  EXPECT_EQ(st.Continue, lap == 0 ? 0 : 1);
  EXPECT_EQ(st.Floor, 1);
  EXPECT_EQ(g->Script.top, 0);
  // The hero keeps his values into every new lap; after the first, his gold, highest floor and
  // items too, less the orb of the hero.
  EXPECT_EQ(st.Life, 123456);
  EXPECT_EQ(st.Offense, 99999);
  EXPECT_EQ(st.Defense, 88888);
  EXPECT_EQ(st.Gold, lap == 0 ? 0 : gold);
  // Guards the gold check above: the first lap must have had gold to lose, and a later lap must
  // have gained some beyond the 4242 given at the start.
  EXPECT_GT(gold, lap == 0 ? 0 : 4242);
  EXPECT_EQ(st.MaxFloor, lap == 0 ? 1 : 50);
  EXPECT_EQ(st.Items[itLuckyGold], lap == 0 ? 0 : 1);
  EXPECT_EQ(st.Items[itOrbOfHero], 0);
  EXPECT_EQ(g->Timer1.interval(), 42) << "the options' pace again";
  EXPECT_EQ(g->Timer2.interval(), 42);
  // Nothing of the ending's pictures where they were drawn, on the window or in a control.
  s.host.advance(2 * g->Timer1.interval());
  const qp::Picture shown = qp::renderForm(f);
  int left = 0;
  for (int y = 0; y < 446; ++y)
    for (int x = 0; x < 800; ++x) {
      const Where w = where(shown.pixel(x, y));
      // A pixel counts only if it decodes to one of the three pictures and to the very place it
      // stands at, so a game colour that happens to resemble a coded one is hardly ever counted.
      left += w.x == x && w.y == y && (w.id == kCloseUp || w.id == kClosingJa || w.id == kClosingEn);
    }
  EXPECT_EQ(left, 0) << "pixels of the close-up or the closing text";
  for (const qp::Control* c : std::initializer_list<const qp::Control*>{&f.Panel2, &f.Panel3, &f.Panel5, &f.Panel6,
                                                                         &f.Memo1, &f.Image19, &f.Image20})
    EXPECT_TRUE(c->Visible) << c->name() << " is back";
  for (const qp::Control* c : std::initializer_list<const qp::Control*>{&f.Image21, &f.Image23, &f.Image34})
    EXPECT_FALSE(c->Visible) << c->name();
  EXPECT_TRUE(g->Timer1.enabled()) << "the idle clock runs again";
  EXPECT_TRUE(f.Option1.Enabled) << "the player has the game";
}

// Lap 0 is the first playthrough, 29 a later one; the tests' expectations differ just on whether
// the lap is 0.
INSTANTIATE_TEST_SUITE_P(Laps, EndingRun, ::testing::Values(0, 29),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param == 0 ? "FirstLap" : "LaterLap"; });

}  // namespace
