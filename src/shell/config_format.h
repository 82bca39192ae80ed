// The configuration file format: a configuration to its UTF-8 JSON text and back, every field
// checked against the form before anything is applied, and the words for every way a file can fail.
// In: a configuration or a file's bytes; out: JSON text, or a configuration or a fault. Every front
// end (window, companion, browser page) reads and writes configurations through this one module.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "shell/configuration.h"

namespace ledcalc::shell {

inline constexpr char kConfigFormat[] = "ledcalc-configuration";
// Version 2 added the tolerances; a version 1 file opens with their defaults. Older builds refuse
// any version above their own, so the tolerances are never silently dropped.
inline constexpr int kConfigVersion = 2;
inline constexpr char kConfigSuffix[] = "ledcalc";
// Far more than any configuration; a larger file is not one.
inline constexpr std::size_t kMaxConfigSize = 64 * 1024;

// The text a file holds: four-space indents, keys in byte order, LF line ends, a final LF.
std::string formatConfiguration(const Configuration& config);

// Why a file is not a usable configuration. Kinds up to Unwritable are the file's, not its text's;
// the edge that reads and writes files reports them in the same words.
struct ConfigFault {
  enum class Kind {
    Missing,
    Folder,
    NotRegular,
    Unreadable,  // detail: the system's reason
    Unwritable,  // detail: the writer's reason
    Empty,
    TooBig,
    NotUtf8,
    NotJson,  // detail: where the parser stopped and why, in Russian
    NotObject,
    NotOurs,
    BadVersion,
    NewerVersion,  // number: the file's version
    NoField,
    NotText,
    OutsideCodePage,  // detail: the text as one line
    NotWhole,
    NotNumber,
    Refused,  // detail: what the field or setting says, after the text it refuses
  } kind;
  std::string field;   // the key at fault, or empty
  std::string detail;  // UTF-8
  long number = 0;
};

// The words after the file's name: "поле uinField4: должен быть текст" (UTF-8, one line).
std::string describe(const ConfigFault& fault);

// Checks a whole file's bytes against the form's fields; the form is not changed.
std::variant<Configuration, ConfigFault> parseConfiguration(std::string_view bytes, MainForm& form);

// How a message names a field (its index in kConfigFields), as the window's labels name it:
// "поле «Uвх, Вольт» светодиода 3", "поле «Vref,В»" (UTF-8).
std::string fieldLabel(std::size_t configIndex);

// How a message names a field (its index in kConfigFields) whose text is an entry still being
// typed: "поле «Uвх, Вольт» светодиода 3 не содержит числа («-»)" (UTF-8).
std::string describeNoNumber(MainForm& form, std::size_t configIndex);

// A text as one line of a message: control characters written as JSON escapes.
std::string oneLine(std::string_view utf8);

}  // namespace ledcalc::shell
