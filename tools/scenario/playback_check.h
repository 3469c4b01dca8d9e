#pragma once
// A recorded game played back on the headless host, and how it compares with the game the player
// recorded: the words a replay gives back as he had them, and the first places where two differ.
#include <functional>
#include <string>

#include "scenario.h"
#include "state/game.h"

namespace q {

// False for the words a replay cannot give as the player's game had them (see the .cpp).
bool replayedWord(int word);

// "" when the two games agree in every replayed word and every floor; else the first differing
// words, by name, and floors, by their first differing cell. A checkpoint is taken as the fairy
// meets the hero, the move to her has turned him and her music plays; the replay is compared just
// before that move: there `atFairy` leaves Facing and MusicTrack out.
std::string replayDifference(const TStatusBlock& want, const TTower& wantTower, const TStatusBlock& got,
                             const TTower& gotTower, bool atFairy = false);

// The running playback on the virtual clock until it ends; `atCheckpoint(k)` each time it has
// replayed the code before the move that reached fairy k and waits for the next tick. "" when it
// ended, else where and why it stood still.
std::string playBackToTheEnd(Scenario& s, const std::function<void(int)>& atCheckpoint);

}  // namespace q
