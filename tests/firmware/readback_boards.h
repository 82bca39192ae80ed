// Configurations a firmware file is written from and read back into: the thresholds, filter and
// peak time typed over a divider and Vref, and the outputs that must come back byte for byte.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "firmware/hex_fixtures.h"
#include "shell/configuration.h"
#include "shell/main_form.h"

namespace ledcalc::testing {

struct Board {
  const char* name;
  std::vector<std::pair<int, std::string>> thresholds;  // LED, text
  int filter;
  std::string peakMs;
  std::string rUpper, rLower, vref;
};

inline const std::vector<Board> kBoards = {
    {"Defaults", {}, 0, "500", "0", "10", "5"},
    {"EditedThresholds", {{1, "0.123"}, {5, "2.71828"}, {12, "4.9999"}}, 2, "0", "0", "10", "5"},
    {"LimitedCodes", {{1, "-3"}, {2, "0"}, {11, "7.5"}, {12, "1e6"}}, 7, "3060", "0", "10", "5"},
    {"DividerAndVref", {{3, "6.6"}, {7, "13.8"}}, 1, "120", "33", "10", "2.56"},
    {"HighDivider", {{1, "0.05"}, {12, "48"}}, 3, "12", "100", "4.7", "4.096"},
    {"OddDivider", {{2, "1.1"}, {9, "9.99"}}, 4, "1000", "12.7", "3.3", "1.1"},
    {"Filter5", {}, 5, "36", "0", "10", "5"},
    {"Filter6", {}, 6, "24", "0", "10", "5"},
};

// The divider and Vref typed when divider, the rest when rest.
inline void applyBoard(shell::MainForm& form, const Board& s, bool divider, bool rest) {
  if (divider) {
    shell::userEdit(form.rUpperField(), s.rUpper);
    shell::userEdit(form.rLowerField(), s.rLower);
    shell::userEdit(form.vrefField(), s.vref);
  }
  if (!rest) return;
  for (const auto& [led, text] : s.thresholds) shell::userEdit(form.uinField(led), text);
  form.filterCombo().select(s.filter);
  shell::userEdit(form.peakTimeField(), s.peakMs);
}

struct Outputs {
  std::vector<std::string> hex;
  std::vector<std::string> codes;
  std::string dump;
  bool operator==(const Outputs&) const = default;
};

inline Outputs outputsOf(shell::MainForm& form) {
  Outputs o{form.hexLines().lines(), {}, form.dumpLineField().text()};
  for (int led = 1; led <= 12; ++led) o.codes.push_back(form.codeField(led).text());
  return o;
}

// Program bytes around the EEPROM, which the patcher keeps as they are.
inline const Lines kProgram = {rec(":100000000C9434000C9446000C9446000C944600"),
                               rec(":10001000112411E0A0E0B1E0EFE0F0E002C00590")};

}  // namespace ledcalc::testing
