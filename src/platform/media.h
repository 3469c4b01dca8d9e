#pragma once
// The media player the game plays its sounds and music through. What actually sounds is the
// host's audio backend; without one (or without a device or file) the player is silent.
#include <functional>
#include <string>

namespace qp {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Returns a handle, or -1 when the file cannot be played (then the player stays silent).
  virtual int open(const std::string& path) = 0;
  // Starts from the beginning; onEnd(true) when it finished, onEnd(false) when stopped.
  virtual void play(int handle, std::function<void(bool)> onEnd) = 0;
  virtual void close(int handle) = 0;
};

class MediaPlayer {
 public:
  MediaPlayer(std::string name, AudioBackend* backend) : name_(std::move(name)), backend_(backend) {}
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;
  ~MediaPlayer() { Close(); }

  const std::string& name() const { return name_; }
  std::string FileName;
  bool Notify = false;  // the next end of play calls OnNotify once
  std::function<void(bool finished)> OnNotify;

  void Open();
  void Play();
  void Close();
  bool isOpen() const { return open_; }
  bool audible() const { return handle_ >= 0; }

 private:
  std::string name_;
  AudioBackend* backend_;
  bool open_ = false;
  int handle_ = -1;
  unsigned playId_ = 0;  // guards end notices of an earlier play
};

}  // namespace qp
