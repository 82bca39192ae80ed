// HEX record line: sixteen hex digits (eight EEPROM bytes) come in on hex16; doRecord announces
// the record prefix followed by each byte and a 00 pad byte, still without its checksum.
#pragma once

#include <array>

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

 private:
  // One byte: cut pair k, append it, then its 00 pad byte.
  struct Group {
    Group(int k, const char* prefix);
    SubstrElement pairSlice;
    MemoryCell pairCell;
    ConcatElement padAppend;
    // Only group 1 starts from the prefix; in the others the link to the text so far wins.
    ConcatElement pairAppend;
  };
  std::array<Group, kPairs> groups_;
  DataForwarder recordForward_;
  WorkPoint toOnRecord_;
};

// The four records of the EEPROM image, one per 16-byte slice of the HEX address range.
class TClassMultiElement_4C4B670 final : public HexRecordLine {
 public:
  explicit TClassMultiElement_4C4B670(Scheme& parent) : HexRecordLine(parent, ":10420000") {}
};
class TClassMultiElement_4C4B880 final : public HexRecordLine {
 public:
  explicit TClassMultiElement_4C4B880(Scheme& parent) : HexRecordLine(parent, ":10421000") {}
};
class TClassMultiElement_4C4B930 final : public HexRecordLine {
 public:
  explicit TClassMultiElement_4C4B930(Scheme& parent) : HexRecordLine(parent, ":10422000") {}
};
class TClassMultiElement_4C4BA90 final : public HexRecordLine {
 public:
  explicit TClassMultiElement_4C4BA90(Scheme& parent) : HexRecordLine(parent, ":10423000") {}
};

using HexRecord4200 = TClassMultiElement_4C4B670;
using HexRecord4210 = TClassMultiElement_4C4B880;
using HexRecord4220 = TClassMultiElement_4C4B930;
using HexRecord4230 = TClassMultiElement_4C4BA90;

}  // namespace ledcalc::eeprom
