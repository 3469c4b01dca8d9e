#pragma once
// Every picture of the installation but the sprite sheets, each drawn at the size the game
// takes it at.
#include "canvas.h"

namespace picgen {

// data/: the title by lap and language (550 x 448), the side pictures (125 x 448), the opening's
// scene and its story scroll (800 x 448).
Canvas titlePicture(bool backSide, bool japanese);
Canvas sidePicture(bool right, bool backSide, bool play);
Canvas openingScene();
Canvas openingStory(bool japanese);

// data2/: the prologue's road and gate, the ending's slides 4..23 and its close-up (800 x 448).
Canvas prologueRoad();
Canvas prologueGate();
Canvas endingSlide(int number);
Canvas endingCloseUp();

// The main window's own pictures.
Canvas closingPicture(bool japanese);  // 800 x 448, two colours
Canvas finalPicture();                 // 800 x 528, shown squeezed into 800 x 446
Canvas continueButton();               // 215 x 49, shown as 180 x 36
Canvas monsterPanel();                 // 104 x 148
Canvas turnGlyph(bool right, bool backSide);  // 24 x 24 on the buttons of 32 x 32

// The About box: the thief and the two frames of the sorcerer, 48 x 48.
Canvas aboutThief();
Canvas aboutSorcerer(int frame);

}  // namespace picgen
