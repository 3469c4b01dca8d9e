/*
 * Builds the main window object: its controls registered by name, two mirrored menu trees, the
 * players and the timers. File literals become full paths through the settings lines held in
 * Memo12. The turn buttons are picked by lap, so callers need not know which pair is in use.
 */
#include "state/game.h"

#include "platform/filesystem.h"

namespace q {

MainForm::MainForm() : qp::Form("Qel3DKx") {
  ClientWidth = 800;
  ClientHeight = 472;
  Width = 808;
  Client.setSize(800, 472);
#define QUELMIRA_ADD_CONTROL(kind, name) add(name);
  QUELMIRA_MAIN_CONTROLS(QUELMIRA_ADD_CONTROL)
#undef QUELMIRA_ADD_CONTROL
  auto none = static_cast<qp::MenuItem*>(nullptr);
  // Joins an item and its twin to each other and hangs the twin under the parent's twin, so both
  // trees keep one shape and child order.
  auto link = [&](qp::MenuItem& m, qp::MenuItem& t, qp::MenuItem* parent, qp::MenuItem* parentTwin) {
    m.Twin = &t;
    t.Twin = &m;
    add(m);
    add(t);
    if (parent) {
      m.Parent = parent;
      t.Parent = parentTwin;
      parent->Children.push_back(&m);
      parentTwin->Children.push_back(&t);
    }
  };
// The parent is looked up by name among the items added so far, so the list must name a parent
// before its children; a name not found makes a top item.
#define QUELMIRA_ADD_MENU(name, twin, parent) \
  link(name, twin, menu(#parent) ? menu(#parent) : none, menu(#parent) ? menu(#parent)->Twin : none);
  QUELMIRA_MAIN_MENUS(QUELMIRA_ADD_MENU)
#undef QUELMIRA_ADD_MENU
}

void MainForm::showSidePanels(bool visible) {
  for (qp::Panel* p : {&Panel2, &Panel3, &Panel5, &Panel6}) p->Visible = visible;
}

// The slot is not checked and must be 0 to 14. The first three run backwards: slot 0 is Image6 and
// slot 2 is Image4.
qp::Image& MainForm::itemIcon(int slot) {
  qp::Image* const icons[15] = {&Image6,  &Image5,  &Image4,  &Image7,  &Image8,  &Image9,  &Image10, &Image11,
                                &Image12, &Image13, &Image14, &Image15, &Image16, &Image17, &Image18};
  return *icons[slot];
}

TQel3DKx::TQel3DKx(qp::Host& h)
    : host(h),
      MediaPlayer1("MediaPlayer1", h.audio()),
      MediaPlayer2("MediaPlayer2", h.audio()),
      MediaPlayer3("MediaPlayer3", h.audio()),
      MediaPlayer4("MediaPlayer4", h.audio()),
      MediaPlayer5("MediaPlayer5", h.audio()),
      MediaPlayer6("MediaPlayer6", h.audio()) {
  form.Memo12.Visible = false;
  // Until formactivate puts in the settings it has read, both folders are the current one.
  form.Memo12.Lines = {".", ".", "", "1"};
  Timer1.setEnabled(true);  // the idle clock runs from start-up
  for (qp::Timer* t : {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &AboutBox.Timer1}) host.addTimer(*t);
}

std::string TQel3DKx::settingsLine(size_t i) const {
  return i < form.Memo12.Lines.size() ? form.Memo12.Lines[i] : std::string();
}

std::string TQel3DKx::dataPath(const std::string& literal) const { return qp::joinPath(dataFolder(), literal); }
std::string TQel3DKx::savePath(const std::string& literal) const { return qp::joinPath(saveFolder(), literal); }

void loadImage(TQel3DKx& g, qp::Image& image, const std::string& literal) {
  image.FileName = g.dataPath(literal);
  g.host.readPicture(image.FileName, image.Picture);
  // A picture without width, as after a failed read into an empty control, leaves the bounds
  // alone.
  if (image.AutoSize && image.Picture.width() > 0)
    image.setBounds(image.Left, image.Top, image.Picture.width(), image.Picture.height());
}

qp::BitBtn& turnRight(TQel3DKx& g) { return g.Status.Lap == 0 ? g.form.BitBtn5 : g.form.BitBtn1; }
qp::BitBtn& turnLeft(TQel3DKx& g) { return g.Status.Lap == 0 ? g.form.BitBtn6 : g.form.BitBtn2; }

}  // namespace q
