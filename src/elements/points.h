// Points and links: events flow from event points into work points, data flows from var points
// into data points. Every link is set once while a scheme is built.
#pragma once

#include <functional>
#include <utility>

#include "elements/runtime.h"
#include "elements/value.h"

namespace ledcalc {

// A work point receives an event; the handler may use up the arriving Value.
struct WorkPoint {
  std::function<void(Value&)> fn;
};
// A var point answers a pull.
struct VarPoint {
  std::function<Value()> fn;
};
// Cable ends that carry a wire number across one point.
struct WireWorkPoint {
  std::function<void(int, Value&)> fn;
};
struct WireVarPoint {
  std::function<Value(int)> fn;
};

class EventPoint {
 public:
  EventPoint() = default;
  EventPoint(const EventPoint&) = delete;
  EventPoint& operator=(const EventPoint&) = delete;
  EventPoint(EventPoint&&) = default;

  // Calls the linked work point with its own copy of v; nothing when unlinked or not live.
  void fire(const Value& v) const {
    if (target_ == nullptr || !rt_->live()) return;
    Value copy = v;
    target_->fn(copy);
  }
  void fire(Value&& v) const {
    if (target_ == nullptr || !rt_->live()) return;
    Value copy = std::move(v);
    target_->fn(copy);
  }
  bool linked() const { return target_ != nullptr; }

 private:
  friend void link(Runtime&, EventPoint&, const WorkPoint&);
  const WorkPoint* target_ = nullptr;
  const Runtime* rt_ = nullptr;
};

class WireEventPoint {
 public:
  WireEventPoint() = default;
  WireEventPoint(const WireEventPoint&) = delete;
  WireEventPoint& operator=(const WireEventPoint&) = delete;

  void fire(int wire, const Value& v) const {
    if (target_ == nullptr || !rt_->live()) return;
    Value copy = v;
    target_->fn(wire, copy);
  }
  bool linked() const { return target_ != nullptr; }

 private:
  friend void link(Runtime&, WireEventPoint&, const WireWorkPoint&);
  const WireWorkPoint* target_ = nullptr;
  const Runtime* rt_ = nullptr;
};

class DataPoint {
 public:
  DataPoint() = default;
  DataPoint(const DataPoint&) = delete;
  DataPoint& operator=(const DataPoint&) = delete;
  DataPoint(DataPoint&&) = default;

  // A data point linked to another data point (an outer point of a sub-scheme) counts as linked
  // only when that one is.
  bool linked() const {
    if (var_ != nullptr) return true;
    return up_ != nullptr && up_->linked();
  }
  // Before the runtime is live, a pull leaves the destination as it was.
  void pull(Value& dst) const {
    if (var_ != nullptr) {
      if (rt_->live()) dst = var_->fn();
    } else if (up_ != nullptr) {
      up_->pull(dst);
    }
  }
  Value pull() const {
    Value v;
    pull(v);
    return v;
  }

 private:
  friend void link(Runtime&, DataPoint&, const VarPoint&);
  friend void link(Runtime&, DataPoint&, const DataPoint&);
  const VarPoint* var_ = nullptr;
  const DataPoint* up_ = nullptr;
  const Runtime* rt_ = nullptr;
};

class WireDataPoint {
 public:
  WireDataPoint() = default;
  WireDataPoint(const WireDataPoint&) = delete;
  WireDataPoint& operator=(const WireDataPoint&) = delete;

  bool linked() const {
    if (var_ != nullptr) return true;
    return up_ != nullptr && up_->linked();
  }
  void pull(int wire, Value& dst) const {
    if (var_ != nullptr) {
      if (rt_->live()) dst = var_->fn(wire);
    } else if (up_ != nullptr) {
      up_->pull(wire, dst);
    }
  }
  Value pull(int wire) const {
    Value v;
    pull(wire, v);
    return v;
  }

 private:
  friend void link(Runtime&, WireDataPoint&, const WireVarPoint&);
  friend void link(Runtime&, WireDataPoint&, const WireDataPoint&);
  const WireVarPoint* var_ = nullptr;
  const WireDataPoint* up_ = nullptr;
  const Runtime* rt_ = nullptr;
};

inline void link(Runtime& rt, EventPoint& from, const WorkPoint& to) {
  from.target_ = &to;
  from.rt_ = &rt;
}
inline void link(Runtime& rt, WireEventPoint& from, const WireWorkPoint& to) {
  from.target_ = &to;
  from.rt_ = &rt;
}
inline void link(Runtime& rt, DataPoint& dp, const VarPoint& vp) {
  dp.var_ = &vp;
  dp.rt_ = &rt;
}
inline void link(Runtime& rt, DataPoint& inner, const DataPoint& outer) {
  inner.up_ = &outer;
  inner.rt_ = &rt;
}
inline void link(Runtime& rt, WireDataPoint& dp, const WireVarPoint& vp) {
  dp.var_ = &vp;
  dp.rt_ = &rt;
}
inline void link(Runtime& rt, WireDataPoint& inner, const WireDataPoint& outer) {
  inner.up_ = &outer;
  inner.rt_ = &rt;
}

// A var point that answers by pulling a data point (an outer var point passing a data point
// through a sub-scheme wall), and the same for cables.
inline VarPoint passThrough(const DataPoint& dp) {
  return VarPoint{[&dp] { return dp.pull(); }};
}
inline WireVarPoint passThrough(const WireDataPoint& dp) {
  return WireVarPoint{[&dp](int wire) { return dp.pull(wire); }};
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

 private:
  Runtime& rt_;
};

// Base of every sub-scheme; its creator receives the parent scheme explicitly.
class TClassMultiBase : public Scheme {
 public:
  explicit TClassMultiBase(Scheme& parent) : Scheme(parent.runtime()) {}
};

}  // namespace ledcalc
