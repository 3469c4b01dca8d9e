
#include "state/uilock.h"

namespace q {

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
  if (s.PlaybackSegment != 0 || s.Items[itOrbOfHero] == 2) return;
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

}  // namespace q
