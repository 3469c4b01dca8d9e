// Blocks drawn once for all the layers they share must come out as drawing each layer's at once:
// every layer, the scratch block and the registers, wherever the hero stands and whatever lies
// around.
#include <cstring>
#include <string>
#include <vector>

#include "script/interpreter.h"
#include "view/block_recipe.h"
#include "view/cellblock.h"
#include "view/door.h"
#include "view/floor_picture.h"
#include "view/view_fixture.h"

namespace {

using namespace viewtest;

struct Registers {
  qp::Rect piece, place;
  int64_t drawCode, frameOffset, blockMode, drawX, drawY, imageIndex;
  bool operator==(const Registers&) const = default;
};

// What a drawing can leave behind.
struct Drawn {
  std::array<qp::Picture, 5> layers;
  qp::Picture block, image, mask;
  Registers registers;
  std::vector<uint8_t> cells;
};

struct BlockRecipeTest : ViewTest {
  ~BlockRecipeTest() override { shareBlocks(true); }
  Drawn start, shared, once;

  // Into pictures kept from one comparison to the next: fresh ones would cost the most here.
  void take(Drawn& d) {
    for (int i = 0; i < 5; ++i) d.layers[i] = *layers(g)[i];
    d.block = g.BlockBitmap;
    d.image = g.ImageBitmap;
    d.mask = g.MaskBitmap;
    d.registers = {g.PieceRect, g.PlaceRect, g.DrawCode, g.FrameOffset, g.BlockMode, g.DrawX, g.DrawY, g.ImageIndex};
    d.cells.assign(g.cells(), g.cells() + kCells);
  }
  void restore(const Drawn& d) {
    for (int i = 0; i < 5; ++i) *layers(g)[i] = d.layers[i];
    g.BlockBitmap = d.block;
    g.ImageBitmap = d.image;
    g.MaskBitmap = d.mask;
    std::memcpy(g.cells(), d.cells.data(), kCells);
  }
  // The drawing done shared and at once from the same start; what differs, or "".
  template <class Draw>
  std::string compare(Draw draw) {
    take(start);
    shareBlocks(true);
    draw();
    take(shared);
    restore(start);
    shareBlocks(false);
    draw();
    take(once);
    shareBlocks(true);
    restore(start);
    std::string diff;
    for (int i = 0; i < 5; ++i)
      if (shared.layers[i] != once.layers[i])
        diff += std::string(" ") + kLayerName[i] + " " + differences(shared.layers[i], once.layers[i]).text();
    if (shared.block != once.block) diff += " BlockBitmap";
    if (shared.image != once.image || shared.mask != once.mask) diff += " ImageBitmap/MaskBitmap";
    if (shared.registers != once.registers) diff += " registers";
    if (shared.cells != once.cells) diff += " cells";
    return diff;
  }
  void frames(int cell, int kind) {
    g.Script.top = 0;
    g.Script.push(skDoorFrame, cell, kind);
    doorstackin(g);
    while (g.Script.top > 0) stackwork(g);
  }
  void rebuild(int cell) {
    g.Script.top = 0;
    g.Script.push(skSetCell, cell, g.cells()[cell]);
    rebuildLayers(g, cell, kabe);
  }
};

TEST_F(BlockRecipeTest, SharedBlocksAreTheBlocksDrawnOneByOne) {
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    const std::vector<int> floors = randomFloor(seed, "####ws.....e0YBRG||mmmmMk$Lopu");
    ASSERT_FALSE(floors.empty());
    // Beside a door, so that its frames draw the hero in some of their layers.
    int hero = floors[seed * 5 % floors.size()];
    for (int cell : floors)
      for (int d : {-11, 11, -1, 1})
        if (cell + d >= 0 && cell + d < kCells && isDoor(g.cells()[cell + d]) && seed % 2) hero = cell;
    placeHero(hero, 1 + static_cast<int>(seed % 4));
    mhyouji(g);
    drawHero();
    for (int cell = 0; cell < kCells; ++cell) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", hero on " + std::to_string(hero) + ", cell " +
                   std::to_string(cell));
      const int code = g.cells()[cell];
      const bool open = code == ccFloor && cell != hero;
      const struct {
        bool applies;
        const char* what;
        int kind;
      } animations[] = {{code >= ccYellowDoor && code <= ccRedDoor, "a door", code},
                        {code == ccGate, "a gate opening", dkGateOpen},
                        {open, "a gate closing", dkGateClose},
                        {code == ccCrumblingWall, "a wall sinking", dkWallCollapse},
                        {open, "a wall rising", dkWallRise}};
      EXPECT_EQ(compare([&] { rebuild(cell); }), "") << "the cell rebuilt";
      for (const auto& a : animations) {
        if (!a.applies) continue;
        EXPECT_EQ(compare([&] { frames(cell, a.kind); }), "") << a.what;
      }
    }
  }
}

// Recipes that read a layer are drawn in BlockBitmap: one parting from another after their common
// start goes on from the block as it was at that point, not as the other left it.
TEST_F(BlockRecipeTest, ARecipeReadingALayerGoesOnFromWhereItParted) {
  qp::Picture first(16, 16), second(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      first.setPixel(x, y, 0x010203u * static_cast<uint32_t>(x + 16 * y));
      second.setPixel(x, y, 0x777777);
    }
  qp::Picture red(8, 8), blue(8, 8), black(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      red.setPixel(x, y, 0xFF0000);
      blue.setPixel(x, y, 0x0000FF);
      black.setPixel(x, y, qp::kBlack);
    }
  BlockRecipe recipes[2];
  for (BlockRecipe& r : recipes) {
    r.copy(first, {0, 0, 8, 8}, {0, 0, 8, 8});  // a layer read: no drawing in the layers
    r.coverWhole();
  }
  recipes[0].compose(red, black, {0, 0, 6, 6}, {0, 0, 6, 6});
  recipes[1].compose(blue, black, {0, 0, 3, 3}, {5, 5, 8, 8});
  // Each block as drawing it at once gives it.
  qp::Picture expected[2] = {first, second};
  const qp::Picture* pieces[2] = {&red, &blue};
  const qp::Rect places[2] = {{0, 0, 6, 6}, {5, 5, 8, 8}};
  qp::Picture block(8, 8);
  for (int i = 0; i < 2; ++i) {
    block.copyRect({0, 0, 8, 8}, first, {0, 0, 8, 8});
    block.compose(places[i], *pieces[i], 0, 0, black, 0, 0);
    expected[i].copyRect({8, 8, 16, 16}, block, {0, 0, 8, 8});
  }
  qp::Picture* layers[2] = {&first, &second};
  ASSERT_TRUE(drawShared(g, recipes, layers, 2, 8, 8, 8, 8));
  EXPECT_EQ(first, expected[0]);
  EXPECT_EQ(second, expected[1]);
  EXPECT_EQ(g.BlockBitmap, block) << "BlockBitmap holds the last layer's block";
}

}  // namespace
