#pragma once
// Sound effects (WAV) and music (MIDI through FluidSynth) with SDL_mixer. Without an audio device,
// or for a file it cannot read, open() returns -1 and the player stays silent.
#include <functional>
#include <memory>
#include <string>

#include "platform/media.h"

namespace qp {

class SdlAudio : public AudioBackend {
 public:
  // Runs a function on the window thread; called from the audio thread when a play ends.
  using Poster = std::function<void(std::function<void()>)>;
  explicit SdlAudio(Poster post);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool ready() const;  // the device is open
  int open(const std::string& path) override;
  // A new play of a handle stops its old play, which ends with onEnd(false).
  void play(int handle, std::function<void(bool)> onEnd) override;
  // Stops a play without an end notice.
  void close(int handle) override;

  // Hands the ends reported by the audio thread to their plays as onEnd(true); the poster's
  // function calls it.
  void deliver();

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

}  // namespace qp
