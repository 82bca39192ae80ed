#include "eeprom/byte_sum.h"

namespace ledcalc::eeprom {

ByteSumLink::ByteSumLink(Scheme& parent) : TClassMultiBase(parent) {
  doAdd.fn = [this](Value& v) { pairCut_.copy.fn(v); };
  recordTextOut = passThrough(recordText);
  nextPosition.fn = [this] { return positionAdder_.result.fn(); };
  sum.fn = [this] { return sumAdder_.result.fn(); };
  toOnSum_.fn = [this](Value& v) { onSum.fire(v); };

  link(pairCut_.onResult, pairText_.store);
  link(pairCut_.text, recordText);
  link(pairCut_.position, position);
  link(hexParse_.onResult, byteValue_.store);
  link(hexParse_.data, pairText_.value);
  link(pairText_.onStored, hexParse_.convert);
  link(positionAdder_.onResult, sumAdder_.calc);
  link(positionAdder_.first, position);
  link(byteValue_.onStored, positionAdder_.calc);
  link(sumAdder_.onResult, toOnSum_);
  link(sumAdder_.first, sumIn);
  link(sumAdder_.second, byteValue_.value);
}

}  // namespace ledcalc::eeprom
