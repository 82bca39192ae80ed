/*
 * Turns an index into a wire number, pulls that wire's value and passes the index on, all within
 * one doSelect call.
 */
#include "source/wire_selector.h"

namespace ledcalc::source {

std::optional<int> WireChoice::wireFor(const Value& index) {
  const int k = index.toInt();
  if (k < kFirstIndex || k >= kFirstIndex + kWires) return std::nullopt;
  return k - kFirstIndex;
}

WireSelector::WireSelector(Scheme& parent) : TClassMultiBase(parent) {
  doSelect.fn = [this](Value& v) { select(v); };
  selected.fn = [this] { return selectedMem_; };
}

void WireSelector::select(const Value& index) {
  indexMem_ = index;
  const std::optional<int> wire = WireChoice::wireFor(index);
  if (!wire) return;
  // Stored before the event fires, so a handler that reads selected gets the new wire's value.
  selectedMem_ = wires.pull(*wire);
  onSelected.fire(indexMem_);
}

}  // namespace ledcalc::source
