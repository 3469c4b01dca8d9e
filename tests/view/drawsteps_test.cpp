// The drawing steps of the interpreter: a sprite frame (kind 9), the fight with a big monster
// (kind 14), a cell with the hero on it (kind 18) and the vampire's appearance (sub-command 4).
#include <vector>

#include "encounters/vampire.h"
#include "script/interpreter.h"
#include "view/floor_picture.h"
#include "view/present.h"
#include "view/view_fixture.h"

namespace {

using namespace viewtest;

uint32_t colour(int picture) { return fixture::flat(1, picture); }

// Whether any pixel of r in p has colour c.
bool shows(const qp::Picture& p, const qp::Rect& r, uint32_t c) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (p.pixel(x, y) == c) return true;
  return false;
}

struct DrawStepTest : ViewTest {
  DrawStepTest() {
    setFloor(kOpenFloor);
    placeHero(0, fcDown);
  }
  // A step with its data entry below it, run as the interpreter runs it.
  void run(TScriptEntry step, TScriptEntry data = {skPause, 0, 0}) {
    g.Script.top = 0;
    g.Script.push(data.Kind, data.Arg1, data.Arg2);
    g.Script.push(step.Kind, step.Arg1, step.Arg2);
    stackwork(g);
  }
};

// ---- kind 9: one frame of a sprite ------------------------------------------------------------

// Only the last wipe frame (mask 215) stays in the back frames; every frame goes into both frames.
TEST_F(DrawStepTest, SpriteFrameStaysOnlyWithTheLastWipeMask) {
  const int cell = 5 * 11 + 5, sergeant = ccMagicSergeant;
  for (const int mask : {200, 214, 215, 216}) {
    SCOPED_TRACE("mask " + std::to_string(mask));
    mhyouji(g);
    const std::array<qp::Picture, 5> before = snapshot(g);
    run({skSpriteFrame, static_cast<int16_t>(cell), static_cast<int16_t>(mask)},
        {skPause, 6, static_cast<int16_t>(sergeant)});
    const qp::Rect box = boxOf(cell);
    EXPECT_NE(crop(g.FrameA, box), crop(before[bmFrameA], box));
    EXPECT_NE(crop(g.FrameB, box), crop(before[bmFrameB], box));
    EXPECT_TRUE(shows(g.FrameA, box, colour(sergeant - 1)));
    EXPECT_TRUE(shows(g.FrameB, box, colour(sergeant)));  // its second picture
    EXPECT_EQ(g.FloorLayer, before[bmFloorLayer]);
    if (mask == 215) {
      EXPECT_EQ(crop(g.BackFrameA, box), crop(g.FrameA, box));
      EXPECT_EQ(crop(g.BackFrameB, box), crop(g.FrameB, box));
    } else {
      EXPECT_EQ(g.BackFrameA, before[bmBackFrameA]);
      EXPECT_EQ(g.BackFrameB, before[bmBackFrameB]);
    }
  }
}

// A wipe mask (199..215) reveals the sprite through its own mask over plain floor; any other mask
// lays the whole picture through that mask alone.
TEST_F(DrawStepTest, SpriteFrameComposesTwiceOnlyForWipeMasks) {
  const int cell = 5 * 11 + 5, monster = 71;
  const qp::Picture& ownMask = *g.ImageList3.tile(monster - 1);
  int margin = 0;
  for (const int mask : {215, 216}) {  // both masks (pictures 214, 215) are black all over
    SCOPED_TRACE("mask " + std::to_string(mask));
    mhyouji(g);
    run({skSpriteFrame, static_cast<int16_t>(cell), static_cast<int16_t>(mask)},
        {skPause, 6, static_cast<int16_t>(monster)});
    const qp::Picture got = crop(g.FrameA, boxOf(cell)), floor = crop(g.FloorLayer, boxOf(cell));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        if (ownMask.pixel(x, y) == qp::kBlack) continue;
        ++margin;
        ASSERT_EQ(got.pixel(x, y), mask == 215 ? floor.pixel(x, y) : colour(monster - 1)) << x << ", " << y;
      }
  }
  EXPECT_GT(margin, 0);
}

