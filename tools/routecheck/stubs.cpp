// The effects of the routines the game does not have yet, as the route meets them: each gives
// exactly the change in cells and values that its routine is to give, and no more.
#include <functional>
#include <iostream>
#include <sstream>

#include "encounters/message_window.h"
#include "floor/stairs.h"
#include "floor/step.h"
#include "floor/turn.h"
#include "route.h"
#include "state/uilock.h"
#include "view/floor_picture.h"
#include "view/hero.h"
#include "view/panels.h"

namespace q {

namespace {

struct Neighbour {
  int cell, offset;
};

// The four neighbours of a cell in the order up, left, right, down.
std::vector<Neighbour> neighbours(int cell) {
  std::vector<Neighbour> out;
  const int r = cell / 11, c = cell % 11;
  if (r >= 1) out.push_back({cell - 11, -11});
  if (c >= 1) out.push_back({cell - 1, -1});
  if (c <= 9) out.push_back({cell + 1, 1});
  if (r <= 9) out.push_back({cell + 11, 11});
  return out;
}

int sum(TQel3DKx& g, std::initializer_list<int> cells) {
  int s = 0;
  for (int c : cells) s += g.cells()[kturn(g, c)];
  return s;
}

void put(TQel3DKx& g, int cell, int code) { g.cells()[kturn(g, cell)] = static_cast<uint8_t>(code); }

// A rule of the checks after a battle: its condition, what it gives, and the words it guards.
struct GuardRule {
  int floor;
  const char* gives;
  std::function<bool(TQel3DKx&)> holds;
  std::function<void(TQel3DKx&)> apply;
};

void gate(TQel3DKx& g, int cell) { put(g, cell, ccFloor); }

const std::vector<GuardRule>& guardRules() {
  using G = TQel3DKx;
  static const std::vector<GuardRule> rules = {
      {2, "the prison bars open", [](G& g) { return sum(g, {16, 18, 48}) == 17; },
       [](G& g) { for (int c : {48, 52, 81, 85, 114, 118}) gate(g, c); }},
      {8, "gate 42 opens", [](G& g) { return sum(g, {52, 54, 42}) == 16; }, [](G& g) { gate(g, 42); }},
      {10, "gate 27 opens", [](G& g) { return sum(g, {37, 38, 39, 48, 50, 59, 60, 61, 27}) == 52; },
       [](G& g) { gate(g, 27); }},
      {10, "the skeleton captain's gates open: fairy, crystals, elixirs, keys, stairs up",
       [](G& g) { return sum(g, {5, 71, 40, 36}) == 18; },
       [](G& g) {
         for (int c : {36, 40, 71}) gate(g, c);
         put(g, 27, ccFairy);
         for (int c : {22, 23, 24}) put(g, c, ccRedCrystal);
         for (int c : {30, 31, 32}) put(g, c, ccBlueCrystal);
         for (int c : {33, 34, 35}) put(g, c, ccBlueElixir);
         for (int c : {41, 42, 43}) put(g, c, ccYellowKey);
         put(g, 115, ccStairsUp);
         if (g.Tower[2].Cells[67] == ccFloor && g.Tower[2].Cells[68] == ccFloor) put(g, 93, ccEventFloor);
       }},
      {11, "gate 34 opens", [](G& g) { return sum(g, {44, 46, 34}) == 16; }, [](G& g) { gate(g, 34); }},
      {14, "a red key in cell 22", [](G& g) { return sum(g, {0, 2, 12, 22}) == 26; }, [](G& g) { put(g, 22, ccRedKey); }},
      {15, "gates 27 and 93 open, the magic mattock", [](G& g) { return sum(g, {60, 27, 93}) == 14; },
       [](G& g) {
         gate(g, 27);
         gate(g, 93);
         put(g, 49, ccMagicMattock);
       }},
      {17, "gate 42 opens", [](G& g) { return sum(g, {52, 54, 42}) == 16; }, [](G& g) { gate(g, 42); }},
      {17, "gate 75 opens", [](G& g) { return sum(g, {85, 87, 75}) == 16; }, [](G& g) { gate(g, 75); }},
      {17, "gate 34 opens", [](G& g) { return sum(g, {44, 46, 34}) == 16; }, [](G& g) { gate(g, 34); }},
      {17, "gate 67 opens", [](G& g) { return sum(g, {77, 79, 67}) == 16; }, [](G& g) { gate(g, 67); }},
      {20, "the vampire's gates open: fairy, crystals, elixirs, keys, stairs up",
       [](G& g) { return sum(g, {48, 49, 50, 59, 61, 70, 71, 72, 60, 27, 93}) == 62; },
       [](G& g) {
         gate(g, 27);
         gate(g, 93);
         put(g, 49, ccFairy);
         for (int c : {47, 58, 69}) put(g, c, ccRedCrystal);
         for (int c : {51, 62, 73}) put(g, c, ccBlueCrystal);
         for (int c : {81, 82, 83}) put(g, c, ccBlueElixir);
         for (int c : {37, 38, 39}) put(g, c, ccYellowKey);
         put(g, 5, ccStairsUp);
       }},
      {25, "gate 104 opens: fairy, five red keys", [](G& g) { return sum(g, {60, 104}) == 10; },
       [](G& g) {
         if (g.Status.StorySeen[26] == 1) {
           uint8_t* f24 = g.Tower[24].Cells;
           f24[4] = f24[6] = ccWall;
           f24[16] = f24[27] = f24[38] = ccFloor;
           f24[5] = ccEventFloor;
         }
         gate(g, 104);
         put(g, 71, ccFairy);
         for (int c : {80, 81, 82, 83, 84}) put(g, c, ccRedKey);
       }},
      {30, "gates 38 and 71 open, stairs up", [](G& g) { return sum(g, {46, 47, 48, 50, 51, 52, 38, 71}) == 44; },
       [](G& g) {
         gate(g, 38);
         gate(g, 71);
         put(g, 5, ccStairsUp);
       }},
      {32, "gate 89 opens", [](G& g) { return sum(g, {99, 101, 89}) == 16; }, [](G& g) { gate(g, 89); }},
      {32, "the Golden Knight withdraws and leaves stairs up; the thief moves",
       [](G& g) { return sum(g, {60}) + g.Status.StorySeen[30] + g.Status.StorySeen[31] == 7; },
       [](G& g) {
         g.Tower[29].Cells[17] = ccFloor;
         g.Tower[2].Cells[120] = ccThief;
         put(g, 10, ccStairsUp);
         g.Status.StorySeen[31] = 1;
       }},
      {33, "gates 42 and 86 open", [](G& g) { return sum(g, {52, 54, 74, 76, 42, 86}) == 32; },
       [](G& g) {
         gate(g, 42);
         gate(g, 86);
       }},
      {34, "a red key and four keys", [](G& g) { return sum(g, {37, 39, 41, 43, 81, 83, 85, 87}) == 48 && g.Status.GuardDone34 == 0; },
       [](G& g) {
         g.Status.GuardDone34 = 1;
         put(g, 56, ccRedKey);
         for (int c : {44, 46, 66, 68}) put(g, c, ccYellowKey);
       }},
      {35, "gate 27 opens: the snow crystal, elixirs", [](G& g) { return sum(g, {71, 27}) == 10 && g.Status.GuardDone35 == 0; },
       [](G& g) {
         g.Status.GuardDone35 = 1;
         gate(g, 27);
         put(g, 60, ccSnowCrystal);
         for (int c : {48, 49, 50}) put(g, c, ccBlueElixir);
       }},
      {38, "cell 89 turns into a crumbling wall", [](G& g) { return sum(g, {99, 101}) == 12; },
       [](G& g) { put(g, 89, ccCrumblingWall); }},
      {40, "fairy, crystals, elixirs, keys", [](G& g) { return sum(g, {16, 5}) == 17 && g.Status.GuardDone40 == 0; },
       [](G& g) {
         g.Status.GuardDone40 = 1;
         put(g, 60, ccFairy);
         for (int c : {12, 13, 14}) put(g, c, ccRedCrystal);
         for (int c : {18, 19, 20}) put(g, c, ccBlueCrystal);
         for (int c : {35, 36, 37}) put(g, c, ccBlueElixir);
         for (int c : {39, 40, 41}) put(g, c, ccYellowKey);
       }},
      {41, "the middle walls move, the wings to fly down", [](G& g) { return sum(g, {12, 20}) == 12 && g.Status.GuardDone41 == 0; },
       [](G& g) {
         g.Status.GuardDone41 = 1;
         for (int c : {59, 60, 61}) put(g, c, ccWall);
         for (int c : {70, 72}) put(g, c, ccFloor);
         put(g, 49, ccWingDown);
       }},
      {44, "gate 82 opens", [](G& g) { return sum(g, {92, 94, 82}) == 16; }, [](G& g) { gate(g, 82); }},
      {45, "gate 102 opens", [](G& g) { return sum(g, {92, 114, 102}) == 16; }, [](G& g) { gate(g, 102); }},
      {45, "gate 105 opens", [](G& g) { return sum(g, {95, 117, 105}) == 16; }, [](G& g) { gate(g, 105); }},
      {48, "gate 84 opens", [](G& g) { return sum(g, {0, 84}) == 10; }, [](G& g) { gate(g, 84); }},
      {49, "gate 93 opens", [](G& g) { return sum(g, {103, 105, 93}) == 16; }, [](G& g) { gate(g, 93); }},
      {49, "gate 71 opens", [](G& g) { return sum(g, {81, 83, 71, 60}) == 23; }, [](G& g) { gate(g, 71); }},
      {49, "Zeno loses the power of his sergeants",
       [](G& g) { return sum(g, {16, 26, 28, 38}) == 24 && sum(g, {15, 17, 37, 39}) == 372; },
       [](G& g) {
         if (g.Status.BossFlag != 0) return;
         g.Status.BossFlag = 1;
         TMonsterStats& z = g.MonsterTable[kZenoKind];
         z.Life /= 10;
         z.Offense /= 10;
         z.Defense /= 10;
       }},
      {49, "Zeno falls: the sergeants vanish, gate 71 opens, fairy, elixirs, crystals, red key, dragon slayer",
       [](G& g) { return sum(g, {27, 71, 60}) == 16; },
       [](G& g) {
         for (int c : {15, 17, 37, 39}) put(g, c, ccFloor);
         gate(g, 71);
         put(g, 16, ccFairy);
         for (int c : {48, 49, 50}) put(g, c, ccBlueElixir);
         for (int c : {34, 35, 36}) put(g, c, ccRedCrystal);
         for (int c : {40, 41, 42}) put(g, c, ccBlueCrystal);
         put(g, 15, ccRedKey);
         put(g, 17, ccDragonSlayer);
       }},
  };
  return rules;
}

}  // namespace

bool RouteCheck::guardRulesMatch() {
  for (const GuardRule& r : guardRules())
    if (r.floor == g_.Status.Floor && r.holds(g_)) return true;
  return false;
}

void RouteCheck::noteDue(const Before& b) {
  const TStatusBlock& s = g_.Status;
  merchantMet_ = s.Floor == b.floor && (b.code == ccMerchant || b.code == ccMerchant + 1);
  if (due_ != Due::nothing) return;
  const int hero = s.HeroY * 11 + s.HeroX;
  if (s.Floor != b.floor) {
    if ((s.Floor == 32 && b.floor32Visited == 0) || (s.Floor == 42 && b.story41 == 0)) due_ = Due::scene;
    return;
  }
  switch (b.code) {
    case ccEventFloor:
      if (b.floor != 3 && b.floor != 23) due_ = Due::scene;
      break;
    case ccYellowDoor: case ccBlueDoor: case ccRedDoor:
      if (b.floor == 43 && b.from == kturn(g_, 6) && b.cell8 == ccMagicSergeant) due_ = Due::scene;
      if (b.puzzle) due_ = Due::puzzle;
      break;
    case ccThief: case ccThief + 1: due_ = Due::thief; break;
    case ccFairy: case ccFairy + 1: due_ = Due::fairy; break;
    case ccAltar: due_ = Due::altar; break;
    case ccOldMan: case ccOldMan + 1:
      if ((b.floor == 2 && s.StorySeen[8] == 0) || (b.floor == 3 && s.HintHeard[1] == 0) ||
          (b.floor == 16 && (hero == kturn(g_, 119) || hero == kturn(g_, 109)) && s.StorySeen[19] == 0))
        due_ = Due::gift;
      break;
    default: break;
  }
}

// The magicians' spells and the sergeants' pincer after a step.
void RouteCheck::afterStep(int) {
  TStatusBlock& s = g_.Status;
  if (s.ShieldFound[5] != 0) return;
  const int hero = s.HeroY * 11 + s.HeroX;
  const int32_t lap = s.Lap + 1;
  uint8_t* cells = g_.cells();
  if (s.Floor48Event != 1) {
    for (const Neighbour& n : neighbours(hero)) {
      const int code = cells[n.cell];
      int32_t loss = 0;
      if (code == ccMagicianA || code == ccMagicianA + 1) loss = 200 * lap;
      if (code == ccMagicianB || code == ccMagicianB + 1) loss = 100 * lap;
      if (!loss) continue;
      s.Life = std::max(0, s.Life - loss);
      note("spell of the magician on " + where(n.cell) + " (stubbed), " + std::to_string(loss) + " life");
      // Floor 47: Magician A slides one cell away when the cell behind him is free.
      const int behind = hero + 2 * n.offset;
      if (s.Floor == 47 && (code == ccMagicianA || code == ccMagicianA + 1) && validCell(behind) && cells[behind] == ccFloor &&
          (n.offset == 11 || n.offset == -11 || behind / 11 == hero / 11)) {
        cells[behind] = static_cast<uint8_t>(code);
        cells[n.cell] = ccFloor;
      }
    }
  }
  const int r = hero / 11, c = hero % 11;
  if (c >= 1 && c <= 9 && cells[hero - 1] == ccMagicSergeant && cells[hero + 1] == ccMagicSergeant) {
    s.Life /= 2;
    note("pincer of the sergeants beside " + where(hero) + " (stubbed), life halved");
  }
  if (r >= 1 && r <= 9 && cells[hero - 11] == ccMagicSergeant && cells[hero + 11] == ccMagicSergeant) {
    s.Life /= 2;
    note("pincer of the sergeants above and below " + where(hero) + " (stubbed), life halved");
  }
}

bool RouteCheck::stub(const std::vector<std::string>& args) {
  if (args.empty()) return fail("stub: expects what the missing routine does");
  const std::string& what = args[0];
  const std::pair<const char*, Due> owed[] = {{"scene", Due::scene}, {"thief", Due::thief}, {"fairy", Due::fairy},
                                              {"gift", Due::gift},   {"altar", Due::altar}, {"guards", Due::guards},
                                              {"puzzle", Due::puzzle}};
  for (const auto& [name, due] : owed) {
    if (what != name) continue;
    if (due_ != due) return fail("stub " + what + ": nothing here calls for it");
    due_ = Due::nothing;
    bool ok = false;
    if (due == Due::scene) ok = scene();
    if (due == Due::thief) ok = thief();
    if (due == Due::fairy) ok = fairy();
    if (due == Due::gift) ok = gift();
    if (due == Due::guards) ok = guards();
    if (due == Due::puzzle) ok = puzzle();
    if (due == Due::altar) ok = args.size() == 2 ? altar(args[1]) : fail("stub altar: expects life, offense, defense or no");
    return ok;
  }
  if (due_ != Due::nothing) return fail("stub " + what + ": another stub is owed first");
  if (what == "deal") return deal();
  if (what == "use") return args.size() == 2 ? useItem(args[1]) : fail("stub use: expects an item");
  if (what == "fly") {
    int floor = -1;
    if (args.size() != 2 || !(std::istringstream(args[1]) >> floor)) return fail("stub fly: expects a floor");
    return fly(floor);
  }
  return fail("stub: unknown routine " + what);
}

// The merchant beside the hero: what his offer sets up, then the game's own Yes button.
bool RouteCheck::deal() {
  TStatusBlock& s = g_.Status;
  const int hero = s.HeroY * 11 + s.HeroX;
  if (!merchantMet_) return fail("stub deal: the hero has not just walked into a merchant");
  merchantMet_ = false;
  struct Offer {
    int floor, deal, price;
  };
  static constexpr Offer kOffers[] = {{2, 42, 0},     {6, 43, 50},    {7, 44, 50},   {15, 47, 200},
                                      {28, 48, 0},    {31, 49, 1000}, {38, 50, 200}, {39, 51, 2000},
                                      {45, 52, 1000}, {47, 53, 4000}};
  Offer o{-1, 0, 0};
  if (s.Floor == 12) o = hero == kturn(g_, 1) || hero == kturn(g_, 11) ? Offer{12, 45, 800} : Offer{12, 46, 1000};
  for (const Offer& k : kOffers)
    if (k.floor == s.Floor) o = k;
  if (o.floor < 0) return fail("stub deal: no merchant trades on this floor");
  if (o.deal != 46 && o.deal != 48 && s.word(o.deal) != 0) return fail("stub deal: this offer was taken already");
  if (o.deal == 48 ? s.YellowKeys <= 0 : s.Gold < o.price)
    return fail("stub deal: the deal needs " + (o.deal == 48 ? std::string("a yellow key") : std::to_string(o.price) + " gold"));
  g_.YesNoContext = 0;
  g_.DialogState = 0;
  g_.DealIndex = o.deal;
  g_.Price = o.price;
  itemdel(g_);
  Button2Click(g_);
  if (!settle()) return false;
  note("deal of the merchant (offer stubbed, Yes real)");
  return true;
}

bool RouteCheck::gift() {
  TStatusBlock& s = g_.Status;
  switch (s.Floor) {
    case 2:
      s.StorySeen[8] = 1;
      s.Offense += s.Offense * 3 / 100;
      s.Defense += s.Defense * 3 / 100;
      break;
    case 3:
      s.HintHeard[1] = 1;
      s.Items[itOrbOfHero] = 1;
      break;
    case 16:
      s.Items[itMagicElixir] = 1;
      s.StorySeen[19] = 1;
      break;
    default: return fail("stub gift: no old man gives anything here");
  }
  itemlive(g_);
  disp(g_);
  note("gift of the old man (stubbed)");
  return true;
}

// The altar's question is the game's own; its choice buttons are not there yet.
bool RouteCheck::altar(const std::string& choice) {
  TStatusBlock& s = g_.Status;
  MainForm& f = g_.form;
  if (!f.Button2.Visible) return fail("stub altar: the altar's question is not open");
  if (choice == "no") {
    Button7Click(g_);
    return true;
  }
  Button2Click(g_);
  if (!f.Button39.Visible) return fail("stub altar: the altar's choices did not open");
  for (qp::Button* b : {&f.Button39, &f.Button40, &f.Button41, &f.Button42}) b->Visible = false;
  f.RichEdit1.Visible = false;
  const int32_t a = s.AltarCount, lap = s.Lap + 1, area = (s.Floor + 10) / 10;
  const int32_t price = ((a + 1) * (a + 1) - a + 1) * 10;
  if (s.Gold < price) return fail("stub altar: the offering costs " + std::to_string(price) + " gold");
  if (choice == "life") s.Life += lap * (a + 1) * 100;
  else if (choice == "offense") s.Offense += lap * area * 2;
  else if (choice == "defense") s.Defense += lap * area * 4;
  else return fail("stub altar: expects life, offense, defense or no");
  s.AltarCount += 1;
  s.Gold -= price;
  itemlive(g_);
  disp(g_);
  note("offering at the altar for " + choice + " (choice stubbed), " + std::to_string(price) + " gold");
  return true;
}

bool RouteCheck::thief() {
  TStatusBlock& s = g_.Status;
  switch (s.Floor) {
    case 2:
      if (s.StorySeen[4] == 0) {  // he breaks out and walks to cell 77
        s.StorySeen[4] = 1;
        for (int c : {66, 67, 68}) put(g_, c, ccFloor);
        put(g_, 77, ccThief);
      } else if (s.StorySeen[5] == 0) {  // he walks off and leaves stairs up on cell 110
        s.StorySeen[5] = 1;
        for (int c : {77, 88, 99}) put(g_, c, ccFloor);
        put(g_, 110, ccStairsUp);
      } else {  // he goes ahead to floor 35
        s.StorySeen[6] = 1;
        g_.Tower[35].Cells[103] = ccThief;
        g_.Tower[35].Cells[91] = ccFloor;
        s.ThiefTunnel = 1;
      }
      break;
    case 15:
      g_.Tower[29].Cells[38] = ccThief;
      s.StorySeen[18] = 1;
      for (int c : {6, 7, 8}) put(g_, c, ccFloor);
      put(g_, 5, ccStairsUp);
      break;
    case 35: g_.Tower[2].Cells[120] = ccFloor; break;
    case 29: case 50: break;
    default: return fail("stub thief: the thief has no scene here");
  }
  mhyouji(g_);
  note("the thief (stubbed)");
  return true;
}

bool RouteCheck::fairy() {
  static constexpr int kFairy[][2] = {{10, 27}, {20, 49}, {25, 71}, {40, 60}, {49, 16}};
  for (const auto& [floor, cell] : kFairy) {
    if (g_.Status.Floor != floor) continue;
    g_.Status.FairyVisits += 1;
    put(g_, cell, ccFloor);
    mhyouji(g_);
    note("the fairy's rating (stubbed)");
    return true;
  }
  return fail("stub fairy: no fairy waits on this floor");
}

bool RouteCheck::guards() {
  std::string given;
  for (const GuardRule& r : guardRules()) {
    if (r.floor != g_.Status.Floor || !r.holds(g_)) continue;
    r.apply(g_);
    given += std::string(given.empty() ? "" : "; ") + r.gives;
  }
  mhyouji(g_);
  note("checks after the battle (stubbed): " + given);
  return true;
}

// The nine doors of floor 39: the centre door opens by itself on the warp staff.
bool RouteCheck::puzzle() {
  put(g_, 36, ccWarpStaff);
  mhyouji(g_);
  note("the nine doors' puzzle (stubbed): the centre door opens on the warp staff");
  return true;
}

// The scene of the floor, as its cells and fights end up.
bool RouteCheck::scene() {
  TStatusBlock& s = g_.Status;
  uint8_t* cells = g_.cells();
  auto code = [&](int c) { return cells[kturn(g_, c)]; };
  auto slide = [&](int from, int to) {
    put(g_, to, code(from));
    if (from != to) put(g_, from, ccFloor);
  };
  std::string what;
  switch (s.Floor) {
    case 10: {
      bool trap = code(38) == 81 && code(34) == 79 && code(42) == 79;
      for (int c : {22, 23, 24, 30, 31, 32}) trap = trap && code(c) == 77;
      if (trap) {
        s.StorySeen[16] = 1;
        put(g_, 59, ccFloor);
        put(g_, 61, ccFloor);
        slide(38, 5);
        put(g_, 27, ccGate);
        put(g_, 71, ccGate);
        const int march[8][2] = {{34, 60}, {42, 38}, {24, 59}, {30, 61}, {23, 48}, {31, 50}, {22, 37}, {32, 39}};
        for (const auto& [from, to] : march) slide(from, to);
        put(g_, 36, ccGate);
        put(g_, 40, ccGate);
        what = "the skeleton corps surrounds the hero";
      } else if (g_.Tower[2].Cells[67] == ccFloor && g_.Tower[2].Cells[68] == ccFloor) {
        g_.Tower[15].Cells[8] = ccThief;
        s.StorySeen[17] = 1;
        put(g_, 115, ccStairsUp);
        what = "the thief digs stairs up and goes ahead to floor 15";
      }
      break;
    }
    case 15: put(g_, 93, ccGate); what = "gate 93 shuts"; break;
    case 20:
      for (int c : {48, 49, 50, 59, 61, 70, 71, 72}) put(g_, c, ccFloor);
      put(g_, 60, ccVampire);
      put(g_, 93, ccGate);
      s.StorySeen[20] = 1;
      what = "the bats become the vampire, gate 93 shuts";
      break;
    case 24: {
      if (s.BossFlag == 1) {
        s.BossFlag = 0;
        TMonsterStats& z = g_.MonsterTable[kZenoKind];
        z.Life *= 10;
        z.Offense *= 10;
        z.Defense *= 10;
      }
      // The view runs up through the floors with the game's own floor change.
      for (int n = 25; n <= 50; ++n) g_.Script.push(skSubCommand, ssChangeFloor, 75 - n);
      timer2on(g_);
      if (!settle()) return false;
      put(g_, 49, ccZeno);
      for (int n = 48; n <= 57; ++n) s.StorySeen[n] = 1;
      mhyouji(g_);
      arrival("the floor-24 scene");
      what = "Zeno waits on floor 50";
      break;
    }
    case 25: put(g_, 104, ccGate); s.StorySeen[23] = 1; what = "gate 104 shuts"; break;
    case 30: put(g_, 38, ccGate); put(g_, 71, ccGate); what = "gates 38 and 71 shut"; break;
    case 32: {
      s.StorySeen[30] = 1;
      const int hero = kturn(g_, 104);
      put(g_, 104, 133);
      if (!scriptedFight(hero)) return false;
      what = "the Golden Knight comes down to the hero and is beaten";
      break;
    }
    case 33:
      if (s.HeroY * 11 + s.HeroX == kturn(g_, 107)) {
        put(g_, 106, ccWall);
        what = "a wall rises on cell 106";
      } else {
        put(g_, 42, ccGate);
        put(g_, 86, ccGate);
        what = "gates 42 and 86 shut";
      }
      break;
    case 38: put(g_, 45, ccWall); what = "a wall rises on cell 45"; break;
    case 40: {
      // A guard beaten before the duels is back on his cell.
      const std::pair<std::vector<int>, int> back[] = {
          {{35, 36, 37}, 141}, {{39, 40, 41}, 139}, {{12, 13, 14}, 137}, {{18, 19, 20}, 135}, {{16}, 133}};
      for (const auto& [list, c] : back)
        for (int cell : list)
          if (code(cell) == ccFloor) put(g_, cell, c);
      put(g_, 82, ccGate);
      for (int from : {37, 36, 35, 39, 40, 41, 14, 13, 12, 18, 19, 20, 16}) {
        slide(from, 71);
        if (!scriptedFight(kturn(g_, 71))) return false;
      }
      put(g_, 82, ccFloor);
      put(g_, 5, ccStairsUp);
      for (int n = 34; n <= 39; ++n) s.StorySeen[n] = 1;
      what = "thirteen duels, gate 82 opens, stairs up on cell 5";
      if (guardRulesMatch()) due_ = Due::guards;
      break;
    }
    case 42:
      g_.Tower[35].Cells[103] = ccFloor;
      g_.Tower[50].Cells[49] = ccThief;
      for (int c : {82, 71, 93, 81, 83, 60}) put(g_, c, ccFloor);
      for (int n = 41; n <= 44; ++n) s.StorySeen[n] = 1;
      what = "Zeno and his sergeants punish the Golden Knight and vanish";
      break;
    case 43:
      slide(8, 10);
      put(g_, 6, ccGate);
      put(g_, 9, ccGate);
      what = "the sergeant flees, gates 6 and 9 shut";
      break;
    case 48: put(g_, 0, ccMagicSergeant); what = "a Magic Sergeant stands on cell 0"; break;
    case 49:
      put(g_, 71, ccGate);
      put(g_, 27, ccZeno);
      for (int c : {15, 16, 17, 28, 39, 38, 37, 26}) put(g_, c, ccMagicSergeant);
      s.StorySeen[45] = 1;
      what = "gate 71 shuts, Zeno and a ring of sergeants";
      break;
    default: return fail("stub scene: no scene of this floor is missing from the game");
  }
  if (what.empty()) return fail("stub scene: the scene of this floor does not start here");
  mhyouji(g_);
  itemlive(g_);
  disp(g_);
  note("scene (stubbed): " + what);
  return true;
}

bool RouteCheck::useItem(const std::string& item) {
  TStatusBlock& s = g_.Status;
  uint8_t* cells = g_.cells();
  const int hero = s.HeroY * 11 + s.HeroX;
  auto take = [&](int slot) {
    if (!itemHeld(slot, s.Items[slot])) return false;
    if (slot == itWarpStaff) s.Items[slot] -= 1;
    else if (slot != itSnowCrystal) s.Items[slot] = 0;
    return true;
  };
  std::string what;
  if (item == "elixir") {
    if (!take(itMagicElixir)) return fail("stub use elixir: no magic elixir held");
    s.Life += s.Offense * 10 + s.Defense * 5;
  } else if (item == "mattock") {
    if (!take(itMagicMattock)) return fail("stub use mattock: no magic mattock held");
    for (const Neighbour& n : neighbours(hero))
      if (cells[n.cell] == ccWall) cells[n.cell] = ccFloor;
  } else if (item == "super") {
    if (!take(itSuperMagicMattock)) return fail("stub use super: no super magic mattock held");
    for (int c = 0; c < kCells; ++c)
      if (cells[c] == ccWall) cells[c] = ccFloor;
  } else if (item == "crystal") {
    if (!take(itSnowCrystal)) return fail("stub use crystal: no snow crystal held");
    for (const Neighbour& n : neighbours(hero))
      if (cells[n.cell] == ccLava) cells[n.cell] = ccFloor;
  } else if (item == "key") {
    if (!take(itMagicKey)) return fail("stub use key: no magic key held");
    for (int c = 0; c < kCells; ++c)
      if (cells[c] == ccYellowDoor) cells[c] = ccFloor;
  } else if (item == "warp") {
    if (cells[120 - hero] != ccFloor) return fail("stub use warp: the opposite cell is not free");
    if (!take(itWarpStaff)) return fail("stub use warp: no warp staff held");
    s.HeroX = (120 - hero) % 11;
    s.HeroY = (120 - hero) / 11;
  } else if (item == "ball") {
    if (!take(itDestructibleBall)) return fail("stub use ball: no destructible ball held");
    for (const Neighbour& n : neighbours(hero)) {
      const int c = cells[n.cell];
      if ((c >= 61 && c <= 90) || (c >= 93 && c <= 96) || (c >= 133 && c <= 144) || (c >= 147 && c <= 158)) {
        s.Gold += g_.MonsterTable[static_cast<size_t>(c <= 96 ? (c - 61) / 2 : (c - 133) / 2 + 20)].Gold;
        cells[n.cell] = ccFloor;
      }
    }
    if (guardRulesMatch()) due_ = Due::guards;
  } else if (item == "wingup" || item == "wingdown") {
    const bool up = item == "wingup";
    const int to = s.Floor + (up ? 1 : -1);
    if (to < 0 || to > 50 || g_.Tower[static_cast<size_t>(to)].Cells[hero] != ccFloor)
      return fail("stub use " + item + ": the cell above or below is not free");
    if (!take(up ? itWingUp : itWingDown)) return fail("stub use " + item + ": no such wing held");
    turnmodosu(g_);
    s.Floor = to;
    turnwork(g_);
    arrival(up ? "the wing to fly up" : "the wing to fly down");
  } else {
    return fail("stub use: unknown item " + item);
  }
  mhyouji(g_);
  yusyahyouji1(g_);
  itemlive(g_);
  disp(g_);
  note("use of the " + item + " (stubbed)");
  return true;
}

// The orb of flying, from the stairs beside the hero to a floor reached before.
bool RouteCheck::fly(int floor) {
  TStatusBlock& s = g_.Status;
  if (s.Items[itOrbOfFlying] != 1) return fail("stub fly: no orb of flying held");
  const int hero = s.HeroY * 11 + s.HeroX;
  int notice = 0;
  for (const Neighbour& n : neighbours(hero)) {
    g_.MaskIndex = n.cell;
    g_.StatusCode = notice;
    mmes(g_);
    notice = g_.StatusCode;
  }
  if (notice != 19) return fail("stub fly: the hero must stand next to stairs to fly");
  if (floor < 1 || floor > s.MaxFloor || floor == 44 || floor == 50) return fail("stub fly: floor " + std::to_string(floor) + " cannot be chosen");
  const int origin = s.Floor;
  int side = floor == origin ? 0 : floor > origin ? 1 : 2;
  if (side != 0) {
    if (floor != 25 && g_.Tower[25].Cells[71] == ccFairy) g_.Tower[25].Cells[71] = ccFloor;
    if (floor != 49 && g_.Tower[49].Cells[16] == ccFairy) g_.Tower[49].Cells[16] = ccFloor;
  }
  if (floor == s.MaxFloor) side = 1;
  turnmodosu(g_);
  s.Floor = floor;
  turnwork(g_);
  const TFloorRecord& rec = g_.floorRecord();
  if (side != 0) {
    const int land = side == 1 ? rec.UpArrivalCell : rec.DownArrivalCell;
    s.HeroX = land % 11;
    s.HeroY = land / 11;
    if (s.MaxFloor == 29 && floor < 29) {
      g_.Tower[29].Cells[38] = g_.Tower[29].Cells[27] = ccFloor;
      g_.Tower[29].Cells[17] = ccThief;
    }
  }
  if (side == 1) kaidanupcheck(g_);
  if (side == 2) kaidandowncheck(g_);
  mhyouji(g_);
  yusyahyouji1(g_);
  disp(g_);
  arrival("the orb of flying (stubbed)");
  return true;
}

}  // namespace q
