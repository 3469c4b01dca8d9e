// A cell rebuilt alone (kabe, as the set-cell step draws it into the five layers) looks exactly as
// the full redraw drew it, whatever stands around it; the sprite box (d3iconmake) is the back
// frame's wherever no neighbour's sprite reaches into it; nothing reads beyond the grid. The
// installed sprite sheets are held to the same: their pictures must keep to the outlines the
// rebuilt pieces assume.
#include <map>
#include <sstream>
#include <vector>

#include "script/interpreter.h"
#include "view/cellblock.h"
#include "view/floor_picture.h"
#include "view/golden.h"
#include "view/view_fixture.h"

namespace {

using namespace viewtest;

// Walls, doors and bars seen from the front and from the side, objects and monsters side by side,
// on the border rows and columns too.
constexpr const char* kFloor[11] = {
    "Ym#.k|#M.Bm",  //
    "#.#R##..###",  //
    ".oB#G.m#Y..",  //
    "###.#o#|#w.",  //
    ".$LesY##.R#",  //
    "R#.#.#m..#|",  //
    "#.#B.k#G#.#",  //
    ".|##Y###.mB",  //
    "m#..#.Ru###",  //
    "#G#m.##|#.p",  //
    "Y#R#kB0#.MG",  //
};

// What random floors are made of: mostly walls, floor and doors.
constexpr const char* kRandomKinds = "####ws.....e0YBRG||mmmmMk$Lopu";

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& line : v) s += line + "\n";
  return s;
}

struct CellBlockTest : ViewTest {
  CellBlockTest() { setFloor(kFloor); }

  // The set-cell step for the cell with its own code: kabe in the five modes.
  void rebuild(int cell) {
    g.Script.top = 0;
    g.Script.push(skSetCell, cell, g.cells()[cell]);
    stackwork(g);
  }
  bool isDoorOrBars(int cell) { return g.cells()[cell] >= ccYellowDoor && g.cells()[cell] <= ccPrisonBars; }
  bool leftIsSideDoor(int cell) {
    const int left = codeNear(cell, 0, -1);
    return cell % 11 > 0 && left >= ccYellowDoor && left <= ccGate && wallNear(cell, -1, -1) && wallNear(cell, 1, -1);
  }

  // The blocks a full redraw gives a door's cell when it holds floor instead: the block never
  // draws the cell's own door or bars, which come and go with their animations. They depend on
  // the floor only, not on the hero.
  const std::map<int, std::array<qp::Picture, 5>>& blocksWithFloor() {
    if (std::equal(g.cells(), g.cells() + kCells, floorOfBlocks_.begin()) && rotationOfBlocks_ == g.Status.Rotation)
      return floorBlocks_;
    floorBlocks_.clear();
    for (int cell = 0; cell < kCells; ++cell) {
      if (!isDoorOrBars(cell)) continue;
      const uint8_t code = g.cells()[cell];
      g.cells()[cell] = ccFloor;
      mhyouji(g);
      for (int i = 0; i < 5; ++i) floorBlocks_[cell][i] = crop(*layers(g)[i], blockOf(cell));
      g.cells()[cell] = code;
    }
    std::copy(g.cells(), g.cells() + kCells, floorOfBlocks_.begin());
    rotationOfBlocks_ = g.Status.Rotation;
    return floorBlocks_;
  }
  std::map<int, std::array<qp::Picture, 5>> floorBlocks_;
  std::array<uint8_t, kCells> floorOfBlocks_{};
  int rotationOfBlocks_ = -1;

