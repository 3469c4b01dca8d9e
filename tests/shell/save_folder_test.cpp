/*
 * Exercises the dialog that chooses the save folder, from the click on its menu item to the files
 * on disk and the state of the menus. The dialog tests set host.onModal, which works the controls
 * while the dialog is open, and may queue in host.answers the button that then closes it; with
 * none queued it ends as by its close box. The outcome is read from ModalCode, the lines of
 * Memo12, the settings file and the folders. The last tests call the path and mount functions
 * directly, without a dialog.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "read_only.h"
#include "platform/filesystem.h"
#include "shell/save_folder.h"
#include "shell/startup.h"
#include "state/catalogue.h"

using namespace q;
namespace fs = std::filesystem;

namespace {

// A save folder holding the option and ranking files (each its own bytes) and the settings file
// naming it.
struct SaveFolderTest : GameTest {
  // Members are initialised in the order they are declared, so root has to stand before old and
  // config, which are built from it.
  fs::path root = fs::temp_directory_path() / ("quelmira-savefolder-" + std::to_string(::getpid()));
  fs::path old = root / "savedat", config = root / "config";
  // Kept for the test that changes the working directory, which has to put it back.
  fs::path here = fs::current_path();
  std::vector<std::string> lines;
  TForm4& dialog = g.Form4;

  // Leftovers of an earlier run go first. XDG_CONFIG_HOME must be set before settingsPath() is
  // used, so that the settings are written below root. The first character of each entry of
  // movedFiles() is not part of the file's name, hence substr(1) here and in the tests. Memory and
  // settings file start out with the same lines.
  SaveFolderTest() {
    fs::remove_all(root);
    fs::create_directories(old);
    for (const std::string& file : movedFiles()) write(old / file.substr(1), "bytes of " + file.substr(1));
    write(old / "savekx1.dat", "slot 1");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    lines = {old.string(), root.string(), "Arial", "1"};
    writeLines(settingsPath(), lines);
    g.form.Memo12.Lines = lines;
    g.Language = 1;
  }
  ~SaveFolderTest() override {
    ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(root);
  }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // can be read at once.
  static void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Opens a folder of the tree as a double click does.
  void open(const fs::path& folder) {
    const auto& rows = dialog.DirectoryRows;
    const auto at = std::find(rows.begin(), rows.end(), folder.string());
    // ASSERT leaves only this helper, not the test that called it, but it does keep an index past
    // the end from reaching the list box.
    ASSERT_NE(at, rows.end()) << folder << " is not in the tree";
    dialog.DirectoryListBox1.ItemIndex = static_cast<int>(at - rows.begin());
    dialog.DirectoryListBox1.OnDblClick();
  }
  // The enabled states of Load 1..8 and Play 1..8 and every check mark of the slot items.
  std::vector<bool> menus() const {
    std::vector<bool> out;
    // Two values go in for each item, in the order of the menus, so two snapshots can be compared
    // as a whole. The test looks at the start of the name only, so other items that begin with N
    // or n are taken in too.
    for (const auto& [name, item] : g.form.menus())
      if (name.rfind("Load", 0) == 0 || name.rfind("Save", 0) == 0 || name.rfind("N", 0) == 0 || name.rfind("n", 0) == 0)
        out.insert(out.end(), {item->Enabled, item->Checked});
    return out;
  }
};

TEST_F(SaveFolderTest, TheDialogIsLaidOutWithTheTextsOfTheLanguage) {
  struct Place {
    const qp::Control* c;
    int left, top, width, height, size;
  };
  // Two different sizes, so that the table below shows which control follows which: 13 for Label1
  // and the three buttons, 9 for the rest.
  g.form.Memo1.font.size = 9;
  g.form.Memo11.font.size = 13;
  // The one Language of the game, whatever the settings line's spelling.
  for (const auto& [l, line] : {std::pair{1, "1"}, std::pair{0, "00"}}) {
    SCOPED_TRACE(line);
    // The second round writes "00" while Language is 0, so a dialog that compared the line's text
    // with "0" would be caught.
    g.form.Memo12.Lines[3] = line;
    g.Language = static_cast<int16_t>(l);
    host.onModal = [&](qp::Form&) {
      const Place places[] = {
          {&dialog.Label1, 5, 5, 462, 20, 13},        {&dialog.Label2, 5, 32, 80, 25, 9},
          {&dialog.memo1, 95, 32, 372, 25, 9},        {&dialog.DriveComboBox1, 5, 64, 226, 20, 9},
          {&dialog.DirectoryListBox1, 5, 88, 226, 137, 9}, {&dialog.FileListBox1, 241, 96, 226, 65, 9},
          {&dialog.Button3, 241, 64, 226, 25, 13},    {&dialog.Button1, 241, 168, 226, 25, 13},
          {&dialog.Button2, 241, 200, 226, 25, 13},
      };
      for (const Place& p : places) {
        EXPECT_EQ((std::array{p.c->Left, p.c->Top, p.c->Width, p.c->Height, p.c->font.size}),
                  (std::array{p.left, p.top, p.width, p.height, p.size}))
            << p.c->name();
        EXPECT_TRUE(p.c->Visible) << p.c->name();
      }
      EXPECT_EQ((std::array{dialog.Width, dialog.Height}), (std::array{480, 262}));
      EXPECT_EQ(dialog.font.name, "Arial");
      EXPECT_EQ(dialog.Caption, catalogueText(l, 412));
      EXPECT_EQ(dialog.Label1.Caption, catalogueText(l, 413));
      EXPECT_EQ(dialog.Label2.Caption, catalogueText(l, 414));
      EXPECT_EQ(dialog.Button3.Caption, catalogueText(l, 415));
      EXPECT_EQ(dialog.Button1.Caption, catalogueText(l, 349));
      EXPECT_EQ(dialog.Button2.Caption, catalogueText(l, 400));
      EXPECT_FALSE(dialog.memo1.Enabled || dialog.memo1.TabStop || dialog.FileListBox1.TabStop);
    };
    g.form.K6.click();
  }
  // Proves that the dialog opened in both rounds; otherwise the checks inside onModal could be
  // skipped without a failure.
  EXPECT_EQ(host.dialogs, (std::vector<std::string>{"Form4", "Form4"}));
}

TEST_F(SaveFolderTest, TheDialogStartsAtTheSaveFolderWithItsDriveTreeAndFiles) {
  fs::create_directories(old / "sub");
  host.onModal = [&](qp::Form&) {
    EXPECT_EQ(dialog.memo1.text(), old.string());
    ASSERT_FALSE(dialog.Drives.empty());
    EXPECT_EQ(dialog.Drives.front(), "/");
    EXPECT_EQ(dialog.DriveComboBox1.Items, dialog.Drives);
    EXPECT_EQ(dialog.Drive, driveOf(dialog.Drives, old.string()));
    EXPECT_EQ(dialog.DriveComboBox1.Items[static_cast<size_t>(dialog.DriveComboBox1.ItemIndex)], dialog.Drive);
    // The drive's root first, the folders down to the save folder, the save folder chosen, then its own.
    EXPECT_EQ(dialog.DirectoryRows.front(), dialog.Drive);
    EXPECT_EQ(dialog.DirectoryRows[static_cast<size_t>(dialog.DirectoryListBox1.ItemIndex)], old.string());
    EXPECT_EQ(dialog.DirectoryRows.back(), (old / "sub").string());
    EXPECT_EQ(dialog.DirectoryListBox1.Items.size(), dialog.DirectoryRows.size());
    const auto& files = dialog.FileListBox1.Items;
    // The one file more is savekx1.dat. The folder sub is not counted among the files.
    EXPECT_EQ(files.size(), movedFiles().size() + 1);
    EXPECT_NE(std::find(files.begin(), files.end(), "savekx1.dat"), files.end());
    // Opening the subfolder and going back up by the tree.
    open(old / "sub");
    EXPECT_EQ(dialog.memo1.text(), (old / "sub").string());
    EXPECT_TRUE(dialog.FileListBox1.Items.empty());
    // This works because the tree keeps the folders above the chosen one as rows, so root can be
    // found while sub is open.
    open(root);
    EXPECT_EQ(dialog.memo1.text(), root.string());
    // The first drive shows its root.
    dialog.DriveComboBox1.ItemIndex = 0;
    // The handler is called by hand after the index is set, just as open() does with the double
    // click.
    dialog.DriveComboBox1.OnChange();
    EXPECT_EQ(dialog.memo1.text(), "/");
    EXPECT_EQ(dialog.DirectoryRows.front(), "/");
  };
  host.answers = {"Button2"};
  g.form.k6p.click();
}

TEST_F(SaveFolderTest, OkCopiesTheOptionAndRankingFilesAndTakesTheNewFolderInMemory) {
  const fs::path chosen = root / "chosen";
  fs::create_directories(chosen);
  // Slot 3 exists only in the new folder and slot 1 only in the old one, so the menus show
  // afterwards which folder they were built from.
  write(chosen / "savekx3.dat", "slot 3");
  // These marks are set so that the checks at the end can see them cleared.
  g.form.Load11.setCheckedBoth(true);
  g.form.N24.setCheckedBoth(true);
  g.form.Save51.setCheckedBoth(true);
  // Differs from the settings file on purpose: OK reads the lines again from the file, so this
  // text has to be gone afterwards.
  g.form.Memo12.Lines[2] = "Changed, not saved";
  host.onModal = [&](qp::Form&) {
    // The tree lists the way down to the open folder and that folder's own subfolders. The new
    // folder lies beside the old one, so it gets a row only once root is open.
    open(root);
    open(chosen);
  };
  host.answers = {"Button1"};
  g.form.K6.click();
  EXPECT_EQ(dialog.ModalCode, qp::kModalOk);
  for (const std::string& file : movedFiles())
    EXPECT_EQ(read(chosen / file.substr(1)), "bytes of " + file.substr(1)) << file;
  EXPECT_FALSE(fs::exists(chosen / "savekx1.dat")) << "the save files stay where they are";
  EXPECT_EQ(g.form.Memo12.Lines, (std::vector<std::string>{chosen.string(), root.string(), "Arial", "1"}))
      << "the settings reloaded from the file, the new folder in line 0";
  EXPECT_EQ(readLines(settingsPath())[0], old.string()) << "the file keeps the old folder until Save Option";
  MainForm& f = g.form;
  // A slot's items are enabled by its file in the new folder: savekx3.dat is there, while slots 1
  // and 8 have none.
  for (qp::MenuItem* m : {&f.Load31, &f.Load31p, &f.N31, &f.n31p}) EXPECT_TRUE(m->Enabled) << m->name();
  for (qp::MenuItem* m : {&f.Load11, &f.Load11p, &f.N110, &f.n110p, &f.Load81p, &f.n81p})
    EXPECT_FALSE(m->Enabled) << m->name();
  for (qp::MenuItem* m : {&f.Load11, &f.N24, &f.n24p, &f.Save51, &f.Save51p}) EXPECT_FALSE(m->Checked) << m->name();
  // The save mark does not just vanish from slot 5, it goes back to slot 1.
  EXPECT_TRUE(f.Save11.Checked && f.Save11p.Checked);
}

TEST_F(SaveFolderTest, TheSameFolderHowEverSpelledCopiesNothing) {
  const fs::path link = root / "link";
  fs::create_directory_symlink(old, link);
  // A file replaced by a copy of itself keeps its bytes but gets another inode, so comparing
  // contents alone would not show that it had been written again.
  const auto inode = [](const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
  };
  std::vector<ino_t> before;
  for (const std::string& file : movedFiles()) before.push_back(inode(old / file.substr(1)));
  for (const std::string& same : {old.string(), old.string() + "/", link.string()}) {
    SCOPED_TRACE(same);
    g.form.Memo12.Lines[0] = old.string();
    host.onModal = [&](qp::Form&) { dialog.memo1.setText(same); };
    host.answers = {"Button1"};
    g.form.K6.click();
    EXPECT_EQ(dialog.ModalCode, qp::kModalOk);
    std::vector<ino_t> after;
    for (const std::string& file : movedFiles()) {
      after.push_back(inode(old / file.substr(1)));
      EXPECT_EQ(read(old / file.substr(1)), "bytes of " + file.substr(1));
    }
    EXPECT_EQ(after, before) << "no file written again";
    // The folder is stored in its plain form: the spelling with a slash at the end comes back
    // without it.
    EXPECT_EQ(g.saveFolder(), folderPath(same).value());
    // Slot 1 lies in the folder under all three spellings, so its items have to stay enabled.
    EXPECT_TRUE(g.form.Load11.Enabled && g.form.N110.Enabled);
  }
}

TEST_F(SaveFolderTest, OkCopiesFromTheFolderInEffectNotTheOneTheFileNames) {
  // The settings file still names a folder of older files; the game uses another since.
  const fs::path stale = root / "stale", chosen = root / "chosen";
  fs::create_directories(stale);
  fs::create_directories(chosen);
  for (const std::string& file : movedFiles()) write(stale / file.substr(1), "stale");
  writeLines(settingsPath(), {stale.string(), root.string(), "Arial", "1"});
  host.onModal = [&](qp::Form&) { dialog.memo1.setText(chosen.string()); };
  host.answers = {"Button1"};
  g.form.K6.click();
  for (const std::string& file : movedFiles())
    EXPECT_EQ(read(chosen / file.substr(1)), "bytes of " + file.substr(1)) << file;
  EXPECT_EQ(g.saveFolder(), chosen.string());
}

TEST_F(SaveFolderTest, ASaveFolderThatIsGoneOrNoLocalFolderOpensTheDialogOnTheDataFolder) {
  write(root / "plain", "x");
  const std::string r = root.string();
  const std::pair<std::string, std::string> cases[] = {
      {old.string(), old.string()},
      {old.string() + "/", old.string()},
      {old.string() + "/./", old.string()},
      {(root / "deleted").string(), r},
      {"savedat", r},
      {"//server/share", r},
      {"smb://server/share", r},
      {(root / "plain").string(), r},
      {"", r},
  };
  for (const auto& [line, opened] : cases) {
    SCOPED_TRACE(line);
    g.form.Memo12.Lines[0] = line;
    std::string shown;
    host.onModal = [&](qp::Form&) { shown = dialog.memo1.text(); };
    g.form.K6.click();
    EXPECT_EQ(shown, opened);
    EXPECT_EQ(dialog.Directory, opened);
    EXPECT_EQ(g.settingsLine(0), line) << "only OK changes the save folder";
  }
  // A data folder that is relative is made whole; the root when neither will do.
  fs::current_path(root);
  g.form.Memo12.Lines = {"gone", ".", "Arial", "1"};
  EXPECT_EQ(openingFolder(g), r);
  g.form.Memo12.Lines[1] = "nowhere";
  EXPECT_EQ(openingFolder(g), "/");
  // Goes back before the fixture removes root. The checks above are EXPECT, so this line is
  // reached even when one of them fails.
  fs::current_path(here);
}

TEST_F(SaveFolderTest, AGoneSaveFolderCanBeReplacedWithNothingToCopy) {
  const fs::path chosen = root / "chosen";
  fs::create_directories(chosen);
  g.form.Memo12.Lines[0] = (root / "deleted").string();
  host.onModal = [&](qp::Form&) {
    open(chosen);
    // OK is pressed from inside the dialog, so no answer needs to be queued.
    dialog.Button1.OnClick();
  };
  host.shown.clear();
  g.form.K6.click();
  // A save folder that is missing as a whole is no error, unlike a single file missing from a
  // folder that exists, which the test of failed copies expects to be reported.
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(dialog.ModalCode, qp::kModalOk);
  EXPECT_EQ(g.saveFolder(), chosen.string());
  EXPECT_TRUE(fs::is_empty(chosen));
}

TEST_F(SaveFolderTest, CancelAndTheCloseBoxChangeNothing) {
  const fs::path chosen = root / "chosen";
  fs::create_directories(chosen);
  const auto before = menus();
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Cancel");
    host.onModal = [&](qp::Form&) {
      open(root);
      open(chosen);
    };
    // The second round queues nothing, which stands for the close box.
    if (!closeBox) host.answers = {"Button2"};
    g.form.K6.click();
    // So ModalCode alone does not tell whether a folder was taken; the lines, the folder and the
    // menus checked below do.
    EXPECT_EQ(dialog.ModalCode, qp::kModalOk) << "both close with the result of an OK";
    EXPECT_EQ(g.form.Memo12.Lines, lines);
    EXPECT_TRUE(fs::is_empty(chosen));
    EXPECT_EQ(menus(), before);
  }
}

TEST_F(SaveFolderTest, AFileThatCannotBeCopiedIsSaidAndNothingChanges) {
  // Declared outside the cases because prepare() sets it and the folder must stay locked until the
  // click is over.
  std::unique_ptr<ReadOnlyFolder> readOnly;
  struct Case {
    const char* name;
    std::function<fs::path()> prepare;  // the folder chosen
    const char* message;                // begins the error shown
  };
  // A folder that already holds its own option and ranking files.
  const auto withFiles = [&](const fs::path& folder) {
    // The files in the new folder hold "kept", which differs from the bytes in the old one, so a
    // single overwritten file would show.
    fs::create_directories(folder);
    for (const std::string& file : movedFiles()) write(folder / file.substr(1), "kept");
    return folder;
  };
  const Case cases[] = {
      {"a ranking file missing in the old folder",
       [&] {
         fs::remove(old / "optionkx3.dat");
         return withFiles(root / "a");
       },
       "Cannot read "},
      {"a ranking file that is a folder in the old folder",
       [&] {
         fs::remove(old / "optionkx3.dat");
         fs::create_directory(old / "optionkx3.dat");
         return withFiles(root / "b");
       },
       "Cannot read "},
      {"a folder without write permission",
       [&] {
         const fs::path folder = withFiles(root / "c");
         // The files are written first, since nothing could be put into the folder once the guard
         // is in place.
         readOnly = std::make_unique<ReadOnlyFolder>(folder);
         return folder;
       },
       "Cannot write "},
      {"a file half way that cannot be written",
       [&] {
         const fs::path folder = withFiles(root / "d");
         // A folder under the name with ".new" blocks the writing of that one file. The files
         // before it must not have replaced their namesakes by then.
         fs::create_directory(folder / "optionkx4.dat.new");
         return folder;
       },
       "Cannot write "},
      {"a folder in the place of a file",
       [&] {
         const fs::path folder = withFiles(root / "e");
         fs::remove(folder / "optionkx51.dat");
         // Here a folder takes the place of the final name, so this file cannot be replaced
         // although the others could be.
         fs::create_directory(folder / "optionkx51.dat");
         return folder;
       },
       "Cannot write "},
      {"a file in the place of the folder",
       [&] {
         write(root / "plain", "x");
         return root / "plain";
       },
       "Cannot use the folder "},
  };
  const auto before = menus();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts back what the case before took away, so that each case fails for its own reason only.
    for (const std::string& file : movedFiles())
      if (!fs::is_directory(old / file.substr(1))) write(old / file.substr(1), "bytes of " + file.substr(1));
    const fs::path chosen = c.prepare();
    // A successful OK would lose this text by reading the settings again, so its survival shows
    // that the failed one stopped before that.
    g.form.Memo12.Lines[2] = "Changed, not saved";
    const std::vector<std::string> memory = g.form.Memo12.Lines;
    host.shown.clear();
    host.onModal = [&](qp::Form&) {
      dialog.memo1.setText(chosen.string());
      dialog.Button1.OnClick();
      // The code is still 0 after the click, so the player can pick another folder.
      EXPECT_EQ(dialog.ModalCode, 0) << "the dialog stays open";
    };
    g.form.K6.click();
    // Lifts the lock before the folder is examined, and before the fixture has to delete it.
    readOnly.reset();
    ASSERT_EQ(host.shown.size(), 1u);
    // Only the beginning is compared, as the path and the reason that follow differ from case to
    // case.
    EXPECT_EQ(host.shown[0].rfind(c.message, 0), 0u) << host.shown[0];
    EXPECT_EQ(g.form.Memo12.Lines, memory) << "the save folder and the other lines as they were";
    EXPECT_EQ(menus(), before);
    // In the last case the path chosen is a plain file, which has nothing to list.
    if (!fs::is_directory(chosen)) continue;
    for (const auto& entry : fs::directory_iterator(chosen)) {
      const std::string name = entry.path().filename().string();
      // Passes over the folders that two of the cases put there as obstacles.
      if (entry.is_directory()) continue;
      // This also finds a forgotten ".new" file, since its bytes would not be "kept".
      EXPECT_EQ(read(entry.path()), "kept") << name << ": nothing overwritten, nothing left beside";
    }
    // Clears the folder that the second case made under this name, so that the next round can
    // write a file there again.
    fs::remove_all(old / "optionkx3.dat");
  }
}

TEST_F(SaveFolderTest, AnUnreadableSettingsFileLeavesTheLinesInMemory) {
  fs::remove(settingsPath());
  const fs::path chosen = root / "chosen";
  fs::create_directories(chosen);
  host.onModal = [&](qp::Form&) {
    open(root);
    open(chosen);
  };
  host.answers = {"Button1"};
  g.form.K6.click();
  EXPECT_EQ(g.form.Memo12.Lines, (std::vector<std::string>{chosen.string(), root.string(), "Arial", "1"}));
}

TEST_F(SaveFolderTest, MakeFolderMakesOneLevelAtThePathTypedAndChoosesIt) {
  fs::create_directories(old / "exists");
  fs::create_directories(root / "locked");
  std::unique_ptr<ReadOnlyFolder> readOnly;
  struct Case {
    std::string typed;   // "cancel" declines the prompt
    std::string chosen;  // memo1 afterwards
    std::string said;    // the beginning of the message that follows the prompt, if any
  };
  const std::string o = old.string(), locked = (root / "locked").string();
  // The second path is made plain before the folder is made, so it works although sub does not
  // exist. Making "missing/deeper" fails because only the last level is made, and a relative path
  // or one with a line break is refused with its text in quotes.
  const Case cases[] = {
      {o + "/new", o + "/new", ""},
      {o + "/./sub/../other/", o + "/other", ""},
      {"cancel", o, ""},
      {o + "/exists", o, "Cannot make the folder " + o + "/exists: File exists"},
      {o + "/missing/deeper", o, "Cannot make the folder " + o + "/missing/deeper: No such file"},
      {o + "/line\nbreak", o, "Cannot make the folder \"" + o + "/line\nbreak\": give its whole path"},
      {"relative", o, "Cannot make the folder \"relative\": give its whole path"},
      {locked + "/new", o, "Cannot make the folder " + locked + "/new: Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    host.shown.clear();
    // Locks the folder for the one case that types a path below it; the reset after the click
    // opens it again.
    if (c.typed.rfind(locked, 0) == 0) readOnly = std::make_unique<ReadOnlyFolder>(root / "locked");
    host.onModal = [&](qp::Form&) {
      // Queued while the dialog is open, so it is the folder prompt that takes the answer, not the
      // dialog.
      host.answers = {c.typed};
      dialog.Button3.OnClick();
      EXPECT_EQ(dialog.memo1.text(), c.chosen);
      EXPECT_EQ(dialog.Directory, c.chosen);
    };
    g.form.K6.click();
    readOnly.reset();
    // The prompt itself counts as the first message, so a refusal makes two. ASSERT is needed
    // because the entries are read by index below.
    ASSERT_EQ(host.shown.size(), c.said.empty() ? 1u : 2u);
    EXPECT_EQ(host.shown[0], catalogueText(1, 411));
    if (!c.said.empty()) {
      EXPECT_EQ(host.shown[1].rfind(c.said, 0), 0u) << host.shown[1];
    }
    EXPECT_TRUE(fs::is_directory(c.chosen));
    EXPECT_EQ(g.saveFolder(), o) << "only OK changes the save folder";
  }
  // A refused path must leave nothing behind, not even its upper level.
  EXPECT_FALSE(fs::exists(old / "missing"));
  EXPECT_FALSE(fs::exists("relative"));
  EXPECT_FALSE(fs::exists(root / "locked" / "new"));
  // The prompt starts from the folder shown.
  std::string seen;
  host.onModal = [&](qp::Form&) {
    host.answers = {"ok"};
    dialog.Button3.OnClick();  // "ok" keeps the text offered: memo1 + "/", which exists
    seen = dialog.memo1.text();
  };
  g.form.K6.click();
  // Since that folder exists already, making it fails and the choice stays at the save folder.
  EXPECT_EQ(seen, o);
}

// The paths here need not exist on the disk: "/a/./b/../c" becomes "/a/c" from its text alone.
// Relative and empty paths and those with control characters such as a tab are refused.
TEST(SaveFolderPaths, TypedFoldersAreMadePlainOrRefused) {
  struct Case {
    const char* typed;
    const char* plain;  // "" refused
  };
  const Case cases[] = {
      {"/home/player/saves", "/home/player/saves"}, {"/home/player/saves/", "/home/player/saves"},
      {"/a/./b/../c", "/a/c"},                      {"/", "/"},
      {"//x//y", "/x/y"},                           {"saves", ""},
      {"../saves", ""},                             {"", ""},
      {"/a/b\r\nc", ""},                            {"/a\tb", ""},
      {"/a/$(rm -rf x)", "/a/$(rm -rf x)"},  // only a name: nothing runs it
  };
  for (const Case& c : cases) {
    const auto p = folderPath(c.typed);
    // An empty string can stand for a refusal in the table because an accepted path begins with a
    // slash.
    EXPECT_EQ(p.value_or(""), c.plain) << c.typed;
  }
}

TEST(SaveFolderPaths, TheDriveOfAPathIsTheLongestMountHoldingIt) {
  // "/homework" begins with the letters of "/home" but does not lie below it, so whole folder
  // names have to match, and it falls to "/".
  const std::vector<std::string> drives = {"/", "/home", "/media/usb"};
  const std::pair<const char*, const char*> cases[] = {
      {"/home/player", "/home"}, {"/home", "/home"}, {"/homework", "/"}, {"/media/usb/x", "/media/usb"}, {"/tmp", "/"}};
  for (const auto& [path, drive] : cases) EXPECT_EQ(driveOf(drives, path), drive) << path;
}

TEST(SaveFolderPaths, TheDrivesAreTheMountedFileSystemsWithTheRootFirst) {
  // Lines in the form of the system's mount table, where \040 is the octal code of a space. Disks,
  // the network share and the root are kept, whatever type the root has; proc, tmpfs, devpts and
  // squashfs are dropped, as is the line with too few fields. After the root the rest is sorted by
  // path.
  const std::string table =
      "proc /proc proc rw 0 0\n"
      "/dev/sdb1 /media/my\\040stick vfat rw 0 0\n"
      "/dev/sda2 /home ext4 rw 0 0\n"
      "overlay / overlay rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/sda1 /boot/efi vfat rw 0 0\n"
      "devpts /dev/pts devpts rw 0 0\n"
      "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
      "server:/export /net/share nfs rw 0 0\n"
      "broken line\n";
  EXPECT_EQ(qp::mountPoints(table),
            (std::vector<std::string>{"/", "/boot/efi", "/home", "/media/my stick", "/net/share"}));
  // Even an empty table gives the root, so the first entry can be read without a check.
  EXPECT_EQ(qp::mountPoints(""), std::vector<std::string>{"/"});
  EXPECT_EQ(qp::mountedFileSystems().front(), "/");
}

}  // namespace
