#include "view/monster_step.h"

#include "view/cellblock.h"
#include "view/floor_picture.h"
#include "view/present.h"

namespace q {

// The slide's 32 positions land with the monster animation; until then the walker moves at once:
// the codes move and both cells are rebuilt in every layer.
void monidou(TQel3DKx& g) {
  const TScriptEntry e = g.Script.topEntry();
  uint8_t* cells = g.cells();
  cells[e.Arg2] = cells[e.Arg1];
  cells[e.Arg1] = ccFloor;
  const int target = g.TargetCell;
  for (int cell : {static_cast<int>(e.Arg1), static_cast<int>(e.Arg2)}) {
    g.TargetCell = cell;
    rebuildLayers(g, cell, kabe2);
  }
  g.TargetCell = target;
  presentView(g, g.FrameA);
}

}  // namespace q
