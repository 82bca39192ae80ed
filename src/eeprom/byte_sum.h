// One link of the record checksum's byte-sum chain: the record text and the position of a byte's
// first hex digit come in, the byte is added to the incoming sum; the text, the next position
// and the new sum go out for the next link, which this link's onSum starts.
//
// Inside it is plain code: each step below is one element of the link, run in the order of the
// link's firings, pulling its inputs at the moment that element would.
#pragma once

#include <cstdint>
#include <string_view>

#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::eeprom {

class TClassMultiElement_4B3DE60 : public TClassMultiBase {
 public:
  explicit TClassMultiElement_4B3DE60(Scheme& parent);

  WorkPoint doAdd;
  EventPoint onSum;  // integer: the new running sum
  DataPoint recordText;
  DataPoint position;  // 1-based position of the byte's first hex digit
  DataPoint sumIn;
  // Var 0 carries the same name as data 0 in the scheme; in code it needs one of its own.
  VarPoint recordTextOut;  // pulls data 0 anew
  VarPoint nextPosition;   // 0 before the first doAdd
  VarPoint sum;            // 0 before the first doAdd

  // The value of a pair of hex digits: lower-cased, read up to the first other character.
  static std::int32_t parsePair(std::string_view pair);

 private:
  // Position 2 only counts when data 1 leads nowhere in the parent.
  static constexpr std::int32_t kOwnPosition = 2;
  static constexpr double kPositionStep = 2.0;

  void add(Value& arriving);
  // The steps of one doAdd; each returns false where the link stops.
  bool cutPair(Value& arriving);
  void parsePair();
  bool advancePosition();
  bool addByte();

  Text pair_;
  std::int32_t byte_ = 0;
  // The two adders keep their results; a fault leaves none.
  Value nextPosition_ = Value::integer(0);
  Value sum_ = Value::integer(0);
};

// The twenty links of the chain are twins; each name is one link, in chain order.
using ByteSumLink = TClassMultiElement_4B3DE60;
using TClassMultiElement_4B3DF10 = ByteSumLink;
using TClassMultiElement_4B3DFC0 = ByteSumLink;
using TClassMultiElement_4B3E070 = ByteSumLink;
using TClassMultiElement_4B3E120 = ByteSumLink;
using TClassMultiElement_4B3E1D0 = ByteSumLink;
using TClassMultiElement_4B3E280 = ByteSumLink;
using TClassMultiElement_4B3E330 = ByteSumLink;
using TClassMultiElement_4B3E3E0 = ByteSumLink;
using TClassMultiElement_4B3E490 = ByteSumLink;
using TClassMultiElement_4B3E540 = ByteSumLink;
using TClassMultiElement_4B3E5F0 = ByteSumLink;
using TClassMultiElement_4B3E6A0 = ByteSumLink;
using TClassMultiElement_4B3E750 = ByteSumLink;
using TClassMultiElement_4B3E800 = ByteSumLink;
using TClassMultiElement_4B3E8B0 = ByteSumLink;
using TClassMultiElement_4B3E960 = ByteSumLink;
using TClassMultiElement_4B3EA10 = ByteSumLink;
using TClassMultiElement_4C4B300 = ByteSumLink;
using TClassMultiElement_4C4B3B0 = ByteSumLink;

}  // namespace ledcalc::eeprom
