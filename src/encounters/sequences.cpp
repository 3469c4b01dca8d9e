// The cut-scene frames of the opening and the ending: one frame per script step.
#include "encounters/sequences.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "encounters/monster_list.h"
#include "state/catalogue.h"
#include "state/sound.h"
#include "view/floor_picture.h"
#include "view/panels.h"

namespace q {

namespace {

// The picture area: the client area above the status bar.
qp::Rect pictureArea(const TQel3DKx& g) {
  return {0, 0, g.form.ClientWidth, g.form.ClientHeight - g.form.Panel4.Height};
}

void drawOnWindow(TQel3DKx& g, const qp::Picture& p) { g.form.Client.copyFrom(p, {0, 0, p.width(), p.height()}, 0, 0); }

// An image control's picture within the area.
void takeArea(const qp::Image& image, qp::Picture& into, const qp::Rect& area) {
  into.copyFrom(image.Picture, area, area.left, area.top);
}

// Each data file by the path it was last read from, for each data folder: finding a name written
// in another case reads the whole folder, and a cut scene reads its files at every frame. A path
// that no longer reads is looked for again. `path` gets the path read or tried.
bool readData(TQel3DKx& g, const std::string& literal, qp::Picture& into, std::string* path = nullptr) {
  struct Known {
    std::string folder, literal, path;
  };
  static std::vector<Known> known;
  const std::string folder = g.dataFolder();
  const auto it =
      std::find_if(known.begin(), known.end(), [&](const Known& k) { return k.folder == folder && k.literal == literal; });
  if (it != known.end()) {
    if (g.host.readPicture(it->path, into)) {
      if (path) *path = it->path;
      return true;
    }
    known.erase(it);
  }
  std::string found = g.dataPath(literal);
  const bool read = g.host.readPicture(found, into);
  if (read) {
    if (known.size() >= 16) known.erase(known.begin());
    known.push_back({folder, literal, found});
  }
  if (path) *path = std::move(found);
  return read;
}

// loadImage, through readData.
void loadData(TQel3DKx& g, qp::Image& image, const std::string& literal) {
  readData(g, literal, image.Picture, &image.FileName);
  if (image.AutoSize && image.Picture.width() > 0)
    image.setBounds(image.Left, image.Top, image.Picture.width(), image.Picture.height());
}

// Whether the picture has every pixel of the area (at the origin).
bool covers(const qp::Picture& p, const qp::Rect& area) { return p.width() >= area.right && p.height() >= area.bottom; }

// The area (at the origin) at its own size, src's pixels where src has them and white elsewhere,
// as a fresh picture drawn on would be, without a fresh picture.
void takeWhole(qp::Picture& into, const qp::Picture* src, const qp::Rect& area) {
  into.setSizeToDrawOver(area.width(), area.height());
  if (!src || !covers(*src, area)) into.fillWhite(area);
  if (src) into.copyRect(area, *src, area);
}

// A wipe's frame: its area, its mask (-1 unless the frame was the plain composition of the
// picture, the mask and the snapshot) and what its pictures held then.
struct WipeFrame {
  qp::Rect area;
  int v = -1;
  // What its pictures held then: the same number and count of writes mean the same pixels, so
  // the next frame need only draw what differs from it.
  PictureStamp scene, back, block, image, mask, window, tile;
};

// From the frame before: only the pixels where mask `now` differs from mask `was` change in the
// three pictures and the window, in each square alike, row by row.
void wipeChanges(TQel3DKx& g, const qp::Picture& scene, const qp::Picture& was, const qp::Picture& now) {
  const qp::Rect c = pictureArea(g);
  const int t = now.width();
  struct Change {
    int x;
    uint32_t mask;
  };
  std::vector<Change> changes;
  std::vector<size_t> rowStart(1, 0);  // the changes of a square's row y: [rowStart[y], rowStart[y + 1])
  for (int y = 0; y < t; ++y) {
    for (int x = 0; x < t; ++x)
      if (was.pixel(x, y) != now.pixel(x, y)) changes.push_back({x, now.pixel(x, y)});
    rowStart.push_back(changes.size());
  }
  if (changes.empty()) return;
  const int width = c.width(), height = c.height();
  const int sceneWidth = scene.width(), backWidth = g.BackFrameA.width(), windowWidth = g.form.Client.width();
  const uint32_t* from = scene.pixels().data();
  const uint32_t* back = std::as_const(g.BackFrameA).pixels().data();
  uint32_t* image = g.ImageBitmap.pixels().data();
  uint32_t* mask = g.MaskBitmap.pixels().data();
  uint32_t* block = g.BlockBitmap.pixels().data();
  uint32_t* window = g.form.Client.pixels().data();
  for (int y = 0; y < height; ++y) {
    const size_t first = rowStart[static_cast<size_t>(y % t)], end = rowStart[static_cast<size_t>(y % t) + 1];
    if (first == end) continue;
    const uint32_t* fromRow = from + static_cast<size_t>(y) * sceneWidth;
    const uint32_t* backRow = back + static_cast<size_t>(y) * backWidth;
    const size_t at = static_cast<size_t>(y) * width;
    uint32_t* windowRow = window + static_cast<size_t>(y) * windowWidth;
    for (int left = 0; left < width; left += t)
      for (size_t k = first; k < end; ++k) {
        const int x = left + changes[k].x;
        if (x >= width) break;
        // As the whole frame composes it: P := P OR M, M := NOT M, B := (B OR M) AND P.
        const uint32_t p = fromRow[x] | changes[k].mask;
        const uint32_t m = ~changes[k].mask & qp::kWhite;
        const uint32_t b = (backRow[x] | m) & p;
        image[at + x] = p;
        mask[at + x] = m;
        block[at + x] = b;
        windowRow[x] = b;
      }
  }
}

// Stages 0 and 2: the picture under the wipe mask V uncovers the next one.
void wipe(TQel3DKx& g, int stage, int v) {
  MainForm& f = g.form;
  const qp::Rect c = pictureArea(g);
  if (v == 199) {
    drawOnWindow(g, g.BackFrameA);
    f.Image23.setBounds(0, 0, c.width(), c.height());
  }
  g.PieceRect = g.PlaceRect = c;
  // The picture read once into a picture of its own: the frame's copy of it is drawn on.
  static qp::Picture scene;
  static WipeFrame last;
  const bool read = readData(g, stage == 0 ? "\\data\\open13d.bmp" : "\\data2\\end04c.bmp", scene);
  const int w = f.Image6.Width, h = f.Image6.Height;
  const qp::Picture* now = g.ImageList1.tile(v);
  const qp::Picture* was = g.ImageList1.tile(last.v);
  const bool squares = w == h && w == g.ImageList1.tileSize() && w > 0 && 26 * w >= c.width() && 15 * h >= c.height();
  // The frame is then the picture, the mask and the snapshot pixel by pixel, nothing else.
  const bool plain = read && squares && now && covers(scene, c) && covers(g.BackFrameA, c) && covers(f.Client, c);
  using P = PictureStamp;
  if (v != 199 && plain && was && last.area == c && last.tile == P::of(*was) && last.scene == P::of(scene) &&
      last.back == P::of(g.BackFrameA) && last.block == P::of(g.BlockBitmap) && last.image == P::of(g.ImageBitmap) &&
      last.mask == P::of(g.MaskBitmap) && last.window == P::of(f.Client)) {
    wipeChanges(g, scene, *was, *now);
  } else {
    takeWhole(g.BlockBitmap, &g.BackFrameA, c);
    takeWhole(g.ImageBitmap, read ? &scene : nullptr, c);
    g.MaskBitmap.setSizeToDrawOver(c.width(), c.height());
    if (!now || !squares) g.MaskBitmap.fillWhite(c);
    for (int i = 0; i <= 25; ++i)
      for (int j = 0; j <= 14; ++j) drawPicture(g, g.MaskBitmap, v, i * w, j * h);
    kasanegaki(g);
    drawOnWindow(g, g.BlockBitmap);
  }
  last = {c, plain ? v : -1, P::of(scene), P::of(g.BackFrameA), P::of(g.BlockBitmap),
          P::of(g.ImageBitmap), P::of(g.MaskBitmap), P::of(f.Client), now ? P::of(*now) : P{}};
  if (v == 214) scene = qp::Picture();  // the last mask: its memory goes back
  if (stage == 0 && v == 214) {
    g.Timer2.setInterval(g.Options.Speed * 6);
    g.FrameA = qp::Picture(c.width(), c.height());
    f.Image23.Visible = false;
  }
}

// Stage 1: the story scrolls down over the opening's picture, V rows of it; at 400 the playing
// screen comes back.
void scroll(TQel3DKx& g, int v) {
  MainForm& f = g.form;
  TStatusBlock& s = g.Status;
  const qp::Rect c = pictureArea(g);
  if (v == 0) g.Timer2.setInterval(g.Options.Speed);
  g.BlockBitmap.setSize(c.width(), c.height());
  g.ImageBitmap.setSize(c.width(), c.height());
  g.PieceRect = c;
  f.Image23.setBounds(0, 0, c.width(), c.height());
  // The rows above V come from the story below, whole: only those under it are worth taking.
  const int shown = std::clamp(v, 0, c.height());
  const qp::Rect under{c.left, c.top + shown, c.right, c.bottom};
  // The opening's picture is only passed on, and the control shows the story's from here on: a
  // picture of its own, read again, keeps both from being copied anew at each frame.
  static qp::Picture opening;
  // The frame before, when its picture held the story's rows down to `shown` and the opening's below.
  static struct {
    qp::Rect area;
    int shown = 0;
    PictureStamp opening, story, block;
  } last;
  const bool own = !f.Image23.AutoSize && readData(g, "\\data\\open13d.bmp", opening);
  const bool whole = own && covers(opening, c);
  if (!own) {
    loadData(g, f.Image23, "\\data\\open13d.bmp");
    takeArea(f.Image23, g.BlockBitmap, under);
  }
  loadData(g, f.Image23, g.Language == 0 ? "\\data\\open23d.bmp" : "\\data\\open23de.bmp");
  takeArea(f.Image23, g.ImageBitmap, c);
  g.PieceRect = {0, 0, f.ClientWidth, v};
  if (whole && last.area == c && last.opening == PictureStamp::of(opening) &&
      last.story == PictureStamp::of(g.ImageBitmap) && last.block == PictureStamp::of(g.BlockBitmap)) {
    // Only the rows between the two frames' lines change hands.
    const qp::Rect rows{c.left, std::min(shown, last.shown), c.right, std::max(shown, last.shown)};
    g.BlockBitmap.copyRect(rows, shown > last.shown ? g.ImageBitmap : opening, rows);
  } else {
    if (own) g.BlockBitmap.copyFrom(opening, under, under.left, under.top);
    g.BlockBitmap.copyRect(g.PieceRect, g.ImageBitmap, g.PieceRect);
  }
  if (whole)
    last = {c, shown, PictureStamp::of(opening), PictureStamp::of(g.ImageBitmap), PictureStamp::of(g.BlockBitmap)};
  else last = {};
  drawOnWindow(g, g.BlockBitmap);
  if (v != 400) return;
  opening = qp::Picture();  // the scroll is over: its memory goes back
  for (int i = 1; i <= 13; ++i)
    if (i != 12) f.control("Memo" + std::to_string(i))->Visible = true;
  f.Image19.Visible = true;
  f.Image20.Visible = true;
  loadImage(g, f.Image2, s.Lap == 0 ? "\\data\\left3d.bmp" : "\\data\\left3dr.bmp");
  loadImage(g, f.Image3, s.Lap == 0 ? "\\data\\right3d.bmp" : "\\data\\right3dr.bmp");
  f.showSidePanels(true);
  g.MonsterKind = -1;
  monshyouji(g);
  keydisplay(g);
  itemdisp(g);
  for (int slot = 0; slot < 15; ++slot) f.itemIcon(slot).Visible = true;
  g.Timer2.setInterval(g.Options.Speed * 6);
}

// Stage 4: the zoom into the last slide's 640 x 400, ending on the close-up.
void zoom(TQel3DKx& g, int v) {
  MainForm& f = g.form;
  const qp::Rect c = pictureArea(g);
  g.Timer2.setInterval(100);
  g.PieceRect = c;
  g.PlaceRect = {0, 0, 640, 400};
  readData(g, "\\data2\\End23c.bmp", g.BlockBitmap);
  const int h = v / 2;
  g.PieceRect = {(v * 640 / 400) / 2, h, 640 - h * 640 / 400, 400 - h};
  // The stretch below writes every pixel of the white unless its source runs off the slide.
  const qp::Rect& p = g.PieceRect;
  const bool covered = p.left >= 0 && p.top >= 0 && p.width() > 0 && p.height() > 0 &&
                       p.left + 639 * p.width() / 800 < g.BlockBitmap.width() &&
                       p.top + 399 * p.height() / 448 < g.BlockBitmap.height();
  if (!covered) g.ImageBitmap.fillWhite(g.PlaceRect);
  g.PlaceRect = {0, 0, 800, 448};
  g.ImageBitmap.copyRect(g.PlaceRect, g.BlockBitmap, g.PieceRect);
  g.PlaceRect = {0, 0, 640, 400};
  g.PieceRect = c;
  f.Client.copyRect(c, g.ImageBitmap, {0, 0, 640, 400});
  if (v != 400) return;
  f.Image23.setBounds(0, 0, c.width(), c.height());
  loadImage(g, f.Image23, "\\data2\\End26c.bmp");
  f.Image23.Visible = true;
}

// Stage 5: the closing picture comes down over the close-up, V rows of it.
void reveal(TQel3DKx& g, int v) {
  MainForm& f = g.form;
  const qp::Rect c = pictureArea(g);
  g.Timer2.setInterval(70);
  g.PieceRect = c;
  // The window's own picture is drawn over the close-up from here on; here the controls lie above
  // it, so the close-up's control gives way.
  f.Image23.Visible = false;
  if (v == 1) {
    readData(g, "\\data2\\End26c.bmp", g.BlockBitmap);
    f.Client.copyRect(c, g.BlockBitmap, g.PlaceRect);
  }
  takeArea(g.Language == 0 ? f.Image1 : f.Image63, g.ImageBitmap, c);
  g.PieceRect = v >= 400 ? qp::Rect{0, 0, 640, 400} : qp::Rect{0, 0, 800, v};
  // The band at the origin that the frame before left equal to the closing picture: it grows by
  // a row a frame, and only that row is copied.
  static struct {
    qp::Rect done;
    PictureStamp block, image;
  } last;
  const qp::Rect& p = g.PieceRect;
  const qp::Rect& done = last.done;
  if (last.block != PictureStamp::of(g.BlockBitmap) || last.image != PictureStamp::of(g.ImageBitmap)) {
    g.BlockBitmap.copyRect(p, g.ImageBitmap, p);
    last.done = p;
  } else if (p.right <= done.right && p.bottom > done.bottom) {
    const qp::Rect below{0, done.bottom, p.right, p.bottom};
    g.BlockBitmap.copyRect(below, g.ImageBitmap, below);
    if (p.right == done.right) last.done = p;
  } else if (p.right > done.right || p.bottom > done.bottom) {
    g.BlockBitmap.copyRect(p, g.ImageBitmap, p);
    if (p.right >= done.right && p.bottom >= done.bottom) last.done = p;
  }
  last.block = PictureStamp::of(g.BlockBitmap);
  last.image = PictureStamp::of(g.ImageBitmap);
  drawOnWindow(g, g.BlockBitmap);
}

// Stage 6: slide V of the twenty, pictures 4 to 23.
void slide(TQel3DKx& g, int v) {
  const qp::Rect c = pictureArea(g);
  g.Timer2.setInterval(450);
  g.PieceRect = c;
  if (v < 1 || v > 20) return;
  const int n = v + 3;
  const std::string file = std::string("\\data2\\End") + (n < 10 ? "0" : "") + std::to_string(n) + "c.bmp";
  readData(g, file, g.BlockBitmap);
  g.form.Client.copyFrom(g.BlockBitmap, c, c.left, c.top);
}

// Stage 7: the final picture, with the ending's music.
void finalPicture(TQel3DKx& g) {
  MainForm& f = g.form;
  const qp::Rect c = pictureArea(g);
  f.Image21.setBounds(0, 0, c.width(), c.height());
  f.Image21.Hint = msg(g, 380);
  f.Image21.ShowHint = true;
  f.Image21.Visible = true;
  if (!g.musicOn()) return;
  // Its track, so that the piece that ends starts again rather than the floor's.
  g.Status.MusicTrack = 20;
  soundplay(g);
}

// Stage 8: the continue button; the script waits for its click.
void continueButton(TQel3DKx& g) {
  g.form.Image34.Visible = true;
  g.form.KeyPreview = true;
  g.Timer2.setEnabled(false);
}

}  // namespace

void openning9(TQel3DKx& g) {
  MainForm& f = g.form;
  g.Timer1.setEnabled(false);
  f.showSidePanels(false);
  const int stage = g.Script.belowTop().Arg1;
  const int v = g.Script.topEntry().Arg2;
  switch (stage) {
    case 0:
    case 2: wipe(g, stage, v); break;
    case 1: scroll(g, v); break;
    case 4: zoom(g, v); break;
    case 5: reveal(g, v); break;
    case 6: slide(g, v); break;
    case 7: finalPicture(g); break;
    case 8: continueButton(g); break;
    default: break;
  }
}

void append(TQel3DKx& g) {
  MainForm& f = g.form;
  if (g.musicOn()) g.MediaPlayer5.Close();
  for (qp::Control* c : std::initializer_list<qp::Control*>{&f.Image1, &f.Panel2, &f.Panel3, &f.Panel5, &f.Panel6,
                                                           &f.Image19, &f.Image20, &f.Image21, &f.Image23, &f.Image32,
                                                           &f.Image34, &f.Image63})
    c->Visible = false;
  for (int slot = 0; slot < 15; ++slot) f.itemIcon(slot).Visible = false;
  // The button took the keys for Enter; in mouse mode the controls have them again.
  f.KeyPreview = !g.mouseMode();
  g.Timer2.setEnabled(true);
}

void image34click(TQel3DKx& g) { append(g); }

}  // namespace q
