#pragma once
// The Help menu: the help page in the system's browser, and the About box and its handlers.
#include <string>

#include "state/game.h"

namespace q {

void About1Click(TQel3DKx& g);  // the About box, modally
void Help2Click(TQel3DKx& g);   // the installation's help page in the browser
// The box's handlers connected, and its three pictures read from the installation `folder`.
void connectAboutBox(TQel3DKx& g);
void loadAboutBoxDesign(TQel3DKx& g, const std::string& folder);

void formactivate(TAboutBox& box, TQel3DKx& g);  // font, layout, texts; the sorcerer's clock on
void Timer1Timer(TAboutBox& box);                // the sorcerer's next frame, when he shows
void image1onclick(TAboutBox& box);              // the thief gives way to the sorcerer
void image2onclick(TAboutBox& box);              // a sorcerer frame gives way to the thief
void programicononclick(TAboutBox& box);
void CopyrightClick(TQel3DKx& g);                // the authors' web page in the browser
void OKButtonClick(TAboutBox& box);
void aboutboxonclose(TAboutBox& box);

// The authors' web page, as the build sets it; and whether an address is one the browser may
// be handed (http or https, no spaces or control characters).
const std::string& authorsAddress();
bool isWebAddress(const std::string& address);

}  // namespace q