  // Rebuilds every cell and compares its block in the five layers with the full redraw, the hero
  // drawn as the idle clock draws him; the whole layers once at the end, since the step draws
  // nothing but the block. Returns the faults.
  std::vector<std::string> rebuildEveryCell() {
    const std::map<int, std::array<qp::Picture, 5>> floorBlocks = blocksWithFloor();
    std::vector<std::string> faults;
    mhyouji(g);
    drawHero();
    const std::array<qp::Picture, 5> reference = snapshot(g);
    const qp::Rect heroBox = boxOf(heroCell());
    for (int cell = 0; cell < kCells; ++cell) {
      const qp::Rect block = blockOf(cell);
      std::array<qp::Picture, 5> expected;
      if (auto door = floorBlocks.find(cell); door != floorBlocks.end()) {
        const uint8_t code = g.cells()[cell];
        g.cells()[cell] = ccFloor;
        for (int i = 0; i < 5; ++i) layers(g)[i]->copyFrom(door->second[i], {0, 0, 48, 64}, block.left, block.top);
        drawHero();
        g.cells()[cell] = code;
        for (int i = 0; i < 5; ++i) {
          expected[i] = crop(*layers(g)[i], block);
          layers(g)[i]->copyRect(block, reference[i], block);
        }
        g.FrameA.copyRect(heroBox, reference[bmFrameA], heroBox);
        g.FrameB.copyRect(heroBox, reference[bmFrameB], heroBox);
      } else {
        for (int i = 0; i < 5; ++i) expected[i] = crop(reference[i], block);
      }
      rebuild(cell);
      if (cell == heroCell()) drawHero();  // every rebuild under him is followed by his redraw
      for (int i = 0; i < 5; ++i) {
        qp::Picture& got = *layers(g)[i];
        const Difference d = differences(crop(got, block), expected[i]);
        got.copyRect(block, reference[i], block);
        // A side-view door to the left is part of its wall line: its edge also goes into FloorLayer.
        const bool doorEdge = i == bmFloorLayer && leftIsSideDoor(cell) && d.box.left >= 0 && d.box.top >= 0 &&
                              d.box.right <= 10 && d.box.bottom <= 32;
        if (d.count == 0 || doorEdge) continue;
        std::ostringstream o;
        o << "cell " << cell << " (row " << cell / 11 << ", column " << cell % 11 << ", code " << int{g.cells()[cell]}
          << ") " << kLayerName[i] << ": " << d.text() << " of the block";
        faults.push_back(o.str());
      }
    }
    for (int i = 0; i < 5; ++i)
      if (*layers(g)[i] != reference[i]) faults.push_back(std::string(kLayerName[i]) + " changed outside the blocks");
    return faults;
  }

  void onRandomFloors();
  void aroundTheAltar();
};

// ---- kabe: the cell block ------------------------------------------------------------------

TEST_F(CellBlockTest, RebuiltCellsMatchTheFullRedrawWhereverTheHeroStands) {
  const struct {
    int row, col, facing;
    const char* where;
  } heroes[] = {
      {1, 1, fcDown, "a side-view door below right, walls right and left"},
      {0, 3, fcLeft, "row 0, a front-view door below, a wall below right"},
      {2, 10, fcRight, "column 10, border to the right"},
      {10, 8, fcUp, "row 10, border below"},
      {9, 9, fcDown, "a merchant below, a gate below right"},
      {5, 8, fcLeft, "walls right and below"},
      {8, 3, fcRight, "a monster below, walls above and right"},
      {2, 0, fcUp, "column 0 next to an object"},
  };
  for (const auto& h : heroes) {
    SCOPED_TRACE(h.where);
    ASSERT_EQ(g.cells()[h.row * 11 + h.col], ccFloor);
    placeHero(h.row * 11 + h.col, h.facing);
    EXPECT_EQ(joined(rebuildEveryCell()), "");
  }
}

void CellBlockTest::onRandomFloors() {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<int> floors = randomFloor(seed, kRandomKinds);
    ASSERT_FALSE(floors.empty());
    placeHero(floors[seed * 7 % floors.size()], 1 + static_cast<int>(seed % 4));
    EXPECT_EQ(joined(rebuildEveryCell()), "");
  }
}

