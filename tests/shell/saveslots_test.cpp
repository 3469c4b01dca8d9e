// The save slots: the Save, Load and New game commands, and what a damaged file leaves.
#include <gtest/gtest.h>

#include "save_fixture.h"
#include "script/newgame.h"
#include "shell/playback.h"
#include "state/catalogue.h"
#include "state/movelog.h"
#include "state/script.h"
#include "view/door.h"

using namespace q;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> withLoadFailed(std::vector<uint8_t> b, int32_t value) {
  setWordAt(b, TSaveFile::kStatusAt + 4 * 176, value);
  return b;
}

TEST_F(SaveTest, SaveAsksOnlyBeforeOverwriting) {
  const struct {
    const char* name;
    bool exists;
    const char* answer;
    bool written;
  } cases[] = {
      {"a new slot", false, "", true},
      {"an existing slot, Yes", true, "yes", true},
      {"an existing slot, No", true, "no", false},
  };
  for (const auto& c : cases) {
    fs::remove(slot(3));
    if (c.exists) write(slot(3), {1, 2, 3});
    loadItem(g.form, 3).setEnabledBoth(c.exists);
    host.shown.clear();
    if (*c.answer) host.answers.push_back(c.answer);
    g.StatusCode = 0;
    g.Status.Gold = 4321;
    saveClick(g, 3);
    EXPECT_EQ(host.shown, c.exists ? std::vector<std::string>{msg(g, 378)} : std::vector<std::string>{}) << c.name;
    EXPECT_EQ(read(slot(3)) == encodeSaveBlocks(g), c.written) << c.name;
    if (!c.written) {
      EXPECT_EQ(read(slot(3)), (std::vector<uint8_t>{1, 2, 3})) << c.name;
    }
    EXPECT_EQ(g.StatusCode, c.written ? 134 : 0) << c.name;
    if (c.written) {
      EXPECT_EQ(g.form.Edit8.Text, msg(g, 261)) << c.name;
    }
    EXPECT_EQ(g.form.Save31.Checked && g.form.Save31p.Checked, c.written) << c.name;
    EXPECT_EQ(loadItem(g.form, 3).Enabled && g.form.Load31p.Enabled && g.form.n31p.Enabled, c.exists || c.written)
        << c.name;
    EXPECT_FALSE(locked()) << c.name;
    g.form.Save31.setCheckedBoth(false);
  }
}

TEST_F(SaveTest, SavedGameLoadsBackAsItWas) {
  g.Status.Gold = 77;
  g.Status.MoveLogLast = 2;
  g.MoveLog[2] = acStepLeft;
  g.Status.CheckpointLast = 1;
  g.StatusSnapshots[1].Floor = 10;
  g.TowerSnapshots[1][10].Cells[5] = ccFairy;
  g.cells()[5] = ccYellowKey;
  g.Status.MusicTrack = 7;
  const std::vector<uint8_t> b = saved(2);
  // The game goes on, then the slot is loaded.
  g.Status.Gold = 1;
  g.Status.Floor = 3;
  g.MoveLog[2] = acStepUp;
  g.Tower[1].Cells[5] = ccFloor;
  host.shown.clear();
  loadClick(g, 2);
  EXPECT_EQ(encodeSaveBlocks(g), b);
  EXPECT_EQ(read(slot(0)).size(), TSaveFile::kSize) << "the game it replaced is in the backup";
  EXPECT_EQ(wordAt(read(slot(0)), TSaveFile::kStatusAt + 4 * 3), 1);
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(g.StatusCode, 133);
  EXPECT_EQ(g.form.Edit8.Text, msg(g, 260));
  EXPECT_TRUE(g.form.Load21.Checked && g.form.Load21p.Checked);
  EXPECT_FALSE(locked());
  EXPECT_EQ(g.Status.MapChanged, 0);
}

