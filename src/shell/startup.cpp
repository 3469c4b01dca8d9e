/*
 * Prepares the main window for play and, at the end, releases the pictures and quits. The settings
 * come first: their lines go into Memo12, and the language and data folder found there decide
 * which texts and pictures follow. A settings file that cannot be used is replaced by lines built
 * from the current folder. Start values, pictures, captions and options come next, and the
 * prologue's check mark then decides between starting Timer4 and unlocking the controls.
 */
#include "shell/startup.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/filesystem.h"
#include "script/newgame.h"
#include "shell/about_box.h"
#include "shell/handlers.h"
#include "shell/layout.h"
#include "shell/options.h"
#include "shell/saveslots.h"
#include "state/catalogue.h"
#include "state/uilock.h"
#include "view/floor_picture.h"

namespace q {

namespace fs = std::filesystem;

namespace {

const char* const kJapaneseFont = "ＭＳ Ｐゴシック";
const char* const kEnglishFont = "Verdana";

// The error code overload makes a path that cannot be examined count as absent instead of
// throwing.
bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::string currentDirectory() {
  std::error_code ec;
  return fs::current_path(ec).string();
}

// strtol must stop at the closing null: "1" passes, "1a" stops at the a and fails. Leading blanks
// and a sign pass too, so " -1" counts as a number.
bool isWholeNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtol(s.c_str(), &end, 10);
  return *end == '\0';
}

// Captions and hints of the menus and controls (the pop-up items copy their main twins).
void captions(TQel3DKx& g) {
  MainForm& f = g.form;
  struct Item {
    qp::MenuItem* item;
    int text;
    const char* shortcut;
  };
  const Item items[] = {
      {&f.Game1, 314, "Ctrl+G"}, {&f.GameStart1, 315, "F2"},  {&f.GameQuit1, 316, "F9"},
      {&f.HighScore1, 317, ""},  {&f.GameLoad1, 318, ""},     {&f.GameSave1, 319, ""},
      {&f.N22, 348, ""},         {&f.Exit1, 320, ""},         {&f.Option1, 329, "Ctrl+O"},
      {&f.MouseControl1, 330, ""}, {&f.KeyboardControl1, 331, ""}, {&f.SpeedControl1, 332, ""},
      {&f.High1, 340, ""},       {&f.Low1, 341, ""},          {&f.K5, 333, ""},
      {&f.wavon1, 334, ""},      {&f.BGMON1, 335, ""},        {&f.font2, 336, ""},
      {&f.N4, 347, ""},          {&f.Large1, 342, ""},        {&f.Small1, 343, ""},
      {&f.K6, 337, ""},          {&f.OptionSave1, 338, ""},   {&f.NormalOption1, 339, ""},
      {&f.Help1, 344, "Ctrl+H"}, {&f.Help2, 345, "F1"},       {&f.About1, 346, ""},
  };
  for (const Item& i : items) {
    i.item->Caption = msg(g, i.text);
    i.item->ShortCut = i.shortcut;
  }
  qp::MenuItem* loads[8] = {&f.Load11, &f.Load21, &f.Load31, &f.Load41, &f.Load51, &f.Load61, &f.Load71, &f.Load81};
  qp::MenuItem* saves[8] = {&f.Save11, &f.Save21, &f.Save31, &f.Save41, &f.Save51, &f.Save61, &f.Save71, &f.Save81};
  qp::MenuItem* plays[8] = {&f.N110, &f.N24, &f.N31, &f.N41, &f.N51, &f.N61, &f.N71, &f.N81};
  // The three menus share one text per slot: n = 0 takes item 321, n = 7 takes 328.
  for (int n = 0; n < 8; ++n)
    for (qp::MenuItem* m : {loads[n], saves[n], plays[n]}) m->Caption = msg(g, 321 + n);
  // Runs after the loops above because it copies the captions they have just set. An item that is
  // its own twin is left out.
  for (const auto& [name, item] : f.menus())
    if (item->Twin && name.back() == 'p' && item->Twin->name() != name) item->Caption = item->Twin->Caption;

  // Hints shown when the pointer rests on a control.
  for (int i = 0; i < 24; ++i) {
    // Button11 to Button34 take items 269 to 292 in order, so button numbers and catalogue must
    // stay in step.
    qp::Control* b = f.control("Button" + std::to_string(11 + i));
    b->Hint = msg(g, 269 + i);
    b->ShowHint = true;
  }
  const std::pair<qp::Control*, int> hints[] = {{&f.Memo1, 214}, {&f.Memo2, 215}, {&f.Memo3, 216}, {&f.Memo4, 268},
                                                {&f.Memo9, 293}, {&f.Memo10, 294}, {&f.Edit8, 295}};
  for (const auto& [c, text] : hints) {
    c->Hint = msg(g, text);
    c->ShowHint = true;
  }
  f.Image6.Hint = msg(g, 298);
  f.Image5.Hint = msg(g, 297);
  f.Image4.Hint = msg(g, 296);
  for (int k = 3; k <= 14; ++k) f.control("Image" + std::to_string(4 + k))->Hint = msg(g, 296 + k);
  // One hint for both: turnRight gives BitBtn5 in the first lap and BitBtn1 in later ones.
  for (qp::BitBtn* b : {&f.BitBtn5, &f.BitBtn1}) {
    b->Hint = msg(g, 311);
    b->ShowHint = true;
  }
  for (qp::BitBtn* b : {&f.BitBtn6, &f.BitBtn2}) {
    b->Hint = msg(g, 312);
    b->ShowHint = true;
  }
  f.Image34.Hint = msg(g, 313);
  f.Image34.ShowHint = true;
}

}  // namespace

