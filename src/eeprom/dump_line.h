// EEPROM dump line: the twelve code texts (codeWires), the filter byte and the peak time byte
// come in; doDump joins them, two blanks apart, into the line shown under the code column and
// announces it. imageWires regroups the same fourteen sources, live, for the EEPROM byte string.
//
// Inside it is plain code: the 26 joins run in order, each pulling its source at the moment that
// join would; imageWires answers every pull by pulling its source anew.
#pragma once

#include "elements/board.h"
#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::eeprom {

class DumpLine : public TClassMultiBase {
 public:
  static constexpr int kImageWires = 14;
  static constexpr int kJoins = 26;

  explicit DumpLine(Scheme& parent);

  WorkPoint doDump;
  EventPoint onDumpLine;    // the dump line
  WireDataPoint codeWires;  // wire i: code text of LED i+1
  DataPoint filterByte;
  DataPoint peakTimeByte;
  VarPoint dumpLine;        // empty before the first run
  WireVarPoint imageWires;  // 0..11 codeWires, 12 filterByte, 13 peakTimeByte, pulled anew

 private:
  void dump();
  // Join k (2..26) appends its code wire, its fixed text or one of the two bytes to the line.
  void join(Text& line, int k) const;
  Value imageWire(int wire) const;

  Value dumpLine_ = Value::text({});  // what dumpLine answers, kept on it
};

}  // namespace ledcalc::eeprom
