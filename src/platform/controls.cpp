/*
 * Joins a memo's lines with CR LF, with none after the last, and finds a form's controls and menu
 * items by name, null if unknown.
 */
#include "platform/controls.h"

namespace qp {

std::string Memo::text() const {
  std::string s;
  for (size_t i = 0; i < Lines.size(); ++i) {
    if (i) s += "\r\n";
    s += Lines[i];
  }
  return s;
}

Control* Form::control(const std::string& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

MenuItem* Form::menu(const std::string& name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

}  // namespace qp
