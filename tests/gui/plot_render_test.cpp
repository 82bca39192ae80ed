// The plot as painted: the pixels of the real plot widget in the real window against the drawing
// steps its model decides on, so the painting layer is checked where the model puts things.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <cmath>
#include <functional>
#include <memory>

#include "gui/fonts.h"
#include "gui/client_area.h"
#include "io/codec.h"
#include "support/recording_platform.h"

namespace {

using ledcalc::testing::RecordingPlatform;
using namespace ledcalc::shell;
using namespace ledcalc::gui;
using namespace ledcalc::io;
using Op = DrawStep::Op;

// Compared exactly with painted pixels, so a change of the plot's dot or grid colour must be made
// here too.
const QColor kBlue(0, 0, 255);
const QColor kSilver(192, 192, 192);

// The form is started but its timer waits for fireTimer, so a test chooses whether it sees the
// plot before or after the first calculation.
class PlotRender : public ::testing::Test {
 protected:
  void SetUp() override {
    form.start();
    window = std::make_unique<ClientArea>(form);
    plot = window->view("thresholdPlot");
    ASSERT_NE(plot, nullptr);
  }
  // The window goes first, while the form it was built on is still alive.
  void TearDown() override { window.reset(); }

  // Asks the model for its drawing steps, measuring text in the plot's label font. With another
  // font the label positions would not match those painted.
  std::vector<DrawStep> steps() {
    const QFontMetrics metrics(plotLabelFont());
    return form.thresholdPlot().draw(
        [&](const std::string& text) { return metrics.horizontalAdvance(fromCp1251(text)); },
        metrics.height());
  }
  std::vector<DrawStep> stepsOf(Op op) {
    std::vector<DrawStep> out;
    for (const auto& s : steps())
      if (s.op == op) out.push_back(s);
    return out;
  }
  // One fixed format without alpha makes whole images comparable and pixel colours opaque.
  QImage grab() const { return plot->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  QColor buttonFace() const { return plot->palette().color(QPalette::Button); }

  RecordingPlatform platform;
  MainForm form{platform, "www.example.org"};
  std::unique_ptr<ClientArea> window;
  // Belongs to the window and is valid only as long as it.
  QWidget* plot = nullptr;
};

// The outline from (30, 10) to (295, 240) leaves out its right and bottom edges, as the clip
// does: its own pixels are columns 30 and 294 and rows 10 and 239.
bool strictlyInsideArea(int x, int y) {
  return x > 30 && x < 294 && y > 10 && y < 239;
}

// Outside the plot area and its outline.
bool outsideArea(int x, int y) {
  return x < 30 || x > 294 || y < 10 || y > 239;
}

// Projects the point on the segment and clamps to its ends. From (0, 0) to (10, 0), the point (13,
// 4) gives t = 1.3, clamped to 1, so the distance is that of (3, 4), which is 5. A segment of zero
// length counts as its start point.
double distanceToSegment(double px, double py, const DrawStep& s) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double len2 = dx * dx + dy * dy;
  double t = len2 == 0 ? 0 : ((px - s.x1) * dx + (py - s.y1) * dy) / len2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (s.x1 + t * dx), py - (s.y1 + t * dy));
}

// Takes shades of red, not one exact value: (200, 90, 90) passes as 200 > 180, while silver fails
// as 192 is not above 384.
bool redDominates(const QColor& c) {
  return c.red() > 128 && c.red() > 2 * c.green() && c.red() > 2 * c.blue();
}

