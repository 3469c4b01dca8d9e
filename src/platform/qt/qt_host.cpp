#include "platform/qt/qt_host.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/picture_io.h"
#include "platform/render.h"

namespace qp {

namespace {

const QColor kGray(0x80, 0x80, 0x80);

QString qs(const std::string& s) { return QString::fromStdString(s); }

QImage toImage(const Picture& p) {
  QImage image(p.width(), p.height(), QImage::Format_RGB32);
  for (int y = 0; y < p.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uint32_t* src = p.pixels().data() + static_cast<size_t>(y) * static_cast<size_t>(p.width());
    for (int x = 0; x < p.width(); ++x) line[x] = 0xFF000000u | src[x];
  }
  return image;
}

// A button glyph: the colour of its bottom-left pixel is transparent, as the game's glyphs expect.
QPixmap glyphPixmap(const Picture& p) {
  QImage image(p.width(), p.height(), QImage::Format_ARGB32);
  const uint32_t key = p.pixel(0, p.height() - 1);
  for (int y = 0; y < p.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < p.width(); ++x) {
      const uint32_t c = p.pixel(x, y);
      line[x] = c == key ? 0u : 0xFF000000u | c;
    }
  }
  return QPixmap::fromImage(image);
}

// Families that can show Japanese, for the font names the game uses that this system lacks.
const QStringList& japaneseFallbacks() {
  static const QStringList list = [] {
    QStringList out;
    const QStringList ja = QFontDatabase::families(QFontDatabase::Japanese);
    for (const char* preferred : {"IPAPGothic", "IPAGothic"})
      if (ja.contains(QLatin1String(preferred))) out << QLatin1String(preferred);
    if (out.isEmpty() && !ja.isEmpty()) out << ja.front();
    return out;
  }();
  return list;
}

QFont makeFont(const std::string& name, int points, bool bold) {
  QFont font;
  QStringList families;
  if (!name.empty()) families << qs(name);
  const bool latinName = std::all_of(name.begin(), name.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
  if (latinName) families << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  families << japaneseFallbacks();
  font.setFamilies(families);
  // Sizes in pixels as the game's 96-dpi layout has them, whatever the screen's dpi.
  font.setPixelSize(std::max(1, (points * 96 + 36) / 72));
  font.setBold(bold);
  return font;
}

// The part of a hint before "|" is what the tooltip shows.
QString shortHint(const std::string& hint) { return qs(hint.substr(0, hint.find('|'))); }

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += lines[i];
  }
  return out;
}

// A control's picture as last pushed, told by its number and count of writes and, once those
// moved on, by a hash of its pixels: no copy of them beside the window's own.
struct PictureSeen {
  uint64_t id = 0, writes = 0;
  int width = -1, height = -1;
  size_t hash = 0;
  bool update(const Picture& p) {
    if (p.id() == id && p.writes() == writes && p.width() == width && p.height() == height) return false;
    id = p.id();
    writes = p.writes();
    const std::vector<uint32_t>& pixels = p.pixels();
    const size_t now = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(uint32_t)));
    if (p.width() == width && p.height() == height && now == hash) return false;
    width = p.width();
    height = p.height();
    hash = now;
    return true;
  }
};

}  // namespace

// The widgets, and what was last pushed to each.
struct QtHost::Impl {
  class Client;
  class ImageWidget;
  class ClickLabel;
  class Window;
  class Dialog;
  class Filter;

  struct View {
    Control* c = nullptr;
    QWidget* w = nullptr;
    bool fresh = true;
    Control* parent = nullptr;
    bool visible = false, enabled = false;
    QRect geometry;
    QString tip;
    std::string fontName;
    int fontSize = 0;
    bool fontBold = false;
    int32_t color = -1;
    bool hand = false, passThrough = false, isDefault = false;
    std::string text;
    PictureSeen picture;
    bool stretch = false;
    int shownWidth = 0, shownHeight = 0;  // the size a stretched picture was scaled to
    int min = 0, max = 0, position = 0, index = 0;
  };
  struct MenuView {
    MenuItem* m = nullptr;
    QAction* a = nullptr;
    bool hasMenu = false;
    bool fresh = true;
    std::string caption, shortcut;
    bool checked = false, enabled = false, visible = false;
  };

  // A window of the game's: the main window or a dialog, and the widgets of its form's controls.
  struct Surface {
    Form* form = nullptr;
    QWidget* window = nullptr;
    Client* client = nullptr;
    std::vector<View> views;
    std::map<const Control*, size_t> viewOf;
    bool clientFresh = true;  // its picture not pushed yet
    QString title;
    bool titleFresh = true;
  };

