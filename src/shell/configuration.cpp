#include "shell/configuration.h"

namespace ledcalc::shell {

Configuration captureConfiguration(MainForm& form) {
  Configuration config;
  for (std::size_t i = 0; i < kConfigFields.size(); ++i)
    config.texts[i] = form.at(kConfigFields[i]).text();
  config.filter = form.filterCombo().selected();
  config.tolerances = form.tolerances();
  return config;
}

std::optional<ConfigRefusal> refusalOf(MainForm& form, const Configuration& config) {
  for (std::size_t i = 0; i < kConfigFields.size(); ++i) {
    const Text& text = config.texts[i];
    const std::string name(nameOf(kConfigFields[i]));
    // An emptied field shows "0" at once, so no field ever holds an empty text.
    if (text.empty())
      return ConfigRefusal{name, std::string(text::utf8(text::Text::RefusalEmptyText))};
    if (!FieldControl::stays(form.at(kConfigFields[i]).fieldKind(), text))
      return ConfigRefusal{name, std::string(text::utf8(text::Text::RefusalTextNotTaken))};
  }
  const int items = static_cast<int>(form.filterCombo().items().size());
  if (config.filter < 0 || config.filter >= items)
    return ConfigRefusal{std::string(nameOf(kConfigFilter)),
                         text::filled(text::Text::RefusalItemOutside,
                                      {std::to_string(config.filter), std::to_string(items - 1)})};
  return std::nullopt;
}

std::optional<std::size_t> firstIncomplete(MainForm& form) {
  for (std::size_t i = 0; i < kConfigFields.size(); ++i)
    if (form.at(kConfigFields[i]).incomplete()) return i;
  return std::nullopt;
}

void applyConfiguration(MainForm& form, const Configuration& config) {
  const Runtime::Action action(&form.runtime());  // every field's edit in it is part of it
  form.tolerances() = config.tolerances;
  for (std::size_t i = 0; i < kConfigFields.size(); ++i) {
    if (i == kFilterBefore && form.filterCombo().selected() != config.filter)
      form.filterCombo().select(config.filter);
    userEdit(form.at(kConfigFields[i]), config.texts[i]);
  }
}

void userEdit(FieldControl& field, const Text& text) {
  if (FieldControl::entered(field.fieldKind(), text) == field.text()) return;
  field.edit(text, static_cast<int>(text.size()));
}

}  // namespace ledcalc::shell
