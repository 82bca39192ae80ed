/*
 * Turns a firmware text back into the settings that would produce it, and tells how two EEPROM
 * images differ. decodeFirmware extracts an image from the hex records; reconstruct then takes
 * that image and a divider and yields thresholds, filter and peak time. Each threshold is found by
 * search: a candidate text counts only if codeOfThreshold, the forward calculation, brings it back
 * to the stored code. eepromImage builds an image from codes and settings, and compare sets two
 * images side by side for differenceLine to word. Failures travel as a refusal holding a fault and
 * the bytes concerned, which describe puts into words.
 */
#include "design/readback.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

#include "arith/code_stage.h"
#include "arith/divider_stage.h"
#include "elements/formula.h"
#include "elements/value.h"
#include "firmware/messages.h"
#include "firmware/patcher.h"
#include "hexrecord/record.h"

namespace ledcalc::design {

// faultText indexes the table by the enum's value, so a row out of order would give a refusal
// another fault's words.
static_assert(inEnumOrder(kReadbackFaultTexts));

namespace {

constexpr std::uint32_t kBegin = firmware::kEepromBegin;
// A decimal text keeps a double's value up to this many significant digits.
constexpr int kMaxDigits = 15;

// "4201, 4203" or "24..27": runs of three or more shown as ranges.
std::string addressList(const std::vector<unsigned>& a, bool hex) {
  // Runs are sought only between adjacent entries, so a list that is not ascending keeps all its
  // entries but loses ranges.
  const auto text = [hex](unsigned x) {
    return hex ? hexrecord::hexText(x, 4) : std::to_string(x);
  };
  std::string out;
  for (std::size_t i = 0; i < a.size();) {
    std::size_t j = i;
    while (j + 1 < a.size() && a[j + 1] == a[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += text(a[i]);
    // Here i and j are the first and last index of the run. 4, 5 stays "4, 5", while 4, 5, 6
    // becomes "4..6".
    if (j >= i + 2) {
      out += ".." + text(a[j]);
    } else if (j == i + 1) {
      out += ", " + text(a[j]);
    }
    i = j + 1;
  }
  return out;
}

// These two faults carry addresses in the hex file, gathered by decodeFirmware. The other address
// lists hold byte indexes into the image, from 0, and are shown in decimal.
bool namesHexAddresses(ReadbackFault f) {
  return f == ReadbackFault::PartMissing || f == ReadbackFault::HighByte;
}

// The header line of the six-line text, when the text starts with one: where the records begin.
std::optional<std::size_t> afterHeader(std::string_view text) {
  const std::size_t end = text.find('\n');
  // A leading colon means the records start at once, and a blank first line is no header either;
  // in both cases the whole text goes to the reader.
  if (text.empty() || text.front() == ':' || end == std::string_view::npos) return std::nullopt;
  if (text.substr(0, end).find_first_not_of(" \t\r") == std::string_view::npos) return std::nullopt;
  return end + 1;
}

ReadbackRefusal refuse(ReadbackFault fault, std::vector<unsigned> addresses = {}) {
  return {fault, std::move(addresses), {}};
}

// The reader counts lines from the start of the records, so a header cut off before them is added
// back to match the text the user sees.
ReadbackRefusal unreadable(firmware::ReadError e, int linesBefore) {
  e.line += linesBefore;
  return {ReadbackFault::Unreadable, {}, e};
}

std::string decimalText(long long k, int decimals) {
  std::string digits = std::to_string(k < 0 ? -k : k);
  if (decimals > 0) {
    // Zeros are put in front until one digit is left before the point: k = 5 with 3 decimals
    // becomes "0005", then "0.005".
    if (digits.size() <= static_cast<std::size_t>(decimals))
      digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  }
  return (k < 0 ? "-" : "") + digits;
}

std::size_t significantDigits(long long k) {
  return std::to_string(k < 0 ? -k : k).size();
}

// The shortest text that gives the code; among equally short ones the nearest to nominal. Near
// the nominal voltage lies the middle of the code's span, so the few grid points nearest to it
// are the only ones worth testing at each length.
std::optional<std::string> thresholdFor(int code, const Divider& d) {
  double nominal = switchingVolts(code, d.vref, d.rUpper, d.rLower);
  // A divider without a finite nominal voltage still gets a search, around 0; codeOfThreshold
  // decides whether any text there works.
  if (!std::isfinite(nominal)) nominal = 0;
  for (int decimals = 0; decimals <= kMaxDigits; ++decimals) {
    const double scale = std::pow(10.0, decimals);
    const double centre = std::round(nominal * scale);
    // More decimals only make the scaled value larger, so the search ends here instead of skipping
    // one length. The bound also keeps the cast to long long in range.
    if (std::fabs(centre) >= 1e15) break;
    const auto k0 = static_cast<long long>(centre);
    std::vector<long long> grid;
    for (long long j = -3; j <= 3; ++j) grid.push_back(k0 + j);
    // For nominal 3.456 and one decimal the centre is 35 and the grid 32 to 38, tried as 3.5, 3.4,
    // 3.6 and so on. The stable sort settles a tie in favour of the lower point.
    std::stable_sort(grid.begin(), grid.end(), [&](long long a, long long b) {
      return std::fabs(a / scale - nominal) < std::fabs(b / scale - nominal);
    });
    for (long long k : grid) {
      // A trailing zero is a shorter text, already tried.
      if (decimals > 0 && k % 10 == 0) continue;
      // The centre is below 1e15, but a neighbour may pass it: 999999999999999 + 1 has 16 digits.
      if (significantDigits(k) > kMaxDigits) continue;
      const std::string text = decimalText(k, decimals);
      // The nominal voltage only guides the search; the text must survive the same rounding as a
      // typed threshold, or reading it back could give another code.
      if (codeOfThreshold(text, d) == code) return text;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string describe(const ReadbackRefusal& r, text::Language language) {
  if (r.fault == ReadbackFault::Unreadable) return firmware::describe(r.error, language);
  const std::string_view words =
      faultText<ReadbackFault>(kReadbackFaultTexts, r.fault).utf8(language);
  if (r.addresses.empty()) return std::string(words);
  const bool hex = namesHexAddresses(r.fault);
  const auto kind = hex ? text::Text::ReadbackHexBytes : text::Text::ReadbackEepromBytes;
  return text::fill(text::utf8(kind, language), {addressList(r.addresses, hex), words});
}

bool isSixLineText(std::string_view text) {
  return afterHeader(text).has_value();
}

std::variant<Eeprom, ReadbackRefusal> decodeFirmware(std::string_view text) {
  const auto header = afterHeader(text);
  const std::string_view records = header ? text.substr(*header) : text;
  const int linesBefore = header ? 1 : 0;
  auto read = firmware::readHex(records);
  if (const auto* e = std::get_if<firmware::ReadError>(&read)) return unreadable(*e, linesBefore);
  const auto& file = std::get<firmware::HexFile>(read);
  if (header) {
    // The save's text: the four data records and the end record, and nothing else.
    const auto count = std::count_if(file.lines.begin(), file.lines.end(),
                                     [](const firmware::Line& l) { return l.isRecord; });
    if (count != 5) return unreadable({1 + linesBefore, firmware::Fault::NotEeprom}, 0);
  }
  const firmware::Image image = firmware::imageOf(file);
  std::vector<unsigned> missing, high;
  Eeprom eeprom{};
  // Each EEPROM byte takes two addresses in the file: the even offset holds the value and the odd
  // one must be 0. Offsets 6 and 7 thus both belong to eeprom[3].
  for (std::uint32_t a = kBegin; a < firmware::kEepromEnd; ++a) {
    const auto byte = image.at(a);
    if (!byte) {
      missing.push_back(a);
    } else if ((a - kBegin) % 2 == 0) {
      eeprom[(a - kBegin) / 2] = *byte;
    } else if (*byte != 0) {
      high.push_back(a);
    }
  }
  // A file with no EEPROM data at all gets its own fault, so this test must come before the one
  // for a partial gap.
  if (missing.size() == firmware::kEepromSize) return refuse(ReadbackFault::NoEeprom);
  if (!missing.empty()) return refuse(ReadbackFault::PartMissing, missing);
  if (!high.empty()) return refuse(ReadbackFault::HighByte, high);
  return eeprom;
}

std::optional<int> codeOfThreshold(std::string_view text, const Divider& d) {
  if (!rules::isRealText(text)) return std::nullopt;
  const double threshold = rules::textToReal(text);
  const double ins[] = {threshold, d.rUpper, d.rLower};
  const auto uadc =
      formula::evaluate(arith::DividerStage::kUadcFormula, 3, [&](int n) { return ins[n - 1]; });
  if (uadc.status != formula::Status::Ok) return std::nullopt;
  // The code stage reads the Uadc field, which holds the value as it shows it.
  const Text shown = Value::real(uadc.value).toText();
  if (!rules::isRealText(shown)) return std::nullopt;
  const double codeIns[] = {rules::textToReal(shown), d.vref};
  const auto code =
      formula::evaluate(arith::CodeStage::kCodeFormula, 2, [&](int n) { return codeIns[n - 1]; });
  // The result must pass realToInt64 before limitCode is applied; otherwise the threshold has no
  // code.
  if (code.status != formula::Status::Ok || !rules::realToInt64(code.value)) return std::nullopt;
  return arith::CodeStage::limitCode(code.value);
}

int codeAt(const Eeprom& eeprom, int led) {
  // High byte first, LEDs counted from 1: LED 2 uses bytes 2 and 3, and 0x01, 0xFF there give 511.
  // eepromImage writes the same layout.
  return eeprom[2 * (led - 1)] << 8 | eeprom[2 * (led - 1) + 1];
}

Eeprom eepromImage(const std::array<int, kLeds>& codes, std::uint8_t filterByte,
                   std::uint8_t peakTimeByte) {
  Eeprom e{};
  for (int led = 1; led <= kLeds; ++led) {
    e[2 * (led - 1)] = static_cast<std::uint8_t>(codes[led - 1] >> 8);
    e[2 * (led - 1) + 1] = static_cast<std::uint8_t>(codes[led - 1]);
  }
  for (const auto& fixed : kFixedBytes) e[fixed.address] = fixed.value;
  e[kFilterByte] = filterByte;
  e[kPeakTimeByte] = peakTimeByte;
  return e;
}

std::variant<Readback, ReadbackRefusal> reconstruct(const Eeprom& eeprom, const Divider& divider,
                                                    int filterItems) {
  std::vector<unsigned> wrong;
  // The fixed bytes are checked before anything is interpreted, and all mismatches are gathered
  // into one refusal. Past this check the list is empty, so the LED loop can reuse it.
  for (const FixedByte& f : kFixedBytes)
    if (eeprom[f.address] != f.value) wrong.push_back(static_cast<unsigned>(f.address));
  if (!wrong.empty()) return refuse(ReadbackFault::FixedBytes, wrong);

  Readback r;
  const auto filter = filterItem(eeprom[kFilterByte]);
  // A single set bit is not enough: its position must also be below filterItems, the number of
  // items the caller offers.
  if (!filter || *filter >= filterItems) return refuse(ReadbackFault::FilterByte, {kFilterByte});
  r.filter = *filter;
  r.peakMs = eeprom[kPeakTimeByte] * kPeakMsPerStep;

  for (int led = 1; led <= kLeds; ++led) {
    auto text = thresholdFor(codeAt(eeprom, led), divider);
    if (text) {
      r.thresholds[led - 1] = std::move(*text);
    } else {
      // Both bytes of the code are named, for LED 3 bytes 4 and 5, and the loop goes on so that
      // one refusal covers every LED without a threshold.
      wrong.push_back(static_cast<unsigned>(2 * (led - 1)));
      wrong.push_back(static_cast<unsigned>(2 * (led - 1) + 1));
    }
  }
  if (!wrong.empty()) return refuse(ReadbackFault::Unreachable, wrong);
  return r;
}

}  // namespace ledcalc::design

namespace ledcalc::design {

std::optional<int> filterItem(std::uint8_t byte) {
  // Exactly one bit must be set, and its position is the item: 0x08 gives 3, while 0x00 and 0x06
  // give nothing.
  if (std::popcount(static_cast<unsigned>(byte)) != 1) return std::nullopt;
  return std::countr_zero(static_cast<unsigned>(byte));
}

std::vector<Difference> compare(const Eeprom& inFile, const Eeprom& now) {
  std::vector<Difference> out;
  for (int led = 1; led <= kLeds; ++led)
    if (codeAt(inFile, led) != codeAt(now, led))
      out.push_back({Difference::Kind::Led, led, codeAt(inFile, led), codeAt(now, led)});
  const auto fileFilter = filterItem(inFile[kFilterByte]);
  const auto nowFilter = filterItem(now[kFilterByte]);
  // Items can be compared only if both bytes decode to one. Otherwise the loop below compares the
  // raw filter bytes, so a difference is still reported, and just once.
  const bool filterAsItem = fileFilter && nowFilter;
  if (filterAsItem && *fileFilter != *nowFilter)
    out.push_back({Difference::Kind::Filter, 0, *fileFilter, *nowFilter});
  if (inFile[kPeakTimeByte] != now[kPeakTimeByte])
    out.push_back({Difference::Kind::Peak, 0, inFile[kPeakTimeByte], now[kPeakTimeByte]});
  // The bytes before 2 * kLeds are the codes, already compared as whole numbers above.
  for (int a = 2 * kLeds; a < kEepromBytes; ++a) {
    if (a == kPeakTimeByte || (a == kFilterByte && filterAsItem)) continue;
    if (inFile[a] != now[a]) out.push_back({Difference::Kind::Byte, a, inFile[a], now[a]});
  }
  return out;
}

std::string differenceLine(const Difference& d) {
  // The index means an LED number or a byte index depending on the kind; codes take four hex
  // digits, single bytes two.
  const auto pair = [&](int digits) {
    return "file " + hexrecord::hexText(static_cast<std::uint32_t>(d.inFile), digits) + ", now " +
           hexrecord::hexText(static_cast<std::uint32_t>(d.now), digits);
  };
  switch (d.kind) {
    case Difference::Kind::Led:
      return "LED " + std::to_string(d.index) + ": " + pair(4);
    case Difference::Kind::Filter:
      return "filter: file " + std::to_string(d.inFile) + ", now " + std::to_string(d.now);
    case Difference::Kind::Peak:
      return "peak: " + pair(2);
    case Difference::Kind::Byte:
      break;
  }
  return "byte " + std::to_string(d.index) + ": " + pair(2);
}

}  // namespace ledcalc::design
