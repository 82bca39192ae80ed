#include "eeprom/hex_text.h"

#include <string_view>

#include "eeprom/record_line.h"
#include "elements/cp1251.h"

namespace ledcalc::eeprom {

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
  // Each record reads the 64-digit text where it is kept instead of taking a copy of it.
  Value pulled;
  Text spare;
  const std::string_view hex = eepromHex.pullInPlace(pulled).textIn(spare);
  const std::size_t from = static_cast<std::size_t>((k - 1) * kHexDigitsPerRecord);
  if (from >= hex.size()) return false;
  const std::string_view slice = hex.substr(from, kHexDigitsPerRecord);
  announce(k, Value::text(recordLine(k, slice)));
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
