#include "state/uilock.h"

#include <initializer_list>

namespace q {

namespace {

std::vector<bool*> lockable(TQel3DKx& g) {
  MainForm& f = g.form;
  std::vector<bool*> flags;
  for (qp::Control* c : std::initializer_list<qp::Control*>{
           &f.BitBtn1, &f.BitBtn2, &f.BitBtn5, &f.BitBtn6, &f.Image4, &f.Image5, &f.Image6, &f.Image8, &f.Image9,
           &f.Image10, &f.Image11, &f.Image12, &f.Image13, &f.Image15, &f.Image16, &f.Image17, &f.Panel5})
    flags.push_back(&c->Enabled);
  for (qp::MenuItem* m : {&f.HighScore1, &f.GameLoad1, &f.GameSave1, &f.Option1}) {
    flags.push_back(&m->Enabled);
    flags.push_back(&m->Twin->Enabled);
  }
  return flags;
}

}  // namespace

void timer2on(TQel3DKx& g) {
  g.Timer3.setEnabled(false);
  itemdel(g);
  g.Timer2.setEnabled(true);
}

void itemdel(TQel3DKx& g) {
  MainForm& f = g.form;
  if (g.mouseMode()) {
    turnRight(g).Enabled = false;
    turnLeft(g).Enabled = false;
  }
  for (qp::Image* i : {&f.Image4, &f.Image5, &f.Image6, &f.Image8, &f.Image9, &f.Image10, &f.Image11, &f.Image12,
                       &f.Image13, &f.Image15, &f.Image16, &f.Image17})
    i->Enabled = false;
  f.HighScore1.setEnabledBoth(false);
  if (g.Status.PlaybackSegment == 0) f.GameLoad1.setEnabledBoth(false);
  f.GameSave1.setEnabledBoth(false);
  f.Option1.setEnabledBoth(false);
  f.Panel5.Enabled = false;
}

void itemlive(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  MainForm& f = g.form;
  if (s.PlaybackSegment != 0) return;
  // A game played back to its end may be looked at, neither played on nor saved: whatever the
  // orb word of the snapshot it was replayed from, only what the end of the playback gave.
  if (s.PlaybackLock != 0) {
    unlockEndedPlayback(g);
    return;
  }
  if (s.Items[itOrbOfHero] == 2) return;
  if (g.mouseMode()) {
    const bool fixedFloor = s.Floor == 15 || s.Floor == 35;
    for (qp::BitBtn* b : {&turnRight(g), &turnLeft(g)}) {
      b->Visible = true;
      b->Enabled = !fixedFloor;
    }
    const bool lap0 = s.Lap == 0;
    for (qp::BitBtn* b : {lap0 ? &f.BitBtn1 : &f.BitBtn5, lap0 ? &f.BitBtn2 : &f.BitBtn6}) {
      b->Enabled = false;
      b->Visible = false;
    }
  }
  if (f.KeyboardControl1.Checked) f.KeyPreview = true;
  if (s.Items[itOrbOfHero] == 1) {
    f.Image6.Enabled = true;
    f.GameSave1.setEnabledBoth(true);
  } else {
    f.GameSave1.setEnabledBoth(false);
    f.Image6.Visible = false;
  }
  // The other slots: held items' icons enabled, the passive ones (cross, dragon slayer, lucky gold)
  // made visible; an icon of an item not held is hidden.
  for (int slot = itOrbOfWisdom; slot <= itLuckyGold; ++slot) {
    qp::Image& icon = f.itemIcon(slot);
    if (!itemHeld(slot, s.Items[slot])) icon.Visible = false;
    else if (passiveItem(slot)) icon.Visible = true;
    else icon.Enabled = true;
  }
  f.HighScore1.setEnabledBoth(true);
  f.GameLoad1.setEnabledBoth(true);
  f.Option1.setEnabledBoth(true);
  f.Panel5.Enabled = true;
}

void unlockEndedPlayback(TQel3DKx& g) {
  MainForm& f = g.form;
  for (qp::MenuItem* m : {&f.HighScore1, &f.GameLoad1, &f.Option1}) m->setEnabledBoth(true);
}

TUiLock currentLock(TQel3DKx& g) {
  TUiLock lock;
  for (bool* flag : lockable(g)) lock.enabled.push_back(*flag);
  return lock;
}

void restoreLock(TQel3DKx& g, const TUiLock& lock) {
  const std::vector<bool*> flags = lockable(g);
  for (size_t i = 0; i < flags.size() && i < lock.enabled.size(); ++i) *flags[i] = lock.enabled[i];
}

}  // namespace q
