#include "shell/plot.h"

#include <algorithm>
#include <cmath>

namespace ledcalc::shell {

namespace {

// Plot-area margins and divisions.
constexpr int kLeft = 30;
constexpr int kRight = 10;
constexpr int kTop = 10;
constexpr int kBottom = 15;
constexpr int kXDivisions = 11;
constexpr int kYDivisions = 8;
// The X labels' top sits one pixel below the plot area; the Y labels end 4 pixels left of it.
constexpr int kXLabelGap = 1;
constexpr int kFirstXLabelLeft = 28;
constexpr int kYLabelRight = 26;
// Labels are drawn only when the grid step leaves room for them.
constexpr double kMinXLabelStep = 10.0;
constexpr double kMinYLabelStep = 12.0;
constexpr int kDotRadius = 3;
constexpr int kLineWidth = 2;

// Every pixel position here, grid lines included, is rounded to the nearest integer with ties to
// the even neighbour (std::nearbyint in the default rounding mode), so a horizontal grid line at
// 182.5 lies on row 182. Far-off points are clamped first; they are clipped anyway.
int pixel(double v) {
  constexpr double kFar = 1 << 28;
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(v, -kFar, kFar)));
}

// Rounded to two decimals, then written by the real-to-text rule.
std::string labelText(double v) {
  return rules::realToText(rules::div(std::nearbyint(rules::mul(v, 100.0)), 100.0));
}

DrawStep step(DrawStep::Op op, int x1, int y1, int x2, int y2, Rgb colour = {}) {
  DrawStep s;
  s.op = op;
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  s.colour = colour;
  return s;
}

}  // namespace

PlotSeries::PlotSeries(PlotControl& owner) : owner_(owner) {
  add.fn = [this](Value& v) {
    const double yv = read::real(y, 0.0, v);
    const double xv = points_.empty() ? 0.0 : rules::add(points_.back().x, 1.0);
    points_.push_back({xv, yv});
    owner_.redraw();
  };
  clear.fn = [this](Value&) { points_.clear(); };
}

PlotControl::PlotControl(std::string name, Rect rect, FontId font)
    : Control(std::move(name), ControlKind::Plot, rect, font), plotLine(*this), plotPoints(*this) {
  setLowerY.fn = [this](Value& v) {
    yMin_ = v.toReal();
    redraw();
  };
  setUpperY.fn = [this](Value& v) {
    yMax_ = v.toReal();
    redraw();
  };
}

std::vector<DrawStep> PlotControl::draw(const std::function<int(const std::string&)>& textWidth,
                                        int labelHeight) const {
  std::vector<DrawStep> steps;
  const Rect r = rect();
  {
    DrawStep fill = step(DrawStep::Op::Fill, 0, 0, r.width, r.height);
    fill.useButtonFace = true;
    steps.push_back(fill);
  }
  const int w = r.width - kLeft - kRight;
  const int h = r.height - kTop - kBottom;

  // A lower bound of exactly 0 follows the lowest point of all series that hold points.
  double yMin = yMin_;
  if (yMin == 0.0) {
    bool any = false;
    for (const PlotSeries* s : {&plotLine, &plotPoints}) {
      for (const PlotPoint& p : s->points()) {
        yMin = any ? std::min(yMin, p.y) : p.y;
        any = true;
      }
    }
  }
  double xRange = rules::sub(xMax_, xMin_);
  double yRange = rules::sub(yMax_, yMin);
  if (xRange == 0.0) xRange = 1.0;
  if (yRange == 0.0) yRange = 1.0;

  // The anchor x1,y1 is the point align names; x2,y2 the text box's top-left corner.
  auto label = [&](double value, DrawStep::Align align, double x, double y) {
    DrawStep s;
    s.op = DrawStep::Op::Label;
    s.text = labelText(value);
    s.align = align;
    s.colour = palette::kPlotText;
    s.x1 = pixel(x);
    s.y1 = pixel(y);
    const double tw = textWidth ? textWidth(s.text) : 0;
    switch (align) {
      case DrawStep::Align::TopLeft:
        s.x2 = s.x1;
        s.y2 = s.y1;
        break;
      case DrawStep::Align::TopCentre:
        s.x2 = pixel(x - tw / 2.0);
        s.y2 = s.y1;
        break;
      case DrawStep::Align::RightMiddle:
        s.x2 = pixel(x - tw);
        s.y2 = pixel(y - labelHeight / 2.0);
        break;
    }
    steps.push_back(s);
  };

  // Vertical grid and X labels.
  const double dx = std::max(static_cast<double>(w) / kXDivisions, 1.0);
  const int labelTop = kTop + h + kXLabelGap;
  if (dx > kMinXLabelStep) {
    label(xMin_, DrawStep::Align::TopLeft, kFirstXLabelLeft, labelTop);
  }
  for (int k = 1;; ++k) {
    const double x = kLeft + k * dx;
    if (!(x < kLeft + w + 1)) break;
    steps.push_back(
        step(DrawStep::Op::GridLine, pixel(x), kTop, pixel(x), kTop + h, palette::kPlotGrid));
    if (dx > kMinXLabelStep) {
      const double v = rules::add(xMin_, rules::div(rules::mul(k, xRange), kXDivisions));
      label(v, DrawStep::Align::TopCentre, x, labelTop);
    }
  }

  // Horizontal grid and Y labels; the line at the lower bound is the outline's edge.
  const double dy = std::max(static_cast<double>(h) / kYDivisions, 1.0);
  for (int k = 0;; ++k) {
    const double y = (kTop + h) - k * dy;
    if (!(y > kTop - 1)) break;
    const double v = rules::add(yMin, rules::div(rules::mul(k, yRange), kYDivisions));
    if (v != yMin) {
      steps.push_back(
          step(DrawStep::Op::GridLine, kLeft, pixel(y), kLeft + w, pixel(y), palette::kPlotGrid));
    }
    if (dy > kMinYLabelStep) label(v, DrawStep::Align::RightMiddle, kYLabelRight, y);
  }

  steps.push_back(step(DrawStep::Op::ClipOn, kLeft, kTop, kLeft + w, kTop + h));
  auto column = [&](double x) {
    return kLeft + pixel(rules::div(rules::mul(rules::sub(x, xMin_), w), xRange));
  };
  auto row = [&](double y) {
    return kTop + pixel(rules::sub(h, rules::div(rules::mul(rules::sub(y, yMin), h), yRange)));
  };
  const auto& line = plotLine.points();
  for (std::size_t i = 1; i < line.size(); ++i) {
    DrawStep s = step(DrawStep::Op::Segment, column(line[i - 1].x), row(line[i - 1].y),
                      column(line[i].x), row(line[i].y), palette::kPlotLine);
    s.width = kLineWidth;
    steps.push_back(s);
  }
  for (const PlotPoint& p : plotPoints.points()) {
    const int cx = column(p.x);
    const int cy = row(p.y);
    steps.push_back(step(DrawStep::Op::Dot, cx - kDotRadius, cy - kDotRadius, cx + kDotRadius,
                         cy + kDotRadius, palette::kPlotDots));
  }
  steps.push_back(step(DrawStep::Op::ClipOff, 0, 0, 0, 0));
  steps.push_back(
      step(DrawStep::Op::Outline, kLeft, kTop, kLeft + w, kTop + h, palette::kPlotText));
  return steps;
}

}  // namespace ledcalc::shell
