#pragma once
// The main window object: the whole game's state, its controls, timers and players.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/host.h"
#include "platform/media.h"
#include "platform/picture.h"
#include "platform/picture_list.h"
#include "platform/timer.h"
#include "state/about_form.h"
#include "state/mainform_list.h"
#include "state/monsters.h"
#include "state/ranking_form.h"
#include "state/save_folder_form.h"
#include "state/script.h"
#include "state/status.h"
#include "state/tower.h"

namespace q {

// The ten option bytes of the option file.
struct TOptionRecord {
  uint8_t PanelFontSize = 10;
  uint8_t MessageFontSize = 12;
  uint8_t ReservedByte = 0;
  uint8_t Speed = 35;
  uint8_t ControlMode = 0;  // 0 mouse, 1 keyboard
  uint8_t Prologue = 1;
  uint8_t BackgroundMusic = 1;
  uint8_t WavSoundOff = 0;
  uint8_t SpareBytes[2] = {0, 0};
};
static_assert(sizeof(TOptionRecord) == 10);

constexpr int kSnapshots = 6;
constexpr int kMoveLogSize = 90001;

// The controls of the main window, each a member by its own name.
struct MainForm : qp::Form {
  MainForm();
  // The icon of item slot k (0..14) in the item panel, three a row in slot order.
  qp::Image& itemIcon(int slot);
  // The four side panels: values, equipment and keys, items, the monster.
  void showSidePanels(bool visible);
#define QUELMIRA_CONTROL_MEMBER(kind, name) qp::kind name{#name};
  QUELMIRA_MAIN_CONTROLS(QUELMIRA_CONTROL_MEMBER)
#undef QUELMIRA_CONTROL_MEMBER
#define QUELMIRA_MENU_MEMBER(name, twin, parent) qp::MenuItem name{#name}, twin{#twin};
  QUELMIRA_MAIN_MENUS(QUELMIRA_MENU_MEMBER)
#undef QUELMIRA_MENU_MEMBER
};

// A picture's content: its number and its count of writes, which any write or swap changes.
struct PictureStamp {
  uint64_t id = 0, writes = 0;
  bool operator==(const PictureStamp&) const = default;
  static PictureStamp of(const qp::Picture& p) { return {p.id(), p.writes()}; }
};

class TQel3DKx {
 public:
  explicit TQel3DKx(qp::Host& host);
  TQel3DKx(const TQel3DKx&) = delete;
  TQel3DKx& operator=(const TQel3DKx&) = delete;

  qp::Host& host;
  MainForm form;
  TAboutBox AboutBox;  // created with the main window, shown modally by About
  TForm4 Form4;        // the save-folder dialog, likewise by Change Save Holder
  TForm2 Form2;        // the ranking window, by the Ranking menu and after a fairy's rating

  qp::Timer Timer1{"Timer1", 500}, Timer2{"Timer2", 500}, Timer3{"Timer3", 500}, Timer4{"Timer4", 500},
      Timer5{"Timer5", 500};
  qp::MediaPlayer MediaPlayer1, MediaPlayer2, MediaPlayer3, MediaPlayer4, MediaPlayer5, MediaPlayer6;

  // The game's tables.
  TStatusBlock Status{};
  TTower Tower{};
  TMonsterTable MonsterTable = kInitialMonsters;
  ScriptStack Script;
  std::array<TStatusBlock, kSnapshots> StatusSnapshots{};
  std::array<TTower, kSnapshots> TowerSnapshots{};
  std::array<int8_t, kMoveLogSize> MoveLog{};
  TOptionRecord Options;

  // The settings file as the hidden memo Memo12 holds it: save folder, data folder, font, language.
  std::string saveFolder() const { return settingsLine(0); }
  std::string dataFolder() const { return settingsLine(1); }
  std::string settingsLine(size_t i) const;
  std::string dataPath(const std::string& literal) const;  // data folder + "\data\..." literal
  std::string savePath(const std::string& literal) const;
  int16_t Language = 0;  // 0 Japanese, any other value English
  std::string FontDialogName = "Verdana";  // the font the font dialog holds
  std::string CurrentFilePath;  // the save file being read or written
  // Writes the running game to the backup slot, saying so when it cannot: the save files' code
  // sits above the fairy, which needs it, and sets this with the handlers. False: not written.
  std::function<bool()> BackupWriter;

