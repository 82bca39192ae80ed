// The test kit of the element tests: a live runtime over a recording platform, with sinks that
// log what fires into them and sources that log when they are pulled.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "elements/elements.h"
#include "elements/runtime.h"
#include "support/recording_platform.h"

namespace ledcalc::testing {

inline std::string describe(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::None:
      return "none";
    case Value::Kind::Int:
      return "i:" + rules::intToText(v.toInt());
    case Value::Kind::Real:
      return "r:" + rules::realToText(v.toReal());
    case Value::Kind::Str:
      return "s:" + v.toText();
  }
  return "?";
}

// A live runtime over a recording platform, with sinks that log what fires into them and sources
// that log when they are pulled.
class ElementsTest : public ::testing::Test {
 protected:
  ElementsTest() { rt.setLive(true); }

  const WorkPoint& sink(const std::string& name) {
    sinks.push_back(WorkPoint{[this, name](Value& v) { log.push_back(name + "=" + describe(v)); }});
    return sinks.back();
  }
  void connect(EventPoint& e, const std::string& name) { link(rt, e, sink(name)); }

  // A source answering with whatever *value holds at the moment of the pull.
  const VarPoint& source(const Value* value, const std::string& name = "") {
    sources.push_back(VarPoint{[this, value, name] {
      if (!name.empty()) log.push_back("pull " + name);
      return *value;
    }});
    return sources.back();
  }
  const VarPoint& source(Value value, const std::string& name = "") {
    held.push_back(std::move(value));
    return source(&held.back(), name);
  }
  void feed(DataPoint& dp, Value value, const std::string& name = "") {
    link(rt, dp, source(std::move(value), name));
  }

  static void fire(const WorkPoint& w, Value v = {}) { w.fn(v); }

  RecordingPlatform platform;
  Runtime rt{platform};
  std::vector<std::string> log;
  std::deque<WorkPoint> sinks;
  std::deque<VarPoint> sources;
  std::deque<Value> held;
};

using Log = std::vector<std::string>;

}  // namespace ledcalc::testing