// A variable that is set but empty counts as unset. With neither variable the path becomes
// ./.config/quelmira, relative to the current folder.
std::string settingsFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/quelmira";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/quelmira";
}

std::string settingsPath() { return settingsFolder() + "/QL3DKX12.INI"; }

std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> lines;
  // Binary mode keeps the CR of a CR LF ending in the line on every platform, and the loop strips
  // it. A file that does not open fails the first getline, so the result is empty.
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string linesText(const std::vector<std::string>& lines) {
  std::string text;
  // The last line gets its CR LF as well; readLines still gives back the same number of lines,
  // with no empty one at the end.
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

std::error_code writeLines(const std::string& path, const std::vector<std::string>& lines) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  return qp::replaceFile(path, linesText(lines));
}

namespace {

// The pictures the window's design holds (turn-button glyphs, the monster panel's background, the
// ending's pictures), installed beside the program's data; one that is missing stays empty. Of the
// two closing pictures only the game's language's is ever shown.
void loadFormDesign(TQel3DKx& g, const std::string& folder) {
  MainForm& f = g.form;
  qp::Image& closing = g.Language == 0 ? f.Image1 : f.Image63;
  // Control names serve as file names, here and below: Image21 reads \data\form\Image21.bmp, so a
  // renamed control loses its picture.
  for (qp::Image* image : {&closing, &f.Image21, &f.Image34, &f.Image65})
    g.host.readPicture(qp::joinPath(folder, "\\data\\form\\" + image->name() + ".bmp"), image->Picture);
  for (qp::BitBtn* button : {&f.BitBtn5, &f.BitBtn6, &f.BitBtn1, &f.BitBtn2})
    g.host.readPicture(qp::joinPath(folder, "\\data\\form\\" + button->name() + ".bmp"), button->Glyph);
  loadAboutBoxDesign(g, folder);
}

}  // namespace

std::vector<std::string> freshSettings(const std::string& data, bool englishTitleDecides) {
  // The two tests differ when both titles or neither are there. Both: English when
  // englishTitleDecides is set, else Japanese. Neither: Japanese when it is set, else English.
  const bool japanese = englishTitleDecides ? !exists(qp::joinPath(data, "\\data\\title00d3e.bmp"))
                                            : exists(qp::joinPath(data, "\\data\\title00d3.bmp"));
  return {(fs::path(data) / "savedat").string(), data, japanese ? kJapaneseFont : kEnglishFont, japanese ? "0" : "1"};
}

