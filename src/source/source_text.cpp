#include "source/source_text.h"

#include "source/wire_selector.h"

namespace ledcalc::source {

namespace {
constexpr std::size_t kLineReserve = 48;
}  // namespace

TClassMultiElement_4B39B00::TClassMultiElement_4B39B00(Scheme& parent) : TClassMultiBase(parent) {
  doCode.fn = [this](Value& v) { code(v); };
  // lineCounter reset: the count goes back to the minimum; its reset event leads nowhere.
  doReset.fn = [this](Value&) { count_ = 0; };
}

// The two bytes are kept, both percentage stages run, the counter advances and the three
// selectors pick this LED's wires before the line is put together; the line goes out before the
// branch may add the closing line behind it.
void TClassMultiElement_4B39B00::code(Value& arriving) {
  splitCode(arriving);
  if (!calcPercentages()) return;
  countLine();
  if (!selectWires()) return;
  Value line = Value::text(lineText());
  // lastLineBranch compares the count (its first operand, linked) with 13; only the closing
  // line may still need the line's Value.
  if (count_ != kLastLineCount) {
    onLine.fire(std::move(line));
    return;
  }
  onLine.fire(line);
  closeRun(line);
}

// codeHex reads the code as an integer (its data point has no link) and writes four hex digits at
// least; highCopy keeps characters 1 and 2, lowCopy characters 3 and 4.
void TClassMultiElement_4B39B00::splitCode(Value& arriving) {
  const Text hex = rules::intToHex(arriving.take().toInt(), 4);
  highMem_ = SubstrElement::cut(hex, 1, 2, false);
  lowMem_ = SubstrElement::cut(hex, 3, 2, false);
}

// lowMem's stored event starts the span stage with the low byte; the span stage's done (100)
// starts the full-scale stage.
bool TClassMultiElement_4B39B00::calcPercentages() {
  if (!spanStage_.calc(thresholds, Value::text(lowMem_))) return false;
  return fullStage_.calc(thresholds, Value::integer(100));
}

// lineCounter next: upward by 1, above 100 back to 0.
void TClassMultiElement_4B39B00::countLine() {
  if (++count_ > kCounterMax) count_ = 0;
}

// voltSelect, spanSelect and fullSelect in turn, each passing the count on to the next; a count
// outside 2..13 ends the call at the first selector.
bool TClassMultiElement_4B39B00::selectWires() {
  const std::optional<int> wire = WireChoice::wireFor(Value::integer(count_));
  if (!wire) return false;
  voltSelected_ = thresholds.pull(*wire);
  spanSelected_ = spanStage_.percent(*wire);
  fullSelected_ = fullStage_.percent(*wire);
  return true;
}

// catHi .. catFullUnit: every part is linked or has a fixed text.
Text TClassMultiElement_4B39B00::lineText() const {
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

// catTail, catTailSep, catTailByte, started by the branch with the line Value; a byte whose data
// point leads nowhere takes the Value that started its join instead.
void TClassMultiElement_4B39B00::closeRun(const Value& line) {
  Text closing = "$00,$00,$00,$00,$";
  closing += byte5Hex.linked() ? byte5Hex.pull().toText() : line.toText();
  closing += ",$";
  closing += byte6Hex.linked() ? byte6Hex.pull().toText() : Text(closing);
  onLine.fire(Value::text(std::move(closing)));
}

}  // namespace ledcalc::source
