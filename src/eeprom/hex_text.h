// HEX text assembly: the 64 hex digits of the EEPROM image come in on eepromHex; doHex fires
// onClear, then onLineIndex 0..5 for the header, the four data records and the end record,
// each line readable on hexLine while its index is announced.
#pragma once

#include "eeprom/hex_record.h"
#include "eeprom/record_checksum.h"
#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::eeprom {

class TClassMultiElement_4B3D990 : public TClassMultiBase {
 public:
  static constexpr int kHexDigitsPerRecord = 16;

  explicit TClassMultiElement_4B3D990(Scheme& parent);

  WorkPoint doHex;
  EventPoint onClear;      // the Value that came with doHex
  EventPoint onLineIndex;  // integer 0..5
  DataPoint eepromHex;
  VarPoint hexLine;  // the line last announced

  static Text headerText();
  static constexpr const char* kEndRecord = ":00000001FF";

 private:
  // Each step starts the next from inside its hub, so the six lines are announced in order.
  Hub hexStartHub_{1, 2};
  Hub record1Hub_{1, 3};
  Hub record2Hub_{1, 3};
  Hub recordInHub_{4, 1};
  MemoryCell recordCell_;
  DataForwarder index1_{Value::integer(1)};
  DataForwarder index2_{Value::integer(2)};
  MemoryCell indexCell_;
  DataForwarder indexForward_;
  Hub indexHub_{6, 1};
  TClassMultiElement_4B3DDB0 checksum_;
  Hub record3Hub_{1, 3};
  DataForwarder index3_{Value::integer(3)};
  DataForwarder index0_{Value::integer(0)};
  Hub headerHub_{1, 3};
  DataForwarder headerForward_;
  MemoryCell headerCell_;
  TClassMultiElement_4C4B670 record1_;
  DataForwarder endForward_;
  MemoryCell endCell_{Value::text(kEndRecord)};
  Hub endHub_{1, 2};
  DataForwarder index5_{Value::integer(5)};
  Hub storeInHub_{2, 1};
  SubstrElement slice1_{1, kHexDigitsPerRecord, false};
  MemoryCell slice1Cell_;
  TClassMultiElement_4C4B880 record2_;
  SubstrElement slice2_{1 + kHexDigitsPerRecord, kHexDigitsPerRecord, false};
  MemoryCell slice2Cell_;
  TClassMultiElement_4C4B930 record3_;
  SubstrElement slice3_{1 + 2 * kHexDigitsPerRecord, kHexDigitsPerRecord, false};
  MemoryCell slice3Cell_;
  Hub record4Hub_{1, 3};
  DataForwarder index4_{Value::integer(4)};
  TClassMultiElement_4C4BA90 record4_;
  SubstrElement slice4_{1 + 3 * kHexDigitsPerRecord, kHexDigitsPerRecord, false};
  MemoryCell slice4Cell_;
  WorkPoint toOnClear_;
  WorkPoint toOnLineIndex_;
};

using HexTextAssembly = TClassMultiElement_4B3D990;

}  // namespace ledcalc::eeprom
