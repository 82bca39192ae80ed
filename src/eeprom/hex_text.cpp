#include "eeprom/hex_text.h"

#include "elements/cp1251.h"

namespace ledcalc::eeprom {

Text TClassMultiElement_4B3D990::headerText() {
  return cp1251("Замените эти строки в файле прошивки Kestrano");
}

TClassMultiElement_4B3D990::TClassMultiElement_4B3D990(Scheme& parent)
    : TClassMultiBase(parent),
      checksum_(*this),
      headerCell_(Value::text(headerText())),
      record1_(*this),
      record2_(*this),
      record3_(*this),
      record4_(*this) {
  doHex.fn = [this](Value& v) { hexStartHub_.in[0].fn(v); };
  hexLine.fn = [this] { return checksum_.recordLine.fn(); };
  toOnClear_.fn = [this](Value& v) { onClear.fire(v); };
  toOnLineIndex_.fn = [this](Value& v) { onLineIndex.fire(v); };

  link(hexStartHub_.out[0], toOnClear_);
  link(hexStartHub_.out[1], headerHub_.in[0]);
  link(headerHub_.out[0], index0_.forward);
  link(headerHub_.out[1], headerForward_.forward);
  link(headerHub_.out[2], slice1_.copy);
  link(headerForward_.data, headerCell_.value);
  link(headerForward_.onForward, storeInHub_.in[1]);

  SubstrElement* const slices[] = {&slice1_, &slice2_, &slice3_, &slice4_};
  MemoryCell* const sliceCells[] = {&slice1Cell_, &slice2Cell_, &slice3Cell_, &slice4Cell_};
  HexRecordLine* const records[] = {&record1_, &record2_, &record3_, &record4_};
  Hub* const recordHubs[] = {&record1Hub_, &record2Hub_, &record3Hub_, &record4Hub_};
  DataForwarder* const recordIndex[] = {&index1_, &index2_, &index3_, &index4_};
  for (int k = 0; k < 4; ++k) {
    link(slices[k]->text, eepromHex);
    link(slices[k]->onResult, sliceCells[k]->store);
    link(sliceCells[k]->onStored, records[k]->doRecord);
    link(records[k]->hex16, sliceCells[k]->value);
    link(records[k]->onRecord, recordHubs[k]->in[0]);
    link(recordHubs[k]->out[0], recordIndex[k]->forward);
    link(recordHubs[k]->out[1], recordInHub_.in[static_cast<std::size_t>(k)]);
    if (k < 3) link(recordHubs[k]->out[2], slices[k + 1]->copy);
  }
  link(record4Hub_.out[2], endForward_.forward);
  link(endForward_.data, endCell_.value);
  link(endForward_.onForward, endHub_.in[0]);
  link(endHub_.out[0], index5_.forward);
  link(endHub_.out[1], storeInHub_.in[0]);

  link(recordInHub_.out[0], recordCell_.store);
  link(recordCell_.onStored, checksum_.doChecksum);
  link(checksum_.recordText, recordCell_.value);
  link(storeInHub_.out[0], checksum_.doStore);

  DataForwarder* const indexByLine[] = {&index0_, &index1_, &index2_, &index3_, &index4_, &index5_};
  for (int i = 0; i < 6; ++i)
    link(indexByLine[i]->onForward, indexHub_.in[static_cast<std::size_t>(i)]);
  link(indexHub_.out[0], indexCell_.store);
  link(checksum_.onRecordLine, indexForward_.forward);
  link(indexForward_.data, indexCell_.value);
  link(indexForward_.onForward, toOnLineIndex_);
}

}  // namespace ledcalc::eeprom
