#pragma once
// A game with a save folder of its own holding the installed boards and names, and what a test
// asks of the ranking files there.
#include <filesystem>
#include <string>
#include <vector>

#include "ranking/ranking_file.h"
#include "ranking/ranking_window.h"
#include "shell/ranking_menu.h"
#include "shell/save_fixture.h"
#include "state/catalogue.h"

struct RankingTest : SaveTest {
  RankingTest() {
    language(1);
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(QUELMIRA_INSTALL_DIR) / "savedat"))
      if (e.path().filename().string().rfind("optionkx", 0) == 0)
        std::filesystem::copy_file(e.path(), folder / e.path().filename());
  }
  // The settings' language line and the game's language.
  void language(int l) {
    g.form.Memo12.Lines.resize(4);
    g.form.Memo12.Lines[3] = std::to_string(l);
    g.Language = static_cast<int16_t>(l);
  }
  std::string item(int i) const { return q::catalogueText(g.Language, i); }

  std::filesystem::path boardPath(int b) const { return folder / ("optionkx" + std::to_string(b) + ".dat"); }
  std::filesystem::path namesPath(int b) const { return folder / ("optionkx" + std::to_string(b) + "1.dat"); }
  q::ranking::Table board(int b) const {
    q::ranking::Table t{};
    q::ranking::decodeTable(read(boardPath(b)), t);
    return t;
  }
  q::ranking::Names names(int b) const {
    const std::vector<uint8_t> bytes = read(namesPath(b));
    return q::ranking::decodeNames(std::string(bytes.begin(), bytes.end()));
  }
  // The status block the backup slot holds.
  q::TStatusBlock exchangeStatus() const {
    const std::vector<uint8_t> bytes = read(slot(0));
    q::TStatusBlock s{};
    if (bytes.size() >= q::TSaveFile::kStatusAt + q::TSaveFile::kStatusSize)
      q::getStatusBytes(bytes.data() + q::TSaveFile::kStatusAt, s);
    return s;
  }

  // The running game handed over as the fairy hands it: a rank pending on a board.
  void handOver(int b, int rank, int32_t points) {
    g.Status.FairyBoard = b;
    g.Status.FairyRank = rank;
    g.Status.FairyPoints = points;
    ASSERT_TRUE(q::backupWrite(g));
  }
  // The ranking window shown, the player answering and clicking as `answers` say.
  void open(std::vector<std::string> answers) {
    host.answers.assign(answers.begin(), answers.end());
    q::showRanking(g);
  }
  // The texts of a grid column (1 points, 2 names, 3 life, 4 offense, 5 defense), ranks 1..10.
  std::vector<std::string> column(int c) {
    std::vector<std::string> texts;
    for (int r = 1; r <= 10; ++r) texts.push_back(g.Form2.memo(10 * c + r).text());
    return texts;
  }
  bool asked(const std::string& text) const {
    for (const std::string& s : host.shown)
      if (s == text) return true;
    return false;
  }
};