  // Work state of the window.
  int32_t KeyPanelShown = 0, ShownFrame = 1, HeroCell = 0, StatusCode = 0, MoveDirection = 1;
  int32_t DialogState = 0, DialogPending = 0, TargetCell = 0, MonsterKind = -1, MonsterLife = 0;
  int32_t Price = 0, DealIndex = 0, DealTalkIndex = 0, HintNumber = 0, YesNoContext = 0, StoryNumber = 0;
  int32_t PendingItem = 0, ItemCursor = 0, ItemCursorMode = 0;
  // The monster list: the kinds of its rows 1..7 in row order, and its next free row (8: full).
  std::array<uint8_t, 7> MonsterListKinds{};
  int32_t MonsterListRow = 1;
  std::string StatusText;

  // Battle registers. Counts and damage are 64-bit so that later-lap fights cannot wrap.
  int64_t RoundLife = 0;
  std::string MonsterName, ForecastText;

  // Drawing registers and work pictures of the floor picture.
  int32_t DrawX = 0, DrawY = 0, ImageIndex = 0, MaskIndex = 0, FrameOffset = 0;
  int64_t BlockMode = 0, ImageSet = 0;  // also a battle's expected damage and blow count
  int32_t DrawCell = 0, DrawCode = 0, ScratchA = 0, ScratchB = 0;
  qp::Rect PlaceRect, PieceRect;
  static constexpr int ViewLeft = 40, ViewTop = 0;
  qp::Picture FrameA, FrameB, BackFrameA, BackFrameB, FloorLayer, BlockBitmap, ImageBitmap, MaskBitmap;
  // The window's picture as it was with the other frame shown, kept by presentView so that the two
  // frames shown in turn each cost only what was drawn in them since.
  struct OtherPresented {
    qp::Picture client;
    const qp::Picture* frame = nullptr;  // the frame it shows; none when it is out of date
    const qp::Picture* shown = nullptr;  // the frame the window's picture shows
    uint64_t clientWrites = 0;           // the window's picture's writes after the last presenting
  } Presented;
  // What the side panels last drew and left in the work pictures (view/panels.cpp): a picture
  // whose content and inputs are as they were then is not drawn again.
  struct PanelsDrawn {
    using Stamp = PictureStamp;
    std::array<Stamp, 3> lists{};     // ImageList1, ImageList2 and ImageList3 as the pictures took them
    std::array<Stamp, 17> icons{};    // the fifteen item icons, the sword's and the shield's
    std::array<int, 17> iconShows{};  // held (1) or not, the equipment's picture
    Stamp keys;                       // the key panel
    std::array<int8_t, 24> keySlots{};
    // The work pictures as left, and what they show: the last icon, the last held item (or -1),
    // the mask's item or equipment picture, the key slots.
    Stamp block, image, mask, keysImage;
    int blockShows = -1, imageShows = -2, maskShows = -1;
    std::array<int8_t, 24> keysImageSlots{};
    std::string text;  // a line being put together
  } PanelsShown;
  // The hero's last walking strip in BlockBitmap (view/hero.cpp): the back frame's strip but for
  // his box, so that the next one need only lay the back frame over that box and him anew.
  struct StripDrawn {
    PictureStamp block, back;
    qp::Rect strip, walker;  // in the frames; his box in the strip
  } HeroStrip;
  // The same of a monster's slide (view/monster_step.cpp), kept for one slide: the back frame's
  // strip as the slide lays it but for the walker's box.
  StripDrawn MonsterStrip;
  // Cut from the sprite sheets at start-up: sprites, key icons, masks, big pieces, the wall block.
  qp::PictureList ImageList1, ImageList2, ImageList3, ImageList4, ImageList5;

  // The current floor's record (held turned by Rotation).
  TFloorRecord& floorRecord() { return Tower[static_cast<size_t>(Status.Floor)]; }
  uint8_t* cells() { return floorRecord().Cells; }

  // Sound and music follow the menu check marks.
  bool soundOn() const { return form.wavon1.Checked; }
  bool musicOn() const { return form.BGMON1.Checked; }
  bool mouseMode() const { return !form.MouseControl1.Enabled; }
  bool inPlayback() const { return Status.PlaybackSegment != 0; }

  // A status-line text of its own (status code 1).
  void setStatusText(std::string text) {
    StatusCode = 1;
    StatusText = std::move(text);
  }
};

// The turn buttons of the current lap, and those of the other lap.
// The picture file `literal` of the data folder into an image control; a missing file leaves it.
void loadImage(TQel3DKx& g, qp::Image& image, const std::string& literal);

qp::BitBtn& turnRight(TQel3DKx& g);
qp::BitBtn& turnLeft(TQel3DKx& g);

}  // namespace q
