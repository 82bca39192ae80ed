#include "eeprom/hex_text.h"

#include "eeprom/hex_record.h"
#include "eeprom/record_checksum.h"
#include "elements/cp1251.h"

namespace ledcalc::eeprom {

namespace {
// Record k's prefix: its class's byte count, address and record type.
constexpr const char* kPrefixes[TClassMultiElement_4B3D990::kRecords] = {
    TClassMultiElement_4C4B670::kPrefix, TClassMultiElement_4C4B880::kPrefix,
    TClassMultiElement_4C4B930::kPrefix, TClassMultiElement_4C4BA90::kPrefix};
}  // namespace

Text TClassMultiElement_4B3D990::headerText() {
  return cp1251("Замените эти строки в файле прошивки Kestrano");
}

TClassMultiElement_4B3D990::TClassMultiElement_4B3D990(Scheme& parent) : TClassMultiBase(parent) {
  doHex.fn = [this](Value& v) { build(v); };
  hexLine.fn = [this] { return hexLine_; };
}

// Each step is started from inside the one before it (a record's hub starts the next slice after
// handing the record on), so running them one after another keeps the same order.
void TClassMultiElement_4B3D990::build(Value& arriving) {
  onClear.fire(arriving);
  announceHeader();
  // slice 1 is started by headerHub with its copy of doHex's Value, slice k+1 by record k's hub
  // with record k's text; either is what a slice reads when eepromHex has no link.
  Value sliceArriving = arriving;
  for (int k = 1; k <= kRecords; ++k) {
    if (!announceRecord(k, sliceArriving)) return;
  }
  announceEnd();
}

void TClassMultiElement_4B3D990::announceHeader() {
  static const Text header = headerText();
  announce(kHeaderIndex, Value::text(header));
}

// slice k cuts its sixteen digits (an empty eepromHex stops here), record k builds its text (an
// empty slice stops there), the record checksum completes it, and its index is announced.
bool TClassMultiElement_4B3D990::announceRecord(int k, Value& arriving) {
  const Text hex = read::text(eepromHex, Text(), arriving);
  if (hex.empty()) return false;
  const Text slice =
      SubstrElement::cut(hex, 1 + (k - 1) * kHexDigitsPerRecord, kHexDigitsPerRecord, false);
  if (slice.empty()) return false;
  const Text record = HexRecordLine::recordText(kPrefixes[k - 1], slice);
  if (!eepromHex.linked()) arriving = Value::text(record);
  announce(k, Value::text(RecordChecksum::completeRecord(record)));
  return true;
}

void TClassMultiElement_4B3D990::announceEnd() {
  announce(kEndIndex, Value::text(kEndRecord));
}

void TClassMultiElement_4B3D990::announce(int index, Value line) {
  hexLine_ = std::move(line);
  onLineIndex.fire(Value::integer(index));
}

}  // namespace ledcalc::eeprom
