/*
 * Rotates a floor's 11 by 11 cells by quarter turns and keeps its arrival cells in step. turnwork
 * brings a canonical floor to the chosen rotation and turnmodosu turns the cells back, while
 * quarterTurnFloor turns the floor with the hero standing on it. Rotation counts clockwise quarter
 * turns from 0 to 3, and kturn applies that many to a canonical cell.
 */
#include "floor/turn.h"

#include <array>

#include "state/catalogue.h"
#include "state/movelog.h"
#include "state/uilock.h"
#include "view/floor_picture.h"
#include "view/panels.h"

namespace q {

// Cell 1 (row 0, column 1) becomes 1 * 11 + 10 - 0 = 21, which is row 1, column 10.
int kturnMap(int c) { return (c % 11) * 11 + 10 - c / 11; }

int kturn(TQel3DKx& g, int c) {
  if (!validCell(c)) return c;
  for (int i = 0; i < (g.Status.Rotation & 3); ++i) c = kturnMap(c);
  return c;
}

void turnichi(TQel3DKx& g, int cell) { g.Status.TurnCell = kturn(g, cell); }

namespace {

bool neverTurns(int floor) { return floor == 15 || floor == 35; }

// One clockwise quarter turn of the current floor's record.
void quarterTurn(TQel3DKx& g) {
  TFloorRecord& f = g.floorRecord();
  std::array<uint8_t, kCells> turned;
  // 120 minus the mapped cell is the inverse turn, so each place fetches the cell that moves into
  // it: place 10 takes cell 0.
  for (int i = 0; i < kCells; ++i) turned[static_cast<size_t>(i)] = f.Cells[120 - kturnMap(i)];
  std::copy(turned.begin(), turned.end(), f.Cells);
  f.UpArrivalCell = static_cast<uint8_t>(kturnMap(f.UpArrivalCell % kCells));
  f.DownArrivalCell = static_cast<uint8_t>(kturnMap(f.DownArrivalCell % kCells));
}

void quarterTurns(TQel3DKx& g, int n) {
  for (int i = 0; i < n; ++i) {
    quarterTurn(g);
    if (validCell(g.TargetCell)) g.TargetCell = kturnMap(g.TargetCell);
  }
}

}  // namespace

void turnwork(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  // ChosenRotation survives floors 15 and 35, so the next floor that can turn takes it up again.
  s.Rotation = neverTurns(s.Floor) ? 0 : (s.ChosenRotation & 3);
  quarterTurns(g, s.Rotation);
}

void turnmodosu(TQel3DKx& g) {
  const int r = g.Status.Rotation & 3;
  // One turn is undone by three more. Rotation keeps its value, so a second call would turn the
  // cells again.
  if (r != 0) quarterTurns(g, 4 - r);
}

void turnfloor(TQel3DKx& g, bool right) {
  TStatusBlock& s = g.Status;
  if (neverTurns(s.Floor)) {
    g.setStatusText(msg(g, ciFloorCannotTurn));
    disp(g);
    return;
  }
  if (s.Items[itOrbOfHero] == 1) {
    s.MoveCode = right ? 9 : 10;
    keystackin(g);
  }
  quarterTurnFloor(g, right);
}

void quarterTurnFloor(TQel3DKx& g, bool right) {
  TStatusBlock& s = g.Status;
  // Adding 3 is a left turn that never goes negative: 0 becomes 3.
  s.Rotation = (s.Rotation + (right ? 1 : 3)) & 3;
  s.ChosenRotation = s.Rotation;
  int h = s.heroCell();
  for (int i = 0; i < (right ? 1 : 3); ++i) h = kturnMap(h);
  s.HeroX = h % 11;
  s.HeroY = h / 11;
  // fcDown, fcLeft, fcRight, fcUp after a right turn and after a left turn.
  static constexpr int32_t kRight[5] = {0, fcLeft, fcUp, fcDown, fcRight};
  static constexpr int32_t kLeft[5] = {0, fcRight, fcDown, fcUp, fcLeft};
  if (s.Facing >= 1 && s.Facing <= 4) s.Facing = (right ? kRight : kLeft)[s.Facing];
  if (right) {
    quarterTurn(g);
  } else {
    TFloorRecord& f = g.floorRecord();
    std::array<uint8_t, kCells> turned;
    // The left turn reads through the map directly: place 0 takes cell 10.
    for (int i = 0; i < kCells; ++i) turned[static_cast<size_t>(i)] = f.Cells[kturnMap(i)];
    std::copy(turned.begin(), turned.end(), f.Cells);
    f.UpArrivalCell = static_cast<uint8_t>(120 - kturnMap(f.UpArrivalCell % kCells));
    f.DownArrivalCell = static_cast<uint8_t>(120 - kturnMap(f.DownArrivalCell % kCells));
  }
  mhyouji(g);
}

namespace {
void turnButton(TQel3DKx& g, bool right) {
  // Both buttons go off even if the floor then refuses to turn; a skEnableTurn entry is left on
  // the script.
  turnRight(g).Enabled = false;
  turnLeft(g).Enabled = false;
  if (!g.inPlayback()) g.Script.push(skPause);
  g.Script.push(skEnableTurn);
  timer2on(g);
  turnfloor(g, right);
}
}  // namespace

void BitBtn5Click(TQel3DKx& g) { turnButton(g, true); }
void BitBtn6Click(TQel3DKx& g) { turnButton(g, false); }

}  // namespace q
