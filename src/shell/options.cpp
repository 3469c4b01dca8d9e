/*
 * Loads, applies, changes and saves the player's options. readOptions fills the Options record and
 * optionl1 carries it to the fonts, timers, menu items and music. The menu commands change the
 * record and the matching controls together, in memory only, until OptionSave1Click writes the
 * files. Check marks and enabled states mirror the record, and some commands read the mark as the
 * current state, so the two must stay in step. The font name is not in the record: it lives in the
 * form's font and in Memo12, whose lines become the settings file.
 */
#include "shell/options.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/filesystem.h"
#include "shell/startup.h"
#include "state/catalogue.h"
#include "state/timer_pace.h"
#include "state/sound.h"
#include "state/uilock.h"

namespace q {

namespace fs = std::filesystem;

namespace {

std::string optionPath(const TQel3DKx& g) { return g.savePath("\\optionkx.dat"); }

}  // namespace

void readOptions(TQel3DKx& g) {
  std::ifstream in(optionPath(g), std::ios::binary);
  // The file is the record's raw bytes, so the order and size of the fields in TOptionRecord are
  // the file format. Bytes beyond that size are ignored.
  char bytes[sizeof(TOptionRecord)];
  if (!in.read(bytes, sizeof bytes)) {
    g.Options = TOptionRecord{};  // a missing or short file: the initial options
    return;
  }
  TOptionRecord read;
  std::memcpy(&read, bytes, sizeof bytes);
  // A byte out of its range takes its initial value: a speed of 0 would stop every timer.
  const TOptionRecord initial;
  TOptionRecord& o = g.Options;
  // The whole record is taken first and then corrected field by field; a field without a test
  // below, such as ReservedByte, stays as read.
  o = read;
  // The two sizes fall back together: a good message size of 12 beside a panel size of 20 is
  // dropped as well, so the initial pair keeps its proportion.
  if (o.MessageFontSize < 5 || o.MessageFontSize > 17 || o.PanelFontSize < 3 || o.PanelFontSize > 15) {
    o.PanelFontSize = initial.PanelFontSize;
    o.MessageFontSize = initial.MessageFontSize;
  }
  if (o.Speed < 20 || o.Speed > 60) o.Speed = initial.Speed;
  if (o.ControlMode > 1) o.ControlMode = initial.ControlMode;
  if (o.Prologue > 1) o.Prologue = initial.Prologue;
  if (o.BackgroundMusic > 1) o.BackgroundMusic = initial.BackgroundMusic;
  if (o.WavSoundOff > 1) o.WavSoundOff = initial.WavSoundOff;
}

void fontsizein(TQel3DKx& g) {
  MainForm& f = g.form;
  for (qp::Control* c : {static_cast<qp::Control*>(&f.Memo1), static_cast<qp::Control*>(&f.Memo2),
                         static_cast<qp::Control*>(&f.Memo3), static_cast<qp::Control*>(&f.Memo4),
                         static_cast<qp::Control*>(&f.Memo9), static_cast<qp::Control*>(&f.Memo10),
                         static_cast<qp::Control*>(&f.Memo8), static_cast<qp::Control*>(&f.Memo5),
                         static_cast<qp::Control*>(&f.Memo6), static_cast<qp::Control*>(&f.Memo7),
                         static_cast<qp::Control*>(&f.Memo13), static_cast<qp::Control*>(&f.Button37),
                         static_cast<qp::Control*>(&f.Button38)})
    c->font.size = g.Options.PanelFontSize;
  // Edit8 is left out because it takes the message size below.
  for (int i = 1; i <= 43; ++i)
    if (i != 8) f.control("Edit" + std::to_string(i))->font.size = g.Options.PanelFontSize;
  for (qp::Control* c : {static_cast<qp::Control*>(&f.Memo11), static_cast<qp::Control*>(&f.Edit8),
                         static_cast<qp::Control*>(&f.RichEdit1), static_cast<qp::Control*>(&f.Button39),
                         static_cast<qp::Control*>(&f.Button40), static_cast<qp::Control*>(&f.Button41),
                         static_cast<qp::Control*>(&f.Button42)})
    c->font.size = g.Options.MessageFontSize;
  // The name comes from the form's own font, so a caller changing the font must set that before
  // calling.
  for (qp::Control* c : f.controls()) {
    const auto k = c->kind();
    const bool named = k == qp::ControlKind::Button || k == qp::ControlKind::Edit || k == qp::ControlKind::Memo ||
                       k == qp::ControlKind::RichEdit || c == &f.Panel1 || c == &f.Panel4 || c == &f.Panel5 ||
                       c == &f.Panel6;
    if (named) c->font.name = f.font.name;
  }
}

void optionl1(TQel3DKx& g) {
  MainForm& f = g.form;
  TOptionRecord& o = g.Options;
  fontsizein(g);
  paceTimers(g);
  if (o.ControlMode == 0 || o.ControlMode == 1) {
    // The item of the mode in force is disabled, leaving only the other to choose: mode 0 is the
    // mouse, mode 1 the keyboard.
    f.MouseControl1.setEnabledBoth(o.ControlMode == 1);
    f.KeyboardControl1.setEnabledBoth(o.ControlMode == 0);
    itemdel(g);
    f.KeyPreview = o.ControlMode == 1;
    itemlive(g);
  }
  if (o.Prologue == 0) f.K5.setCheckedBoth(false);
  else if (o.Prologue == 1) f.K5.setCheckedBoth(true);
  if (o.BackgroundMusic == 0) {
    g.MediaPlayer5.Close();
    g.Status.MusicTrack = 0;
    f.BGMON1.setCheckedBoth(false);
  } else if (o.BackgroundMusic == 1) {
    f.BGMON1.setCheckedBoth(true);
    soundcheck(g);
    // While the prologue's timer runs the music is checked but not started.
    if (!g.Timer4.enabled()) soundplay(g);
  }
  // The record stores sound off while the menu item shows sound on, so the values are opposite.
  if (o.WavSoundOff == 0) f.wavon1.setCheckedBoth(true);
  else if (o.WavSoundOff == 1) f.wavon1.setCheckedBoth(false);
}

void MouseControl1Click(TQel3DKx& g) {
  MainForm& f = g.form;
  itemdel(g);
  g.Options.ControlMode = 0;
  turnRight(g).Visible = true;
  turnLeft(g).Visible = true;
  f.MouseControl1.setEnabledBoth(false);
  f.KeyboardControl1.setEnabledBoth(true);
  f.KeyPreview = false;
  itemlive(g);
}

void KeyboardControl1Click(TQel3DKx& g) {
  MainForm& f = g.form;
  itemdel(g);
  turnRight(g).Visible = false;
  turnLeft(g).Visible = false;
  g.Options.ControlMode = 1;
  f.MouseControl1.setEnabledBoth(true);
  f.KeyboardControl1.setEnabledBoth(false);
  itemdel(g);
  f.KeyPreview = true;
  itemlive(g);
}

// At the limit the click only disables the item: a speed read from the file may start there.
void High1Click(TQel3DKx& g) {
  MainForm& f = g.form;
  if (g.Options.Speed <= 20) {
    f.High1.setEnabledBoth(false);
    return;
  }
  // High1 lowers Speed and Low1 raises it, in steps of 5. From 25 this click reaches 20 and
  // disables High1 at once, and Low1 is enabled since there is room to go back.
  g.Options.Speed = static_cast<uint8_t>(g.Options.Speed - 5);
  if (g.Options.Speed <= 20) f.High1.setEnabledBoth(false);
  if (!f.Low1.Enabled) f.Low1.setEnabledBoth(true);
  paceTimers(g);
}

void Low1Click(TQel3DKx& g) {
  MainForm& f = g.form;
  if (g.Options.Speed >= 60) {
    f.Low1.setEnabledBoth(false);
    return;
  }
  // The mirror of High1Click: from 55 the step reaches 60 and disables Low1.
  g.Options.Speed = static_cast<uint8_t>(g.Options.Speed + 5);
  if (g.Options.Speed >= 60) f.Low1.setEnabledBoth(false);
  if (!f.High1.Enabled) f.High1.setEnabledBoth(true);
  paceTimers(g);
}

void K5Click(TQel3DKx& g) {
  g.form.K5.setCheckedBoth(!g.form.K5.Checked);
  g.Options.Prologue = g.form.K5.Checked ? 1 : 0;
}

void wavon1Click(TQel3DKx& g) {
  // The mark is read before it is flipped: a checked item means sound was on, so the click stores
  // 1 for off.
  const bool on = g.form.wavon1.Checked;
  g.Options.WavSoundOff = on ? 1 : 0;
  g.form.wavon1.setCheckedBoth(!on);
}

void BGMON1Click(TQel3DKx& g) {
  if (g.form.BGMON1.Checked) {
    g.MediaPlayer5.Close();
    g.Status.MusicTrack = 0;
    g.Options.BackgroundMusic = 0;
    g.form.BGMON1.setCheckedBoth(false);
  } else {
    g.form.BGMON1.setCheckedBoth(true);
    // The option is set before the two calls so that they run with the new choice already in the
    // record.
    g.Options.BackgroundMusic = 1;
    soundcheck(g);
    soundplay(g);
  }
}

void N4Click(TQel3DKx& g) {
  // The dialog keeps its font from one showing to the next. A cancel changes nothing, nor does a
  // name with a line break, which would split the settings file's lines when it is saved.
  std::string name = g.FontDialogName;
  if (!g.host.fontDialog(name) || name.empty()) return;
  if (std::any_of(name.begin(), name.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20; })) return;
  g.FontDialogName = name;
  std::vector<std::string>& lines = g.form.Memo12.Lines;
  // The name goes in the third line, so a shorter list is first padded to four. It reaches the
  // disk only with OptionSave1Click.
  if (lines.size() < 4) lines.resize(4);
  lines[2] = name;
  g.form.font.name = name;
  fontsizein(g);
}

