// The background music: the floors' tracks, the player started and looped, the checkpoint music,
// the music option, and silence where a file cannot be played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "shell/options.h"
#include "state/sound.h"

namespace {

using namespace q;
using Log = std::vector<std::string>;

struct BackgroundMusic : GameTest {
  BackgroundMusic() {
    // The second line is the folder that the expected paths below begin with, as in
    // "/inst/midi/b_067xgw.mid". The last test swaps that one line to move the player to another
    // folder.
    g.form.Memo12.Lines = {"/save", "/inst", "", "1"};
    mark();
  }
  const Log& all() const { return const_cast<qp::HeadlessHost&>(host).headlessAudio().log; }
  // Remembers the length of the log instead of clearing it, because lastHandle has to count the
  // opens from the very beginning.
  void mark() { from = all().size(); }
  // What was played since the mark.
  Log log() const { return Log(all().begin() + static_cast<std::ptrdiff_t>(from), all().end()); }
  // The handle of the file opened last: the headless backend numbers its opens from 0.
  int lastHandle() const {
    int opens = 0;
    // rfind with position 0 matches only at the start of the line. Three such lines mean handles
    // 0, 1 and 2, so the result is 2; with none it is -1.
    for (const std::string& line : all()) opens += line.rfind("open ", 0) == 0;
    return opens - 1;
  }
  size_t from = 0;
};

TEST_F(BackgroundMusic, EachFloorHasTheTrackOfItsPartOfTheTower) {
  struct Range {
    int first, last, track;
  };
  // Floor 44 has a track of its own and splits the stretch from 41 to 49, which is why track 9
  // appears twice.
  const Range ranges[] = {{0, 0, 21},   {1, 10, 5},  {11, 20, 6}, {21, 30, 17}, {31, 40, 8},
                          {41, 43, 9},  {44, 44, 22}, {45, 49, 9}, {50, 50, 10}};
  for (const Range& r : ranges)
    for (int floor = r.first; floor <= r.last; ++floor) {
      g.Status.Floor = floor;
      // Cleared for each floor, so that the track of the floor before cannot pass for an answer
      // when soundcheck sets nothing.
      g.Status.MusicTrack = 0;
      soundcheck(g);
      EXPECT_EQ(g.Status.MusicTrack, r.track) << "floor " << floor;
    }
  EXPECT_TRUE(log().empty()) << "soundcheck plays nothing";
}

TEST_F(BackgroundMusic, APieceStartsFromItsFileAndATrackOutOfRangePlaysTheLastAgain) {
  struct Case {
    int track;
    const char* file;  // what the player opens
  };
  // Tracks 5 to 22 have files. The order matters: 22 comes just before 0, 4 and 23, so those three
  // must repeat its file.
  const Case cases[] = {{5, "/inst/midi/b_067xgw.mid"},  {13, "/inst/midi/a_032xgw.mid"},
                        {20, "/inst/midi/b_014xgw.mid"}, {21, "/inst/midi/A_027xgw.mid"},
                        {22, "/inst/midi/B_095xgw.mid"}, {0, "/inst/midi/B_095xgw.mid"},
                        {4, "/inst/midi/B_095xgw.mid"},  {23, "/inst/midi/B_095xgw.mid"}};
  std::string previous;
  for (const Case& c : cases) {
    mark();
    g.Status.MusicTrack = c.track;
    soundplay(g);
    Log expected;
    // The first piece finds no player open, so no close is expected. After that each start closes
    // the piece before it, even when the file is the same.
    if (!previous.empty()) expected.push_back("close " + previous);
    expected.push_back(std::string("open ") + c.file);
    expected.push_back(std::string("play ") + c.file);
    EXPECT_EQ(log(), expected) << "track " << c.track;
    previous = c.file;
  }
}

TEST_F(BackgroundMusic, APieceThatEndsStartsAgainButOneStoppedOrReplacedDoesNot) {
  auto& audio = host.headlessAudio();
  g.Status.MusicTrack = 8;
  soundplay(g);
  const int first = lastHandle();
  mark();
  audio.finish(first);
  EXPECT_EQ(log(), (Log{"close /inst/midi/a_118xgw.mid", "open /inst/midi/a_118xgw.mid", "play /inst/midi/a_118xgw.mid"}));

  // Closed: the end of what played is no more reported.
  const int closed = lastHandle();
  // The handle is read before Close, so that the end reported next belongs to a piece that did
  // play.
  g.MediaPlayer5.Close();
  mark();
  audio.finish(closed);
  EXPECT_TRUE(log().empty()) << "a closed player restarts nothing";

  // Replaced by another piece: only the piece playing reports its end.
  g.Status.MusicTrack = 9;
  soundplay(g);
  const int replaced = lastHandle();
  g.Status.MusicTrack = 10;
  soundplay(g);
  const int playing = lastHandle();
  mark();
  // Changed without calling soundplay, so only a restart can pick it up. The three lines expected
  // afterwards come from the end of track 10 alone; the end of track 9 adds none.
  g.Status.MusicTrack = 11;
  audio.finish(replaced);
  audio.finish(playing);
  EXPECT_EQ(log(), (Log{"close /inst/midi/b_018xgw.mid", "open /inst/midi/a_050xgw.mid", "play /inst/midi/a_050xgw.mid"}))
      << "the restart takes MusicTrack as it stands";
}

TEST_F(BackgroundMusic, ACheckpointPlaysItsFloorsMusicOrThePieceBefore) {
  struct Case {
    int floor, track;
    const char* file;
  };
  // The cases build on each other. Floors 7 and 50 leave MusicTrack alone, so they play track 9,
  // left over from floor 49; moved to the front they would fail.
  const Case cases[] = {{10, 5, "b_067xgw"}, {20, 6, "b_058xgw"}, {25, 17, "b_110xgw"}, {40, 8, "a_118xgw"},
                        {49, 9, "a_019xgw"}, {7, 9, "a_019xgw"},  {50, 9, "a_019xgw"}};
  for (const Case& c : cases) {
    g.Status.Floor = c.floor;
    mark();
    soundplay2(g);
    EXPECT_EQ(g.Status.MusicTrack, c.track) << "floor " << c.floor;
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log().back(), std::string("play /inst/midi/") + c.file + ".mid") << "floor " << c.floor;
  }
}