// A tower that no longer matches its area sums is loaded; MapChanged stays with the game, and a
// save of it still loads.
TEST_F(SaveTest, ChangedTowerLoadsWithMapChanged) {
  const std::vector<uint8_t> b = saved(1);
  const struct {
    int floor, byte;
    int32_t mapChanged;
  } cases[] = {{0, 0, 1}, {9, 122, 1}, {10, 0, 1}, {49, 122, 1}, {50, 0, 0}, {50, 122, 0}};
  for (const auto& c : cases) {
    std::vector<uint8_t> changed = b;
    changed[TSaveFile::kTowerAt + 123 * static_cast<size_t>(c.floor) + static_cast<size_t>(c.byte)] ^= 1;
    write(slot(4), changed);
    loadClick(g, 4);
    EXPECT_EQ(g.Status.LoadFailed, 0) << c.floor;
    EXPECT_EQ(g.Status.MapChanged, c.mapChanged) << "floor " << c.floor << " byte " << c.byte;
  }
  // The last loaded game has MapChanged = 0; change it and keep it changed through a save.
  write(slot(4), [&] {
    std::vector<uint8_t> changed = b;
    changed[TSaveFile::kTowerAt + 123] ^= 1;
    return changed;
  }());
  loadClick(g, 4);
  ASSERT_EQ(g.Status.MapChanged, 1);
  const int32_t frozen = g.Status.AreaTotal;
  host.answers.push_back("yes");
  saveClick(g, 4);
  EXPECT_EQ(g.Status.AreaTotal, frozen) << "the area sums stay frozen";
  loadClick(g, 4);
  EXPECT_EQ(g.Status.LoadFailed, 0);
  EXPECT_EQ(g.Status.MapChanged, 1);
}

// Each damaged file is refused with item 376 and leaves the running game exactly as it was:
// its tables, the interface, the music and the check marks.
TEST_F(SaveTest, DamagedFileIsRefusedAndTheGameStays) {
  const std::vector<uint8_t> good = saved(1);
  auto word = [&](int index, int32_t by) {
    std::vector<uint8_t> b = good;
    const size_t at = TSaveFile::kStatusAt + 4 * static_cast<size_t>(index);
    setWordAt(b, at, wordAt(b, at) + by);
    return b;
  };
  auto sized = [&](size_t n) {
    std::vector<uint8_t> b = good;
    b.resize(n, 0);
    return b;
  };
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    bool folder;  // a folder in the slot's place
  } cases[] = {
      {"VersionMarker off by one", word(157, 1), false},
      {"StatusSum off by one", word(164, 1), false},
      {"StatusAltSum off by one", word(165, -1), false},
      {"Gold changed", word(3, 100), false},
      {"MoveLogLast past 90,000", word(171, 90002), false},
      {"CheckpointLast past 5", word(180, 6), false},
      {"CheckpointLogIndex[3] negative", word(183, -1), false},
      {"PlaybackSegment set", word(173, 2), false},
      {"PlaybackLock set", word(175, 1), false},
      {"a byte short", sized(TSaveFile::kSize - 1), false},
      {"only the first two blocks", sized(TSaveFile::kStatusAt + 804), false},
      {"a byte long", sized(TSaveFile::kSize + 1), false},
      {"empty", {}, false},
      {"a folder", {}, true},
  };
  g.Status.Gold = 555;  // the running game differs from the slot's
  g.form.BGMON1.setCheckedBoth(true);
  g.MediaPlayer5.FileName = "track.mid";
  g.MediaPlayer5.Open();
  g.form.Load81.setCheckedBoth(true);
  g.form.N41.setCheckedBoth(true);
  for (const auto& c : cases) {
    fs::remove_all(slot(5));
    if (c.folder) fs::create_directories(slot(5) / "inside");
    else write(slot(5), c.bytes);
    g.Status.LoadFailed = 0;
    const std::vector<uint8_t> before = encodeSaveBlocks(g);
    const std::vector<bool> lock = lockNow();
    host.shown.clear();
    g.StatusCode = 0;
    loadClick(g, 5);
    EXPECT_EQ(host.shown, std::vector<std::string>{msg(g, 376)}) << c.name;
    EXPECT_EQ(encodeSaveBlocks(g), withLoadFailed(before, 1)) << c.name;
    EXPECT_EQ(lockNow(), lock) << c.name;
    EXPECT_TRUE(g.MediaPlayer5.isOpen()) << c.name << ": the music plays on";
    EXPECT_TRUE(g.form.Load81.Checked && !g.form.Load51.Checked && g.form.N41.Checked) << c.name;
    EXPECT_EQ(g.StatusCode, 0) << c.name;
  }
  fs::remove_all(slot(5));
  host.shown.clear();
  loadClick(g, 5);
  EXPECT_EQ(host.shown, std::vector<std::string>{msg(g, 376)}) << "a slot deleted since start-up";
}

