// The HEX text assembly and the record checksum on any EEPROM text and any record text, against
// a model of the Intel HEX lines they must make.
//
// Input: the first byte picks how the rest becomes the texts: 0 as it is; 1 as 64 upper-case
// hex digits (and a record of a colon and 40 of them); 2 the same with any letter case.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "eeprom/hex_text.h"
#include "elements/points.h"
#include "elements/runtime.h"
#include "fuzz_check.h"
#include "hexrecord/record.h"

using namespace ledcalc;
using ledcalc::fuzz::shown;

namespace {

class SilentPlatform : public Platform {
 public:
  void messageBox(const std::string&, const std::string&) override {}
};

class Harness : public Scheme {
 public:
  SilentPlatform platform;
  Runtime rt{platform};
  Harness() : Scheme(rt) {}
};

// ---- The lines as the record rules make them -----------------------------------------------

// 1-based characters from position p, as many of count as the text has.
std::string cut(const std::string& s, std::size_t p, std::size_t count) {
  if (p < 1 || p > s.size()) return {};
  return s.substr(p - 1, count);
}

// Hex digits of a pair read from its first character up to the first other one.
int pairValue(const std::string& pair) {
  int v = 0;
  for (char c : pair) {
    const char d = (c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c;
    if (d >= '0' && d <= '9')
      v = v * 16 + (d - '0');
    else if (d >= 'a' && d <= 'f')
      v = v * 16 + (d - 'a' + 10);
    else
      break;
  }
  return v;
}

// The record text with its checksum: twenty pairs from position 2 summed, the low byte of the
// two's complement appended as two upper-case digits.
std::string withChecksum(const std::string& record) {
  int sum = 0;
  for (std::size_t k = 0; k < 20; ++k) sum += pairValue(cut(record, 2 + 2 * k, 2));
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", (256 - sum % 256) % 256);
  return record + buf;
}

std::vector<std::string> modelLines(const std::string& eepromHex) {
  constexpr const char* kPrefix[] = {":10420000", ":10421000", ":10422000", ":10423000"};
  std::vector<std::string> lines{eeprom::HexTextAssembly::headerText()};
  for (std::size_t k = 0; k < 4; ++k) {
    const std::string slice = cut(eepromHex, 1 + 16 * k, 16);
    if (slice.empty()) return lines;  // this record and every later line stay out
    std::string record = kPrefix[k];
    for (std::size_t j = 0; j < 8; ++j) record += cut(slice, 1 + 2 * j, 2) + "00";
    lines.push_back(withChecksum(record));
  }
  lines.emplace_back(eeprom::HexTextAssembly::kEndRecord);
  return lines;
}

bool isUpperHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The bytes of a line after its colon, which a complete record has sum 0 modulo 256.
int byteSum(const std::string& line) {
  int sum = 0;
  for (std::size_t i = 1; i + 1 < line.size(); i += 2) sum += pairValue(line.substr(i, 2));
  return sum;
}

std::string hexDigits(std::string_view raw, std::size_t count, bool anyCase) {
  constexpr std::string_view kUpper = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    const auto b = i < raw.size() ? static_cast<unsigned char>(raw[i]) : 0u;
    char c = kUpper[b & 15];
    if (anyCase && (b & 16) && c >= 'A') c = static_cast<char>(c | 0x20);
    out += c;
  }
  return out;
}

// ---- The two schemes under test -----------------------------------------------------------

// The schemes live across inputs as they live across runs in the program: every run must
// overwrite what the one before it kept.
struct AssemblyRig : Harness {
  eeprom::HexTextAssembly assembly{*this};
  std::string eepromHex;
  std::vector<std::string> events;
  std::vector<std::string> lines;
  VarPoint source{[this] { return Value::text(eepromHex); }};
  WorkPoint clearSink{[this](Value& v) {
    events.push_back("clear " + v.toText());
    lines.clear();
  }};
  WorkPoint indexSink{[this](Value& v) {
    FUZZ_CHECK(v.isInt() && v.toInt() == static_cast<int>(lines.size()),
               "eepromHex \"%s\": line index %s after %zu lines", shown(eepromHex).c_str(),
               shown(v.toText()).c_str(), lines.size());
    lines.push_back(assembly.hexLine.fn().toText());
  }};

  AssemblyRig() {
    link(assembly.eepromHex, source);
    link(assembly.onClear, clearSink);
    link(assembly.onLineIndex, indexSink);
    rt.setLive(true);
  }
};

void checkAssembly(const std::string& eepromHex, bool sixLinesExpected, bool upperCase) {
  static AssemblyRig rig;
  rig.eepromHex = eepromHex;
  const std::vector<std::string> expected = modelLines(eepromHex);
  for (int run = 0; run < 2; ++run) {  // a second run must clear and rebuild the same lines
    rig.events.clear();
    Value v = Value::integer(run);
    rig.assembly.doHex.fn(v);
    FUZZ_CHECK(rig.events.size() == 1 && rig.events[0] == "clear " + std::to_string(run),
               "eepromHex \"%s\": onClear", shown(eepromHex).c_str());
    FUZZ_CHECK(rig.lines == expected, "eepromHex \"%s\": %zu lines, expected %zu; last \"%s\"",
               shown(eepromHex).c_str(), rig.lines.size(), expected.size(),
               rig.lines.empty() ? "" : shown(rig.lines.back()).c_str());
  }

  if (!sixLinesExpected) return;
  const std::vector<std::string>& lines = rig.lines;
  FUZZ_CHECK(lines.size() == 6 && lines[5] == ":00000001FF", "eepromHex \"%s\"",
             shown(eepromHex).c_str());
  for (std::size_t k = 1; k <= 4; ++k) {
    const std::string& line = lines[k];
    FUZZ_CHECK(line.size() == 43 && line[0] == ':' && byteSum(line) % 256 == 0,
               "eepromHex \"%s\": line %zu \"%s\"", eepromHex.c_str(), k, line.c_str());
    for (std::size_t i = 1; i < line.size(); ++i)
      FUZZ_CHECK(!upperCase || isUpperHex(line[i]), "line \"%s\"", line.c_str());
  }
}

void checkRecordChecksum(const std::string& record, bool completeRecord) {
  const std::string expected = withChecksum(record);
  std::string line = record;
  hexrecord::appendChecksum(line, 20);
  FUZZ_CHECK(line == expected, "record \"%s\": expected \"%s\"", shown(record).c_str(),
             shown(expected).c_str());
  if (completeRecord)
    FUZZ_CHECK(line.size() == 43 && byteSum(line) % 256 == 0, "record \"%s\"", record.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int mode = data[0] % 3;
  const std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (mode == 0) {
    const std::string text(raw);
    checkAssembly(text, false, false);
    checkRecordChecksum(text, false);
    return 0;
  }
  const bool anyCase = mode == 2;
  checkAssembly(hexDigits(raw, 64, anyCase), true, !anyCase);
  checkRecordChecksum(":" + hexDigits(raw, 40, anyCase), true);
  return 0;
}