// A wall to the right stands before the box's lower right corner, which the back frame keeps;
// beyond column 10 there is nothing to the right to look at, whatever the next row begins with.
TEST_F(DrawStepTest, SpriteFrameRestoresTheWallStripOnlyInsideTheGrid) {
  const struct {
    int cell, wall;
    bool restored;
  } cases[] = {
      {5 * 11 + 5, 5 * 11 + 6, true},
      {5 * 11 + 10, 6 * 11 + 0, false},
      {10 * 11 + 10, 0, false},  // the last cell: nothing after it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("cell " + std::to_string(c.cell));
    setFloor(kOpenFloor);
    g.cells()[c.wall] = ccWall;
    mhyouji(g);
    const qp::Rect strip{anchorX(c.cell) + 24, anchorY(c.cell) + 16, anchorX(c.cell) + 32, anchorY(c.cell) + 32};
    g.BackFrameA.fillWhite(strip);  // what a restored strip would show
    g.BackFrameB.fillWhite(strip);
    run({skSpriteFrame, static_cast<int16_t>(c.cell), 216}, {skPause, 6, 71});
    EXPECT_EQ(differences(crop(g.FrameA, strip), qp::Picture(8, 16)).count == 0, c.restored);
    EXPECT_EQ(differences(crop(g.FrameB, strip), qp::Picture(8, 16)).count == 0, c.restored);
  }
}

// ---- kind 14: the fight with a big monster ----------------------------------------------------

TEST_F(DrawStepTest, BigFightFrameLaysTheSpriteOverTheMonstersPictureInEachPhase) {
  const int cell = 4 * 11 + 4, octopus = 101, flash = 217, mask = 206;  // mask picture 205: x + y < 32
  mhyouji(g);
  run({skBigFightFrame, static_cast<int16_t>(cell), mask}, {skPause, octopus, flash});
  const qp::Picture a = crop(g.FrameA, boxOf(cell)), b = crop(g.FrameB, boxOf(cell));
  EXPECT_EQ(a.pixel(0, 0), colour(flash - 1));
  EXPECT_EQ(a.pixel(31, 31), colour(octopus - 1));
  EXPECT_EQ(b.pixel(0, 0), colour(flash - 1));
  EXPECT_EQ(b.pixel(31, 31), colour(octopus - 1 + 9));  // the octopus's phase-B picture
  EXPECT_TRUE(crop(g.BackFrameA, boxOf(cell)) == crop(g.FloorLayer, boxOf(cell)));
}

// The blow of a big fight is never doubled, neither by the cross nor by the dragon slayer.
TEST_F(DrawStepTest, BigFightBlowIsNeverDoubled) {
  const struct {
    int monster, cross, slayer, lifeAfter;
  } cases[] = {
      {12, 1, 0, 1000 - 295}, {13, 1, 0, 1000 - 285}, {17, 1, 0, 1000 - 234},
      {19, 0, 1, 1000 - 50},  {19, 1, 1, 1000 - 50},  {0, 0, 0, 1000 - 299},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("monster " + std::to_string(c.monster));
    g.MonsterKind = c.monster;
    g.MonsterLife = 1000;
    g.Status.Lap = 0;
    g.Status.Offense = 300;
    g.Status.Items[itCross] = c.cross;
    g.Status.Items[itDragonSlayer] = c.slayer;
    run({skBigFightFrame, 60, 206}, {skPause, 101, 217});
    EXPECT_EQ(g.MonsterLife, c.lifeAfter);
  }
}

// ---- kind 18: a cell redrawn with the hero on it ---------------------------------------------

