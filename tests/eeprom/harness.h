// A test scheme around the EEPROM sub-schemes: var points that log their pulls and answer from
// values the test sets, work points that log what reaches them, all in one ordered log.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "elements/points.h"
#include "elements/runtime.h"
#include "elements/value.h"
#include "support/recording_platform.h"
#include "support/show_value.h"

namespace ledcalc::eeprom::testing {

using ledcalc::testing::show;

struct HarnessState {
  std::vector<std::string> log;
  ledcalc::testing::RecordingPlatform platform;
  Runtime rt{platform};
};

class Harness : public HarnessState, public Scheme {
 public:
  Harness() : Scheme(rt) {}

  // Logs "pull <name>" and answers with *source as it is at the moment of the pull.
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
  void goLive() { rt.setLive(true); }

  std::vector<std::string> takeLog() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
};

inline Value text(const char* s) {
  return Value::text(s);
}

}  // namespace ledcalc::eeprom::testing
