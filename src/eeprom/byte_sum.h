// One link of the record checksum's byte-sum chain: the record text and the position of a byte's
// first hex digit come in, the byte is added to the incoming sum; the text, the next position
// and the new sum go out for the next link, which this link's onSum starts.
#pragma once

#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::eeprom {

class ByteSumLink : public TClassMultiBase {
 public:
  explicit ByteSumLink(Scheme& parent);

  WorkPoint doAdd;
  EventPoint onSum;  // integer: the new running sum
  DataPoint recordText;
  DataPoint position;  // 1-based position of the byte's first hex digit
  DataPoint sumIn;
  // Var 0 carries the same name as data 0 in the scheme; in code it needs one of its own.
  VarPoint recordTextOut;  // pulls data 0 anew
  VarPoint nextPosition;   // 0 before the first doAdd
  VarPoint sum;            // 0 before the first doAdd

 private:
  // Position 2 only counts when data 1 leads nowhere in the parent.
  SubstrElement pairCut_{2, 2, false};
  ConvertElement hexParse_{ConvertMode::HexToInt, 2};
  MemoryCell pairText_;
  ArithElement positionAdder_{ArithOp::Add, 0.0, 2.0, ResultKind::Integer};
  MemoryCell byteValue_;
  ArithElement sumAdder_{ArithOp::Add, 0.0, 0.0, ResultKind::Integer};
  WorkPoint toOnSum_;
};

// The twenty links of the chain are twins; each name is one link, in chain order.
using TClassMultiElement_4B3DE60 = ByteSumLink;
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
