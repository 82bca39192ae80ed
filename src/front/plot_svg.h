// In: the plot's drawing steps. Out: the same drawing as an SVG element (UTF-8), sized in the
// control's pixels; the labels are anchored by the SVG text itself, so no front end's font
// metrics enter it and every front end gets the same bytes.
#pragma once

#include <string>
#include <vector>

#include "shell/plot.h"

namespace ledcalc::front {

// The label font's line height the drawing is laid out for (the window's plot label height).
inline constexpr int kPlotSvgLabelHeight = 8;
// The face a fill of the button face gets: the palette's, as the window's style has it.
inline constexpr shell::Rgb kPlotSvgButtonFace = shell::palette::kButtonFace;

// Three groups in drawing order: "plotBack" (face, grid, labels), "plotSeries" (the line and dots,
// clipped to the plot area) and "plotFront" (the area's outline), so a renderer without clip
// paths can clip the series itself.
std::string plotSvg(const shell::PlotControl& plot);
// The same from steps drawn without font metrics at kPlotSvgLabelHeight, width by height pixels.
std::string plotSvg(const std::vector<shell::DrawStep>& steps, int width, int height);
// The steps plotSvg draws for plot.
std::vector<shell::DrawStep> plotSvgSteps(const shell::PlotControl& plot);

// Text with '&', '<', '>' and both quotes written as character references (UTF-8 in and out).
std::string htmlEscaped(std::string_view utf8);

}  // namespace ledcalc::front
