// The ranking window on the headless host: opened from the Ranking menu and with a fairy's entry
// pending, its boards, Clear, OK and Cancel, and what it leaves in the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ranking/boards.h"
#include "ranking_fixture.h"

using namespace q;
namespace fs = std::filesystem;
namespace rk = q::ranking;

namespace {

// Expected cells are written as numbers, but column() gives back the memos' text, so both sides
// are compared as text.
std::vector<std::string> numbers(std::initializer_list<int> values) {
  std::vector<std::string> texts;
  for (int v : values) texts.push_back(std::to_string(v));
  return texts;
}

// The built-in board in the form a saved file must have. completeTable has to come last: a score
// cell changed after it makes the reader refuse the file (message 372 in the damage test), so a
// test that alters a cell calls it once more before encoding.
rk::Table completed(int b) {
  rk::Table t = rk::builtInTable(b);
  rk::completeTable(t, rk::kVersionMarker, b);
  return t;
}

// The menu handler clears the pending rank and board, writes the whole game to the backup slot and
// only then shows the window. OK has no change to save here, so the backup keeps its full size
// instead of being cut down as it is after a save.
TEST_F(RankingTest, FromTheMenuTheGridIsEmptyNoNameIsAskedAndOkWritesNoBoard) {
  g.Status.FairyRank = 3;  // left from a fairy's visit
  g.Status.FairyBoard = 2;
  const std::vector<uint8_t> before = read(boardPath(2));
  // The host takes these in order, one for each button, question or name box the window waits on.
  // When they run out, the window is closed as by its close box.
  host.answers = {"Button6"};
  HighScore1Click(g);
  EXPECT_EQ(host.dialogs, std::vector<std::string>{"Form2"});
  EXPECT_TRUE(host.shown.empty()) << "no name asked, no message";
  EXPECT_EQ(g.Status.FairyRank, 0);
  EXPECT_EQ(g.Status.FairyBoard, 0);
  EXPECT_EQ(read(slot(0)), encodeSaveBlocks(g)) << "the whole running game handed over";
  EXPECT_EQ(read(boardPath(2)), before);
  // A cell's memo number is ten times its column plus its rank, so the empty cells are memos 11 to
  // 60. Memos 1 to 10 are the rank numbers, which stay filled.
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(column(c), std::vector<std::string>(10, "")) << "column " << c;
  EXPECT_EQ(g.Form2.memo(1).text(), "1");
  EXPECT_EQ(g.Form2.memo(10).text(), "10");
  EXPECT_TRUE(g.Timer2.enabled()) << "every closing lets a stopped script go on";
  EXPECT_EQ(g.Form2.ModalCode, qp::kModalOk);
}

TEST_F(RankingTest, TheWindowIsLaidOutAndLabelledInTheSettingsLanguage) {
  for (int l : {0, 1}) {
    // Sets the settings line and the game's language together, so that item() below looks its
    // texts up in the language the window opens with.
    language(l);
    open({"Button6"});
    TForm2& f = g.Form2;
    EXPECT_EQ(f.Caption, item(398));
    EXPECT_EQ(f.Width, 480);
    EXPECT_EQ(f.Height, 444);
    EXPECT_EQ(f.memo(61).text(), item(386));
    EXPECT_EQ(f.Label3.Caption, item(394));
    EXPECT_EQ(f.Button6.Caption, item(ciOk));
    EXPECT_EQ(f.Button2.Caption, item(400));
    EXPECT_EQ(f.Button1.Caption, item(399));
    for (int b = 1; b <= 5; ++b) {
      EXPECT_EQ(f.boardButton(b).Caption, std::to_string(10 * b) + "F");
      EXPECT_EQ(f.boardButton(b).Hint, item(386 + b));
      // Five buttons 80 apart: board 1 at 48, board 3 at 208, board 5 at 48 + 80 * 4 = 368.
      EXPECT_EQ(f.boardButton(b).Left, 48 + 80 * (b - 1)) << "board " << b;
      EXPECT_EQ(f.boardButton(b).Top, 44);
    }
    EXPECT_EQ((std::array<int, 4>{f.memo(61).Left, f.memo(61).Top, f.memo(61).Width, f.memo(61).Height}),
              (std::array<int, 4>{16, 8, 440, 28}));
    EXPECT_EQ(f.Label4.Left, 279);
    EXPECT_EQ(f.Label4.Width, 70);
    // Rank 10's defense: the last cell, and the buttons below the grid.
    EXPECT_EQ((std::array<int, 4>{f.memo(60).Left, f.memo(60).Top, f.memo(60).Width, f.memo(60).Height}),
              (std::array<int, 4>{404, 349, 55, 25}));
    EXPECT_EQ((std::array<int, 3>{f.Button6.Left, f.Button2.Left, f.Button1.Left}), (std::array<int, 3>{48, 188, 331}));
    EXPECT_EQ(f.Button1.Top, 382);
    EXPECT_FALSE(f.memo(62).Visible) << "the line buffer";
    EXPECT_TRUE(f.memo(21).Visible && f.Label6.Visible && f.BitBtn5.Visible && f.Button6.Visible);
  }
}

// An entry goes in at its rank, the ranks below move down by one and the old tenth drops out. Rank
// 1 moves the whole board, rank 10 moves nothing and replaces only the last row. The cases use
// different boards, so no entry disturbs the next case.
TEST_F(RankingTest, ANamedEntryTakesItsRankAndIsSavedAndReadBackInBothLanguages) {
  const struct {
    int language, board, rank;
    const char* name;
  } cases[] = {
      {1, 1, 1, "Hero"},
      {1, 2, 10, "Last but in"},
      {0, 4, 4, "勇者ヨシオ"},
      {0, 5, 10, "ゆうしゃ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    language(c.language);
    // Read before the window opens, since OK overwrites both files.
    const rk::Table old = board(c.board);
    const rk::Names oldNames = names(c.board);
    // Set before handOver, which writes the running game into the backup slot; the new row must
    // hold these three after its points.
    g.Status.Life = 1234;
    g.Status.Offense = 56;
    g.Status.Defense = 78;
    handOver(c.board, c.rank, 150);
    host.shown.clear();
    open({c.name, "Button6"});
    EXPECT_EQ(host.shown, std::vector<std::string>{item(404)}) << "the name asked once";
    const rk::Table t = board(c.board);
    const rk::Names n = names(c.board);
    EXPECT_EQ(rk::checkTable(t), rk::TableCheck::Good);
    // The marker carries the board's number: board 1 gives -1001, board 5 gives -1005.
    EXPECT_EQ(t[11][5], -1000 - c.board);
    for (int r = 1; r <= 10; ++r) {
      const auto at = static_cast<size_t>(r - 1);
      if (r < c.rank) {
        EXPECT_EQ(t[at], old[at]) << "rank " << r;
        EXPECT_EQ(n[at], oldNames[at]) << "rank " << r;
      } else if (r == c.rank) {
        EXPECT_EQ((std::array<int32_t, 4>{t[at][0], t[at][1], t[at][2], t[at][3]}),
                  (std::array<int32_t, 4>{150, 1234, 56, 78}));
        EXPECT_EQ(n[at], c.name);
      } else {
        // With an entry at rank 4, rank 5 holds the old rank 4 and rank 10 the old rank 9. Names
        // have to move in step with the rows, as they lie in a file of their own.
        EXPECT_EQ(t[at], old[at - 1]) << "rank " << r << " is the old rank " << r - 1;
        EXPECT_EQ(n[at], oldNames[at - 1]) << "rank " << r;
      }
    }
    // 51 floors of 123 bytes make 6273, and 201 status words of 4 bytes make 804, together 7077.
    // What follows them in a full save is cut off.
    EXPECT_EQ(fs::file_size(slot(0)), 7077u) << "the backup keeps the tower and the status";
    const TStatusBlock handed = exchangeStatus();
    EXPECT_EQ((std::array<int32_t, 3>{handed.FairyPoints, handed.FairyRank, handed.FairyBoard}),
              (std::array<int32_t, 3>{0, 0, 0}));
    // Only the fairy's three words are cleared; the rest of the status comes back as it was handed
    // over.
    EXPECT_EQ(handed.Life, 1234);

    // The next opening, as after a restart, shows it from the files.
    TQel3DKx again(host);
    setUpMainWindow(again);
    // The fourth of these lines is the language, so the second game opens its window with the same
    // settings.
    again.form.Memo12.Lines = g.form.Memo12.Lines;
    // The buttons of boards 1 and 2 are spelled "Bitbtn", those from board 3 on "BitBtn", and the
    // answer has to name the control.
    host.answers = {"Bitbtn" + std::to_string(c.board), "Button6"};
    if (c.board > 2) host.answers.front() = "BitBtn" + std::to_string(c.board);
    showRanking(again);
    EXPECT_EQ(again.Form2.memo(20 + c.rank).text(), c.name);
    EXPECT_EQ(again.Form2.memo(10 + c.rank).text(), "150");
    EXPECT_EQ(again.Form2.memo(30 + c.rank).text(), "1234");
  }
}

// Leaving the name box with "cancel" puts no row in but keeps the rank pending. OK then still
// saves: the board is written as it was, and the backup is cut down with its rank set to 0.
TEST_F(RankingTest, CancelInTheNameBoxKeepsTheEntryPendingUntilTheBoardIsSavedUnchanged) {
  const rk::Table old = board(1);
  handOver(1, 1, 150);
  open({"cancel", "Button6"});
  EXPECT_EQ(board(1), old) << "saved as it was";
  EXPECT_EQ(exchangeStatus().FairyRank, 0);
  EXPECT_EQ(fs::file_size(slot(0)), 7077u);

  // Cancel asks before it saves.
  handOver(1, 2, 150);
  host.shown.clear();
  // "cancel" is for the name box, "Button2" is the window's Cancel, and "no" turns down the offer
  // to save (item 401).
  open({"cancel", "Button2", "no"});
  EXPECT_EQ(host.shown, (std::vector<std::string>{item(404), item(401)}));
  EXPECT_EQ(board(1), old);
  EXPECT_EQ(exchangeStatus().FairyRank, 2) << "not saved: the backup is as the fairy left it";
}

// The click on another board first asks whether to save. "no" leaves board 1's file alone and
// forgets the entry, so board 2 comes up with no rank pending and the last OK asks nothing more.
TEST_F(RankingTest, SwitchingBoardsWithAnEntryPendingAsksAndNoDropsIt) {
  const rk::Table old1 = board(1);
  handOver(1, 3, 150);
  host.shown.clear();
  open({"cancel", "Bitbtn2", "no", "Button6"});
  EXPECT_EQ(host.shown, (std::vector<std::string>{item(404), item(401)}));
  EXPECT_EQ(board(1), old1);
  EXPECT_EQ(column(1), numbers({100, 90, 80, 70, 60, 50, 40, 30, 20, 10})) << "board 2 shown";
  EXPECT_EQ(column(3), numbers({1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}));
  // The window works on a status of its own; the board chosen by click replaces the one handed
  // over there.
  EXPECT_EQ(g.Form2.RankingStatus.FairyBoard, 2);
  EXPECT_EQ(g.Form2.RankingStatus.FairyRank, 0);
}

TEST_F(RankingTest, ClearPutsInNoEntryOfItsOwnAndAPendingOneOnlyOnce) {
  // Each case: the answers after the window opens, and what rank 1 of board 1 then holds.
  const struct {
    const char* name;
    int pendingRank;  // 0: opened from the menu
    std::vector<std::string> answers;
    int names;          // how often the name is asked
    const char* first;  // the name of rank 1 afterwards
    int32_t points;     // and its points
  } cases[] = {
      {"twice Clear from the menu", 0, {"Bitbtn1", "Button1", "yes", "Button1", "yes", "Button6"}, 0, "Skeleton A", 100},
      {"Clear after a named entry", 1, {"Hero", "Button1", "yes", "Button6"}, 1, "Skeleton A", 100},
      {"Clear after a named entry, twice", 1, {"Hero", "Button1", "yes", "Button1", "yes", "Button6"}, 1, "Skeleton A", 100},
      {"Clear while the entry waits for its name", 1, {"cancel", "Button1", "yes", "Hero", "Button6"}, 2, "Hero", 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rk::Table played = completed(1);
    // The built-in first row has 100 points, so 555 can't be mistaken for a reset board. The table
    // must be completed again after the change.
    played[0][0] = 555;  // a board that a Clear visibly resets
    rk::completeTable(played, rk::kVersionMarker, 1);
    write(boardPath(1), rk::encodeTable(played));
    // The built-in first row has life 500. This value shows whether the row came from the fairy's
    // entry, and it must be set before handOver writes the game out.
    g.Status.Life = 99999;
    if (c.pendingRank) handOver(1, c.pendingRank, 150);
    host.shown.clear();
    if (c.pendingRank) open(c.answers);
    else {
      // These cases go through the menu handler, which clears any rank left pending; the others
      // open the window directly, as after a fairy's visit.
      host.answers.assign(c.answers.begin(), c.answers.end());
      HighScore1Click(g);
    }
    // Item 404 is the request for the name. Only the entry still unnamed at the Clear is asked for
    // again, which makes two.
    EXPECT_EQ(std::count(host.shown.begin(), host.shown.end(), item(404)), c.names);
    EXPECT_EQ(names(1)[0], c.first);
    EXPECT_EQ(board(1)[0][0], c.points);
    // Where Hero enters the reset board at rank 1, the built-in 100 moves down to rank 2;
    // otherwise rank 2 is the built-in 90.
    EXPECT_EQ(board(1)[1][0], c.pendingRank && c.names == 2 ? 100 : 90) << "the reset board below";
    EXPECT_EQ(board(1)[0][1], c.points == 150 ? 99999 : 500) << "only the fairy's entry has the game's life";
    EXPECT_EQ(rk::checkTable(board(1)), rk::TableCheck::Good);
  }
}

// Clear counts as a change even with no board chosen, so OK cuts the backup down, yet there is no
// board number to write a file for.
TEST_F(RankingTest, ClearBeforeAnyBoardIsChosenWritesNoBoardButHandsTheGameBack) {
  const std::vector<uint8_t> before = read(boardPath(1));
  host.answers = {"Button1", "yes", "Button6"};
  HighScore1Click(g);
  EXPECT_EQ(read(boardPath(1)), before);
  EXPECT_EQ(fs::file_size(slot(0)), 7077u);
}

// Boards run from 1 to 5 and ranks from 1 to 10. Each case breaks one of the two, and the window
// must then open as from the menu, without using the number as an index.
TEST_F(RankingTest, HandedOverIndicesOutsideTheBoardsOpenNoEntry) {
  const struct {
    int board, rank;
  } cases[] = {{1, 11}, {1, -1}, {6, 1}, {-3, 1}, {1000000, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE("board " + std::to_string(c.board) + " rank " + std::to_string(c.rank));
    const std::vector<uint8_t> before = read(boardPath(1));
    handOver(c.board, c.rank, 150);
    host.shown.clear();
    open({"Button6"});
    EXPECT_TRUE(host.shown.empty()) << "no name asked";
    EXPECT_EQ(column(1), std::vector<std::string>(10, "")) << "the board chooser";
    EXPECT_EQ(read(boardPath(1)), before);
  }
}

TEST_F(RankingTest, ABoardSavedWithNoGameHandedOverCarriesTheMarkerTheReaderTakes) {
  // Without the backup the window's status stays zero, so the marker can't be taken from it: the
  // reader accepts -1000 down to -1099 only.
  fs::remove(slot(0));
  host.answers = {"BitBtn3", "Button1", "yes", "Button6"};
  showRanking(g);
  EXPECT_EQ(g.Form2.RankingStatus.VersionMarker, 0) << "nothing was read";
  EXPECT_EQ(board(3)[11][5], -1003);
  // Clear's question is among the messages so far; after this only a complaint from readBoard
  // could appear.
  host.shown.clear();
  (void)readBoard(g, 3, 1);
  EXPECT_TRUE(host.shown.empty()) << "read without a word";
}

TEST_F(RankingTest, DamagedBoardsAreSaidSoAndATemporaryBoardStandsIn) {
  // A board of the player's, unlike the temporary one in its first life.
  rk::Table player = completed(1);
  // Rank 1's life is 501 here and 500 in the temporary board, so one cell tells which of the two
  // is shown.
  player[0][1] = 501;
  rk::completeTable(player, rk::kVersionMarker, 1);
  const std::vector<uint8_t> good = rk::encodeTable(player);
  // The marker is changed after the table was completed and not completed again. Since -1000 and
  // -1099 pass without a message, the check that finds a changed byte leaves the marker out.
  const auto withMarker = [&](int32_t marker) {
    rk::Table t = player;
    t[11][5] = marker;
    return rk::encodeTable(t);
  };
  const struct {
    const char* name;
    std::function<void(const fs::path&)> damage;
    // 372 is for changed contents, 373 for a marker out of range, 374 for a file that is short,
    // missing or not a file. The changed byte is at 4 * 6 * 2 + 4 = 52: two rows of six words,
    // then one word, the life of rank 3.
    int message;  // 0: none, the file's board shown
  } cases[] = {
      {"as saved", [](const fs::path&) {}, 0},
      {"marker -1000", [&](const fs::path& p) { write(p, withMarker(-1000)); }, 0},
      {"marker -1099", [&](const fs::path& p) { write(p, withMarker(-1099)); }, 0},
      {"marker -999", [&](const fs::path& p) { write(p, withMarker(-999)); }, 373},
      {"marker -1100", [&](const fs::path& p) { write(p, withMarker(-1100)); }, 373},
      {"a changed byte", [&](const fs::path& p) { auto b = good; b[4 * 6 * 2 + 4] ^= 0x10; write(p, b); }, 372},
      {"short", [&](const fs::path& p) { write(p, {good.begin(), good.end() - 1}); }, 374},
      {"empty", [&](const fs::path& p) { write(p, {}); }, 374},
      {"missing", [](const fs::path& p) { fs::remove(p); }, 374},
      {"a folder in its place", [](const fs::path& p) { fs::remove(p); fs::create_directory(p); }, 374},
      {"long: the table then more", [&](const fs::path& p) { auto b = good; b.push_back(7); write(p, b); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // An earlier case may have left a folder or nothing at this path, so it is emptied before the
    // good board is written; the error code keeps a failure from throwing.
    fs::remove_all(boardPath(1), ec);
    write(boardPath(1), good);
    c.damage(boardPath(1));
    std::vector<uint8_t> before;
    if (fs::is_regular_file(boardPath(1))) before = read(boardPath(1));
    host.shown.clear();
    host.answers = {"Bitbtn1", "Button6"};
    HighScore1Click(g);
    EXPECT_EQ(host.shown, c.message ? std::vector<std::string>{item(c.message)} : std::vector<std::string>{});
    EXPECT_EQ(column(3)[0], c.message ? "500" : "501");
    EXPECT_EQ(column(3)[9], "50");
    EXPECT_EQ(column(2)[0], q::catalogueText(QUELMIRA_EDITION_LANGUAGE, rk::builtInNameItems(1)[0]))
        << "the installed names are read whatever the table";
    if (fs::is_regular_file(boardPath(1))) {
      EXPECT_EQ(read(boardPath(1)), before) << "the file is left as it was";
    }
  }
}

TEST_F(RankingTest, AMissingNamesFileReadsAsTenEmptyNamesAndIsWrittenAtTheNextSave) {
  fs::remove(namesPath(2));
  handOver(2, 2, 95);
  host.shown.clear();
  open({"Hero", "Button6"});
  EXPECT_EQ(host.shown, std::vector<std::string>{item(404)}) << "no error, the name asked";
  ASSERT_TRUE(fs::exists(namesPath(2)));
  const rk::Names n = names(2);
  EXPECT_EQ(n[0], "");
  EXPECT_EQ(n[1], "Hero");
  EXPECT_EQ(n[9], "");
  EXPECT_EQ(board(2)[1][0], 95);
  // "Hero" takes 4 bytes, and each of the ten names ends in a two-byte line break, 20 in all, even
  // when it is empty.
  EXPECT_EQ(read(namesPath(2)).size(), 4u + 20u);
}

TEST_F(RankingTest, ATypedNameIsCutToTheEntryAndKeepsToItsLine) {
  handOver(3, 1, 150);
  open({"Line\r\nbreak and a name far too long for it", "Button6"});
  const std::vector<uint8_t> bytes = read(namesPath(3));
  const std::string text(bytes.begin(), bytes.end());
  // Eighteen characters remain. The line break is taken out before the cut; cutting first would
  // leave only sixteen.
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "Linebreak and a na");
  EXPECT_EQ(names(3)[1], catalogueText(QUELMIRA_EDITION_LANGUAGE, rk::builtInNameItems(3)[0])) << "the old first, now second";
  // One line for each rank: a break let through from the typed name would push the names below it
  // to wrong ranks.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
}

TEST_F(RankingTest, TheCloseBoxSavesNothingAndLetsTheScriptGoOn) {
  const std::vector<uint8_t> before = read(boardPath(1));
  // Clear changes only the board held by the window. The file is written by a save, which the
  // close box doesn't do.
  host.answers = {"Bitbtn1", "Button1", "yes"};  // then the window is closed by its close box
  HighScore1Click(g);
  EXPECT_EQ(read(boardPath(1)), before);
  EXPECT_TRUE(g.Timer2.enabled());
  EXPECT_EQ(g.Form2.ModalCode, qp::kModalOk);
}

TEST_F(RankingTest, ABoardThatCannotBeWrittenKeepsTheWindowOpenAndItsChange) {
  // The board is written under this name beside the old file first, so a folder here makes the
  // write fail while the old board stays whole.
  fs::create_directory(folder / "optionkx1.dat.new");  // in the way of the board's new file
  const std::vector<uint8_t> before = read(boardPath(1));
  host.answers = {"Bitbtn1", "Button1", "yes", "Button6"};
  HighScore1Click(g);
  EXPECT_EQ(read(boardPath(1)), before);
  ASSERT_FALSE(host.shown.empty());
  // The last message is looked at because Clear's question comes before it; rfind from position 0
  // tests how the text begins.
  EXPECT_EQ(host.shown.back().rfind("Cannot write ", 0), 0u) << host.shown.back();
  EXPECT_TRUE(g.Form2.BoardChanged);
  // The board is written before the backup is cut down, and a failure ends the save there, so the
  // full game is still in the slot.
  EXPECT_EQ(fs::file_size(slot(0)), TSaveFile::kSize) << "the game not handed back either";
}

TEST_F(RankingTest, TheMenuOpensNothingWhenTheBackupCannotBeWritten) {
  // The folder takes the backup slot's own path, so the handler's first write fails and it returns
  // before showing the window.
  fs::create_directory(folder / "savekx0.dat");
  HighScore1Click(g);
  EXPECT_TRUE(host.dialogs.empty());
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0].rfind("Cannot write ", 0), 0u);
}

}  // namespace
