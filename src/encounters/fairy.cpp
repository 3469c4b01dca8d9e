#include "encounters/fairy.h"

#include <algorithm>
#include <limits>
#include <string>

#include "floor/turn.h"
#include "ranking/boards.h"
#include "state/catalogue.h"
#include "state/producer.h"
#include "state/sound.h"
#include "state/uilock.h"

namespace q {

namespace {

struct FairyPlace {
  int floor, board, cell, story;
};
constexpr FairyPlace kFairies[] = {{10, 1, 27, 16}, {20, 2, 49, 22}, {25, 3, 71, 24}, {40, 4, 60, 40}, {49, 5, 16, 47}};

const FairyPlace* fairyOn(int floor) {
  for (const FairyPlace& p : kFairies)
    if (p.floor == floor) return &p;
  return nullptr;
}

// What a checkpoint replaced, so that a backup that cannot be written takes it back.
struct Checkpoint {
  int k = 0;  // 0: none taken
  int32_t last = 0, logIndex = 0;
  TStatusBlock status{};
  TTower tower{};
};

Checkpoint takeCheckpoint(TQel3DKx& g, bool moveLogged) {
  TStatusBlock& s = g.Status;
  Checkpoint was;
  // Five fairies, five checkpoints: the snapshots hold no more.
  if (s.Items[itOrbOfHero] != 1 || s.CheckpointLast < 0 || s.CheckpointLast >= kSnapshots - 1) return was;
  was.k = s.CheckpointLast + 1;
  was.last = s.CheckpointLast;
  was.logIndex = s.CheckpointLogIndex[was.k];
  was.status = g.StatusSnapshots[static_cast<size_t>(was.k)];
  was.tower = g.TowerSnapshots[static_cast<size_t>(was.k)];
  s.CheckpointLast = was.k;
  // The replay goes on with the move that reached her, or after the last code when the log was full.
  s.CheckpointLogIndex[was.k] = moveLogged ? s.MoveLogLast - 1 : s.MoveLogLast;
  g.StatusSnapshots[static_cast<size_t>(was.k)] = s;
  g.TowerSnapshots[static_cast<size_t>(was.k)] = g.Tower;
  return was;
}

void undo(TQel3DKx& g, const Checkpoint& was) {
  if (was.k == 0) return;
  g.Status.CheckpointLast = was.last;
  g.Status.CheckpointLogIndex[was.k] = was.logIndex;
  g.StatusSnapshots[static_cast<size_t>(was.k)] = was.status;
  g.TowerSnapshots[static_cast<size_t>(was.k)] = was.tower;
}

int64_t div(int64_t a, int64_t b) { return a / b; }  // truncates towards zero, as the rating does

}  // namespace

int fairyCell(int floor) {
  const FairyPlace* p = fairyOn(floor);
  return p ? p->cell : -1;
}

int32_t fairyScore(const TStatusBlock& s, int floor) {
  const int64_t l = int64_t{s.Lap} + 1;
  const int64_t life = s.Life, offense = s.Offense, defense = s.Defense;
  const int64_t keys = int64_t{s.YellowKeys} + 2 * int64_t{s.BlueKeys} + 3 * int64_t{s.RedKeys};
  int64_t score = 0;
  switch (floor) {
    case 10: score = div(life - 400 * l, 50) + 60 + 3 * (offense - 29 * l) + 2 * (defense - 35 * l) + keys; break;
    case 20: score = div(life - 800 * l, 100) + 60 + 2 * (offense - 74 * l) + (defense - 80 * l) + keys; break;
    case 25:
    case 49: score = div(life - 3000 * l, 400) + 60 + div(offense - 240 * l, 2) + div(defense - 300 * l, 3) + keys; break;
    case 40: score = div(life - 1600 * l, 200) + 60 + (offense - 152 * l) + div(defense - 198 * l, 2) + keys; break;
    default: break;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(score, 0, std::numeric_limits<int32_t>::max()));
}

int fairyRank(const TRankingTable& board, int32_t score, const TStatusBlock& s) {
  for (int k = 1; k <= 10; ++k) {
    const auto& row = board[static_cast<size_t>(k - 1)];
    const int32_t points = row[0], life = row[1];
    if (score > points || (score == points && s.Life > life) ||
        (score == points && s.Life == life && int64_t{s.Offense} + s.Defense > int64_t{row[2]} + row[3]))
      return k;
  }
  return 0;
}

std::string fairyVerdict(const TQel3DKx& g, int32_t score, int rank) {
  std::string text;
  // Japanese runs the parts together; in English the words and numbers of two parts get a blank
  // between them, a sentence's full stop none.
  const auto add = [&](const std::string& part) {
    const bool joined = g.Language == 0 || text.empty() || part.empty() || text.back() == ' ' || part[0] == ' ' ||
                        part[0] == '.' || part[0] == ',' || part[0] == '!' || part[0] == '?';
    text += (joined ? "" : " ") + part;
  };
  // Only the first lap's rating reaches the ranking window.
  if (rank > 0 && g.Status.Lap == 0) {
    add(msg(g, 244));
    add(std::to_string(rank));
    add(msg(g, 245));
  }
  add(msg(g, 220));
  add(std::to_string(score));
  add(msg(g, 221));
  const auto titled = [&](int opening, int title) {
    for (int item : {opening, 228, title, 234, g.Status.FairyVisits <= 3 ? 235 : 236}) add(msg(g, item));
  };
  if (score <= 49) add(msg(g, 222));
  else if (score <= 59) add(msg(g, 223));
  else if (score <= 79) add(msg(g, 224));
  else if (score <= 99) add(msg(g, 225));
  else if (score <= 120) titled(226, 229);
  else if (score <= 140) titled(226, 230);
  else if (score <= 160) titled(227, 231);
  else if (score <= 200) titled(227, 232);
  else if (score <= 9999) titled(227, 233);
  return text;
}

void yousei(TQel3DKx& g, bool moveLogged) {
  MainForm& f = g.form;
  TStatusBlock& s = g.Status;
  const FairyPlace* place = fairyOn(s.Floor);
  if (!place) return;
  f.Button1.Caption = msg(g, ciOk);
  f.RichEdit1.font.size = g.Options.MessageFontSize;
  if (g.musicOn()) {
    g.MediaPlayer5.Close();
    s.MusicTrack = 12;
    soundplay(g);
  }
  s.FairyVisits += 1;
  // Taken before the rating, as the snapshot is to hold; kept only once the backup holds it.
  const Checkpoint was = takeCheckpoint(g, moveLogged);
  const int32_t score = fairyScore(s, s.Floor);
  s.FairyPoints = score;
  s.FairyRank = fairyRank(readBoard(g, place->board, g.Language), score, s);
  s.FairyBoard = place->board;
  if (!g.BackupWriter || !g.BackupWriter()) {
    undo(g, was);  // she stays on her cell; a later visit takes the checkpoint
    return;
  }
  f.RichEdit1.Lines = textLines(fairyVerdict(g, score, s.FairyRank));
  Pusher p(g);
  if (g.musicOn()) p.step(skRestartMusic);
  p.step(skSetCell, kturn(g, place->cell), ccFloor).pause().step(skSound, seGet).pause(3);
  p.step(skDialogue, place->story).pause(2);
  g.StoryNumber = place->story;
  timer2on(g);
}

}  // namespace q