// The refused file does not bring back the backup: what the slot-0 file holds is not the game.
TEST_F(SaveTest, RefusalLeavesTheBackupUnread) {
  g.Status.Gold = 10;
  write(slot(0), encodeSaveBlocks(g));
  g.Status.Gold = 20;
  write(slot(6), {});
  g.CurrentFilePath = slot(6).string();
  EXPECT_FALSE(loadwork(g));
  EXPECT_EQ(g.Status.Gold, 20);
  EXPECT_EQ(g.Status.LoadFailed, 1);
}

TEST_F(SaveTest, LoadedFileClearsLoadFailed) {
  g.Status.LoadFailed = 1;  // a refused load before this save
  saved(1);
  loadClick(g, 1);
  EXPECT_EQ(g.Status.LoadFailed, 0);
}

// A playback starts with PlaybackSegment set: the file's own 0 gives way to 1, nothing is
// refreshed, and a refusal names the playback.
TEST_F(SaveTest, PlaybackStartKeepsItsSegment) {
  const std::vector<uint8_t> good = saved(1);
  g.Status.PlaybackSegment = 1;
  g.StatusCode = 0;
  EXPECT_TRUE(loadSaveBytes(g, good));
  EXPECT_EQ(g.Status.PlaybackSegment, 1);
  EXPECT_EQ(g.StatusCode, 0);
  host.shown.clear();
  EXPECT_FALSE(loadSaveBytes(g, std::span(good).first(100)));
  EXPECT_EQ(host.shown, std::vector<std::string>{msg(g, 377)});
  EXPECT_EQ(g.Status.PlaybackSegment, 1);
  EXPECT_EQ(g.Status.LoadFailed, 1);
}

TEST_F(SaveTest, LoadWithoutItsBackupChangesNothingAndUnlocks) {
  saved(1);
  g.form.Memo12.Lines[0] = (folder / "gone").string();  // a save folder that is not there
  g.Status.Gold = 99;
  const std::vector<uint8_t> before = encodeSaveBlocks(g);
  host.shown.clear();
  loadClick(g, 1);
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_NE(host.shown[0].find("savekx0.dat"), std::string::npos) << host.shown[0];
  EXPECT_EQ(encodeSaveBlocks(g), before);
  EXPECT_FALSE(locked());
}

// A write that fails keeps the slot's old file, says so, and reports no save.
TEST_F(SaveTest, FailedSaveKeepsTheOldFile) {
  const struct {
    const char* name;
    bool oldFile;
  } cases[] = {{"over an old file", true}, {"a folder in the slot's place", false}};
  for (const auto& c : cases) {
    fs::remove_all(slot(7));
    fs::remove_all(folder / "savekx7.dat.new");
    if (c.oldFile) {
      write(slot(7), {9, 9});
      fs::create_directories(folder / "savekx7.dat.new");  // where the new file would be written
      host.answers.push_back("yes");
    } else {
      fs::create_directories(slot(7) / "inside");
    }
    host.shown.clear();
    g.StatusCode = 0;
    saveClick(g, 7);
    ASSERT_FALSE(host.shown.empty()) << c.name;
    EXPECT_NE(host.shown.back().find("savekx7.dat"), std::string::npos) << c.name;
    if (c.oldFile) {
      EXPECT_EQ(read(slot(7)), (std::vector<uint8_t>{9, 9})) << c.name;
    } else {
      EXPECT_TRUE(fs::is_directory(slot(7) / "inside")) << c.name;
    }
    EXPECT_EQ(g.StatusCode, 0) << c.name;
    EXPECT_FALSE(g.form.Save71.Checked) << c.name;
    EXPECT_FALSE(locked()) << c.name;
  }
  EXPECT_FALSE(fs::exists(folder / "savekx7.dat.new")) << "no half-written file is left";
}

