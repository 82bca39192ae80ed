// In: the main scheme after its calculation, the open configuration's file name and, when asked,
// a date line. Out: the design report, one self-contained HTML5 document (UTF-8, no script, no
// outside resource, the plot as inline SVG, a print style sheet for one A4 page) in the language
// the user reads now; the same bytes for every front end given the same state.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/main_form.h"

namespace ledcalc::front {

struct ReportInfo {
  // The configuration file's name as the front end knows it (UTF-8; a path is cut to its last
  // part); empty while no file is open.
  std::string fileName;
  // Printed as given (UTF-8); none keeps the report free of time stamps.
  std::optional<std::string> date;
};

inline constexpr std::string_view kReportDefaultName = "ledcalc-report.html";

std::string reportHtml(shell::MainForm& form, const ReportInfo& info);

// The last part of a path, by either slash: the name a report shows.
std::string_view reportName(std::string_view path);

// The report's inline SVG, empty when there is none.
std::string_view reportSvg(std::string_view html);
// The same report for a layout engine without SVG: the SVG replaced by an image named
// imageName, width by height in the engine's units.
std::string reportWithImage(std::string_view html, std::string_view imageName, int width,
                            int height);

// The plot's size in the report, millimetres, for an image drawn from the SVG.
inline constexpr double kReportPlotWidthMm = 80.0;

}  // namespace ledcalc::front
