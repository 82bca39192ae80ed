// What the calculator shows with its default inputs, written out once for every test that checks
// a default output: thresholds, codes, the dump line, the six HEX lines and the source lines.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "elements/cp1251.h"

namespace ledcalc::testing {

inline constexpr std::array<double, 12> kDefaultThresholds{0.5, 1, 1.5,  2,   2.5,  3,
                                                           3.5, 4, 4.25, 4.5, 4.75, 5};
// The same thresholds as the Uadc fields show them (the divider of the defaults passes them on).
inline const std::vector<std::string> kDefaultThresholdTexts = {
    "0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4", "4.25", "4.5", "4.75", "5"};
inline constexpr std::array<int, 12> kDefaultCodes{102, 205, 307, 409, 512, 614,
                                                   716, 818, 870, 921, 972, 1023};
inline const std::vector<std::string> kDefaultCodeTexts = {
    "0066", "00CD", "0133", "0199", "0200", "0266", "02CC", "0332", "0366", "0399", "03CC", "03FF"};
inline const std::string kDefaultDumpLine =
    "0066  00CD  0133  0199  0200  0266  02CC  0332  0366  0399  03CC  03FF  00  00  00  00  01  "
    "2A";
// Record 4 holds the filter and peak-time bytes, so tests that change them pass their own.
inline const std::string kDefaultRecord4 = ":10423000000000000000000001002A00FF00FF0055";
inline std::vector<std::string> defaultHexLines(const std::string& record4 = kDefaultRecord4) {
  return {cp1251("Замените эти строки в файле прошивки Kestrano"),
          ":10420000000066000000CD000100330001009900AD",
          ":1042100002000000020066000200CC000300320031",
          ":1042200003006600030099000300CC000300FF00B8",
          record4,
          ":00000001FF"};
}
inline const std::vector<std::string> kDefaultSourceLines = {
    "$00,$66,_   ; 0.5v, 0%, 10%",   "$00,$CD,_   ; 1v, 11%, 20%",
    "$01,$33,_   ; 1.5v, 22%, 30%",  "$01,$99,_   ; 2v, 33%, 40%",
    "$02,$00,_   ; 2.5v, 44%, 50%",  "$02,$66,_   ; 3v, 56%, 60%",
    "$02,$CC,_   ; 3.5v, 67%, 70%",  "$03,$32,_   ; 4v, 78%, 80%",
    "$03,$66,_   ; 4.25v, 83%, 85%", "$03,$99,_   ; 4.5v, 89%, 90%",
    "$03,$CC,_   ; 4.75v, 94%, 95%", "$03,$FF,_   ; 5v, 100%, 100%",
    "$00,$00,$00,$00,$01,$2A"};

}  // namespace ledcalc::testing