  explicit Impl(QtHost& h) : host(h) {}

  QtHost& host;
  QObject context;  // timers and posted calls live here
  Surface main;
  // The main window's, for short.
  Form* form = nullptr;
  Window* window = nullptr;
  Client* client = nullptr;
  QMenu* popup = nullptr;
  Filter* filter = nullptr;
  std::map<const Form*, std::unique_ptr<Surface>> dialogs;  // built at their first showing, kept
  std::map<const QObject*, std::pair<Surface*, Control*>> controlOf;
  std::vector<MenuView> menus;
  std::map<Timer*, QTimer*> timers;
  bool syncing = false;
  // A dialog being activated, not shown yet: a box its activation opens shows it first.
  std::function<void()> pendingShow;
  void showPending() {
    if (!pendingShow) return;
    const std::function<void()> show = std::move(pendingShow);
    pendingShow = nullptr;
    show();
  }

  void build(const std::vector<MenuItem*>& menuBar);
  void addViews(Surface& s);
  Surface& dialogFor(Form& f);
  QWidget* create(Surface& s, Control& c);
  void addMenuItem(QWidget* into, MenuItem* item);
  void push(Surface& s, View& v);
  void pushMenu(MenuView& mv);
  // The client picture's changes into the widget's image; what changed, empty for nothing.
  QRect pushClient(Surface& s);
  void restack(Surface& s);
  void syncSurface(Surface& s);
  void syncFocus();
  void closeRequested(Surface& s);
  QWidget* parentWidget(const Surface& s, const Control* parent) const;
  void click(Control* c) {
    if (c->Enabled && c->OnClick) c->OnClick();
    host.sync();
  }
  void key(int vk) {
    if (host.onKeyDown) host.onKeyDown(vk);
    host.sync();
  }
  bool filterKey(QObject* o, QKeyEvent* e);
  void focusIn(QObject* o, QFocusEvent* e);
};

// The client area: the form's picture, unscaled at (0, 0), and the left presses on its own surface.
class QtHost::Impl::Client : public QWidget {
 public:
  Client(Impl& d, bool main) : d_(d), main_(main) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kGray);
    setPalette(pal);
    setFocusPolicy(Qt::NoFocus);
  }
  QImage image;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, image);
  }
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    const QPoint at = e->position().toPoint();
    // A press a control passed on (one it did not want) is not on the surface.
    if (!main_ || e->button() != Qt::LeftButton || childAt(at)) return;
    if (d_.host.onMouseDown) d_.host.onMouseDown(at.x(), at.y());
    d_.host.sync();
  }

 private:
  Impl& d_;
  bool main_;
};

// A widget that runs its control's click on a left press and release on it, as a button does.
template <class Base>
class Clickable : public Base {
 public:
  template <class... Args>
  Clickable(QtHost::Impl& d, Control& c, Args&&... args) : Base(std::forward<Args>(args)...), d_(d), c_(c) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool click = pressed_ && e->button() == Qt::LeftButton && this->rect().contains(e->position().toPoint());
    pressed_ = false;
    e->accept();
    if (click) d_.click(&c_);
  }

  QtHost::Impl& d_;
  Control& c_;
  bool pressed_ = false;
};

class QtHost::Impl::ImageWidget : public Clickable<QWidget> {
 public:
  ImageWidget(Impl& d, Control& c) : Clickable(d, c) { setFocusPolicy(Qt::NoFocus); }
  QImage image;
  bool stretch = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (image.isNull()) return;
    QPainter p(this);
    if (stretch) p.drawImage(rect(), image);
    else p.drawImage(0, 0, image);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return e->ignore();
    pressed_ = true;
    e->accept();
  }
};

// A label that runs its control's click, as the credit line that opens a page.
class QtHost::Impl::ClickLabel : public Clickable<QLabel> {
 public:
  ClickLabel(Impl& d, Control& c, QWidget* parent) : Clickable(d, c, parent) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    pressed_ = e->button() == Qt::LeftButton;
    e->accept();
  }
};

// A window of the game's shown modally. Its close box and Esc ask the form, which ends the
// showing through its ModalCode.
class QtHost::Impl::Dialog : public QDialog {
 public:
  Dialog(Impl& d, Surface& s, QWidget* parent) : QDialog(parent), d_(d), s_(s) {}
  void reject() override { d_.closeRequested(s_); }

 private:
  Impl& d_;
  Surface& s_;
};