// A refused load during the prologue lets it run on; a game played back to its end can neither
// be saved nor lose that by a refused load.
TEST_F(SaveTest, RefusalKeepsThePrologueAndAnEndedPlayback) {
  saved(3);
  write(slot(2), {1});
  g.Timer4.setEnabled(true);
  loadClick(g, 2);
  EXPECT_TRUE(g.Timer4.enabled());
  g.Timer4.setEnabled(false);

  // The playback has ended: Ranking, Load and Options are back, the rest stays locked.
  g.Status.PlaybackLock = 1;
  itemdel(g);
  for (qp::MenuItem* m : {&g.form.HighScore1, &g.form.GameLoad1, &g.form.Option1}) m->setEnabledBoth(true);
  const std::vector<bool> lock = lockNow();
  loadClick(g, 2);
  EXPECT_EQ(lockNow(), lock);
  EXPECT_FALSE(g.form.Image6.Enabled) << "the orb's icon stays locked";
  itemlive(g);  // as the options unlock
  EXPECT_FALSE(g.form.GameSave1.Enabled) << "an ended playback is not saved";
  EXPECT_EQ(g.Status.PlaybackLock, 1);
  fs::remove(slot(4));
  saveClick(g, 4);
  EXPECT_FALSE(fs::exists(slot(4)));
  loadClick(g, 3);
  EXPECT_EQ(g.Status.PlaybackLock, 0);
  EXPECT_TRUE(g.form.GameSave1.Enabled);
}

// A reset in the middle of a door's frames gives the interpreter its pace back.
TEST_F(SaveTest, ResetRestoresThePace) {
  g.Tower[2].Cells[67] = ccFloor;  // a game that can be played back
  g.StatusSnapshots[0] = g.Status;
  g.TowerSnapshots[0] = g.Tower;
  const std::vector<uint8_t> good = saved(1);
  for (const char* command : {"new game", "load", "play"}) {
    g.Script.push(skDoorFrame, 93, 1);
    doorstackin(g);
    g.Timer2.setEnabled(true);
    host.advance(g.Timer2.interval());
    ASSERT_EQ(g.Timer2.interval(), 10) << command;
    if (command[0] == 'n') GameStart1Click(g);
    else if (command[0] == 'l') loadClick(g, 1);
    else playClick(g, 1);
    // In a playback the interpreter runs at two thirds of the idle clock's pace.
    EXPECT_EQ(g.Timer2.interval(), g.Options.Speed * 6 * (command[0] == 'p' ? 2 : 3) / 3) << command;
    EXPECT_EQ(g.Script.top, 0) << command;
    g.Timer2.setEnabled(false);
  }
}

TEST_F(SaveTest, NewGameEndsPlaybackAndLap) {
  g.Status.Lap = 29;
  g.Status.Continue = 1;
  g.Status.PlaybackSegment = 2;
  g.Status.PlaybackLock = 1;
  g.Timer4.setEnabled(true);
  g.form.N71.setCheckedBoth(true);
  GameStart1Click(g);
  EXPECT_EQ(g.Status.Lap, 0);
  EXPECT_EQ(g.Status.Continue, 0);
  EXPECT_EQ(g.Status.PlaybackSegment, 0);
  EXPECT_EQ(g.Status.PlaybackLock, 0);
  EXPECT_FALSE(g.Timer4.enabled());
  EXPECT_FALSE(g.form.N71.Checked || g.form.n71p.Checked);
  EXPECT_EQ(g.Status.Life, 1000);
}

