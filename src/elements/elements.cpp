/*
 * Gives the scheme elements their behaviour: each constructor installs handlers on the element's
 * own points, and these handlers capture the element itself. An event arriving at a work point
 * runs its handler, which pulls linked data points, updates the element's state and then fires the
 * outgoing events, so listeners find the new state. The free functions hold the shared rules for
 * reading inputs, arithmetic, cutting texts and comparing values. File saving and timers go
 * through the platform of the Runtime handed to the element.
 */
#include "elements/elements.h"

#include <cmath>

#include "elements/cp1251.h"

namespace ledcalc {

namespace read {

// A setting of 0 counts as not set. The arriving Value is used up only when neither link nor
// setting answers, so a caller reading several inputs in turn hands it to the first one that needs
// it. With setting 5 and 7 arriving, the result is 5 and the 7 remains.
double real(const DataPoint& dp, double setting, Value& arriving) {
  if (dp.linked()) return dp.pull().toReal();
  if (setting != 0.0) return setting;
  if (!arriving.isNone()) return arriving.take().toReal();
  return setting;
}

std::int32_t integer(const DataPoint& dp, std::int32_t setting, Value& arriving) {
  if (dp.linked()) return dp.pull().toInt();
  if (setting != 0) return setting;
  if (!arriving.isNone()) return arriving.take().toInt();
  return setting;
}

Text text(const DataPoint& dp, const Text& setting, Value& arriving) {
  if (dp.linked()) return dp.pull().toText();
  if (!setting.empty() || arriving.isNone()) return setting;
  return arriving.take().toText();
}

// The optional tells a missing setting from a zero or empty one, so here a setting of 0 wins over
// the arriving Value, unlike in real() and integer().
Value any(const DataPoint& dp, const std::optional<Value>& setting, Value& arriving) {
  if (dp.linked()) return dp.pull();
  if (setting) return *setting;
  return arriving.take();
}

}  // namespace read

namespace {
// n must not be negative, as the cast would turn it into a huge size for reserve.
std::vector<EventPoint> makeEvents(int n) {
  std::vector<EventPoint> v;
  v.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v.emplace_back();
  return v;
}
}  // namespace

Hub::Hub(int inputs, int outputs) : out(makeEvents(outputs)) {
  // Every input gets a copy of this one handler, so it makes no difference which input an event
  // comes in on.
  WorkPoint w{[this](Value& v) {
    for (const auto& o : out) o.fire(v);
  }};
  in.assign(static_cast<std::size_t>(inputs), w);
}

MemoryCell::MemoryCell(Value initial) : kept_(std::move(initial)) {
  store.fn = [this](Value& v) {
    if (data.linked())
      kept_ = data.pull();
    else
      kept_ = v;
    // Fired after kept_ is set, so a listener that pulls value during the event reads the new
    // Value.
    onStored.fire(kept_);
  };
  value.fn = [this] { return kept_; };
}

DataForwarder::DataForwarder(Value fixed) : fixed_(std::move(fixed)) {
  forward.fn = [this](Value&) {
    if (data.linked())
      onForward.fire(data.pull());
    else
      onForward.fire(fixed_);
  };
}

DataCable::DataCable(int wires) : wire(static_cast<std::size_t>(wires)) {
  out.fn = [this](int i) { return pullCableWire(wire, i); };
  // Points at the member vector itself, which holds because a Pinned element is neither copied nor
  // moved.
  out.cableWires = &wire;
}

EventCable::EventCable(int wires) : wire(makeEvents(wires)) {
  in.fn = [this](int i, Value& v) {
    if (i < 0 || i >= static_cast<int>(wire.size())) return;
    wire[static_cast<std::size_t>(i)].fire(v);
  };
}

// ---------------------------------------------------------------------------------------------

std::optional<double> arithmetic(ArithOp op, double a, double b, ResultKind kind) {
  double r = 0.0;
  switch (op) {
    case ArithOp::Add:
      r = rules::add(a, b);
      break;
    case ArithOp::Sub:
      r = rules::sub(a, b);
      break;
    case ArithOp::Mul:
      r = rules::mul(a, b);
      break;
    case ArithOp::Div:
      // Tested before dividing; the comparison also catches a negative zero.
      if (b == 0.0) return std::nullopt;
      r = rules::div(a, b);
      break;
  }
  if (!std::isfinite(r)) return std::nullopt;
  // Only tests that the result fits: r is still returned as a double, without rounding.
  if (kind == ResultKind::Integer && !rules::realToInt64(r)) return std::nullopt;
  return r;
}

Text cut(const Text& s, int position, int count, CutFrom from) {
  const long long len = static_cast<long long>(s.size());
  // From the end, position 1 means that the piece finishes on the last character: for "ABCDEF"
  // with count 2, start is 6 - 2 - 1 + 2 = 5, which gives "EF".
  long long start = from == CutFrom::End ? len - count - position + 2 : position;
  long long n = count;
  // The count is not shortened by this move, so position -1 with count 3 gives the first three
  // characters.
  if (start < 1) start = 1;  // a start before the text counts from its first character
  if (n <= 0 || start > len) return {};
  if (start - 1 + n > len) n = len - (start - 1);
  return s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(n));
}

