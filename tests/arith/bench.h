// A test scheme around one sub-scheme: records every pull of the test's var points, every firing
// that reaches the test's work points and every message box, in one ordered log.
#pragma once

#include <string>
#include <vector>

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

struct BenchState {
  std::vector<std::string> log;
  LoggingPlatform platform{log};
  Runtime rt{platform};
};

class Bench : public BenchState, public Scheme {
 public:
  Bench() : Scheme(rt) {}

  // A var point that logs "pull <name>" and answers with the Value held in *source.
  VarPoint source(std::string name, const Value* source) {
    return VarPoint{[this, name, source] {
      log.push_back("pull " + name);
      return *source;
    }};
  }
  WorkPoint recorder(std::string name) {
    return WorkPoint{[this, name](Value& v) { log.push_back(name + " " + show(v)); }};
  }
  WireWorkPoint wireRecorder(std::string name) {
    return WireWorkPoint{[this, name](int wire, Value& v) {
      log.push_back(name + " " + std::to_string(wire) + " " + show(v));
    }};
  }
  void goLive() { rt.setLive(true); }
};

}  // namespace ledcalc::testing
