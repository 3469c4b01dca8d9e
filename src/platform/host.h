#pragma once
// What only the host can do for the game: modal boxes, reading pictures, sound, the clock.
#include <string>

#include "platform/controls.h"
#include "platform/media.h"
#include "platform/picture.h"
#include "platform/timer.h"

namespace qp {

enum class ModalResult { Ok, Yes, No, Cancel };
enum class BoxIcon { None, Information, Warning, Error, Question };

class Host {
 public:
  virtual ~Host() = default;
  // Timers of the game's windows are registered once; the host fires them from its loop.
  virtual void addTimer(Timer& t) = 0;
  virtual AudioBackend* audio() = 0;
  // Modal boxes run inside the caller while the timers keep firing.
  virtual void messageBox(const std::string& text, const std::string& caption, BoxIcon icon) = 0;
  virtual ModalResult yesNo(const std::string& text, const std::string& caption, BoxIcon icon) = 0;
  virtual bool inputBox(const std::string& caption, const std::string& prompt, std::string& value) = 0;
  // The font dialog, starting from the family `name`: true with the chosen family in `name`, false
  // (and `name` as it was) when the player cancels.
  virtual bool fontDialog(std::string& name) = 0;
  // A window of the game's shown modally, centred on the screen: its OnActivate runs, then it
  // takes the input until a handler sets its ModalCode. The player's closing it runs OnClose and,
  // with ModalCode still 0, counts as Cancel.
  virtual void showModal(Form& form) = 0;
  // A web address (http or https only) or a local file in the system's browser; nothing waits.
  virtual void openUrl(const std::string& url) = 0;
  virtual void openFile(const std::string& path) = 0;
  // Shows the window's picture now, inside a handler that draws frames back to back (the walk);
  // the host paces them so that the step can be seen.
  virtual void showFrame() {}
  // Ends the program once the current handler returns.
  virtual void quit() {}
  // Reads a picture file (BMP and the sheets); false leaves `out` as it was.
  virtual bool readPicture(const std::string& path, Picture& out) = 0;
};

}  // namespace qp
