#include "shell/playback.h"

namespace q {

// Not replayed yet: playback comes with the saves.
void saisei(TQel3DKx&) {}

}  // namespace q
