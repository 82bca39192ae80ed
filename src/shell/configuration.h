// A configuration: what a user types into the window, kept apart from the window. Read from and
// written to files by the Qt Core edge; here it is taken from and applied to the main scheme.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "design/settings.h"
#include "elements/elements.h"
#include "shell/control_table.h"
#include "shell/main_form.h"

namespace ledcalc::shell {

inline constexpr std::size_t kPeakTimeIndex = 15;  // peakTimeField's index in kConfigFields
// The sixteen input fields, in the order a configuration is applied; the filter list is applied
// between vrefField and peakTimeField. Their names are the keys of a configuration file.
inline constexpr std::array<ControlRef<FieldControl>, 16> kConfigFields = [] {
  std::array<ControlRef<FieldControl>, 16> fields{};
  for (std::size_t i = 0; i < control::uinField.size(); ++i) fields[i] = control::uinField[i];
  fields[12] = control::rUpperField;
  fields[13] = control::rLowerField;
  fields[14] = control::vrefField;
  fields[kPeakTimeIndex] = control::peakTimeField;
  return fields;
}();
inline constexpr ControlRef<ComboControl> kConfigFilter = control::filterCombo;

// One value a configuration holds, by the key its file and a page link name it with.
struct ConfigKey {
  enum class Kind : std::uint8_t { Field, Filter, Setting };
  Kind kind;
  std::size_t index;  // in kConfigFields for a field, the design::Setting for a setting
  std::string_view key;
};

// Every value of a configuration, in one order that its file (the page's kept state too) and a
// page link are read and written by, and the fields and the filter list applied in: the list just
// before peakTimeField, the tolerances last. A file's first fault named is the first in this
// order; applying sets the tolerances first, as they change no field.
inline constexpr auto kConfigKeys = [] {
  using Kind = ConfigKey::Kind;
  std::array<ConfigKey, kConfigFields.size() + 1 + design::kSettings.size()> keys{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < kConfigFields.size(); ++i) {
    if (i == kPeakTimeIndex) keys[at++] = {Kind::Filter, 0, nameOf(kConfigFilter)};
    keys[at++] = {Kind::Field, i, nameOf(kConfigFields[i])};
  }
  for (const design::SettingInfo& s : design::kSettings)
    keys[at++] = {Kind::Setting, static_cast<std::size_t>(s.setting), s.key};
  return keys;
}();

// The value a key names; nothing for a key no configuration holds.
std::optional<ConfigKey> configKeyOf(std::string_view key);

struct Configuration {
  std::array<Text, kConfigFields.size()> texts;  // Windows-1251, as the fields hold them
  int filter = 0;
  design::Settings tolerances;
  bool operator==(const Configuration&) const = default;
};

Configuration captureConfiguration(MainForm& form);

// What a field would refuse in a configuration: the field's name and the reason (UTF-8, for a
// message). Nothing when the whole configuration can be applied.
struct ConfigRefusal {
  std::string field;
  std::string reason;
};
std::optional<ConfigRefusal> refusalOf(MainForm& form, const Configuration& config);

// The first of the sixteen fields (its index in kConfigFields) whose text is an entry still being
// typed: kept in a configuration as shown, though the outputs read it as no value.
std::optional<std::size_t> firstIncomplete(MainForm& form);

// Applies a configuration refusalOf accepts: the tolerances first, then each text as a user's
// edit, in field order.
void applyConfiguration(MainForm& form, const Configuration& config);

// One edit by a user: the whole text replaced in one step, caret at its end. A text the field
// would hold as it holds its own ("1,5" where it shows "1.5") changes nothing, as retyping it
// would not.
void userEdit(FieldControl& field, const Text& text);

}  // namespace ledcalc::shell
