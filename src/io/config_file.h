// Configuration files on disk: read whole and handed to the core's format, which checks every field
// before anything is applied; written in one step. In: a path and the form; out: the form changed,
// or one line naming the file and the problem.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

#include "shell/config_format.h"

namespace ledcalc::io {

using shell::kConfigFormat;
using shell::kConfigSuffix;
using shell::kConfigVersion;

QByteArray configurationJson(const shell::Configuration& config);

// A file that cannot be used: one line naming the file, the field (when one is at fault) and the
// problem.
struct ConfigProblem {
  QString message;
};

// Reads and checks a whole file against the form's fields; the form is not changed.
std::variant<shell::Configuration, ConfigProblem> readConfiguration(
    const QString& path, shell::MainForm& form);

// Reads, checks and applies; on a problem no field changes.
std::optional<ConfigProblem> openConfiguration(const QString& path,
                                               shell::MainForm& form);

// How a message names a field (its index in kConfigFields) whose text is an entry still being
// typed: "поле «Uвх, Вольт» светодиода 3 не содержит числа («-»)".
QString noNumberText(shell::MainForm& form, std::size_t configIndex);

// Writes the form's configuration atomically; on failure the old file is untouched.
std::optional<ConfigProblem> saveConfiguration(const QString& path,
                                               shell::MainForm& form);

}  // namespace ledcalc::io
