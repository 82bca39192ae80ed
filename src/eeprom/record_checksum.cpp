#include "eeprom/record_checksum.h"

#include "eeprom/byte_sum.h"
#include "eeprom/pairs.h"

namespace ledcalc::eeprom {

TClassMultiElement_4B3DDB0::TClassMultiElement_4B3DDB0(Scheme& parent) : TClassMultiBase(parent) {
  doChecksum.fn = [this](Value& v) { checksum(v); };
  // storeHub hands the arriving Value to recordLineCell unchanged.
  doStore.fn = [this](Value& v) { storeLine(v); };
  recordLine.fn = [this] { return recordLine_; };
}

Text TClassMultiElement_4B3DDB0::checksumDigits(std::int32_t sum) {
  // negate: 0 (zeroCell's none) − sum; hexText writes it with at least two digits, unsigned, so a
  // positive sum gives eight; lastTwo keeps its low byte.
  const Text hex = rules::intToHex(-sum, 2);
  return hex.substr(hex.size() - 2);
}

Text TClassMultiElement_4B3DDB0::completeRecord(std::string_view text) {
  std::int32_t sum = 0;
  for (int k = 1; k <= kLinks; ++k) sum += ByteSumLink::parsePair(pairAt(text, 2 * k));
  Text line(text);
  line += checksumDigits(sum);
  return line;
}

void TClassMultiElement_4B3DDB0::checksum(Value& arriving) {
  std::int32_t sum = 0;
  if (!sumBytes(arriving, sum)) return;
  storeLine(Value::text(appendChecksum(checksumDigits(sum))));
}

// The twenty byte-sum links: link 1 reads data 0 and starts from position 2 and sum 0; link k
// reads the text through link k−1 (so data 0 again), its next position and its sum. An empty text
// stops the chain at the link that reads it.
bool TClassMultiElement_4B3DDB0::sumBytes(Value& arriving, std::int32_t& sum) {
  std::int32_t position = kStartPosition;
  for (int k = 1; k <= kLinks; ++k) {
    // Only link 1 can fall back to the arriving Value: the others' text input is linked inside.
    const Text text =
        k == 1 ? read::text(recordText, Text(), arriving) : recordText.pull().toText();
    if (text.empty()) return false;
    const std::int32_t byte = ByteSumLink::parsePair(pairAt(text, position));
    // Positions and sums of a 41-character record stay far inside the adders' exact range.
    position += 2;
    sum += byte;
    LinkResult& kept = links_[static_cast<std::size_t>(k - 1)];
    kept.nextPosition = Value::integer(position);
    kept.sum = Value::integer(sum);
  }
  return true;
}

// checksumText keeps the digits; appendChecksum pulls the record text again and appends them.
Text TClassMultiElement_4B3DDB0::appendChecksum(const Text& digits) {
  Value arriving = Value::text(digits);
  Text line = read::text(recordText, Text(), arriving);
  line += digits;
  return line;
}

// recordLineCell keeps the line and announces it.
void TClassMultiElement_4B3DDB0::storeLine(Value line) {
  recordLine_ = std::move(line);
  onRecordLine.fire(recordLine_);
}

}  // namespace ledcalc::eeprom
