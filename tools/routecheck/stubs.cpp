// The effects of the routines the game does not have yet, as the route meets them: each gives
// exactly the change in cells and values that its routine is to give, and no more.
#include "floor/turn.h"
#include "route.h"
#include "view/floor_picture.h"

namespace q {

namespace {

void put(TQel3DKx& g, int cell, int code) { g.cells()[kturn(g, cell)] = static_cast<uint8_t>(code); }

}  // namespace

void RouteCheck::noteDue(int code, int floor) {
  if (due_ != Due::nothing || g_.Status.Floor != floor) return;
  if (code == ccFairy || code == ccFairy + 1) due_ = Due::fairy;
}

bool RouteCheck::stub(const std::vector<std::string>& args) {
  if (args.empty()) return fail("stub: expects what the missing routine does");
  const std::string& what = args[0];
  if (what == "fairy") {
    if (due_ != Due::fairy) return fail("stub fairy: nothing here calls for it");
    due_ = Due::nothing;
    return fairy();
  }
  if (due_ != Due::nothing) return fail("stub " + what + ": another stub is owed first");
  return fail("stub: unknown routine " + what);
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

}  // namespace q
