// Cable wire selector: an index k on doSelect picks wire k−2 of the 12-wire cable on wires, keeps
// it for selected and passes k on through onSelected; k outside 2..13 ends without an event.
//
// Inside it is plain code: indexSplit keeps the index, the router reads it, the chosen pick
// pulls its wire, selectedMem keeps it and passIndex fires the kept index.
#pragma once

#include <optional>

#include "elements/elements.h"
#include "elements/points.h"

namespace ledcalc::source {

// Which wire an index selects, or nullopt for an index the router sends nowhere.
class WireChoice {
 public:
  static constexpr int kWires = 12;
  // Router outputs 0 and 1 lead nowhere, so the index is the wire number offset by 2.
  static constexpr int kFirstIndex = 2;

  // The router reads the index as an integer (none as 0).
  static std::optional<int> wireFor(const Value& index);
};

// The three selector classes of the source text stage share this content; they differ only in
// what the stage links to them.
class WireSelector : public TClassMultiBase {
 public:
  explicit WireSelector(Scheme& parent);

  WorkPoint doSelect;
  EventPoint onSelected;
  WireDataPoint wires;
  VarPoint selected;

 private:
  void select(const Value& index);

  Value indexMem_;
  Value selectedMem_;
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