TEST_F(PlotRender, SeriesArePaintedWhereTheModelPutsThem) {
  platform.fireTimer();
  const QImage image = grab();
  ASSERT_EQ(image.size(), QSize(305, 255));
  const auto dots = stepsOf(Op::Dot);
  const auto segments = stepsOf(Op::Segment);
  // Thirteen points are joined by twelve segments.
  ASSERT_EQ(dots.size(), 13u);
  ASSERT_EQ(segments.size(), 12u);

  int dotsChecked = 0;
  for (const auto& d : dots) {
    // A dot step gives the corners of its bounding box, so the centre is their mean.
    const int cx = (d.x1 + d.x2) / 2, cy = (d.y1 + d.y2) / 2;
    if (!strictlyInsideArea(cx, cy)) continue;  // cut off, or under the outline
    SCOPED_TRACE(::testing::Message() << "dot at " << cx << "," << cy);
    EXPECT_EQ(image.pixelColor(cx, cy), kBlue);
    ++dotsChecked;
  }
  // Keeps the test from passing with nearly all dots skipped.
  EXPECT_GE(dotsChecked, 10);

  int segmentsChecked = 0;
  for (const auto& s : segments) {
    const int mx = (s.x1 + s.x2) / 2, my = (s.y1 + s.y2) / 2;
    if (!strictlyInsideArea(mx, my)) continue;
    // A segment's middle within 4.5 pixels of a dot's centre may be covered by blue, so it says
    // nothing about the line.
    bool underDot = false;
    for (const auto& d : dots)
      underDot |= std::hypot(mx - (d.x1 + d.x2) / 2.0, my - (d.y1 + d.y2) / 2.0) <= 4.5;
    if (underDot) continue;
    SCOPED_TRACE(::testing::Message() << "segment middle at " << mx << "," << my);
    EXPECT_TRUE(redDominates(image.pixelColor(mx, my)))
        << image.pixelColor(mx, my).name().toStdString();
    ++segmentsChecked;
  }
  EXPECT_GE(segmentsChecked, 8);
}

TEST_F(PlotRender, GridIsDottedSilverWhereNoSeriesPasses) {
  platform.fireTimer();
  const QImage image = grab();
  const auto dots = stepsOf(Op::Dot);
  const auto segments = stepsOf(Op::Segment);
  const auto grid = stepsOf(Op::GridLine);
  ASSERT_EQ(grid.size(), 11u + 8u);
  int linesChecked = 0;
  for (const auto& g : grid) {
    SCOPED_TRACE(::testing::Message()
                 << "grid line " << g.x1 << "," << g.y1 << " - " << g.x2 << "," << g.y2);
    int silver = 0, background = 0, other = 0;
    // The longer side sets the number of steps, so the walk visits each pixel along the line: from
    // y = 240 to y = 10 there are 230 steps, and step 115 is at y = 125.
    const int steps = std::max(std::abs(g.x2 - g.x1), std::abs(g.y2 - g.y1));
    for (int i = 0; i <= steps; ++i) {
      const int x = g.x1 + (g.x2 - g.x1) * i / steps, y = g.y1 + (g.y2 - g.y1) * i / steps;
      // The outline is drawn over the grid; the last vertical line lies just right of it.
      if (!strictlyInsideArea(x, y) && !(x == 295 && y > 10 && y < 239)) continue;
      // Pixels close to a segment or dot are left out, as series paint there would be counted as a
      // wrong grid colour.
      bool nearSeries = false;
      for (const auto& s : segments) nearSeries |= distanceToSegment(x, y, s) < 3.0;
      for (const auto& d : dots)
        nearSeries |= std::hypot(x - (d.x1 + d.x2) / 2.0, y - (d.y1 + d.y2) / 2.0) < 5.0;
      if (nearSeries) continue;
      const QColor c = image.pixelColor(x, y);
      // A dotted line shows silver in its dots and the button face in its gaps; a third colour
      // means something else was painted there.
      if (c == kSilver)
        ++silver;
      else if (c == buttonFace())
        ++background;
      else
        ++other;
    }
    if (silver + background + other == 0) continue;  // the top line lies under the outline
    ++linesChecked;
    EXPECT_EQ(other, 0);
    EXPECT_GT(silver, 0);
    EXPECT_GT(background, 0) << "the line is dotted";
  }
  // All 19 grid lines but the top one, which the outline hides.
  EXPECT_EQ(linesChecked, 18);
}

