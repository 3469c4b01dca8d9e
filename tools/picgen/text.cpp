/*
 * Turns lines of UTF-8 text into coverage masks with Qt and lays them on a Canvas, once every
 * visible pixel is known to stay inside the given box. startText must come first: it creates the
 * application object and picks the family that every later font is built from. Measuring and
 * rendering each take one shared mutex, so drawing and wrapping, which call them several times, do
 * not hold it themselves.
 */
#include "text.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QtGlobal>
#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>

namespace picgen {

namespace {

std::unique_ptr<QGuiApplication> app;
QString family;
// It is not recursive, so code that holds it must not call render, textWidth or lineHeight.
std::mutex qtLock;  // the pictures are drawn on several threads; Qt's font engine is shared

// The proportional face first; the other names are the same font family's other installs.
const char* const kFontFiles[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
};

void quiet(QtMsgType type, const QMessageLogContext&, const QString& msg) {
  if (type == QtFatalMsg) die(msg.toStdString());
}

// Callers hold qtLock. The size is in pixels, not points, so it does not depend on a screen's
// resolution.
QFont font(int px, bool bold, bool antialias) {
  QFont f(family);
  f.setPixelSize(px);
  f.setBold(bold);
  f.setStyleStrategy(antialias ? QFont::PreferAntialias : QFont::NoAntialias);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

struct Glyphs {
  Mask mask;
  int pad = 0;     // blank margin around the pen's start
  int ascent = 0;  // from the line's top to the baseline
};

Glyphs render(const std::string& utf8, const TextStyle& st) {
  const std::lock_guard<std::mutex> hold(qtLock);
  const QFont f = font(st.px, st.bold, st.antialias);
  const QFontMetricsF fm(f);
  const QString s = QString::fromUtf8(utf8.c_str());
  Glyphs g;
  // Room for ink that reaches outside the advance box: 10 pixels on each side at px 16. drawText
  // subtracts it again when it places the mask.
  g.pad = st.px / 2 + 2;
  g.ascent = static_cast<int>(std::ceil(fm.ascent()));
  const int w = static_cast<int>(std::ceil(fm.horizontalAdvance(s))) + 2 * g.pad;
  const int h = g.ascent + static_cast<int>(std::ceil(fm.descent())) + 2 * g.pad;
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    // The painter lives in its own block so that it has finished with the image before the pixels
    // are read.
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, st.antialias);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QPointF(g.pad, g.pad + g.ascent), s);
  }
  g.mask = Mask(w, h);
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const float a = static_cast<float>(qAlpha(line[x])) / 255.0f;
      // The pen is white on transparent, so a pixel's alpha is its coverage; without antialiasing
      // it is cut to 0 or 1 at one half.
      g.mask.ref(x, y) = st.antialias ? a : (a >= 0.5f ? 1.0f : 0.0f);
    }
  }
  return g;
}

// Sequence length from the lead byte: 0x41 gives 1, 0xC3 gives 2, 0xE3 gives 3, and anything else
// 4.
size_t utf8Length(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4; }

bool closing(const std::string& ch) {
  static const char* const marks[] = {"、", "。", "」", "』", "）", "…", "！", "？", "ー", "っ", "ゃ", "ゅ", "ょ", "ッ", "ャ", "ュ", "ョ", "ぁ", "ぃ", "ぇ", "ぉ"};
  for (const char* m : marks)
    if (ch == m) return true;
  return false;
}

}  // namespace

void startText(int& argc, char** argv) {
  // Qt chooses its platform plugin while the application is constructed, so this must be set
  // before.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(quiet);
  app = std::make_unique<QGuiApplication>(argc, argv);
  for (const char* file : kFontFiles) {
    if (!std::filesystem::exists(file)) continue;
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
    if (id < 0) continue;
    family = QFontDatabase::applicationFontFamilies(id).value(0);
    if (!family.isEmpty()) return;
  }
  die("no IPA Gothic font (install fonts-ipafont-gothic)");
}

void stopText() { app.reset(); }

float textWidth(const std::string& utf8, int px, bool bold) {
  const std::lock_guard<std::mutex> hold(qtLock);
  return static_cast<float>(QFontMetricsF(font(px, bold, true)).horizontalAdvance(QString::fromUtf8(utf8.c_str())));
}

