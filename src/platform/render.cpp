#include "platform/render.h"

#include <algorithm>
#include <utility>

namespace qp {

namespace {
bool shown(const Control* c) {
  for (; c; c = c->Parent)
    if (!c->Visible) return false;
  return true;
}

// A control's top-left corner in the client area.
std::pair<int, int> origin(const Control* c) {
  int x = c->Left, y = c->Top;
  for (const Control* p = c->Parent; p; p = p->Parent) {
    x += p->Left;
    y += p->Top;
  }
  return {x, y};
}
}  // namespace

Picture renderForm(const Form& form) {
  Picture out = form.Client;
  out.setSize(form.ClientWidth, form.ClientHeight);
  for (const Control* c : form.controls()) {
    if (!shown(c) || c->kind() != ControlKind::Image) continue;
    const auto [x, y] = origin(c);
    const auto* image = static_cast<const Image*>(c);
    const Picture& p = image->Picture;
    if (p.width() == 0) continue;
    if (image->Stretch) {
      out.copyRect({x, y, x + c->Width, y + c->Height}, p, {0, 0, p.width(), p.height()});  // as shownPicture
    } else {
      // Unstretched, the picture shows from its corner as far as the control reaches.
      const int w = std::min(p.width(), c->Width), h = std::min(p.height(), c->Height);
      out.copyRect({x, y, x + w, y + h}, p, {0, 0, w, h});
    }
  }
  // Buttons lie over the pictures: a glyph in the middle of its button.
  for (const Control* c : form.controls()) {
    if (!shown(c) || c->kind() != ControlKind::BitBtn) continue;
    const auto [x, y] = origin(c);
    const Picture& glyph = static_cast<const BitBtn*>(c)->Glyph;
    const int gx = x + (c->Width - glyph.width()) / 2, gy = y + (c->Height - glyph.height()) / 2;
    out.copyRect({gx, gy, gx + glyph.width(), gy + glyph.height()}, glyph, {0, 0, glyph.width(), glyph.height()});
  }
  return out;
}

Picture shownPicture(const Image& image) {
  const Picture& p = image.Picture;
  if (!image.Stretch || (p.width() == image.Width && p.height() == image.Height)) return p;
  Picture out(image.Width, image.Height);
  out.copyRect({0, 0, image.Width, image.Height}, p, {0, 0, p.width(), p.height()});
  return out;
}

}  // namespace qp
