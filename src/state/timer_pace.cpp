/*
 * Sets four timer intervals from one speed option.
 */
#include "state/timer_pace.h"

namespace q {

void paceTimers(TQel3DKx& g) {
  g.Timer1.setInterval(g.Options.Speed * 6);
  const int idle = g.Timer1.interval();
  // Multiplies before dividing, as 2 / 3 alone is 0: 30 gives 20.
  g.Timer2.setInterval(g.inPlayback() ? idle * 2 / 3 : idle);
  g.Timer3.setInterval(idle);
  g.Timer5.setInterval(idle);
}

}  // namespace q
