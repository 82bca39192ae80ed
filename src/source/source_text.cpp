#include "source/source_text.h"

#include "elements/board.h"

namespace ledcalc::source {

namespace {
constexpr std::size_t kLineReserve = 48;
// The count of the line of LED 1; the count of LED k's line picks threshold wire k − 1.
constexpr int kFirstLedCount = 2;
}  // namespace

SourceTextStage::SourceTextStage(Scheme& parent) : TClassMultiBase(parent) {
  doCode.fn = [this](Value& v) { code(v); };
  doReset.fn = [this](Value&) { count_ = 0; };
}

// The two bytes are kept, both percentage stages run, the counter advances and the three
// selectors pick this LED's wires before the line is put together; the line goes out before the
// branch may add the closing line behind it.
void SourceTextStage::code(Value& arriving) {
  splitCode(arriving);
  if (!calcPercentages()) return;
  countLine();
  if (!selectWires()) return;
  onLine.fire(Value::text(lineText()));
  if (count_ == kLastLineCount) closeRun();
}

// The code read as an integer, written with four hex digits at least: the high byte is characters
// 1 and 2, the low byte characters 3 and 4.
void SourceTextStage::splitCode(Value& arriving) {
  const Text hex = rules::intToHex(arriving.take().toInt(), 4);
  highMem_ = cut(hex, 1, 2, CutFrom::Start);
  lowMem_ = cut(hex, 3, 2, CutFrom::Start);
}

// The full-scale percentages run only when the span percentages completed.
bool SourceTextStage::calcPercentages() {
  if (!spanStage_.calc(thresholds)) return false;
  return fullStage_.calc(thresholds);
}

// Upward by 1, above 100 back to 0.
void SourceTextStage::countLine() {
  if (++count_ > kCounterMax) count_ = 0;
}

// Threshold, span and full-scale percentage of the line's LED; a count outside 2..13 (the leading
// code, or codes after the closing line) gives no line.
bool SourceTextStage::selectWires() {
  const int wire = count_ - kFirstLedCount;
  if (wire < 0 || wire >= kLeds) return false;
  voltSelected_ = thresholds.pull(wire);
  spanSelected_ = spanStage_.percent(wire);
  fullSelected_ = fullStage_.percent(wire);
  return true;
}

Text SourceTextStage::lineText() const {
  Text line;
  line.reserve(kLineReserve);
  line += '$';
  line += highMem_;
  line += ",$";
  line += lowMem_;
  line += ",_   ; ";
  line += voltSelected_.toText();
  line += "v, ";
  line += spanSelected_.toText();
  line += "%, ";
  line += fullSelected_.toText();
  line += '%';
  return line;
}

// The two setting bytes are pulled only after the line of LED 12 is out.
void SourceTextStage::closeRun() {
  Text closing = "$00,$00,$00,$00,$";
  closing += byte5Hex.pull().toText();
  closing += ",$";
  closing += byte6Hex.pull().toText();
  onLine.fire(Value::text(std::move(closing)));
}

}  // namespace ledcalc::source
