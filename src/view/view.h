#pragma once
// The floor picture, sprites, animations and the status panels.
#include <string>

#include "state/game.h"

namespace q {

// The picture lists cut from the five sprite sheets of the data folder; false names a sheet that
// could not be read (its list stays empty, so its pictures draw nothing).
bool loadPictureLists(TQel3DKx& g, std::string* missing = nullptr);

void mhyouji(TQel3DKx& g);      // full redraw of the floor
void mhyoujiwork(TQel3DKx& g, int n);  // cell n - 1 and the border walls beside it
void charahyouji(TQel3DKx& g);  // the object of cell DrawCell - 1 at the anchor DrawX, DrawY
void kabehyouji(TQel3DKx& g);   // a wall block for the tile corner DrawX, DrawY
void kabehyoujiwork(TQel3DKx& g, int mode);  // one picture composed and drawn into the frames
// The cell's 48 x 64 block rebuilt in all five layers, in the order FloorLayer, BackFrameA,
// BackFrameB, FrameA, FrameB; `block` is kabe (cell from the top script entry) or kabe2 (TargetCell),
// and either must name `cell`.
void rebuildLayers(TQel3DKx& g, int cell, void (*block)(TQel3DKx&));
void kasanegaki(TQel3DKx& g);   // ImageBitmap through MaskBitmap, PieceRect onto BlockBitmap's PlaceRect
// kasanegaki of a picture and a mask straight from their lists: the BlockBitmap (and registers) of
// taking them into ImageBitmap and MaskBitmap and composing piece onto place, without the copies
// where that gives the same block; a null one draws nothing.
void overlay(TQel3DKx& g, const qp::Picture* picture, const qp::Picture* mask, const qp::Rect& piece,
             const qp::Rect& place);
void imagework(TQel3DKx& g);    // FrameOffset := phase-B offset of DrawCode
void kabe(TQel3DKx& g);         // one cell's 48 x 64 block for BlockMode
void kabe2(TQel3DKx& g);        // the same for a cell redrawn outside a script
// Whether the hero reaches into the cell's block: only then do its blocks for FrameA and FrameB
// differ from those for the back frames.
bool heroInCellBlock(TQel3DKx& g, int cell);
void d3iconmake(TQel3DKx& g);   // the 32 x 32 picture of a cell
void d3iconmake2(TQel3DKx& g);  // fronts of neighbouring walls and door edges over a sprite box
void yusyahyouji(TQel3DKx& g);  // one hero picture composed with the registers
void yusyahyouji1(TQel3DKx& g); // the hero's standing pictures in both frames
void yusyaidou(TQel3DKx& g);    // one walking frame, MaskIndex pixels along the way from DrawX, DrawY
void disp(TQel3DKx& g);         // status panels and status line
void keydisplay(TQel3DKx& g);   // the key panel
void itemdisp(TQel3DKx& g);     // equipment and item icons
void monidou(TQel3DKx& g);      // a monster slides one cell
void takowork1(TQel3DKx& g);    // restores the big monster's surroundings in frame A
void takowork2(TQel3DKx& g);    // and in frame B
// ImageList1 picture n drawn opaque into `target` at (x, y).
void drawPicture(TQel3DKx& g, qp::Picture& target, int n, int x, int y);
// A door or the bars are seen from the side only with walls (or the border) above and below.
bool frontView(TQel3DKx& g, int cell);
void doorstackin(TQel3DKx& g);  // expands the door entry on top into its 16 frames
void dooropen(TQel3DKx& g);     // one frame of a door-like animation

// The door-like animations and the code each leaves in its cell.
enum TImageSet : int32_t { isCharacters = 0, isPieces = 1, isWalls = 2 };
enum TBlockMode : int32_t { bmFloorLayer = 0, bmFrameA = 1, bmFrameB = 2, bmBackFrameA = 3, bmBackFrameB = 4 };

enum TDoorKind : int16_t {
  dkYellowDoor = 1,
  dkBlueDoor = 2,
  dkRedDoor = 3,
  dkGateOpen = 4,
  dkGateClose = 5,
  dkPrisonBars = 6,
  dkWallCollapse = 7,
  dkWallRise = 8,
  dkLavaLeft = 9,
  dkLavaRight = 10,
  dkLavaBelow = 11,
  dkLavaAbove = 12,
};

}  // namespace q
