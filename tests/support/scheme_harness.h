// The test kit for one sub-scheme: a live-able runtime built before the test scheme around the
// sub-scheme, var points that log their pulls and answer from values the test sets, work points
// that log what reaches them, message boxes in the same ordered log, and a settable twelve-wire
// data cable standing in for a column of fields.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "elements/elements.h"
#include "elements/points.h"
#include "elements/runtime.h"
#include "elements/value.h"
#include "support/recording_platform.h"
#include "support/show_value.h"

namespace ledcalc::testing {

class LoggingPlatform : public RecordingPlatform {
 public:
  explicit LoggingPlatform(std::vector<std::string>& log) : log_(log) {}
  void messageBox(const std::string& caption, const std::string& text) override {
    // The position is what tells the boxes of one run apart.
    log_.push_back("box " + text.substr(text.rfind(' ') + 1));
    RecordingPlatform::messageBox(caption, text);
  }

 private:
  std::vector<std::string>& log_;
};

// A base before Scheme in a harness's base list, so the runtime exists before the scheme that
// uses it and outlives it.
struct HarnessState {
  std::vector<std::string> log;
  LoggingPlatform platform{log};
  Runtime rt{platform};
};

class Harness : public HarnessState, public Scheme {
 public:
  Harness() : Scheme(rt) {}

  // A var point that logs "pull <name>" and answers with *source as it is at that moment.
  VarPoint source(std::string name, const Value* source) {
    return VarPoint{[this, name, source] {
      log.push_back("pull " + name);
      return *source;
    }};
  }
  // A cable end: logs "pull <name> <wire>"; wires outside the array answer none.
  template <std::size_t N>
  WireVarPoint wireSource(std::string name, const std::array<Value, N>* wires) {
    return WireVarPoint{[this, name, wires](int i) {
      log.push_back("pull " + name + " " + std::to_string(i));
      if (i < 0 || i >= static_cast<int>(N)) return Value();
      return (*wires)[static_cast<std::size_t>(i)];
    }};
  }
  // Logs "<name> <value>".
  WorkPoint recorder(std::string name) {
    return WorkPoint{[this, name](Value& v) { log.push_back(name + " " + show(v)); }};
  }
  // Logs "<name> <wire> <value>".
  WireWorkPoint wireRecorder(std::string name) {
    return WireWorkPoint{[this, name](int wire, Value& v) {
      log.push_back(name + " " + std::to_string(wire) + " " + show(v));
    }};
  }
  void goLive() { rt.setLive(true); }
  // The log without its pulls: what was fired and announced.
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const auto& l : log)
      if (l.rfind("pull", 0) != 0) out.push_back(l);
    return out;
  }
};

// Twelve settable Values behind a data cable, as a column of fields answers; each pull is logged
// as "pull threshold <wire>" when a log is set.
class ValueCable {
 public:
  explicit ValueCable(Runtime& rt) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      vars[i].fn = [this, i] {
        if (log != nullptr) log->push_back("pull threshold " + std::to_string(i));
        return values[i];
      };
      link(rt, cable.wire[i], vars[i]);
    }
  }
  void setReals(const std::array<double, 12>& reals) {
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = Value::real(reals[i]);
  }

  std::array<Value, 12> values;
  DataCable cable{12};
  std::vector<std::string>* log = nullptr;

 private:
  std::array<VarPoint, 12> vars;
};

}  // namespace ledcalc::testing
