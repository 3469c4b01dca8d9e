#pragma once
// The ranking window's window: its grid of memos, board buttons and headers, and the board and
// the copy of the running game it holds while it is open.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "state/status.h"
#include "state/tower.h"

namespace q {

// A board's table as its file holds it: 12 rows of 6 words (ranking/ranking_file.h says which).
using TRankingTable = std::array<std::array<int32_t, 6>, 12>;

struct TForm2 : qp::Form {
  TForm2();
  // Memo1..Memo10 ranks, Memo11..Memo20 points, Memo21..Memo30 names, Memo31..Memo40 life,
  // Memo41..Memo50 offense, Memo51..Memo60 defense; Memo61 the title, Memo62 the hidden line buffer.
  qp::Memo& memo(int n) { return *memos_[static_cast<size_t>(n - 1)]; }
  // Board 1..5's button.
  qp::BitBtn& boardButton(int board);

  qp::BitBtn Bitbtn1{"Bitbtn1"}, Bitbtn2{"Bitbtn2"}, BitBtn3{"BitBtn3"}, BitBtn4{"BitBtn4"}, BitBtn5{"BitBtn5"};
  qp::Label Label1{"Label1"}, Label2{"Label2"}, Label3{"Label3"}, Label4{"Label4"}, Label5{"Label5"},
      Label6{"Label6"};
  qp::Button Button6{"Button6"}, Button2{"Button2"}, Button1{"Button1"};  // OK, Cancel, Clear

  TRankingTable RankingBoard{};  // the board shown
  TTower RankingTower{};         // the running game as the backup slot handed it over
  TStatusBlock RankingStatus{};
  std::string RankingText;       // the file being read or written, and the name typed
  // The board shown differs from its file (a Clear, a name put in); a pending entry counts too.
  bool BoardChanged = false;

 private:
  std::vector<std::unique_ptr<qp::Memo>> memos_;
};

}  // namespace q
