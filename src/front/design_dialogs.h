// "Правка → Заполнить пороги…" and "Правка → Подобрать делитель…" as every front end shows them:
// the dialogs' texts, the numbers they open with, the preview of a rule and the pairs of a
// search from the texts as typed (UTF-8, as a dialog's line edit or input holds them), and the
// choice applied to the form as the user's edits.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "design/bands.h"
#include "design/divider_search.h"
#include "design/series.h"
#include "shell/design_edits.h"
#include "shell/main_form.h"
#include "text/texts.h"

namespace ledcalc::front {

using text::Text;
using text::utf8;

// The dialogs' own words (the rules' titles and their numbers' labels are design::kSeriesRules',
// the series' names design::kESeries').
struct FillDialogTexts {
  // The dialog's name: the window's object name, the page's element id, the guide's control.
  std::string_view name = "fillDialog";
  Text title = Text::FillTitle;
  Text rule = Text::FillRule;
  std::array<Text, 2> columns = {Text::FillLed, Text::FillThreshold};
};
struct DividerDialogTexts {
  std::string_view name = "dividerDialog";
  Text title = Text::DividerTitle;
  Text series = Text::DividerSeries;
  Text uTop = Text::DividerUTop;
  Text headroom = Text::DividerHeadroom;
  Text rMin = Text::DividerRMin;
  Text rMax = Text::DividerRMax;
  // In the order of shell::ChoiceCells.
  std::array<Text, 7> columns = {Text::DividerRUpperColumn,  Text::DividerRLowerColumn,
                                 Text::DividerRatioColumn,   Text::DividerUadcColumn,
                                 Text::DividerStepColumn,    Text::DividerCurrentColumn,
                                 Text::DividerParallelColumn};
};
inline constexpr FillDialogTexts kFillDialog;
inline constexpr DividerDialogTexts kDividerDialog;

// A number field of either dialog as it shows what was typed into it: every comma as the
// decimal point, as the numbers are read (UTF-8, the same length, so the caret stays).
std::string shownNumber(std::string_view typed);

// The two numbers a rule starts from: the scale the fields hold now (its lowest and highest LED;
// for db the highest and 3 dB).
std::array<std::string, 2> fillStart(shell::MainForm& form, design::SeriesRule rule);

// The twelve texts the fields would get and the warnings they would raise, or why the rule is
// refused (the preview then empty and OK off).
struct FillPreview {
  std::array<std::string, design::kLeds> values;
  std::vector<design::Warning> warnings;
};
std::variant<FillPreview, design::SeriesFault> previewFill(shell::MainForm& form,
                                                           design::SeriesRule rule,
                                                           std::string_view first,
                                                           std::string_view second);
// The twelve edits in LED order; a refused rule changes nothing.
std::optional<design::SeriesFault> applyFill(shell::MainForm& form, design::SeriesRule rule,
                                             std::string_view first, std::string_view second);

// The series and the four texts as the divider dialog's fields hold them. An empty top voltage
// stands for the largest threshold.
struct DividerFields {
  design::ESeries series = design::ESeries::E24;
  std::string uTop, headroom, rMin, rMax;
};
// The fields the dialog opens with.
DividerFields dividerStart(shell::MainForm& form);

std::variant<std::vector<design::DividerChoice>, design::DividerFault> dividerChoices(
    shell::MainForm& form, const DividerFields& fields);

// The pair of the given row written into the resistor fields as edits. Nothing changes when the
// search is refused (its fault) or the row is not one of its pairs.
struct NoSuchPair {};
std::variant<std::monostate, design::DividerFault, NoSuchPair> applyDivider(
    shell::MainForm& form, const DividerFields& fields, int row);

}  // namespace ledcalc::front
