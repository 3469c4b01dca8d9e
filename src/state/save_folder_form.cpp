/*
 * Builds the save-folder dialog by adding its controls in one fixed order, all hidden until it
 * activates.
 */
#include "state/save_folder_form.h"

namespace q {

TForm4::TForm4() : qp::Form("Form4") {
  for (qp::Control* c : std::initializer_list<qp::Control*>{&Label1, &Label2, &memo1, &DriveComboBox1,
                                                            &DirectoryListBox1, &FileListBox1, &Button3, &Button1,
                                                            &Button2}) {
    add(*c);
    c->Visible = false;  // shown when the dialog activates
  }
  for (qp::Label* l : {&Label1, &Label2}) {
    l->Centered = true;
    l->Color = 0xFFFFFF;
  }
  Label1.Enabled = false;  // greyed
  // The memo only displays the folder, so it takes neither input nor a tab stop.
  memo1.Enabled = false;
  memo1.TabStop = false;
  memo1.Color = 0xFFFFFF;
  FileListBox1.TabStop = false;
}

}  // namespace q