class QtHost::Impl::Window : public QMainWindow {
 public:
  explicit Window(Impl& d) : d_(d) {}

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override {
    if (d_.popup) d_.popup->popup(e->globalPos());
    e->accept();
  }

 private:
  Impl& d_;
};

// Keys before the window's children see them, and who took the focus.
class QtHost::Impl::Filter : public QObject {
 public:
  explicit Filter(Impl& d) : d_(d) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) return d_.filterKey(o, static_cast<QKeyEvent*>(e));
    if (e->type() == QEvent::FocusIn) d_.focusIn(o, static_cast<QFocusEvent*>(e));
    return false;
  }

 private:
  Impl& d_;
};

bool QtHost::Impl::filterKey(QObject* o, QKeyEvent* e) {
  if (!form || !window || !o->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(o);
  if (w != window && !window->isAncestorOf(w)) return false;  // dialogs and menus have their own keys
  for (QWidget* p = w; p && p != window; p = p->parentWidget())
    if (qobject_cast<QMenuBar*>(p)) return false;
  const int vk = virtualKey(e->key());
  if (vk == 0) return false;
  QWidget* focus = window->focusWidget();
  // Only the key's first receiver hands it on: the same key passed up to the parents is not a new one.
  if (w != (focus ? focus : window)) return false;
  const bool childHasFocus = focus && focus != client && focus != window;
  if (!form->KeyPreview && childHasFocus) return false;
  key(vk);
  // With key preview the game sees the key first and the focused control then has it too, so
  // that Enter presses the focused OK; unless the game's handler took that control away.
  return !childHasFocus || !w->isVisible() || !w->isEnabled();
}

void QtHost::Impl::focusIn(QObject* o, QFocusEvent* e) {
  // Only the user moves the model's focus. What Qt does on its own (activation, or a control that
  // sync hides or disables passing the focus on, as a tab would) the next sync puts right.
  if (!form || syncing) return;
  const Qt::FocusReason r = e->reason();
  if (r != Qt::MouseFocusReason && r != Qt::TabFocusReason && r != Qt::BacktabFocusReason) return;
  if (o == client) {
    form->ActiveControl = nullptr;
    return;
  }
  auto it = controlOf.find(o);
  if (it != controlOf.end()) it->second.first->form->ActiveControl = it->second.second;
}

QWidget* QtHost::Impl::parentWidget(const Surface& s, const Control* parent) const {
  if (!parent) return s.client;
  auto it = s.viewOf.find(parent);
  return it == s.viewOf.end() ? s.client : s.views[it->second].w;
}

QWidget* QtHost::Impl::create(Surface& s, Control& c) {
  QWidget* const into = s.client;
  auto grayWhite = [](QWidget* w) {
    QPalette pal = w->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, kGray);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(role, Qt::white);
    w->setPalette(pal);
  };
  Control* cp = &c;
  switch (c.kind()) {
    case ControlKind::Panel: {
      auto* w = new QLabel(into);
      w->setTextFormat(Qt::PlainText);
      w->setAlignment(Qt::AlignCenter);
      w->setFrameStyle(QFrame::Panel | QFrame::Raised);
      w->setAutoFillBackground(true);
      grayWhite(w);
      return w;
    }
    case ControlKind::Button:
    case ControlKind::BitBtn: {
      auto* w = new QPushButton(into);
      w->setAutoDefault(true);  // Enter presses the focused button
      QObject::connect(w, &QPushButton::clicked, &context, [this, cp] { click(cp); });
      return w;
    }
    case ControlKind::Memo:
    case ControlKind::RichEdit: {
      auto* w = new QPlainTextEdit(into);
      w->setReadOnly(true);
      w->setTextInteractionFlags(Qt::NoTextInteraction);
      w->setFrameShape(QFrame::NoFrame);
      w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      w->document()->setDocumentMargin(1);
      w->setContextMenuPolicy(Qt::NoContextMenu);
      w->viewport()->setCursor(Qt::ArrowCursor);
      grayWhite(w);
      w->setFocusPolicy(Qt::NoFocus);
      return w;
    }
    case ControlKind::Edit: {
      auto* w = new QLineEdit(into);
      w->setReadOnly(true);
      w->setFrame(false);
      w->setContextMenuPolicy(Qt::NoContextMenu);
      w->setCursor(Qt::ArrowCursor);
      grayWhite(w);
      w->setFocusPolicy(Qt::NoFocus);
      return w;
    }
    case ControlKind::ListBox: {
      auto* w = new QListWidget(into);
      w->setContextMenuPolicy(Qt::NoContextMenu);
      // After the signal, as the handler may fill the list anew.
      auto* list = static_cast<ListBox*>(cp);
      QObject::connect(w, &QListWidget::itemClicked, &context, [this, w, list](QListWidgetItem* item) {
        const int row = w->row(item);
        host.post([this, list, row] {
          list->ItemIndex = row;
          if (list->Enabled && list->OnClick) list->OnClick();
        });
      });
      QObject::connect(w, &QListWidget::itemActivated, &context, [this, w, list](QListWidgetItem* item) {
        const int row = w->row(item);
        host.post([list, row] {
          list->ItemIndex = row;
          if (list->Enabled && list->OnDblClick) list->OnDblClick();
        });
      });
      return w;
    }
    case ControlKind::ComboBox: {
      auto* w = new QComboBox(into);
      auto* box = static_cast<ComboBox*>(cp);
      QObject::connect(w, &QComboBox::activated, &context, [this, box](int index) {
        host.post([box, index] {
          box->ItemIndex = index;
          if (box->Enabled && box->OnChange) box->OnChange();
        });
      });
      return w;
    }
    case ControlKind::Label: {
      auto* w = new ClickLabel(*this, c, into);
      w->setTextFormat(Qt::PlainText);
      return w;
    }
    case ControlKind::Image: {
      auto* w = new ImageWidget(*this, c);
      w->setParent(into);
      return w;
    }
    case ControlKind::ProgressBar: {
      auto* w = new QProgressBar(into);
      w->setTextVisible(false);
      return w;
    }
  }
  return new QWidget(into);
}

