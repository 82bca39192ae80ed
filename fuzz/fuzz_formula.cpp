// The formula language on any text, alone and inside the formula element: no crash, error
// positions on the text, the same outcome twice, each placeholder asked at most once.
//
// Input: one byte for the number of data inputs (0..19, past the 16 the evaluator takes), one
// byte of flags (bit 0: integer result), up to four doubles that the inputs take in turn, then
// the formula text.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "elements/elements.h"
#include "elements/formula.h"
#include "elements/points.h"
#include "elements/runtime.h"
#include "fuzz_check.h"

using namespace ledcalc;
using ledcalc::fuzz::shown;

namespace {

constexpr int kMaxInputs = 16;  // what formula::evaluate takes at most

class CountingPlatform : public Platform {
 public:
  struct Box {
    std::string caption, text;
  };
  std::vector<Box> boxes;
  void messageBox(const std::string& caption, const std::string& text) override {
    boxes.push_back({caption, text});
  }
};

struct Position {
  int line, column;
  bool operator==(const Position&) const = default;
};

// Every position the text has, from its first character to just past its end.
std::vector<Position> positionsOf(std::string_view text) {
  std::vector<Position> out;
  Position p{1, 1};
  out.push_back(p);
  for (char c : text) {
    if (c == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
    out.push_back(p);
  }
  return out;
}

bool sameReal(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// A literal of some 309 integer digits no longer fits a double and reads as inf.
bool hasHugeLiteral(std::string_view text) {
  int run = 0;
  for (char c : text) {
    run = (c >= '0' && c <= '9') ? run + 1 : 0;
    if (run >= 300) return true;
  }
  return false;
}

struct Run {
  formula::Outcome outcome;
  std::vector<int> asked;
};

Run evaluateOnce(std::string_view text, int inputCount, const std::vector<double>& values) {
  Run run;
  run.outcome = formula::evaluate(text, inputCount, [&](int n) {
    run.asked.push_back(n);
    return values.empty() ? 0.0 : values[static_cast<std::size_t>(n - 1) % values.size()];
  });
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ledcalc::fuzz::Bytes bytes(data, size);
  const int inputCount = bytes.take<std::uint8_t>() % 20;
  const bool integerResult = (bytes.take<std::uint8_t>() & 1) != 0;
  std::vector<double> values;
  for (int i = 0; i < inputCount && i < 4; ++i) values.push_back(bytes.take<double>());
  const std::string text(bytes.rest());

  const Run first = evaluateOnce(text, inputCount, values);
  const formula::Outcome& o = first.outcome;

  // Each placeholder is asked once at most, and only for an input that exists.
  std::vector<int> askedTimes(kMaxInputs + 1, 0);
  for (int n : first.asked) {
    FUZZ_CHECK(n >= 1 && n <= inputCount && n <= kMaxInputs, "formula \"%s\": asked %%%d of %d",
               shown(text).c_str(), n, inputCount);
    FUZZ_CHECK(++askedTimes[static_cast<std::size_t>(n)] == 1, "formula \"%s\": %%%d asked twice",
               shown(text).c_str(), n);
  }

  const std::vector<Position> positions = positionsOf(text);
  if (o.status != formula::Status::Ok) {
    bool onText = false;
    for (const Position& p : positions) onText = onText || p == Position{o.line, o.column};
    FUZZ_CHECK(onText, "formula \"%s\": error at %d:%d", shown(text).c_str(), o.line, o.column);
  } else {
    bool finiteInputs = true;
    for (double v : values) finiteInputs = finiteInputs && std::isfinite(v);
    // Every operation that overflows is a calculation error, so finite in gives finite out.
    if (finiteInputs && !hasHugeLiteral(text))
      FUZZ_CHECK(std::isfinite(o.value), "formula \"%s\" gives %g", shown(text).c_str(), o.value);
  }

  const Run second = evaluateOnce(text, inputCount, values);
  FUZZ_CHECK(second.outcome.status == o.status && second.outcome.line == o.line &&
                 second.outcome.column == o.column && sameReal(second.outcome.value, o.value) &&
                 second.asked == first.asked,
             "formula \"%s\" gives a different outcome the second time", shown(text).c_str());

  // The element around the evaluator: pulls each input at most once, fires the result or shows
  // the box, never both.
  CountingPlatform platform;
  Runtime rt(platform);
  FormulaElement element(rt, text, inputCount,
                         integerResult ? ResultKind::Integer : ResultKind::Real);
  std::vector<int> pulls(static_cast<std::size_t>(inputCount), 0);
  std::vector<VarPoint> sources(static_cast<std::size_t>(inputCount));
  for (int i = 0; i < inputCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    sources[k].fn = [&, k] {
      ++pulls[k];
      return Value::real(values.empty() ? 0.0 : values[k % values.size()]);
    };
    link(rt, element.inputs[k], sources[k]);
  }
  std::vector<Value> fired;
  WorkPoint resultSink{[&](Value& v) { fired.push_back(v); }};
  link(rt, element.onResult, resultSink);
  rt.setLive(true);

  const bool ok = element.run();
  for (int i = 0; i < inputCount; ++i)
    FUZZ_CHECK(pulls[static_cast<std::size_t>(i)] <= 1, "formula \"%s\": input %d pulled %d times",
               shown(text).c_str(), i + 1, pulls[static_cast<std::size_t>(i)]);

  const bool fits = !integerResult || rules::realToInt64(o.value).has_value();
  const bool expectOk = o.status == formula::Status::Ok && fits;
  FUZZ_CHECK(ok == expectOk && element.failed() == !ok, "formula \"%s\": element %s, evaluator %s",
             shown(text).c_str(), ok ? "ok" : "failed", expectOk ? "ok" : "failed");
  if (ok) {
    const Value expected =
        integerResult ? Value::integer(rules::realToInt(o.value)) : Value::real(o.value);
    FUZZ_CHECK(platform.boxes.empty() && fired.size() == 1, "formula \"%s\"", shown(text).c_str());
    FUZZ_CHECK(o.value != o.value || (fired[0] == expected && element.resultValue() == expected),
               "formula \"%s\": fired another result", shown(text).c_str());
  } else {
    FUZZ_CHECK(fired.empty() && platform.boxes.size() == 1, "formula \"%s\"", shown(text).c_str());
    FUZZ_CHECK(platform.boxes[0].caption == "String-Debug", "formula \"%s\"", shown(text).c_str());
    formula::Outcome reported = o;
    if (o.status == formula::Status::Ok) {  // a result no integer holds: an error at the end
      reported.status = formula::Status::CalcError;
      reported.line = positions.back().line;
      reported.column = positions.back().column;
    }
    FUZZ_CHECK(platform.boxes[0].text == formula::errorText(reported), "formula \"%s\": box \"%s\"",
               shown(text).c_str(), shown(platform.boxes[0].text).c_str());
    FUZZ_CHECK(element.resultValue().isNone(), "formula \"%s\"", shown(text).c_str());
  }
  return 0;
}
