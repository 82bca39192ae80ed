// Points and links: events flow from event points into work points, data flows from var points
// into data points. Every link is set once while a scheme is built.
//
// Each kind of point is one template over the wire number it carries: the plain points carry
// none, a cable end carries one int (WireWorkPoint, WireEventPoint, WireDataPoint,
// WireVarPoint). A link row reads like the link tables of a scheme, from the point that fires
// or pulls to the point that receives or answers; the same `link` also crosses a sub-scheme's
// wall (see the crossing rows at the end).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "elements/runtime.h"
#include "elements/value.h"

namespace ledcalc {

// A work point receives an event; the handler may use up the arriving Value.
template <class... Wire>
struct BasicWorkPoint {
  std::function<void(Wire..., Value&)> fn;
};
template <class... Wire>
class BasicDataPoint;
template <class... Wire>
class BasicEventPoint;
void link(Runtime&, BasicDataPoint<>&, const BasicDataPoint<int>&, int);
// What a data cable answers for wire i: a pull of its data point i, none outside the bundle.
Value pullCableWire(const std::vector<BasicDataPoint<>>& wires, int i);
void link(Runtime&, BasicEventPoint<>&, const BasicEventPoint<int>&, int);

// A var point answers a pull.
template <class... Wire>
struct BasicVarPoint {
  std::function<Value(Wire...)> fn;
  // Set by a data cable on its own var point: wire i answers by pulling data point i, which fn
  // does too. A data point linked here pulls that wire itself, one call instead of two: the
  // thresholds are pulled through a cable dozens of times per recalculation.
  const std::vector<BasicDataPoint<>>* cableWires = nullptr;
  // Set by an owner whose fn would, until the owner changes, answer exactly this Value and do
  // nothing else (a field between two changes of its text): a pull through a data cable then
  // reads it without calling fn. Every pull still happens; only the call is saved.
  const Value* kept = nullptr;
};

template <class... Wire>
class BasicEventPoint {
 public:
  BasicEventPoint() = default;
  BasicEventPoint(const BasicEventPoint&) = delete;
  BasicEventPoint& operator=(const BasicEventPoint&) = delete;
  BasicEventPoint(BasicEventPoint&&) = default;

  // Calls the linked work point with its own copy of v (or fires the outer event point this one
  // leads to); nothing when unlinked or not live.
  void fire(Wire... wire, const Value& v) const {
    if (rt_ == nullptr || !rt_->live()) return;
    if (target_ != nullptr) {
      Value copy = v;
      target_->fn(wire..., copy);
    } else {
      fireOuter(wire..., v);
    }
  }
  void fire(Wire... wire, Value&& v) const {
    if (rt_ == nullptr || !rt_->live()) return;
    if (target_ != nullptr) {
      Value copy = std::move(v);
      target_->fn(wire..., copy);
    } else {
      fireOuter(wire..., std::move(v));
    }
  }
  bool linked() const { return target_ != nullptr || outer_ != nullptr || outerWire_ != nullptr; }
  // The runtime of the scheme it fires into; null until linked.
  Runtime* runtime() const { return rt_; }

 private:
  // Out through the outer point of a sub-scheme; kept out of line so that the common firing,
  // straight into a work point, stays small enough to be inlined where it is made.
  template <class V>
  [[gnu::noinline]] void fireOuter(Wire... wire, V&& v) const {
    if (outer_ != nullptr) {
      outer_->fire(wire..., std::forward<V>(v));
    } else if constexpr (sizeof...(Wire) == 0) {
      outerWire_->fire(outerWireNo_, std::forward<V>(v));
    }
  }

  friend void link(Runtime&, BasicEventPoint<>&, const BasicEventPoint<int>&, int);
  template <class... W>
  friend void link(Runtime&, BasicEventPoint<W...>&, const BasicWorkPoint<W...>&);
  template <class... W>
  friend void link(Runtime&, BasicEventPoint<W...>&, const BasicEventPoint<W...>&);
  const BasicWorkPoint<Wire...>* target_ = nullptr;
  const BasicEventPoint* outer_ = nullptr;
  // A plain event point may lead to one wire of an outer cable end instead.
  const BasicEventPoint<int>* outerWire_ = nullptr;
  int outerWireNo_ = 0;
  Runtime* rt_ = nullptr;
};

template <class... Wire>
class BasicDataPoint {
 public:
  BasicDataPoint() = default;
  BasicDataPoint(const BasicDataPoint&) = delete;
  BasicDataPoint& operator=(const BasicDataPoint&) = delete;
  BasicDataPoint(BasicDataPoint&&) = default;

