/*
 * Runs the ranking window: it shows one board at a time, puts in the entry a fairy hands over, and
 * saves the result. Opening reads the tower and status from the backup slot; the status names the
 * board and the rank of a pending entry, scoreload fills the grid and hyouji asks for the player's
 * name. The table lives in RankingBoard, but the names live only in the grid's name column, so
 * they must be shown before hyouji or scoresave reads them back. BoardChanged and a FairyRank
 * above 0 mark unsaved work, which OK saves and a board switch or Cancel asks about.
 */
#include "ranking/ranking_window.h"

#include <cstring>
#include <vector>

#include "platform/filesystem.h"
#include "ranking/boards.h"
#include "state/catalogue.h"

namespace q {

namespace {

constexpr int kTitle = 61, kLineBuffer = 62;
constexpr int kUpdateQuestion = 401, kClearQuestion = 402, kNameCaption = 403, kNamePrompt = 404;
// The grid's columns: rank, points, name, life, offense, defense; their headers' places.
constexpr int kColumnLeft[6] = {16, 64, 127, 279, 349, 404};
constexpr int kColumnWidth[6] = {40, 55, 152, 70, 55, 55};
constexpr int kNameColumn = 2;
// The two parts of the backup slot, tower first and status behind it. scoresave and loadwork must
// agree on this layout.
constexpr size_t kTowerBytes = sizeof(TTower), kStatusBytes = TStatusBlock::kWords * 4;

// Memos 1..60 are the grid, ten to a column: column 2, rank 3 is memo 23, and column 5, rank 10 is
// memo 60. Columns count from 0, ranks from 1.
qp::Memo& cell(TForm2& f, int column, int rank) { return f.memo(10 * column + rank); }

const std::string& text(const TQel3DKx& g, int item) { return catalogueText(rankingLanguage(g), item); }

// The ten names as the name column holds them.
ranking::Names shownNames(TForm2& f) {
  ranking::Names names;
  for (int r = 1; r <= ranking::kRanks; ++r) names[static_cast<size_t>(r - 1)] = cell(f, kNameColumn, r).text();
  return names;
}

void showNames(TForm2& f, const ranking::Names& names) {
  for (int r = 1; r <= ranking::kRanks; ++r) cell(f, kNameColumn, r).setText(names[static_cast<size_t>(r - 1)]);
}

// A board changed or an entry pending: what OK saves and a switch or Cancel offers to save.
bool unsaved(const TForm2& f) { return f.BoardChanged || f.RankingStatus.FairyRank > 0; }
void forgetChanges(TForm2& f) {
  f.BoardChanged = false;
  f.RankingStatus.FairyRank = 0;
}

// Asks whether to save what is unsaved; false when the player said Yes and the save failed, the
// board then staying unsaved.
bool offerSave(TForm2& f, TQel3DKx& g) {
  if (!unsaved(f)) return true;
  // Cleared before the question, so that No drops the changes and no pending rank survives into
  // the next board, where hyouji would put the entry in. scoresave needs neither value.
  forgetChanges(f);
  if (g.host.yesNo(text(g, kUpdateQuestion), "", qp::BoxIcon::Information) != qp::ModalResult::Yes) return true;
  if (scoresave(f, g)) return true;
  // Only the changed mark comes back; the pending rank stays cleared.
  f.BoardChanged = true;
  return false;
}

void close(TForm2& f, TQel3DKx& g) {
  g.Timer2.setEnabled(true);  // a script stopped for the fairy's dialogue goes on
  f.ModalCode = qp::kModalOk;
}

void layOut(TForm2& f) {
  f.Width = 480;
  f.Height = 444;
  f.ClientWidth = 472;
  f.ClientHeight = 417;
  const int w = f.ClientWidth;
  f.memo(kTitle).setBounds(16, 8, w - 32, 28);
  // The middle button comes first because the others are placed from their neighbours, 80 apart:
  // with a client width of 472 it lies at 208, boards 2 and 1 at 128 and 48, boards 4 and 5 at 288
  // and 368.
  f.BitBtn3.setBounds(w / 2 - 28, 44, 56, 56);
  for (int b = 2; b >= 1; --b) f.boardButton(b).setBounds(f.boardButton(b + 1).Left - 80, 44, 56, 56);
  for (int b = 4; b <= 5; ++b) f.boardButton(b).setBounds(f.boardButton(b - 1).Left + 80, 44, 56, 56);
  qp::Label* const headers[6] = {&f.Label1, &f.Label2, &f.Label3, &f.Label4, &f.Label5, &f.Label6};
  for (int c = 0; c < 6; ++c) headers[c]->setBounds(kColumnLeft[c], 108, kColumnWidth[c], 16);
}

// Needs layOut first, as the bottom buttons take their places from the board buttons. The rows run
// from 124 to 374, just above the buttons at 382. BitBtn3 at 208 puts Button2 at 188, so both are
// centred on 236.
void layOutGrid(TForm2& f) {
  for (int c = 0; c < 6; ++c)
    for (int r = 1; r <= ranking::kRanks; ++r)
      cell(f, c, r).setBounds(kColumnLeft[c], 124 + 25 * (r - 1), kColumnWidth[c], 25);
  f.Button6.setBounds(f.Bitbtn1.Left, 382, 96, 25);
  f.Button2.setBounds(f.BitBtn3.Left + f.BitBtn3.Width / 2 - 48, 382, 96, 25);
  // As far inside the defense column's right edge as OK lies inside the rank column's left edge.
  const int right = kColumnLeft[5] + kColumnWidth[5] - (f.Button6.Left - kColumnLeft[0]);
  f.Button1.setBounds(right - 96, 382, 96, 25);
}

// The catalogue items run in order: 387..391 are the hints of boards 1..5 and 392..397 the six
// column headers.
void fillTexts(TForm2& f, TQel3DKx& g) {
  f.Caption = text(g, 398);
  for (int b = 1; b <= ranking::kBoards; ++b) {
    f.boardButton(b).Caption = std::to_string(10 * b) + "F";
    f.boardButton(b).Hint = text(g, 386 + b);
  }
  qp::Label* const headers[6] = {&f.Label1, &f.Label2, &f.Label3, &f.Label4, &f.Label5, &f.Label6};
  for (int c = 0; c < 6; ++c) headers[c]->Caption = text(g, 392 + c);
  f.Button6.Caption = text(g, ciOk);
  f.Button2.Caption = text(g, 400);
  f.Button1.Caption = text(g, 399);
}

// The handed-over board and rank as indices: anything the game never writes opens no entry.
void checkHandOver(TForm2& f) {
  // 0 is valid in both fields and means no board or no entry. One bad value clears both, which
  // keeps the board fit for boardButton and the file names.
  TStatusBlock& s = f.RankingStatus;
  if (s.FairyBoard < 0 || s.FairyBoard > ranking::kBoards || s.FairyRank < 0 || s.FairyRank > ranking::kRanks) {
    s.FairyBoard = 0;
    s.FairyRank = 0;
  }
}

}  // namespace

// Takes no board or rank: formactivate gets both from the status in the backup slot.
void showRanking(TQel3DKx& g) { g.host.showModal(g.Form2); }

void rankingAfterFairy(TQel3DKx& g) { showRanking(g); }

void optionl1(TForm2& f, TQel3DKx& g) {
  f.memo(kTitle).font.size = g.form.Memo11.font.size;  // the message font
  for (int n = 1; n <= 60; ++n) f.memo(n).font.size = g.form.Memo1.font.size;  // the panel font
  f.memo(kLineBuffer).font.size = g.form.Memo1.font.size;
  for (int b = 1; b <= ranking::kBoards; ++b) f.boardButton(b).font.size = g.form.Memo1.font.size;
  f.Button6.font.size = g.form.Memo1.font.size;
}

void formactivate(TForm2& f, TQel3DKx& g) {
  layOut(f);
  optionl1(f, g);
  layOutGrid(f);
  for (int n = 1; n <= 60; ++n) f.memo(n).Lines.clear();
  for (int r = 1; r <= ranking::kRanks; ++r) cell(f, 0, r).setText(std::to_string(r));
  f.memo(kTitle).setText(text(g, 386));
  // Must come before checkHandOver and the use of FairyBoard, since it may replace the whole
  // status.
  loadwork(f, g);
  f.font.name = g.settingsLine(2);
  for (int n = 1; n <= 62; ++n) f.memo(n).font.name = f.font.name;
  fillTexts(f, g);
  for (qp::Control* c : f.controls()) c->Visible = c != &f.memo(kLineBuffer);
  checkHandOver(f);
  f.BoardChanged = false;
  const int board = f.RankingStatus.FairyBoard;
  // With no board handed over the grid keeps only its rank numbers until a board button is
  // clicked.
  if (board == 0) {
    f.ActiveControl = &f.Button6;
    return;
  }
  scoreload(f, g, board);
  hyouji(f, g);
}

void bitbtnClick(TForm2& f, TQel3DKx& g, int board) {
  // Comes before FairyBoard changes, because scoresave writes to the board named there and then
  // sets it to 0.
  if (!offerSave(f, g)) return;
  f.RankingStatus.FairyBoard = board;
  scoreload(f, g, board);
  hyouji(f, g);
}

void Button1Click(TForm2& f, TQel3DKx& g) {
  if (g.host.yesNo(text(g, kClearQuestion), "", qp::BoxIcon::Information) != qp::ModalResult::Yes) return;
  scoreclear(f, g, f.RankingStatus.FairyBoard);
  // Changed, but with no entry of its own: only a fairy's pending entry is ever put in.
  f.BoardChanged = true;
}

void Button2Click(TForm2& f, TQel3DKx& g) {
  if (!offerSave(f, g)) return;
  close(f, g);
}

void Button6Click(TForm2& f, TQel3DKx& g) {
  // With nothing unsaved no file is written at all, not even the backup slot.
  if (unsaved(f) && !scoresave(f, g)) {
    f.BoardChanged = true;  // OK again, or Cancel, can still save it
    return;
  }
  close(f, g);
}

void form2onclose(TForm2& f, TQel3DKx& g) { close(f, g); }

void hyouji(TForm2& f, TQel3DKx& g) {
  TStatusBlock& s = f.RankingStatus;
  // A rank of 0 skips the entry and just redraws the values. Cancelling the input box leaves the
  // rank pending, so the board still counts as unsaved and a clear of the same board asks for the
  // name again.
  const int r = s.FairyRank;
  if (r >= 1 && r <= ranking::kRanks) {
    f.RankingText.clear();
    if (g.host.inputBox(text(g, kNameCaption), text(g, kNamePrompt), f.RankingText)) {
      const std::string name = ranking::cleanName(f.RankingText);
      if (!name.empty()) {
        ranking::Names names = shownNames(f);
        // Works from the bottom up so that no row is overwritten before it is copied. For rank 8,
        // row 9 moves to 10 and 8 to 9, and the old tenth drops out. Only the four values move;
        // scoresave recomputes the check words.
        for (int k = ranking::kRanks; k > r; --k) {
          names[static_cast<size_t>(k - 1)] = names[static_cast<size_t>(k - 2)];
          for (int c = 0; c < 4; ++c) f.RankingBoard[static_cast<size_t>(k - 1)][static_cast<size_t>(c)] =
              f.RankingBoard[static_cast<size_t>(k - 2)][static_cast<size_t>(c)];
        }
        names[static_cast<size_t>(r - 1)] = name;
        auto& row = f.RankingBoard[static_cast<size_t>(r - 1)];
        row[0] = s.FairyPoints;
        row[1] = s.Life;
        row[2] = s.Offense;
        row[3] = s.Defense;
        showNames(f, names);
        f.BoardChanged = true;
      }
      // The entry is in, or dropped for want of a name: either way never put in again.
      s.FairyRank = 0;
    }
  }
  // Skips the name column: value 0 goes to grid column 1 and values 1..3 to columns 3..5, so the
  // life of rank 4 lands in memo 34.
  for (int rank = 1; rank <= ranking::kRanks; ++rank)
    for (int c = 0; c < 4; ++c)
      cell(f, c == 0 ? 1 : c + 2, rank)
          .setText(std::to_string(f.RankingBoard[static_cast<size_t>(rank - 1)][static_cast<size_t>(c)]));
  f.ActiveControl = &f.Button6;
}

// Replaces both table and names, so unsaved work must be settled before the call. Callers run
// hyouji next, which draws the values and moves the focus on to OK.
void scoreload(TForm2& f, TQel3DKx& g, int board) {
  f.RankingText = g.savePath(boardFileName(board));
  f.RankingBoard = readBoard(g, board, rankingLanguage(g));
  const ranking::Names names = readNames(g, board);
  f.memo(kLineBuffer).Lines.assign(names.begin(), names.end());
  showNames(f, names);
  f.ActiveControl = &f.boardButton(board);
}

void scoreclear(TForm2& f, TQel3DKx& g, int board) {
  // Board 0, the state before a board is chosen, has nothing to restore.
  if (board < 1 || board > ranking::kBoards) return;
  f.RankingBoard = ranking::builtInTable(board);
  const std::array<int, ranking::kRanks> items = ranking::builtInNameItems(board);
  ranking::Names names;
  for (size_t r = 0; r < names.size(); ++r) names[r] = text(g, items[r]);
  showNames(f, names);
  // Runs after the names are shown, since a pending entry is put in among them. The focus is set
  // afterwards because hyouji gives it to OK.
  hyouji(f, g);
  f.ActiveControl = &f.boardButton(board);
}

// Writes the board's two files, then the backup slot; with board 0 only the slot. If the board
// cannot be written it returns with the status untouched, so a retry still knows its board.
bool scoresave(TForm2& f, TQel3DKx& g) {
  TStatusBlock& s = f.RankingStatus;
  const int board = s.FairyBoard;
  if (board >= 1 && board <= ranking::kBoards) {
    // The marker the reader takes, whatever the copy of the game holds.
    ranking::completeTable(f.RankingBoard, ranking::kVersionMarker, board);
    f.RankingText = g.savePath(boardFileName(board));
    const ranking::Names names = shownNames(f);
    f.memo(kLineBuffer).Lines.assign(names.begin(), names.end());
    if (!writeBoard(g, board, f.RankingBoard, names)) return false;
  }
  // Cleared before the status is packed, so the slot no longer carries the entry and reopening the
  // window from it cannot put the same one in twice.
  s.FairyPoints = 0;
  s.FairyRank = 0;
  s.FairyBoard = 0;
  f.BoardChanged = false;
  // The backup slot keeps the game's tower and status only.
  std::vector<uint8_t> bytes(kTowerBytes + kStatusBytes);
  std::memcpy(bytes.data(), f.RankingTower.data(), kTowerBytes);
  putStatusBytes(bytes.data() + kTowerBytes, s);
  const std::string exchange = g.savePath("\\savekx0.dat");
  const std::error_code failed = qp::replaceFile(exchange, std::string(bytes.begin(), bytes.end()));
  if (!failed) return true;
  g.host.messageBox(qp::fileProblem("Cannot write", exchange, failed), "", qp::BoxIcon::Error);
  // The board files are already written and FairyBoard is 0 here, so another OK retries just the
  // slot.
  return false;
}

void loadwork(TForm2& f, TQel3DKx& g) {
  std::vector<uint8_t> bytes;
  // Whatever cannot be read keeps what the window held.
  if (!qp::readFileHead(g.savePath("\\savekx0.dat"), kTowerBytes + kStatusBytes, bytes)) return;
  // The parts are taken separately: a file that holds the tower but not the full status updates
  // the tower and keeps the old status.
  if (bytes.size() >= kTowerBytes) std::memcpy(f.RankingTower.data(), bytes.data(), kTowerBytes);
  if (bytes.size() >= kTowerBytes + kStatusBytes) getStatusBytes(bytes.data() + kTowerBytes, f.RankingStatus);
}

// The handlers hold references to g and its Form2, so g must stay in place as long as they can
// run. The board number is captured by value, giving each button its own.
void connectRankingWindow(TQel3DKx& g) {
  TForm2& f = g.Form2;
  f.OnActivate = [&f, &g] { formactivate(f, g); };
  f.OnClose = [&f, &g] { form2onclose(f, g); };
  for (int b = 1; b <= ranking::kBoards; ++b) f.boardButton(b).OnClick = [&f, &g, b] { bitbtnClick(f, g, b); };
  f.Button1.OnClick = [&f, &g] { Button1Click(f, g); };
  f.Button2.OnClick = [&f, &g] { Button2Click(f, g); };
  f.Button6.OnClick = [&f, &g] { Button6Click(f, g); };
}

}  // namespace q