// New game, Load and Play end a running prologue, and its picture sizes itself no more: the
// ending's close-up later fills the picture area whatever its file's size.
TEST_F(SaveTest, NewGameLoadAndPlayEndThePrologueAndItsSelfSizing) {
  saved(1);
  g.form.Memo12.Lines[1] = QUELMIRA_INSTALL_DIR;
  qp::Image& picture = g.form.Image23;
  for (const std::string command : {"new game", "load", "play"}) {
    g.ImageSet = 0;
    g.Timer4.setInterval(500);
    g.Timer4.setEnabled(true);
    host.advance(500 + 350);
    ASSERT_EQ(g.ImageSet, 2) << command;
    ASSERT_TRUE(picture.AutoSize) << command;
    if (command == "new game") {
      GameStart1Click(g);
    } else if (command == "load") {
      loadClick(g, 1);
    } else {
      g.Status.PlaybackSegment = 1;
      g.CurrentFilePath = slot(1).string();
      ASSERT_TRUE(loadwork(g)) << command;
      g.Status.PlaybackSegment = 0;
    }
    EXPECT_FALSE(g.Timer4.enabled()) << command;
    EXPECT_FALSE(picture.AutoSize) << command;
    const int64_t steps = g.ImageSet;
    host.advance(10000);
    EXPECT_EQ(g.ImageSet, steps) << command << ": no more of the prologue";
    EXPECT_FALSE(g.Timer4.enabled()) << command;
    picture.setBounds(0, 0, 800, 446);
    loadImage(g, picture, "\\data2\\End26c.bmp");
    ASSERT_EQ(picture.Picture.height(), 448) << command;
    EXPECT_EQ(picture.Height, 446) << command;
  }
}

// The music after a load: the piece the game was saved with, or its floor's when it had none.
TEST_F(SaveTest, ALoadPlaysThePieceItsGameWasSavedWith) {
  g.form.Memo12.Lines[1] = "/inst";
  g.form.BGMON1.setCheckedBoth(true);
  const struct {
    const char* state;
    int floor, saved, track;
    const char* file;
  } cases[] = {
      {"floor 12, no piece", 12, 0, 6, "b_058xgw"},
      {"floor 44, no piece", 44, 0, 22, "B_095xgw"},
      {"floor 0, no piece", 0, 0, 21, "A_027xgw"},
      {"floor 50, no piece", 50, 0, 10, "b_018xgw"},
      {"floor 25 with its own piece", 25, 17, 17, "b_110xgw"},
      {"the guard trap of floor 10", 10, 15, 15, "a_005xgw"},
      {"the hero's death", 33, 14, 14, "a_046xgw"},
      {"the ending's final picture", 50, 20, 20, "b_014xgw"},
  };
  for (const auto& c : cases) {
    g.Status.Floor = c.floor;
    g.Status.MusicTrack = c.saved;
    fs::remove(slot(2));
    saveClick(g, 2);
    g.Status.Floor = 1;
    g.Status.MusicTrack = 5;
    loadClick(g, 2);
    EXPECT_EQ(g.Status.MusicTrack, c.track) << c.state;
    EXPECT_EQ(host.headlessAudio().log.back(), std::string("play /inst/midi/") + c.file + ".mid") << c.state;
  }
}

// The menu items reach the commands.
TEST_F(SaveTest, MenuItemsAndTwinsSaveAndLoad) {
  g.form.Save41p.click();
  EXPECT_TRUE(fs::exists(slot(4)));
  g.Status.Gold = 3;
  g.form.Load41.click();
  EXPECT_EQ(g.Status.Gold, 0);
  g.Status.Gold = 3;
  g.form.GameStart1p.click();
  EXPECT_EQ(g.Status.Gold, 0);
}

}  // namespace
