#pragma once
// The floor picture: its picture lists, layers, full redraw and the masked composition.
#include "state/game.h"
#include <string>

namespace q {

enum TImageSet : int32_t { isCharacters = 0, isPieces = 1, isWalls = 2 };
enum TBlockMode : int32_t { bmFloorLayer = 0, bmFrameA = 1, bmFrameB = 2, bmBackFrameA = 3, bmBackFrameB = 4 };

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
// Whether overlay composes the piece straight from its picture and mask, without the scratch
// pictures between.
bool overlaysStraight(const TQel3DKx& g, const qp::Picture& picture, const qp::Picture& mask, const qp::Rect& piece,
                      const qp::Rect& place);
// ImageList1 picture n into ImageBitmap and the mask m of `masks` into MaskBitmap, and the piece
// composed onto the block; a number outside its list draws nothing.
void composePicture(TQel3DKx& g, int n, const qp::PictureList& masks, int m, const qp::Rect& piece,
                    const qp::Rect& place);
void imagework(TQel3DKx& g);    // FrameOffset := phase-B offset of DrawCode
void takowork1(TQel3DKx& g);    // restores the big monster's surroundings in frame A
void takowork2(TQel3DKx& g);    // and in frame B
// ImageList1 picture n drawn opaque into `target` at (x, y).
void drawPicture(TQel3DKx& g, qp::Picture& target, int n, int x, int y);
// A door or the bars are seen from the side only with walls (or the border) above and below.
bool frontView(TQel3DKx& g, int cell);

}  // namespace q
