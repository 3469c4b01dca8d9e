#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game_fixture.h"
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
  fs::path root = fs::temp_directory_path() / ("quelmira-savefolder-" + std::to_string(::getpid()));
  fs::path old = root / "savedat", config = root / "config";
  std::vector<std::string> lines;
  TForm4& dialog = g.Form4;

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
  static void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Opens a folder of the tree as a double click does.
  void open(const fs::path& folder) {
    const auto& rows = dialog.DirectoryRows;
    const auto at = std::find(rows.begin(), rows.end(), folder.string());
    ASSERT_NE(at, rows.end()) << folder << " is not in the tree";
    dialog.DirectoryListBox1.ItemIndex = static_cast<int>(at - rows.begin());
    dialog.DirectoryListBox1.OnDblClick();
  }
  // The enabled states of Load 1..8 and Play 1..8 and every check mark of the slot items.
  std::vector<bool> menus() const {
    std::vector<bool> out;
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
  g.form.Memo1.font.size = 9;
  g.form.Memo11.font.size = 13;
  for (const char* language : {"1", "0"}) {
    SCOPED_TRACE(language);
    g.form.Memo12.Lines[3] = language;
    const int l = language[0] == '0' ? 0 : 1;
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
    EXPECT_EQ(files.size(), movedFiles().size() + 1);
    EXPECT_NE(std::find(files.begin(), files.end(), "savekx1.dat"), files.end());
    // Opening the subfolder and going back up by the tree.
    open(old / "sub");
    EXPECT_EQ(dialog.memo1.text(), (old / "sub").string());
    EXPECT_TRUE(dialog.FileListBox1.Items.empty());
    open(root);
    EXPECT_EQ(dialog.memo1.text(), root.string());
    // The first drive shows its root.
    dialog.DriveComboBox1.ItemIndex = 0;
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
  write(chosen / "savekx3.dat", "slot 3");
  g.form.Load11.setCheckedBoth(true);
  g.form.N24.setCheckedBoth(true);
  g.form.Save51.setCheckedBoth(true);
  g.form.Memo12.Lines[2] = "Changed, not saved";
  host.onModal = [&](qp::Form&) {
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
  for (qp::MenuItem* m : {&f.Load31, &f.Load31p, &f.N31, &f.n31p}) EXPECT_TRUE(m->Enabled) << m->name();
  for (qp::MenuItem* m : {&f.Load11, &f.Load11p, &f.N110, &f.n110p, &f.Load81p, &f.n81p})
    EXPECT_FALSE(m->Enabled) << m->name();
  for (qp::MenuItem* m : {&f.Load11, &f.N24, &f.n24p, &f.Save51, &f.Save51p}) EXPECT_FALSE(m->Checked) << m->name();
  EXPECT_TRUE(f.Save11.Checked && f.Save11p.Checked);
}

TEST_F(SaveFolderTest, TheSameFolderCopiesEachFileOntoItself) {
  host.answers = {"Button1"};
  g.form.K6.click();
  EXPECT_EQ(dialog.ModalCode, qp::kModalOk);
  for (const std::string& file : movedFiles()) EXPECT_EQ(read(old / file.substr(1)), "bytes of " + file.substr(1));
  EXPECT_EQ(g.saveFolder(), old.string());
  EXPECT_TRUE(g.form.Load11.Enabled && g.form.N110.Enabled);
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
    if (!closeBox) host.answers = {"Button2"};
    g.form.K6.click();
    EXPECT_EQ(dialog.ModalCode, qp::kModalOk) << "both close with the result of an OK";
    EXPECT_EQ(g.form.Memo12.Lines, lines);
    EXPECT_TRUE(fs::is_empty(chosen));
    EXPECT_EQ(menus(), before);
  }
}

TEST_F(SaveFolderTest, AFileThatCannotBeReadOrWrittenStopsTheCopyAndTheDialogStaysOpen) {
  struct Case {
    const char* name;
    std::function<fs::path()> prepare;  // the folder chosen
    const char* message;                // begins the error shown
    int copied;                         // files in the chosen folder afterwards
  };
  const Case cases[] = {
      {"a ranking file missing in the old folder",
       [&] {
         fs::remove(old / "optionkx3.dat");
         fs::create_directories(root / "a");
         return root / "a";
       },
       "Cannot read ", 5},
      {"a folder that cannot be written (a file stands in its place)",
       [&] {
         write(root / "plain", "x");
         return root / "plain";
       },
       "Cannot write ", 0},
  };
  const auto before = menus();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path chosen = c.prepare();
    g.form.Memo12.Lines[2] = "Changed, not saved";
    host.shown.clear();
    host.onModal = [&](qp::Form&) {
      dialog.memo1.setText(chosen.string());
      dialog.Button1.OnClick();
      EXPECT_EQ(dialog.ModalCode, 0) << "the dialog stays open";
    };
    g.form.K6.click();
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].rfind(c.message, 0), 0u) << host.shown[0];
    EXPECT_EQ(g.form.Memo12.Lines, lines) << "the lines reloaded from the file, the old folder kept";
    EXPECT_EQ(menus(), before);
    if (fs::is_directory(chosen)) {
      EXPECT_EQ(std::distance(fs::directory_iterator(chosen), fs::directory_iterator()), c.copied);
    }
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
  struct Case {
    std::string typed;  // "cancel" declines the prompt
    std::string chosen;  // memo1 afterwards
  };
  const std::string o = old.string();
  const Case cases[] = {
      {o + "/new", o + "/new"},
      {o + "/./sub/../other/", o + "/other"},
      {"cancel", o},
      {o + "/exists", o},             // already there: nothing happens
      {o + "/missing/deeper", o},     // one level only
      {o + "/line\nbreak", o},        // would split the settings file's lines
      {"relative", o},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    host.shown.clear();
    host.onModal = [&](qp::Form&) {
      host.answers = {c.typed};
      dialog.Button3.OnClick();
      EXPECT_EQ(dialog.memo1.text(), c.chosen);
      EXPECT_EQ(dialog.Directory, c.chosen);
    };
    g.form.K6.click();
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0], catalogueText(1, 411));
    EXPECT_TRUE(fs::is_directory(c.chosen));
  }
  EXPECT_FALSE(fs::exists(old / "missing"));
  EXPECT_FALSE(fs::exists("relative"));
  // The prompt starts from the folder shown.
  std::string seen;
  host.onModal = [&](qp::Form&) {
    host.answers = {"ok"};
    dialog.Button3.OnClick();  // "ok" keeps the text offered: memo1 + "/", which exists
    seen = dialog.memo1.text();
  };
  g.form.K6.click();
  EXPECT_EQ(seen, o);
}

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
    EXPECT_EQ(p.value_or(""), c.plain) << c.typed;
  }
}

TEST(SaveFolderPaths, TheDriveOfAPathIsTheLongestMountHoldingIt) {
  const std::vector<std::string> drives = {"/", "/home", "/media/usb"};
  const std::pair<const char*, const char*> cases[] = {
      {"/home/player", "/home"}, {"/home", "/home"}, {"/homework", "/"}, {"/media/usb/x", "/media/usb"}, {"/tmp", "/"}};
  for (const auto& [path, drive] : cases) EXPECT_EQ(driveOf(drives, path), drive) << path;
}

TEST(SaveFolderPaths, TheDrivesAreTheMountedFileSystemsWithTheRootFirst) {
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
  EXPECT_EQ(qp::mountPoints(""), std::vector<std::string>{"/"});
  EXPECT_EQ(qp::mountedFileSystems().front(), "/");
}

}  // namespace
