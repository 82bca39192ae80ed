// In: the main scheme after its calculation, the open configuration's file name and, when asked,
// a date line. Out: the design report's model (its sections in page order, each a heading and
// blocks of text, tables, lists, preformatted lines and the plot's drawing steps) in the language
// the user reads now, and that model written as one self-contained HTML5 document (UTF-8, no
// script, no outside resource, the plot as inline SVG, a print style sheet for one A4 page); the
// same bytes for every front end given the same state. The window's PDF is painted from the same
// model.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shell/main_form.h"
#include "shell/plot.h"
#include "text/texts.h"

namespace ledcalc::front {

struct ReportInfo {
  // The configuration file's name as the front end knows it (UTF-8; a path is cut to its last
  // part); empty while no file is open.
  std::string fileName;
  // Printed as given (UTF-8); none keeps the report free of time stamps.
  std::optional<std::string> date;
};

inline constexpr std::string_view kReportDefaultName = "ledcalc-report.html";

// Every text in the model is UTF-8 as the reader sees it (no markup, no escapes).
enum class ReportTone { Plain, Flag };
struct ReportParagraph {
  std::string text;
  ReportTone tone = ReportTone::Plain;
};
// KeyValue: each row a heading cell and a number; Columns: a heading row, then rows of numbers.
enum class ReportTableForm { KeyValue, Columns };
struct ReportRow {
  std::vector<std::string> cells;
  bool marked = false;  // a row the tolerance panel marks
};
struct ReportTable {
  ReportTableForm form = ReportTableForm::KeyValue;
  std::vector<std::string> headings;  // Columns only
  std::vector<ReportRow> rows;
};
struct ReportList {
  std::vector<std::string> items;
};
struct ReportLines {
  std::vector<std::string> lines;  // monospaced, one per line
};
// The plot as the plot model draws it without font metrics (labels placed by their anchors),
// in the control's pixels.
struct ReportPlot {
  int width = 0;
  int height = 0;
  std::vector<shell::DrawStep> steps;
};
using ReportBlock = std::variant<ReportParagraph, ReportTable, ReportList, ReportLines, ReportPlot>;

// Beside: the sections marked Left stand in a column left of those marked Right; the page goes
// on below the taller column.
enum class ReportColumn { Whole, Left, Right };
struct ReportSection {
  std::string heading;
  ReportColumn column = ReportColumn::Whole;
  std::vector<ReportBlock> blocks;
};

// "label: value" on the line under the title; the configuration's name comes first, in bold.
struct ReportFact {
  std::string label;
  std::string value;
};

struct ReportModel {
  text::Language language = text::Language::Russian;
  std::string title;
  ReportFact configuration;
  std::vector<ReportFact> facts;  // the program, then the date when asked
  std::vector<ReportSection> sections;
};

ReportModel reportModel(shell::MainForm& form, const ReportInfo& info);
std::string reportHtml(const ReportModel& model);
std::string reportHtml(shell::MainForm& form, const ReportInfo& info);

// The last part of a path, by either slash: the name a report shows.
std::string_view reportName(std::string_view path);

// Text from outside (a file name, a date given on a command line) as the report shows it: valid
// UTF-8, each ill-formed sequence one U+FFFD as a WHATWG decoder (a browser, node) reads it, and
// no control characters. Preformatted lines keep their tabs.
enum class ReportTabs { Drop, Keep };
std::string reportText(std::string_view bytes, ReportTabs tabs = ReportTabs::Drop);

// The report's inline SVG, empty when there is none.
std::string_view reportSvg(std::string_view html);

// The plot's size in the report, millimetres.
inline constexpr double kReportPlotWidthMm = 80.0;

}  // namespace ledcalc::front