  // A data point linked to another data point (an outer point of a sub-scheme) counts as linked
  // only when that one is.
  bool linked() const {
    if (var_ != nullptr) return true;
    if (upWire_ != nullptr) return upWire_->linked();
    return up_ != nullptr && up_->linked();
  }
  // Before the runtime is live, a pull leaves the destination as it was.
  void pull(Wire... wire, Value& dst) const {
    if (var_ != nullptr) {
      if (rt_->live()) dst = answer(*var_, wire...);
    } else if (up_ != nullptr) {
      up_->pull(wire..., dst);
    } else if constexpr (sizeof...(Wire) == 0) {
      if (upWire_ != nullptr) upWire_->pull(upWireNo_, dst);
    }
  }
  Value pull(Wire... wire) const {
    if (var_ != nullptr) return rt_->live() ? answer(*var_, wire...) : Value();
    return pullThrough(wire...);
  }
  // The var point's kept Value when it has one and the runtime is live (see BasicVarPoint::kept).
  const Value* keptValue() const {
    return var_ != nullptr && var_->kept != nullptr && rt_->live() ? var_->kept : nullptr;
  }
  // The same pull, answered from the kept Value when there is one: for the wires of a data
  // cable, which carry the threshold pulls of every recalculation.
  Value pullKept() const requires(sizeof...(Wire) == 0) {
    if (const Value* kept = keptValue()) return *kept;
    return pull();
  }
  // The same pull, its Value read in place when the var point keeps one (a long text that would
  // otherwise be copied on every pull); any other answer lands in scratch.
  const Value& pullInPlace(Value& scratch) const requires(sizeof...(Wire) == 0) {
    if (const Value* kept = keptValue()) return *kept;
    scratch = pull();
    return scratch;
  }
  // A pull of a cable end read as a real; a wire's kept Value is read in place, not copied. The
  // percentage chains make hundreds of these per recalculation, so the kept way is inlined whole
  // and every other way goes out of line.
  [[gnu::always_inline]] double pullReal(int i) const requires(sizeof...(Wire) == 1) {
    if (var_ != nullptr && var_->cableWires != nullptr && rt_->live()) [[likely]] {
      const auto& wires = *var_->cableWires;
      if (static_cast<std::size_t>(i) < wires.size()) {
        if (const Value* kept = wires[static_cast<std::size_t>(i)].keptValue()) [[likely]]
          return kept->toReal();
      }
    }
    return pullRealSlow(i);
  }

 private:
  // Through the outer point of a sub-scheme; kept out of line so that the common pull, straight
  // from a var point, stays small enough to be inlined where it is made.
  [[gnu::noinline]] Value pullThrough(Wire... wire) const {
    if (up_ != nullptr) return up_->pull(wire...);
    if constexpr (sizeof...(Wire) == 0) {
      if (upWire_ != nullptr) return upWire_->pull(upWireNo_);
    }
    return Value();
  }

  [[gnu::noinline]] double pullRealSlow(Wire... wire) const { return pull(wire...).toReal(); }

  friend void link(Runtime&, BasicDataPoint<>&, const BasicDataPoint<int>&, int);
  static Value answer(const BasicVarPoint<Wire...>& vp, Wire... wire) {
    if constexpr (sizeof...(Wire) == 1) {
      if (vp.cableWires != nullptr) return pullCableWire(*vp.cableWires, wire...);
    }
    return vp.fn(wire...);
  }

