// Record checksum: a record text without checksum comes in on data 0; doChecksum sums its twenty
// bytes through the chain of byte-sum links, appends the Intel HEX checksum and announces the
// line; doStore announces the arriving Value unchanged. recordLine holds the last line.
//
// Inside it is plain code: the twenty links are one loop that pulls the record text once per
// link, as each link's own pull would, and keeps every link's next position and sum.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::eeprom {

class TClassMultiElement_4B3DDB0 : public TClassMultiBase {
 public:
  static constexpr int kLinks = 20;
  static constexpr int kStartPosition = 2;  // just after the colon

  explicit TClassMultiElement_4B3DDB0(Scheme& parent);

  WorkPoint doChecksum;
  WorkPoint doStore;
  EventPoint onRecordLine;  // the line just stored
  DataPoint recordText;
  VarPoint recordLine;  // none before the first store

  // What link k (1..20) of the chain keeps from the last run that reached it.
  struct LinkResult {
    Value nextPosition = Value::integer(0);
    Value sum = Value::integer(0);
  };
  const LinkResult& byteLink(int k) const { return links_[static_cast<std::size_t>(k - 1)]; }

  // The two checksum digits for a byte sum: the last two hex digits of 0 − sum.
  static Text checksumDigits(std::int32_t sum);
  // The whole of doChecksum for a record text that cannot change while it is summed: the text
  // with its checksum appended.
  static Text completeRecord(std::string_view text);

 private:
  void checksum(Value& arriving);
  // The steps of doChecksum, each named after what it does in the chain.
  bool sumBytes(Value& arriving, std::int32_t& sum);
  Text appendChecksum(const Text& digits);
  void storeLine(Value line);

  std::array<LinkResult, kLinks> links_;
  Value recordLine_;
};

using RecordChecksum = TClassMultiElement_4B3DDB0;

}  // namespace ledcalc::eeprom
