#include "source/wire_selector.h"

namespace ledcalc::source {

WireSelector::WireSelector(Scheme& parent) : TClassMultiBase(parent) {
  for (int i = 0; i < kWires; ++i) {
    wireTap[static_cast<std::size_t>(i)].fn = [this, i] { return wires.pull(i); };
  }
  doSelect.fn = [this](Value& v) { indexSplit.in[0].fn(v); };
  toSelected.fn = [this](Value& v) { onSelected.fire(v); };
  selected.fn = [this] { return selectedMem.value.fn(); };

  link(indexSplit.out[0], indexMem.store);
  link(indexSplit.out[1], router.route);
  for (int i = 0; i < kWires; ++i) {
    const auto w = static_cast<std::size_t>(i);
    link(pick[w].data, wireTap[w]);
    link(router.out[w + kFirstIndex], pick[w].forward);
    link(pick[w].onForward, gather.in[w]);
  }
  link(gather.out[0], selectedMem.store);
  link(selectedMem.onStored, passIndex.forward);
  link(passIndex.data, indexMem.value);
  link(passIndex.onForward, toSelected);
}

}  // namespace ledcalc::source
