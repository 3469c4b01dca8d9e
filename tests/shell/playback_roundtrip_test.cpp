// A game recorded through the window's handlers, saved by the menu, and played back by the menu in
// a fresh game: the replay reaches each checkpoint and the end in the state the player left.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "encounters/orbs.h"
#include "playback_check.h"
#include "scenario.h"
#include "shell/savefile.h"
#include "state/catalogue.h"
#include "state/uilock.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/panels.h"

using namespace q;
namespace fs = std::filesystem;

namespace {

struct RoundTrip : ::testing::Test {
  fs::path folder = fs::temp_directory_path() / ("quelmira-roundtrip-" + std::to_string(::getpid()));
  std::unique_ptr<Scenario> player = std::make_unique<Scenario>();

  RoundTrip() {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~RoundTrip() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  static void run(Scenario& s, const std::string& line) {
    std::string error;
    ASSERT_TRUE(s.run(line, error)) << line << ": " << error;
  }
  void play(const std::string& line) { run(*player, line); }
  TQel3DKx& g() { return *player->game; }
  void keys(const char* key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      play(std::string("key ") + key);
      play("settle ok");
    }
  }
  void use(const char* icon) {
    play(std::string("image ") + icon);
    play("button Button38");
    play("settle ok");
  }
  void fly(int floor) {
    play("image Image4");
    play("button " + listButton(g().form, floor).name());
    play("button Button35");
    play("settle ok");
    ASSERT_EQ(g().Status.Floor, floor);
  }
  // The fairy has taken her checkpoint as she met him and left her cell.
  void fairy(int cell, int checkpoint) {
    ASSERT_EQ(g().cells()[cell], ccFloor);
    ASSERT_EQ(g().Status.CheckpointLast, checkpoint);
  }

  // Before the orb of the hero: the scene the recording starts in, set as the start snapshot
  // will hold it. Floor 3 beneath the old man after the capture, strong enough for the way, with
  // the orb of flying, three items, gold, floors 10 and 20 cleared round their fairies.
  void prepare() {
    TQel3DKx& h = g();
    TStatusBlock& s = h.Status;
    s.Floor = 3;
    s.MaxFloor = 20;
    s.HeroY = 4;
    s.HeroX = 10;
    s.Facing = fcUp;
    s.StorySeen[3] = 1;
    s.Life = 5000;
    s.Offense = 500;
    s.Defense = 500;
    s.Gold = 2000;
    s.Items[itOrbOfFlying] = 1;
    s.Items[itMagicElixir] = 1;
    s.Items[itMagicMattock] = 1;
    s.Items[itWarpStaff] = 3;
    h.Tower[2].Cells[67] = ccFloor;         // the thief of floor 2 is free
    h.Tower[3].Cells[98] = ccYellowDoor;    // beneath the wall the mattock breaks
    for (int c : {108, 84, 73, 62}) h.Tower[4].Cells[c] = ccFloor;  // a way to the altar
    h.Tower[6].Cells[12] = ccMerchant;      // beside where he lands
    for (int f : {10, 20}) {
      for (uint8_t& c : h.Tower[static_cast<size_t>(f)].Cells) c = ccFloor;
      h.Tower[static_cast<size_t>(f)].Cells[115] = ccStairsDown;
    }
    h.Tower[10].Cells[110] = ccStairsDown;
    h.Tower[10].Cells[27] = ccFairy;
    h.Tower[20].Cells[49] = ccFairy;
    mhyouji(h);
    yusyahyouji1(h);
    itemlive(h);
    itemdisp(h);
    disp(h);
  }

  // The player's game from the orb on, through floors 3, 4, 6, 5, 10 and 20: turns, a fight,
  // keys and a door, stairs, the elixir, the mattock, the warp staff refused and twice taken, the
  // altar's offering, the merchant's deal, flights one after another, two checkpoints.
  void record() {
    prepare();
    keys("Up");  // the old man's words; their OK starts the recording
    ASSERT_EQ(g().Status.Items[itOrbOfHero], 1);
    keys("PageDown");
    keys("PageUp");
    use("Image9");    // the mattock breaks the wall beneath
    use("Image11");   // the warp staff: a monster where it aims
    keys("Left", 4);  // the last into the slime
    use("Image8");    // the elixir
    use("Image11");   // across the centre
    use("Image11");   // and back
    keys("Right", 4);
    keys("Down", 5);  // an elixir, a key, the door
    fly(4);           // by the stairs up, which would send floor 20's fairy away
    keys("Left", 3);
    keys("Up", 5);
    keys("Left");
    keys("Up");  // the altar asks
    play("button Button2");
    play("button Button40");  // offense
    play("settle ok");
    keys("Right");
    keys("Down", 5);
    keys("Right", 3);
    fly(6);
    keys("Right");  // the merchant's offer
    play("button Button2");
    play("settle ok");
    keys("Up");  // the stairs down
    ASSERT_EQ(g().Status.Floor, 5);
    fly(10);
    keys("Up", 6);
    keys("Right", 5);
    keys("Up");
    fairy(27, 1);
    keys("Left", 5);
    keys("Down", 6);
    fly(20);
    keys("Up", 4);
    keys("Up");
    fairy(49, 2);
    keys("Down", 4);
    fly(10);
    fly(20);
    keys("PageDown");
    keys("Up");
  }

