#include "platform/media.h"

#include <cstdio>
#include <set>
#include <string>

namespace qp {

void MediaPlayer::Open() {
  Close();
  open_ = true;
  handle_ = backend_ ? backend_->open(FileName) : -1;
  // A file that cannot be played is silence; said once per file so the cause can be found.
  static std::set<std::string> reported;
  if (handle_ < 0 && backend_ && !FileName.empty() && reported.insert(FileName).second)
    std::fprintf(stderr, "quelmira: cannot play %s\n", FileName.c_str());
}

void MediaPlayer::Play() {
  if (!open_) return;
  const unsigned id = ++playId_;
  if (handle_ < 0) return;
  backend_->play(handle_, [this, id](bool finished) {
    if (id != playId_ || !Notify) return;
    Notify = false;
    if (OnNotify) OnNotify(finished);
  });
}

void MediaPlayer::Close() {
  if (!open_) return;
  ++playId_;
  if (handle_ >= 0 && backend_) backend_->close(handle_);
  handle_ = -1;
  open_ = false;
}

}  // namespace qp
