// EEPROM dump line: the twelve code texts (codeWires), the filter byte and the peak time byte
// come in; doDump joins them, two blanks apart, into the line shown under the code column and
// announces it. imageWires regroups the same fourteen sources, live, for the EEPROM byte string.
#pragma once

#include <array>

#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::eeprom {

class TClassMultiElement_4B3B5D0 : public TClassMultiBase {
 public:
  static constexpr int kCodes = 12;
  static constexpr int kImageWires = 14;
  static constexpr int kJoins = 26;

  explicit TClassMultiElement_4B3B5D0(Scheme& parent);

  WorkPoint doDump;
  EventPoint onDumpLine;    // the dump line
  WireDataPoint codeWires;  // wire i: code text of LED i+1
  DataPoint filterByte;
  DataPoint peakTimeByte;
  VarPoint dumpLine;        // empty before the first run
  WireVarPoint imageWires;  // 0..11 codeWires, 12 filterByte, 13 peakTimeByte, pulled anew

 private:
  // Receiving end of the code cable: wire i is pulled from codeWires when asked for.
  std::array<VarPoint, kCodes> codesIn_;
  std::array<ConcatElement, kJoins> dump_;
  DataCable imageOut_{kImageWires};
  WorkPoint toOnDumpLine_;
};

using DumpLine = TClassMultiElement_4B3B5D0;

}  // namespace ledcalc::eeprom
