#include "eeprom/hex_text.h"

#include <string_view>

#include "eeprom/record_checksum.h"
#include "elements/cp1251.h"

namespace ledcalc::eeprom {

namespace {
// Record k's prefix: byte count 16, the address of its 16-byte slice, record type 00.
constexpr std::string_view kPrefixes[HexTextAssembly::kRecords] = {":10420000", ":10421000",
                                                                   ":10422000", ":10423000"};
}  // namespace

Text HexTextAssembly::headerText() {
  return cp1251("Замените эти строки в файле прошивки Kestrano");
}

HexTextAssembly::HexTextAssembly(Scheme& parent) : TClassMultiBase(parent) {
  doHex.fn = [this](Value& v) { build(v); };
  hexLine.fn = [this] { return hexLine_; };
}

void HexTextAssembly::build(const Value& arriving) {
  onClear.fire(arriving);
  announceHeader();
  for (int k = 1; k <= kRecords; ++k) {
    if (!announceRecord(k)) return;
  }
  announceEnd();
}

void HexTextAssembly::announceHeader() {
  static const Text header = headerText();
  announce(kHeaderIndex, Value::text(header));
}

// Record k pulls the image text anew and cuts its sixteen digits; an empty text or an empty slice
// ends the lines there.
bool HexTextAssembly::announceRecord(int k) {
  const Text hex = eepromHex.pull().toText();
  if (hex.empty()) return false;
  const Text slice = cut(hex, 1 + (k - 1) * kHexDigitsPerRecord, kHexDigitsPerRecord, false);
  if (slice.empty()) return false;
  announce(k, Value::text(completeRecord(recordText(kPrefixes[k - 1], slice))));
  return true;
}

void HexTextAssembly::announceEnd() {
  announce(kEndIndex, Value::text(kEndRecord));
}

void HexTextAssembly::announce(int index, Value line) {
  hexLine_ = std::move(line);
  onLineIndex.fire(Value::integer(index));
}

}  // namespace ledcalc::eeprom