// A list's items, refilled only when they changed, and the one chosen.
template <class W>
void pushList(W* w, void (W::*select)(int), const std::vector<std::string>& items, int index, bool fresh,
              QtHost::Impl::View& v) {
  const std::string text = joined(items);
  if (fresh || text != v.text) {
    v.text = text;
    w->clear();
    for (const auto& item : items) w->addItem(qs(item));
    v.index = -2;
  }
  if (index != v.index) (w->*select)(v.index = index);
}

void QtHost::Impl::push(Surface& s, View& v) {
  Control& c = *v.c;
  QWidget* w = v.w;
  const bool fresh = v.fresh;
  bool reparented = false;
  if (fresh || v.parent != c.Parent) {
    QWidget* to = parentWidget(s, c.Parent);
    if (w->parentWidget() != to) {
      w->setParent(to);  // hides it: the visibility is pushed again below
      reparented = true;
    }
    v.parent = c.Parent;
  }
  const QRect g(c.Left, c.Top, c.Width, c.Height);
  if (fresh || g != v.geometry) w->setGeometry(v.geometry = g);
  if (fresh || reparented || c.Visible != v.visible) w->setVisible(v.visible = c.Visible);
  // The mouse passes through a disabled control (and all inside it) to what lies beneath, as
  // the game expects of its disabled forecast panel over the floor; and through a plain label.
  const bool passThrough = !c.Enabled || (c.kind() == ControlKind::Label && !c.OnClick);
  if (fresh || c.Enabled != v.enabled || passThrough != v.passThrough) {
    w->setEnabled(v.enabled = c.Enabled);
    w->setAttribute(Qt::WA_TransparentForMouseEvents, v.passThrough = passThrough);
  }
  if (fresh || c.HandCursor != v.hand) {
    if ((v.hand = c.HandCursor)) w->setCursor(Qt::PointingHandCursor);
    else if (!fresh) w->unsetCursor();
  }
  if (fresh && !c.TabStop) w->setFocusPolicy(Qt::NoFocus);
  const QString tip = c.ShowHint ? shortHint(c.Hint) : QString();
  if (fresh || tip != v.tip) w->setToolTip(v.tip = tip);

  const ControlKind k = c.kind();
  const bool grayWhite = k == ControlKind::Panel || k == ControlKind::Memo || k == ControlKind::Edit ||
                         k == ControlKind::RichEdit;
  if (fresh || c.Color != v.color) {
    v.color = c.Color;
    if (c.Color >= 0) {
      QPalette pal = w->palette();
      const QColor back(QRgb(0xFF000000u | static_cast<uint32_t>(c.Color)));
      for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, back);
      for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        pal.setColor(QPalette::Active, role, Qt::black);
        pal.setColor(QPalette::Inactive, role, Qt::black);
        pal.setColor(QPalette::Disabled, role, kGray);  // greyed, as a disabled control's text is
      }
      w->setPalette(pal);
      w->setAutoFillBackground(true);
    }
  }
  const std::string fontName = c.font.name.empty() ? s.form->font.name : c.font.name;
  const bool bold = (grayWhite && c.Color < 0) || c.font.bold;
  if (fresh || fontName != v.fontName || c.font.size != v.fontSize || bold != v.fontBold) {
    v.fontName = fontName;
    v.fontSize = c.font.size;
    v.fontBold = bold;
    w->setFont(makeFont(fontName, c.font.size, bold));
  }

  switch (k) {
    case ControlKind::Panel: {
      auto& p = static_cast<Panel&>(c);
      if (fresh || p.Caption != v.text) static_cast<QLabel*>(w)->setText(qs(v.text = p.Caption));
      if (fresh) static_cast<QLabel*>(w)->setFrameStyle(QFrame::Panel | (p.Lowered ? QFrame::Sunken : QFrame::Raised));
      break;
    }
    case ControlKind::Button: {
      auto& b = static_cast<Button&>(c);
      auto* pb = static_cast<QPushButton*>(w);
      if (fresh || b.Caption != v.text) pb->setText(qs(v.text = b.Caption));
      if (fresh || b.Default != v.isDefault) pb->setDefault(v.isDefault = b.Default);
      break;
    }
    case ControlKind::Label: {
      auto& l = static_cast<Label&>(c);
      auto* lw = static_cast<QLabel*>(w);
      if (fresh || l.Caption != v.text) lw->setText(qs(v.text = l.Caption));
      lw->setAlignment(Qt::AlignTop | (l.Centered ? Qt::AlignHCenter : Qt::AlignLeft));
      break;
    }
    case ControlKind::ComboBox: {
      auto& b = static_cast<ComboBox&>(c);
      pushList(static_cast<QComboBox*>(w), &QComboBox::setCurrentIndex, b.Items, b.ItemIndex, fresh, v);
      break;
    }
    case ControlKind::BitBtn: {
      auto& b = static_cast<BitBtn&>(c);
      auto* pb = static_cast<QPushButton*>(w);
      if (fresh || b.Caption != v.text) pb->setText(qs(v.text = b.Caption));
      if (v.picture.update(b.Glyph)) {
        if (b.Glyph.width() > 0 && b.Glyph.height() > 0) {
          pb->setIcon(QIcon(glyphPixmap(b.Glyph)));
          pb->setIconSize(QSize(b.Glyph.width(), b.Glyph.height()));
        } else {
          pb->setIcon(QIcon());
        }
      }
      break;
    }
    case ControlKind::Memo:
    case ControlKind::RichEdit: {
      const std::string text = joined(k == ControlKind::Memo ? static_cast<Memo&>(c).Lines : static_cast<RichEdit&>(c).Lines);
      if (fresh || text != v.text) static_cast<QPlainTextEdit*>(w)->setPlainText(qs(v.text = text));
      break;
    }
    case ControlKind::Edit: {
      const auto& text = static_cast<Edit&>(c).Text;
      if (fresh || text != v.text) {
        auto* e = static_cast<QLineEdit*>(w);
        e->setText(qs(v.text = text));
        e->setCursorPosition(0);
      }
      break;
    }
    case ControlKind::ListBox: {
      auto& l = static_cast<ListBox&>(c);
      pushList(static_cast<QListWidget*>(w), &QListWidget::setCurrentRow, l.Items, l.ItemIndex, fresh, v);
      break;
    }
    case ControlKind::Image: {
      auto& im = static_cast<Image&>(c);
      auto* iw = static_cast<ImageWidget*>(w);
      // A hidden picture leaves the window: it is taken anew as it shows.
      if (!c.Visible) {
        if (!iw->image.isNull()) iw->image = QImage();
        v.picture = {};
        break;
      }
      bool changed = v.picture.update(im.Picture);
      if (fresh || im.Stretch != v.stretch) {
        iw->stretch = v.stretch = im.Stretch;
        changed = true;
      }
      // Stretched by the game's own scaling, so that the window shows the pixels the model draws.
      if (im.Stretch && (im.Width != v.shownWidth || im.Height != v.shownHeight)) changed = true;
      if (changed) {
        v.shownWidth = im.Width;
        v.shownHeight = im.Height;
        const bool empty = im.Picture.width() <= 0 || im.Picture.height() <= 0 || im.Width <= 0 || im.Height <= 0;
        iw->image = empty ? QImage() : toImage(shownPicture(im));
        iw->update();
      }
      break;
    }
    case ControlKind::ProgressBar: {
      auto& p = static_cast<ProgressBar&>(c);
      auto* pw = static_cast<QProgressBar*>(w);
      if (fresh || p.Min != v.min || p.Max != v.max) pw->setRange(v.min = p.Min, v.max = p.Max);
      if (fresh || p.Position != v.position) pw->setValue(v.position = p.Position);
      break;
    }
  }
  v.fresh = false;
}

