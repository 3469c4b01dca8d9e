#pragma once
// The orbs of wisdom and flying: the list of texts heard again, and the list of floors to fly to.
#include "state/game.h"

namespace q {

void img5work(TQel3DKx& g);  // opens the wisdom list
void img4work(TQel3DKx& g);  // opens the flying list, when the hero stands beside stairs
// The list button of entry or floor n (1..50): Button11..Button34, Button3..Button6, Button43..Button64.
qp::Button& listButton(MainForm& f, int n);
// The click on list button n (Button11Click .. Button64Click): a text of the wisdom list, or the
// floor shown in the flying list.
void listButtonClick(TQel3DKx& g, int n);
void Button35Click(TQel3DKx& g);  // OK of either list: the wisdom list closed, or the landing
// The hero put down on the floor now shown by the arrival side in FlightState (0 keeps his cell):
// the fairies that leave, his cell, his facing, the backgrounds.
void flightLanding(TQel3DKx& g);
// A recorded flight replayed: code floor + 50 landed on the first arrival side, -(floor + 50) on
// the second. No list, no script: the floor is shown and the hero put down at once.
void replayFlight(TQel3DKx& g, int code);

}  // namespace q
