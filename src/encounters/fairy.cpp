#include "encounters/fairy.h"

namespace q {

// The fairy does not rate yet.
void yousei(TQel3DKx&) {}

}  // namespace q