// The form's order of controls is their stacking, bottom first; images lie beneath the other
// controls of their parent, as pictures drawn on it do.
void QtHost::Impl::restack(Surface& s) {
  for (View& v : s.views)
    if (v.c->kind() != ControlKind::Image) v.w->raise();
  for (auto it = s.views.rbegin(); it != s.views.rend(); ++it)
    if (it->c->kind() == ControlKind::Image) it->w->lower();
}

QRect QtHost::Impl::pushClient(Surface& s) {
  const Picture& p = s.form->Client;
  QImage& image = s.client->image;
  const int w = p.width(), h = p.height();
  if (s.clientFresh || image.width() != w || image.height() != h) {
    s.clientFresh = false;
    image = toImage(p);
    return {0, 0, std::max(w, s.client->width()), std::max(h, s.client->height())};
  }
  // Row by row against the window's own picture, only the columns that changed: an idle tick
  // changes a few sprites, and no copy of the model's picture is needed beside it.
  int top = -1, bottom = -1, left = w, right = 0;
  const uint32_t* now = p.pixels().data();
  for (int y = 0; y < h; ++y, now += w) {
    const auto* shown = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uint32_t differ = 0;
    for (int x = 0; x < w; ++x) differ |= shown[x] ^ (0xFF000000u | now[x]);
    if (differ == 0) continue;
    int a = 0, b = w;
    while (shown[a] == (0xFF000000u | now[a])) ++a;
    while (shown[b - 1] == (0xFF000000u | now[b - 1])) --b;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = a; x < b; ++x) line[x] = 0xFF000000u | now[x];
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, a);
    right = std::max(right, b);
  }
  if (top < 0) return {};
  return {left, top, right - left, bottom - top + 1};
}