  static std::vector<uint8_t> read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The player's game through the menu into slot 1, as the file holds it.
  std::unique_ptr<TSaveImage> recordAndSave() {
    play("save " + folder.string());
    play("start");
    record();
    play("menu Save11");
    auto image = decodeSaveImage(read(folder / "savekx1.dat"));
    EXPECT_TRUE(image) << "the game is saved";
    EXPECT_EQ(image ? image->Status.CheckpointLast : 0, 2);
    return image;
  }
  // Another start of the program on the same save folder.
  std::unique_ptr<Scenario> freshGame() {
    auto s = std::make_unique<Scenario>();
    run(*s, "save " + folder.string());
    run(*s, "start");
    return s;
  }
};

TEST_F(RoundTrip, TheGamePlayedBackReachesEachCheckpointAndTheEndAsPlayed) {
  const std::unique_ptr<TSaveImage> recorded = recordAndSave();
  ASSERT_TRUE(recorded);
  std::unique_ptr<Scenario> viewer = freshGame();
  TQel3DKx& v = *viewer->game;
  run(*viewer, "menu Load11");
  EXPECT_EQ(encodeSaveBlocks(v), encodeSaveImage(*recorded)) << "the slot loads as saved";

  run(*viewer, "menu N110");
  ASSERT_EQ(v.Status.PlaybackSegment, 1);
  EXPECT_TRUE(v.form.N110.Checked && v.form.n110p.Checked);
  EXPECT_EQ(replayDifference(recorded->StatusSnapshots[0], recorded->TowerSnapshots[0], v.Status, v.Tower), "")
      << "it starts where the recording started";
  std::vector<int> reached;
  ASSERT_EQ(playBackToTheEnd(*viewer, [&](int k) {
    reached.push_back(k);
    EXPECT_EQ(replayDifference(recorded->StatusSnapshots[static_cast<size_t>(k)], recorded->TowerSnapshots[static_cast<size_t>(k)],
                         v.Status, v.Tower, true),
              "")
        << "at checkpoint " << k;
  }), "");
  EXPECT_EQ(reached, (std::vector<int>{1, 2}));
  EXPECT_EQ(replayDifference(recorded->Status, recorded->Tower, v.Status, v.Tower), "") << "at the end";
  EXPECT_EQ(v.Status.PlaybackIndex, recorded->Status.MoveLogLast + 1);
  ASSERT_FALSE(viewer->host.shown.empty());
  EXPECT_EQ(viewer->host.shown.back(), msg(v, 379));
}

// The Play item chosen again jumps to the next checkpoint: the game of that snapshot, and the
// replay goes on with the move that reached its fairy. While the last segment runs the item does
// nothing more; the replay still ends in the player's game.
TEST_F(RoundTrip, PlayChosenAgainJumpsToTheNextCheckpoint) {
  const std::unique_ptr<TSaveImage> recorded = recordAndSave();
  ASSERT_TRUE(recorded);
  std::unique_ptr<Scenario> viewer = freshGame();
  TQel3DKx& v = *viewer->game;
  run(*viewer, "menu N110");
  for (int k = 1; k <= 2; ++k) {
    viewer->host.advance(5 * v.Timer1.interval());  // a few codes into the segment
    run(*viewer, k == 1 ? "menu N110" : "menu n110p");
    EXPECT_EQ(v.Status.PlaybackSegment, k + 1);
    EXPECT_EQ(v.Status.PlaybackIndex, recorded->Status.CheckpointLogIndex[k]);
    EXPECT_EQ(v.Script.top, 0);
    EXPECT_TRUE(v.Timer1.enabled());
    // The jump plays the checkpoint floor's music, not the fairy's piece the snapshot holds.
    EXPECT_EQ(replayDifference(recorded->StatusSnapshots[static_cast<size_t>(k)], recorded->TowerSnapshots[static_cast<size_t>(k)],
                         v.Status, v.Tower, true),
              "")
        << "checkpoint " << k;
    EXPECT_EQ(v.Status.MoveLogLast, recorded->Status.MoveLogLast);
    EXPECT_EQ(v.Status.CheckpointLast, 2);
    EXPECT_TRUE(v.form.N110.Checked);
  }
  viewer->host.advance(v.Timer1.interval());
  const std::vector<uint8_t> before = encodeSaveBlocks(v);
  run(*viewer, "menu N110");
  EXPECT_EQ(encodeSaveBlocks(v), before) << "no checkpoint after the last";
  ASSERT_EQ(playBackToTheEnd(*viewer, [](int) {}), "");
  EXPECT_EQ(replayDifference(recorded->Status, recorded->Tower, v.Status, v.Tower), "") << "at the end";
}

}  // namespace
