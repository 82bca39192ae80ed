// Configuration files: a small UTF-8 JSON document with a format name and version, written in
// one step and read with every field checked before anything is applied.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

#include "shell/configuration.h"

namespace ledcalc::gui {

inline constexpr char kConfigFormat[] = "ledcalc-configuration";
inline constexpr int kConfigVersion = 1;
inline constexpr char kConfigSuffix[] = "ledcalc";

QByteArray configurationJson(const shell::Configuration& config);

// A file that cannot be used: one line naming the file, the field (when one is at fault) and the
// problem.
struct ConfigProblem {
  QString message;
};

// Reads and checks a whole file against the form's fields; the form is not changed.
std::variant<shell::Configuration, ConfigProblem> readConfiguration(
    const QString& path, shell::TClassMainForm_4BDBE90& form);

// Reads, checks and applies; on a problem no field changes.
std::optional<ConfigProblem> openConfiguration(const QString& path,
                                               shell::TClassMainForm_4BDBE90& form);

// How a message names a field (its index in kConfigFields) whose text is an entry still being
// typed: "поле «Uвх, Вольт» светодиода 3 не содержит числа («-»)".
QString noNumberText(shell::TClassMainForm_4BDBE90& form, std::size_t configIndex);

// Writes the form's configuration atomically; on failure the old file is untouched.
std::optional<ConfigProblem> saveConfiguration(const QString& path,
                                               shell::TClassMainForm_4BDBE90& form);

}  // namespace ledcalc::gui
