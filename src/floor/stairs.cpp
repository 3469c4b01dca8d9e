/*
 * Carries the hero up or down one floor. Both directions clear the panel, turn certain fairy cells
 * into floor, change Floor, turn the new floor, then place and face the hero and redraw. The order
 * matters: turnwork acts on whichever floor Floor names and turns its arrival cells too, so
 * placing the hero earlier would use an unturned position.
 */
#include "floor/stairs.h"

#include "floor/step.h"
#include "floor/turn.h"
#include "state/catalogue.h"
#include "view/floor_picture.h"
#include "view/panels.h"

namespace q {

namespace {

void clearMonsterPanel(TQel3DKx& g) {
  for (qp::Memo* m : {&g.form.Memo8, &g.form.Memo5, &g.form.Memo6, &g.form.Memo7, &g.form.Memo13}) m->setText("");
  g.form.Image31.Visible = false;
  g.setStatusText(msg(g, ciOnTheStairs));
  disp(g);
}

// Faces the hero away from the stairs of `code` beside him; the last match wins.
void faceAwayFrom(TQel3DKx& g, int code) {
  // Indexed by eachNeighbour's side (up, left, right, down): stairs on his left, side 1, make him
  // face right.
  static constexpr int32_t kAway[4] = {fcDown, fcRight, fcLeft, fcUp};
  eachNeighbour(g.Status, [&](int cell, int side) {
    g.MaskIndex = cell;
    if (g.cells()[cell] == code) g.Status.Facing = kAway[side];
  });
}

void placeOnArrival(TQel3DKx& g, uint8_t cell) {
  // Cell 115 gives column 5, row 10; the second remainder keeps the row within 0 to 10 for any
  // byte.
  g.Status.HeroX = cell % 11;
  g.Status.HeroY = (cell / 11) % 11;
}

void fairyLeaves(TQel3DKx& g, std::initializer_list<std::pair<int, int>> places) {
  for (const auto& [floor, cell] : places)
    if (g.Tower[static_cast<size_t>(floor)].Cells[cell] == ccFairy) g.Tower[static_cast<size_t>(floor)].Cells[cell] = ccFloor;
}

}  // namespace

void kaidanupcheck(TQel3DKx& g) { faceAwayFrom(g, ccStairsDown); }

void kaidandowncheck(TQel3DKx& g) {
  g.StatusCode = 0;
  faceAwayFrom(g, ccStairsUp);
}

void kaidanup(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  clearMonsterPanel(g);
  fairyLeaves(g, {{20, 49}, {25, 71}, {40, 60}});
  // Floor 44 is skipped: 43 leads to 45, and 50 stays 50.
  s.Floor = s.Floor == 43 ? 45 : std::min(s.Floor + 1, 50);
  if (s.Floor > s.MaxFloor) s.MaxFloor = s.Floor;
  turnwork(g);
  placeOnArrival(g, g.floorRecord().UpArrivalCell);
  kaidanupcheck(g);
  g.setStatusText(msg(g, 134));
  mhyouji(g);
}

void kaidandown(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  clearMonsterPanel(g);
  fairyLeaves(g, {{25, 71}, {49, 16}});
  s.Floor = s.Floor == 45 ? 43 : std::max(s.Floor - 1, 0);
  if (s.MaxFloor == 29 && s.Floor == 28) {  // the thief waits on floor 29
    uint8_t* f29 = g.Tower[29].Cells;
    f29[38] = f29[27] = ccFloor;
    f29[17] = ccThief;
  }
  turnwork(g);
  placeOnArrival(g, g.floorRecord().DownArrivalCell);
  kaidandowncheck(g);
  g.setStatusText(msg(g, 135));
  mhyouji(g);
}

}  // namespace q