  template <class... W>
  friend void link(Runtime&, BasicDataPoint<W...>&, const BasicVarPoint<W...>&);
  template <class... W>
  friend void link(Runtime&, BasicDataPoint<W...>&, const BasicDataPoint<W...>&);
  const BasicVarPoint<Wire...>* var_ = nullptr;
  const BasicDataPoint* up_ = nullptr;
  // A plain data point may pull one wire of an outer cable end instead.
  const BasicDataPoint<int>* upWire_ = nullptr;
  int upWireNo_ = 0;
  const Runtime* rt_ = nullptr;
};

inline Value pullCableWire(const std::vector<BasicDataPoint<>>& wires, int i) {
  if (i < 0 || i >= static_cast<int>(wires.size())) return {};
  return wires[static_cast<std::size_t>(i)].pullKept();
}

using WorkPoint = BasicWorkPoint<>;
using VarPoint = BasicVarPoint<>;
using EventPoint = BasicEventPoint<>;
using DataPoint = BasicDataPoint<>;
using WireWorkPoint = BasicWorkPoint<int>;
using WireVarPoint = BasicVarPoint<int>;
using WireEventPoint = BasicEventPoint<int>;
using WireDataPoint = BasicDataPoint<int>;

// An event point fires a work point.
template <class... W>
void link(Runtime& rt, BasicEventPoint<W...>& from, const BasicWorkPoint<W...>& to) {
  from.target_ = &to;
  from.rt_ = &rt;
}
// A data point pulls a var point.
template <class... W>
void link(Runtime& rt, BasicDataPoint<W...>& dp, const BasicVarPoint<W...>& vp) {
  dp.var_ = &vp;
  dp.rt_ = &rt;
}

// Crossings of a sub-scheme's wall, written inside the sub-scheme like any other link row:
//
// an inner data point pulls through the outer data point it leads to;
template <class... W>
void link(Runtime& rt, BasicDataPoint<W...>& inner, const BasicDataPoint<W...>& outer) {
  inner.up_ = &outer;
  inner.rt_ = &rt;
}
// an inner event point fires the outer event point it leads to;
template <class... W>
void link(Runtime& rt, BasicEventPoint<W...>& inner, const BasicEventPoint<W...>& outer) {
  inner.outer_ = &outer;
  inner.rt_ = &rt;
}
// an inner data point pulls one wire of the outer cable end it leads to;
inline void link(Runtime& rt, BasicDataPoint<>& inner, const BasicDataPoint<int>& outer, int wire) {
  inner.upWire_ = &outer;
  inner.upWireNo_ = wire;
  inner.rt_ = &rt;
}
// an inner event point fires one wire of the outer cable end it leads to;
inline void link(Runtime& rt, BasicEventPoint<>& inner, const BasicEventPoint<int>& outer,
                 int wire) {
  inner.outerWire_ = &outer;
  inner.outerWireNo_ = wire;
  inner.rt_ = &rt;
}
// an outer work point leads to an inner work point;
template <class... W>
void link(Runtime&, BasicWorkPoint<W...>& outer, const BasicWorkPoint<W...>& inner) {
  outer.fn = [&inner](W... wire, Value& v) { inner.fn(wire..., v); };
}
// an outer var point answers with an inner var point;
template <class... W>
void link(Runtime&, BasicVarPoint<W...>& outer, const BasicVarPoint<W...>& inner) {
  outer.fn = [&inner](W... wire) { return inner.fn(wire...); };
}
// an outer var point passes an outer data point through, pulling it anew on every pull.
template <class... W>
void link(Runtime&, BasicVarPoint<W...>& outer, const BasicDataPoint<W...>& dp) {
  outer.fn = [&dp](W... wire) { return dp.pull(wire...); };
}

// Base of every scheme: knows its runtime and sets links with it.
class Scheme {
 public:
  explicit Scheme(Runtime& rt) : rt_(rt) {}
  Scheme(const Scheme&) = delete;
  Scheme& operator=(const Scheme&) = delete;
  virtual ~Scheme() = default;

  Runtime& runtime() const { return rt_; }

 protected:
  template <class A, class B>
  void link(A& a, const B& b) {
    ledcalc::link(rt_, a, b);
  }
  // A crossing to one wire of an outer cable end.
  template <class A, class B>
  void link(A& a, const B& b, int wire) {
    ledcalc::link(rt_, a, b, wire);
  }

 private:
  Runtime& rt_;
};

// Base of every sub-scheme; its creator receives the parent scheme explicitly.
class TClassMultiBase : public Scheme {
 public:
  explicit TClassMultiBase(Scheme& parent) : Scheme(parent.runtime()) {}
};

}  // namespace ledcalc
