// The side panels and the status line: disp, itemdisp and keydisplay.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "game_fixture.h"
#include "view/panels.h"

namespace {

// Flat colours that are neither black nor white, distinct per list and picture.
uint32_t spriteColour(int n) { return 0x00402000u + static_cast<uint32_t>(n); }
// The two bases are far apart: sprite tiles 0 to 252 give 0x00402000 to 0x004020FC and key tiles 0
// to 3 give 0x00A00010 to 0x00A00013, so a tile taken from the wrong list or one index off fails
// the comparison.
uint32_t keyColour(int n) { return 0x00A00010u + static_cast<uint32_t>(n); }

// A list of `count` tiles, tile n painted by paint(n, x, y).
qp::PictureList makeList(int tile, int count, const std::function<uint32_t(int, int, int)>& paint) {
  // The tiles are stacked in one column: with 32-pixel tiles, tile 2 fills rows 64 to 95. A list
  // of 253 such tiles needs a sheet of 32 by 8096.
  qp::Picture sheet(tile, tile * count);
  for (int n = 0; n < count; ++n)
    for (int y = 0; y < tile; ++y)
      for (int x = 0; x < tile; ++x) sheet.setPixel(x, tile * n + y, paint(n, x, y));
  return qp::PictureList(sheet, tile, count);
}

// Mask n is black (the picture shows) on its first maskWidth(n) columns and white elsewhere.
int maskWidth(int n) { return 1 + n % 31; }

// Every pixel of r in p has colour c.
bool filled(const qp::Picture& p, const qp::Rect& r, uint32_t c) {
  // The right and bottom edges are exclusive, so {0, 0, 16, 16} covers columns and rows 0 to 15.
  // An empty rectangle counts as filled. The rectangle must lie inside p, since no bounds are
  // checked here.
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (p.pixel(x, y) != c) return false;
  return true;
}

qp::Picture flat(int w, int h, uint32_t c) {
  qp::Picture p(w, h);
  // Refilling with the existing pixel count changes the colour without disturbing the match
  // between buffer and dimensions.
  p.pixels().assign(p.pixels().size(), c);
  return p;
}

// Replaces the game's picture lists with flat tiles whose colour tells their index, so a test can
// read from a single pixel which tile a routine picked.
struct PanelsTest : GameTest {
  PanelsTest() {
    g.Language = 1;
    // 253 tiles reach past the highest sprite these tests expect, the empty icon at 194. Items use
    // 35 to 49, swords 182 to 186 and shields 187 to 191.
    g.ImageList1 = makeList(32, 253, [](int n, int, int) { return spriteColour(n); });
    g.ImageList2 = makeList(16, 4, [](int n, int, int) { return keyColour(n); });
    // Masks depend on the column only, so copying with the wrong mask shows up as a boundary at
    // the wrong column.
    g.ImageList3 = makeList(32, 253, [](int n, int x, int) { return x < maskWidth(n) ? qp::kBlack : qp::kWhite; });
  }
  // Returns the live control, so a test can preset its fields as well as check them. The slot must
  // be 0 to 14, and the cast relies on each named control being an image.
  qp::Image& icon(int slot) {
    // Indexed by item number. The first three names run backwards, 6, 5, 4, and only from slot 3
    // on do the numbers rise with the slot.
    static const char* const kIcon[15] = {"Image6",  "Image5",  "Image4",  "Image7",  "Image8",
                                          "Image9",  "Image10", "Image11", "Image12", "Image13",
                                          "Image14", "Image15", "Image16", "Image17", "Image18"};
    return static_cast<qp::Image&>(*g.form.control(kIcon[slot]));
  }
};

// ---- disp -------------------------------------------------------------------------------------

TEST_F(PanelsTest, FloorLabelPadsOneDigitFloors) {
  // A one-digit floor gets two extra spaces in front, not one, so the label for floor 5 is a
  // character longer than the one for floor 10.
  const struct { int floor; const char* label; } cases[] = {
      {0, "Tower   0  F"}, {1, "Tower   1  F"}, {5, "Tower   5  F"},
      {9, "Tower   9  F"}, {10, "Tower 10  F"}, {50, "Tower 50  F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.floor);
    g.Status.Floor = c.floor;
    q::disp(g);
    // Comparing the whole list of lines also proves that a call replaces the label: the loop never
    // clears the memo, so an appended line would fail from the second case on.
    EXPECT_EQ(g.form.Memo11.Lines, std::vector<std::string>{c.label});
  }
}

// The floor stays at 5 between the calls, so only the changed language can account for the new
// text. A label kept because the floor is unchanged would fail here.
TEST_F(PanelsTest, FloorLabelFollowsTheLanguageOfTheCall) {
  g.Status.Floor = 5;
  g.Language = 0;
  q::disp(g);
  EXPECT_EQ(g.form.Memo11.text(), "\xE5\xA1\x94\xE3\x81\xAE   5 \xE9\x9A\x8E");
  g.Language = 1;
  q::disp(g);
  EXPECT_EQ(g.form.Memo11.text(), "Tower   5  F");
}

TEST_F(PanelsTest, ValuesInDecimal) {
  // The second case mixes a one-digit and a six-digit number to catch padding or grouping, and the
  // third takes life to the largest 32-bit signed value.
  const struct { int life, offense, defense, gold; } cases[] = {
      {1000, 10, 10, 0}, {7, 123456, 0, 99999}, {2147483647, 1, 2, 3},
  };
  for (const auto& c : cases) {
    g.Status.Life = c.life;
    g.Status.Offense = c.offense;
    g.Status.Defense = c.defense;
    g.Status.Gold = c.gold;
    q::disp(g);
    EXPECT_EQ(g.form.Memo1.Lines, std::vector<std::string>{std::to_string(c.life)});
    EXPECT_EQ(g.form.Memo2.Lines, std::vector<std::string>{std::to_string(c.offense)});
    EXPECT_EQ(g.form.Memo3.Lines, std::vector<std::string>{std::to_string(c.defense)});
    EXPECT_EQ(g.form.Memo4.Lines, std::vector<std::string>{std::to_string(c.gold)});
  }
}

TEST_F(PanelsTest, StatusLineByCodeOrText) {
  // Code 1 shows StatusText; the other codes here show text item 127 + code, so 2 gives 129 and
  // 289 gives 416. The "left over" rows prove that StatusText is ignored for those codes.
  const struct { int code; const char* text; const char* shown; } cases[] = {
      {0, "left over", ""},                                          // item 127 is empty
      {1, "", ""},                                                   // code 1 shows the text even empty
      {1, "Gold + 25", "Gold + 25"},
      {2, "left over", "You've get a blue key."},                    // item 129
      {1, "You paid 10 gold.", "You paid 10 gold."},
      {289, "", "Brave man is walking for helping princess..."},     // item 416
      {315, "", ""},                                                 // item 442, the last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    g.StatusCode = c.code;
    g.StatusText = c.text;
    q::disp(g);
    EXPECT_EQ(g.form.Edit8.Text, c.shown);
  }
}

// ---- itemdisp: sword and shield ---------------------------------------------------------------

TEST_F(PanelsTest, SwordAndShieldByLevel) {
  // Rows are in level order because the loop below also uses a level as the row index. A null hint
  // means that no hint is shown, and the name for level 0 is six spaces, not an empty string.
  const struct { int level; const char *sword, *swordHint, *shield, *shieldHint; } cases[] = {
      {0, "      ", nullptr, "      ", nullptr},
      {1, "Iron", "Iron Sword", "Iron", "Iron Shield"},
      {2, "Silver", "Silver Sword", "Silver", "Silver Shield"},
      {3, "Knight", "Knight Sword", "Knight", "Knight Shield"},
      {4, "Holy", "Holy Sword", "Holy", "Holy Shield"},
      {5, "Sacred", "Sacred Sword", "Sacred", "Sacred Shield"},
  };
  for (const auto& c : cases) {
    // The sword one level above the shield's row, so that the two are not mixed up.
    for (const int swordLevel : {c.level, (c.level + 1) % 6}) {
      SCOPED_TRACE("level " + std::to_string(c.level) + ", sword " + std::to_string(swordLevel));
      const auto& sw = cases[swordLevel];
      g.Status.SwordLevel = swordLevel;
      g.Status.ShieldLevel = c.level;
      q::itemdisp(g);
      EXPECT_EQ(g.form.Memo9.Lines, std::vector<std::string>{sw.sword});
      EXPECT_EQ(g.form.Image19.ShowHint, sw.swordHint != nullptr);
      // Level 0 has no expected hint text, only the switched-off flag, so the text is compared
      // only when the table gives one.
      if (sw.swordHint) {
        EXPECT_EQ(g.form.Image19.Hint, sw.swordHint);
      }
      // Swords follow tile 181 and shields tile 186: level 3 gives sword tile 184 and shield tile
      // 189. Level 0 of either falls back to the empty tile 194.
      EXPECT_EQ(g.form.Image19.Picture, flat(32, 32, spriteColour(swordLevel == 0 ? 194 : 181 + swordLevel)));
      EXPECT_EQ(g.form.Memo10.Lines, std::vector<std::string>{c.shield});
      EXPECT_EQ(g.form.Image20.ShowHint, c.shieldHint != nullptr);
      if (c.shieldHint) {
        EXPECT_EQ(g.form.Image20.Hint, c.shieldHint);
      }
      EXPECT_EQ(g.form.Image20.Picture, flat(32, 32, spriteColour(c.level == 0 ? 194 : 186 + c.level)));
      // The sword must be drawn before the shield for this to hold. With sword 2 and shield 1 the
      // value left is 187, not 183.
      EXPECT_EQ(g.FrameOffset, c.level == 0 ? 194 : 186 + c.level);  // left by the shield
    }
  }
}

TEST_F(PanelsTest, LosingTheSwordSwitchesItsHintOff) {
  g.Status.SwordLevel = 3;
  q::itemdisp(g);
  ASSERT_TRUE(g.form.Image19.ShowHint);
  g.Status.SwordLevel = 0;
  q::itemdisp(g);
  EXPECT_FALSE(g.form.Image19.ShowHint);
  EXPECT_EQ(g.form.Memo9.text(), "      ");
  EXPECT_EQ(g.form.Image19.Picture, flat(32, 32, spriteColour(194)));
}

// ---- itemdisp: item icons ---------------------------------------------------------------------

// The icon of a held item: its picture where its mask is black, the empty icon elsewhere.
qp::Picture heldIcon(int slot) {
  // Slot 0 uses tile and mask 35, which shows 1 + 35 % 31 = 5 columns; slot 14 uses 49 and shows
  // 19. The widths in between all differ, so a neighbouring slot's mask cannot pass.
  qp::Picture p = flat(32, 32, spriteColour(194));
  const int n = 35 + slot;
  p.copyRect({0, 0, maskWidth(n), 32}, flat(32, 32, spriteColour(n)), {0, 0, maskWidth(n), 32});
  return p;
}

TEST_F(PanelsTest, EachItemInItsOwnSlot) {
  for (int held = 0; held < 15; ++held) {
    SCOPED_TRACE("item " + std::to_string(held));
    for (int k = 0; k < 15; ++k) {
      g.Status.Items[k] = k == held ? 1 : 0;
      // Hiding every icon first means that a visible one can only have been shown by the call
      // under test.
      icon(k).Visible = false;
    }
    q::itemdisp(g);
    for (int k = 0; k < 15; ++k) {
      SCOPED_TRACE("slot " + std::to_string(k));
      if (k == held) {
        EXPECT_EQ(icon(k).Picture, heldIcon(k));
        EXPECT_TRUE(icon(k).Visible);
        EXPECT_TRUE(icon(k).ShowHint);
      } else {
        EXPECT_EQ(icon(k).Picture, flat(32, 32, spriteColour(194)));
        EXPECT_FALSE(icon(k).Visible);  // an empty slot keeps its visibility
        EXPECT_FALSE(icon(k).ShowHint);
      }
    }
  }
}

TEST_F(PanelsTest, AnyNonZeroWordCountsAsHeld) {
  // Neither value is 1, so a check for equality with 1 would miss both, and a check for greater
  // than zero would miss the second.
  g.Status.Items[q::itOrbOfHero] = 2;
  g.Status.Items[q::itLuckyGold] = -1;
  q::itemdisp(g);
  EXPECT_EQ(icon(q::itOrbOfHero).Picture, heldIcon(q::itOrbOfHero));
  EXPECT_EQ(icon(q::itLuckyGold).Picture, heldIcon(q::itLuckyGold));
}

TEST_F(PanelsTest, UsedUpItemKeepsAnEmptyVisibleIconWithoutHint) {
  qp::Image& key = icon(q::itMagicKey);
  // Gives the icon a known name, so the last checks can tell a hint that is switched off from one
  // that is erased.
  key.Hint = "Magic Key";
  g.Status.Items[q::itMagicKey] = 1;
  q::itemdisp(g);
  ASSERT_TRUE(key.Visible);
  ASSERT_TRUE(key.ShowHint);
  g.Status.Items[q::itMagicKey] = 0;
  q::itemdisp(g);
  EXPECT_TRUE(key.Visible);
  EXPECT_FALSE(key.ShowHint);
  EXPECT_EQ(key.Hint, "Magic Key");  // the name set at start-up stays
  EXPECT_EQ(key.Picture, flat(32, 32, spriteColour(194)));
}

// ---- keydisplay -------------------------------------------------------------------------------

// The icon expected in each of the 24 slots: 0 red, 1 blue, 2 yellow, 3 empty.
std::vector<int> slots(int red, int blue, int yellow) {
  std::vector<int> s;
  for (int i = 0; i < red; ++i) s.push_back(0);
  for (int i = 0; i < blue; ++i) s.push_back(1);
  for (int i = 0; i < yellow; ++i) s.push_back(2);
  // Resizing works both ways: a short list is padded with empty slots and a long one is cut at 24.
  // With 10 red, 10 blue and 5 yellow keys, the last yellow one drops out.
  s.resize(24, 3);
  return s;
}

TEST_F(PanelsTest, KeySlotsInOrderRedBlueYellow) {
  // The cases cover single colours, gaps in the order, exactly 24 keys, and overflow within the
  // first, second and third colour. With 23 red and 9 yellow keys only one yellow key fits.
  const struct { int red, blue, yellow; } cases[] = {
      {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, 3, 4}, {0, 5, 7}, {6, 0, 6},
      {10, 10, 4}, {10, 10, 5}, {30, 0, 0}, {0, 25, 3}, {0, 0, 24}, {23, 0, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.red) + " red, " + std::to_string(c.blue) + " blue, " +
                 std::to_string(c.yellow) + " yellow");
    g.Status.RedKeys = c.red;
    g.Status.BlueKeys = c.blue;
    g.Status.YellowKeys = c.yellow;
    g.form.Image32.Visible = false;
    q::keydisplay(g);
    EXPECT_TRUE(g.form.Image32.Visible);
    const qp::Picture& panel = g.form.Image32.Picture;
    // The size checks stop the test on failure, because the loop below reads pixels across the
    // full 96 by 64 area.
    ASSERT_EQ(panel.width(), 96);
    ASSERT_EQ(panel.height(), 64);
    const std::vector<int> want = slots(c.red, c.blue, c.yellow);
    for (int s = 0; s < 24; ++s) {
      // Slots run left to right in four rows of six: slot 8 is column 2 of row 1, so its corner is
      // at x 32, y 16.
      const int x = 16 * (s % 6), y = 16 * (s / 6);
      EXPECT_TRUE(filled(panel, {x, y, x + 16, y + 16}, keyColour(want[static_cast<size_t>(s)]))) << "slot " << s;
    }
  }
}

TEST_F(PanelsTest, KeyPanelHiddenWithoutKeysAndShownWithTheFirst) {
  g.Status.RedKeys = g.Status.BlueKeys = g.Status.YellowKeys = 0;
  // Starts from the opposite of the expected state, so the panel must really be hidden by the
  // call.
  g.form.Image32.Visible = true;
  q::keydisplay(g);
  EXPECT_FALSE(g.form.Image32.Visible);

  g.Status.YellowKeys = 1;
  q::keydisplay(g);
  EXPECT_TRUE(g.form.Image32.Visible);
  // A copy, not a reference, since the control's picture is compared with it after another call.
  const qp::Picture shown = g.form.Image32.Picture;
  EXPECT_TRUE(filled(shown, {0, 0, 16, 16}, keyColour(2)));

  // Spending the last key hides the panel and leaves its picture alone.
  g.Status.YellowKeys = 0;
  q::keydisplay(g);
  EXPECT_FALSE(g.form.Image32.Visible);
  EXPECT_EQ(g.form.Image32.Picture, shown);
}

// ---- redrawing ---------------------------------------------------------------------------------

// Everything the panels' routines leave that later code can see.
struct Left {
  // The order matters to the test that erases by position: 0 to 14 are item icons, 15 to 17 the
  // sword, shield and key panel, and 18 to 20 the work pictures.
  std::vector<qp::Picture> pictures;
  std::vector<std::string> texts;
  std::vector<int> registers;
  bool operator==(const Left&) const = default;
};

// Takes copies of everything, so a snapshot stays valid while later calls redraw the same
// controls.
Left left(q::TQel3DKx& g) {
  q::MainForm& f = g.form;
  Left l;
  for (int k = 0; k < 15; ++k) l.pictures.push_back(f.itemIcon(k).Picture);
  for (const qp::Image* image : {&f.Image19, &f.Image20, &f.Image32}) l.pictures.push_back(image->Picture);
  for (const qp::Picture* work : {&g.BlockBitmap, &g.ImageBitmap, &g.MaskBitmap}) l.pictures.push_back(*work);
  for (const qp::Memo* memo : {&f.Memo1, &f.Memo2, &f.Memo3, &f.Memo4, &f.Memo9, &f.Memo10, &f.Memo11})
    l.texts.push_back(memo->text());
  l.texts.push_back(f.Edit8.Text);
  for (const qp::Image* image : {&f.Image19, &f.Image20}) l.texts.push_back(image->Hint);
  l.registers = {g.DrawX, g.DrawY, g.ImageIndex, g.MaskIndex, g.FrameOffset, g.ScratchA, g.ScratchB,
                 g.PieceRect.left, g.PieceRect.right, g.PlaceRect.top, g.PlaceRect.bottom, f.Image32.Visible,
                 f.Image19.ShowHint, f.Image20.ShowHint};
  for (int k = 0; k < 15; ++k) {
    l.registers.push_back(f.itemIcon(k).Visible);
    l.registers.push_back(f.itemIcon(k).ShowHint);
  }
  return l;
}

// A game in the middle: some items, both pieces of equipment and keys of every colour.
void midGame(q::TQel3DKx& g) {
  // Assigns only the fields listed here. What a change sets elsewhere, such as Gold, Language or
  // the picture lists, carries over into later cases; both drawings in a case still start from the
  // same state.
  for (int k : {0, 5, 9, 14}) g.Status.Items[k] = 1;
  g.Status.SwordLevel = 2;
  g.Status.ShieldLevel = 1;
  g.Status.RedKeys = 2;
  g.Status.BlueKeys = 3;
  g.Status.YellowKeys = 1;
  g.Status.Floor = 3;
  g.Status.Life = 100;
  g.StatusCode = 2;
}

// Whatever changed since the panels were last drawn, each routine leaves what drawing them from
// nothing leaves.
TEST_F(PanelsTest, EveryChangeShowsAsInADrawingFromNothing) {
  // Each change touches either the game's values, a picture already on show, a work picture or a
  // source list, since a redraw that skips unchanged parts has to notice all of these.
  const struct {
    const char* what;
    std::function<void(q::TQel3DKx&)> change;
  } cases[] = {
      {"nothing", [](q::TQel3DKx&) {}},
      {"an item taken", [](q::TQel3DKx& game) { game.Status.Items[4] = 1; }},
      {"an item used up", [](q::TQel3DKx& game) { game.Status.Items[5] = 0; }},
      {"the last slot's item used up", [](q::TQel3DKx& game) { game.Status.Items[14] = 0; }},
      {"every item used up", [](q::TQel3DKx& game) { std::fill(std::begin(game.Status.Items), std::end(game.Status.Items), 0); }},
      {"a better sword", [](q::TQel3DKx& game) { game.Status.SwordLevel = 3; }},
      {"the shield lost", [](q::TQel3DKx& game) { game.Status.ShieldLevel = 0; }},
      {"a red key", [](q::TQel3DKx& game) { ++game.Status.RedKeys; }},
      {"a blue key spent", [](q::TQel3DKx& game) { --game.Status.BlueKeys; }},
      {"more keys than slots", [](q::TQel3DKx& game) { game.Status.YellowKeys = 30; }},
      {"no keys left", [](q::TQel3DKx& game) { game.Status.RedKeys = game.Status.BlueKeys = game.Status.YellowKeys = 0; }},
      {"another floor", [](q::TQel3DKx& game) { game.Status.Floor = 12; }},
      {"life, offense, defense and gold",
       [](q::TQel3DKx& game) {
         game.Status.Life = 7;
         game.Status.Offense = 11;
         game.Status.Defense = 12;
         game.Status.Gold = 13;
       }},
      {"a status text", [](q::TQel3DKx& game) { game.setStatusText("Gold + 25"); }},
      {"the other language", [](q::TQel3DKx& game) { game.Language = 0; }},
      {"an item icon drawn over", [](q::TQel3DKx& game) { game.form.itemIcon(9).Picture.fillWhite({0, 0, 4, 4}); }},
      {"an empty item icon drawn over", [](q::TQel3DKx& game) { game.form.itemIcon(1).Picture.setPixel(3, 3, 0); }},
      {"the sword's icon drawn over", [](q::TQel3DKx& game) { game.form.Image19.Picture.fillWhite({0, 0, 32, 32}); }},
      {"the key panel drawn over", [](q::TQel3DKx& game) { game.form.Image32.Picture.setPixel(40, 20, 0); }},
      {"the work pictures drawn over",
       [](q::TQel3DKx& game) {
         game.BlockBitmap.setPixel(50, 100, 0);
         // A work picture of another size, not just other pixels, must also be brought back to
         // what a full drawing leaves.
         game.ImageBitmap.setSize(48, 64);
         game.MaskBitmap.setPixel(1, 1, 0x123456);
       }},
      {"the work pictures traded", [](q::TQel3DKx& game) { game.ImageBitmap.swap(game.MaskBitmap); }},
      {"new sprites", [](q::TQel3DKx& game) { game.ImageList1 = makeList(32, 253, [](int n, int, int) { return spriteColour(n + 1); }); }},
      {"new key icons", [](q::TQel3DKx& game) { game.ImageList2 = makeList(16, 4, [](int n, int, int) { return keyColour(n + 5); }); }},
      {"new masks",
       [](q::TQel3DKx& game) { game.ImageList3 = makeList(32, 253, [](int n, int x, int) { return x < 31 - maskWidth(n) ? 0u : qp::kWhite; }); }},
  };
  const struct {
    const char* name;
    void (*routine)(q::TQel3DKx&);
  } routines[] = {{"showPanels", q::showPanels}, {"itemdisp", q::itemdisp}, {"keydisplay", q::keydisplay}, {"disp", q::disp}};
  for (const auto& c : cases) {
    for (const auto& r : routines) {
      SCOPED_TRACE(std::string(c.what) + ", then " + r.name);
      midGame(g);
      // Brings all the panels and the status line up to date before the change, so the routine
      // under test starts from a finished drawing.
      q::showPanels(g);
      q::disp(g);
      q::keydisplay(g);
      c.change(g);
      r.routine(g);
      const Left afterTheChange = left(g);
      // Emptying the record of what was shown makes the second run the reference drawing. The
      // first snapshot must be taken before this, or both would come from a full drawing.
      g.PanelsShown = {};
      r.routine(g);
      // Compared as a plain truth value, so a failure names the case and routine from the trace
      // instead of dumping picture data.
      EXPECT_TRUE(left(g) == afterTheChange);
    }
  }
}

// Drawn straight into the panels or through the work pictures, as a panel of another size is,
// the panels, the work pictures and the registers end the same.
TEST_F(PanelsTest, TheWorkPicturesEndAsDrawingThroughThemLeavesThem) {
  const struct {
    const char* what;
    std::vector<int> held;
    int sword, shield, red, blue, yellow;
  } cases[] = {
      {"nothing", {}, 0, 0, 1, 0, 0},
      {"only the last slot", {14}, 1, 2, 0, 3, 0},
      {"not the last slot", {0, 4, 8}, 3, 0, 5, 5, 5},
      {"everything", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 5, 5, 10, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears all the items first, so a case holds exactly those it lists and nothing from the case
    // before.
    std::fill(std::begin(g.Status.Items), std::end(g.Status.Items), 0);
    for (int k : c.held) g.Status.Items[k] = 1;
    std::tie(g.Status.SwordLevel, g.Status.ShieldLevel) = std::tie(c.sword, c.shield);
    std::tie(g.Status.RedKeys, g.Status.BlueKeys, g.Status.YellowKeys) = std::tie(c.red, c.blue, c.yellow);
    for (auto routine : {q::itemdisp, q::keydisplay, q::showPanels}) {
      routine(g);
      // The repeated call has nothing new to draw, so the snapshot also shows that a repeat leaves
      // the work pictures and registers as expected.
      routine(g);
      Left straight = left(g);
      // The sword's icon a column wider, the key panel a row higher: the long way for both.
      g.form.Image19.Width = 33;
      g.form.Image32.Height = 65;
      routine(g);
      Left through = left(g);
      // The normal sizes are restored only after the snapshot, and before the next routine takes
      // its own direct drawing.
      g.form.Image19.Width = 32;
      g.form.Image32.Height = 64;
      // Drops positions 15 to 17, the sword, shield and key panel pictures, because the enlarged
      // controls may hold pictures of another size. Item icons, work pictures, texts and registers
      // still have to match.
      straight.pictures.erase(straight.pictures.begin() + 15, straight.pictures.begin() + 18);
      through.pictures.erase(through.pictures.begin() + 15, through.pictures.begin() + 18);
      EXPECT_TRUE(straight == through);
    }
  }
}

}  // namespace
