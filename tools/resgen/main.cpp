// resgen: draws the bitmaps that ship with ledcalc.
//
//   resgen <outdir>               write BITMAP0.png, icon{16,32,48,192,256,512}.png and
//                                 icon512maskable.png
//   resgen --pixel <png> <x> <y>  print the colour of one pixel (for quick checks)
//
// The schematic picture sits behind the main window's input fields, so its
// geometry is fixed in pixels: everything is drawn with exact rectangles and
// per-pixel fills; only the "MCU" caption is antialiased.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// ---------------------------------------------------------------------------
// Schematic (BITMAP0.png)
// ---------------------------------------------------------------------------

constexpr int kPicW = 490;
constexpr int kPicH = 325;

const QColor kBackground(240, 240, 240);
const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kLedGreen(0, 255, 33);
const QColor kLedYellow(255, 216, 0);
const QColor kLedRed(255, 0, 0);

constexpr int kLedCount = 12;
constexpr int kFirstLedRow = 34;
constexpr int kLedPitch = 24;

// Fill the inclusive pixel range [x0..x1] x [y0..y1], clipped to the image.
void fill(QImage& img, int x0, int y0, int x1, int y1, const QColor& c) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, img.width() - 1);
  y1 = std::min(y1, img.height() - 1);
  const QRgb v = c.rgba();
  for (int y = y0; y <= y1; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = x0; x <= x1; ++x) line[x] = v;
  }
}

// White box with a 2 px black frame; corners are inclusive.
void framedBox(QImage& img, int x0, int y0, int x1, int y1) {
  fill(img, x0, y0, x1, y1, kInk);
  fill(img, x0 + 2, y0 + 2, x1 - 2, y1 - 2, kPaper);
}

// Filled disc centred between pixels (cx-1, cx) and (cy-1, cy).
void dot(QImage& img, int cx, int cy, int radius, const QColor& c) {
  for (int y = cy - radius; y < cy + radius; ++y)
    for (int x = cx - radius; x < cx + radius; ++x) {
      const double dx = x + 0.5 - cx;
      const double dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= double(radius) * radius) img.setPixel(x, y, c.rgba());
    }
}

// LED on a two-pixel row whose upper line is y: a triangle pointing right
// (base at x 413, apex at x 430, 20 px tall at the base) with a 1 px black
// rim, then the cathode bar at x 433..434.
void led(QImage& img, int y, const QColor& body) {
  constexpr int kBaseX = 413;
  constexpr int kApexX = 430;
  constexpr int kHalfBase = 10;  // rows y-9 .. y+10

  // Rows covered by each column, symmetric about the row's centre line.
  std::array<int, kApexX - kBaseX + 1> half{};
  for (int x = kBaseX; x <= kApexX; ++x) {
    const double t = double(kApexX - x) / double(kApexX - kBaseX);
    half[x - kBaseX] = std::max(1, int(std::lround(kHalfBase * t)));
  }
  auto inside = [&](int x, int py) {
    if (x < kBaseX || x > kApexX) return false;
    const int h = half[x - kBaseX];
    return py >= y + 1 - h && py <= y + h;
  };
  for (int x = kBaseX; x <= kApexX; ++x) {
    const int h = half[x - kBaseX];
    for (int py = y + 1 - h; py <= y + h; ++py) {
      const bool rim =
          !inside(x - 1, py) || !inside(x + 1, py) || !inside(x, py - 1) || !inside(x, py + 1);
      img.setPixel(x, py, (rim ? kInk : body).rgba());
    }
  }
  fill(img, 433, y - 9, 434, y + 10, kInk);
}

QImage drawSchematic() {
  QImage img(kPicW, kPicH, QImage::Format_RGB32);
  img.fill(kBackground);

  // Input divider: feed stub, vertical wire, ground bar.
  fill(img, 87, 32, 105, 33, kInk);
  fill(img, 104, 32, 105, 275, kInk);
  fill(img, 94, 274, 116, 275, kInk);
  framedBox(img, 95, 87, 114, 131);   // upper resistor
  framedBox(img, 95, 187, 114, 231);  // lower resistor

  // Divider tap to the MCU input. The gap between x 210 and 294 is where
  // the window's column of threshold fields goes.
  fill(img, 104, 156, 209, 157, kInk);
  dot(img, 105, 157, 4, kInk);
  fill(img, 295, 156, 313, 157, kInk);

  // Microcontroller.
  framedBox(img, 313, 27, 373, 310);

  // LED rows: wire from the box, LED, and a bar at the right end; the right
  // bars line up into a dashed common rail.
  for (int k = 1; k <= kLedCount; ++k) {
    const int y = kFirstLedRow + kLedPitch * (k - 1);
    const QColor& body = k <= 4 ? kLedGreen : (k <= 8 ? kLedYellow : kLedRed);
    fill(img, 372, y, 462, y + 1, kInk);
    led(img, y, body);
    fill(img, 461, y - 9, 462, y + 10, kInk);
  }

  // Caption: the only antialiased element.
  QPainter p(&img);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(17);
  font.setBold(true);
  p.setFont(font);
  p.setPen(kInk);
  p.drawText(QRect(315, 29, 57, 280), Qt::AlignCenter, QStringLiteral("MCU"));
  p.end();
  return img;
}

// ---------------------------------------------------------------------------
// Application icon: a level meter of four LED columns on a dark tile.
// ---------------------------------------------------------------------------

