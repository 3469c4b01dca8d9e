/*
 * Opens the help page and runs the About box. connectAboutBox ties the box's events to the
 * handlers, and each activation lays the box out again and fills in its texts in the current
 * language. Three pictures share one spot and their Visible flags are the only animation state: a
 * click on Image1 brings up ProgramIcon, the timer then swaps ProgramIcon and Image2, and a click
 * on either brings Image1 back.
 */
#include "shell/about_box.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/filesystem.h"
#include "state/catalogue.h"

#ifndef QUELMIRA_AUTHORS_URL
#define QUELMIRA_AUTHORS_URL "https://quelmira.example.org/"
#endif

namespace q {

namespace fs = std::filesystem;

namespace {

// One set of texts per language, Japanese at 0 and English at 1, the same numbers catalogueText is
// given. authorsHint ends in a space because the address is appended to it.
struct Credits {
  const char* authors;
  const char* authorsHint;
  const char* earlier;
};
const Credits kCredits[2] = {
    {"クエルミラ制作チーム", "作者のホームページを開きます: ", "もとはクエルミラKx. 2D版"},
    {"The Quelmira team", "Opens the authors' web page: ", "After Quelmira for Kx. 2D"},
};

}  // namespace

const std::string& authorsAddress() {
  static const std::string address = QUELMIRA_AUTHORS_URL;
  return address;
}

bool isWebAddress(const std::string& a) {
  std::string lower(a.size(), ' ');
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 0x7F can be.
  std::transform(a.begin(), a.end(), lower.begin(), [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); });
  size_t rest = 0;
  if (lower.rfind("https://", 0) == 0) rest = 8;
  else if (lower.rfind("http://", 0) == 0) rest = 7;
  else return false;
  const bool plain = std::none_of(a.begin(), a.end(), [](char ch) {
    const auto u = static_cast<unsigned char>(ch);
    return u <= 0x20 || u == 0x7F;
  });
  return plain && a.size() > rest && a[rest] != '/';
}

void About1Click(TQel3DKx& g) { g.host.showModal(g.AboutBox); }

void Help2Click(TQel3DKx& g) {
  // The installation's page, wherever the program was started from.
  std::error_code ec;
  // The error code form does not throw when the path cannot be resolved. lexically_normal then
  // drops "." and ".." steps without looking at the disk.
  const fs::path data = fs::absolute(g.dataFolder(), ec);
  g.host.openFile(qp::joinPath(data.lexically_normal().string(), "\\help\\index.html"));
}

void loadAboutBoxDesign(TQel3DKx& g, const std::string& folder) {
  TAboutBox& b = g.AboutBox;
  // The file name is built from the control's name, so renaming a control means renaming its .bmp
  // too.
  for (qp::Image* image : {&b.Image1, &b.ProgramIcon, &b.Image2})
    g.host.readPicture(qp::joinPath(folder, "\\data\\form\\about\\" + image->name() + ".bmp"), image->Picture);
}

void connectAboutBox(TQel3DKx& g) {
  TAboutBox& b = g.AboutBox;
  // The argument types choose the overload here; the ranking window has a formactivate of its own
  // that takes a TForm2.
  b.OnActivate = [&b, &g] { formactivate(b, g); };
  b.OnClose = [&b] { aboutboxonclose(b); };
  b.Timer1.OnTimer = [&b] { Timer1Timer(b); };
  b.Image1.OnClick = [&b] { image1onclick(b); };
  b.ProgramIcon.OnClick = [&b] { image2onclick(b); };
  b.Image2.OnClick = [&b] { programicononclick(b); };
  b.Copyright.OnClick = [&g] { CopyrightClick(g); };
  b.OKButton.OnClick = [&b] { OKButtonClick(b); };
}

void formactivate(TAboutBox& b, TQel3DKx& g) {
  // The one language of every window, whatever the spelling of the settings line ("00" is 0 too).
  const bool english = g.Language != 0;
  // English text is set two points larger: with Memo11 at 12, the product name gets 16, or 14 in
  // Japanese.
  const int e = english ? 2 : 0;
  const int language = english ? 1 : 0;
  b.font.name = g.settingsLine(2);
  b.font.size = g.form.Memo1.font.size + e;
  for (qp::Control* c : std::initializer_list<qp::Control*>{&b.Copyright, &b.Comments, &b.Label1, &b.OKButton,
                                                            &b.Panel1, &b.Version})
    c->font.size = b.font.size;
  b.ProductName.font.name = b.font.name;
  b.ProductName.font.size = g.form.Memo11.font.size + e + 2;
  b.Timer1.setInterval(g.Timer1.interval());
  b.Width = 306;
  b.Height = 205;
  b.ClientWidth = 298;
  b.ClientHeight = 178;
  b.Panel1.setBounds(8, 8, 281, 129);
  b.ProductName.setBounds(2, 10, 277, 22);
  b.Label1.setBounds(2, 40, 277, 20);
  b.Version.setBounds(2, 61, 277, 16);
  for (qp::Image* i : {&b.Image1, &b.ProgramIcon, &b.Image2}) i->setBounds(12, 36, 48, 48);
  // Panel1 must have its bounds by now: 281 - 54 gives a width of 227, which ends at 277, inside
  // the panel.
  b.Copyright.setBounds(50, 86, b.Panel1.Width - 54, 16);
  b.Comments.setBounds(50, 102, b.Panel1.Width - 54, 16);
  b.OKButton.setBounds(104, 144, 97, 24);
  b.Timer1.setEnabled(true);
  b.Caption = catalogueText(language, 381);
  b.Image2.Hint = b.ProgramIcon.Hint = catalogueText(language, 382);
  b.Image1.Hint = catalogueText(language, 383);
  b.ProductName.Caption = catalogueText(language, 384);
  b.Version.Caption = catalogueText(language, 385);
  b.Label1.Caption = "3DVersion";
  const Credits& c = kCredits[language];
  b.Copyright.Caption = c.authors;
  b.Copyright.Hint = c.authorsHint + authorsAddress();
  b.Comments.Caption = c.earlier;
}

void Timer1Timer(TAboutBox& b) {
  // While Image1 is showing, both tests fail and the tick changes nothing, so the timer can keep
  // running.
  if (b.ProgramIcon.Visible) {
    b.Image2.Visible = true;
    b.ProgramIcon.Visible = false;
  } else if (b.Image2.Visible) {
    b.ProgramIcon.Visible = true;
    b.Image2.Visible = false;
  }
}

void image1onclick(TAboutBox& b) {
  b.Image1.Visible = false;
  b.ProgramIcon.Visible = true;
}

// Both frames are hidden, since the click may come during either; programicononclick can therefore
// share this.
void image2onclick(TAboutBox& b) {
  b.Image1.Visible = true;
  b.ProgramIcon.Visible = false;
  b.Image2.Visible = false;
}

void programicononclick(TAboutBox& b) { image2onclick(b); }

void CopyrightClick(TQel3DKx& g) {
  // The address is the build's setting; only a web page is handed on, never a program or a file.
  if (isWebAddress(authorsAddress())) g.host.openUrl(authorsAddress());
}

void OKButtonClick(TAboutBox& b) { b.ModalCode = qp::kModalOk; }
void aboutboxonclose(TAboutBox& b) { b.ModalCode = qp::kModalOk; }

}  // namespace q
