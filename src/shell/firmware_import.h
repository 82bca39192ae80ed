// A firmware file's text and the main scheme in; the configuration that makes the scheme write
// the file's EEPROM bytes (the scheme's own with the thresholds, filter and peak time read
// back), or why the file cannot give one, out; and the table of what the file holds beside what
// the scheme has now, which every front end shows before importing or writing.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "design/readback.h"
#include "shell/configuration.h"
#include "shell/main_form.h"

namespace ledcalc::shell {

// The divider and Vref in force.
design::Divider dividerOf(MainForm& form);

// The EEPROM bytes in force, as the save writes them; nothing before the first calculation.
std::optional<design::Eeprom> eepromOf(MainForm& form);

std::variant<Configuration, design::ReadbackRefusal> importedConfiguration(
    MainForm& form, std::string_view fileText);
// The same from bytes already decoded.
std::variant<Configuration, design::ReadbackRefusal> importedConfiguration(
    MainForm& form, const design::Eeprom& inFile);

// One line of the comparison table, its texts UTF-8 as shown. LED rows first (all twelve), then
// the filter and the peak time, then each other byte that differs.
struct ComparisonRow {
  design::Difference::Kind kind;
  std::string label;          // "1".."12", then the filter, peak time and byte rows' words
  std::string inFile;         // "0133", the filter item, the peak time in ms, "05"
  std::string now;            // the same of the scheme now; "—" before the first calculation
  std::string thresholdNow;   // LED rows: the field's text
  std::string thresholdFile;  // LED rows: the threshold read back; "—" where it cannot be
  bool differs = false;
};

struct Comparison {
  std::vector<ComparisonRow> rows;
  bool equal = false;  // the file's 32 EEPROM bytes are the scheme's
  // Before a write: the design's warnings in the user's words (UTF-8), shown above the rows, so
  // codes out of order or at 0 are seen before they reach the firmware. None before an import.
  std::vector<std::string> warnings;
};

// The columns' headings: before an import "now" is what the window has; before a write it is what
// will be written. Ids, worded in the language the user reads when the table is shown.
using Columns = std::array<text::Text, 5>;
inline constexpr Columns kImportColumns = {
    text::Text::CompareLed, text::Text::CompareCodeInFile, text::Text::CompareCodeNow,
    text::Text::CompareThresholdNow, text::Text::CompareThresholdInFile};
inline constexpr Columns kWriteColumns = {
    text::Text::CompareLed, text::Text::CompareCodeInFile, text::Text::CompareToBeWritten,
    text::Text::CompareThreshold, text::Text::CompareThresholdInFile};
inline constexpr text::Text kNoChangeText = text::Text::CompareNoChange;
inline constexpr const char* kMissingText = "—";
// %1 and %2 the upper and lower resistor in kOhm, %3 Vref in volts.
inline constexpr text::Text kReadbackBasisText = text::Text::CompareBasis;

// The line the table before an import shows: the divider and Vref the file's thresholds were found
// with, which the firmware does not store, so they are the form's own.
std::string readbackBasis(MainForm& form);

// imported: the configuration importedConfiguration gave for the same bytes, whose thresholds
// the table shows, so they are not searched for again; without it they are read back here.
Comparison compareWithFile(MainForm& form, const design::Eeprom& inFile,
                           const Configuration* imported = nullptr);
// Before writing into a file whose EEPROM bytes cannot be read (the write adds them): the
// file's column kMissingText, every LED, filter and peak row differing, no byte rows.
Comparison compareWithoutFile(MainForm& form);
// The table before a write: compareWithFile, or compareWithoutFile when inFile is null, with the
// design's warnings of the values in force (shell::bandsOf).
Comparison compareBeforeWrite(MainForm& form, const design::Eeprom* inFile);

}  // namespace ledcalc::shell
