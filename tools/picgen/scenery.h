#pragma once
// The pieces the pictures are built from: skies, the tower, hills, figures, stone and frames.
#include "canvas.h"
#include "text.h"

namespace picgen {

// --- Skies and land -----------------------------------------------------------------------
void stars(Canvas& c, uint32_t seed, int count, Box region, Rgb tint, float brightness = 1.0f);
void moon(Canvas& c, float cx, float cy, float r, Rgb face, Rgb halo);
void clouds(Canvas& c, uint32_t seed, Box region, int count, Rgb colour, float alpha, float size);
// A ridge line from noise, filled down to the bottom of the canvas.
void hills(Canvas& c, uint32_t seed, float baseY, float amplitude, float wavelength, Rgb top, Rgb bottom);
void bat(Canvas& c, float x, float y, float span, Rgb colour, float flap);

// --- The tower of Quelmira ----------------------------------------------------------------
struct TowerLook {
  Rgb stone = hex(0x8A8FA0);
  Rgb mortar = hex(0x3A3D4A);
  Rgb roof = hex(0x2E3F73);
  Rgb window = hex(0x12141E);
  Rgb lit = hex(0xFFD27A);  // lit windows
  float litShare = 0.5f;    // how many windows glow
  float light = 1.0f;       // overall brightness
  Rgb flag = hex(0xB02030);
};
// The tower's foot stands on `baseY`; its spire's tip reaches `topY`.
void tower(Canvas& c, float cx, float baseY, float topY, float halfWidth, const TowerLook& look, uint32_t seed);
// The far castle of the kingdom.
void castle(Canvas& c, float cx, float baseY, float scale, Rgb wall, Rgb roof, Rgb window);

// --- Figures, standing on `feetY`, `height` pixels tall ----------------------------------
void hero(Canvas& c, float x, float feetY, float height, bool facingLeft = false);
void princess(Canvas& c, float x, float feetY, float height, bool facingLeft = false);
void silhouetteHero(Canvas& c, float x, float feetY, float height, Rgb colour);
void silhouettePrincess(Canvas& c, float x, float feetY, float height, Rgb colour);
// The Magic Sergeant: a hooded robe with glowing eyes.
void sorcerer(Canvas& c, float x, float feetY, float height, Rgb robe, Rgb eyes, float eyeGlow);

// --- Stone and frames ---------------------------------------------------------------------
struct StoneLook {
  Rgb base = hex(0x5E6372);
  Rgb mortar = hex(0x2C2F38);
  Rgb trim = hex(0xC9A44C);      // the metal of frames
  Rgb trimDark = hex(0x6B4F1A);
  Rgb gem = hex(0x3F7FE0);
  uint32_t seed = 1;
};
void stoneWall(Canvas& c, Box b, const StoneLook& look, int brickH = 16, int brickW = 34);
// A bevel `width` wide just inside `b`; raised shows light top-left, sunken the other way.
void bevel(Canvas& c, Box b, Rgb light, Rgb dark, int width, bool raised);
// A sunken slot for a control: a metal rim around `inner` and a dark floor inside.
void slot(Canvas& c, Box inner, const StoneLook& look, int rim = 2);
void gem(Canvas& c, float cx, float cy, float r, Rgb colour);

// --- Small icons, drawn into a square of side `s` at (x, y) --------------------------------
void iconHeart(Canvas& c, float x, float y, float s);
void iconSword(Canvas& c, float x, float y, float s);
void iconShield(Canvas& c, float x, float y, float s);
void iconCoin(Canvas& c, float x, float y, float s);

// Gold letters with a dark outline and a shadow, for titles.
TextStyle goldLettering(int px);

// A caption band: a soft dark strip across the picture with one or two centred lines.
void captionBand(Canvas& c, int y0, int y1, const std::string& english, const std::string& japanese);

}  // namespace picgen
