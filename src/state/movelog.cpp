#include "state/movelog.h"

namespace q {

bool keystackin(TQel3DKx& g) {
  TStatusBlock& s = g.Status;
  if (s.Items[itOrbOfHero] != 1 || s.MoveLogLast < -1 || s.MoveLogLast >= kMoveLogSize - 1) return false;
  auto isFlight = [](int32_t code) { return code > 50 || code < -50; };
  // Two flights in a row are recorded as one, to the second floor.
  if (isFlight(s.MoveCode) && s.MoveLogLast >= 0 && isFlight(g.MoveLog[static_cast<size_t>(s.MoveLogLast)])) {
    g.MoveLog[static_cast<size_t>(s.MoveLogLast)] = static_cast<int8_t>(s.MoveCode & 0xFF);
    return false;
  }
  ++s.MoveLogLast;
  g.MoveLog[static_cast<size_t>(s.MoveLogLast)] = static_cast<int8_t>(s.MoveCode & 0xFF);
  return true;
}

void appendAnswer(TQel3DKx& g, int code) {
  TStatusBlock& s = g.Status;
  if (s.MoveLogLast < -1 || s.MoveLogLast >= kMoveLogSize - 1) return;
  ++s.MoveLogLast;
  g.MoveLog[static_cast<size_t>(s.MoveLogLast)] = static_cast<int8_t>(code);
}

}  // namespace q