// The altar's side parts are drawn only while the floor is not turned a quarter; turned, the
// altar runs up and down the screen.
void CellBlockTest::aroundTheAltar() {
  constexpr const char* kAcross[11] = {
      "...........",  //
      "...........",  //
      "..#.....#..",  //
      "...........",  //
      "...m.o.....",  //
      "...lAr.....",  //
      "....k......",  //
      "...........",  //
      "...#.......",  //
      "...........",  //
      "...........",  //
  };
  constexpr const char* kUpDown[11] = {
      "...........",  //
      "...........",  //
      "..#.....#..",  //
      "....l......",  //
      "...mAo.....",  //
      "....r......",  //
      "....k......",  //
      "...........",  //
      "...#.......",  //
      "...........",  //
      "...........",  //
  };
  placeHero(6 * 11 + 5, fcUp);
  for (int rotation = 0; rotation < 4; ++rotation) {
    SCOPED_TRACE("rotation " + std::to_string(rotation));
    g.Status.Rotation = rotation;
    setFloor(rotation % 2 ? kUpDown : kAcross);
    EXPECT_EQ(joined(rebuildEveryCell()), "");
  }
}

TEST_F(CellBlockTest, RebuiltCellsMatchTheFullRedrawOnRandomFloors) { onRandomFloors(); }

TEST_F(CellBlockTest, RebuiltCellsAroundTheAltarMatchTheFullRedrawInEveryRotation) { aroundTheAltar(); }

TEST_F(CellBlockTest, ASideViewDoorToTheLeftLeavesItsEdgeInTheFloorLayer) {
  // Cell 25 (row 2, column 3), a wall, has the side-view blue door of cell 24 to its left; cell
  // 71 (row 6, column 5) has the front-view yellow door of cell 70 there.
  placeHero(0, fcDown);
  for (const int cell : {25, 71}) {
    mhyouji(g);
    const qp::Picture before = g.FloorLayer;
    rebuild(cell);
    const Difference d = differences(crop(g.FloorLayer, blockOf(cell)), crop(before, blockOf(cell)));
    if (cell == 71) {
      EXPECT_EQ(d.count, 0);
      continue;
    }
    EXPECT_GT(d.count, 0);
    // The edge is the door's own pixels, as the frames show them.
    const qp::Rect block = blockOf(cell);
    for (int y = block.top; y < block.top + 32; ++y)
      for (int x = block.left; x < block.left + 10; ++x)
        if (g.FloorLayer.pixel(x, y) != before.pixel(x, y)) {
          ASSERT_EQ(g.FloorLayer.pixel(x, y), g.BackFrameA.pixel(x, y));
        }
  }
}

TEST_F(CellBlockTest, Kabe2BuildsTheTargetCellsBlock) {
  placeHero(3 * 11 + 3, fcDown);
  mhyouji(g);
  g.Script.top = 0;
  g.Script.push(skSetCell, 26, ccFloor);  // kabe2 must not look here
  g.TargetCell = 38;
  for (int mode = 0; mode < 5; ++mode) {
    g.BlockMode = mode;
    kabe2(g);
    const qp::Picture byTarget = g.BlockBitmap;
    g.Script.at(g.Script.top).Arg1 = 38;
    kabe(g);
    EXPECT_EQ(byTarget, g.BlockBitmap) << kLayerName[mode];
    g.Script.at(g.Script.top).Arg1 = 26;
  }
}

// rebuildLayers takes a frame's block from its back frame when the hero is not near: the layers,
// the block and the registers must be those of building all five.
TEST_F(CellBlockTest, RebuildLayersLeavesWhatBuildingEveryBlockLeaves) {
  for (const int hero : {3 * 11 + 3, 5 * 11 + 6, 10 * 11 + 8}) {
    placeHero(hero, fcLeft);
    mhyouji(g);
    drawHero();
    const std::array<qp::Picture, 5> whole = snapshot(g);
    for (int cell = 0; cell < kCells; ++cell) {
      SCOPED_TRACE("hero on " + std::to_string(hero) + ", cell " + std::to_string(cell));
      const qp::Rect r = blockOf(cell);
      rebuild(cell);  // the set-cell step builds all five
      std::array<qp::Picture, 5> expected;
      for (int i = 0; i < 5; ++i) {
        expected[i] = crop(*layers(g)[i], r);
        layers(g)[i]->copyRect(r, whole[i], r);
      }
      const qp::Picture block = g.BlockBitmap;
      const std::array<qp::Rect, 2> rects{g.PieceRect, g.PlaceRect};
      const std::array<int64_t, 3> registers{g.DrawCode, g.FrameOffset, g.BlockMode};
      g.Script.top = 0;
      g.Script.push(skSetCell, cell, g.cells()[cell]);
      rebuildLayers(g, cell, kabe);
      for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(crop(*layers(g)[i], r), expected[i]) << kLayerName[i];
        layers(g)[i]->copyRect(r, whole[i], r);
      }
      ASSERT_EQ(g.BlockBitmap, block);
      ASSERT_EQ((std::array<qp::Rect, 2>{g.PieceRect, g.PlaceRect}), rects);
      ASSERT_EQ((std::array<int64_t, 3>{g.DrawCode, g.FrameOffset, g.BlockMode}), registers);
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(*layers(g)[i], whole[i]) << kLayerName[i] << " changed outside the blocks";
  }
}

