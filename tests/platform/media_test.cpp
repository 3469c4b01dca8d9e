/*
 * Checks the recording audio backend and the media player built on it. The player opens a file
 * through the backend, plays it by handle and passes the end of a play to OnNotify when Notify is
 * set. Tests end plays by hand, so the order of plays, stops, closes and notices is exact. Later
 * tests swap in backends that report ends late or can't open files, and a player with no backend
 * at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/media.h"

namespace qp {
namespace {

using Log = std::vector<std::string>;

// --- The recording backend ------------------------------------------------------------------

TEST(HeadlessAudio, ANewPlayStopsTheOldAndFinishEndsOnce) {
  HeadlessAudio audio;
  std::vector<std::string> ends;
  const int h = audio.open("a.wav");
  audio.play(h, [&](bool done) { ends.push_back(done ? "first finished" : "first stopped"); });
  // Playing a handle again ends its former play first, with false for stopped. The log shows no
  // entry for that stop.
  audio.play(h, [&](bool done) { ends.push_back(done ? "second finished" : "second stopped"); });
  audio.finish(h);
  audio.finish(h);  // nothing plays any more
  EXPECT_EQ(ends, (Log{"first stopped", "second finished"}));
  EXPECT_EQ(audio.log, (Log{"open a.wav", "play a.wav", "play a.wav"}));
}

TEST(HeadlessAudio, HandlesAreDistinctAndCloseDropsThePlay) {
  HeadlessAudio audio;
  const int a = audio.open("a.wav"), b = audio.open("b.wav");
  EXPECT_NE(a, b);
  EXPECT_GE(a, 0);
  int ends = 0;
  audio.play(b, [&](bool) { ++ends; });
  // Closing drops the callback without calling it, so the finish that follows has nothing to
  // report.
  audio.close(b);
  audio.finish(b);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(audio.log, (Log{"open a.wav", "open b.wav", "play b.wav", "close b.wav"}));
}

// --- The media player -----------------------------------------------------------------------

class MediaPlayerTest : public ::testing::Test {
 protected:
  MediaPlayerTest() {
    player.FileName = "/data/wav/get.wav";
    player.OnNotify = [this](bool finished) { notices.push_back(finished); };
  }
  static constexpr int kHandle = 0;  // the player's file is the first the backend opens

  // Declared before the player, so it is destroyed after it: an open player closes its file
  // through the backend in its destructor.
  HeadlessAudio audio;
  MediaPlayer player{"MediaPlayer2", &audio};
  std::vector<bool> notices;
};

TEST_F(MediaPlayerTest, OpenPlayCloseReachTheBackend) {
  player.Open();
  EXPECT_TRUE(player.isOpen());
  EXPECT_TRUE(player.audible());
  player.Play();
  player.Close();
  EXPECT_FALSE(player.isOpen());
  EXPECT_FALSE(player.audible());
  EXPECT_EQ(audio.log, (Log{"open /data/wav/get.wav", "play /data/wav/get.wav", "close /data/wav/get.wav"}));
}

// The old handle must be closed before the new file opens, or it would stay open with nothing left
// to close it.
TEST_F(MediaPlayerTest, ReopeningClosesTheOldFileFirst) {
  player.Open();
  player.FileName = "/data/wav/zeno.wav";
  player.Open();
  EXPECT_EQ(audio.log, (Log{"open /data/wav/get.wav", "close /data/wav/get.wav", "open /data/wav/zeno.wav"}));
}

TEST_F(MediaPlayerTest, PlayBeforeOpenDoesNothing) {
  player.Play();
  player.Close();
  EXPECT_TRUE(audio.log.empty());
}

// Notify is good for one notice. Delivering it clears the flag, so the second play ends
// unreported.
TEST_F(MediaPlayerTest, NotifyCallsOnceForTheNextEnd) {
  player.Open();
  player.Notify = true;
  player.Play();
  audio.finish(kHandle);
  EXPECT_FALSE(player.Notify);
  player.Play();
  audio.finish(kHandle);  // Notify was not set again
  EXPECT_EQ(notices, std::vector<bool>{true});
}

// The flag is looked at when the play ends, not when it starts.
TEST_F(MediaPlayerTest, NotifySetDuringThePlayCountsForItsEnd) {
  player.Open();
  player.Play();
  player.Notify = true;
  audio.finish(kHandle);
  EXPECT_EQ(notices, std::vector<bool>{true});
}

TEST_F(MediaPlayerTest, TheEndOfAnEarlierPlayIsNotNoticed) {
  player.Open();
  player.Notify = true;
  player.Play();
  // That end arrives from inside this second call. It must not use up Notify, which is meant for
  // the play now starting.
  player.Play();  // the backend stops the first play, reporting its end
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(player.Notify);
  audio.finish(kHandle);
  EXPECT_EQ(notices, std::vector<bool>{true});
}

TEST_F(MediaPlayerTest, ClosingDropsThePendingNotice) {
  player.Open();
  player.Notify = true;
  player.Play();
  player.Close();
  audio.finish(kHandle);
  EXPECT_TRUE(notices.empty());
}

TEST_F(MediaPlayerTest, HandlerMayPlayAgainForTheNextNotice) {
  // Music loops this way: each end starts the next play and asks for its end too.
  player.OnNotify = [this](bool finished) {
    notices.push_back(finished);
    // Setting the flag here has to survive the handler's return, so the player can't clear it
    // afterwards. The play started here is the one the second finish ends.
    player.Notify = true;
    player.Play();
  };
  player.Open();
  player.Notify = true;
  player.Play();
  audio.finish(kHandle);
  audio.finish(kHandle);
  EXPECT_EQ(notices, (std::vector<bool>{true, true}));
  EXPECT_EQ(audio.log.size(), 4u);  // open and three plays
}

// A device may report an end late, or report a stop by itself; it keeps every play's notice
// for the test to deliver.
class LateAudio : public AudioBackend {
 public:
  // Handles count up from 0, so opening the same file again gives a new one.
  int open(const std::string&) override { return next++; }
  // Callbacks are kept in play order: ends.at(0) belongs to the first play, ends.at(1) to the
  // second.
  void play(int, std::function<void(bool)> onEnd) override { ends.push_back(std::move(onEnd)); }
  void close(int) override {}
  std::vector<std::function<void(bool)>> ends;
  int next = 0;
};

TEST(MediaPlayerNotice, AStopOfTheCurrentPlayIsReportedAsNotFinished) {
  LateAudio audio;
  MediaPlayer player("MediaPlayer5", &audio);
  std::vector<bool> notices;
  player.OnNotify = [&](bool finished) { notices.push_back(finished); };
  player.Open();
  player.Notify = true;
  player.Play();
  // This play is still the current one, so its notice goes through, carrying false.
  audio.ends.at(0)(false);
  EXPECT_EQ(notices, std::vector<bool>{false});
}

TEST(MediaPlayerNotice, ALateEndAfterCloseOrReopenIsNotNoticed) {
  LateAudio audio;
  MediaPlayer player("MediaPlayer5", &audio);
  int notices = 0;
  player.OnNotify = [&](bool) { ++notices; };
  player.Open();
  player.Notify = true;
  player.Play();
  player.Close();
  audio.ends.at(0)(true);
  EXPECT_EQ(notices, 0);

  player.Open();
  player.Play();
  // Notify is still set from the first play, since the dropped end didn't use it up. The second
  // play's end must be ignored because its file was reopened, even though the name is the same.
  player.Open();  // the same file again, its former play ending late
  audio.ends.at(1)(true);
  EXPECT_EQ(notices, 0);
  EXPECT_TRUE(player.Notify);
}

TEST(MediaPlayerLifetime, DestroyingAnOpenPlayerClosesItsFile) {
  HeadlessAudio audio;
  {
    MediaPlayer player("MediaPlayer1", &audio);
    player.FileName = "open.wav";
    player.Open();
  }
  EXPECT_EQ(audio.log, (Log{"open open.wav", "close open.wav"}));
}

// --- Silent players ---------------------------------------------------------------------------

TEST(SilentMediaPlayer, WithoutABackendItOpensButNeverSounds) {
  MediaPlayer player("MediaPlayer5", nullptr);
  int notices = 0;
  player.OnNotify = [&](bool) { ++notices; };
  player.Notify = true;
  player.FileName = "music.mid";
  player.Open();
  EXPECT_TRUE(player.isOpen());
  EXPECT_FALSE(player.audible());
  player.Play();
  player.Close();
  EXPECT_FALSE(player.isOpen());
  EXPECT_EQ(notices, 0);
}

// A backend that cannot open anything, counting what reaches it.
class NoDeviceAudio : public AudioBackend {
 public:
  // A negative handle means that the open failed.
  int open(const std::string&) override { ++opens; return -1; }
  void play(int, std::function<void(bool)>) override { ++plays; }
  void close(int) override { ++closes; }
  int opens = 0, plays = 0, closes = 0;
};

TEST(SilentMediaPlayer, AFileThatCannotBeOpenedIsNeverPlayedOrClosed) {
  NoDeviceAudio audio;
  {
    MediaPlayer player("MediaPlayer6", &audio);
    player.FileName = "missing.wav";
    player.Open();
    // The player counts as open but not audible. It must keep the -1 from reaching play or close,
    // also in its destructor, which runs before the counts are checked.
    EXPECT_TRUE(player.isOpen());
    EXPECT_FALSE(player.audible());
    player.Play();
  }
  EXPECT_EQ(audio.opens, 1);
  EXPECT_EQ(audio.plays, 0);
  EXPECT_EQ(audio.closes, 0);
}

}  // namespace
}  // namespace qp
