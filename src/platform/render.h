#pragma once
// The window's picture as the model holds it.
#include "platform/controls.h"

namespace qp {

// The window's client area as the model holds it: its picture with the visible image controls
// over it (an image inside a panel is placed relative to the panel). Text is the host's to draw.
Picture renderForm(const Form& form);
// An image control's picture as it shows: stretched to the control's size when it stretches.
Picture shownPicture(const Image& image);

}  // namespace qp