void QtHost::Impl::addMenuItem(QWidget* into, MenuItem* item) {
  MenuView mv;
  mv.m = item;
  if (!item->Children.empty()) {
    auto* sub = new QMenu(into);
    mv.a = sub->menuAction();
    mv.hasMenu = true;
    // The command of an item with a submenu runs as the submenu opens, so that it can set its items.
    QObject::connect(sub, &QMenu::aboutToShow, &context, [this, item] {
      item->click();
      host.sync();
    });
    for (MenuItem* child : item->Children) addMenuItem(sub, child);
  } else {
    mv.a = new QAction(into);
  }
  QObject::connect(mv.a, &QAction::triggered, &context, [this, item] {
    item->click();
    host.sync();
  });
  into->addAction(mv.a);
  menus.push_back(mv);
}

void QtHost::Impl::pushMenu(MenuView& mv) {
  MenuItem& m = *mv.m;
  QAction* a = mv.a;
  const bool fresh = mv.fresh;
  if (fresh || m.Caption != mv.caption) {
    mv.caption = m.Caption;
    if (!mv.hasMenu) a->setSeparator(m.Caption == "-");
    a->setText(qs(m.Caption));
  }
  if (fresh || m.ShortCut != mv.shortcut)
    a->setShortcut(QKeySequence::fromString(qs(mv.shortcut = m.ShortCut), QKeySequence::PortableText));
  if (fresh || m.Enabled != mv.enabled) a->setEnabled(mv.enabled = m.Enabled);
  if (fresh || m.Visible != mv.visible) a->setVisible(mv.visible = m.Visible);
  if (fresh || m.Checked != mv.checked) {
    mv.checked = m.Checked;
    // Unchecked items show no box, as the game's menus have none.
    a->setCheckable(m.Checked);
    a->setChecked(m.Checked);
  }
  mv.fresh = false;
}

// The focus follows the model's active control while that can take it; otherwise the window
// itself has it, so that the keys reach the game.
void QtHost::Impl::syncFocus() {
  QWidget* want = client;
  if (Control* a = form->ActiveControl) {
    auto it = main.viewOf.find(a);
    QWidget* w = it == main.viewOf.end() ? nullptr : main.views[it->second].w;
    if (w && w->isVisibleTo(window) && w->isEnabled()) want = w;
    else form->ActiveControl = nullptr;
  }
  if (window->focusWidget() != want) want->setFocus(Qt::OtherFocusReason);
}

