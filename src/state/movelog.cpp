#include "state/movelog.h"

namespace q {

namespace {

// Nothing a replay does is recorded, and a full log takes nothing more.
bool logTakes(const TStatusBlock& s) {
  return s.PlaybackSegment == 0 && s.MoveLogLast >= -1 && s.MoveLogLast < kMoveLogSize - 1;
}

void append(TQel3DKx& g, int32_t code) {
  TStatusBlock& s = g.Status;
  ++s.MoveLogLast;
  g.MoveLog[static_cast<size_t>(s.MoveLogLast)] = static_cast<int8_t>(code & 0xFF);
}

}  // namespace

// Every landing of a flight is its own code: merged into the flight before it, a landing on
// that flight's floor of origin would lose its side, and the replay the first landing's effects.
bool keystackin(TQel3DKx& g) {
  if (g.Status.Items[itOrbOfHero] != 1 || !logTakes(g.Status)) return false;
  append(g, g.Status.MoveCode);
  return true;
}

void appendAnswer(TQel3DKx& g, int code) {
  if (logTakes(g.Status)) append(g, code);
}

}  // namespace q
