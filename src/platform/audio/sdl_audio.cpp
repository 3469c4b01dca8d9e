/*
 * Plays WAV files on mixer channels and other files on the single music stream. Each play gets a
 * serial, stored in the slot of its channel or of the music stream. When the sound ends, a mixer
 * callback moves that serial to a list under gMutex and posts deliver(), which runs the play's
 * onEnd. The maps of sounds and plays have no lock, so open, play, close and deliver belong on one
 * thread.
 */
#include "platform/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace qp {

namespace {
const char* const kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// The mixer's callbacks carry no user data: they find the one open backend here.
std::mutex gMutex;
SdlAudio::Impl* gActive = nullptr;
}  // namespace

struct SdlAudio::Impl {
  struct Sound {
    // Either chunk or music is set, not both; channel stays -1 for music.
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    int channel = -1;  // every sound effect has a channel of its own
  };
  struct Play {
    int handle;
    std::function<void(bool)> onEnd;
  };

  Poster post;
  bool ready = false;
  std::map<int, Sound> sounds;
  int nextHandle = 0;
  std::vector<bool> channelUsed;
  std::map<unsigned, Play> plays;   // by serial
  std::map<int, unsigned> current;  // handle -> serial of its play
  unsigned nextSerial = 1;
  int musicHandle = -1;  // whose music holds the one music stream
  // Posted functions hold a weak reference to this, so one that runs after the backend is gone
  // does nothing.
  std::shared_ptr<char> alive = std::make_shared<char>(0);

  // Under gMutex, shared with the audio thread: the serial playing on each channel and on the
  // music stream (0: none, or stopped on purpose), and the serials that ended.
  std::vector<unsigned> channelSerial;
  unsigned musicSerial = 0;
  std::vector<unsigned> ended;

  // Under gMutex, on the audio thread.
  void reportEnd(unsigned& slot) {
    const unsigned serial = slot;
    slot = 0;
    if (serial == 0) return;
    // The poster is called with gMutex held, so it must queue the function rather than run it at
    // once: deliver() takes the same mutex and would deadlock.
    ended.push_back(serial);
    // Only the first end in an empty list posts; later ones join the batch that deliver() takes
    // whole.
    if (ended.size() == 1 && post)
      post([w = std::weak_ptr<char>(alive), self = this] {
        if (w.lock()) self->deliver();
      });
  }

  // Never under gMutex: halting a channel runs its callback at once, on this thread.
  void setSerial(int channel, unsigned serial) {
    std::lock_guard lock(gMutex);
    (channel < 0 ? musicSerial : channelSerial[static_cast<size_t>(channel)]) = serial;
  }

  int freeChannel() {
    for (size_t i = 0; i < channelUsed.size(); ++i)
      if (!channelUsed[i]) {
        channelUsed[i] = true;
        return static_cast<int>(i);
      }
    const size_t n = channelUsed.size() + 8;
    // With 16 channels all taken this grows to 24 and returns channel 16, leaving 17 to 23 free.
    Mix_AllocateChannels(static_cast<int>(n));
    {
      // The audio thread indexes this vector, and resizing may move its storage.
      std::lock_guard lock(gMutex);
      channelSerial.resize(n, 0);
    }
    const size_t first = channelUsed.size();
    channelUsed.resize(n, false);
    channelUsed[first] = true;
    return static_cast<int>(first);
  }

  void stop(int handle, bool notify) {
    auto s = sounds.find(handle);
    if (s != sounds.end()) {
      if (s->second.chunk) {
        // Clearing the serial first makes the callback run by the halt see 0, so a deliberate stop
        // is not reported as a natural end.
        setSerial(s->second.channel, 0);
        Mix_HaltChannel(s->second.channel);
      } else if (musicHandle == handle) {
        setSerial(-1, 0);
        Mix_HaltMusic();
        musicHandle = -1;
      }
    }
    auto cur = current.find(handle);
    if (cur == current.end()) return;
    auto p = plays.find(cur->second);
    current.erase(cur);
    if (p == plays.end()) return;
    // The play is removed before its onEnd runs, because onEnd may play or close sounds and so
    // change these maps. An end already reported but not yet delivered then finds no play in
    // deliver().
    auto onEnd = std::move(p->second.onEnd);
    plays.erase(p);
    if (notify && onEnd) onEnd(false);
  }

  void deliver() {
    std::vector<unsigned> done;
    {
      std::lock_guard lock(gMutex);
      // Taking the list out frees the mutex before any onEnd runs; a play started from there needs
      // it.
      done.swap(ended);
    }
    for (unsigned serial : done) {
      auto p = plays.find(serial);
      if (p == plays.end()) continue;  // stopped meanwhile
      auto onEnd = std::move(p->second.onEnd);
      const int handle = p->second.handle;
      plays.erase(p);
      auto cur = current.find(handle);
      if (cur != current.end() && cur->second == serial) current.erase(cur);
      if (musicHandle == handle) musicHandle = -1;
      if (onEnd) onEnd(true);
    }
  }
};

