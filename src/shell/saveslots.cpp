#include "shell/saveslots.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/filesystem.h"
#include "platform/host.h"
#include "script/newgame.h"
#include "shell/prologue.h"
#include "shell/savefile.h"
#include "state/catalogue.h"
#include "state/sound.h"
#include "state/uilock.h"
#include "view/panels.h"

namespace q {

namespace fs = std::filesystem;

namespace {

constexpr int kLoadedTheGame = 133;  // item 260 "Loaded the Game."
constexpr int kSavedTheGame = 134;   // item 261 "Saved the Game."
constexpr int kCannotUse = 376, kCannotPlay = 377, kOverwrite = 378;

// The whole file, one byte more than a save holds so that a longer file shows; false when it
// cannot be read (missing, a folder in its place).
bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
  return qp::readFileHead(path, TSaveFile::kSize + 1, bytes);
}

// Put in place only once every byte is out, so that a write that fails (a full disk, a folder in
// the slot's place) keeps the file there was.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  return !qp::replaceFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// A save file's bytes and its tables, kept from one load or save to the next: fresh ones each
// time cost their pages again.
std::vector<uint8_t>& fileBytes() {
  static std::vector<uint8_t> bytes;
  return bytes;
}
TSaveImage& fileImage() {
  static TSaveImage image;
  return image;
}
const std::vector<uint8_t>& encoded(const TQel3DKx& g) {
  encodeSaveBlocks(g, fileBytes());
  return fileBytes();
}

void cannotWrite(TQel3DKx& g, const std::string& path) {
  g.host.messageBox("Cannot write " + path, "", qp::BoxIcon::Error);
}

void checkOnly(TQel3DKx& g, qp::MenuItem& (*item)(MainForm&, int), int slot) {
  for (int n = 1; n <= 8; ++n) item(g.form, n).setCheckedBoth(n == slot);
}

// Leaves the interface as the command found it, unless the command reached its own unlock.
class LockKept {
 public:
  explicit LockKept(TQel3DKx& g) : g_(g), found_(currentLock(g)) {}
  LockKept(const LockKept&) = delete;
  LockKept& operator=(const LockKept&) = delete;
  ~LockKept() {
    if (!unlocked_) restoreLock(g_, found_);
  }
  void unlock() {
    itemlive(g_);
    unlocked_ = true;
  }

 private:
  TQel3DKx& g_;
  TUiLock found_;
  bool unlocked_ = false;
};

// The accepted file becomes the running game.
void take(TQel3DKx& g, const TSaveImage& image, bool playbackStart) {
  const bool mapChanged = !areaSumsMatch(image.Status, image.Tower);
  if (g.musicOn()) g.MediaPlayer5.Close();
  uncheckPlayItems(g);
  stopPrologue(g);  // the prologue gives way to the game loaded
  takeSaveImage(g, image);
  TStatusBlock& s = g.Status;
  if (mapChanged) s.MapChanged = 1;
  s.LoadFailed = 0;
  if (playbackStart) {
    s.PlaybackSegment = 1;
    return;
  }
  syokidata2(g);
  g.StatusCode = kLoadedTheGame;
  disp(g);
}

}  // namespace

std::string slotFileName(int slot) { return "\\savekx" + std::to_string(slot) + ".dat"; }

qp::MenuItem& loadItem(MainForm& f, int slot) {
  qp::MenuItem* const items[8] = {&f.Load11, &f.Load21, &f.Load31, &f.Load41,
                                  &f.Load51, &f.Load61, &f.Load71, &f.Load81};
  return *items[slot - 1];
}

qp::MenuItem& saveItem(MainForm& f, int slot) {
  qp::MenuItem* const items[8] = {&f.Save11, &f.Save21, &f.Save31, &f.Save41,
                                  &f.Save51, &f.Save61, &f.Save71, &f.Save81};
  return *items[slot - 1];
}

qp::MenuItem& playItem(MainForm& f, int slot) {
  qp::MenuItem* const items[8] = {&f.N110, &f.N24, &f.N31, &f.N41, &f.N51, &f.N61, &f.N71, &f.N81};
  return *items[slot - 1];
}

void enableFoundSlots(TQel3DKx& g) {
  for (int n = 1; n <= 8; ++n) {
    std::error_code ec;
    const bool found = fs::exists(g.savePath(slotFileName(n)), ec);
    loadItem(g.form, n).setEnabledBoth(found);
    playItem(g.form, n).setEnabledBoth(found);
  }
}