// ---- d3iconmake, d3iconmake2: the sprite box ------------------------------------------------

struct SpriteBoxTest : CellBlockTest {
  // The cell's box as d3iconmake builds it for phase 0 or 1.
  qp::Picture spriteBox(int cell, int phase) {
    g.Script.top = 0;
    g.Script.push(skSpriteFrame, cell, 0);
    g.FrameOffset = phase;
    d3iconmake(g);
    return g.BlockBitmap;
  }
  // No neighbour's object, bars or front-view door beside it reaches into the cell's box.
  bool nothingReachesIn(int cell) {
    if (codeNear(cell, 0, 0) <= ccPrisonBars) return false;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        const int code = codeNear(cell, dr, dc);
        if ((dr || dc) && (code == ccPrisonBars || code > ccSecretWall || code == 0)) return false;
      }
    const int left = codeNear(cell, 0, -1), right = codeNear(cell, 0, 1);
    return !(left >= ccYellowDoor && left <= ccGate) && !(right >= ccYellowDoor && right <= ccGate);
  }

  void whereNoNeighbourReachesIn();
};

void SpriteBoxTest::whereNoNeighbourReachesIn() {
  int checked = 0;
  for (uint32_t seed = 0; seed <= 15; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    if (seed > 0) randomFloor(seed, "####ws.....e.YBRGmk$L");
    mhyouji(g);
    for (int cell = 0; cell < kCells; ++cell) {
      if (!nothingReachesIn(cell)) continue;
      g.DrawCode = g.cells()[cell];
      imagework(g);
      const bool animated = g.FrameOffset == 1;  // the offset also names the back frame
      for (int phase = 0; phase <= (animated ? 1 : 0); ++phase) {
        const Difference d =
            differences(spriteBox(cell, phase), crop(phase ? g.BackFrameB : g.BackFrameA, boxOf(cell)));
        EXPECT_EQ(d.count, 0) << "cell " << cell << " (code " << int{g.cells()[cell]} << ") phase " << phase << ": "
                              << d.text();
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 100);
}

TEST_F(SpriteBoxTest, IsTheBackFramesBoxWhereNoNeighbourReachesIn) { whereNoNeighbourReachesIn(); }

// The fronts go over the box the caller composed: a sprite box left larger by a full-window
// picture is cut to 32 x 32, and where nothing stands in front the box stays as it was.
TEST_F(SpriteBoxTest, TheFrontsKeepTheBoxTheCallerComposed) {
  g.Status.Floor = 10;
  setFloor(kFloor);
  mhyouji(g);
  const int cell = 5 * 11 + 5;
  g.cells()[cell + 1] = ccFloor;
  g.cells()[cell + 11] = ccFloor;
  g.cells()[cell + 12] = ccFloor;
  g.BlockBitmap = qp::Picture(550, 448);
  for (uint32_t& p : g.BlockBitmap.pixels()) p = 0x00123456;
  g.Script.top = 0;
  g.Script.push(skSpriteFrame, cell, 0);
  d3iconmake2(g);
  ASSERT_EQ(g.BlockBitmap.width(), 32);
  ASSERT_EQ(g.BlockBitmap.height(), 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(g.BlockBitmap.pixel(x, y), 0x00123456u) << x << ", " << y;
}

// Beyond column 10 and row 10 stand the border walls: what the cells of the other side of the grid
// hold (where a row wraps into the next) and the bytes around the floor's cells change nothing.
TEST_F(SpriteBoxTest, BorderCellsNeverReadBeyondTheGrid) {
  g.Status.Floor = 10;
  setFloor(kFloor);
  placeHero(3 * 11 + 3, fcDown);
  mhyouji(g);
  auto everything = [&](int cell) {
    std::vector<qp::Picture> out;
    for (int phase = 0; phase < 2; ++phase) out.push_back(spriteBox(cell, phase));
    g.BlockBitmap = qp::Picture(32, 32);
    d3iconmake2(g);
    out.push_back(g.BlockBitmap);
    for (int mode = 0; mode < 5; ++mode) {
      g.BlockMode = mode;
      kabe(g);
      out.push_back(g.BlockBitmap);
    }
    return out;
  };
  const TTower tower = g.Tower;
  for (int cell = 0; cell < kCells; ++cell) {
    const int r = cell / 11, c = cell % 11;
    if (r != 0 && r != 10 && c != 0 && c != 10) continue;
    const std::vector<qp::Picture> first = everything(cell);
    for (const int code : {1, 8, 6, 61, 5}) {
      // The far side of the grid: columns 0 and 1 for a cell in column 10, column 10 for one in
      // column 0; every row but the cell's own neighbours.
      const uint8_t saved = g.cells()[cell];
      for (int rr = 0; rr < 11; ++rr) {
        if (c == 10) g.cells()[rr * 11] = g.cells()[rr * 11 + 1] = static_cast<uint8_t>(code);
        if (c == 0) g.cells()[rr * 11 + 10] = static_cast<uint8_t>(code);
      }
      g.cells()[cell] = saved;
      for (TFloorRecord* f : {&g.Tower[9], &g.Tower[11]}) {
        f->UpArrivalCell = f->DownArrivalCell = static_cast<uint8_t>(code);
        std::fill(std::begin(f->Cells), std::end(f->Cells), static_cast<uint8_t>(code));
      }
      g.floorRecord().UpArrivalCell = g.floorRecord().DownArrivalCell = static_cast<uint8_t>(code);
      const std::vector<qp::Picture> now = everything(cell);
      for (size_t k = 0; k < now.size(); ++k)
        EXPECT_EQ(now[k], first[k]) << "cell " << cell << " with code " << code << " beyond, picture " << k;
      g.Tower = tower;
    }
  }
}

// The cell below right of a cell in column 10 is beyond the grid: a wall, so the wall to the right
// is laid as a front and no corner is taken from the back frame, whatever the next row begins with.
TEST_F(SpriteBoxTest, ColumnTenLaysTheBorderWallFront) {
  placeHero(3 * 11 + 3, fcDown);
  const int cell = 2 * 11 + 10;         // floor, with floor below
  g.cells()[cell + 12] = ccYellowDoor;  // where the row after next begins
  mhyouji(g);
  g.BackFrameA.fillWhite(boxOf(cell));  // a corner taken from here would show
  const qp::Picture box = spriteBox(cell, 0);
  for (int y = 16; y < 32; ++y)
    for (int x = 24; x < 32; ++x) ASSERT_NE(box.pixel(x, y), qp::kWhite) << x << ", " << y;
}

// ---- the installed sprite sheets ------------------------------------------------------------

// The game's own art, cut by the same geometry: the altar's side parts keep out of the cells
// beside them, the wall block keeps clear of the corner a sprite box restores, and a wall cell's
// picture in a sprite box is the wall as the full redraw draws it.
struct InstalledSheetsTest : SpriteBoxTest {
  InstalledSheetsTest() {
    EXPECT_TRUE(golden::useInstalledSheets(g)) << "the installation's sprite sheets";
  }
};

TEST_F(InstalledSheetsTest, RebuiltCellsMatchTheFullRedrawOnRandomFloors) { onRandomFloors(); }

TEST_F(InstalledSheetsTest, RebuiltCellsAroundTheAltarMatchTheFullRedrawInEveryRotation) { aroundTheAltar(); }

TEST_F(InstalledSheetsTest, SpriteBoxIsTheBackFramesBoxWhereNoNeighbourReachesIn) { whereNoNeighbourReachesIn(); }

}  // namespace
