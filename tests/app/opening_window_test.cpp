// The opening played in the real main window by a player's input alone, with the mouse and with
// the keys, beside the same input given to the game on the headless host: at every dialogue each
// control the player must click is the one under the pointer, and the whole window shows the
// headless picture wherever it shows a picture of the game's.
#include <gtest/gtest.h>

#include <map>

#include "encounters/monster_list.h"
#include "state/uilock.h"
#include "window_game.h"

namespace {

using namespace windowtest;

// From the new game to floor 3's event cell (the route of the climb scenario).
const char kRoute[] = "LUDRRULUURRRRRUUUUUUULLLLLLLLLLDDDDDDDDDRRRUU";

// The prompts, lists and pictures that lie over other controls, laid out as the game lays them
// out, each with the controls the player must reach on it.
TEST(OpeningWindow, PromptsListsAndPicturesLieOverWhatTheyCover) {
  WindowGame w("layouts");
  ASSERT_TRUE(w.started);
  ASSERT_TRUE(w.settle());
  MainForm& f = w.game.form;
  auto button = [&](int n) -> qp::Control& { return *f.control("Button" + std::to_string(n)); };
  // The window's bottom edge rests on the top of Panel4 in either case; on the right its right
  // edge meets the client's edge, as 294 is its width.
  auto message = [&](bool left) {
    f.RichEdit1.setBounds(left ? 0 : f.ClientWidth - 294, f.Panel4.Top - 265, 294, 265);
    f.RichEdit1.Lines = {"If you offer me", "", "40", "", "Gold, I will grant your request. Will you?"};
    f.RichEdit1.Visible = true;
  };
  struct Layout {
    const char* name;
    std::function<std::vector<qp::Control*>()> show;
  };
  const std::vector<Layout> layouts = {
      {"the altar's question, the window on the left",
       [&] {
         message(true);
         // Placed from the window's lower right corner with a margin of 16: in a window at left 0,
         // Button7 spans 203 to 278 of 294, and Button2 starts 91 further left, at 112.
         f.Button7.setBounds(f.RichEdit1.Left + 294 - 75 - 16, f.RichEdit1.Top + 265 - 25 - 16, 75, 25);
         f.Button2.setBounds(f.Button7.Left - 75 - 16, f.Button7.Top, 75, 25);
         return std::vector<qp::Control*>{&f.Button2, &f.Button7};
       }},
      {"the altar's four choices, the window on the right",
       [&] {
         message(false);
         std::vector<qp::Control*> out;
         for (int i = 0; i < 4; ++i) {
           // Four rows of 32 starting at 56 end at 184, within the window's height of 265; the
           // width of 278 leaves 8 on each side.
           button(39 + i).setBounds(f.RichEdit1.Left + 8, f.RichEdit1.Top + 56 + 32 * i, 294 - 16, 32);
           out.push_back(&button(39 + i));
         }
         return out;
       }},
      {"an item prompt under the ninth slot",
       [&] {
         // Three slots to a row: 9 gives column 0 and row 3, so the prompt starts at (0, 320) and
         // its second button at (0, 336).
         f.Button37.setBounds(32 * (9 % 3), 224 + 32 * (9 / 3), 64, 16);
         f.Button38.setBounds(f.Button37.Left, f.Button37.Top + 16, 64, 16);
         return std::vector<qp::Control*>{&f.Button37, &f.Button38};
       }},
      {"the flying list",
       [&] {
         std::vector<qp::Control*> out;
         for (int n = 1; n <= 50; ++n) {
           // The fifty buttons do not have consecutive numbers: n 1 to 24 are Button11 to
           // Button34, 25 to 28 are Button3 to Button6, and 29 to 50 are Button43 to Button64.
           // They fill ten rows of five.
           qp::Control& b = button(n <= 24 ? 10 + n : n <= 28 ? n - 22 : 14 + n);
           b.setBounds(f.Panel5.Left + f.Image4.Left - 24 + 20 * ((n - 1) % 5),
                       f.Panel5.Top + f.Image4.Top + f.Image4.Height + 20 * ((n - 1) / 5), 20, 20);
           out.push_back(&b);
         }
         // Twice as wide as a list button and one row lower, with its right edge aligned to that
         // of the last button, which is why the size is added and the width taken off.
         button(35).setBounds(out.back()->Left + 20 - 40, out.back()->Top + 20, 40, 20);
         out.push_back(&button(35));
         return out;
       }},
      {"the wisdom list under a recalled text",
       [&] {
         message(true);
         std::vector<qp::Control*> out;
         for (int k = 1; k <= 24; ++k) {
           qp::Control& b = button(10 + k);
           // The grid is 4 x 24 = 96 wide, so taking 48 from the middle of Image5 centres it. It
           // uses Button11 to Button34 again, which the flying list placed elsewhere, so each
           // layout must set its own bounds.
           b.setBounds(f.Panel5.Left + f.Image5.Left + f.Image5.Width / 2 - 48 + 24 * ((k - 1) % 4),
                       f.Panel5.Top + f.Image5.Top + f.Image5.Height + 24 * ((k - 1) / 4), 24, 24);
           out.push_back(&b);
         }
         button(35).setBounds(out.back()->Left + 24 - 48, out.back()->Top + 24, 48, 24);
         out.push_back(&button(35));
         return out;
       }},
      {"the monster forecast",
       [&] {
         img6work(w.game);  // without the orb of the hero it only lays the window out
         f.Panel1.Visible = true;
         f.RichEdit1.Lines = {"Looking up the results of battling these monsters."};
         f.RichEdit1.Visible = true;
         f.Image24.Visible = f.Image66.Visible = true;
         // Both images get the same box and lie inside the forecast, yet only Button36 and the
         // text are listed as controls that must be reached.
         f.Image24.setBounds(16, 68, 40, 40);
         f.Image66.setBounds(16, 68, 40, 40);
         return std::vector<qp::Control*>{&f.Button36, &f.RichEdit1};
       }},
      {"the continue picture over the ending's pictures",
       [&] {
         for (qp::Panel* p : {&f.Panel2, &f.Panel3, &f.Panel5, &f.Panel6}) p->Visible = false;
         for (qp::Image* i : {&f.Image23, &f.Image21}) {
           i->setBounds(0, 0, 800, 446);
           i->Picture = qp::Picture(800, 446);
           i->Visible = true;
         }
         f.Image34.setBounds(594, 378, 180, 36);
         f.Image34.Picture = qp::Picture(180, 36);
         // Image21 and Image23 fill the same 800 x 446 area, so this also requires Image21 to be
         // the upper one. Its centre (400, 223) lies clear of Image34, which begins at (594, 378).
         return std::vector<qp::Control*>{&f.Image34, &f.Image21};
       }},
  };
  for (const Layout& layout : layouts) {
    itemdel(w.game);
    const std::vector<qp::Control*> reach = layout.show();
    // Visibility is set before the sync, so that the widgets asked for below already follow the
    // new layout.
    for (qp::Control* c : reach) c->Visible = true;
    w.host.sync();
    expectReachable(w, layout.name);
    for (qp::Control* c : reach) {
      QWidget* at = w.client->childAt(w.centre(*c));
      QWidget* want = w.host.widgetOf(*c);
      // childAt gives the deepest widget at the point, which may be an inner part of the wanted
      // one, so a descendant is accepted as well.
      EXPECT_TRUE(at == want || want->isAncestorOf(at)) << layout.name << ": " << c->name() << " lies under " << nameOf(at);
    }
    // The layouts share controls, so what one has shown is hidden and the panels the ending layout
    // hid are shown again before the next begins.
    for (qp::Control* c : reach) c->Visible = false;
    for (qp::Control* c : std::initializer_list<qp::Control*>{&f.RichEdit1, &f.Panel1, &f.Image24, &f.Image66,
                                                             &f.Image21, &f.Image23})
      c->Visible = false;
    for (qp::Panel* p : {&f.Panel2, &f.Panel3, &f.Panel5, &f.Panel6}) p->Visible = true;
    itemlive(w.game);
  }
}

using Input = std::function<void(WindowGame&, Scenario&, char)>;

// Plays the route and the opening's dialogues with `step` (one move) and `ok` (the dialogue's OK).
// `first` is what the player did in the window before, given to the headless game too.
void playOpening(WindowGame& w, const std::string& mode, const std::string& first, const Input& step,
                 const std::function<void(WindowGame&, Scenario&)>& ok) {
  // An ASSERT here leaves only this function, not the test that called it; both tests call it
  // last, so nothing runs on from a failed state.
  ASSERT_TRUE(w.started);
  Scenario headless;
  std::string error;
  ASSERT_TRUE(headless.run("start", error)) << error;
  ASSERT_TRUE(headless.run("settle", error)) << error;
  ASSERT_TRUE(headless.run(first, error)) << error;
  ASSERT_TRUE(w.settle()) << "the prologue ends";
  expectReachable(w, mode + " new game");
  expectSamePicture(w, headless, mode + "-00-new-game");

  // Made a std::string because a loop over the array itself would also pass its closing zero
  // character as a move.
  for (char move : std::string(kRoute)) {
    step(w, headless, move);
    ASSERT_TRUE(headless.run("settle", error)) << error;
    ASSERT_TRUE(w.settle()) << "a step of the climb ends";
    ASSERT_EQ(w.game.Status.Floor, headless.game->Status.Floor);
    // Packs the position into one number for a single comparison; with coordinates 0 to 10 no two
    // cells share a value, for instance (2, 7) gives 29.
    ASSERT_EQ(w.game.Status.HeroX * 11 + w.game.Status.HeroY, headless.game->Status.HeroX * 11 + headless.game->Status.HeroY);
  }
  ASSERT_EQ(w.game.Status.Floor, 3);

  // The capture and the prison: every dialogue until the hero is free on floor 2.
  int dialogue = 0;
  // Each round compares both games while they wait on the same dialogue, and only then answers it
  // in both. Both must settle before the condition is read again, or it could see the button in
  // the middle of a change.
  while (w.game.form.Button1.Visible) {
    // Ends the test at the twentieth dialogue, so an OK that leads nowhere cannot loop for ever.
    ASSERT_LT(++dialogue, 20) << "the opening ends";
    ASSERT_TRUE(headless.game->form.Button1.Visible) << "the headless game waits on the same dialogue";
    EXPECT_EQ(w.game.form.RichEdit1.Lines, headless.game->form.RichEdit1.Lines);
    EXPECT_EQ(w.game.Status.Floor, headless.game->Status.Floor);
    const std::string name = mode + "-" + (dialogue < 10 ? "0" : "") + std::to_string(dialogue) + "-dialogue";
    expectReachable(w, name);
    expectSamePicture(w, headless, name);
    ok(w, headless);
    ASSERT_TRUE(headless.run("settle", error)) << error;
    ASSERT_TRUE(w.settle()) << "the dialogue's OK goes on";
  }
  EXPECT_GE(dialogue, 5);
  expectReachable(w, mode + " free play");
  expectSamePicture(w, headless, mode + "-" + std::to_string(dialogue + 1) + "-free-play");

  const TStatusBlock& want = headless.game->Status;
  const TStatusBlock& got = w.game.Status;
  EXPECT_EQ(got.Floor, 2);
  EXPECT_EQ(got.HeroX, 2);
  EXPECT_EQ(got.HeroY, 7);
  EXPECT_EQ(got.MaxFloor, want.MaxFloor);
  EXPECT_EQ(got.Life, want.Life);
  EXPECT_EQ(got.Offense, want.Offense);
  EXPECT_EQ(got.Defense, want.Defense);
  EXPECT_EQ(got.Gold, want.Gold);
  EXPECT_EQ(got.YellowKeys, want.YellowKeys);
  EXPECT_EQ(got.HeroHidden, 0);
  EXPECT_TRUE(w.game.form.Option1.Enabled) << "the player has the game again";
}

// The client point of the floor tile beside the hero in the move's direction.
QPoint tileBeside(const TStatusBlock& s, char move) {
  // In this status HeroX is the column and HeroY the row. A letter other than the four leaves the
  // hero's own tile.
  int row = s.HeroY, column = s.HeroX;
  if (move == 'U') --row;
  if (move == 'D') ++row;
  if (move == 'L') --column;
  if (move == 'R') ++column;
  const int yy = row + 1;
  // Each row lies 32 lower and 16 further left. A move left from column 5, row 10 aims at column
  // 4: x = 128 + 333 - 176 + 16 = 301 and y = 352 + 16 = 368.
  return {32 * column + 333 - 16 * yy + 16, 32 * yy + 16};
}

TEST(OpeningWindow, AMousePlayerPlaysTheOpeningToFreePlay) {
  WindowGame w("opening-mouse");
  playOpening(
      w, "mouse", "",
      [](WindowGame& window, Scenario& headless, char move) {
        // Computed once, from the window's hero before either game has moved, and given to both,
        // so the two receive the same point. A failed headless command leaves the lambda before
        // the window is clicked.
        const QPoint at = tileBeside(window.game.Status, move);
        std::string error;
        ASSERT_TRUE(headless.run("click " + std::to_string(at.x()) + " " + std::to_string(at.y()), error)) << error;
        window.click(at);
      },
      [](WindowGame& window, Scenario& headless) {
        std::string error;
        ASSERT_TRUE(headless.run("button Button1", error)) << error;
        window.click(window.centre(window.game.form.Button1));
      });
}

TEST(OpeningWindow, AKeyboardPlayerPlaysTheOpeningToFreePlay) {
  WindowGame w("opening-keys");
  ASSERT_TRUE(w.settle());
  // Keyboard control is chosen in the window before playOpening starts; the headless game gets the
  // same menu command there, after its own start has settled, so both enter the route in the same
  // mode.
  ASSERT_TRUE(w.menu(w.game.form.KeyboardControl1));
  playOpening(
      w, "keys", "menu KeyboardControl1",
      [](WindowGame& window, Scenario& headless, char move) {
        static const std::map<char, std::pair<int, const char*>> keys = {
            {'U', {Qt::Key_Up, "Up"}}, {'D', {Qt::Key_Down, "Down"}}, {'L', {Qt::Key_Left, "Left"}}, {'R', {Qt::Key_Right, "Right"}}};
        // at throws for a letter that is not in the map, so a wrong route character fails here
        // instead of being sent as some other key.
        const auto& [qtKey, name] = keys.at(move);
        std::string error;
        ASSERT_TRUE(headless.run(std::string("key ") + name, error)) << error;
        window.key(qtKey);
      },
      [](WindowGame& window, Scenario& headless) {
        std::string error;
        ASSERT_TRUE(headless.run("button Button1", error)) << error;
        // The window answers the dialogue with Return while the headless game presses Button1, so
        // the comparisons that follow also show that the key has the same effect as the button.
        window.key(Qt::Key_Return);
      });
}

}  // namespace