void uncheckPlayItems(TQel3DKx& g) {
  for (int n = 1; n <= 8; ++n) playItem(g.form, n).setCheckedBoth(false);
}

bool backupWrite(TQel3DKx& g) { return writeFile(g.savePath(slotFileName(0)), encoded(g)); }

bool backupWriteOrSay(TQel3DKx& g) {
  if (backupWrite(g)) return true;
  cannotWrite(g, g.savePath(slotFileName(0)));
  return false;
}

bool loadSaveBytes(TQel3DKx& g, std::span<const uint8_t> bytes) {
  TStatusBlock& s = g.Status;
  const bool playbackStart = s.PlaybackSegment != 0;
  TSaveImage& image = fileImage();
  if (decodeSaveImage(bytes, image) && judgeSaveImage(image) == TSaveFault::None) {
    take(g, image, playbackStart);
    return true;
  }
  // Refused: the running game was never touched.
  g.CurrentFilePath = g.savePath(slotFileName(0));
  s.LoadFailed = 1;
  g.host.messageBox(msg(g, playbackStart ? kCannotPlay : kCannotUse), "", qp::BoxIcon::None);
  return false;
}

bool loadwork(TQel3DKx& g) {
  std::vector<uint8_t>& bytes = fileBytes();
  if (!readFile(g.CurrentFilePath, bytes)) bytes.clear();
  return loadSaveBytes(g, bytes);
}

bool savework(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  // A game being played back, or played back to its end, is not the player's to save.
  if (s.PlaybackSegment != 0 || s.PlaybackLock != 0) return false;
  const TStatusSums sums = statusSums(s);
  s.StatusSum = sums.sum;
  s.StatusAltSum = sums.alt;
  for (int k = 0; k <= std::min(s.CheckpointLast, kSnapshots - 1); ++k) {
    TStatusBlock& snapshot = g.StatusSnapshots[static_cast<size_t>(k)];
    const TStatusSums own = statusSums(snapshot);
    snapshot.StatusSum = own.sum;
    snapshot.StatusAltSum = own.alt;
  }
  if (s.MapChanged == 0) {
    const std::array<int32_t, 5> areas = areaSums(g.Tower);
    s.AreaTotal = 0;
    for (int a = 0; a < 5; ++a) {
      s.AreaSums[a] = areas[static_cast<size_t>(a)];
      s.AreaTotal += areas[static_cast<size_t>(a)];
    }
  }
  std::error_code ec;
  if (fs::is_regular_file(g.CurrentFilePath, ec) &&
      g.host.yesNo(msg(g, kOverwrite), "", qp::BoxIcon::Information) != qp::ModalResult::Yes)
    return false;
  if (!writeFile(g.CurrentFilePath, encoded(g))) {
    cannotWrite(g, g.CurrentFilePath);
    return false;
  }
  g.StatusCode = kSavedTheGame;
  disp(g);
  return true;
}

void GameStart1Click(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  stopPrologue(g);
  s.Lap = 0;
  s.Continue = 0;
  s.PlaybackSegment = 0;
  s.PlaybackLock = 0;
  uncheckPlayItems(g);
  gameover(g);
}

void loadClick(TQel3DKx& g, int slot) {
  TStatusBlock& s = g.Status;
  LockKept lock(g);
  itemdel(g);
  if (!backupWriteOrSay(g)) return;
  g.CurrentFilePath = g.savePath(slotFileName(slot));
  // A Load ends any playback; the file's own words are 0, and a refused file ends nothing.
  const int32_t segment = s.PlaybackSegment, playbackLock = s.PlaybackLock;
  s.PlaybackSegment = 0;
  s.PlaybackLock = 0;
  if (!loadwork(g)) {
    s.PlaybackSegment = segment;
    s.PlaybackLock = playbackLock;
    return;
  }
  checkOnly(g, loadItem, slot);
  lock.unlock();
  if (!g.Timer1.enabled()) g.Timer1.setEnabled(true);
  if (s.MusicTrack == 0 && g.musicOn()) soundcheck(g);
  if (g.musicOn()) soundplay(g);
}

void saveClick(TQel3DKx& g, int slot) {
  LockKept lock(g);
  itemdel(g);
  g.CurrentFilePath = g.savePath(slotFileName(slot));
  if (savework(g)) {
    checkOnly(g, saveItem, slot);
    loadItem(g.form, slot).setEnabledBoth(true);
    playItem(g.form, slot).setEnabledBoth(true);
  }
  lock.unlock();
}

}  // namespace q
