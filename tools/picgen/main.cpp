// Draws the installation's pictures and writes the help page and the save folder's defaults.
//   picgen SOURCE INSTALL EDITION   EDITION en or ja: the title pictures decide the language
//                                   of a first start, so each edition installs only its own
//   picgen --contact FOLDER         every picture of both editions as PNG, with mock-ups of the
//                                   window, for looking at them
#include <algorithm>
#include <atomic>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pictures.h"
#include "platform/picture_io.h"
#include "ranking/ranking_file.h"
#include "scenery.h"
#include "text.h"

namespace fs = std::filesystem;
using namespace picgen;

namespace {

// Builds the list of pictures, draws them on several threads, and either installs them as bitmaps
// or prints them as PNG for looking at. A list entry ties a path to its size, its format and a
// function that draws it; nothing is drawn until a worker calls that function, and the result is
// checked against the size. Installing first removes the other edition's titles, then writes the
// pictures, the save folder and the help page. The contact prints keep the canvases in a map by
// path, and the mock-ups and sheets are put together from that map. Text drawing is started before
// either job and stopped after it.
struct Output {
  std::string path;  // below the installation folder
  int width, height;
  bool twoColours;
  std::function<Canvas()> draw;
};

// Pads to two digits: 4 becomes "04", 23 stays as it is. The slide sheets build their paths with
// it too, so both places must agree.
std::string twoDigits(int n) {
  std::string s = std::to_string(n);
  if (n < 10) s.insert(s.begin(), '0');
  return s;
}

// The pictures of an edition; "both" gives every title, for the contact prints.
std::vector<Output> pictures(const std::string& edition) {
  std::vector<Output> out;
  const auto add = [&](std::string path, int w, int h, std::function<Canvas()> draw, bool two = false) {
    out.push_back({std::move(path), w, h, two, std::move(draw)});
  };
  // An edition decides about the titles alone; the remaining entries, both languages of the story
  // and closing text among them, are in the list whichever edition is asked for.
  const bool ja = edition == "ja" || edition == "both", en = edition == "en" || edition == "both";
  if (ja) {
    add("data/title00d3.bmp", 550, 448, [] { return titlePicture(false, true); });
    add("data/title00d3R.bmp", 550, 448, [] { return titlePicture(true, true); });
  }
  if (en) {
    add("data/title00d3e.bmp", 550, 448, [] { return titlePicture(false, false); });
    add("data/title00d3Re.bmp", 550, 448, [] { return titlePicture(true, false); });
  }
  for (const bool play : {false, true})
    for (const bool back : {false, true})
      for (const bool right : {false, true}) {
        // Builds the eight names of the side pictures: left, back and play give "left3d2R", for
        // example. The mock-ups look the pictures up by these names.
        const std::string name = std::string(right ? "right3d" : "left3d") + (play ? "2" : "") + (back ? "R" : "");
        // The choices are captured by value because the function runs long after the loop has
        // ended.
        add("data/" + name + ".bmp", 125, 448, [=] { return sidePicture(right, back, play); });
      }
  add("data/open13d.bmp", 800, 448, [] { return openingScene(); });
  add("data/open23d.bmp", 800, 448, [] { return openingStory(true); });
  add("data/open23de.bmp", 800, 448, [] { return openingStory(false); });
  add("data2/end01c.bmp", 800, 448, [] { return prologueRoad(); });
  add("data2/end27c.bmp", 800, 448, [] { return prologueGate(); });
  for (int n = 4; n <= 23; ++n) add("data2/End" + twoDigits(n) + "c.bmp", 800, 448, [n] { return endingSlide(n); });
  add("data2/End26c.bmp", 800, 448, [] { return endingCloseUp(); });
  // The final true asks for a 1-bit file, so the picture must hold no more than two colours.
  add("data/form/Image1.bmp", 800, 448, [] { return closingPicture(true); }, true);
  add("data/form/Image63.bmp", 800, 448, [] { return closingPicture(false); }, true);
  add("data/form/Image21.bmp", 800, 528, [] { return finalPicture(); });
  add("data/form/Image34.bmp", 215, 49, [] { return continueButton(); });
  add("data/form/Image65.bmp", 104, 148, [] { return monsterPanel(); });
  add("data/form/BitBtn5.bmp", 24, 24, [] { return turnGlyph(true, false); });
  add("data/form/BitBtn6.bmp", 24, 24, [] { return turnGlyph(false, false); });
  add("data/form/BitBtn1.bmp", 24, 24, [] { return turnGlyph(true, true); });
  add("data/form/BitBtn2.bmp", 24, 24, [] { return turnGlyph(false, true); });
  add("data/form/about/Image1.bmp", 48, 48, [] { return aboutThief(); });
  add("data/form/about/ProgramIcon.bmp", 48, 48, [] { return aboutSorcerer(1); });
  add("data/form/about/Image2.bmp", 48, 48, [] { return aboutSorcerer(2); });
  return out;
}

// Takes the path of a file and creates the folders above it. Folders that exist are fine, and a
// bare file name has none to create.
void ensureFolder(const std::string& file) {
  const fs::path parent = fs::path(file).parent_path();
  if (!parent.empty()) fs::create_directories(parent);
}

void writeFile(const std::string& path, const std::string& bytes) {
  ensureFolder(path);
  // Binary mode keeps the bytes as given, without line end translation.
  std::ofstream f(path, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that couldn't be opened ends here as well, because writing to it leaves the stream in
  // its failed state.
  if (!f) die("cannot write " + path);
}

// A 1-bit BMP with the picture's two colours as its palette, darker first.
std::string twoColourBmp(const qp::Picture& p) {
  // The set removes duplicates and sorts by value, so palette[0] is the smaller number. A picture
  // of a single colour gets that colour in both entries.
  std::set<uint32_t> colours(p.pixels().begin(), p.pixels().end());
  if (colours.size() > 2) die("more than two colours");
  std::vector<uint32_t> palette(colours.begin(), colours.end());
  while (palette.size() < 2) palette.push_back(palette.empty() ? qp::kBlack : palette[0]);
  // BMP rows are padded to a multiple of 4 bytes: 800 pixels take 831 / 32 = 25 words, or 100
  // bytes.
  const uint32_t rowBytes = (static_cast<uint32_t>(p.width()) + 31) / 32 * 4;
  const uint32_t dataBytes = rowBytes * static_cast<uint32_t>(p.height());
  // 62 bytes come before the pixels: 14 of file header, 40 of info header and 8 of palette.
  // Starting from zeros also sets the fields not written below, such as no compression, and the
  // padding.
  std::string b(62 + dataBytes, '\0');
  // Writes the n lowest bytes of v, least significant first, as the format wants regardless of the
  // machine.
  const auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B', b[1] = 'M';
  put(2, static_cast<uint32_t>(b.size()), 4);
  put(10, 62, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(p.width()), 4);
  // A positive height means that the rows are stored from the bottom up.
  put(22, static_cast<uint32_t>(p.height()), 4);
  // One plane, then one bit per pixel.
  put(26, 1, 2);
  put(28, 1, 2);
  put(34, dataBytes, 4);
  // Resolution in pixels per metre, across and down; about 72 per inch.
  put(38, 2835, 4);
  put(42, 2835, 4);
  put(46, 2, 4);
  put(54, palette[0], 4);  // stored as B, G, R, 0
  put(58, palette[1], 4);
  for (int y = 0; y < p.height(); ++y) {
    // The picture's last row comes first in the file. Within a row the leftmost pixel is the
    // highest bit: x = 10 is byte 1, bit 0x80 >> 2 = 0x20. A set bit means palette[1].
    const size_t row = 62 + static_cast<size_t>(p.height() - 1 - y) * rowBytes;
    for (int x = 0; x < p.width(); ++x)
      if (p.pixel(x, y) == palette[1]) b[row + static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
  }
  return b;
}

Canvas drawChecked(const Output& o) {
  // Set before drawing, so that a message from die names this picture.
  setCurrentPicture(o.path);
  Canvas c = o.draw();
  // The list's size and the drawing function's canvas are written in separate places; a mismatch
  // stops the run before a file of the wrong size is written.
  if (c.width() != o.width || c.height() != o.height)
    die("drawn at " + std::to_string(c.width()) + " x " + std::to_string(c.height()));
  return c;
}

void writePicture(const std::string& path, const Output& o, const Canvas& c) {
  ensureFolder(path);
  const qp::Picture p = c.toPicture();
  if (o.twoColours) writeFile(path, twoColourBmp(p));
  else if (!qp::writeBmpFile(path, p)) die("cannot write " + path);
}

// Item k of the catalogue is line k of its text file.
std::vector<std::string> catalogue(const std::string& source, const std::string& lang) {
  const std::string path = source + "/src/state/catalogue/" + lang + ".txt";
  std::ifstream f(path);
  if (!f) die("cannot read " + path);
  std::vector<std::string> items;
  std::string line;
  // Empty lines become empty items, because skipping one would shift the numbers of those after
  // it.
  while (std::getline(f, line)) {
    std::string item;
    for (size_t i = 0; i < line.size(); ++i) {
      // A backslash takes the next character with it: \n becomes a line break, and any other
      // character stands for itself, so a doubled backslash gives one. A backslash at the end of a
      // line is kept.
      if (line[i] == '\\' && i + 1 < line.size()) {
        item += line[i + 1] == 'n' ? '\n' : line[i + 1];
        ++i;
      } else {
        item += line[i];
      }
    }
    items.push_back(item);
  }
  return items;
}

void writeSaveFolder(const std::string& source, const std::string& install, const std::string& edition) {
  setCurrentPicture("savedat");
  const std::string folder = install + "/savedat/";
  // The length is passed because the bytes contain zeros; without it the string would end at the
  // first of them, after two bytes.
  writeFile(folder + "optionkx.dat", std::string("\x0A\x0C\x00\x23\x00\x01\x01\x00\x00\x00", 10));
  // The edition's name doubles as the name of the catalogue file, so the built-in names come out
  // in its language.
  const std::vector<std::string> items = catalogue(source, edition);
  for (int board = 1; board <= q::ranking::kBoards; ++board) {
    q::ranking::Table t = q::ranking::builtInTable(board);
    // The table is completed before it is encoded, so the file holds the finished form.
    q::ranking::completeTable(t, q::ranking::kVersionMarker, board);
    const std::vector<uint8_t> bytes = q::ranking::encodeTable(t);
    writeFile(folder + "optionkx" + std::to_string(board) + ".dat", std::string(bytes.begin(), bytes.end()));
    q::ranking::Names names;
    const auto nameItems = q::ranking::builtInNameItems(board);
    for (size_t r = 0; r < names.size(); ++r) {
      const auto item = static_cast<size_t>(nameItems[r]);
      // Checked before the lookup. A negative number turns into a huge one in the cast and is
      // caught here too.
      if (item >= items.size()) die("catalogue item " + std::to_string(item) + " missing");
      names[r] = items[item];
    }
    // The names' file adds a 1 after the board number: board 3 has optionkx3.dat for its table and
    // optionkx31.dat for its names.
    writeFile(folder + "optionkx" + std::to_string(board) + "1.dat", q::ranking::encodeNames(names));
  }
}

// Copies the page byte for byte, since both ends are opened in binary mode.
void copyHelp(const std::string& source, const std::string& install) {
  setCurrentPicture("help");
  std::ifstream f(source + "/tools/picgen/help.html", std::ios::binary);
  if (!f) die("cannot read the help page's source");
  std::ostringstream s;
  s << f.rdbuf();
  writeFile(install + "/help/index.html", s.str());
}

std::string lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes beyond ASCII may have as plain char.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// A build of the other edition before may have left its titles, which would pick its language.
void removeOtherTitles(const std::string& install, const std::string& edition) {
  // Written in lower case because the names found are lowered before they are compared;
  // title00d3R.bmp on the disk matches title00d3r.bmp here.
  const std::set<std::string> other =
      edition == "en" ? std::set<std::string>{"title00d3.bmp", "title00d3r.bmp"}
                      : std::set<std::string>{"title00d3e.bmp", "title00d3re.bmp"};
  const fs::path data = fs::path(install) / "data";
  // On a first installation there is no such folder yet and nothing to remove.
  if (!fs::is_directory(data)) return;
  // Collected first and removed afterwards, so the folder doesn't change while it is being listed.
  std::vector<fs::path> doomed;
  for (const auto& entry : fs::directory_iterator(data))
    if (other.count(lower(entry.path().filename().string()))) doomed.push_back(entry.path());
  for (const fs::path& p : doomed) fs::remove(p);
}

// Runs job(i) for i = 0..n-1 on a few threads; each picture is drawn on its own, so the order
// does not change a byte.
void forEach(size_t n, const std::function<void(size_t)>& job) {
  // The shared counter hands out each index once. A thread that finishes early simply takes the
  // next one, so slow pictures don't hold up the others.
  std::atomic<size_t> next{0};
  // hardware_concurrency may return 0 when the number is unknown; the clamp then still gives one
  // thread.
  const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
  std::vector<std::thread> pool;
  for (size_t t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (size_t i = next++; i < n; i = next++) job(i);
    });
  // Waiting here keeps next and job alive for as long as the threads use them, and means that the
  // work is done when the function returns.
  for (std::thread& t : pool) t.join();
}

int install(const std::string& source, const std::string& folder, const std::string& edition) {
  // Tested before anything is touched, because a wrong edition would otherwise count as "not en"
  // when titles are removed.
  if (edition != "en" && edition != "ja") die("the edition must be en or ja, not " + edition);
  removeOtherTitles(folder, edition);
  const std::vector<Output> all = pictures(edition);
  // The folders are made before the threads start, so the workers find them in place.
  for (const Output& o : all) ensureFolder(folder + "/" + o.path);
  forEach(all.size(), [&](size_t i) { writePicture(folder + "/" + all[i].path, all[i], drawChecked(all[i])); });
  writeSaveFolder(source, folder, edition);
  copyHelp(source, folder);
  return 0;
}

// --- Contact prints -------------------------------------------------------------------------

void control(Canvas& c, Box b, const std::string& text, Align align, int px = 13) {
  // With no text the plain box is the whole result.
  c.fillRect(b.x0, b.y0, b.x1, b.y1, hex(0x808080));
  if (text.empty()) return;
  TextStyle st;
  st.px = px;
  st.bold = true;
  const float x = align == Align::Left ? static_cast<float>(b.x0) + 2
                  : align == Align::Right ? static_cast<float>(b.x1) - 2
                                          : static_cast<float>(b.x0 + b.x1) / 2;
  // The line is centred in the box's height, and its clipping box reaches 2 pixels beyond the
  // control above and below, so tall letters aren't cut off.
  drawText(c, text, x, b.y0 + (b.y1 - b.y0 - lineHeight(px, true)) / 2, st, align, {b.x0, b.y0 - 2, b.x1, b.y1 + 2});
}

void button(Canvas& c, int x, int y, const Canvas& glyph) {
  c.fillRect(x, y, x + 32, y + 32, hex(0xC0C0C0));
  bevel(c, {x, y, x + 32, y + 32}, hex(0xFFFFFF), hex(0x404040), 1, true);
  // A 24-pixel glyph with 4 pixels on either side fills the 32-pixel button.
  c.paste(glyph, x + 4, y + 4);
}

// The playing window as the layout puts the controls over the pictures.
Canvas playMockup(const std::map<std::string, Canvas>& p, bool back) {
  Canvas c(800, 472, hex(0x808080));
  const std::string r = back ? "R" : "";
  c.paste(p.at("data/left3d2" + r + ".bmp"), 0, 0);
  c.paste(p.at("data/right3d2" + r + ".bmp"), 675, 0);
  // A checkerboard of 32-pixel squares stands in for the board.
  c.fillRect(125, 0, 675, 448, [](int x, int y) { return ((x / 32 + y / 32) % 2) ? hex(0x303038) : hex(0x404048); });
  control(c, {13, 45, 116, 69}, "Tower   1  F", Align::Center, 15);
  const char* values[4] = {"1000", "10", "10", "0"};
  for (int i = 0; i < 4; ++i) control(c, {40, 78 + 24 * i, 116, 98 + 24 * i}, values[i], Align::Right);
  c.fillRect(16, 192, 112, 352, hex(0x202020));
  // The dark field holds 3 x 5 cells of 32 pixels. Steps of 4 fill cells 0, 4, 8 and 12, that is
  // (0,0), (1,1), (2,2) and (0,4) as column and row.
  for (int k = 0; k < 15; k += 4) c.fillRect(16 + 32 * (k % 3) + 2, 192 + 32 * (k / 3) + 2, 16 + 32 * (k % 3) + 30, 192 + 32 * (k / 3) + 30, hex(0xA08040));
  c.fillRect(675 + 80, 48, 675 + 112, 80, hex(0xA0A0B0));
  c.fillRect(675 + 80, 96, 675 + 112, 128, hex(0xA0A0B0));
  control(c, {675 + 9, 64, 675 + 77, 84}, "Iron", Align::Center);
  control(c, {675 + 9, 112, 675 + 77, 132}, "Iron", Align::Center);
  c.fillRect(675 + 13, 144, 675 + 109, 208, hex(0x303030));
  c.paste(p.at("data/form/Image65.bmp"), 684, 224);
  c.fillRect(684 + 36, 230, 684 + 68, 262, hex(0x60A060));
  control(c, {684, 268, 684 + 103, 288}, "Green Slime", Align::Center);
  const char* monster[4] = {"35", "18", "1", "1"};
  for (int i = 0; i < 4; ++i) control(c, {684 + 33, 288 + 20 * i, 684 + 103, 308 + 20 * i}, monster[i], Align::Right);
  button(c, 697, 392, p.at(back ? "data/form/BitBtn1.bmp" : "data/form/BitBtn5.bmp"));
  button(c, 745, 392, p.at(back ? "data/form/BitBtn2.bmp" : "data/form/BitBtn6.bmp"));
  // Drawn last, since it starts at row 446 and covers the bottom two rows of the pictures.
  control(c, {0, 446, 800, 472}, "Brave man is walking for helping princess...", Align::Left, 15);
  return c;
}

// The title's 550 columns fit between two side pictures of 125, which makes 800. The side names
// without a 2 are those made with play off.
Canvas titleMockup(const std::map<std::string, Canvas>& p, const std::string& title, bool back) {
  Canvas c(800, 448);
  const std::string r = back ? "R" : "";
  c.paste(p.at("data/left3d" + r + ".bmp"), 0, 0);
  c.paste(p.at(title), 125, 0);
  c.paste(p.at("data/right3d" + r + ".bmp"), 675, 0);
  return c;
}

Canvas finalMockup(const std::map<std::string, Canvas>& p) {
  // Resampled to the size the window shows, which undoes the extra height of the bitmap and lets
  // the button be judged in its real place.
  Canvas c = p.at("data/form/Image21.bmp").resampled(800, 446);
  c.paste(p.at("data/form/Image34.bmp").resampled(180, 36), 594, 378);
  return c;
}

// Pictures side by side, enlarged without smoothing, for a close look.
Canvas sheet(const std::map<std::string, Canvas>& p, const std::vector<std::string>& paths, int zoom) {
  int w = 0, h = 0;
  // Each picture takes its enlarged width plus 8 for the gap; the tallest one sets the height.
  // Shorter pictures leave the magenta ground showing below them.
  for (const std::string& path : paths) w += p.at(path).width() * zoom + 8, h = std::max(h, p.at(path).height() * zoom);
  Canvas c(w, h, hex(0xFF00FF));
  int x = 0;
  for (const std::string& path : paths) {
    const Canvas& src = p.at(path);
    for (int j = 0; j < src.height() * zoom; ++j)
      for (int i = 0; i < src.width() * zoom; ++i) c.set(x + i, j, src.get(i / zoom, j / zoom));
    x += src.width() * zoom + 8;
  }
  return c;
}

int contact(const std::string& folder) {
  fs::create_directories(folder);
  const std::vector<Output> all = pictures("both");
  // The slots exist before the threads start and each job fills its own, so no lock is needed and
  // the vector doesn't move.
  std::vector<Canvas> canvases(all.size(), Canvas(0, 0));
  forEach(all.size(), [&](size_t i) { canvases[i] = drawChecked(all[i]); });
  std::map<std::string, Canvas> drawn;
  for (size_t i = 0; i < all.size(); ++i) drawn.emplace(all[i].path, canvases[i]);
  const auto png = [&](const std::string& name, const Canvas& c) {
    if (!qp::writePngFile(folder + "/" + name + ".png", c.toPicture())) die("cannot write " + name);
  };
  for (const auto& [path, c] : drawn) {
    // Drops ".bmp" and keeps the folders in the name, because Image1.bmp occurs in two of them:
    // data_form_Image1 and data_form_about_Image1.
    std::string name = path.substr(0, path.size() - 4);
    std::replace(name.begin(), name.end(), '/', '_');
    png(name, c);
  }
  setCurrentPicture("mock-ups");
  png("mockup_play", playMockup(drawn, false));
  png("mockup_play_back_side", playMockup(drawn, true));
  png("mockup_title_en", titleMockup(drawn, "data/title00d3e.bmp", false));
  png("mockup_title_en_back_side", titleMockup(drawn, "data/title00d3Re.bmp", true));
  png("mockup_title_ja", titleMockup(drawn, "data/title00d3.bmp", false));
  png("mockup_title_ja_back_side", titleMockup(drawn, "data/title00d3R.bmp", true));
  png("mockup_final", finalMockup(drawn));
  png("sheet_sides", sheet(drawn, {"data/left3d.bmp", "data/right3d.bmp", "data/left3d2.bmp", "data/right3d2.bmp"}, 2));
  png("sheet_sides_back_side",
      sheet(drawn, {"data/left3dR.bmp", "data/right3dR.bmp", "data/left3d2R.bmp", "data/right3d2R.bmp"}, 2));
  png("sheet_small", sheet(drawn, {"data/form/Image65.bmp", "data/form/BitBtn5.bmp", "data/form/BitBtn6.bmp",
                                   "data/form/BitBtn1.bmp", "data/form/BitBtn2.bmp", "data/form/about/Image1.bmp",
                                   "data/form/about/ProgramIcon.bmp", "data/form/about/Image2.bmp"}, 4));
  png("sheet_button", sheet(drawn, {"data/form/Image34.bmp"}, 4));
  // The ending's slides at half size, five to a row: each row is one scene.
  for (int scene = 0; scene < 4; ++scene) {
    std::vector<std::string> row;
    // Scene 0 takes slides 4 to 8, scene 3 takes 19 to 23, the same split as endingSlide makes.
    for (int n = 4 + 5 * scene; n < 9 + 5 * scene; ++n) row.push_back("data2/End" + twoDigits(n) + "c.bmp");
    std::map<std::string, Canvas> halves;
    for (const std::string& path : row) halves.emplace(path, drawn.at(path).resampled(400, 224));
    png("sheet_slides_scene" + std::to_string(scene + 1), sheet(halves, row, 1));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Stays 2 if the arguments fit neither form; the usage text is then printed.
  int rc = 2;
  startText(argc, argv);
  // Three arguments are taken as an installation, and install itself checks the edition.
  if (args.size() == 2 && args[0] == "--contact") rc = contact(args[1]);
  else if (args.size() == 3) rc = install(args[0], args[1], args[2]);
  else std::cerr << "usage: picgen SOURCE INSTALL en|ja\n       picgen --contact FOLDER\n";
  stopText();
  return rc;
}