void QtHost::Impl::build(const std::vector<MenuItem*>& menuBar) {
  window = new Window(*this);
  window->setObjectName(qs(form->name()));
  window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  client = new Client(*this, true);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(form->ClientWidth, form->ClientHeight);
  window->setCentralWidget(client);
  window->layout()->setSizeConstraint(QLayout::SetFixedSize);
  main.form = form;
  main.window = window;
  main.client = client;
  addViews(main);
  for (MenuItem* top : menuBar) addMenuItem(window->menuBar(), top);
  popup = new QMenu(window);
  for (MenuItem* top : menuBar)
    if (top->Twin) addMenuItem(popup, top->Twin);

  filter = new Filter(*this);
  qApp->installEventFilter(filter);
}

void QtHost::Impl::addViews(Surface& s) {
  s.views.reserve(s.form->controls().size());
  for (Control* c : s.form->controls()) {
    QWidget* w = create(s, *c);
    w->setObjectName(qs(c->name()));
    s.viewOf[c] = s.views.size();
    controlOf[w] = {&s, c};
    View v;
    v.c = c;
    v.w = w;
    s.views.push_back(std::move(v));
  }
}

QtHost::Impl::Surface& QtHost::Impl::dialogFor(Form& f) {
  auto& slot = dialogs[&f];
  if (slot) return *slot;
  slot = std::make_unique<Surface>();
  Surface& s = *slot;
  s.form = &f;
  auto* dialog = new Dialog(*this, s, window);
  dialog->setObjectName(qs(f.name()));
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  dialog->setModal(true);
  s.window = dialog;
  s.client = new Client(*this, false);
  s.client->setParent(dialog);
  s.client->setObjectName(QStringLiteral("client"));
  addViews(s);
  return s;
}

void QtHost::Impl::closeRequested(Surface& s) {
  Form& f = *s.form;
  if (f.OnClose) f.OnClose();
  if (f.ModalCode == 0) f.ModalCode = kModalCancel;
  host.sync();
}

void QtHost::Impl::syncSurface(Surface& s) {
  Form& f = *s.form;
  if (s.titleFresh || qs(f.Caption) != s.title) {
    s.window->setWindowTitle(s.title = qs(f.Caption));
    s.titleFresh = false;
  }
  if (s.client->width() != f.ClientWidth || s.client->height() != f.ClientHeight) {
    s.client->setFixedSize(f.ClientWidth, f.ClientHeight);
    if (&s != &main) s.window->setFixedSize(f.ClientWidth, f.ClientHeight);
  }
  if (const QRect changed = pushClient(s); !changed.isEmpty()) s.client->update(changed);
  bool restacking = false;
  for (View& v : s.views) {
    restacking = restacking || v.fresh || v.parent != v.c->Parent;
    push(s, v);
  }
  if (restacking) restack(s);
}

QtHost::QtHost() : d_(std::make_unique<Impl>(*this)) {}

QtHost::~QtHost() {
  if (d_->filter) {
    qApp->removeEventFilter(d_->filter);
    delete d_->filter;
  }
  d_->form = nullptr;  // the game may be gone already
  d_->dialogs.clear();  // their widgets go with the window, their forms may be gone
  delete d_->window;
}

void QtHost::open(Form& form, const std::vector<MenuItem*>& menuBar) {
  d_->form = &form;
  d_->build(menuBar);
  sync();
  d_->window->show();
  d_->window->activateWindow();  // keys go to the game from the start, window manager or not
  sync();
}

void QtHost::sync() {
  Impl& d = *d_;
  if (!d.form || !d.window || d.syncing) return;
  d.syncing = true;
  d.syncSurface(d.main);
  for (Impl::MenuView& mv : d.menus) d.pushMenu(mv);
  d.syncFocus();
  for (auto& [form, s] : d.dialogs) {
    auto* dialog = static_cast<QDialog*>(s->window);
    if (!dialog->isVisible()) continue;
    d.syncSurface(*s);
    if (form->ModalCode != 0) dialog->done(form->ModalCode);
  }
  d.syncing = false;
}

void QtHost::post(std::function<void()> f) {
  QMetaObject::invokeMethod(
      &d_->context,
      [this, f = std::move(f)] {
        f();
        sync();
      },
      Qt::QueuedConnection);
}

QWidget* QtHost::window() const { return d_->window; }

QWidget* QtHost::widgetOf(const Control& c) const {
  auto it = d_->main.viewOf.find(&c);
  if (it != d_->main.viewOf.end()) return d_->main.views[it->second].w;
  for (const auto& [form, s] : d_->dialogs) {
    auto at = s->viewOf.find(&c);
    if (at != s->viewOf.end()) return s->views[at->second].w;
  }
  return nullptr;
}

QWidget* QtHost::dialogOf(const Form& f) const {
  auto it = d_->dialogs.find(&f);
  return it == d_->dialogs.end() ? nullptr : it->second->window;
}

