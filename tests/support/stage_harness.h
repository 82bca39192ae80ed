// One harness for any stage: a table of link rows in (each outer point of the stage with the name
// it is logged under), the stage built inside a test scheme out. Inputs answer from values the
// test sets and log "pull <name>" or "pull <name> <wire>"; events log "<name> <value>" or
// "<name> <wire> <value>"; work points are fired by name and outputs pulled by name.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/scheme_harness.h"

namespace ledcalc::testing {

template <class Stage>
struct StageLinks {
  template <class Point>
  using Rows = std::vector<std::pair<const char*, Point Stage::*>>;
  struct WireInput {
    const char* name;
    WireDataPoint Stage::*point;
    std::size_t wires;  // pulls of other wires answer none
  };

  Rows<WorkPoint> starts{};  // the first is the one fire() fires by default
  Rows<EventPoint> events{};
  Rows<WireEventPoint> wireEvents{};
  Rows<DataPoint> inputs{};
  std::vector<WireInput> wireInputs{};
  Rows<VarPoint> outputs{};
  Rows<WireVarPoint> wireOutputs{};
};

template <class Stage>
class StageHarness : public Harness {
 public:
  explicit StageHarness(const StageLinks<Stage>& links) : first_(links.starts.front().first) {
    for (const auto& [name, point] : links.starts) link(starts_[name], stage.*point);
    for (const auto& [name, point] : links.events)
      link(stage.*point, recorders_[name] = recorder(name));
    for (const auto& [name, point] : links.wireEvents)
      link(stage.*point, wireRecorders_[name] = wireRecorder(name));
    for (const auto& [name, point] : links.inputs)
      link(stage.*point, sources_[name] = source(name, &inputs_[name]));
    for (const auto& row : links.wireInputs) {
      std::vector<Value>& values = wireInputs_[row.name];
      values.resize(row.wires);
      wireSources_[row.name] = WireVarPoint{[this, name = std::string(row.name), &values](int i) {
        log.push_back("pull " + name + " " + std::to_string(i));
        if (i < 0 || i >= static_cast<int>(values.size())) return Value();
        return values[static_cast<std::size_t>(i)];
      }};
      link(stage.*row.point, wireSources_[row.name]);
    }
    for (const auto& [name, point] : links.outputs) link(outputs_[name], stage.*point);
    for (const auto& [name, point] : links.wireOutputs) link(wireOutputs_[name], stage.*point);
    goLive();
  }

  // Values the inputs answer with, as they are at each pull.
  Value& in(const std::string& name) { return inputs_.at(name); }
  std::vector<Value>& wires(const std::string& name) { return wireInputs_.at(name); }

  // Clears the log, then fires the work point.
  void fire(Value arriving = Value()) { fire(first_, std::move(arriving)); }
  void fire(const std::string& start, Value arriving) {
    log.clear();
    starts_.at(start).fire(arriving);
  }

  // The points themselves, for a test that pulls an output or answers an input its own way.
  EventPoint& start(const std::string& name) { return starts_.at(name); }
  VarPoint& inputPoint(const std::string& name) { return sources_.at(name); }
  DataPoint& output(const std::string& name) { return outputs_.at(name); }
  WireDataPoint& wireOutput(const std::string& name) { return wireOutputs_.at(name); }

 private:
  // Map nodes keep their places, so the links made to them stay valid.
  std::map<std::string, EventPoint> starts_;
  std::map<std::string, WorkPoint> recorders_;
  std::map<std::string, WireWorkPoint> wireRecorders_;
  std::map<std::string, Value> inputs_;
  std::map<std::string, VarPoint> sources_;
  std::map<std::string, std::vector<Value>> wireInputs_;
  std::map<std::string, WireVarPoint> wireSources_;
  std::map<std::string, DataPoint> outputs_;
  std::map<std::string, WireDataPoint> wireOutputs_;
  std::string first_;

 public:
  // After the points above, so that they outlive the stage's links to them.
  Stage stage{*this};
};

}  // namespace ledcalc::testing
