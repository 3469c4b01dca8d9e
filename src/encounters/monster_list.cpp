#include "encounters/monster_list.h"

namespace q {

// The monster panel and list come with the items.
void monshyouji(TQel3DKx&) {}

}  // namespace q
