#pragma once
// A plain model of the window controls the game addresses by name. The hosts show them;
// the game and the tests read and write their fields directly.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace qp {

enum class ControlKind { Panel, Button, BitBtn, Memo, Edit, RichEdit, ListBox, Image, ProgressBar, Label, ComboBox };

struct Font {
  std::string name;
  int size = 9;
  bool bold = false;
  int charset = 0;
};

class Control {
 public:
  Control(ControlKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }

  bool Visible = true;
  bool Enabled = true;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::string Hint;
  bool ShowHint = false;
  Font font;
  Control* Parent = nullptr;  // null: placed on the window itself
  int32_t Color = -1;         // a background 0xRRGGBB under black text; -1 the kind's own look
  bool HandCursor = false;    // the pointer shows a hand over it
  bool TabStop = true;        // the player can give it the focus
  std::function<void()> OnClick;

  void setBounds(int l, int t, int w, int h) { Left = l; Top = t; Width = w; Height = h; }

 private:
  ControlKind kind_;
  std::string name_;
};

struct Panel : Control {
  explicit Panel(std::string n) : Control(ControlKind::Panel, std::move(n)) {}
  std::string Caption;
  bool Lowered = false;  // a sunken bevel rather than a raised one
};

struct Button : Control {
  explicit Button(std::string n) : Control(ControlKind::Button, std::move(n)) {}
  std::string Caption;
  bool Default = false;  // Enter presses it wherever the focus is in its window
};

// A line of text on its parent, transparent unless it has a colour; without an OnClick the
// mouse passes through it to what lies beneath.
struct Label : Control {
  explicit Label(std::string n) : Control(ControlKind::Label, std::move(n)) {}
  std::string Caption;
  bool Centered = false;
};

struct BitBtn : Control {
  explicit BitBtn(std::string n) : Control(ControlKind::BitBtn, std::move(n)) {}
  std::string Caption;
  Picture Glyph;
};

struct Memo : Control {
  explicit Memo(std::string n) : Control(ControlKind::Memo, std::move(n)) {}
  std::vector<std::string> Lines;
  // Sets the memo to one line, as the panels show a single value.
  void setText(std::string s) { Lines.assign(1, std::move(s)); }
  std::string text() const;
};

struct Edit : Control {
  explicit Edit(std::string n) : Control(ControlKind::Edit, std::move(n)) {}
  std::string Text;
};

struct RichEdit : Control {
  explicit RichEdit(std::string n) : Control(ControlKind::RichEdit, std::move(n)) {}
  std::vector<std::string> Lines;
};

// The player's click on a row sets ItemIndex, then runs OnClick; a double click (or Enter) on a
// row runs OnDblClick.
struct ListBox : Control {
  explicit ListBox(std::string n) : Control(ControlKind::ListBox, std::move(n)) {}
  std::vector<std::string> Items;
  int ItemIndex = -1;
  std::function<void()> OnDblClick;
};

// A drop-down list; the player's choice sets ItemIndex, then runs OnChange.
struct ComboBox : Control {
  explicit ComboBox(std::string n) : Control(ControlKind::ComboBox, std::move(n)) {}
  std::vector<std::string> Items;
  int ItemIndex = -1;
  std::function<void()> OnChange;
};

struct Image : Control {
  explicit Image(std::string n) : Control(ControlKind::Image, std::move(n)) {}
  qp::Picture Picture;
  bool Stretch = false;
  bool AutoSize = false;  // each picture loaded gives the control its size
  std::string FileName;   // the file last loaded into it
};

struct ProgressBar : Control {
  explicit ProgressBar(std::string n) : Control(ControlKind::ProgressBar, std::move(n)) {}
  int Min = 0, Max = 100, Position = 0;
};

// A menu command. Every command of the main menu has a pop-up twin; changes of the enabled
// state or the check mark go to both through the *Both setters.
class MenuItem {
 public:
  explicit MenuItem(std::string name) : name_(std::move(name)) {}
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& name() const { return name_; }
  std::string Caption;  // "&" marks the access key
  std::string ShortCut;
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
  MenuItem* Twin = nullptr;
  MenuItem* Parent = nullptr;
  std::vector<MenuItem*> Children;
  std::function<void()> OnClick;

  void setEnabledBoth(bool on) { Enabled = on; if (Twin) Twin->Enabled = on; }
  void setCheckedBoth(bool on) { Checked = on; if (Twin) Twin->Checked = on; }
  void click() { if (Enabled && OnClick) OnClick(); }

 private:
  std::string name_;
};

// What ends a window shown modally (the host's showModal).
constexpr int kModalOk = 1, kModalCancel = 2;

// A window: its controls and menu items by name, and the picture its client area shows.
class Form {
 public:
  explicit Form(std::string name) : name_(std::move(name)) {}
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }
  std::string Caption;
  int ClientWidth = 0, ClientHeight = 0;
  int Left = 0, Top = 0, Width = 0, Height = 0;  // Width and Height: the outside, frame and title
  bool KeyPreview = false;
  bool Visible = true;
  Font font;
  Picture Client;  // what the client area shows beneath the controls
  Control* ActiveControl = nullptr;  // the control with the focus
  // Shown modally: 0 while it stays open; a handler ends the showing by setting it.
  int ModalCode = 0;
  std::function<void()> OnActivate;  // each time it is shown
  std::function<void()> OnClose;     // the player closes it with its frame's close box

  void add(Control& c) { controls_[c.name()] = &c; order_.push_back(&c); }
  void add(MenuItem& m) { menus_[m.name()] = &m; }
  Control* control(const std::string& name) const;
  MenuItem* menu(const std::string& name) const;
  // In the order added, which is the order they lie in, the bottom first.
  const std::vector<Control*>& controls() const { return order_; }
  const std::map<std::string, MenuItem*>& menus() const { return menus_; }

 private:
  std::string name_;
  std::map<std::string, Control*> controls_;
  std::vector<Control*> order_;
  std::map<std::string, MenuItem*> menus_;
};

}  // namespace qp