void Large1Click(TQel3DKx& g) {
  TOptionRecord& o = g.Options;
  // Only the message size is tested, as both sizes move by one and keep their distance. The click
  // from 16 to 17 leaves the item enabled; the next one disables it and changes nothing.
  if (o.MessageFontSize > 16) {
    g.form.Large1.setEnabledBoth(false);
    return;
  }
  ++o.PanelFontSize;
  ++o.MessageFontSize;
  o.ReservedByte = 0;
  fontsizein(g);
  if (!g.form.Small1.Enabled) g.form.Small1.setEnabledBoth(true);
}

void Small1Click(TQel3DKx& g) {
  TOptionRecord& o = g.Options;
  // The lower end works the same way: 6 goes to 5, and the next click only disables the item.
  if (o.MessageFontSize < 6) {
    g.form.Small1.setEnabledBoth(false);
    return;
  }
  --o.PanelFontSize;
  --o.MessageFontSize;
  o.ReservedByte = 0;
  fontsizein(g);
  if (!g.form.Large1.Enabled) g.form.Large1.setEnabledBoth(true);
}

void NormalOption1Click(TQel3DKx& g) {
  MainForm& f = g.form;
  const bool english = g.Language != 0;
  // The record is reset first, because the sizes that suit the language must replace its initial
  // ones. Either way the message font is 2 larger than the panel font.
  g.Options = TOptionRecord{};
  g.Options.PanelFontSize = english ? 8 : 10;
  g.Options.MessageFontSize = english ? 10 : 12;
  f.font.name = english ? "Verdana" : "ＭＳ Ｐゴシック";
  fontsizein(g);
  // The commands disable these items at their limits, so the reset makes all four usable again.
  for (qp::MenuItem* m : {&f.High1, &f.Low1, &f.Small1, &f.Large1})
    if (!m->Enabled) m->setEnabledBoth(true);
  optionl1(g);
}

void OptionSave1Click(TQel3DKx& g) {
  TOptionRecord& o = g.Options;
  // The sizes are read back from one control of each group, so what is saved is what fontsizein
  // last put on screen.
  o.PanelFontSize = static_cast<uint8_t>(g.form.Memo1.font.size);
  o.MessageFontSize = static_cast<uint8_t>(g.form.Memo11.font.size);
  o.ReservedByte = 0;
  // A file that cannot be written leaves both as they were, and the player is told which instead
  // of "Saved setting.".
  std::error_code ec;
  // The error code keeps a failure here from throwing; if the folder is still missing, the write
  // below reports it.
  fs::create_directories(settingsFolder(), ec);
  const qp::WriteFailure failed =
      qp::replaceFiles({{optionPath(g), std::string(reinterpret_cast<const char*>(&o), sizeof o)},
                        {settingsPath(), linesText(g.form.Memo12.Lines)}});
  if (failed) {
    g.host.messageBox(qp::fileProblem("Cannot write", failed.path, failed.error), "", qp::BoxIcon::Error);
    return;
  }
  g.host.messageBox(msg(g, 375), "", qp::BoxIcon::Information);
}

}  // namespace q
