#pragma once
// Text in pictures: glyphs from the IPA P Gothic font, rasterised by Qt into coverage masks that
// our canvas lays down. Every line is checked against the box it must stay in.
#include <string>
#include <vector>

#include "canvas.h"

namespace picgen {

// Starts Qt's font machinery without a display and loads the font; stops the generator when
// the font is missing. Call once, first.
void startText(int& argc, char** argv);
// Closes Qt down again; call before main returns.
void stopText();

struct TextStyle {
  int px = 16;
  bool bold = false;
  bool antialias = true;
  Rgb color{1, 1, 1};
  bool gradient = false;  // from `color` at the top of the line to `color2` at its bottom
  Rgb color2{1, 1, 1};
  float outline = 0;  // pen radius around the glyphs
  Rgb outlineColor{};
  int shadowX = 0, shadowY = 0;
  float shadowAlpha = 0.6f;
  Rgb shadowColor{};
};

enum class Align { Left, Center, Right };

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

float textWidth(const std::string& utf8, int px, bool bold);
int lineHeight(int px, bool bold);

// One line with its top at `top`, its left, centre or right at `x`. Stops the generator when
// any of its ink, outline or shadow leaves `within`.
void drawText(Canvas& c, const std::string& utf8, float x, int top, const TextStyle& st, Align align, Box within);

// Breaks at blanks; text without blanks (Japanese) breaks between characters, never before
// closing punctuation.
std::vector<std::string> wrapText(const std::string& utf8, int px, bool bold, int maxWidth);

}  // namespace picgen
