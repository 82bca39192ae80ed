// Source text stage: each code on doCode may give one line of compiler source text on onLine
// (two byte constants and a comment with the LED's threshold and percentages, read from the
// thresholds cable), and the code that brings the line count to 13 adds the closing line built
// from byte5Hex and byte6Hex. doReset starts a new run of lines.
#pragma once

#include "elements/elements.h"
#include "elements/points.h"
#include "source/percentages.h"
#include "source/wire_selector.h"

namespace ledcalc::source {

class TClassMultiElement_4B39B00 final : public TClassMultiBase {
 public:
  // The count the line of LED 12 brings; the closing line follows it.
  static constexpr int kLastLineCount = 13;

  explicit TClassMultiElement_4B39B00(Scheme& parent);

  WorkPoint doCode;
  WorkPoint doReset;
  EventPoint onLine;
  WireDataPoint thresholds;
  DataPoint byte5Hex;
  DataPoint byte6Hex;

  // For tests: the count of lines since the last reset (counting the leading code).
  int lineCount() const { return lineCounter.value(); }

 private:
  ConvertElement codeHex{ConvertMode::IntToHex, 4};
  SubstrElement highCopy{1, 2, false};
  SubstrElement lowCopy{3, 2, false};
  Hub hexSplit{1, 2};
  ConcatElement catHi{"$", ""};
  MemoryCell highMem;
  ConcatElement catSep{"", ",$"};
  MemoryCell lowMem;
  ConcatElement catLo{"", ""};
  ConcatElement catComment{"", ",_   ; "};
  ConcatElement catSpan{"", ""};
  ConcatElement catSpanUnit{"", "%, "};
  CounterElement lineCounter{0, 100, 1, true};
  TClassMultiElement_4B39C60 spanStage{*this};
  TClassMultiElement_4B39E70 spanSelect{*this};
  TClassMultiElement_4B3A1E0 fullStage{*this};
  ConcatElement catFull{"", ""};
  ConcatElement catFullUnit{"", "%"};
  TClassMultiElement_4B3A3F0 voltSelect{*this};
  ConcatElement catVolt{"", ""};
  ConcatElement catVoltUnit{"", "v, "};
  TClassMultiElement_4B3A760 fullSelect{*this};
  Hub outHub{2, 1};
  ConcatElement catTail{"$00,$00,$00,$00,$", ""};
  ConcatElement catTailSep{"", ",$"};
  ConcatElement catTailByte{"", ""};
  BranchElement lastLineBranch{BranchMode::Equal, Value(), Value::integer(kLastLineCount)};
  Hub lineHub{1, 2};
  WorkPoint toLine;
};

using SourceTextStage = TClassMultiElement_4B39B00;

}  // namespace ledcalc::source
