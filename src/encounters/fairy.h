#pragma once
// The fairy and her rating of the player.
#include <cstdint>
#include <string>

#include "state/game.h"

namespace q {

// The fairy the hero moved against. `moveLogged`: the move that reached her went into the move log
// (a full log takes no more), so that her checkpoint resumes with that move.
void yousei(TQel3DKx& g, bool moveLogged);

// Her cell, as the floor is not turned, on fairy floor `floor`; -1 on any other floor.
int fairyCell(int floor);
// The score of the hero's values on fairy floor `floor` (10, 20, 25, 40 or 49), never below 0.
int32_t fairyScore(const TStatusBlock& s, int floor);
// The rank 1..10 the score would take on a board, or 0.
int fairyRank(const TRankingTable& board, int32_t score, const TStatusBlock& s);
// The verdict for a score: the rank is named only where the ranking window will register it.
std::string fairyVerdict(const TQel3DKx& g, int32_t score, int rank);

}  // namespace q
