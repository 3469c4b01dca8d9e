#pragma once
// The items the hero uses: their Use / Don't use prompts, their effects, and the item cursor.
#include "state/game.h"

namespace q {

// The prompts of the nine items used by hand; each opens only while its item is held.
void img8work(TQel3DKx& g);   // magic elixir
void img9work(TQel3DKx& g);   // magic mattock
void img10work(TQel3DKx& g);  // destructible ball
void img11work(TQel3DKx& g);  // warp staff
void img12work(TQel3DKx& g);  // wing to fly up
void img13work(TQel3DKx& g);  // wing to fly down
void img15work(TQel3DKx& g);  // snow crystal
void img16work(TQel3DKx& g);  // magic key
void img17work(TQel3DKx& g);  // super magic mattock
void Button37Click(TQel3DKx& g);  // Don't use
void Button38Click(TQel3DKx& g);  // Use: the item of PendingItem, recorded

// Whether the item of `slot` is one of the nine used by hand.
bool usedByHand(int slot);
// The item's effect as the Use button carries it out, without the prompt and unrecorded. A
// replayed warp plays its sound at once and starts no script.
void useItem(TQel3DKx& g, int slot, bool replay);
// Whether a wing flies from where the hero stands.
bool wingFlies(TQel3DKx& g, bool up);

// StatusCode := what the cell MaskIndex holds for the items: 1 a wall (code 8), 3 lava (13),
// 2 a monster the ball destroys (MonsterKind set), 0 anything else.
void mmmes(TQel3DKx& g);
void matokwork(TQel3DKx& g);  // pushes the collapse of the wall at MaskIndex
void toroad2(TQel3DKx& g);    // pushes the vanishing of the monster at TargetCell and starts it
void yukiwork(TQel3DKx& g);   // pushes the cooling of the lava at MaskIndex, door kind ScratchB

// The item cursor, after the keys moved ItemCursor one step in `way` (0 up, 1 down, 2 right,
// 3 left, 4 none): brought into range, past empty slots, and shown on its icon.
void itemichiwork(TQel3DKx& g, int way);
void itemichiwork2(TQel3DKx& g);    // ItemCursor onto the next slot that holds an item
void useItemAtCursor(TQel3DKx& g);  // Enter on the item under the cursor

}  // namespace q
