// The element kinds the schemes are built from. Each element owns its points; the scheme that
// creates it sets its links.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elements/points.h"
#include "elements/value.h"

namespace ledcalc {

namespace formula {
struct Program;
}

// The read rules for an element input.
namespace read {
// Integer or real input: linked point wins; else a non-zero setting; else the arriving Value
// (used up) if there is one; else the setting.
double real(const DataPoint& dp, double setting, Value& arriving);
std::int32_t integer(const DataPoint& dp, std::int32_t setting, Value& arriving);
// Text input: linked point wins; else the setting if non-empty or nothing arrived; else the
// arriving Value as text (used up).
Text text(const DataPoint& dp, const Text& setting, Value& arriving);
// Input of any kind: linked point wins; else the setting if it holds a Value; else the arriving
// Value (used up).
Value any(const DataPoint& dp, const std::optional<Value>& setting, Value& arriving);
}  // namespace read

// Every element's points call back into the element, so an element must stay where it was built:
// copying or moving one is refused at compile time instead of leaving dangling handlers.
class Pinned {
 public:
  Pinned() = default;
  Pinned(const Pinned&) = delete;
  Pinned& operator=(const Pinned&) = delete;
};

// Fires outputs 0, 1, .. in order, each with its own copy, each chain finishing first.
class Hub : Pinned {
 public:
  Hub(int inputs, int outputs);
  std::vector<WorkPoint> in;
  std::vector<EventPoint> out;
};

class MemoryCell : Pinned {
 public:
  explicit MemoryCell(Value initial = {});
  WorkPoint store;
  EventPoint onStored;
  DataPoint data;  // when linked, store keeps the pulled Value instead of the arriving one
  VarPoint value;
  const Value& kept() const { return kept_; }

 private:
  Value kept_;
};

// Discards the arriving Value and fires the pulled one, or its fixed Value when unlinked.
class DataForwarder : Pinned {
 public:
  explicit DataForwarder(Value fixed = {});
  WorkPoint forward;
  EventPoint onForward;
  DataPoint data;

 private:
  Value fixed_;
};

// Data side of a cable: wire i answers a pull by pulling what wire i is linked to, at that moment.
class DataCable : Pinned {
 public:
  explicit DataCable(int wires);
  std::vector<DataPoint> wire;  // link each to the var point it reads
  WireVarPoint out;             // link the receiving data point here
};

// Event side of a cable: a firing of wire i fires wire i's link; other numbers do nothing.
class EventCable : Pinned {
 public:
  explicit EventCable(int wires);
  WireWorkPoint in;
  std::vector<EventPoint> wire;
};

enum class ResultKind { Real, Integer };

// Calculation and syntax errors are shown in a modal box when the error event is unlinked.
class FormulaElement : Pinned {
 public:
  FormulaElement(Runtime& rt, std::string formula, int inputs, ResultKind kind,
                 double defaultResult = 0.0);
  ~FormulaElement();
  WorkPoint calc;
  EventPoint onResult;
  EventPoint onError;
  std::vector<DataPoint> inputs;  // %1 is inputs[0]
  VarPoint result;

  // The last outcome, for tests and for elements folded into plain code.
  bool failed() const { return failed_; }
  Value resultValue() const;
  // The last result as evaluated, before the integer result kind wraps it to 32 bits.
  double lastReal() const { return last_; }
  // Evaluates, keeps the result and fires; returns false on an error (box shown or onError fired).
  bool run();

 private:
  Runtime& rt_;
  std::string formula_;
  std::unique_ptr<formula::Program> program_;
  ResultKind kind_;
  double last_;
  bool failed_ = false;
};

// The arithmetic rule of the percentage chains and the byte sums; formulas multiply too.
enum class ArithOp { Add, Sub, Mul, Div };

// One arithmetic operation: the result, or nullopt on a fault (division by 0, a result that is
// not finite, an integer result that no 64-bit integer holds).
std::optional<double> arithmetic(ArithOp op, double a, double b, ResultKind kind);

// The copy rule of the texts cut into pairs and slices, 1-based position; a start before the text
// counts from its first character, a count past its end stops there. From End, the position counts
// back from the last character.
enum class CutFrom { Start, End };
Text cut(const Text& s, int position, int count, CutFrom from);

enum class BranchMode {
  Equal = 0,
  Less = 1,
  Greater = 2,
  LessEqual = 3,
  GreaterEqual = 4,
  NotEqual = 5
};

// The comparison rule of the range checks: the first operand's kind decides how both are read;
// texts order without regard to case, none equals only none.
bool holds(BranchMode mode, const Value& a, const Value& b);

// An ordered list of text lines that can be saved as a Windows-1251 file with CR LF line ends.
class StringListElement : Pinned {
 public:
  explicit StringListElement(Runtime& rt);
  WorkPoint clear;
  WorkPoint insert;
  WorkPoint save;
  EventPoint onChange;
  DataPoint fileName;
  DataPoint lineText;
  const std::vector<Text>& lines() const { return lines_; }
  // Each line followed by CR LF.
  static std::string fileBytes(const std::vector<Text>& lines);

 private:
  Runtime& rt_;
  std::vector<Text> lines_;
};

// The caption of the save dialogs and of every box about saving a file (Windows-1251).
Text saveCaption();

// The box shown when a file the user chose cannot be written: names the file and the reason.
void reportWriteFailure(Platform& platform, const Text& path, const Text& reason);

// A one-shot (or repeating) timer delivered through the platform's event loop.
class TimerElement : Pinned {
 public:
  TimerElement(Runtime& rt, int intervalMs, bool enabled, bool stopAfterFirstTick);
  EventPoint onTick;
  EventPoint onStop;
  bool enabled() const { return enabled_; }
  void tick();  // called by the platform

 private:
  Runtime& rt_;
  bool enabled_;
  bool oneShot_;
};

}  // namespace ledcalc
