#include "front/accessible.h"

#include <array>
#include <optional>

#include "elements/board.h"
#include "front/commands.h"
#include "shell/control_table.h"
#include "text/texts.h"

namespace ledcalc::front {

using text::Text;

namespace {

// The names by control: a numbered row names the twelve controls prefix1 .. prefix12, its text's
// %1 taking the number.
struct NameRow {
  std::string_view control;
  Text name;
  bool numbered = false;
};
constexpr NameRow kNames[] = {
    {"uinField", Text::AccessThreshold, true}, {"uadcField", Text::AccessUadc, true},
    {"codeField", Text::AccessCode, true},     {"rUpperField", Text::AccessRUpper},
    {"rLowerField", Text::AccessRLower},       {"vrefField", Text::AccessVref},
    {"filterCombo", Text::AccessFilter},       {"peakTimeField", Text::AccessPeakTime},
    {"dumpLineField", Text::AccessDumpLine},   {"sourceMemo", Text::AccessSource},
    {"thresholdPlot", Text::AccessPlot},
};

constexpr std::array<std::string_view, 20> kTabOrder = {
    "uinField1",   "uinField2",     "uinField3",   "uinField4",        "uinField5",
    "uinField6",   "uinField7",     "uinField8",   "uinField9",        "uinField10",
    "uinField11",  "uinField12",    "rUpperField", "rLowerField",      "vrefField",
    "filterCombo", "peakTimeField", "sourceMemo",  "saveSourceButton", "saveHexButton"};

constexpr Role roleOf(shell::ControlKind kind) {
  switch (kind) {
    case shell::ControlKind::Field:
      return Role::Field;
    case shell::ControlKind::Memo:
      return Role::TextArea;
    case shell::ControlKind::Combo:
      return Role::ComboBox;
    case shell::ControlKind::Button:
      return Role::Button;
    case shell::ControlKind::Plot:
      return Role::Graphic;
    default:
      return Role::None;
  }
}

// The LED number that follows prefix in name, 1 to 12.
std::optional<int> ledOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::string_view number = name.substr(prefix.size());
  for (int led = 1; led <= kLeds; ++led)
    if (number == std::to_string(led)) return led;
  return std::nullopt;
}

std::string nameOf(std::string_view control) {
  for (const NameRow& row : kNames) {
    std::string words(text::utf8(row.name));
    if (!row.numbered) {
      if (control == row.control) return words;
      continue;
    }
    if (const std::optional<int> led = ledOf(control, row.control)) {
      return text::fill(words, {std::to_string(*led)});
    }
  }
  return {};
}

}  // namespace

Accessible accessibleOf(std::string_view control) {
  for (const shell::ControlRow& row : shell::controlTable()) {
    if (row.name != control) continue;
    const Role role = roleOf(row.kind);
    if (role == Role::None || role == Role::Button) return {role, {}, false};
    return {role, nameOf(control), row.readOnly};
  }
  return {};
}

std::span<const std::string_view> tabOrder() {
  return kTabOrder;
}

std::string paneName(Pane pane) {
  switch (pane) {
    case Pane::MenuBar:
      return std::string(text::utf8(Text::AccessMenuBar));
    case Pane::TolerancePanel:
      return plainText(text::utf8(Text::CommandTolerancePanel));
  }
  return {};
}

}  // namespace ledcalc::front