namespace {
// Only A to Z are folded; bytes from 0x80 up, Cyrillic letters among them, compare by their
// unsigned code. When one text is the beginning of the other, the shorter one comes first.
int compareNoCase(const Text& a, const Text& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
    const int x = lower(static_cast<unsigned char>(a[i]));
    const int y = lower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

template <class T>
bool byMode(BranchMode mode, const T& a, const T& b) {
  switch (mode) {
    case BranchMode::Equal:
      return a == b;
    case BranchMode::Less:
      return a < b;
    case BranchMode::Greater:
      return a > b;
    case BranchMode::LessEqual:
      return a <= b;
    case BranchMode::GreaterEqual:
      return a >= b;
    case BranchMode::NotEqual:
      return a != b;
  }
  return false;
}
}  // namespace

bool holds(BranchMode mode, const Value& a, const Value& b) {
  switch (a.kind()) {
    case Value::Kind::None:
      return b.isNone();
    case Value::Kind::Int:
      return byMode(mode, a.toInt(), b.toInt());
    case Value::Kind::Real:
      return byMode(mode, a.toReal(), b.toReal());
    case Value::Kind::Str: {
      const Text x = a.toText();
      const Text y = b.toText();
      // Equality is exact while the ordering modes ignore case: "abc" and "ABC" are NotEqual, yet
      // both LessEqual and GreaterEqual hold for them.
      if (mode == BranchMode::Equal) return x == y;
      if (mode == BranchMode::NotEqual) return x != y;
      return byMode(mode, compareNoCase(x, y), 0);
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------

Text saveCaption() {
  return text::cp1251Of(text::Text::ListSaveCaption);
}

void reportWriteFailure(Platform& platform, const Text& path, const Text& reason) {
  platform.messageBox(saveCaption(),
                      text::cp1251Of(text::Text::ListSaveFailed) + path + "\r\n" + reason);
}

// The last line gets its CR LF too, and an empty list gives an empty file.
std::string StringListElement::fileBytes(const std::vector<Text>& lines) {
  std::string bytes;
  for (const auto& l : lines) {
    bytes += l;
    bytes += "\r\n";
  }
  return bytes;
}

namespace {
// The index of an insert: an integer unchanged, a real rounded, a decimal text read, else -1.
long long insertIndex(const Value& v) {
  // The result -1 makes insert append, while -2 marks a number too large to be an index, which
  // insert turns away.
  switch (v.kind()) {
    case Value::Kind::Int:
      return v.toInt();
    case Value::Kind::Real: {
      const auto r = rules::realToInt64(v.toReal());
      return r ? *r : -2;
    }
    case Value::Kind::Str: {
      const Text s = v.toText();
      std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
      if (i >= s.size()) return -1;
      long long n = 0;
      for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        n = n * 10 + (s[i] - '0');
        // Stops long before the next multiplication by ten could overflow 64 bits.
        if (n > (1LL << 40)) return -2;
      }
      return s[0] == '-' ? -n : n;
    }
    case Value::Kind::None:
      return -1;
  }
  return -1;
}
}  // namespace

StringListElement::StringListElement(Runtime& rt) : rt_(rt) {
  clear.fn = [this](Value& v) {
    lines_.clear();
    onChange.fire(v);
  };
  insert.fn = [this](Value& v) {
    const long long k = insertIndex(v);
    // An index outside the list is dropped without a change and without firing onChange.
    if (k < -1 || k > static_cast<long long>(lines_.size())) return;
    // Without a link the arriving Value serves as both index and line: "abc" is no number, so its
    // index is -1 and "abc" itself is appended.
    Text line = lineText.linked() ? lineText.pull().toText() : v.toText();
    if (k == -1 || k == static_cast<long long>(lines_.size()))
      lines_.push_back(std::move(line));
    else
      lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(k), std::move(line));
    onChange.fire(v);
  };
  save.fn = [this](Value&) {
    const Text name = fileName.pull().toText();
    if (name.empty()) return;
    const auto result = rt_.platform().writeFile(name, fileBytes(lines_));
    if (!result.ok) reportWriteFailure(rt_.platform(), name, result.error);
  };
}

TimerElement::TimerElement(Runtime& rt, int intervalMs, bool enabled, bool stopAfterFirstTick)
    : rt_(rt), enabled_(enabled), oneShot_(stopAfterFirstTick) {
  // A timer built disabled is not started at all. The callback holds this element, so the element
  // must live as long as the platform may still call it.
  if (enabled_) rt.platform().startTimer(intervalMs, [this] { tick(); });
}

void TimerElement::tick() {
  // The platform's timer is not stopped here, so this test is what silences further ticks after a
  // one-shot timer has fired.
  if (!enabled_) return;
  // The start-up calculation is one action, however many runs it makes.
  const Runtime::Action action(&rt_);
  onTick.fire(Value());
  if (oneShot_) {
    // Cleared between the two events: enabled() is still true while onTick runs and already false
    // when onStop fires.
    enabled_ = false;
    onStop.fire(Value());
  }
}

}  // namespace ledcalc