int QtHost::virtualKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: return 0;
  }
}

void QtHost::addTimer(Timer& t) {
  auto* qt = new QTimer(&d_->context);
  qt->setTimerType(Qt::PreciseTimer);
  Timer* tp = &t;
  QObject::connect(qt, &QTimer::timeout, &d_->context, [this, tp] {
    if (tp->running()) return;  // its handler is still in a nested loop
    tp->fire();
    sync();
  });
  d_->timers[tp] = qt;
  t.setObserver(this);
  timerChanged(t);
}

void QtHost::timerChanged(Timer& t) {
  auto it = d_->timers.find(&t);
  if (it == d_->timers.end()) return;
  QTimer* qt = it->second;
  qt->stop();
  if (t.enabled() && t.interval() > 0) qt->start(t.interval());
}

namespace {
QMessageBox::Icon boxIcon(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}
}  // namespace

// A box opened from a dialog lies over that dialog.
QWidget* QtHost::boxParent() const {
  QWidget* modal = QApplication::activeModalWidget();
  return modal ? modal : d_->window;
}

void QtHost::messageBox(const std::string& text, const std::string& caption, BoxIcon icon) {
  d_->showPending();
  QMessageBox box(boxIcon(icon), caption.empty() ? d_->main.title : qs(caption), qs(text), QMessageBox::Ok, boxParent());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

ModalResult QtHost::yesNo(const std::string& text, const std::string& caption, BoxIcon icon) {
  d_->showPending();
  QMessageBox box(boxIcon(icon), caption.empty() ? d_->main.title : qs(caption), qs(text),
                  QMessageBox::Yes | QMessageBox::No, boxParent());
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes ? ModalResult::Yes : ModalResult::No;
}

bool QtHost::inputBox(const std::string& caption, const std::string& prompt, std::string& value) {
  d_->showPending();
  QInputDialog dialog(boxParent());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(qs(caption));
  dialog.setLabelText(qs(prompt));
  dialog.setTextValue(qs(value));
  if (dialog.exec() != QDialog::Accepted) return false;
  value = dialog.textValue().toStdString();
  return true;
}

bool QtHost::fontDialog(std::string& name) {
  d_->showPending();
  QFontDialog dialog(QFont(qs(name)), boxParent());
  if (dialog.exec() != QDialog::Accepted) return false;
  name = dialog.selectedFont().family().toStdString();
  return true;
}

void QtHost::showModal(Form& form) {
  Impl::Surface& s = d_->dialogFor(form);
  auto* dialog = static_cast<QDialog*>(s.window);
  form.ModalCode = 0;
  const auto show = [this, &form, dialog] {
    dialog->setFixedSize(form.ClientWidth, form.ClientHeight);
    // Centred on the screen the game's window is on, its frame and title counted.
    if (QScreen* screen = d_->window ? d_->window->screen() : QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      const int w = form.Width > 0 ? form.Width : form.ClientWidth, h = form.Height > 0 ? form.Height : form.ClientHeight;
      dialog->move(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2);
    }
    dialog->show();  // shown before the sync, so that the sync pushes its controls
    sync();
  };
  d_->pendingShow = show;
  if (form.OnActivate) form.OnActivate();
  if (d_->pendingShow) d_->showPending();
  else sync();  // shown by a box of the activation: what the activation did after it
  if (form.ModalCode == 0) dialog->exec();
  dialog->hide();
  sync();
}

void QtHost::openUrl(const std::string& url) {
  const QUrl u(qs(url), QUrl::StrictMode);
  if (!u.isValid() || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https"))) return;
  QDesktopServices::openUrl(u);
}

void QtHost::openFile(const std::string& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(qs(path))); }

void QtHost::showFrame() {
  if (d_->form && d_->client) {
    // Now, without a trip through the event loop.
    if (const QRect changed = d_->pushClient(d_->main); !changed.isEmpty()) d_->client->repaint(changed);
  }
  // The frames of one step come back to back; each is held for its share of the step's time.
  using namespace std::chrono;
  const auto per = microseconds(stepPacingMs_ * 1000 / 17);
  const auto start = steady_clock::now();
  auto due = start - lastFrame_ > 2 * per ? start + per : lastFrame_ + per;
  std::this_thread::sleep_until(due);
  lastFrame_ = due;
}

void QtHost::quit() {
  QMetaObject::invokeMethod(qApp, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

bool QtHost::readPicture(const std::string& path, Picture& out) { return readPictureFile(path, out); }

}  // namespace qp
