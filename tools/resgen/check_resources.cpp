// resgen_check <dir>: verifies the bitmaps in <dir> against what the main
// window relies on — pixel positions of the schematic, the areas that input
// fields cover, and that the icons read as a level meter at every size.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Shared by the checks through fail(). main turns a non-zero count into exit status 1, so a check
// that reports nothing here cannot make the run fail.
int failures = 0;

// Records the failure and returns, so one run can report several defects. A caller whose later
// steps depend on the failed condition has to return by itself, as the size checks do.
void fail(const char* what, const QString& detail) {
  ++failures;
  std::printf("FAIL %s: %s\n", what, qPrintable(detail));
}

QString rgb(QRgb c) {
  return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// The alpha byte is ff because pixels are OR-ed with 0xff000000 before they are compared with
// these values. They must stay equal to the drawing colours in tools/resgen/main.cpp, for example
// QColor(0, 255, 33) is 0xff00ff21.
constexpr QRgb kBg = 0xfff0f0f0;
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kGreen = 0xff00ff21;
constexpr QRgb kYellow = 0xffffd800;
constexpr QRgb kRed = 0xffff0000;

struct Probe {
  int x, y;
  QRgb want;
  const char* what;
};

void checkSchematic(const QImage& img) {
  // The code below reads fixed coordinates as far as x 463 and y 320, so a picture of another size
  // ends the check before a read can fall outside it.
  if (img.size() != QSize(490, 325)) {
    fail("BITMAP0 size", QStringLiteral("%1x%2").arg(img.width()).arg(img.height()));
    return;
  }

  // Probes on both sides of an edge pin it to the pixel: black at x 87 with background at x 86
  // fixes where the input stub starts. Moving a shape in the drawing means moving its probes too.
  std::vector<Probe> probes{
      // Input stub, divider wire and ground bar, with their ends.
      {87, 32, kBlack, "input stub left end"},
      {86, 32, kBg, "left of input stub"},
      {104, 31, kBg, "above divider wire"},
      {104, 60, kBlack, "divider wire"},
      {105, 160, kBlack, "divider wire"},
      {106, 60, kBg, "right of divider wire"},
      {104, 276, kBg, "below ground bar"},
      {94, 274, kBlack, "ground bar left"},
      {116, 275, kBlack, "ground bar right"},
      {117, 275, kBg, "right of ground bar"},
      // Resistors: 2 px frame, white inside, the wire hidden.
      {95, 87, kBlack, "upper resistor corner"},
      {114, 131, kBlack, "upper resistor corner"},
      {96, 88, kBlack, "upper resistor inner frame"},
      {97, 89, kWhite, "upper resistor inside"},
      {104, 110, kWhite, "upper resistor hides wire"},
      {112, 129, kWhite, "upper resistor inside"},
      {94, 100, kBg, "left of upper resistor"},
      {115, 100, kBg, "right of upper resistor"},
      {95, 187, kBlack, "lower resistor corner"},
      {114, 231, kBlack, "lower resistor corner"},
      {105, 209, kWhite, "lower resistor hides wire"},
      // Divider tap: wire, gap for the field column, stub into the MCU.
      {150, 155, kBg, "above tap"},
      {150, 156, kBlack, "tap wire"},
      {150, 157, kBlack, "tap wire"},
      {150, 158, kBg, "below tap"},
      {209, 157, kBlack, "tap end"},
      {210, 156, kBg, "tap gap start"},
      {294, 157, kBg, "tap gap end"},
      {295, 156, kBlack, "MCU stub"},
      // MCU box.
      {312, 100, kBg, "left of MCU"},
      {313, 100, kBlack, "MCU left frame"},
      {314, 100, kBlack, "MCU left frame"},
      {315, 100, kWhite, "MCU inside"},
      {340, 100, kWhite, "MCU inside"},
      {371, 308, kWhite, "MCU inside corner"},
      {372, 100, kBlack, "MCU right frame"},
      {373, 100, kBlack, "MCU right frame"},
      {374, 100, kBg, "right of MCU"},
      {340, 26, kBg, "above MCU"},
      {340, 27, kBlack, "MCU top frame"},
      {340, 310, kBlack, "MCU bottom frame"},
      {340, 311, kBg, "below MCU"},
  };

  // Same row grid as the drawing: y is the upper line of the two-pixel wire, 34 for k = 1 and 298
  // for k = 12. Rows 1 to 4 are green, 5 to 8 yellow and 9 to 12 red.
  for (int k = 1; k <= 12; ++k) {
    const int y = 34 + 24 * (k - 1);
    const QRgb body = k <= 4 ? kGreen : (k <= 8 ? kYellow : kRed);
    // The axis of symmetry lies between lines y and y + 1, so an offset of -d mirrors to d + 1: y
    // - 6 pairs with y + 7, and the bar ends are y - 9 and y + 10.
    const std::vector<Probe> row{
        {390, y - 1, kBg, "above LED wire"},
        {390, y, kBlack, "LED wire"},
        {390, y + 1, kBlack, "LED wire"},
        {390, y + 2, kBg, "below LED wire"},
        {420, y, body, "LED centre"},
        {420, y + 1, body, "LED centre"},
        // Symmetric about the row: same colour at mirrored offsets.
        {416, y - 6, body, "LED upper body"},
        {416, y + 7, body, "LED lower body"},
        {414, y - 7, body, "LED base upper"},
        {414, y + 8, body, "LED base lower"},
        {413, y - 9, kBlack, "LED rim"},
        {413, y + 10, kBlack, "LED rim"},
        {412, y - 5, kBg, "left of LED base"},
        {413, y - 10, kBg, "above LED base"},
        {413, y + 11, kBg, "below LED base"},
        {431, y - 3, kBg, "between apex and cathode"},
        {433, y - 9, kBlack, "cathode bar top"},
        {434, y + 10, kBlack, "cathode bar bottom"},
        {433, y - 10, kBg, "above cathode bar"},
        {434, y + 11, kBg, "below cathode bar"},
        {461, y - 9, kBlack, "rail bar top"},
        {462, y + 10, kBlack, "rail bar bottom"},
        {463, y, kBg, "right of rail"},
        {461, y - 10, kBg, "rail dash gap above"},
        {462, y + 11, kBg, "rail dash gap below"},
    };
    // Rows are probed apart from the fixed list so that the message can name the LED number, since
    // the descriptions repeat from row to row.
    for (const Probe& p : row) {
      const QRgb got = img.pixel(p.x, p.y) | 0xff000000;
      if (got != p.want)
        fail(p.what, QStringLiteral("LED %1 at (%2,%3): %4, want %5")
                         .arg(k)
                         .arg(p.x)
                         .arg(p.y)
                         .arg(rgb(got), rgb(p.want)));
    }
  }
  for (const Probe& p : probes) {
    const QRgb got = img.pixel(p.x, p.y) | 0xff000000;
    if (got != p.want)
      fail(p.what,
           QStringLiteral("(%1,%2): %3, want %4").arg(p.x).arg(p.y).arg(rgb(got), rgb(p.want)));
  }

  // Areas covered by the window's input fields must show only background.
  const struct {
    // A QRect built from two points includes both of them, so the loops below run up to and
    // including right() and bottom().
    QRect area;
    const char* what;
  } clear[] = {
      {QRect(QPoint(210, 30), QPoint(294, 320)), "middle field column"},
      {QRect(QPoint(23, 25), QPoint(73, 320)), "threshold column"},
      {QRect(QPoint(128, 100), QPoint(178, 120)), "upper resistor field"},
      {QRect(QPoint(128, 200), QPoint(178, 220)), "lower resistor field"},
      {QRect(QPoint(133, 25), QPoint(183, 45)), "top field"},
      {QRect(QPoint(228, 25), QPoint(278, 320)), "right field column"},
  };
  for (const auto& c : clear) {
    // The count is raised after the colour test in the same condition, so it skips background
    // pixels, and first keeps the topmost hit, the leftmost one on that line.
    int dirty = 0;
    QPoint first;
    for (int y = c.area.top(); y <= c.area.bottom(); ++y)
      for (int x = c.area.left(); x <= c.area.right(); ++x)
        if ((img.pixel(x, y) | 0xff000000) != kBg && dirty++ == 0) first = QPoint(x, y);
    if (dirty)
      fail(c.what, QStringLiteral("%1 drawn pixels, first at (%2,%3)")
                       .arg(dirty)
                       .arg(first.x())
                       .arg(first.y()));
  }

  // Geometry is drawn without antialiasing: outside the MCU caption every
  // pixel is one of the six drawing colours.
  const QRect caption(QPoint(315, 29), QPoint(371, 308));
  // The excluded caption rectangle is the whole interior of the MCU box within its 2 px frame, x
  // 315 to 371 and y 29 to 308. Blended text pixels are therefore accepted there, while the frame
  // itself is still tested.
  const QSet<QRgb> palette{kBg, kBlack, kWhite, kGreen, kYellow, kRed};
  // The increment must stay last in the condition below: short-circuiting then counts just the
  // pixels outside the caption whose colour is not in the palette.
  int stray = 0;
  QPoint firstStray;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (!caption.contains(x, y) && !palette.contains(img.pixel(x, y) | 0xff000000) &&
          stray++ == 0)
        firstStray = QPoint(x, y);
  if (stray)
    fail("BITMAP0 blended pixels",
         QStringLiteral("%1, first at (%2,%3)").arg(stray).arg(firstStray.x()).arg(firstStray.y()));

  // The caption is there and roughly centred in the box.
  int ink = 0;
  // Coordinate sums over the dark pixels; divided by their number they give the centre of the
  // text.
  long sumX = 0, sumY = 0;
  for (int y = caption.top(); y <= caption.bottom(); ++y)
    for (int x = caption.left(); x <= caption.right(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        ++ink;
        sumX += x;
        sumY += y;
      }
  // This limit also keeps the division below away from zero when the caption is absent.
  if (ink < 40) {
    fail("MCU caption", QStringLiteral("only %1 dark pixels").arg(ink));
  } else {
    // The target is the middle of the caption rectangle: (315 + 371) / 2 = 343 and (29 + 308) / 2
    // = 168.5. The tolerance leaves room for differences in font rendering.
    const QPointF centre(double(sumX) / ink, double(sumY) / ink);
    if (std::abs(centre.x() - 343) > 4 || std::abs(centre.y() - 168.5) > 6)
      fail("MCU caption", QStringLiteral("ink centred at (%1,%2)").arg(centre.x()).arg(centre.y()));
  }
}

// Tells a lit segment from the tile and from unlit segments by brightness and colour spread. Lit
// green (34,221,68) has hi 221 and spread 187 and passes; its unlit mix (40,90,57) fails because
// hi is 90.
bool lit(QRgb c) {
  const int hi = std::max({qRed(c), qGreen(c), qBlue(c)});
  const int lo = std::min({qRed(c), qGreen(c), qBlue(c)});
  return qAlpha(c) == 255 && hi >= 200 && hi - lo >= 150;
}

// A maskable icon is cut by the system to a circle, a squircle or a rounded square: its tile
// reaches every edge, and the meter stays inside the circle of 80 % of the width every shape keeps.
void checkMaskable(const QImage& img, const QString& name) {
  // The width serves for both directions, as checkIcon has already made sure that the image is
  // square.
  const int size = img.width();
  for (const QPoint corner :
       {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
    if (qAlpha(img.pixel(corner)) != 255)
      fail("icon corners", name + QStringLiteral(" is not opaque to its corners"));
  // A radius of 0.4 of the width is a diameter of 80 %, so 204.8 pixels for a 512 pixel icon.
  const double safe = 0.4 * size;
  int outside = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const QRgb c = img.pixel(x, y);
      // The brightest tile shade drawn is 0x4c at the top of the gradient, just under this limit.
      // Unlit segments reach 90 or more, so they count as part of the meter and must fit in the
      // circle too. A lighter tile would need a higher limit.
      const bool tile = std::max({qRed(c), qGreen(c), qBlue(c)}) < 0x50;
      // Adding 0.5 measures from the pixel's centre. With the maskable layout, the lower left
      // pixel of the first column, (114,386), is 141.5 and 130.5 away from the middle, about 192.5
      // in all, and so inside.
      if (!tile && std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) > safe) ++outside;
    }
  if (outside)
    fail("icon safe zone", QStringLiteral("%1: %2 pixels of the meter outside the middle circle")
                               .arg(name)
                               .arg(outside));
}

// Needs an image with an alpha channel, which main provides by converting to ARGB32. The size test
// comes first because the later reads take their coordinates from size, and the colour tests at
// the end rely on exactly four columns having been found.
void checkIcon(const QImage& img, int size, bool maskable) {
  const QString name =
      QStringLiteral("icon%1%2").arg(size).arg(maskable ? QStringLiteral("maskable") : QString());
  if (img.size() != QSize(size, size)) {
    fail("icon size", QStringLiteral("%1 is %2x%3").arg(name).arg(img.width()).arg(img.height()));
    return;
  }
  if (maskable) {
    checkMaskable(img, name);
  } else if (qAlpha(img.pixel(0, 0)) >= 128 || qAlpha(img.pixel(size - 1, size - 1)) >= 128) {
    // Rounded tile: the extreme corner pixels are (nearly) see-through.
    fail("icon corners", name + QStringLiteral(" corners are not rounded off"));
  }
  // Sampled halfway along the top and left sides, one pixel in, where the rounding of the corners
  // does not reach.
  if (qAlpha(img.pixel(size / 2, 1)) != 255 || qAlpha(img.pixel(1, size / 2)) != 255)
    fail("icon tile", name + QStringLiteral(" tile edge is not opaque"));

  // Small sizes must be pixel-exact, not a blurred copy of a larger one: the
  // interior holds only the tile colour and a handful of LED colours.
  if (size <= 48) {
    // The margin is 3, 6 and 9 pixels for sizes 16, 32 and 48, which leaves out the smoothed tile
    // corners.
    const int m = size / 5;
    QSet<QRgb> colours;
    for (int y = m; y < size - m; ++y)
      for (int x = m; x < size - m; ++x) colours.insert(img.pixel(x, y));
    // A clean drawing has at most seven colours here: the flat tile, three lit colours and their
    // three unlit mixes.
    if (colours.size() > 8)
      fail("icon crispness",
           QStringLiteral("%1 has %2 colours inside").arg(name).arg(colours.size()));
  }

  // Read it like a meter: four lit columns along a low row, heights rising
  // left to right, green first and red last. A maskable meter sits higher, inside its circle.
  const int row = int(size * (maskable ? 0.73 : 0.85));
  // left and right are inclusive. height counts from the sampled row up to the highest lit pixel,
  // so it leaves out whatever lies below that row.
  struct Column {
    int left, right, height;
    QRgb colour;
  };
  std::vector<Column> cols;
  // Joins neighbouring lit pixels into runs; an unlit pixel between them starts a new column. The
  // 16 pixel icon gives 3-4, 6-7, 9-10 and 12-13. The row has to cross the lowest segment of the
  // columns, which is lit in each layout: 0.85 * 16 gives row 13, the bottom line of that meter.
  for (int x = 0; x < size; ++x) {
    if (!lit(img.pixel(x, row))) continue;
    if (cols.empty() || cols.back().right != x - 1)
      cols.push_back({x, x, 0, img.pixel(x, row)});
    else
      cols.back().right = x;
  }
  if (cols.size() != 4) {
    fail("icon columns",
         QStringLiteral("%1: %2 lit columns on row %3").arg(name).arg(cols.size()).arg(row));
    return;
  }
  // Walks up the middle of the column to the top of the image without stopping at unlit pixels,
  // because gaps separate the segments. The last lit pixel met is the top: in the 16 pixel icon
  // the first column tops out at row 11, giving height 13 - 11 = 2.
  for (Column& c : cols) {
    const int x = (c.left + c.right) / 2;
    int top = row;
    for (int y = row; y >= 0; --y)
      if (lit(img.pixel(x, y))) top = y;
    c.height = row - top;
  }
  // Equal heights fail as well. The message numbers columns from 1, so index i is reported as
  // column i + 1.
  for (size_t i = 1; i < cols.size(); ++i)
    if (cols[i].height <= cols[i - 1].height)
      fail(
          "icon columns",
          QStringLiteral("%1: column %2 is not taller than column %3").arg(name).arg(i + 1).arg(i));
  // hslHue() gives -1 for greys, but the colours kept in cols passed lit(), whose minimum spread
  // guarantees a real hue.
  auto hue = [](QRgb c) { return QColor(c).hslHue(); };
  // The drawn colours come out near 131 for green, 51 for yellow and 4 for red.
  const int first = hue(cols.front().colour);
  const int last = hue(cols.back().colour);
  bool yellow = false;
  for (const Column& c : cols) yellow = yellow || (hue(c.colour) >= 40 && hue(c.colour) <= 65);
  if (first < 90 || first > 160)
    fail("icon colours",
         QStringLiteral("%1: first column hue %2 is not green").arg(name).arg(first));
  // Red lies where the hue circle wraps, so both 0 to 20 and 340 to 359 are accepted.
  if (last > 20 && last < 340)
    fail("icon colours", QStringLiteral("%1: last column hue %2 is not red").arg(name).arg(last));
  if (!yellow) fail("icon colours", name + QStringLiteral(": no yellow column"));
}

}  // namespace

// Exit status is 0 when the checks pass, 1 when at least one failed and 2 for wrong usage.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: resgen_check <dir>\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));

  // A null image means the file is missing or could not be decoded. That counts as a failure, and
  // the icons are still checked.
  const QImage schematic(dir.filePath(QStringLiteral("BITMAP0.png")));
  if (schematic.isNull())
    fail("BITMAP0", QStringLiteral("cannot read ") + dir.filePath(QStringLiteral("BITMAP0.png")));
  else
    checkSchematic(schematic.convertToFormat(QImage::Format_RGB32));

  // Size and flag together form the file name, so the two 512 entries read icon512.png and
  // icon512maskable.png. The list has to follow the layouts that resgen draws.
  const struct {
    int size;
    bool maskable;
  } icons[] = {{16, false},  {32, false},  {48, false}, {192, false},
               {256, false}, {512, false}, {512, true}};
  for (const auto [size, maskable] : icons) {
    const QString path = dir.filePath(QStringLiteral("icon%1%2.png")
                                          .arg(size)
                                          .arg(maskable ? QStringLiteral("maskable") : QString()));
    const QImage icon(path);
    if (icon.isNull())
      fail("icon", QStringLiteral("cannot read ") + path);
    else
      checkIcon(icon.convertToFormat(QImage::Format_ARGB32), size, maskable);
  }

  if (failures) {
    std::printf("%d check(s) failed\n", failures);
    return 1;
  }
  std::printf("all checks passed\n");
  return 0;
}
