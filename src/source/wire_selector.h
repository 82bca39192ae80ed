// Cable wire selector: an index k on doSelect picks wire k−2 of the 12-wire cable on wires, keeps
// it for selected and passes k on through onSelected; k outside 2..13 ends without an event.
#pragma once

#include <array>

#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::source {

// The three selector classes of the source text stage share this content; they differ only in
// what the stage links to them.
class WireSelector : public TClassMultiBase {
 public:
  static constexpr int kWires = 12;
  // Router outputs 0 and 1 lead nowhere, so the index is the wire number offset by 2.
  static constexpr int kFirstIndex = 2;

  explicit WireSelector(Scheme& parent);

  WorkPoint doSelect;
  EventPoint onSelected;
  WireDataPoint wires;
  VarPoint selected;

 private:
  // The cable's consumer side: wire i answers by pulling wire i of wires at that moment.
  std::array<VarPoint, kWires> wireTap;
  MemoryCell selectedMem;
  std::array<DataForwarder, kWires> pick;
  IndexRouter router{kFirstIndex + kWires};
  Hub gather{kWires, 1};
  Hub indexSplit{1, 2};
  MemoryCell indexMem;
  DataForwarder passIndex;
  WorkPoint toSelected;
};

class TClassMultiElement_4B3A3F0 final : public WireSelector {
 public:
  using WireSelector::WireSelector;
};
class TClassMultiElement_4B39E70 final : public WireSelector {
 public:
  using WireSelector::WireSelector;
};
class TClassMultiElement_4B3A760 final : public WireSelector {
 public:
  using WireSelector::WireSelector;
};

using ThresholdSelector = TClassMultiElement_4B3A3F0;
using SpanSelector = TClassMultiElement_4B39E70;
using FullScaleSelector = TClassMultiElement_4B3A760;

}  // namespace ledcalc::source
