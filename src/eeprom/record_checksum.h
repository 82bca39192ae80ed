// Record checksum: a record text without checksum comes in on data 0; doChecksum sums its twenty
// bytes through the chain of byte-sum links, appends the Intel HEX checksum and announces the
// line; doStore announces the arriving Value unchanged. recordLine holds the last line.
#pragma once

#include <array>

#include "eeprom/byte_sum.h"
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

  // Link k of the chain, k = 1..20.
  ByteSumLink& byteLink(int k);

 private:
  TClassMultiElement_4B3DE60 byteLink1_;
  MemoryCell startPosition_{Value::integer(kStartPosition)};
  std::array<ByteSumLink, kLinks - 1> byteLinks2To20_;
  MemoryCell startSum_{Value::integer(0)};
  ArithElement negate_{ArithOp::Sub, 0.0, 0.0, ResultKind::Integer};
  // Never written: its none reads as the 0 that the sum is taken from.
  MemoryCell zeroCell_;
  DataForwarder negForward_;
  ConvertElement hexText_{ConvertMode::IntToHex, 2};
  MemoryCell checksumText_;
  ConcatElement appendChecksum_{Text(), Text()};
  // The two's complement comes as eight hex digits; its low byte is the last two.
  SubstrElement lastTwo_{1, 2, true};
  DataForwarder lineForward_;
  MemoryCell recordLineCell_;
  Hub storeHub_{2, 1};
  WorkPoint toOnRecordLine_;
};

using RecordChecksum = TClassMultiElement_4B3DDB0;

}  // namespace ledcalc::eeprom
