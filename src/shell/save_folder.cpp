#include "shell/save_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/filesystem.h"
#include "shell/saveslots.h"
#include "shell/startup.h"
#include "state/catalogue.h"

namespace q {

namespace fs = std::filesystem;

namespace {

bool hasControl(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; });
}

// The names in `folder` of its subfolders (or of its files), in order; hidden ones left out.
std::vector<std::string> entries(const std::string& folder, bool folders) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code kind;
    if (name.empty() || name[0] == '.' || hasControl(name) || it->is_directory(kind) != folders) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

const std::vector<std::string>& movedFiles() {
  static const std::vector<std::string> files = {
      "\\optionkx.dat",  "\\optionkx1.dat", "\\optionkx11.dat", "\\optionkx2.dat",
      "\\optionkx21.dat", "\\optionkx3.dat", "\\optionkx31.dat", "\\optionkx4.dat",
      "\\optionkx41.dat", "\\optionkx5.dat", "\\optionkx51.dat"};
  return files;
}

std::optional<std::string> folderPath(const std::string& typed) {
  if (typed.empty() || hasControl(typed)) return std::nullopt;
  const fs::path p(typed);
  if (!p.is_absolute()) return std::nullopt;
  std::string plain = p.lexically_normal().string();
  while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
  return plain;
}

std::string driveOf(const std::vector<std::string>& drives, const std::string& path) {
  std::string best = "/";
  for (const std::string& d : drives) {
    const bool holds = d == "/" || path == d || path.rfind(d + "/", 0) == 0;
    if (holds && d.size() > best.size()) best = d;
  }
  return best;
}

void showDirectory(TForm4& f, const std::string& folder) {
  const std::string drive = driveOf(f.Drives, folder);
  f.Directory = folder;
  f.DirectoryRows.clear();
  f.DirectoryListBox1.Items.clear();
  // The drive's root, each folder down to the chosen one a step further in, then its subfolders.
  f.DirectoryRows.push_back(drive);
  f.DirectoryListBox1.Items.push_back(drive);
  std::string at = drive;
  std::string indent;
  const std::string below = folder.size() > drive.size() ? folder.substr(drive == "/" ? 1 : drive.size() + 1) : "";
  for (const auto& part : fs::path(below)) {
    indent += "  ";
    at = (fs::path(at) / part).string();
    f.DirectoryRows.push_back(at);
    f.DirectoryListBox1.Items.push_back(indent + part.string());
  }
  f.DirectoryListBox1.ItemIndex = static_cast<int>(f.DirectoryRows.size()) - 1;
  for (const std::string& sub : entries(folder, true)) {
    f.DirectoryRows.push_back((fs::path(folder) / sub).string());
    f.DirectoryListBox1.Items.push_back(indent + "  " + sub);
  }
}

void DirectoryListBox1Change(TQel3DKx& g) {
  TForm4& f = g.Form4;
  f.memo1.setText(f.Directory);
  f.FileListBox1.Items = entries(f.Directory, false);
  f.FileListBox1.ItemIndex = -1;
}

void DriveComboBox1Change(TQel3DKx& g) {
  TForm4& f = g.Form4;
  const int i = f.DriveComboBox1.ItemIndex;
  if (i < 0 || i >= static_cast<int>(f.Drives.size())) return;
  f.Drive = f.Drives[static_cast<size_t>(i)];
  showDirectory(f, f.Drive);
  DirectoryListBox1Change(g);
}

namespace {

// The drive list on the drive of `path`, and the tree on `path`.
void choose(TQel3DKx& g, const std::string& path) {
  TForm4& f = g.Form4;
  f.Drive = driveOf(f.Drives, path);
  const auto at = std::find(f.Drives.begin(), f.Drives.end(), f.Drive);
  f.DriveComboBox1.ItemIndex = at == f.Drives.end() ? -1 : static_cast<int>(at - f.Drives.begin());
  showDirectory(f, path);
  DirectoryListBox1Change(g);
}

}  // namespace

std::string openingFolder(const TQel3DKx& g) {
  // A folder the tree can show: a whole local path ("//server/share" and "smb://..." are not),
  // there now. Else the data folder, made whole, and at worst the root.
  const auto usable = [](const std::string& line) -> std::optional<std::string> {
    if (line.rfind("/", 0) != 0 || line.rfind("//", 0) == 0) return std::nullopt;
    const std::optional<std::string> folder = folderPath(line);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) return std::nullopt;
    return folder;
  };
  if (const auto save = usable(g.saveFolder())) return *save;
  std::error_code ec;
  if (const auto data = usable(fs::absolute(g.dataFolder(), ec).string())) return *data;
  return "/";
}

void K6Click(TQel3DKx& g) {
  TForm4& f = g.Form4;
  const std::string folder = openingFolder(g);
  f.memo1.setText(folder);
  f.Drives = qp::mountedFileSystems();
  f.DriveComboBox1.Items = f.Drives;
  choose(g, folder);
  g.host.showModal(f);
}