std::vector<std::string> readSettings(const std::string& data) {
  const std::string ini = settingsPath();
  const bool dataHere = exists(qp::joinPath(data, "\\data\\Left3d.bmp"));
  // No file gives an empty list, which the length test below turns down before lines[3] is
  // touched.
  std::vector<std::string> lines = exists(ini) ? readLines(ini) : std::vector<std::string>{};
  // A file of fewer than four lines or with a language that is no number counts as missing.
  const bool usable = lines.size() >= 4 && isWholeNumber(lines[3]);
  if (usable) {
    lines.resize(4);
    // The data folder moved away: rebuilt from here, but only when here is an installation, so
    // that a start from a wrong folder leaves the player's settings alone.
    if (!exists(qp::joinPath(lines[1], "\\data\\Left3d.bmp")) && dataHere) {
      lines = freshSettings(data, true);
      writeLines(ini, lines);
    }
  } else {
    lines = freshSettings(data, false);
    if (dataHere) writeLines(ini, lines);
  }
  return lines;
}

void setUpMainWindow(TQel3DKx& g) {
  connectHandlers(g);
  layoutMainForm(g);
}

bool formactivate(TQel3DKx& g) {
  setUpMainWindow(g);
  TStatusBlock& s = g.Status;
  MainForm& f = g.form;
  s.VersionMarker = -10;
  s.Lap = 0;
  s.Continue = 0;
  std::string data = currentDirectory();
  const std::vector<std::string> lines = readSettings(data);
  // dataFolder and saveFolder read Memo12, so it is filled before any step that builds a path from
  // them.
  f.Memo12.Lines = lines;
  // msg and loadFormDesign choose by Language, so it is set before either is called.
  g.Language = static_cast<int16_t>(std::strtol(lines[3].c_str(), nullptr, 10));
  loadFormDesign(g, data);
  // Checks the folder the settings name, which may differ from the current one: readSettings keeps
  // a stored folder without pictures when the current one has none either.
  if (!exists(qp::joinPath(g.dataFolder(), "\\data\\Left3d.bmp"))) {
    g.host.messageBox(msg(g, 421), "", qp::BoxIcon::Error);
    return false;
  }
  f.font.name = lines[2];
  enableFoundSlots(g);
  syokidata(g);
  f.Caption = g.Language == 0 ? "クエルミラKx. for Windows(3DVersion) Ver1.3" : "Quelmira for Kx.(3DVersion) Ver1.0";
  layoutMainForm(g);
  const int charset = g.Language == 0 ? 128 : 0;
  f.font.charset = charset;
  for (qp::Control* c : f.controls()) c->font.charset = charset;
  f.Edit8.Text = msg(g, 416);
  f.Button37.Caption = msg(g, 417);
  f.Button38.Caption = msg(g, 418);
  f.Button2.Caption = msg(g, 419);
  f.Button7.Caption = msg(g, 420);
  f.showSidePanels(false);
  loadImage(g, f.Image2, "\\data\\left3d2.bmp");
  loadImage(g, f.Image3, "\\data\\right3d2.bmp");
  loadPictureLists(g);
  // The frames are wider than what is shown: presentView takes columns 40 to 589 of these 624.
  g.FrameA.setSize(624, 448);
  g.FrameB.setSize(624, 448);
  g.BlockBitmap.setSize(96, 160);
  g.ImageBitmap.setSize(96, 64);
  g.MaskBitmap.setSize(32, 32);
  captions(g);
  g.FloorLayer.setSize(32, 32);
  g.ItemCursor = 0;
  g.ItemCursorMode = 0;
  readOptions(g);
  fontsizein(g);
  // Values other than 0 and 1 leave the check mark as it stands, and the check mark, not the
  // option, decides below.
  if (g.Options.Prologue == 1) f.K5.setCheckedBoth(true);
  else if (g.Options.Prologue == 0) f.K5.setCheckedBoth(false);
  if (f.K5.Checked) {
    g.Timer4.setEnabled(true);
    optionl1(g);
    g.ImageSet = 0;
    g.Timer1.setEnabled(false);
  } else {
    optionl1(g);
  }
  syokidata2(g);
  // Unlocks after syokidata2 has reset the controls, and only when no prologue is to run.
  if (!f.K5.Checked) itemlive(g);
  return true;
}

void GameQuit1Click(TQel3DKx& g) {
  if (g.musicOn()) g.MediaPlayer5.Close();
  for (qp::Picture* p : {&g.FrameA, &g.FrameB, &g.BlockBitmap, &g.ImageBitmap, &g.MaskBitmap, &g.BackFrameA,
                         &g.BackFrameB, &g.FloorLayer})
    *p = qp::Picture();
  g.host.quit();
}

}  // namespace q
