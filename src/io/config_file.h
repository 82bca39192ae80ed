// Configuration files on disk: read whole and handed to the core's format, which checks every field
// before anything is applied; written in one step. In: a path (the file system's bytes) and the
// form; out: the form changed, or one line naming the file and the problem.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "shell/config_format.h"

namespace ledcalc::io {

// A file that cannot be used: one line naming the file, the field (when one is at fault) and the
// problem. UTF-8, except that the file's name is its bytes as they are.
struct ConfigProblem {
  std::string message;
};

// Reads and checks a whole file against the form's fields; the form is not changed.
std::variant<shell::Configuration, ConfigProblem> readConfiguration(const std::string& path,
                                                                    shell::MainForm& form);

// Reads, checks and applies; on a problem no field changes.
std::optional<ConfigProblem> openConfiguration(const std::string& path, shell::MainForm& form);

// Writes the form's configuration atomically; on failure the old file is untouched. A folder that
// takes no new file refuses the save, even when the file itself could be rewritten in place.
std::optional<ConfigProblem> saveConfiguration(const std::string& path, shell::MainForm& form);

}  // namespace ledcalc::io