TEST_F(DrawStepTest, CellWithTheHeroHasHimInTheFramesOnly) {
  const int cell = 5 * 11 + 5;
  placeHero(cell, fcLeft);
  g.cells()[cell] = 71;
  mhyouji(g);
  run({skSetCellHero, static_cast<int16_t>(cell), ccFloor});
  EXPECT_EQ(g.cells()[cell], ccFloor);
  const qp::Rect box = boxOf(cell);
  const int pose = 221 + 8;
  EXPECT_TRUE(shows(g.FrameA, box, colour(pose)));
  EXPECT_TRUE(shows(g.FrameB, box, colour(pose)));
  // The back frames have the floor the cell now holds, without him and without the monster.
  EXPECT_EQ(crop(g.BackFrameA, box), crop(g.FloorLayer, box));
  EXPECT_EQ(crop(g.BackFrameB, box), crop(g.FloorLayer, box));
}

// ---- sub-command 4 and banpaiawork: the vampire's appearance ------------------------------------

TEST_F(DrawStepTest, VampireFrameShowsHalfTheHeroOnlyOnAQuarterTurnedFloor) {
  const qp::Rect panel{248, 176, 376, 272};
  const struct {
    int rotation;
    qp::Rect hero;  // where his half may show, in the frames; empty for nowhere
  } cases[] = {
      {0, {}},
      {1, {248, 208, 264, 240}},
      {2, {}},
      {3, {360, 208, 376, 240}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("rotation " + std::to_string(c.rotation));
    g.Status.Rotation = c.rotation;
    g.Status.Facing = fcUp;
    mhyouji(g);
    run({skSubCommand, ssVampireFrame, 12});
    const uint32_t hero = colour(245);
    EXPECT_EQ(shows(g.FrameA, panel, hero), !c.hero.empty());
    EXPECT_EQ(shows(g.FrameB, panel, hero), !c.hero.empty());
    if (!c.hero.empty()) {
      qp::Picture outside = crop(g.FrameA, panel);
      outside.fillWhite(
          {c.hero.left - panel.left, c.hero.top - panel.top, c.hero.right - panel.left, c.hero.bottom - panel.top});
      EXPECT_FALSE(shows(outside, {0, 0, 128, 96}, hero));
    }
    EXPECT_FALSE(shows(g.BackFrameA, panel, hero));
    EXPECT_FALSE(shows(g.BackFrameB, panel, hero));
    EXPECT_TRUE(shows(g.FrameA, panel, colour(94)));  // the vampire, phase A
    EXPECT_TRUE(shows(g.FrameB, panel, colour(95)));  // and phase B
    EXPECT_EQ(g.BlockBitmap.width(), 32);
    EXPECT_EQ(g.BlockBitmap.height(), 32);
  }
}

// Eight bats converge on the middle of the panel as the frame number grows.
TEST_F(DrawStepTest, VampireBatsConverge) {
  const struct {
    int frame;
    std::vector<std::pair<int, int>> bats;  // corners of the bats' boxes in the panel
  } cases[] = {
      {2, {{33, 2}, {3, 62}, {93, 2}, {63, 62}, {63, 2}, {33, 62}, {18, 32}, {78, 32}}},
      {20, {{42, 20}, {30, 44}, {66, 20}, {54, 44}, {54, 20}, {42, 44}, {36, 32}, {60, 32}}},
      {32, {{48, 32}}},
  };
  mhyouji(g);
  for (const auto& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    g.ImageIndex = c.frame;
    g.FrameOffset = 0;
    banpaiawork(g);
    EXPECT_EQ(g.MaskIndex, 198 + c.frame / 2);
    // The bat (picture 82) is opaque from (1, 3) to the box's right and bottom edges.
    qp::Picture expected = crop(g.FloorLayer, {248, 176, 376, 272});
    for (const auto& [x, y] : c.bats) {
      qp::Picture bat(30, 29);
      bat.pixels().assign(bat.pixels().size(), colour(82));
      expected.copyFrom(bat, {0, 0, 30, 29}, x + 1, y + 3);
    }
    qp::Picture got = g.BlockBitmap;
    // Where the vampire shows through his mask the bats are covered: compare the rest.
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 128; ++x)
        if (got.pixel(x, y) == colour(94)) got.setPixel(x, y, expected.pixel(x, y));
    EXPECT_EQ(differences(got, expected).text(), Difference{}.text());
  }
}

}  // namespace
