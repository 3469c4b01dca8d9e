#include "playback_check.h"

#include "state/status_names.h"

namespace q {

namespace {
constexpr int kFacingWord = 88, kMusicTrackWord = 90;
constexpr int kNamed = 6;  // differences named before the rest are only counted
// No replayed scene holds one code this long.
constexpr int64_t kStandStillMs = 10 * 60 * 1000;
}  // namespace

// The orb stays armed (2) in the start snapshot, whose OK the replay never presses; the fairies'
// rating, which a replay does not run; the texts heard in dialogues that the replay does not
// show; the idle clock's redraws of the beaten octopus' spot, which it leaves out in a playback;
// the turned cell's scratch word and the flying list's own words, which only the list sets;
// the playback's own words and the integrity words of a save.
bool replayedWord(int word) {
  if (word == 14) return false;                  // FairyVisits
  if (word == 17) return false;                  // Items[itOrbOfHero]
  if (word >= 54 && word <= 83) return false;    // MerchantTalk, HintHeard
  if (word >= 85 && word <= 87) return false;    // FairyPoints, FairyRank, FairyBoard
  if (word >= 91 && word <= 147) return false;   // StorySeen
  if (word == 152 || word == 153) return false;  // SpotCount15, SpotCount35
  if (word == 162) return false;                 // TurnCell
  if (word == 164 || word == 165) return false;  // StatusSum, StatusAltSum
  if (word == 166 || word == 168) return false;  // FlightDownFlag, FlightOrigin
  if (word >= 171 && word <= 185) return false;  // the move log and playback words
  if (word >= 190 && word <= 196) return false;  // MapChanged, AreaSums, AreaTotal
  return true;
}

std::string replayDifference(const TStatusBlock& want, const TTower& wantTower, const TStatusBlock& got,
                             const TTower& gotTower, bool atFairy) {
  std::string d;
  int found = 0;
  auto add = [&](const std::string& what) {
    if (found++ < kNamed) d += " " + what + ";";
  };
  for (int i = 0; i < TStatusBlock::kWords; ++i)
    if (replayedWord(i) && !(atFairy && (i == kFacingWord || i == kMusicTrackWord)) && want.word(i) != got.word(i))
      add("word " + std::to_string(i) + " (" + statusWordName(i) + ") is " + std::to_string(got.word(i)) + ", not " +
          std::to_string(want.word(i)));
  for (int f = 0; f < kFloors; ++f) {
    const TFloorRecord &w = wantTower[static_cast<size_t>(f)], &g = gotTower[static_cast<size_t>(f)];
    if (w.UpArrivalCell != g.UpArrivalCell || w.DownArrivalCell != g.DownArrivalCell)
      add("floor " + std::to_string(f) + "'s arrival cells are " + std::to_string(g.UpArrivalCell) + " and " +
          std::to_string(g.DownArrivalCell) + ", not " + std::to_string(w.UpArrivalCell) + " and " +
          std::to_string(w.DownArrivalCell));
    for (int c = 0; c < kCells; ++c)
      if (w.Cells[c] != g.Cells[c]) {
        add("floor " + std::to_string(f) + " cell " + std::to_string(c) + " holds " + std::to_string(g.Cells[c]) + ", not " +
            std::to_string(w.Cells[c]));
        break;
      }
  }
  if (found > kNamed) d += " and " + std::to_string(found - kNamed) + " more;";
  return d;
}

std::string playBackToTheEnd(Scenario& s, const std::function<void(int)>& atCheckpoint) {
  const TQel3DKx& v = *s.game;
  const TStatusBlock& st = v.Status;
  int next = 1;
  int32_t index = st.PlaybackIndex;
  int64_t since = s.host.now();
  while (st.PlaybackSegment != 0) {
    const bool moved = s.host.step(since + kStandStillMs);
    if (st.PlaybackIndex != index) {
      index = st.PlaybackIndex;
      since = s.host.now();
    } else if (!moved) {
      const int code = index >= 0 && index < kMoveLogSize ? v.MoveLog[static_cast<size_t>(index)] : 0;
      return "the replay stands still after code " + std::to_string(code) + " at index " + std::to_string(index) + " on floor " +
             std::to_string(st.Floor) + (st.PlaybackWait != 0 ? ", a scene's wait held" : "") +
             (v.form.Button1.Visible ? ", a dialogue open" : "") + (v.Timer2.enabled() ? ", a script running" : "") +
             (!v.Timer1.enabled() ? ", the idle clock off" : "");
    }
    const bool waiting = !v.Timer2.enabled() && v.Timer1.enabled() && st.PlaybackWait == 0;
    if (next <= st.CheckpointLast && waiting && st.PlaybackIndex == st.CheckpointLogIndex[next]) atCheckpoint(next++);
  }
  return "";
}

}  // namespace q
