#include "eeprom/record_checksum.h"

#include <cstddef>

#include "eeprom/build_array.h"

namespace ledcalc::eeprom {

TClassMultiElement_4B3DDB0::TClassMultiElement_4B3DDB0(Scheme& parent)
    : TClassMultiBase(parent),
      byteLink1_(*this),
      byteLinks2To20_(
          detail::buildArray<ByteSumLink, kLinks - 1>([this](int) { return ByteSumLink(*this); })) {
  doChecksum.fn = [this](Value& v) { byteLink1_.doAdd.fn(v); };
  doStore.fn = [this](Value& v) { storeHub_.in[0].fn(v); };
  recordLine.fn = [this] { return recordLineCell_.value.fn(); };
  toOnRecordLine_.fn = [this](Value& v) { onRecordLine.fire(v); };

  link(byteLink1_.recordText, recordText);
  link(byteLink1_.position, startPosition_.value);
  link(byteLink1_.sumIn, startSum_.value);
  for (int k = 2; k <= kLinks; ++k) {
    ByteSumLink& prev = byteLink(k - 1);
    ByteSumLink& next = byteLink(k);
    link(prev.onSum, next.doAdd);
    link(next.recordText, prev.recordTextOut);
    link(next.position, prev.nextPosition);
    link(next.sumIn, prev.sum);
  }
  ByteSumLink& last = byteLink(kLinks);
  link(last.onSum, negate_.calc);
  link(negate_.first, zeroCell_.value);
  link(negate_.second, last.sum);
  link(negate_.onResult, negForward_.forward);
  link(negForward_.data, negate_.result);
  link(negForward_.onForward, hexText_.convert);
  link(hexText_.onResult, lastTwo_.copy);
  link(lastTwo_.onResult, checksumText_.store);
  link(checksumText_.onStored, appendChecksum_.concat);
  link(appendChecksum_.first, recordText);
  link(appendChecksum_.second, checksumText_.value);
  link(appendChecksum_.onResult, lineForward_.forward);
  link(lineForward_.data, appendChecksum_.result);
  link(lineForward_.onForward, storeHub_.in[1]);
  link(storeHub_.out[0], recordLineCell_.store);
  link(recordLineCell_.onStored, toOnRecordLine_);
}

ByteSumLink& TClassMultiElement_4B3DDB0::byteLink(int k) {
  if (k == 1) return byteLink1_;
  return byteLinks2To20_[static_cast<std::size_t>(k - 2)];
}

}  // namespace ledcalc::eeprom
