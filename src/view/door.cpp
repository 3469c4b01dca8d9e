#include "state/present.h"
#include "view/view.h"

namespace q {

void doorstackin(TQel3DKx& g) {
  const TScriptEntry door = g.Script.topEntry();
  g.Script.at(g.Script.top) = {skPause, 0, 16};
  for (int frame = 15; frame >= 0; --frame) {
    g.Script.push(skDoorFrame, door.Arg1, door.Arg2);
    if (frame > 0) g.Script.push(skPause, 0, frame);
  }
}

namespace {
// The code a kind leaves in its cell; -1 for no kind.
int endCode(int kind, int current) {
  switch (kind) {
    case dkYellowDoor:
    case dkBlueDoor:
    case dkRedDoor: return current <= 10 ? ccFloor : current;
    case dkGateClose: return ccGate;
    case dkWallRise: return ccWall;
    default: return kind >= dkGateOpen && kind <= dkLavaAbove ? ccFloor : -1;
  }
}
}  // namespace

// The frames' sliding pictures land with the door animations; this carries out the timing and the
// cell.
void dooropen(TQel3DKx& g) {
  const TScriptEntry door = g.Script.topEntry();
  if (endCode(door.Arg2, 0) < 0) return;
  g.Timer2.setInterval(10);
  const int frame = g.Script.belowTop().Arg2;
  g.ImageIndex = frame;
  if (frame == 16) {
    g.Timer1.setInterval(g.Options.Speed * 6);
    g.Timer2.setInterval(g.inPlayback() ? g.Timer1.interval() * 2 / 3 : g.Timer1.interval());
    g.Timer3.setInterval(g.Timer1.interval());
  }
  uint8_t& cell = g.cells()[door.Arg1];
  cell = static_cast<uint8_t>(endCode(door.Arg2, cell));
  // Until the sliding frames are drawn, the last frame shows the cell as it now is.
  if (frame == 16) rebuildLayers(g, door.Arg1, kabe);
  g.DrawX = anchorX(door.Arg1);
  g.DrawY = anchorY(door.Arg1);
  presentView(g, g.FrameA);
}

}  // namespace q
