/*
 * Checks the threshold plot by reading the list of drawing steps that draw() returns, so no real
 * canvas is needed. Values reach the plot through work points: add appends a point to a series,
 * clear empties it, and setUpperY and setLowerY fix the vertical range. In the fixture both series
 * read their Y from one shared cell, so code has to be set before add is called. The expected
 * pixels come from a 305 by 255 control whose plot area runs from 30 to 295 across and from 10 to
 * 240 down.
 */
#include "shell/plot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/defaults.h"
#include "support/recording_platform.h"

namespace ledcalc::shell {
namespace {

using Op = DrawStep::Op;

using testing::kDefaultCodes;

class PlotTest : public ::testing::Test {
 protected:
  // Links both series to the same cell, which returns whatever code holds at that moment. The
  // redraw counter is attached last and starts from 0.
  PlotTest() {
    cell.fn = [this] { return code; };
    link(rt, plot.plotLine.y, cell);
    link(rt, plot.plotPoints.y, cell);
    rt.setLive(true);
    plot.viewChanged = [this] { ++redraws; };
  }

  // One recalculation's worth: both series cleared, then the leading 0 and the codes, each
  // added to the dots first and then to the line.
  void feed(const std::vector<int>& codes) {
    Value none;
    plot.plotLine.clear.fn(none);
    plot.plotPoints.clear.fn(none);
    std::vector<int> all{0};
    all.insert(all.end(), codes.begin(), codes.end());
    // The series take their Y from the linked cell, so code is updated first. Each value is added
    // to two series and each add redraws: feed({7, 9}) sends 0, 7 and 9 and causes 6 redraws.
    for (int c : all) {
      code = Value::integer(c);
      Value v = code;
      plot.plotPoints.add.fn(v);
      v = code;
      plot.plotLine.add.fn(v);
    }
  }
  void feedDefaults() {
    feed(std::vector<int>(std::begin(kDefaultCodes), std::end(kDefaultCodes)));
  }

  // Stands in for a font 6 pixels wide per character, which makes label positions predictable:
  // "10" measures 12.
  std::vector<DrawStep> steps() const {
    return plot.draw([](const std::string& s) { return 6 * static_cast<int>(s.size()); });
  }
  static std::vector<DrawStep> only(const std::vector<DrawStep>& all, Op op) {
    std::vector<DrawStep> r;
    for (const auto& s : all)
      if (s.op == op) r.push_back(s);
    return r;
  }
  // The labels' texts: X labels are those whose top is below the plot area.
  static std::vector<std::string> labels(const std::vector<DrawStep>& all, bool xAxis) {
    std::vector<std::string> r;
    // Tells the axes apart by alignment: Y labels are RightMiddle, X labels are TopLeft or
    // TopCentre.
    for (const auto& s : only(all, Op::Label))
      if ((s.align != DrawStep::Align::RightMiddle) == xAxis) r.push_back(s.text);
    return r;
  }
  static std::size_t indexOf(const std::vector<DrawStep>& all, Op op) {
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].op == op) return i;
    // A step that is missing gets the index past the end, so it fails any check that wants it
    // before another step.
    return all.size();
  }
  // Takes the value by copy because fn needs something it may modify, which lets callers pass
  // temporaries.
  void setBound(WorkPoint& wp, Value v) { wp.fn(v); }

  ledcalc::testing::RecordingPlatform platform;
  Runtime rt{platform};
  PlotControl plot{"thresholdPlot", {10, 365, 305, 255}, FontId::F3};
  Value code;
  VarPoint cell;
  int redraws = 0;
};

const std::vector<std::string> kXLabels = {"1", "2", "3", "4",  "5",  "6",
                                           "7", "8", "9", "10", "11", "12"};
// Nine labels bound eight equal steps: 1024 / 8 = 128.
const std::vector<std::string> kYLabels = {"0",   "128", "256", "384", "512",
                                           "640", "768", "896", "1024"};

