// The report's sections, in page order: heading, inputs and tolerances beside the plot, the LED
// table, the warnings, then the firmware texts. Every number is the text the window shows or
// ledcalc-cli prints for the same state; every word is the catalogue's.
#include "front/report.h"

#include <array>

#include "design/bands.h"
#include "elements/cp1251.h"
#include "front/about.h"
#include "front/plot_svg.h"
#include "front/tolerance_panel.h"
#include "hexrecord/record.h"
#include "shell/configuration.h"
#include "shell/firmware_config.h"
#include "shell/switching_voltage.h"
#include "text/texts.h"

namespace ledcalc::front {

namespace {

using text::Text;

std::string word(Text id) {
  return htmlEscaped(text::utf8(id));
}

// A Windows-1251 text of the core, escaped.
std::string shown(std::string_view cp1251Text) {
  return htmlEscaped(utf8FromCp1251(cp1251Text));
}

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

std::string cell(std::string_view tag, const std::string& content, std::string_view cls = {}) {
  std::string c = "<" + std::string(tag);
  if (!cls.empty()) c += " class=\"" + std::string(cls) + "\"";
  return c + ">" + content + "</" + std::string(tag) + ">";
}

std::string row(const std::string& label, const std::string& value) {
  return "<tr>" + cell("th", label) + cell("td", value, "n") + "</tr>\n";
}

std::string inputsTable(shell::MainForm& form) {
  std::string t = "<table>\n";
  t += row(word(Text::ReportRUpper), shown(form.rUpperField().text()));
  t += row(word(Text::ReportRLower), shown(form.rLowerField().text()));
  t += row(word(Text::ReportVref), shown(form.vrefField().text()));
  const auto& combo = form.filterCombo();
  const int item = combo.selected();
  const std::string filter = item >= 0 && static_cast<std::size_t>(item) < combo.items().size()
                                 ? shown(combo.items()[static_cast<std::size_t>(item)])
                                 : std::string();
  t += row(word(Text::ReportFilter), filter);
  t += row(word(Text::ReportPeakTime), shown(form.peakTimeField().text()));
  return t + "</table>\n";
}

std::string tolerancesTable(const PanelView& panel) {
  std::string t = "<table>\n";
  for (const PanelSetting& s : panel.settings) t += row(shown(s.label), shown(s.text));
  return t + "</table>\n";
}

// Threshold, Uadc, code as the fields show them; the switching voltage as --print actual; the
// band's ends as --print bands.
std::string ledTable(shell::MainForm& form, const PanelView& panel) {
  std::string t = "<table>\n<tr>";
  for (const std::string& h :
       {shown(panel.headings[0]), word(Text::ReportThreshold), word(Text::ReportUadc),
        shown(panel.headings[1]), word(Text::ReportSwitching), shown(panel.headings[3]),
        shown(panel.headings[4])})
    t += cell("th", h);
  t += "</tr>\n";
  for (int led = 1; led <= kLeds; ++led) {
    const PanelRow& r = panel.rows[static_cast<std::size_t>(led - 1)];
    t += r.marked ? "<tr class=\"marked\">" : "<tr>";
    for (const std::string& v :
         {shown(r.cells[0]), shown(form.uinField(led).text()), shown(form.uadcField(led).text()),
          shown(r.cells[1]), htmlEscaped(shell::voltsText(shell::switchingVoltage(form, led))),
          shown(r.cells[3]), shown(r.cells[4])})
      t += cell("td", v, "n");
    t += "</tr>\n";
  }
  return t + "</table>\n";
}

std::string flagLines(shell::MainForm& form) {
  const shell::ConfigurationFlags f = shell::configurationFlags(form);
  const std::array<std::pair<bool, Text>, 4> kFlags = {{
      {f.vrefRefused, Text::ReportVrefRefused},
      {f.codesOutOfRange, Text::ReportCodesOutOfRange},
      {f.peakTimeRefused, Text::ReportPeakTimeRefused},
      {f.calculationError, Text::ReportCalculationError},
  }};
  std::string lines;
  for (const auto& [on, id] : kFlags)
    if (on) lines += cell("p", word(id), "flag") + "\n";
  if (f.incompleteField) {
    const std::string name = form.at(shell::kConfigFields[*f.incompleteField]).name();
    lines += cell("p", htmlEscaped(text::filled(Text::ReportIncomplete, {name})), "flag") + "\n";
  }
  return lines;
}

std::string warnings(const PanelView& panel) {
  if (panel.warnings.empty()) return cell("p", shown(panel.lines.front())) + "\n";
  std::string list = "<ul>\n";
  for (const PanelWarning& w : panel.warnings) list += cell("li", shown(w.text)) + "\n";
  return list + "</ul>\n";
}

std::string preformatted(const std::vector<std::string>& cp1251Lines) {
  std::string block = "<pre>";
  for (std::size_t i = 0; i < cp1251Lines.size(); ++i)
    block += (i ? "\n" : "") + shown(cp1251Lines[i]);
  return block + "</pre>\n";
}

std::string eepromDump(shell::MainForm& form) {
  const auto eeprom = form.inForce().eeprom();
  if (!eeprom) return preformatted({form.dumpLineField().text()});
  std::string lines;
  for (std::size_t i = 0; i < eeprom->size(); ++i) {
    lines += (i == 0 ? "" : i % 16 == 0 ? "\n" : " ");
    hexrecord::appendHex(lines, (*eeprom)[i], 2);
  }
  return "<pre>" + lines + "</pre>\n";
}

}  // namespace

std::string_view reportName(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string reportHtml(shell::MainForm& form, const ReportInfo& info) {
  const PanelView panel = panelView(form);
  const std::string_view name = reportName(info.fileName);
  const std::string shownName = name.empty() ? word(Text::ReportUnnamed) : htmlEscaped(name);
  const bool english = text::language() == text::Language::English;

  std::string h = "<!DOCTYPE html>\n<html lang=\"";
  h += english ? "en" : "ru";
  h += "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + word(Text::ReportTitle) + ": " +
       shownName + "</title>\n<style>\n" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
  h += cell("h1", word(Text::ReportTitle)) + "\n";
  std::string about = word(Text::ReportConfiguration) + ": <b>" + shownName + "</b>; " +
                      word(Text::ReportVersion) + ": ledcalc " + htmlEscaped(programVersion());
  if (info.date) about += "; " + word(Text::ReportDate) + ": " + htmlEscaped(*info.date);
  h += cell("p", about) + "\n";

  h += "<table class=\"layout\"><tr><td>\n" + cell("h2", word(Text::ReportInputs)) + "\n" +
       inputsTable(form) + cell("h2", word(Text::ReportTolerances)) + "\n" +
       tolerancesTable(panel) + "</td><td class=\"gap\"></td><td>\n" +
       cell("h2", word(Text::ReportPlot)) + "\n" + plotSvg(form.thresholdPlot()) +
       "\n</td></tr></table>\n";

  h += cell("h2", word(Text::ReportLeds)) + "\n" + ledTable(form, panel);
  h += cell("h2", word(Text::ReportWarnings)) + "\n" + flagLines(form) + warnings(panel);
  h += cell("h2", word(Text::ReportEeprom)) + "\n" + eepromDump(form);
  h += cell("h2", word(Text::ReportHex)) + "\n" + preformatted(form.hexLines().lines());
  h += cell("h2", word(Text::ReportSource)) + "\n" +
       preformatted(shell::MemoControl::linesOf(form.sourceMemo().text()));
  return h + "</body>\n</html>\n";
}

std::string_view reportSvg(std::string_view html) {
  const auto from = html.find("<svg");
  const auto to = html.find("</svg>", from);
  if (from == std::string_view::npos || to == std::string_view::npos) return {};
  return html.substr(from, to + 6 - from);
}

std::string reportWithImage(std::string_view html, std::string_view imageName, int width,
                            int height) {
  const std::string_view svg = reportSvg(html);
  if (svg.empty()) return std::string(html);
  const auto at = static_cast<std::size_t>(svg.data() - html.data());
  return std::string(html.substr(0, at)) + "<img src=\"" + htmlEscaped(imageName) + "\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" alt=\"\">" +
         std::string(html.substr(at + svg.size()));
}

}  // namespace ledcalc::front
