// The page's configuration functions: a configuration file's name and bytes in, the
// configuration applied or its problem out; the configuration out as text; the kept state and the
// address fragment. Every text is UTF-8 and says what the window's boxes and dialogs say; the
// firmware write and import are the session's (front/session.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/settings.h"
#include "firmware/patcher.h"
#include "shell/configuration.h"
#include "shell/firmware_import.h"
#include "shell/main_form.h"
#include "shell/messages.h"
#include "web/calculator.h"

namespace ledcalc::web {

// The name the window offers for a configuration never saved, and for the plot as a picture.
inline constexpr char kConfigDefaultName[] = "board.ledcalc";
inline constexpr char kPlotDefaultName[] = "plot.png";

// The name "Сохранить конфигурацию как…" saves under for a typed one: without a suffix it gets
// the configuration's, as the window's dialog gives it; empty when nothing but spaces was typed.
std::string configurationFileName(std::string_view typed);
// Why the browser could not read a file, by the name of its error ("NotReadableError"), worded
// in the language in force: the browser's own message is in its language, not the page's.
std::string browserReadReason(std::string_view errorName);

// The bytes of a .ledcalc file of the form's configuration.
std::string configurationText(shell::MainForm& form);

// Checks the whole file first, then applies it as the user's edits; the box text when refused.
std::optional<std::string> openConfiguration(shell::MainForm& form, std::string_view name,
                                             std::string_view bytes);

// A state the page kept between visits, checked as a configuration file is; the box text when it
// fails, the form then left as it was.
std::optional<std::string> openState(shell::MainForm& form, std::string_view bytes);

// The address fragment of the configuration: every key of a configuration file in the order they
// are applied, the four tolerance settings after them, "key=value" joined by '&', values as
// percent-encoded UTF-8 (filterCombo: the item).
std::string addressFragment(shell::MainForm& form);

// A fragment applied over defaults as the user's edits: unknown keys ignored, each refused value
// named in the box beside those taken, its default kept (FragmentOutcome: web/calculator.h).
FragmentOutcome applyFragment(shell::MainForm& form, const shell::Configuration& defaults,
                              std::string_view fragment);

// What a firmware file holds beside the calculator, as the page's dialog before an import or a
// write lays it out: the columns' headings, what the file is (or why its EEPROM bytes cannot be
// read), the core's rows, and kNoChangeText when the file holds what the calculator has.
struct FileTable {
  shell::Columns columns{};
  std::string about;  // the window's text above its table: the file, what it holds, the question
  std::vector<shell::ComparisonRow> rows;
  std::string note;
  std::vector<std::string> warnings;  // before a write: the design's (shell::Comparison)
};

}  // namespace ledcalc::web