// Pixel places worked out by hand from column 30 + [(X − 1)·265/11] and
// row 10 + [230 − Y·230/1024].
TEST_F(PlotTest, DefaultCodesGiveDotsAtFormulaPlaces) {
  feedDefaults();
  const auto all = steps();
  const auto dots = only(all, Op::Dot);
  // Twelve codes and the leading 0. Fatal, since the places below index into this list.
  ASSERT_EQ(dots.size(), 13u);
  struct Place {
    int led, x, y;
  };
  const Place places[] = {
      {0, 6, 240},    // (0, 0) lies left of the plot area
      {1, 30, 217},   // 207.09 rounds to 207
      {6, 150, 102},  // 120.45 and 92.09
      {7, 175, 79},   // 144.55 and 69.18
      {12, 295, 10},  // 0.22 rounds to 0
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.led);
    // A dot is given by the corners of a box reaching 3 pixels either way from its place. LED 6
    // lies at x = 30 + 120 = 150, so its box runs from 147 to 153.
    const DrawStep& d = dots[static_cast<std::size_t>(p.led)];
    EXPECT_EQ(d.x1, p.x - 3);
    EXPECT_EQ(d.y1, p.y - 3);
    EXPECT_EQ(d.x2, p.x + 3);
    EXPECT_EQ(d.y2, p.y + 3);
    EXPECT_EQ(d.colour, (Rgb{0, 0, 255}));
  }

  const auto segments = only(all, Op::Segment);
  ASSERT_EQ(segments.size(), 12u);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    SCOPED_TRACE(i);
    // Adding 3 to a dot's corner gives back its centre, so segment i must join the centres of dots
    // i and i + 1: 12 segments for 13 points.
    EXPECT_EQ(segments[i].x1, dots[i].x1 + 3);
    EXPECT_EQ(segments[i].y1, dots[i].y1 + 3);
    EXPECT_EQ(segments[i].x2, dots[i + 1].x1 + 3);
    EXPECT_EQ(segments[i].y2, dots[i + 1].y1 + 3);
    EXPECT_EQ(segments[i].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(segments[i].width, 2);
  }
}

TEST_F(PlotTest, DrawingOrder) {
  feedDefaults();
  const auto all = steps();
  ASSERT_FALSE(all.empty());
  // The background covers the whole control and must come first, or it would paint over what was
  // drawn before it.
  EXPECT_EQ(all.front().op, Op::Fill);
  EXPECT_TRUE(all.front().useButtonFace);
  EXPECT_EQ(all.front().x2, 305);
  EXPECT_EQ(all.front().y2, 255);

  const auto clipOn = indexOf(all, Op::ClipOn);
  const auto firstSegment = indexOf(all, Op::Segment);
  const auto firstDot = indexOf(all, Op::Dot);
  const auto clipOff = indexOf(all, Op::ClipOff);
  EXPECT_LT(clipOn, firstSegment);
  EXPECT_LT(firstSegment, firstDot);  // dots over the line
  EXPECT_LT(firstDot, clipOff);
  // A dot drawn before the clip is set could spill outside the plot area.
  for (std::size_t i = 0; i < clipOn; ++i) EXPECT_NE(all[i].op, Op::Dot);
  EXPECT_EQ(all[clipOn].x1, 30);
  EXPECT_EQ(all[clipOn].y1, 10);
  EXPECT_EQ(all[clipOn].x2, 295);
  EXPECT_EQ(all[clipOn].y2, 240);

  const DrawStep& outline = all.back();
  EXPECT_EQ(outline.op, Op::Outline);
  EXPECT_EQ(outline.x1, 30);
  EXPECT_EQ(outline.y1, 10);
  EXPECT_EQ(outline.x2, 295);
  EXPECT_EQ(outline.y2, 240);
  EXPECT_EQ(outline.colour, (Rgb{0, 0, 0}));
  // The outline alone follows the end of clipping. This also catches a missing ClipOff, whose
  // index would be all.size() and would pass the comparison above.
  EXPECT_EQ(clipOff, all.size() - 2);
}

TEST_F(PlotTest, GridAndLabelsOfAnEmptyPlot) {
  const auto all = steps();
  EXPECT_EQ(labels(all, true), kXLabels);
  EXPECT_EQ(labels(all, false), kYLabels);
  EXPECT_TRUE(only(all, Op::Dot).empty());
  EXPECT_TRUE(only(all, Op::Segment).empty());

  std::vector<int> columns, rows;
  for (const auto& g : only(all, Op::GridLine)) {
    EXPECT_EQ(g.colour, (Rgb{192, 192, 192}));
    // Equal x at both ends marks a vertical line; the rest must be horizontal and span the whole
    // width of the area.
    if (g.x1 == g.x2) {
      EXPECT_EQ(g.y1, 10);
      EXPECT_EQ(g.y2, 240);
      columns.push_back(g.x1);
    } else {
      EXPECT_EQ(g.y1, g.y2);
      EXPECT_EQ(g.x1, 30);
      EXPECT_EQ(g.x2, 295);
      rows.push_back(g.y1);
    }
  }
  // Eleven steps of 265/11 = 24.09 pixels: the first lands on 54 and the last on the right edge,
  // 295. None is drawn at 30, where the outline runs.
  EXPECT_EQ(columns, (std::vector<int>{54, 78, 102, 126, 150, 175, 199, 223, 247, 271, 295}));
  // 182.5 and 67.5 go to the even rows; no line at the lower bound, the outline is there.
  EXPECT_EQ(rows, (std::vector<int>{211, 182, 154, 125, 96, 68, 39, 10}));

  const auto labelSteps = only(all, Op::Label);
  const DrawStep& first = labelSteps.front();
  EXPECT_EQ(first.align, DrawStep::Align::TopLeft);
  // The first X label starts 2 pixels left of the plot area and 1 below it, while the following
  // ones are centred under their grid lines.
  EXPECT_EQ(first.x1, 28);
  EXPECT_EQ(first.y1, 241);
  const DrawStep& second = labelSteps[1];
  EXPECT_EQ(second.align, DrawStep::Align::TopCentre);
  EXPECT_EQ(second.x1, 54);
  EXPECT_EQ(second.y1, 241);
  EXPECT_EQ(second.x2, 51);  // "2" is 6 pixels wide here
  // X labels are emitted before Y labels, so the first Y label sits at index 12.
  const DrawStep& yZero = labelSteps[kXLabels.size()];
  EXPECT_EQ(yZero.text, "0");
  EXPECT_EQ(yZero.align, DrawStep::Align::RightMiddle);
  EXPECT_EQ(yZero.x1, 26);
  EXPECT_EQ(yZero.y1, 240);
  // The text ends at 26, 4 pixels left of the area, and "0" is 6 wide, so it begins at 20.
  EXPECT_EQ(yZero.x2, 20);
  EXPECT_EQ(yZero.y2, 236);
}

