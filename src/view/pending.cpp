#include "view/view.h"

namespace q {

// Each of these draws nothing yet: the floor picture and the panels land with the view issues.

}  // namespace q
