// The window's menu functions for the page: a configuration file's name and bytes in, the
// configuration applied or its problem out; the configuration, the HEX lines and the source text
// out as text; a firmware file's name and bytes in, the patched bytes, the table and question to
// show first and the box to show after out, or the configuration read back from it with the table
// to show before applying it. Every text is UTF-8 and says what the window's boxes and dialogs
// say.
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
// The box when the browser could not write the configuration file name.
std::string configurationWriteFailed(std::string_view name, std::string_view reason);
// The box when it could not read one again (gone: the file no longer exists); errorName is the
// browser's name of the error ("NotReadableError"), worded here in the language in force.
std::string configurationReadFailed(std::string_view name, bool gone, std::string_view errorName);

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

// The six HEX lines and the source text's lines, joined by '\n' as the window copies them.
std::string hexText(shell::MainForm& form);

// What a firmware file holds beside the calculator, as the dialog before an import or a write
// shows it: the columns' headings, what the file is (or why its EEPROM bytes cannot be read), the
// core's rows, and kNoChangeText when the file holds what the calculator has.
struct FileTable {
  shell::Columns columns{};
  std::string about;
  std::string basis;  // before an import: the divider and Vref the thresholds were found with
  std::vector<shell::ComparisonRow> rows;
  std::string note;
  std::vector<std::string> warnings;  // before a write: the design's (shell::Comparison)
};

// What writing into the firmware file name comes to: the new bytes when there are any, with the
// table to confirm them by and the warning to add to it (empty: none), and the box once they are
// written or instead of writing.
struct FirmwarePlan {
  std::optional<std::string> patched;
  FileTable table;
  std::string question;
  std::string box;
};

// The box when the HEX text gives no EEPROM image yet, before any file is picked.
std::optional<std::string> firmwareNotReady(shell::MainForm& form);
// How the patched bytes leave the page: into the picked file, where the browser lets a page write
// one, or as a download the user must put in the file's place. The box after a write says which.
enum class Delivery { InPlace, Download };
FirmwarePlan planFirmware(shell::MainForm& form, std::string_view name, std::string_view bytes,
                          Delivery delivery);
// The box when the browser could not write the patched file.
std::string firmwareWriteFailed(std::string_view name, std::string_view reason);

// "Открыть из файла прошивки…": a firmware file or the six-line EEPROM text read back with the
// divider and Vref of now. Either the box saying why it gives no configuration, or the table to
// show before the configuration is applied.
struct ImportPlan {
  std::optional<std::string> box;
  FileTable table;
};
ImportPlan planImport(shell::MainForm& form, std::string_view name, std::string_view bytes);
// Applies the file's configuration as the user's edits; the box when it gives none.
std::optional<std::string> applyImport(shell::MainForm& form, std::string_view name,
                                       std::string_view bytes);

}  // namespace ledcalc::web