TEST_F(PlotTest, VerticalRangeFromBounds) {
  struct Case {
    const char* name;
    std::vector<int> codes;  // fed when not empty
    std::optional<double> lower, upper;
    std::vector<std::string> yLabels;
  };
  // Labels divide the range into eight steps: from -128 to 1024 the step is 1152 / 8 = 144, giving
  // 16 after -128. With both bounds at 5 the range becomes 1 and the step 0.125, so 5.125 shows as
  // "5.12" and 5.375 as "5.38".
  const Case cases[] = {
      {"defaults with the leading 0", {102, 1023}, {}, {}, kYLabels},
      {"negative code lowers the automatic bound",
       {-128, 500},
       {},
       {},
       {"-128", "16", "160", "304", "448", "592", "736", "880", "1024"}},
      {"non-zero lower bound used as it is",
       {102},
       100.0,
       {},
       {"100", "215.5", "331", "446.5", "562", "677.5", "793", "908.5", "1024"}},
      {"labels rounded to two decimals, ties to even",
       {},
       {},
       1.0,
       {"0", "0.12", "0.25", "0.38", "0.5", "0.62", "0.75", "0.88", "1"}},
      {"zero range counts as 1",
       {},
       5.0,
       5.0,
       {"5", "5.12", "5.25", "5.38", "5.5", "5.62", "5.75", "5.88", "6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new plot for each case, so bounds set by one do not carry over to the next.
    PlotControl fresh{"thresholdPlot", {10, 365, 305, 255}, FontId::F3};
    link(rt, fresh.plotLine.y, cell);
    link(rt, fresh.plotPoints.y, cell);
    std::vector<int> all{0};
    if (!c.codes.empty()) {
      all.insert(all.end(), c.codes.begin(), c.codes.end());
      for (int v : all) {
        code = Value::integer(v);
        // Left empty on purpose: the point must get its Y from the linked cell and not from the
        // arriving value.
        Value arriving;
        fresh.plotPoints.add.fn(arriving);
        fresh.plotLine.add.fn(arriving);
      }
    }
    if (c.upper) setBound(fresh.setUpperY, Value::real(*c.upper));
    if (c.lower) setBound(fresh.setLowerY, Value::real(*c.lower));
    const auto all_steps = fresh.draw([](const std::string& s) { return 6 * int(s.size()); });
    EXPECT_EQ(labels(all_steps, false), c.yLabels);
    EXPECT_EQ(labels(all_steps, true), kXLabels);
  }
}

TEST_F(PlotTest, CodeAboveRangeIsDrawnAboveTheAreaInsideTheClip) {
  feed({102, 1100});
  const auto all = steps();
  const auto dots = only(all, Op::Dot);
  ASSERT_EQ(dots.size(), 3u);
  // 230 − 1100·230/1024 = −17.07
  EXPECT_EQ(dots[2].y1, -7 - 3);
  EXPECT_LT(indexOf(all, Op::ClipOn), indexOf(all, Op::Dot));
  EXPECT_EQ(labels(all, false), kYLabels);
}

TEST_F(PlotTest, EqualCodesGiveHorizontalLine) {
  feed(std::vector<int>(12, 500));
  const auto segments = only(steps(), Op::Segment);
  ASSERT_EQ(segments.size(), 12u);
  EXPECT_NE(segments[0].y1, segments[0].y2);  // up from the leading (0, 0)
  for (std::size_t i = 1; i < segments.size(); ++i) {
    SCOPED_TRACE(i);
    // 500 gives 230 - 112.30 = 117.70, rounded to 118 and moved down by 10.
    EXPECT_EQ(segments[i].y1, 128);  // 10 + [117.70]
    EXPECT_EQ(segments[i].y2, 128);
  }
  EXPECT_EQ(labels(steps(), false), kYLabels);
}

TEST_F(PlotTest, SmallControlDropsLabelsButKeepsGrid) {
  struct Case {
    const char* name;
    Rect rect;
    std::size_t gridLines;
  };
  // The margins take 40 pixels across and 25 down. A 140 by 100 control keeps an area of 100 by
  // 75, hence steps of 100/11 and 75/8 pixels; a 20 by 20 one has nothing left for a grid, yet its
  // outline is still drawn.
  const Case cases[] = {
      {"steps of 9.09 and 9.375 pixels", {0, 0, 140, 100}, 11 + 8},
      {"no plot area at all", {0, 0, 20, 20}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlotControl small{"thresholdPlot", c.rect, FontId::F3};
    const auto all = small.draw([](const std::string& s) { return 6 * int(s.size()); });
    EXPECT_TRUE(only(all, Op::Label).empty());
    EXPECT_EQ(only(all, Op::GridLine).size(), c.gridLines);
    EXPECT_EQ(all.back().op, Op::Outline);
  }
}

// ---- Series and bounds as work points -----------------------------------------------------------

TEST_F(PlotTest, AddStepsXAndRedrawsClearDoesNotRedraw) {
  feed({7, 9});
  const auto& pts = plot.plotPoints.points();
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_EQ(pts[0].x, 0.0);
  EXPECT_EQ(pts[1].x, 1.0);
  EXPECT_EQ(pts[2].x, 2.0);
  EXPECT_EQ(pts[2].y, 9.0);
  EXPECT_EQ(redraws, 6);

  Value none;
  plot.plotLine.clear.fn(none);
  EXPECT_TRUE(plot.plotLine.points().empty());
  EXPECT_EQ(plot.plotPoints.points().size(), 3u);
  // Still 6: clearing empties one series without a redraw and leaves the other as it was.
  EXPECT_EQ(redraws, 6);

  code = Value::text("4,25");  // taken as real by the text-to-real rule
  Value v;
  plot.plotLine.add.fn(v);
  ASSERT_EQ(plot.plotLine.points().size(), 1u);
  // X is counted anew after a clear, so the first point is back at 0.
  EXPECT_EQ(plot.plotLine.points()[0].x, 0.0);
  // The comma is not taken as a decimal point: "4,25" becomes 425, not 4.25.
  EXPECT_EQ(plot.plotLine.points()[0].y, 425.0);
}

// The bounds show as the Y axis' lowest and highest labels; the X axis keeps 1 to 12.
TEST_F(PlotTest, BoundsTakeTheValueAsRealAndRedraw) {
  // The bounds accept text and integers alike, and each setting causes one redraw.
  setBound(plot.setUpperY, Value::text("2048"));
  setBound(plot.setLowerY, Value::integer(-5));
  EXPECT_EQ(redraws, 2);
  std::vector<std::string> x, y;
  // No text measure is passed here, and the labels are still produced.
  for (const DrawStep& s : plot.draw(nullptr))
    if (s.op == DrawStep::Op::Label)
      (s.align == DrawStep::Align::RightMiddle ? y : x).push_back(s.text);
  ASSERT_FALSE(x.empty());
  ASSERT_FALSE(y.empty());
  EXPECT_EQ(x.front(), "1");
  EXPECT_EQ(x.back(), "12");
  EXPECT_EQ(y.front(), "-5");
  EXPECT_EQ(y.back(), "2048");
}

// With no link on y, add uses the value handed to it, in contrast to the fixture, where the linked
// cell wins.
TEST(PlotSeries, UnlinkedYTakesTheArrivingValue) {
  PlotControl plot{"thresholdPlot", {10, 365, 305, 255}, FontId::F3};
  Value v = Value::integer(300);
  plot.plotPoints.add.fn(v);
  ASSERT_EQ(plot.plotPoints.points().size(), 1u);
  EXPECT_EQ(plot.plotPoints.points()[0].y, 300.0);
}

// A style sheet's spelling of a palette colour: two lower-case digits each, red first.
TEST(Palette, CssColourSpellsEachChannelInTwoDigits) {
  struct Row {
    const char* name;
    Rgb colour;
    const char* css;
  };
  // The mixed row gives each channel a different value, so swapped channels would show, and its
  // red of 1 must be padded to "01".
  const Row rows[] = {
      {"the button face", palette::kButtonFace, "#f0f0f0"},
      {"black", {0, 0, 0}, "#000000"},
      {"each channel apart", {1, 0x2b, 0xc0}, "#012bc0"},
      {"white", {255, 255, 255}, "#ffffff"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(palette::cssColour(row.colour), row.css);
  }
}

}  // namespace
}  // namespace ledcalc::shell