int lineHeight(int px, bool bold) {
  const std::lock_guard<std::mutex> hold(qtLock);
  const QFontMetricsF fm(font(px, bold, true));
  return static_cast<int>(std::ceil(fm.ascent()) + std::ceil(fm.descent()));
}

void drawText(Canvas& c, const std::string& utf8, float x, int top, const TextStyle& st, Align align, Box within) {
  const Glyphs g = render(utf8, st);
  const float w = textWidth(utf8, st.px, st.bold);
  const float left = align == Align::Left ? x : align == Align::Center ? x - w / 2 : x - w;
  const int mx = static_cast<int>(std::lround(left)) - g.pad, my = top - g.pad;

  // dilate enlarges the mask and reports the added margin here, and the outline's corner moves up
  // and left by as much. Without an outline it stays 0.
  int grow = 0;
  const Mask outline = st.outline > 0 ? dilate(g.mask, st.outline, grow) : g.mask;
  const int ox = mx - grow, oy = my - grow;
  const auto check = [&](const Mask& m, int at_x, int at_y) {
    for (int j = 0; j < m.height; ++j)
      for (int i = 0; i < m.width; ++i) {
        if (m.a[static_cast<size_t>(j) * m.width + i] < 0.02f) continue;
        const int px = at_x + i, py = at_y + j;
        if (px < within.x0 || px >= within.x1 || py < within.y0 || py >= within.y1 || px < 0 || py < 0 ||
            px >= c.width() || py >= c.height())
          die("text \"" + utf8 + "\" leaves its box at (" + std::to_string(px) + ", " + std::to_string(py) + ")");
      }
  };
  // Both checks run before the first drawMask. Coverage below 0.02 is not counted as ink.
  check(outline, ox, oy);
  if (st.shadowX != 0 || st.shadowY != 0) check(outline, ox + st.shadowX, oy + st.shadowY);

  if (st.shadowX != 0 || st.shadowY != 0) c.drawMask(outline, ox + st.shadowX, oy + st.shadowY, st.shadowColor, st.shadowAlpha);
  if (st.outline > 0) c.drawMask(outline, ox, oy, st.outlineColor);
  if (!st.gradient) {
    c.drawMask(g.mask, mx, my, st.color);
    return;
  }
  const float h = static_cast<float>(lineHeight(st.px, st.bold));
  c.drawMask(g.mask, mx, my, [&](int, int py) {
    // Measured at the row's middle: with h 20 the top row gives 0.025. Ink above or below the line
    // takes the end colours.
    const float t = (static_cast<float>(py - top) + 0.5f) / h;
    return mix(st.color, st.color2, t < 0 ? 0 : t > 1 ? 1 : t);
  });
}

std::vector<std::string> wrapText(const std::string& utf8, int px, bool bold, int maxWidth) {
  std::vector<std::string> units;  // words with their blank, or single characters
  const bool blanks = utf8.find(' ') != std::string::npos;
  for (size_t i = 0; i < utf8.size();) {
    if (blanks) {
      size_t end = utf8.find(' ', i);
      end = end == std::string::npos ? utf8.size() : end + 1;
      units.push_back(utf8.substr(i, end - i));
      i = end;
    } else {
      const size_t n = utf8Length(static_cast<unsigned char>(utf8[i]));
      const std::string ch = utf8.substr(i, n);
      if (!units.empty() && closing(ch)) units.back() += ch;
      else units.push_back(ch);
      i += n;
    }
  }
  std::vector<std::string> lines;
  std::string line;
  const auto trimmed = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  for (const std::string& u : units) {
    // The width is taken without the trailing blank, which would not show at a line's end. A
    // single unit wider than maxWidth still gets a line of its own, because an empty line accepts
    // any unit.
    if (!line.empty() && textWidth(trimmed(line + u), px, bold) > static_cast<float>(maxWidth)) {
      lines.push_back(trimmed(line));
      line.clear();
    }
    line += u;
  }
  if (!line.empty()) lines.push_back(trimmed(line));
  return lines;
}

}  // namespace picgen
