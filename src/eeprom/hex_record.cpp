#include "eeprom/hex_record.h"

#include "eeprom/pairs.h"

namespace ledcalc::eeprom {

namespace {
constexpr std::string_view kPadByte = "00";
// prefix, eight pairs and eight pad bytes
constexpr std::size_t kRecordLength = 9 + 2 * 2 * HexRecordLine::kPairs;
}  // namespace

HexRecordLine::HexRecordLine(Scheme& parent, const char* prefix)
    : TClassMultiBase(parent), prefix_(prefix) {
  doRecord.fn = [this](Value& v) { record(v); };
}

void HexRecordLine::appendPair(Text& text, std::string_view hex, int k) {
  text += pairAt(hex, 2 * k - 1);
  text += kPadByte;
}

Text HexRecordLine::recordText(const char* prefix, std::string_view hex16) {
  Text text;
  text.reserve(kRecordLength);
  text = prefix;
  for (int k = 1; k <= kPairs; ++k) appendPair(text, hex16, k);
  return text;
}

// Group 1 starts from the prefix; group k+1 is started by padAppend k with the text so far, which
// is what its slice reads when hex16 has no link. An empty hex16 stops the record where it is read.
void HexRecordLine::record(Value& arriving) {
  Text text;
  text.reserve(kRecordLength);
  text = prefix_;
  Value next = std::move(arriving);
  for (int k = 1; k <= kPairs; ++k) {
    const Text hex = read::text(hex16, Text(), next);
    if (hex.empty()) return;
    appendPair(text, hex, k);
    if (!hex16.linked()) next = Value::text(text);
  }
  // recordForward pulls padAppend 8's result.
  onRecord.fire(Value::text(text));
}

}  // namespace ledcalc::eeprom
