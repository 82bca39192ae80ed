// The threshold plot: two series of points and four bounds in, a list of drawing steps out. The
// window paints the steps; the geometry is decided here.
#pragma once

#include <string>
#include <vector>

#include "elements/points.h"
#include "shell/controls.h"
#include "shell/palette.h"

namespace ledcalc::shell {

struct PlotPoint {
  double x = 0.0;
  double y = 0.0;
};

// One series with an X step of 1: a point added with only its Y goes one right of the last one
// (the first at X 0).
class PlotSeries {
 public:
  explicit PlotSeries(class PlotControl& owner);
  WorkPoint add;    // pulls Y through y, appends, asks the plot to redraw
  WorkPoint clear;  // removes every point; does not redraw by itself
  DataPoint y;
  const std::vector<PlotPoint>& points() const { return points_; }

 private:
  PlotControl& owner_;
  std::vector<PlotPoint> points_;
};

// One drawing operation in control coordinates (pixels, origin at the control's top-left).
struct DrawStep {
  enum class Op {
    Fill,      // whole control with colour (button face: colour unset, useButtonFace)
    GridLine,  // dotted silver line x1,y1 -> x2,y2
    Label,     // text at x,y; align says which point of the text box x,y names
               // (x1,y1); x2,y2 is the box's top-left corner as measured by draw()
    ClipOn,    // restrict to the rectangle x1,y1 .. x2,y2
    ClipOff,
    Segment,  // solid line of the series colour and width
    Dot,      // filled circle, bounding box x1,y1 .. x2,y2
    Outline,  // the plot area's black 1-pixel rectangle x1,y1 .. x2,y2
  };
  enum class Align { TopLeft, TopCentre, RightMiddle };
  Op op = Op::Fill;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;  // labels, Windows-1251
  Align align = Align::TopLeft;
  Rgb colour;
  int width = 1;
  bool useButtonFace = false;
  friend bool operator==(const DrawStep&, const DrawStep&) = default;
};

class PlotControl : public Control {
 public:
  PlotControl(std::string name, Rect rect, FontId font);
  PlotSeries plotLine;    // attached first: red line, width 2
  PlotSeries plotPoints;  // attached second: blue dots, radius 3
  WorkPoint setLowerY;
  WorkPoint setUpperY;

  // The drawing of the current state. textWidth measures a label in the label font (pixels);
  // labelHeight is that font's height.
  std::vector<DrawStep> draw(const std::function<int(const std::string&)>& textWidth,
                             int labelHeight = 8) const;

  void redraw() const { notifyView(); }

 private:
  double xMin_ = 1.0, xMax_ = 12.0, yMin_ = 0.0, yMax_ = 1024.0;
};

}  // namespace ledcalc::shell
