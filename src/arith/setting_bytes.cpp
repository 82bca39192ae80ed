#include "arith/setting_bytes.h"

namespace ledcalc::arith {

namespace {
constexpr int kByteDigits = 2;
}  // namespace

FilterByteStage::FilterByteStage(Scheme& parent)
    : TClassMultiBase(parent), fmPow2_(runtime(), "2 ^ %1", 1, ResultKind::Integer, 0.0) {
  doCalc.fn = [this](Value&) { calc(); };
  doCalc2.fn = doCalc.fn;
  hex.fn = [this] { return hex_; };
  link(fmPow2_.inputs[0], filterIndex);
}

// A failed formula has shown its box; nothing is kept or announced.
void FilterByteStage::calc() {
  if (!fmPow2_.run()) return;
  hex_ = Value::text(rules::intToHex(fmPow2_.resultValue().toInt(), kByteDigits));
  onHex.fire(hex_);
}

PeakTimeByteStage::PeakTimeByteStage(Scheme& parent)
    : TClassMultiBase(parent), fmDiv12_(runtime(), "%1 / 12", 1, ResultKind::Integer, 0.0) {
  doCalc.fn = [this](Value&) { calc(); };
  doCalc2.fn = doCalc.fn;
  hex.fn = [this] { return hex_; };
  link(fmDiv12_.inputs[0], peakMs);
}

// A time whose byte lies above 255 or below 0 is refused and the last accepted text stays; an
// accepted text leaves before the flag 0 that hides the warning frame.
void PeakTimeByteStage::calc() {
  if (!fmDiv12_.run()) return;
  const std::int32_t n = fmDiv12_.resultValue().toInt();
  if (n > kMaxByte || n < 0) {
    onRangeFlag.fire(Value::integer(1));
    return;
  }
  hex_ = Value::text(rules::intToHex(n, kByteDigits));
  onHex.fire(hex_);
  onRangeFlag.fire(Value::integer(0));
}

}  // namespace ledcalc::arith