TEST_F(PlotRender, OutsideTheAreaIsButtonFace) {
  platform.fireTimer();
  const QImage image = grab();
  struct Row {
    const char* name;
    QPoint at;
  };
  // The point at (6, 240) lies left of column 30, so its dot must be clipped away. Row 240 is the
  // first one below the outline's bottom row, 239.
  const Row rows[] = {{"top-left corner", {2, 2}},
                      {"top-right corner", {302, 3}},
                      {"right margin", {300, 120}},
                      {"bottom-right corner", {303, 253}},
                      {"first point cut off left of the area", {6, 240}},
                      {"row under the outline", {160, 240}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(image.pixelColor(row.at), buttonFace());
  }
  // One pixel from each side of the outline: left, right, top and bottom.
  for (const QPoint outline :
       {QPoint(30, 120), QPoint(294, 120), QPoint(160, 10), QPoint(160, 239)})
    EXPECT_EQ(image.pixelColor(outline), QColor(Qt::black)) << outline.x() << "," << outline.y();
}

// Every label's text box holds dark text pixels, already before the first calculation.
TEST_F(PlotRender, LabelsArePaintedInTheirBoxes) {
  struct Row {
    const char* name;
    bool calculated;
  };
  // The order matters: both rows use the same form, and the empty plot can be seen only before the
  // timer fires.
  const Row rows[] = {{"empty plot before the first calculation", false},
                      {"after the start tick", true}};
  const QFontMetrics metrics(plotLabelFont());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.calculated) platform.fireTimer();
    const QImage image = grab();
    const auto labels = stepsOf(Op::Label);
    ASSERT_EQ(labels.size(), 12u + 9u);
    EXPECT_EQ(stepsOf(Op::Dot).empty(), !row.calculated);
    for (const auto& l : labels) {
      SCOPED_TRACE(l.text);
      // The step's second point is the text's top left corner. The box grows by one pixel on each
      // side and is then cut to the image, so that no pixel outside it is read.
      const QRect box =
          QRect(l.x2, l.y2, metrics.horizontalAdvance(fromCp1251(l.text)), metrics.height())
              .adjusted(-1, -1, 1, 1)
              .intersected(image.rect());
      // Only dark pixels outside the plot area count, or the black outline could pass for a
      // label's text.
      int dark = 0;
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
          dark += qGray(image.pixel(x, y)) < 128 && outsideArea(x, y) ? 1 : 0;
      EXPECT_GT(dark, 0);
    }
  }
}

// What the plot keeps from one paint to the next must follow the model: a picture painted after
// a change equals the first picture of a plot that never showed the state before.
TEST_F(PlotRender, RepaintAfterAChangeEqualsAFirstPaint) {
  struct Row {
    const char* name;
    std::function<void(MainForm&)> change;
  };
  const Row rows[] = {
      {"the start calculation", [](MainForm&) {}},
      {"new bounds",
       [](MainForm& f) {
         // The plot takes its bounds as values, here from 100 to 700, and they stay in force for
         // the next row.
         ledcalc::Value low = ledcalc::Value::integer(100);
         ledcalc::Value high = ledcalc::Value::integer(700);
         f.thresholdPlot().setLowerY.fn(low);
         f.thresholdPlot().setUpperY.fn(high);
       }},
      {"a point moved",
       [](MainForm& f) {
         // All points are replaced by a single one at 900, above the upper bound of 700 that the
         // row before set.
         ledcalc::Value none;
         ledcalc::Value y = ledcalc::Value::integer(900);
         f.thresholdPlot().plotPoints.clear.fn(none);
         f.thresholdPlot().plotPoints.add.fn(y);
       }},
  };
  // Each row's change comes on top of those before it.
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    RecordingPlatform freshPlatform;
    MainForm freshForm{freshPlatform, "www.example.org"};
    freshForm.start();
    freshPlatform.fireTimer();
    // The fresh form gets every change up to this row before its window exists, so its first paint
    // already shows the final state.
    for (std::size_t j = 0; j <= i; ++j) rows[j].change(freshForm);
    ClientArea freshWindow(freshForm);
    // Converted as in grab(), so that only the pixels can make the two images differ.
    const QImage want =
        freshWindow.view("thresholdPlot")->grab().toImage().convertToFormat(QImage::Format_RGB32);

    (void)grab();
    // The grab before this makes the old plot paint the earlier state, so anything it keeps is out
    // of date when the change comes.
    platform.fireTimer();
    // Only this row's change is applied, since the long-lived form has the earlier ones from the
    // passes before: for the third row the fresh form gets three changes and this one gets its
    // third.
    rows[i].change(form);
    EXPECT_EQ(grab(), want);
  }
}

}  // namespace
