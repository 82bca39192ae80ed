/*
 * Moves the user's input between the main form and a plain Configuration. Capturing copies what
 * the controls hold, and checking reads the form without changing it. Applying goes through the
 * same edits a user makes, inside one runtime action, and reports no refusal, so refusalOf must
 * accept the configuration first.
 */
#include "shell/configuration.h"

namespace ledcalc::shell {

std::optional<ConfigKey> configKeyOf(std::string_view key) {
  for (const ConfigKey& k : kConfigKeys)
    if (k.key == key) return k;
  return std::nullopt;
}

Configuration captureConfiguration(MainForm& form) {
  Configuration config;
  for (std::size_t i = 0; i < kConfigFields.size(); ++i)
    config.texts[i] = form.at(kConfigFields[i]).text();
  config.filter = form.filterCombo().selected();
  config.tolerances = form.tolerances();
  return config;
}

std::optional<ConfigRefusal> refusalOf(MainForm& form, const Configuration& config) {
  const int items = static_cast<int>(form.filterCombo().items().size());
  for (const ConfigKey& k : kConfigKeys) {
    const std::string name(k.key);
    // With six items, 0 to 5 pass; 6 is refused and the message gets 6 and 5.
    if (k.kind == ConfigKey::Kind::Filter && (config.filter < 0 || config.filter >= items))
      return ConfigRefusal{
          name, text::filled(text::Text::RefusalItemOutside,
                             {std::to_string(config.filter), std::to_string(items - 1)})};
    // Tolerances are not checked here.
    if (k.kind != ConfigKey::Kind::Field) continue;
    const Text& text = config.texts[k.index];
    // An emptied field shows "0" at once, so no field ever holds an empty text.
    if (text.empty())
      return ConfigRefusal{name, std::string(text::utf8(text::Text::RefusalEmptyText))};
    // Unfinished entries pass: in an integer field "-" stays because "-0" parses, while "12a"
    // fails both ways. Empty text would pass too, as "0", hence the earlier test.
    if (!FieldControl::stays(form.at(kConfigFields[k.index]).fieldKind(), text))
      return ConfigRefusal{name, std::string(text::utf8(text::Text::RefusalTextNotTaken))};
  }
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
  for (const ConfigKey& k : kConfigKeys) {
    if (k.kind == ConfigKey::Kind::Field)
      userEdit(form.at(kConfigFields[k.index]), config.texts[k.index]);
    // select fires onChange even for the item already selected.
    if (k.kind == ConfigKey::Kind::Filter && form.filterCombo().selected() != config.filter)
      form.filterCombo().select(config.filter);
  }
}

void userEdit(FieldControl& field, const Text& text) {
  // Compared in the form the field stores, since edit would fire onChange for an unchanged valid
  // text.
  if (FieldControl::entered(field.fieldKind(), text) == field.text()) return;
  field.edit(text, static_cast<int>(text.size()));
}

}  // namespace ledcalc::shell
