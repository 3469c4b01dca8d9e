// The fairies: the rating of the hero against the board of her floor, her verdict, the checkpoint
// and the backup she writes, and the ranking window after her dialogue in the first lap.
#include <gtest/gtest.h>

#include <fstream>

#include "encounters/fairy.h"
#include "floor/judgement.h"
#include "ranking/ranking_fixture.h"

using namespace q;
namespace fs = std::filesystem;
namespace rk = q::ranking;

namespace {

// Drives the fairy through the game's own event code: a test sets the hero's values, visit() steps
// him into her, run() plays the queued dialogue, and the outcome is read from the status block,
// the snapshots, the backup file and the ranking board. visit() must come before run(), since her
// event queues the script that the timer then plays.
struct FairyTest : RankingTest {
  struct Place {
    int floor, cell;
  };
  // Cells count row by row on a floor 11 wide, so cell 27 is row 2, column 5. The five fairies
  // listed all stand in column 5.
  static constexpr Place kPlaces[] = {{10, 27}, {20, 49}, {25, 71}, {40, 60}, {49, 16}};

  // The hero, below the fairy of `floor`, steps up into her.
  void visit(int floor) {
    // The step is set up by hand and judged by calling handan() directly, without a key press. For
    // floor 10 the hero goes to cell 27 + 11 = 38, which is x 5, y 3. A floor that is not in
    // kPlaces changes nothing.
    TStatusBlock& s = g.Status;
    for (const Place& p : kPlaces) {
      if (p.floor != floor) continue;
      s.Floor = floor;
      // She is put back on her cell at each visit, so a test can visit the same floor twice.
      g.cells()[p.cell] = ccFairy;
      const int hero = p.cell + 11;
      s.HeroX = hero % 11;
      s.HeroY = hero / 11;
      g.TargetCell = p.cell;
      s.MoveCode = 1;
      handan(g);
    }
  }
  uint8_t fairyCell(int floor) const {
    // Reads the tower record of the floor asked for, wherever the hero is now. The 0 below means
    // that kPlaces lists no fairy there.
    for (const Place& p : kPlaces)
      if (p.floor == floor) return g.Tower[static_cast<size_t>(floor)].Cells[p.cell];
    return 0;
  }
  void run() {
    // The timer is off once the script has ended or waits for a button. The limit keeps a script
    // that never stops from hanging the test.
    for (int i = 0; i < 100000 && g.Timer2.enabled(); ++i) tick();
  }
  std::string shown() const {
    // A hidden text box counts as empty, so text left over from an earlier dialogue cannot pass
    // for a verdict on screen.
    std::string text;
    for (const std::string& line : g.form.RichEdit1.Lines) text += (text.empty() ? "" : "\n") + line;
    return g.form.RichEdit1.Visible ? text : "";
  }
  void values(int32_t life, int32_t offense, int32_t defense, int32_t yellow = 0, int32_t blue = 0, int32_t red = 0) {
    // Sets the values that the score takes from the hero besides his lap; keys left out count as
    // 0.
    TStatusBlock& s = g.Status;
    s.Life = life;
    s.Offense = offense;
    s.Defense = defense;
    s.YellowKeys = yellow;
    s.BlueKeys = blue;
    s.RedKeys = red;
  }
};

// Life counts by its distance from a base: on floor 10, 350 life gives (350 - 400) div 50 = -1 and
// 59 points, where 50 life with the same offense and defense gives -7 and 53. The extreme rows pin
// the lower limit of 0 and a total past 32 bits, which must come out as INT32_MAX instead of
// wrapping.
TEST(FairyRating, TheScoreOfEachFloorTruncatesItsDivisions) {
  const struct {
    const char* name;
    int floor, lap;
    int32_t life, offense, defense, yellow, blue, red;
    int32_t score;
  } cases[] = {
      {"floor 10, the worked example", 10, 0, 1000, 50, 50, 2, 1, 0, 169},
      {"floor 10, life below its base", 10, 0, 350, 29, 35, 0, 0, 0, 59},
      {"floor 10, very weak: never below 0", 10, 0, 1, 1, 1, 0, 0, 0, 0},
      {"floor 10, second lap", 10, 1, 1000, 58, 70, 0, 0, 0, 64},
      {"floor 20", 20, 0, 1000, 100, 100, 0, 0, 0, 134},
      {"floor 25", 25, 0, 5000, 300, 400, 3, 2, 1, 138},
      {"floor 49, every division of a negative", 49, 0, 2000, 200, 250, 0, 0, 0, 22},
      {"floor 40", 40, 0, 2000, 160, 201, 0, 0, 1, 74},
      {"floor 10, the greatest life", 10, 0, INT32_MAX, 0, 0, 0, 0, 0, 42949567},
      {"floor 40, values beyond a word's sum", 40, 0, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 0, 0, INT32_MAX},
  };
  for (const auto& c : cases) {
    // The block starts zeroed, so a score can depend on nothing but the fields set here and the
    // floor.
    TStatusBlock s{};
    s.Lap = c.lap;
    s.Life = c.life;
    s.Offense = c.offense;
    s.Defense = c.defense;
    s.YellowKeys = c.yellow;
    s.BlueKeys = c.blue;
    s.RedKeys = c.red;
    EXPECT_EQ(fairyScore(s, c.floor), c.score) << c.name;
  }
}

// Rows are compared by points, then life, then the sum of offense and defense. Against rank 1's 25
// + 25 = 50, a hero with 26 + 25 = 51 takes the rank, while 30 + 10 = 40 falls behind although his
// offense is higher. The result 0 means no rank, and two INT32_MAX values must not wrap to a
// negative sum.
TEST(FairyRating, TheRankIsTheFirstRowBeatenAndATieLeavesTheRowAhead) {
  const rk::Table board = rk::builtInTable(1);  // points 100..10, life 500..50, offense = defense 25..16
  const struct {
    const char* name;
    int32_t score, life, offense, defense;
    int rank;
  } cases[] = {
      {"more points than rank 1", 101, 1, 1, 1, 1},
      {"rank 1's points, more life", 100, 501, 0, 0, 1},
      {"rank 1's points and life, more offense and defense", 100, 500, 26, 25, 1},
      {"a complete tie with rank 1", 100, 500, 25, 25, 2},
      {"rank 1's points and life, lower offense and defense", 100, 500, 30, 10, 2},
      {"between ranks 3 and 4", 75, 1, 1, 1, 4},
      {"rank 10's points, more life", 10, 51, 0, 0, 10},
      {"a complete tie with rank 10", 10, 50, 16, 16, 0},
      {"below every row", 9, 10000, 1000, 1000, 0},
      {"offense and defense beyond a word's sum", 100, 500, INT32_MAX, INT32_MAX, 1},
  };
  for (const auto& c : cases) {
    TStatusBlock s{};
    s.Life = c.life;
    s.Offense = c.offense;
    s.Defense = c.defense;
    EXPECT_EQ(fairyRank(board, c.score, s), c.rank) << c.name;
  }
}

// Below 100 points one part from 222 to 225 ends the verdict. From 100 on come 226 or 227 and a
// title from 229 to 233, and at 10000 nothing follows 221. The last part is 235 up to the third
// visit and 236 from the fourth.
TEST_F(FairyTest, TheVerdictFollowsTheScoreTheVisitsAndTheLap) {
  // Negative markers cannot collide with the item numbers, which are positive.
  constexpr int R = -1, S = -2;  // where the rank and the score go among the items
  const struct {
    const char* name;
    int32_t score;
    int rank, visits, lap;
    std::vector<int> parts;
  } cases[] = {
      {"weak", 30, 0, 1, 0, {220, S, 221, 222}},
      {"below average", 55, 0, 1, 0, {220, S, 221, 223}},
      {"ordinary", 79, 0, 1, 0, {220, S, 221, 224}},
      {"fine", 80, 0, 1, 0, {220, S, 221, 225}},
      {"a fighter at rank 1", 100, 1, 1, 0, {244, R, 245, 220, S, 221, 226, 228, 229, 234, 235}},
      {"a brave man", 140, 0, 3, 0, {220, S, 221, 226, 228, 230, 234, 235}},
      {"a hero met fourth", 141, 0, 4, 0, {220, S, 221, 227, 228, 231, 234, 236}},
      {"a sword emperor at rank 10", 200, 10, 5, 0, {244, R, 245, 220, S, 221, 227, 228, 232, 234, 236}},
      {"a fighter god", 9999, 2, 1, 0, {244, R, 245, 220, S, 221, 227, 228, 233, 234, 235}},
      {"beyond every title", 10000, 1, 1, 0, {244, R, 245, 220, S, 221}},
      {"a later lap promises no rank", 150, 3, 2, 1, {220, S, 221, 227, 228, 231, 234, 235}},
  };
  // Japanese runs the parts together.
  language(0);
  for (const auto& c : cases) {
    g.Status.FairyVisits = c.visits;
    g.Status.Lap = c.lap;
    std::string expected;
    // The parts 244, rank, 245 lead the text when there is a rank in the first lap; with rank 0 or
    // in a later lap it starts at 220.
    for (int p : c.parts) expected += p == R ? std::to_string(c.rank) : p == S ? std::to_string(c.score) : item(p);
    EXPECT_EQ(fairyVerdict(g, c.score, c.rank), expected) << c.name;
  }
  // English keeps its words apart.
  language(1);
  g.Status.FairyVisits = 4;
  g.Status.Lap = 0;
  // The sentences are written out here instead of being built from items, so that a blank missing
  // or doubled between two parts shows.
  EXPECT_EQ(fairyVerdict(g, 165, 1),
            "Congratulations! You win the 1 place with the points which you got. I'm going to register your score. "
            "Judging by your life power, offensive power, defensive power, and number of keys, you have 165 points. "
            "Do you wish to go on? I give you the special rank of SWORD EMPEROR. It was nice fight so far.");
  EXPECT_EQ(fairyVerdict(g, 30, 0),
            "Judging by your life power, offensive power, defensive power, and number of keys, you have 30 points. "
            "If you have that many points, you might want to reconsider going higher... =)");
}

TEST_F(FairyTest, TheFirstLapsRatingWritesTheBackupTakesTheCheckpointAndOpensTheRanking) {
  TStatusBlock& s = g.Status;
  values(1000, 50, 50, 2, 1, 0);
  s.MoveLogLast = 4;
  g.TowerSnapshots[1][0].Cells[0] = 99;  // an old snapshot the checkpoint replaces
  visit(10);
  EXPECT_EQ(s.FairyVisits, 1);
  EXPECT_EQ(s.FairyPoints, 169);
  EXPECT_EQ(s.FairyRank, 1);
  EXPECT_EQ(s.FairyBoard, 1);
  EXPECT_EQ(s.MoveLogLast, 5) << "her move is logged";
  EXPECT_EQ(s.CheckpointLast, 1);
  EXPECT_EQ(s.CheckpointLogIndex[1], 4) << "the replay goes on with the move that reached her";
  const TStatusBlock& snapshot = g.StatusSnapshots[1];
  // The visit is already counted but the points are still 0, which fixes the order: count the
  // visit, take the checkpoint, then rate.
  EXPECT_EQ(snapshot.FairyVisits, 1);
  EXPECT_EQ(snapshot.CheckpointLast, 1);
  EXPECT_EQ(snapshot.FairyPoints, 0) << "taken before the rating";
  EXPECT_EQ(snapshot.FairyBoard, 0);
  EXPECT_TRUE(g.TowerSnapshots[1] == g.Tower);
  EXPECT_EQ(g.TowerSnapshots[1][10].Cells[27], ccFairy) << "she is still there in the checkpoint";
  // Compared before run(), because the dialogue goes on to change the game. Nothing that is saved
  // may change between the writing of the backup and the end of her event.
  EXPECT_EQ(read(slot(0)), encodeSaveBlocks(g)) << "the running game in the backup slot, checkpoint and all";

  run();
  EXPECT_EQ(shown(), fairyVerdict(g, 169, 1));
  ASSERT_TRUE(g.form.Button1.Visible);
  // The answers are queued before the click, since the ranking window opens inside the handler:
  // first the name, then the button that closes the window.
  host.answers = {"Hero", "Button6"};
  g.form.Button1.OnClick();
  EXPECT_EQ(host.dialogs, std::vector<std::string>{"Form2"});
  run();
  EXPECT_EQ(fairyCell(10), ccFloor) << "she has left";
  EXPECT_FALSE(locked());
  const rk::Table t = board(1);
  // A row holds points, life, offense and defense in this order.
  EXPECT_EQ((std::array<int32_t, 4>{t[0][0], t[0][1], t[0][2], t[0][3]}), (std::array<int32_t, 4>{169, 1000, 50, 50}));
  EXPECT_EQ(t[1][0], 100) << "the old rank 1 is rank 2";
  EXPECT_EQ(names(1)[0], "Hero");
  EXPECT_EQ(rk::checkTable(t), rk::TableCheck::Good);
}

TEST_F(FairyTest, ARatingThatRanksNowhereAsksNoName) {
  values(50, 29, 35);  // (50 - 400) div 50 = -7: 53 points, between ranks 5 and 6 of the installed board
  visit(10);
  EXPECT_EQ(g.Status.FairyPoints, 53);
  // 53 points are below rank 5's 60 and above rank 6's 50.
  EXPECT_EQ(g.Status.FairyRank, 6);
  // Against a board of high scores she finds no rank.
  rk::Table high = rk::builtInTable(1);
  // Rows with 0 points keep their 0; the others move out of reach, rank 10 from 10 to 1010 against
  // her 53 points.
  for (auto& row : high) row[0] = row[0] == 0 ? 0 : row[0] + 1000;
  rk::completeTable(high, rk::kVersionMarker, 1);
  write(boardPath(1), rk::encodeTable(high));
  const rk::Names before = names(1);
  // The first visit's verdict was never played. It is dropped here, so that the second visit
  // starts with an empty script.
  g.Script.top = 0;
  g.Timer2.setEnabled(false);
  visit(10);
  EXPECT_EQ(g.Status.FairyRank, 0);
  run();
  // Cleared so that a question for the name would be the one thing to appear here; no name is
  // queued in the answers either.
  host.shown.clear();
  host.answers = {"Button6"};
  g.form.Button1.OnClick();
  EXPECT_EQ(host.dialogs.back(), "Form2");
  EXPECT_TRUE(host.shown.empty()) << "no name asked";
  EXPECT_EQ(board(1), high);
  EXPECT_EQ(names(1), before);
}

TEST_F(FairyTest, ALaterLapsRatingOpensNoRankingWindow) {
  g.Status.Lap = 1;
  values(5000, 200, 200);
  visit(20);
  run();
  // A rank was won, so the window that stays away below is due to the lap and not to a low score.
  ASSERT_GT(g.Status.FairyRank, 0);
  EXPECT_EQ(shown().rfind(item(220), 0), 0u) << "the verdict names no rank";
  g.form.Button1.OnClick();
  EXPECT_TRUE(host.dialogs.empty());
  run();
  EXPECT_EQ(fairyCell(20), ccFloor);
}

TEST_F(FairyTest, ABackupThatCannotBeWrittenLeavesNoCheckpointAndHerOnHerCell) {
  TStatusBlock& s = g.Status;
  const struct {
    const char* name;
    void (*block)(const fs::path& folder);
    void (*unblock)(const fs::path& folder);
  } ways[] = {
      {"a folder in the backup slot's place", [](const fs::path& f) { fs::create_directory(f / "savekx0.dat"); },
       [](const fs::path& f) { fs::remove(f / "savekx0.dat"); }},
      {"a read-only save folder",
       [](const fs::path& f) { fs::permissions(f, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove); },
       [](const fs::path& f) { fs::permissions(f, fs::perms::owner_write, fs::perm_options::add); }},
  };
  values(1000, 50, 50);
  s.MoveLogLast = 9;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    way.block(folder);
    // A probe shows whether the block holds for this user. If the file opens, the probe has
    // created it, so it is removed and this way is skipped.
    if (std::ofstream(slot(0))) {  // the superuser writes anyway
      fs::remove(slot(0));
      way.unblock(folder);
      continue;
    }
    // Seven attempts are more than the five checkpoints a game can hold, so a failed one that used
    // up a checkpoint would show.
    for (int attempt = 1; attempt <= 7; ++attempt) {
      SCOPED_TRACE("attempt " + std::to_string(attempt));
      host.shown.clear();
      visit(10);
      ASSERT_EQ(host.shown.size(), 1u);
      EXPECT_EQ(host.shown[0].rfind("Cannot write ", 0), 0u);
      EXPECT_EQ(s.CheckpointLast, 0);
      EXPECT_EQ(s.CheckpointLogIndex[1], 0);
      EXPECT_EQ(g.StatusSnapshots[1].FairyVisits, 0) << "the snapshot as it was";
      EXPECT_FALSE(g.Timer2.enabled()) << "no verdict, no script";
      EXPECT_EQ(fairyCell(10), ccFairy);
    }
    way.unblock(folder);
  }
  // With the folder writable again the same game gets its first checkpoint, so the failures left
  // nothing behind that blocks her.
  visit(10);
  EXPECT_EQ(s.CheckpointLast, 1);
  EXPECT_EQ(fs::file_size(slot(0)), TSaveFile::kSize);
}