namespace {
void SDLCALL channelDone(int channel) {
  std::lock_guard lock(gMutex);
  if (!gActive || channel < 0 || static_cast<size_t>(channel) >= gActive->channelSerial.size()) return;
  gActive->reportEnd(gActive->channelSerial[static_cast<size_t>(channel)]);
}

void SDLCALL musicDone() {
  std::lock_guard lock(gMutex);
  if (gActive) gActive->reportEnd(gActive->musicSerial);
}
}  // namespace

SdlAudio::SdlAudio(Poster post) : d_(std::make_unique<Impl>()) {
  d_->post = std::move(post);
  {
    std::lock_guard lock(gMutex);
    // ready stays false, here as on each failure below, and open() then returns -1.
    if (gActive) return;  // the mixer is one per process
  }
  std::error_code ec;
  // A value already in the environment wins, and a missing file leaves the variable unset.
  if (!std::getenv("SDL_SOUNDFONTS") && std::filesystem::exists(kSoundFont, ec)) setenv("SDL_SOUNDFONTS", kSoundFont, 0);
  // The window's toolkit handles the signals; SDL would swallow Ctrl+C and SIGTERM.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  Mix_Init(MIX_INIT_MID);
  // 44100 Hz stereo in buffers of 2048 frames, about 46 ms each.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  const int channels = Mix_AllocateChannels(16);
  d_->channelUsed.assign(static_cast<size_t>(channels), false);
  {
    std::lock_guard lock(gMutex);
    d_->channelSerial.assign(static_cast<size_t>(channels), 0);
    gActive = d_.get();
  }
  Mix_ChannelFinished(&channelDone);
  Mix_HookMusicFinished(&musicDone);
  d_->ready = true;
}

SdlAudio::~SdlAudio() {
  // A backend that never became ready must leave gActive and the mixer alone, as they may be
  // another's.
  if (!d_->ready) return;
  {
    std::lock_guard lock(gMutex);
    gActive = nullptr;  // from here on the callbacks report nothing
  }
  // Halting comes after the lock is released, since the callbacks take it, and before the sounds
  // are freed, since the mixer still reads them. No onEnd runs for plays cut off here.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [handle, s] : d_->sounds) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    if (s.music) Mix_FreeMusic(s.music);
  }
  Mix_ChannelFinished(nullptr);
  Mix_HookMusicFinished(nullptr);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::ready() const { return d_->ready; }

int SdlAudio::open(const std::string& path) {
  if (!d_->ready) return -1;
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Impl::Sound s;
  if (ext == ".wav") {
    s.chunk = Mix_LoadWAV(path.c_str());
    if (!s.chunk) return -1;
    // The channel is taken only after the file has loaded, so a failed load uses none up.
    s.channel = d_->freeChannel();
  } else {
    s.music = Mix_LoadMUS(path.c_str());
    if (!s.music) return -1;
  }
  const int handle = d_->nextHandle++;
  d_->sounds[handle] = s;
  return handle;
}

void SdlAudio::play(int handle, std::function<void(bool)> onEnd) {
  Impl& d = *d_;
  if (!d.sounds.count(handle)) return;
  d.stop(handle, true);
  auto it = d.sounds.find(handle);  // the old play's end may have closed it
  if (it == d.sounds.end()) return;
  const Impl::Sound s = it->second;
  // Serial 0 means no play, so a wrapped counter skips it.
  if (d.nextSerial == 0) d.nextSerial = 1;
  const unsigned serial = d.nextSerial++;
  if (s.chunk) {
    // The serial is set before the start, as a very short sound could end before a later line ran.
    // If the start fails, onEnd is dropped without a call.
    d.setSerial(s.channel, serial);
    if (Mix_PlayChannel(s.channel, s.chunk, 0) < 0) {
      d.setSerial(s.channel, 0);
      return;
    }
  } else {
    // There is one music stream, so another handle's music ends with onEnd(false).
    if (d.musicHandle >= 0 && d.musicHandle != handle) d.stop(d.musicHandle, true);
    d.setSerial(-1, 0);
    Mix_HaltMusic();
    d.setSerial(-1, serial);
    if (Mix_PlayMusic(s.music, 0) < 0) {
      d.setSerial(-1, 0);
      return;
    }
    d.musicHandle = handle;
  }
  // Recording the play after its start loses no end: the serial waits in the list until deliver()
  // runs on this thread.
  d.plays[serial] = {handle, std::move(onEnd)};
  d.current[handle] = serial;
}

void SdlAudio::close(int handle) {
  Impl& d = *d_;
  auto it = d.sounds.find(handle);
  if (it == d.sounds.end()) return;
  // Without a notice no outside code runs, so the iterator stays valid.
  d.stop(handle, false);
  const Impl::Sound s = it->second;
  d.sounds.erase(it);
  if (s.chunk) {
    Mix_FreeChunk(s.chunk);
    d.channelUsed[static_cast<size_t>(s.channel)] = false;
  }
  if (s.music) Mix_FreeMusic(s.music);
}

void SdlAudio::deliver() { d_->deliver(); }

}  // namespace qp
