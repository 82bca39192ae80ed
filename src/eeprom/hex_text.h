// HEX text assembly: the 64 hex digits of the EEPROM image come in on eepromHex; doHex fires
// onClear, then onLineIndex 0..5 for the header, the four data records and the end record,
// each line readable on hexLine while its index is announced.
//
// Inside it is plain code: the only pulls that leave it are the four records' reads of
// eepromHex, and the only fires onClear and onLineIndex, in the order of the steps below.
#pragma once

#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::eeprom {

class HexTextAssembly : public TClassMultiBase {
 public:
  static constexpr int kHexDigitsPerRecord = 16;
  static constexpr int kRecords = 4;

  explicit HexTextAssembly(Scheme& parent);

  WorkPoint doHex;
  EventPoint onClear;      // the Value that came with doHex
  EventPoint onLineIndex;  // integer 0..5
  DataPoint eepromHex;
  VarPoint hexLine;  // the line last announced

  static Text headerText();
  static constexpr const char* kEndRecord = ":00000001FF";

 private:
  static constexpr int kHeaderIndex = 0;
  static constexpr int kEndIndex = kRecords + 1;

  void build(const Value& arriving);
  // The steps of doHex; each record step returns false where the text runs out.
  void announceHeader();
  bool announceRecord(int k);
  void announceEnd();
  // The line is kept first, so that hexLine reads it while its index is announced.
  void announce(int index, Value line);

  Value hexLine_;  // none before the first line
};

}  // namespace ledcalc::eeprom
