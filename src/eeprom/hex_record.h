// HEX record line: sixteen hex digits (eight EEPROM bytes) come in on hex16; doRecord announces
// the record prefix followed by each byte and a 00 pad byte, still without its checksum.
//
// Inside it is plain code: the eight groups of the record are one loop, each group pulling hex16
// once for its pair, as its slice would.
#pragma once

#include <string_view>

#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::eeprom {

class HexRecordLine : public TClassMultiBase {
 public:
  static constexpr int kPairs = 8;

  HexRecordLine(Scheme& parent, const char* prefix);

  WorkPoint doRecord;
  EventPoint onRecord;  // the record text without checksum
  DataPoint hex16;

  // The whole of doRecord for sixteen digits that cannot change while the record is built.
  static Text recordText(const char* prefix, std::string_view hex16);

 private:
  void record(Value& arriving);
  // Group k: pairSlice cuts pair k, pairAppend appends it, padAppend appends the pad byte.
  static void appendPair(Text& text, std::string_view hex, int k);

  const char* prefix_;
};

// The four records of the EEPROM image, one per 16-byte slice of the HEX address range.
class TClassMultiElement_4C4B670 final : public HexRecordLine {
 public:
  static constexpr const char* kPrefix = ":10420000";
  explicit TClassMultiElement_4C4B670(Scheme& parent) : HexRecordLine(parent, kPrefix) {}
};
class TClassMultiElement_4C4B880 final : public HexRecordLine {
 public:
  static constexpr const char* kPrefix = ":10421000";
  explicit TClassMultiElement_4C4B880(Scheme& parent) : HexRecordLine(parent, kPrefix) {}
};
class TClassMultiElement_4C4B930 final : public HexRecordLine {
 public:
  static constexpr const char* kPrefix = ":10422000";
  explicit TClassMultiElement_4C4B930(Scheme& parent) : HexRecordLine(parent, kPrefix) {}
};
class TClassMultiElement_4C4BA90 final : public HexRecordLine {
 public:
  static constexpr const char* kPrefix = ":10423000";
  explicit TClassMultiElement_4C4BA90(Scheme& parent) : HexRecordLine(parent, kPrefix) {}
};

using HexRecord4200 = TClassMultiElement_4C4B670;
using HexRecord4210 = TClassMultiElement_4C4B880;
using HexRecord4220 = TClassMultiElement_4C4B930;
using HexRecord4230 = TClassMultiElement_4C4BA90;

}  // namespace ledcalc::eeprom
