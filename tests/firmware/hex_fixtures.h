// Intel HEX lines for the tests, with checksums worked out here rather than by the code under
// test, and the EEPROM image the calculator gives for its default inputs.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "firmware/patcher.h"
#include "support/defaults.h"

namespace ledcalc::testing {

using Lines = std::vector<std::string>;

inline const std::string kEnd = ":00000001FF";

// ":LLAAAATTDD..." completed by its checksum.
inline std::string rec(const std::string& body) {
  unsigned sum = 0;
  for (std::size_t i = 1; i + 1 < body.size(); i += 2)
    sum += static_cast<unsigned>(std::stoul(body.substr(i, 2), nullptr, 16));
  char cc[3];
  std::snprintf(cc, sizeof cc, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
  return body + cc;
}

inline std::string times(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// The parts one after the other.
inline Lines concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The lines joined, each ended by eol, the last one only when finalEol.
inline std::string join(const std::vector<std::string>& lines, const std::string& eol = "\n",
                        bool finalEol = true) {
  std::string s;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    s += lines[i];
    if (i + 1 < lines.size() || finalEol) s += eol;
  }
  return s;
}

// The four records of the calculator's HEX text for its default inputs.
inline const std::vector<std::string>& defaultEepromRecords() {
  static const std::vector<std::string> r = [] {
    const std::vector<std::string> hex = defaultHexLines();
    return std::vector<std::string>(hex.begin() + 1, hex.begin() + 5);
  }();
  return r;
}

// 16-byte records of one byte value over 0x4200..0x423F; the first `keep` of them the
// calculator's own.
inline Lines eepromRecordsOf(const std::string& byte, int keep = 0) {
  Lines l;
  for (int k = 0; k < 4; ++k)
    l.push_back(k < keep ? defaultEepromRecords()[k]
                         : rec(":1042" + std::string(1, "0123"[k]) + "000" + times(byte, 16)));
  return l;
}

inline const firmware::EepromBytes& defaultEeprom() {
  static const firmware::EepromBytes bytes = [] {
    firmware::EepromBytes b{};
    std::size_t k = 0;
    for (const auto& r : defaultEepromRecords())
      for (std::size_t i = 9; i + 2 < r.size(); i += 2)
        b[k++] = static_cast<std::uint8_t>(std::stoul(r.substr(i, 2), nullptr, 16));
    return b;
  }();
  return bytes;
}

}  // namespace ledcalc::testing