struct IconLayout {
  int size;
  double radius;           // corner radius of the tile
  int x0;                  // left edge of the first column
  int colW;                // column width
  int colGap;              // gap between columns
  int bottom;              // lowest pixel row of the columns (inclusive)
  int segH;                // height of one LED segment
  int segGap;              // gap between segments (0 = solid bar)
  int segs;                // segments in a full column
  std::array<int, 4> lit;  // lit segments per column, left to right
  bool showUnlit;          // draw the dark, unlit segments above the lit ones
  bool gradient;           // shaded tile instead of a flat one
  bool maskable = false;   // a square tile to the edges, the meter inside the middle 80 % circle,
                           // for an installed web page's icon, which a phone cuts to its shape
};

// Every size has its own grid so the columns land on whole pixels.
constexpr std::array<IconLayout, 7> kIconLayouts{{
    {16, 3.0, 3, 2, 1, 13, 3, 0, 4, {1, 2, 3, 4}, false, false},
    {32, 5.0, 3, 5, 2, 27, 3, 1, 6, {2, 3, 5, 6}, true, false},
    {48, 7.0, 5, 8, 2, 40, 4, 2, 6, {2, 3, 5, 6}, true, false},
    {256, 40.0, 27, 40, 14, 224, 18, 7, 8, {2, 4, 6, 8}, true, true},
    {192, 30.0, 21, 30, 10, 168, 13, 5, 8, {2, 4, 6, 8}, true, true},
    {512, 80.0, 54, 80, 28, 448, 36, 14, 8, {2, 4, 6, 8}, true, true},
    {512, 0.0, 114, 56, 20, 386, 24, 10, 8, {2, 4, 6, 8}, true, true, true},
}};

const QColor kTile(0x2b, 0x2f, 0x36);
const QColor kTileTop(0x3c, 0x42, 0x4c);
const QColor kTileBottom(0x1f, 0x22, 0x28);
const std::array<QColor, 4> kColumnColours{QColor(0x22, 0xdd, 0x44), QColor(0x22, 0xdd, 0x44),
                                           QColor(0xff, 0xd8, 0x00), QColor(0xff, 0x2a, 0x1a)};

QColor unlit(const QColor& c) {
  // A quarter of the LED colour over the tile colour.
  auto mix = [](int a, int b) { return (a + 3 * b) / 4; };
  return QColor(mix(c.red(), kTile.red()), mix(c.green(), kTile.green()),
                mix(c.blue(), kTile.blue()));
}

QImage drawIcon(const IconLayout& L) {
  QImage img(L.size, L.size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);

  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath tile;
  if (L.maskable)
    tile.addRect(QRectF(0, 0, L.size, L.size));
  else
    tile.addRoundedRect(QRectF(0, 0, L.size, L.size), L.radius, L.radius);
  if (L.gradient) {
    QLinearGradient g(0, 0, 0, L.size);
    g.setColorAt(0, kTileTop);
    g.setColorAt(1, kTileBottom);
    p.fillPath(tile, g);
  } else {
    p.fillPath(tile, kTile);
  }

  // Segments sit on whole pixels; rounding the corners only pays off at
  // the largest size, elsewhere it would just smear the edges.
  const double segRadius = L.size >= 128 ? L.segH * 0.2 : 0.0;
  p.setRenderHint(QPainter::Antialiasing, segRadius > 0);
  p.setPen(Qt::NoPen);
  for (int c = 0; c < 4; ++c) {
    const int x = L.x0 + c * (L.colW + L.colGap);
    for (int s = 0; s < L.segs; ++s) {
      const bool on = s < L.lit[c];
      if (!on && !L.showUnlit) continue;
      const int yBottom = L.bottom - s * (L.segH + L.segGap);
      const QRectF r(x, yBottom - L.segH + 1, L.colW, L.segH);
      p.setBrush(on ? kColumnColours[c] : unlit(kColumnColours[c]));
      if (segRadius > 0)
        p.drawRoundedRect(r, segRadius, segRadius);
      else
        p.drawRect(r);
    }
  }
  p.end();
  return img;
}

bool save(const QImage& img, const QDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  if (!img.save(path, "PNG")) {
    std::fprintf(stderr, "resgen: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

int printPixel(const char* file, const char* xs, const char* ys) {
  const QImage img(QString::fromLocal8Bit(file));
  if (img.isNull()) {
    std::fprintf(stderr, "resgen: cannot read %s\n", file);
    return 1;
  }
  const int x = std::atoi(xs);
  const int y = std::atoi(ys);
  if (!img.valid(x, y)) {
    std::fprintf(stderr, "resgen: (%d, %d) is outside %dx%d\n", x, y, img.width(), img.height());
    return 1;
  }
  const QColor c = img.pixelColor(x, y);
  std::printf("%d,%d,%d,%d\n", c.red(), c.green(), c.blue(), c.alpha());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--pixel"))
    return printPixel(argv[2], argv[3], argv[4]);
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: resgen <outdir>\n       resgen --pixel <png> <x> <y>\n");
    return 2;
  }

  // Text rendering needs a GUI application object, but never a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!dir.exists() && !QDir().mkpath(dir.path())) {
    std::fprintf(stderr, "resgen: cannot create %s\n", argv[1]);
    return 1;
  }

  bool ok = save(drawSchematic(), dir, QStringLiteral("BITMAP0.png"));
  for (const IconLayout& layout : kIconLayouts)
    ok = save(drawIcon(layout), dir,
              QStringLiteral("icon%1%2.png")
                  .arg(layout.size)
                  .arg(layout.maskable ? QStringLiteral("maskable") : QString())) &&
         ok;
  return ok ? 0 : 1;
}
