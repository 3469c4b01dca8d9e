/*
 * Prices an altar offering, applies it to the status block and answers the choice buttons. The
 * three paying buttons share one path: the choices are hidden and the gold is compared with the
 * price already in g.Price, then either a refusal is shown or the offering is booked and its sound
 * and status line queued.
 */
#include "encounters/altar.h"

#include <algorithm>
#include <initializer_list>

#include "state/catalogue.h"
#include "state/movelog.h"
#include "state/producer.h"
#include "state/uilock.h"

namespace q {

namespace {

// Counts and values stay words; a sum or product beyond a word's range stops at its end rather
// than wrap round.
int32_t word(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
int32_t product(std::initializer_list<int64_t> factors) {
  int32_t p = 1;
  for (int64_t f : factors) p = word(p * f);  // a word times a factor of about a word's size fits
  return p;
}

// Any code but life or offense selects Defense.
int32_t TStatusBlock::*raisedValue(int code) {
  if (code == acAltarLife) return &TStatusBlock::Life;
  return code == acAltarOffense ? &TStatusBlock::Offense : &TStatusBlock::Defense;
}

void hideChoices(MainForm& f) {
  for (qp::Button* b : {&f.Button39, &f.Button40, &f.Button41, &f.Button42}) b->Visible = false;
  f.RichEdit1.Visible = false;
}

void offer(TQel3DKx& g, int code) {
  MainForm& f = g.form;
  TStatusBlock& s = g.Status;
  hideChoices(f);
  // The question did not look at the gold; the refusal comes with the choice.
  if (s.Gold < g.Price) {
    f.RichEdit1.Lines = {msg(g, 211)};
    f.RichEdit1.Visible = true;
    g.DialogState = 0;
    f.Button1.Left = f.RichEdit1.Left + f.RichEdit1.Width - f.Button1.Width - 16;
    f.Button1.Top = f.RichEdit1.Top + f.RichEdit1.Height - f.Button1.Height - 16;
    f.Button1.Visible = true;
    f.ActiveControl = &f.Button1;
    return;
  }
  appendAnswer(g, code);
  const int32_t gain = makeOffering(s, code, g.Price);
  g.setStatusText(offeringText(g, code, gain));
  RunOrder(g).step(skSound, seGet).pause().step(skStatusMessage, 1).pause().push();
  timer2on(g);
  g.DialogPending = 0;
}

}  // namespace

// After two offerings a is 3, so the price is 10 * (3 * 2 + 2) = 80.
int32_t altarPrice(int32_t offerings) {
  const int64_t a = int64_t{offerings} + 1;
  return word(10 * (int64_t{product({a, a - 1})} + 2));
}

int32_t altarGain(const TStatusBlock& s, int code) {
  const int64_t lap = int64_t{s.Lap} + 1;
  if (code == acAltarLife) return product({lap, int64_t{s.AltarCount} + 1, 100});
  // Floors 0 to 9 count as 1 and 10 to 19 as 2, so floor 10 in lap 0 gives 4 offense or 8 defense.
  const int64_t area = (int64_t{s.Floor} + 10) / 10;
  return product({lap, area, code == acAltarOffense ? 2 : 4});
}

int32_t makeOffering(TStatusBlock& s, int code, int32_t price) {
  // Taken before AltarCount goes up, since the life gain depends on it: the first offering in lap
  // 0 gives 100, not 200.
  const int32_t gain = altarGain(s, code);
  s.AltarCount = word(int64_t{s.AltarCount} + 1);
  s.Gold = word(int64_t{s.Gold} - price);
  int32_t& value = s.*raisedValue(code);
  value = word(int64_t{value} + gain);
  return gain;
}

std::string offeringText(const TQel3DKx& g, int code, int32_t gain) {
  // The three altar codes must be consecutive, in the order of the messages from 214.
  return msg(g, 214 + code - acAltarLife) + " " + std::to_string(gain) + msg(g, ciPointsUp);
}

void Button39Click(TQel3DKx& g) { offer(g, acAltarLife); }
void Button40Click(TQel3DKx& g) { offer(g, acAltarOffense); }
void Button41Click(TQel3DKx& g) { offer(g, acAltarDefense); }

void Button42Click(TQel3DKx& g) {
  hideChoices(g.form);
  itemlive(g);
}

}  // namespace q
