#include "shell/shell.h"

namespace q {

// Each of these does nothing yet: music lands with the music issue.
void soundcheck(TQel3DKx&) {}
void soundplay(TQel3DKx&) {}
void saisei(TQel3DKx&) {}  // the replay step lands with playback

}  // namespace q
