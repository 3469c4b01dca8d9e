#pragma once
// The save-folder dialog's window: its controls and the drive and folder they show.
#include <string>
#include <vector>

#include "platform/controls.h"

namespace q {

struct TForm4 : qp::Form {
  TForm4();
  qp::Label Label1{"Label1"}, Label2{"Label2"};
  qp::Memo memo1{"memo1"};  // the folder chosen
  qp::ComboBox DriveComboBox1{"DriveComboBox1"};
  qp::ListBox DirectoryListBox1{"DirectoryListBox1"};  // the folder tree
  qp::ListBox FileListBox1{"FileListBox1"};            // the chosen folder's files
  qp::Button Button3{"Button3"}, Button1{"Button1"}, Button2{"Button2"};

  // The drive list's mount points, the one chosen, the tree's folder and each tree row's folder.
  std::vector<std::string> Drives;
  std::string Drive, Directory;
  std::vector<std::string> DirectoryRows;
};

}  // namespace q
