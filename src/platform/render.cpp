#include "platform/render.h"

namespace qp {

namespace {
bool shown(const Control* c) {
  for (; c; c = c->Parent)
    if (!c->Visible) return false;
  return true;
}
}  // namespace

Picture renderForm(const Form& form) {
  Picture out = form.Client;
  out.setSize(form.ClientWidth, form.ClientHeight);
  for (const Control* c : form.controls()) {
    if (c->kind() != ControlKind::Image || !shown(c)) continue;
    const auto* image = static_cast<const Image*>(c);
    if (image->Picture.width() == 0) continue;
    int x = c->Left, y = c->Top;
    for (const Control* p = c->Parent; p; p = p->Parent) {
      x += p->Left;
      y += p->Top;
    }
    const int w = image->Stretch ? c->Width : image->Picture.width();
    const int h = image->Stretch ? c->Height : image->Picture.height();
    out.copyRect({x, y, x + w, y + h}, image->Picture, {0, 0, image->Picture.width(), image->Picture.height()});
  }
  return out;
}

}  // namespace qp
