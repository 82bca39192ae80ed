// "Вид → Допуски и предупреждения" as every front end shows it. In: the form (the values in force
// through shell::bandsOf, its tolerances, the code fields) and what each setting field holds as
// typed; out: the settings with label, text, refusal and tooltip, the table's headings and twelve
// rows with their marks, the warnings with the LEDs they name, and the list's lines. Texts in
// Windows-1251, in and out.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/bands.h"
#include "design/settings.h"
#include "shell/main_form.h"
#include "text/texts.h"

namespace ledcalc::front {

using text::Text;
using text::utf8;

inline constexpr std::size_t kPanelColumns = 5;

// The panel's own words; the settings' labels are design::kSettings'.
struct PanelTexts {
  std::array<Text, kPanelColumns> columns = {Text::PanelLedColumn, Text::PanelCodeColumn,
                                             Text::PanelNominalColumn, Text::PanelLowestColumn,
                                             Text::PanelHighestColumn};
  Text noWarnings = Text::PanelNoWarnings;
};
inline constexpr PanelTexts kPanel;

// A warning's words, its slots filled (UTF-8, as the catalogue holds them).
using design::warningText;

// A setting's value as its field shows it when taken: up to 15 significant digits.
std::string settingText(double value);

// What each setting field holds, in the order of design::kSettings: the text typed since it last
// showed the value in force, or nothing for a field that shows it.
using TypedSettings = std::array<std::optional<std::string>, design::kSettings.size()>;

struct PanelSetting {
  design::Setting setting;
  std::string label;
  std::string text;      // as typed (a comma as the point), or the value in force
  bool refused = false;  // the typed text is no value for it: a red frame
  std::string tip;       // why it was refused and the value still in force; empty when taken
};

struct PanelRow {
  std::array<std::string, kPanelColumns> cells;  // LED, code, nominal, lowest, highest
  bool marked = false;                           // a warning names this LED
};

struct PanelWarning {
  std::string line;  // as ledcalc-cli prints it: "close 5 6"
  std::string text;
  std::array<int, 2> leds;  // the LEDs it marks, 0 for none
};

struct PanelView {
  std::array<std::string, kPanelColumns> headings;
  std::array<PanelSetting, design::kSettings.size()> settings;
  std::array<PanelRow, design::kLeds> rows;
  std::vector<PanelWarning> warnings;
  // The warnings' list as shown: each warning's text, or the one line that says there is none.
  std::vector<std::string> lines;
};

PanelView panelView(shell::MainForm& form, const TypedSettings& typed = {});

// A typed text taken into the form's tolerances, or why it was refused (the form keeps its value).
std::optional<design::SettingFault> editSetting(shell::MainForm& form, design::Setting s,
                                                std::string_view typed);

}  // namespace ledcalc::front