TEST_F(FairyTest, NoMoreThanFiveCheckpointsAndNoneWithoutTheRecordingOrb) {
  TStatusBlock& s = g.Status;
  s.CheckpointLast = 5;
  // 77 and 4242 are marks in the last checkpoint; a sixth one written over it would replace them.
  s.CheckpointLogIndex[5] = 77;
  g.StatusSnapshots[5].Gold = 4242;
  visit(40);
  EXPECT_EQ(s.CheckpointLast, 5);
  EXPECT_EQ(s.CheckpointLogIndex[5], 77);
  EXPECT_EQ(g.StatusSnapshots[5].Gold, 4242);
  EXPECT_EQ(s.FairyBoard, 4) << "rated all the same";

  g.Script.top = 0;
  g.Timer2.setEnabled(false);
  s.CheckpointLast = 2;
  s.Items[itOrbOfHero] = 0;
  visit(49);
  EXPECT_EQ(s.CheckpointLast, 2);
  EXPECT_EQ(s.FairyBoard, 5);
}

TEST_F(FairyTest, WithAFullLogTheCheckpointResumesAfterItsLastCode) {
  TStatusBlock& s = g.Status;
  // The log has no free place. Normally the checkpoint points one code before her own move, as 4
  // before 5, but here her move is not logged, and stepping back would lose a move the hero did
  // make.
  s.MoveLogLast = kMoveLogSize - 1;
  visit(25);
  EXPECT_EQ(s.MoveLogLast, kMoveLogSize - 1) << "her move found no room";
  EXPECT_EQ(s.CheckpointLast, 1);
  EXPECT_EQ(s.CheckpointLogIndex[1], kMoveLogSize - 1);
}

TEST_F(FairyTest, ADamagedBoardIsSaidSoOnceAndTheTemporaryBoardRates) {
  // Floor 20 rates against board 2, so its absence must be met by a table held in memory.
  fs::remove(boardPath(2));
  values(800, 74, 80);  // 60 points
  visit(20);
  EXPECT_EQ(host.shown, std::vector<std::string>{item(374)});
  EXPECT_EQ(g.Status.FairyPoints, 60);
  EXPECT_EQ(g.Status.FairyRank, 5) << "60 points tie rank 5's, then 800 life beats its 600";
  EXPECT_FALSE(fs::exists(boardPath(2))) << "the file is not made";
}

}  // namespace