TEST_F(BackgroundMusic, TheMusicOptionStopsItAndTakesTheFloorsTrackAgain) {
  g.form.BGMON1.setCheckedBoth(true);
  g.Status.Floor = 12;
  // Track 14 is not the one for floor 12, so the 6 found after the second click shows that the
  // floor was looked up again. No close is logged then, because the first click had already closed
  // the player.
  g.Status.MusicTrack = 14;
  soundplay(g);
  BGMON1Click(g);
  EXPECT_FALSE(g.MediaPlayer5.isOpen());
  EXPECT_EQ(g.Status.MusicTrack, 0);
  mark();
  BGMON1Click(g);
  EXPECT_EQ(g.Status.MusicTrack, 6);
  EXPECT_EQ(log(), (Log{"open /inst/midi/b_058xgw.mid", "play /inst/midi/b_058xgw.mid"}));
}

TEST_F(BackgroundMusic, ANewGameWithMusicOnPlaysTheFirstFloorsTrack) {
  for (bool on : {false, true}) {
    g.form.BGMON1.setCheckedBoth(on);
    // Closed before each round, so isOpen tells what gameover did and not what an earlier round
    // left.
    g.MediaPlayer5.Close();
    mark();
    gameover(g);
    EXPECT_EQ(g.MediaPlayer5.isOpen(), on);
    if (on) {
      EXPECT_EQ(log().back(), "play /inst/midi/b_067xgw.mid");
    }
  }
}

// A backend that cannot play a file that is not there, as the real one.
class FileAudio : public qp::AudioBackend {
 public:
  // A path containing "missing" gives -1, the sign of failure; others get rising handles.
  int open(const std::string& path) override { return path.find("missing") == std::string::npos ? next_++ : -1; }
  // Keeps the callback without calling it, so the test decides when a piece ends, and the size of
  // ends counts the pieces started.
  void play(int, std::function<void(bool)> onEnd) override { ends.push_back(std::move(onEnd)); }
  void close(int) override {}
  std::vector<std::function<void(bool)>> ends;

 private:
  int next_ = 0;
};

struct FileHost : qp::HeadlessHost {
  FileAudio files;
  qp::AudioBackend* audio() override { return &files; }
};

TEST(BackgroundMusicFiles, AFileThatCannotBePlayedIsSilenceAndNoLoop) {
  FileHost host;
  TQel3DKx g(host);
  setUpMainWindow(g);
  g.form.Memo12.Lines = {"/save", "/missing", "", "1"};
  g.Status.MusicTrack = 5;
  soundplay(g);
  // The player counts as open even when the file failed; audible tells the two cases apart.
  EXPECT_TRUE(g.MediaPlayer5.isOpen());
  EXPECT_FALSE(g.MediaPlayer5.audible());
  EXPECT_TRUE(host.files.ends.empty()) << "nothing plays, so nothing ends";

  g.form.Memo12.Lines[1] = "/inst";
  soundplay(g);
  ASSERT_EQ(host.files.ends.size(), 1u);
  host.files.ends[0](true);
  EXPECT_EQ(host.files.ends.size(), 2u) << "a playable piece loops";
}

}  // namespace