void form4activate(TQel3DKx& g) {
  TForm4& f = g.Form4;
  f.font.name = g.settingsLine(2);
  f.Width = 480;
  f.Height = 262;
  f.ClientWidth = 472;
  f.ClientHeight = 235;
  f.Label1.setBounds(5, 5, f.ClientWidth - 10, 20);
  f.Label2.setBounds(5, 32, 80, 25);
  f.memo1.setBounds(f.Label2.Left + f.Label2.Width + 10, 32, f.Label1.Width - f.Label2.Width - 10, 25);
  f.DriveComboBox1.setBounds(5, 64, 226, 20);
  f.DirectoryListBox1.setBounds(5, 88, 226, 137);
  f.Button3.setBounds(241, 64, 226, 25);
  f.Button1.setBounds(241, 168, 226, 25);
  f.FileListBox1.setBounds(241, 96, f.Button1.Width, 65);
  f.Button2.setBounds(241, 200, 226, 25);
  for (qp::Control* c : std::initializer_list<qp::Control*>{&f.Label1, &f.Button3, &f.Button1, &f.Button2})
    c->font.size = g.form.Memo11.font.size;
  for (qp::Control* c : std::initializer_list<qp::Control*>{&f.Label2, &f.memo1, &f.DriveComboBox1,
                                                            &f.DirectoryListBox1, &f.FileListBox1})
    c->font.size = g.form.Memo1.font.size;
  f.Caption = msg(g, 412);
  f.Label1.Caption = msg(g, 413);
  f.Label2.Caption = msg(g, 414);
  f.Button3.Caption = msg(g, 415);
  f.Button1.Caption = msg(g, 349);
  f.Button2.Caption = msg(g, 400);
  for (qp::Control* c : f.controls()) c->Visible = true;
}

void Button3Click(TForm4& f, TQel3DKx& g) {
  std::string typed = f.memo1.text() + "/";
  if (!g.host.inputBox(msg(g, 410), msg(g, 411), typed)) return;
  // One level, at the path typed. A name the system refuses is said, and the folder stays.
  const std::optional<std::string> path = folderPath(typed);
  if (!path) {
    g.host.messageBox("Cannot make the folder \"" + typed + "\": give its whole path, from /", "", qp::BoxIcon::Error);
    return;
  }
  std::error_code ec;
  if (!fs::create_directory(*path, ec)) {
    if (!ec) ec = std::make_error_code(std::errc::file_exists);
    g.host.messageBox(qp::fileProblem("Cannot make the folder", *path, ec), "", qp::BoxIcon::Error);
    return;
  }
  f.memo1.setText(*path);
  choose(g, *path);
}

void Button1Click(TForm4& f, TQel3DKx& g) {
  MainForm& m = g.form;
  const std::optional<std::string> chosen = folderPath(f.memo1.text());
  std::error_code ec;
  if (!chosen || !fs::is_directory(*chosen, ec)) {
    g.host.messageBox(qp::fileProblem("Cannot use the folder", f.memo1.text(), ec), "", qp::BoxIcon::Error);
    return;
  }
  // From the folder in effect, which the settings file's line may no longer name. Nothing is
  // copied onto itself, nor from a folder that is gone. Every file is read before the first is
  // written, and each is put in place only once all are written: a file that cannot be copied is
  // said, and the new folder and the save folder stay as they were.
  const std::string old = g.saveFolder();
  if (fs::is_directory(old, ec) && !fs::equivalent(old, *chosen, ec)) {
    std::vector<qp::FileBytes> copies;
    for (const std::string& file : movedFiles()) {
      const std::string from = qp::joinPath(old, file);
      copies.push_back({qp::joinPath(*chosen, file), {}});
      if (const std::error_code cannot = qp::readFile(from, copies.back().bytes)) {
        g.host.messageBox(qp::fileProblem("Cannot read", from, cannot), "", qp::BoxIcon::Error);
        return;
      }
    }
    if (const qp::WriteFailure failed = qp::replaceFiles(copies)) {
      g.host.messageBox(qp::fileProblem("Cannot write", failed.path, failed.error), "", qp::BoxIcon::Error);
      return;
    }
  }
  // The settings as the file holds them; an unreadable file leaves those in memory.
  std::vector<std::string> lines = readLines(settingsPath());
  if (lines.size() >= 4) {
    lines.resize(4);
    m.Memo12.Lines = lines;
  }
  if (m.Memo12.Lines.empty()) m.Memo12.Lines.resize(4);
  m.Memo12.Lines[0] = *chosen;
  for (int n = 1; n <= 8; ++n) {
    const bool saved = fs::exists(qp::joinPath(*chosen, slotFileName(n)), ec);
    loadItem(m, n).setEnabledBoth(saved);
    playItem(m, n).setEnabledBoth(saved);
    loadItem(m, n).setCheckedBoth(false);
    playItem(m, n).setCheckedBoth(false);
    saveItem(m, n).setCheckedBoth(n == 1);
  }
  f.ModalCode = qp::kModalOk;
}

void Button2Click(TForm4& f) { f.ModalCode = qp::kModalOk; }
void form4onclose(TForm4& f) { f.ModalCode = qp::kModalOk; }

void connectSaveFolderDialog(TQel3DKx& g) {
  TForm4& f = g.Form4;
  f.OnActivate = [&g] { form4activate(g); };
  f.OnClose = [&f] { form4onclose(f); };
  f.DriveComboBox1.OnChange = [&g] { DriveComboBox1Change(g); };
  f.DirectoryListBox1.OnDblClick = [&f, &g] {
    const int i = f.DirectoryListBox1.ItemIndex;
    if (i < 0 || i >= static_cast<int>(f.DirectoryRows.size())) return;
    const std::string folder = f.DirectoryRows[static_cast<size_t>(i)];  // the rows are made anew
    showDirectory(f, folder);
    DirectoryListBox1Change(g);
  };
  f.Button3.OnClick = [&f, &g] { Button3Click(f, g); };
  f.Button1.OnClick = [&f, &g] { Button1Click(f, g); };
  f.Button2.OnClick = [&f] { Button2Click(f); };
}

}  // namespace q
