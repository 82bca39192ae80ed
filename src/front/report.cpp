// The report's sections, in page order: heading, inputs and tolerances beside the plot, the LED
// table, the warnings, then the firmware texts. Every number is the text the window shows or
// ledcalc-cli prints for the same state; every word is the catalogue's. The model is built once
// here and written as HTML here; the window paints the same model into a PDF.
#include "front/report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "design/bands.h"
#include "elements/cp1251.h"
#include "front/about.h"
#include "front/plot_svg.h"
#include "front/tolerance_panel.h"
#include "hexrecord/record.h"
#include "shell/config_format.h"
#include "shell/configuration.h"
#include "shell/firmware_config.h"
#include "shell/switching_voltage.h"
#include "text/texts.h"

namespace ledcalc::front {

namespace {

using text::Text;

std::string word(Text id) {
  return std::string(text::utf8(id));
}

// A Windows-1251 text of the core as the reader sees it.
std::string shown(std::string_view cp1251Text) {
  return reportText(utf8FromCp1251(cp1251Text));
}

std::string escaped(std::string_view utf8) {
  return htmlEscaped(utf8);
}

// The height estimate further down repeats sizes from this sheet as constants: the page margins,
// the font sizes, the cell padding and the plot's height. Change both together, or the print zoom
// is worked out for a different layout.
constexpr std::string_view kStyle = R"(@page { size: A4; margin: 12mm 14mm; }
body { font-family: Arial, 'Liberation Sans', sans-serif; font-size: 9pt; color: #000; margin: 0; }
h1 { font-size: 13pt; margin: 0 0 1mm; }
h2 { font-size: 9.5pt; margin: 2.5mm 0 1mm; }
p { margin: 0 0 1mm; }
table { border-collapse: collapse; }
th, td { border: 1px solid #999; padding: 0.3mm 1.5mm; }
th { background: #eee; text-align: left; font-weight: bold; }
td.n { text-align: right; }
tr.marked td { background: #fde2e2; }
table.layout, table.layout > tbody > tr > td { border: none; padding: 0; vertical-align: top; }
table.layout > tbody > tr > td.gap { width: 6mm; }
svg.plot { width: 80mm; height: 66.9mm; }
pre { font-family: 'Liberation Mono', 'Courier New', monospace; font-size: 8pt; margin: 0; }
ul { margin: 0; padding-left: 5mm; }
.flag { color: #b00000; font-weight: bold; }
@media screen { body { max-width: 182mm; margin: 8mm auto; } }
)";

ReportTable inputsTable(shell::MainForm& form) {
  const auto& combo = form.filterCombo();
  const int item = combo.selected();
  // The selected item can be negative or past the list; the report then shows an empty filter
  // instead of indexing outside the items.
  const std::string filter = item >= 0 && static_cast<std::size_t>(item) < combo.items().size()
                                 ? shown(combo.items()[static_cast<std::size_t>(item)])
                                 : std::string();
  return {ReportTableForm::KeyValue,
          {},
          {{{word(Text::ReportRUpper), shown(form.rUpperField().text())}},
           {{word(Text::ReportRLower), shown(form.rLowerField().text())}},
           {{word(Text::ReportVref), shown(form.vrefField().text())}},
           {{word(Text::ReportFilter), filter}},
           {{word(Text::ReportPeakTime), shown(form.peakTimeField().text())}}}};
}

ReportTable tolerancesTable(const PanelView& panel) {
  ReportTable t;
  for (const PanelSetting& s : panel.settings) t.rows.push_back({{shown(s.label), shown(s.text)}});
  return t;
}

// Threshold, Uadc, code as the fields show them; the switching voltage as --print actual; the
// band's ends as --print bands.
ReportTable ledTable(shell::MainForm& form, const PanelView& panel) {
  // The headings and the cells below are matched by position alone, so a column has to be added or
  // moved in both. The panel's column 2 is left out in both places.
  ReportTable t{ReportTableForm::Columns,
                {shown(panel.headings[0]), word(Text::ReportThreshold), word(Text::ReportUadc),
                 shown(panel.headings[1]), word(Text::ReportSwitching), shown(panel.headings[3]),
                 shown(panel.headings[4])},
                {}};
  for (int led = 1; led <= kLeds; ++led) {
    // LEDs count from 1 and the panel's rows from 0: LED 1 reads row 0.
    const PanelRow& r = panel.rows[static_cast<std::size_t>(led - 1)];
    t.rows.push_back(
        {{shown(r.cells[0]), shown(form.uinField(led).text()), shown(form.uadcField(led).text()),
          shown(r.cells[1]), shell::voltsText(shell::switchingVoltage(form, led)),
          shown(r.cells[3]), shown(r.cells[4])},
         r.marked});
  }
  return t;
}

// Which way the Uadc frame's Uadc leaves the ADC's range: above Vref, below 0, or both.
struct OutOfRange {
  bool above = false;
  bool below = false;
};

OutOfRange outOfRange(shell::MainForm& form, double vref) {
  OutOfRange r;
  for (int led = 1; led <= kLeds; ++led) {
    const auto uadc = design::fieldNumber(form.uadcField(led).text());
    if (!uadc) continue;
    r.below = r.below || *uadc < 0;
    r.above = r.above || *uadc > vref;
  }
  // A frame whose cause is not in the fields is the one above Vref, the frame's first meaning.
  if (!r.below) r.above = true;
  return r;
}

std::vector<ReportBlock> warningBlocks(shell::MainForm& form, const PanelView& panel) {
  const shell::InForce inForce = form.inForce();
  const shell::ConfigurationFlags& f = inForce.flags;
  // Asked only when the flag is set: outOfRange reports at least one direction whatever the fields
  // hold, so calling it for codes in range would put a false warning on the page.
  const OutOfRange range =
      f.codesOutOfRange ? outOfRange(form, inForce.divider.vref) : OutOfRange{};
  const std::array<std::pair<bool, Text>, 5> kFlags = {{
      {f.vrefRefused, Text::ReportVrefRefused},
      {range.above, Text::ReportCodesOutOfRange},
      {range.below, Text::ReportCodesBelowZero},
      {f.peakTimeRefused, Text::ReportPeakTimeRefused},
      {f.calculationError, Text::ReportCalculationError},
  }};
  std::vector<ReportBlock> blocks;
  for (const auto& [on, id] : kFlags)
    if (on) blocks.emplace_back(ReportParagraph{word(id), ReportTone::Flag});
  // Kept out of the table of flags because its text has to name the field, which the flag carries
  // as an index.
  if (f.incompleteField) {
    const std::string name = shell::fieldLabel(*f.incompleteField);
    blocks.emplace_back(
        ReportParagraph{text::filled(Text::ReportIncomplete, {name}), ReportTone::Flag});
  }
  // Without warnings the panel's first line stands in their place, so the section is never empty.
  // This relies on panel.lines holding at least one line in that case.
  if (panel.warnings.empty()) {
    blocks.emplace_back(ReportParagraph{shown(panel.lines.front())});
  } else {
    ReportList list;
    for (const PanelWarning& w : panel.warnings) list.items.push_back(shown(w.text));
    blocks.emplace_back(std::move(list));
  }
  return blocks;
}

// Each element becomes one line of the block. Tabs are kept for the layout of the text, while
// reportText drops line breaks, so the caller must have split the text into lines already.
ReportLines preformatted(const std::vector<std::string>& cp1251Lines) {
  ReportLines block;
  for (const std::string& line : cp1251Lines)
    block.lines.push_back(reportText(utf8FromCp1251(line), ReportTabs::Keep));
  return block;
}

// Sixteen bytes to a line, built from the configuration in force. When that yields no EEPROM
// image, the block shows the text of the form's dump line field instead.
ReportLines eepromDump(shell::MainForm& form) {
  const auto eeprom = form.inForce().eeprom();
  if (!eeprom) return preformatted({form.dumpLineField().text()});
  ReportLines block;
  for (std::size_t i = 0; i < eeprom->size(); ++i) {
    // Byte 0 opens the first line and byte 16 the second. This has to come before back(), which
    // needs a line to exist. The space is put before a byte, not after it, so no line ends in one.
    if (i % 16 == 0) block.lines.emplace_back();
    std::string& line = block.lines.back();
    if (i % 16 != 0) line += ' ';
    hexrecord::appendHex(line, (*eeprom)[i], 2);
  }
  return block;
}

// HTML of the blocks and sections.

std::string cell(std::string_view tag, const std::string& content, std::string_view cls = {}) {
  // The content goes in as it is, so that markup can be nested; callers escape plain text before
  // passing it.
  std::string c = "<" + std::string(tag);
  if (!cls.empty()) c += " class=\"" + std::string(cls) + "\"";
  return c + ">" + content + "</" + std::string(tag) + ">";
}

std::string html(const ReportParagraph& p) {
  return cell("p", escaped(p.text), p.tone == ReportTone::Flag ? "flag" : "") + "\n";
}

std::string html(const ReportTable& t) {
  std::string h = "<table>\n";
  if (t.form == ReportTableForm::Columns) {
    h += "<tr>";
    for (const std::string& heading : t.headings) h += cell("th", escaped(heading));
    h += "</tr>\n";
  }
  for (const ReportRow& r : t.rows) {
    h += r.marked ? "<tr class=\"marked\">" : "<tr>";
    for (std::size_t i = 0; i < r.cells.size(); ++i) {
      // In a KeyValue table the first cell of a row is its label and becomes a heading cell; the
      // other cells, like those of a Columns table, are right-aligned.
      const bool key = t.form == ReportTableForm::KeyValue && i == 0;
      h += key ? cell("th", escaped(r.cells[i])) : cell("td", escaped(r.cells[i]), "n");
    }
    h += "</tr>\n";
  }
  return h + "</table>\n";
}

std::string html(const ReportList& l) {
  std::string h = "<ul>\n";
  for (const std::string& item : l.items) h += cell("li", escaped(item)) + "\n";
  return h + "</ul>\n";
}

std::string html(const ReportLines& l) {
  std::string h = "<pre>";
  for (std::size_t i = 0; i < l.lines.size(); ++i) h += (i ? "\n" : "") + escaped(l.lines[i]);
  return h + "</pre>\n";
}

std::string html(const ReportPlot& p) {
  return plotSvg(p.steps, p.width, p.height) + "\n";
}

std::string html(const ReportSection& s) {
  std::string h = cell("h2", escaped(s.heading)) + "\n";
  // The visitor picks the html overload by the block's type. A new kind of block needs an html
  // overload above this function and a heightMm overload above its counterpart, or the visits do
  // not compile.
  for (const ReportBlock& b : s.blocks) h += std::visit([](const auto& x) { return html(x); }, b);
  return h;
}

// The printed page's height, estimated from the style sheet's sizes with room to spare (every
// character as wide as a wide one, margins not collapsed), so that a page scaled by the
// estimate never runs onto a second sheet. Millimetres.
constexpr double kPrintableHeightMm = 297 - 2 * 12;
// 182 mm, from the same side margins as the @page rule; the screen style's max-width is the same
// figure.
constexpr double kPrintableWidthMm = 210 - 2 * 14;
constexpr double kBodyLineMm = 3.66;   // 9pt, normal line height
constexpr double kLinesLineMm = 3.22;  // the monospaced 8pt
// 3.66 for the line, twice 0.3 of padding and about 0.27 for a one-pixel border.
constexpr double kCellRowMm = 4.53;    // a body line, the padding and a border
constexpr double kHeadingMm = 7.4;     // 9.5pt and its margins
constexpr double kTitleMm = 6.3;       // 13pt and its margin
constexpr double kParagraphBelowMm = 1;
constexpr double kWideCharacterMm = 1.9;  // 9pt, wider than the average letter
constexpr double kPlotHeightMm = 66.9;
constexpr double kListIndentMm = 5;
constexpr double kSpareFactor = 1.03;
// Below this the page would not be read: a report that still runs over takes a second sheet.
constexpr double kSmallestZoom = 0.25;

// Counts characters, not bytes, by passing over UTF-8 continuation bytes (10xxxxxx). At 1.9 mm
// each, 100 characters need 190 mm, which is two lines on a width of 182. An empty text still
// takes one line.
double wrappedLines(std::string_view utf8, double widthMm) {
  std::size_t characters = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++characters;
  const double lines = std::ceil(static_cast<double>(characters) * kWideCharacterMm / widthMm);
  return std::max(1.0, lines);
}

double heightMm(const ReportParagraph& p) {
  return wrappedLines(p.text, kPrintableWidthMm) * kBodyLineMm + kParagraphBelowMm;
}
double heightMm(const ReportTable& t) {
  // Each row counts as one line high, so text wrapping inside a cell is not part of the estimate;
  // a Columns table has its heading row on top.
  return static_cast<double>(t.rows.size() + (t.form == ReportTableForm::Columns ? 1 : 0)) *
         kCellRowMm;
}
double heightMm(const ReportList& l) {
  double h = 0;
  for (const std::string& item : l.items)
    h += wrappedLines(item, kPrintableWidthMm - kListIndentMm) * kBodyLineMm;
  return h;
}
double heightMm(const ReportLines& l) {
  return static_cast<double>(l.lines.size()) * kLinesLineMm;
}
double heightMm(const ReportPlot&) {
  return kPlotHeightMm;
}
double heightMm(const ReportSection& s) {
  double h = kHeadingMm;
  for (const ReportBlock& b : s.blocks)
    h += std::visit([](const auto& x) { return heightMm(x); }, b);
  return h;
}

double printedHeightMm(const ReportModel& m) {
  // Rebuilds the line under the title with the separators reportHtml writes, without the markup,
  // so that its wrapping is estimated from the same text.
  std::string about = m.configuration.label + ": " + m.configuration.value;
  for (const ReportFact& f : m.facts) about += "; " + f.label + ": " + f.value;
  double h = kTitleMm + wrappedLines(about, kPrintableWidthMm) * kBodyLineMm + kParagraphBelowMm;
  double left = 0, right = 0;
  for (const ReportSection& s : m.sections) {
    if (s.column == ReportColumn::Whole) h += heightMm(s);
    if (s.column == ReportColumn::Left) left += heightMm(s);
    if (s.column == ReportColumn::Right) right += heightMm(s);
  }
  // Whole sections stack up, while the Left and Right ones stand side by side, so only the taller
  // column adds to the height: 40 mm beside 75 mm counts as 75.
  return (h + std::max(left, right)) * kSpareFactor;
}

// The print style's zoom for a report the page would not hold (many warnings), else nothing;
// rounded down, so the page holds it.
std::string printZoom(const ReportModel& m) {
  const double needed = printedHeightMm(m);
  if (needed <= kPrintableHeightMm) return {};
  // An estimate of 312 mm gives 273 / 312 = 0.875, written "0.875"; one of 1500 mm would give
  // 0.182 and is held at 0.250. The value stays below 1000 because a report that fits has returned
  // already, so three digits are enough.
  const int thousandths = std::max(static_cast<int>(kSmallestZoom * 1000),
                                   static_cast<int>(kPrintableHeightMm / needed * 1000));
  char zoom[8];
  std::snprintf(zoom, sizeof zoom, "0.%03d", thousandths);
  return "@media print { body { zoom: " + std::string(zoom) + "; } }\n";
}

std::string fact(const ReportFact& f) {
  return escaped(f.label) + ": " + escaped(f.value);
}

}  // namespace

// Decodes the bytes as UTF-8 and encodes them again, so the result is valid UTF-8 whatever comes
// in. Malformed sequences turn into U+FFFD and control characters disappear.
std::string reportText(std::string_view bytes, ReportTabs tabs) {
  std::string out;
  out.reserve(bytes.size());
  const auto put = [&](char32_t c) {
    // Covers the controls below the space, line breaks included, as well as DEL and U+0080 to
    // U+009F. A tab passes only when the caller asks to keep tabs.
    const bool control = c < 0x20 || (c >= 0x7f && c < 0xa0);
    if (control && !(c == U'\t' && tabs == ReportTabs::Keep)) return;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // U+0416, for example, becomes 0xd0 0x96: the upper bits 0x10 go into the lead byte and the
      // low six, 0x16, into the continuation byte.
      out += static_cast<char>(0xc0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xe0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      out += static_cast<char>(0xf0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  };
  // The WHATWG decoder: a byte that cannot go on a sequence ends it with one U+FFFD and is read
  // again as the start of the next.
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<std::uint8_t>(bytes[i++]);
    if (b < 0x80) {
      put(b);
      continue;
    }
    int needed = 0;
    char32_t c = 0;
    // The range allowed for the next byte. Some lead bytes narrow it for the first continuation
    // byte: after 0xe0 and 0xf0 to refuse overlong forms, after 0xed to refuse surrogates, after
    // 0xf4 to refuse values above U+10FFFF.
    std::uint8_t lower = 0x80, upper = 0xbf;
    // 0xc0 and 0xc1 are left out because they could only start overlong forms of ASCII; they fall
    // to the last branch, as stray continuation bytes do.
    if (b >= 0xc2 && b <= 0xdf) {
      needed = 1;
      c = b & 0x1f;
    } else if (b >= 0xe0 && b <= 0xef) {
      needed = 2;
      c = b & 0x0f;
      if (b == 0xe0) lower = 0xa0;
      if (b == 0xed) upper = 0x9f;
    } else if (b >= 0xf0 && b <= 0xf4) {
      needed = 3;
      c = b & 0x07;
      if (b == 0xf0) lower = 0x90;
      if (b == 0xf4) upper = 0x8f;
    } else {
      put(0xfffd);
      continue;
    }
    bool whole = true;
    for (int k = 0; k < needed; ++k) {
      // The byte is only looked at here, and i moves on once it fits. Thus e2 82 41 gives one
      // U+FFFD and then "A", where consuming the 41 would lose the letter.
      const auto next = i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0;
      if (i >= bytes.size() || next < lower || next > upper) {
        whole = false;
        break;
      }
      c = (c << 6) | (next & 0x3f);
      ++i;
      // The narrowed range holds for the first continuation byte only; later ones may be anything
      // from 0x80 to 0xbf.
      lower = 0x80;
      upper = 0xbf;
    }
    put(whole ? c : 0xfffd);
  }
  return out;
}

ReportModel reportModel(shell::MainForm& form, const ReportInfo& info) {
  // Taken once, so the tolerances, the LED table and the warnings all describe the same state of
  // the panel.
  const PanelView panel = panelView(form);
  // The directory is cut off first and the name cleaned after. A name left empty by either step is
  // shown as the catalogue's word for an unnamed configuration.
  const std::string name = reportText(reportName(info.fileName));
  ReportModel m;
  m.language = text::language();
  m.title = word(Text::ReportTitle);
  m.configuration = {word(Text::ReportConfiguration),
                     name.empty() ? word(Text::ReportUnnamed) : name};
  m.facts.push_back({word(Text::ReportVersion), "ledcalc " + std::string(programVersion())});
  if (info.date) m.facts.push_back({word(Text::ReportDate), reportText(*info.date)});

  // The plot's size and its steps are copied into the model, so writing the HTML needs no form.
  // The order of the sections below is their order on the page.
  const shell::PlotControl& plot = form.thresholdPlot();
  m.sections.push_back({word(Text::ReportInputs), ReportColumn::Left, {inputsTable(form)}});
  m.sections.push_back(
      {word(Text::ReportTolerances), ReportColumn::Left, {tolerancesTable(panel)}});
  m.sections.push_back({word(Text::ReportPlot),
                        ReportColumn::Right,
                        {ReportPlot{plot.rect().width, plot.rect().height, plotSvgSteps(plot)}}});
  m.sections.push_back({word(Text::ReportLeds), ReportColumn::Whole, {ledTable(form, panel)}});
  m.sections.push_back(
      {word(Text::ReportWarnings), ReportColumn::Whole, warningBlocks(form, panel)});
  m.sections.push_back({word(Text::ReportEeprom), ReportColumn::Whole, {eepromDump(form)}});
  m.sections.push_back(
      {word(Text::ReportHex), ReportColumn::Whole, {preformatted(form.hexLines().lines())}});
  m.sections.push_back({word(Text::ReportSource),
                        ReportColumn::Whole,
                        {preformatted(shell::MemoControl::linesOf(form.sourceMemo().text()))}});
  return m;
}

// Works from the model alone. The model holds plain text, and escaping happens here and in the
// html overloads, so text escaped earlier would show its references to the reader.
std::string reportHtml(const ReportModel& m) {
  const std::string shownName = escaped(m.configuration.value);
  std::string h = "<!DOCTYPE html>\n<html lang=\"";
  h += m.language == text::Language::English ? "en" : "ru";
  h += "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escaped(m.title) + ": " + shownName +
       "</title>\n<style>\n" + std::string(kStyle) + printZoom(m) + "</style>\n</head>\n<body>\n";
  h += cell("h1", escaped(m.title)) + "\n";
  std::string about = escaped(m.configuration.label) + ": <b>" + shownName + "</b>";
  for (const ReportFact& f : m.facts) about += "; " + fact(f);
  h += cell("p", about) + "\n";

  // The Left sections beside the Right ones, in a layout table a print engine keeps together.
  std::string left, right;
  // Both columns are collected before anything is placed: the layout table is written whole at the
  // first Left or Right section, when the main loop has not yet reached the others.
  for (const ReportSection& s : m.sections) {
    if (s.column == ReportColumn::Left) left += html(s);
    if (s.column == ReportColumn::Right) right += html(s);
  }
  bool besideWritten = false;
  for (const ReportSection& s : m.sections) {
    if (s.column == ReportColumn::Whole) {
      // A Whole section is written at its own place in the list, so one standing between two Left
      // sections would come after the layout table, which already holds both.
      h += html(s);
    } else if (!besideWritten) {
      h += "<table class=\"layout\"><tr><td>\n" + left + "</td><td class=\"gap\"></td><td>\n" +
           right + "</td></tr></table>\n";
      besideWritten = true;
    }
  }
  return h + "</body>\n</html>\n";
}

std::string reportHtml(shell::MainForm& form, const ReportInfo& info) {
  return reportHtml(reportModel(form, info));
}

// Cuts at the last separator of either kind: "dir/sub\a.cfg" gives "a.cfg", and a path ending in a
// separator gives an empty name. The result points into path and lives no longer than it.
std::string_view reportName(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Returns the first SVG element, closing tag included (the 6 is the length of "</svg>"), as a view
// into html, or an empty view when there is none. Report texts cannot match by accident, because
// their "<" is escaped.
std::string_view reportSvg(std::string_view html) {
  const auto from = html.find("<svg");
  const auto to = html.find("</svg>", from);
  if (from == std::string_view::npos || to == std::string_view::npos) return {};
  return html.substr(from, to + 6 - from);
}

}  // namespace ledcalc::front
