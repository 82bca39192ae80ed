// The design dialogs' decisions, once for the window and the page: typed texts in, the preview,
// the pairs or the edits out.
#include "front/design_dialogs.h"

#include <tuple>

#include "elements/cp1251.h"
#include "elements/value.h"

namespace ledcalc::front {

namespace {

// A typed UTF-8 text in the fields' encoding; a character Windows-1251 cannot hold makes it no
// number, as a field would take it.
std::string typedText(std::string_view utf8) {
  return tryCp1251(utf8).value_or("?");
}

std::variant<std::array<std::string, design::kLeds>, design::SeriesFault> fillTexts(
    design::SeriesRule rule, std::string_view first, std::string_view second) {
  // The preview and the edits both come through here, so the same rule and typed texts are read in
  // the same way for both.
  const auto spec = design::readSeries(rule, typedText(first), typedText(second));
  if (const auto* bad = std::get_if<design::SeriesFault>(&spec)) return *bad;
  return design::seriesTexts(std::get<design::SeriesSpec>(spec));
}

}  // namespace

std::string shownNumber(std::string_view typed) {
  return rules::withDecimalPoints(typed);
}

std::array<std::string, 2> fillStart(shell::MainForm& form, design::SeriesRule rule) {
  const bool db = rule == design::SeriesRule::Db;
  // The fields are numbered from 1, so kLeds is the highest LED. For Db that LED comes first and
  // the step of 3 second; the other rules start from LED 1 and end at the highest.
  return {utf8FromCp1251(form.uinField(db ? design::kLeds : 1).text()),
          db ? std::string("3") : utf8FromCp1251(form.uinField(design::kLeds).text())};
}

std::variant<FillPreview, design::SeriesFault> previewFill(shell::MainForm& form,
                                                           design::SeriesRule rule,
                                                           std::string_view first,
                                                           std::string_view second) {
  const auto texts = fillTexts(rule, first, second);
  if (const auto* bad = std::get_if<design::SeriesFault>(&texts)) return *bad;
  FillPreview preview;
  preview.values = std::get<std::array<std::string, design::kLeds>>(texts);
  preview.warnings = shell::previewThresholds(form, preview.values).warnings;
  return preview;
}

std::optional<design::SeriesFault> applyFill(shell::MainForm& form, design::SeriesRule rule,
                                             std::string_view first, std::string_view second) {
  // The texts are worked out again from what was typed, not taken from a preview, and a fault
  // returns before the form is touched.
  const auto texts = fillTexts(rule, first, second);
  if (const auto* bad = std::get_if<design::SeriesFault>(&texts)) return *bad;
  shell::applyThresholds(form, std::get<std::array<std::string, design::kLeds>>(texts));
  return std::nullopt;
}

DividerFields dividerStart(shell::MainForm& form) {
  const auto top = shell::topThresholdOf(form);
  // The limits shown are the query's own defaults, so a change of those defaults reaches the
  // dialog without an edit here.
  const design::DividerQuery defaults;
  const auto text = [](double x) { return utf8FromCp1251(rules::realToText(x)); };
  // With no top threshold in the form the field opens empty, which dividerChoices takes as no
  // voltage given.
  return {design::ESeries::E24, top ? text(*top) : std::string(), text(defaults.headroomPct),
          text(defaults.rMinKohm), text(defaults.rMaxKohm)};
}

std::variant<std::vector<design::DividerChoice>, design::DividerFault> dividerChoices(
    shell::MainForm& form, const DividerFields& fields) {
  std::optional<double> uTop;
  // The assignment inside the condition keeps the number when it can be read. An empty field skips
  // it and leaves uTop unset, while a text that is no number ends the search here.
  if (!fields.uTop.empty() && !(uTop = design::fieldNumber(typedText(fields.uTop))))
    return design::DividerFault::UTopNotPositive;
  const auto query = shell::dividerQueryOf(form, fields.series, uTop);
  if (const auto* bad = std::get_if<design::DividerFault>(&query)) return *bad;
  auto q = std::get<design::DividerQuery>(query);
  // Each entry holds a reference into q, so storing through value below changes the query itself.
  // The order also decides which fault is reported first: an unreadable headroom comes before an
  // unreadable resistor limit.
  const std::tuple<const std::string&, double&, design::DividerFault> limits[] = {
      {fields.headroom, q.headroomPct, design::DividerFault::HeadroomOutOfRange},
      {fields.rMin, q.rMinKohm, design::DividerFault::RangeNotPositive},
      {fields.rMax, q.rMaxKohm, design::DividerFault::RangeNotPositive}};
  for (const auto& [text, value, fault] : limits) {
    const auto number = design::fieldNumber(typedText(text));
    if (!number) return fault;
    value = *number;
  }
  return design::suggestDivider(q);
}

std::variant<std::monostate, design::DividerFault, NoSuchPair> applyDivider(
    shell::MainForm& form, const DividerFields& fields, int row) {
  // The search runs again from the fields, so row counts in the list these fields give now; the
  // caller must pass the fields its shown list was made from.
  const auto found = dividerChoices(form, fields);
  if (const auto* bad = std::get_if<design::DividerFault>(&found)) return *bad;
  const auto& choices = std::get<std::vector<design::DividerChoice>>(found);
  // A row of -1, as for no selection, is refused here, and so is every row when the search found
  // no pairs.
  if (row < 0 || row >= static_cast<int>(choices.size())) return NoSuchPair{};
  shell::applyDivider(form, choices[static_cast<std::size_t>(row)]);
  return std::monostate{};
}

}  // namespace ledcalc::front
