#pragma once
// The message catalogue: the game's texts in both languages.
#include <string>
#include <vector>

#include "state/game.h"

namespace q {

constexpr int kMessageCount = 443;
// Items the code names where the number alone would not say what they are.
enum TCatalogueItem : int {
  ciPointsUp = 166,         // " points up!"
  ciReceived = 200,         // "Recieved"
  ciGoldEnd = 201,          // " Gold."
  ciPointsEnd = 208,        // " points."
  ciCannotHurt = 217,       // "You can't hurt it, it's defensive power is too high!"
  ciWhat = 218,             // "What?"
  ciOnTheStairs = 243,      // "You're using the stairs."
  ciFloorCannotTurn = 267,  // "This floor can't turn."
  ciOk = 349,               // "OK"
  ciNoLifeLeft = 350,       // "You have no power of life. Try again."
};
// Item `index` of the catalogue: Japanese for language 0, English for any other; "" outside 0..442.
const std::string& catalogueText(int language, int index);
// A text's line breaks as the lines of a memo or the message window.
std::vector<std::string> textLines(const std::string& text);
// Item `index` in the game's language.
inline const std::string& msg(const TQel3DKx& g, int index) { return catalogueText(g.Language, index); }
}  // namespace q
