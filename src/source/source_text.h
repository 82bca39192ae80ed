// Source text stage: each code on doCode may give one line of compiler source text on onLine
// (two byte constants and a comment with the LED's threshold and percentages, read from the
// thresholds cable), and the code that brings the line count to 13 adds the closing line built
// from byte5Hex and byte6Hex. doReset starts a new run of lines.
//
// Inside it is plain code: the steps below run in the stage's firing order, and every pull of
// thresholds, byte5Hex and byte6Hex happens where its step runs.
#pragma once

#include "elements/elements.h"
#include "elements/points.h"
#include "source/percentages.h"

namespace ledcalc::source {

class SourceTextStage final : public TClassMultiBase {
 public:
  // The count the line of LED 12 brings; the closing line follows it.
  static constexpr int kLastLineCount = 13;

  explicit SourceTextStage(Scheme& parent);

  WorkPoint doCode;
  WorkPoint doReset;
  EventPoint onLine;
  WireDataPoint thresholds;
  DataPoint byte5Hex;
  DataPoint byte6Hex;

 private:
  static constexpr int kCounterMax = 100;

  void code(Value& arriving);
  // The steps of one doCode, in firing order; those that may end the call return false.
  void splitCode(Value& arriving);
  bool calcPercentages();
  void countLine();
  bool selectWires();
  Text lineText() const;
  void closeRun();

  // The code's high and low byte as hex texts.
  Text highMem_, lowMem_;
  SpanPercentages spanStage_;
  FullScalePercentages fullStage_;
  int count_ = 0;
  // What the line shows: threshold, span and full-scale percentage of the line's LED.
  Value voltSelected_, spanSelected_, fullSelected_;
};

}  // namespace ledcalc::source
