// The check of the window's fields under any sequence of user edits, scheme text sets and value
// reads, against a model of the field syntax written from the field rules themselves.
//
// Input: the first byte picks the field kind (and, rarely, read-only); the rest is split at 0x00
// bytes into steps. A step's first byte picks the action (bits 0-1: edit, edit, set text, read
// the value) and for an edit the caret (the other bits, from -4 up, so carets outside the text
// occur); the remaining bytes are the text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "elements/points.h"
#include "elements/runtime.h"
#include "elements/value.h"
#include "fuzz_check.h"
#include "shell/controls.h"

using namespace ledcalc;
using ledcalc::fuzz::shown;
using Field = shell::FieldControl;

namespace {

class SilentPlatform : public Platform {
 public:
  void messageBox(const std::string&, const std::string&) override {}
};

// ---- The field syntax, from the rules ------------------------------------------------------

class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}
  bool end() const { return i_ == s_.size(); }
  bool eat(char c) {
    if (i_ < s_.size() && lower(s_[i_]) == c) return ++i_, true;
    return false;
  }
  bool eatAny(std::string_view set) {
    if (i_ < s_.size() && set.find(lower(s_[i_])) != std::string_view::npos) return ++i_, true;
    return false;
  }
  std::size_t eatAll(std::string_view set) {
    std::size_t n = 0;
    while (eatAny(set)) ++n;
    return n;
  }
  std::string_view rest() const { return s_.substr(i_); }

 private:
  static char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c; }
  std::string_view s_;
  std::size_t i_ = 0;
};

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kBlanks = " \t";

// A mantissa starts with a digit or a point and may hold a second point after its digits: ".."
// and ".5.3" pass, only the point alone does not.
bool modelReal(std::string_view s) {
  Cursor c(s);
  c.eatAny("+-");
  const std::string_view mantissa = c.rest();
  if (!c.eatAny("0123456789.")) return false;
  std::size_t length = 1 + c.eatAll(kDigits);
  if (c.eat('.')) length += 1 + c.eatAll(kDigits);
  if (length == 1 && mantissa[0] == '.') return false;
  c.eatAll(kBlanks);
  if (c.eat('e')) {
    c.eatAll(kBlanks);
    c.eatAny("+-");
    c.eatAll(kBlanks);
    if (c.eatAll(kDigits) == 0) return false;
  }
  return c.end();
}

// The integer forms; a number outside the 32-bit range is not one the field can hold.
std::optional<std::int32_t> modelInteger(std::string_view s) {
  Cursor c(s);
  int base = 10;
  bool negative = false;
  if (c.eat('$')) {
    base = 16;
  } else if (c.rest().size() >= 2 && c.rest()[0] == '0' && (c.rest()[1] | 0x20) == 'x') {
    c.eat('0');
    c.eat('x');
    base = 16;
  } else if (c.eat('-')) {
    negative = true;
  } else {
    c.eat('+');
  }
  const std::string_view digits = c.rest();
  if (digits.empty()) return std::nullopt;
  long double value = 0;
  for (char ch : digits) {
    const char d = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch | 0x20) : ch;
    const std::size_t k = (base == 16 ? kHexDigits : kDigits).find(d);
    if (k == std::string_view::npos) return std::nullopt;
    value = std::min(value * base + static_cast<long double>(k), 1e30L);
  }
  if (negative) value = -value;
  if (value < -2147483648.0L || value > 2147483647.0L) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<Value> modelRead(Field::Kind kind, const Text& s) {
  switch (kind) {
    case Field::Kind::Real:
      if (modelReal(s)) return Value::real(rules::textToReal(s));
      return std::nullopt;
    case Field::Kind::Integer:
      if (auto v = modelInteger(s)) return Value::integer(*v);
      return std::nullopt;
    case Field::Kind::Text:
      return Value::text(s);
  }
  return std::nullopt;
}

bool sameValue(const Value& a, const Value& b) {
  if (a.isReal() && b.isReal() && std::isnan(a.toReal()) && std::isnan(b.toReal())) return true;
  return a == b;
}

// ---- The model of one field ----------------------------------------------------------------

struct Model {
  Field::Kind kind;
  bool readOnly;
  Text text;
  int caret = 0;
  Text lastValid;
  int lastValidCaret = 0;

  // The check after a new text arrived; the Value the change event carries, if it fires.
  std::optional<Value> check() {
    if (auto v = modelRead(kind, text)) {
      lastValid = text;
      lastValidCaret = caret;
      return v;
    }
    // Whether an entry is still being typed is judged with its commas read as points.
    const Text typed = kind == Field::Kind::Real ? rules::withDecimalPoints(text) : text;
    if (modelRead(kind, typed) || modelRead(kind, typed + "0")) {
      if (text.empty()) {
        text = "0";
        lastValid = text;
        lastValidCaret = caret;
      }
      return std::nullopt;
    }
    text = lastValid;
    caret = lastValidCaret;
    return std::nullopt;
  }
};

constexpr const char* kKindNames[] = {"real", "integer", "text"};
constexpr const char* kInitial[] = {"0.5", "500", "0"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto kindIndex = static_cast<std::size_t>(data[0] % 3);
  const auto kind = static_cast<Field::Kind>(kindIndex);
  const bool readOnly = (data[0] & 0xF0) == 0xF0;
  const char* kindName = kKindNames[kindIndex];

  SilentPlatform platform;
  Runtime rt(platform);
  Field field("field", {}, shell::FontId::F1, kind, readOnly, kInitial[kindIndex]);
  std::vector<Value> changes;
  WorkPoint changeSink{[&](Value& v) { changes.push_back(v); }};
  link(rt, field.onChange, changeSink);
  rt.setLive(true);

  Model model{kind, readOnly, kInitial[kindIndex], 0, kInitial[kindIndex], 0};

  const std::string_view steps(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t from = 0;
  while (from <= steps.size()) {
    std::size_t to = steps.find('\0', from);
    if (to == std::string_view::npos) to = steps.size();
    const std::string_view step = steps.substr(from, to - from);
    from = to + 1;
    if (step.empty()) continue;

    const auto control = static_cast<std::uint8_t>(step[0]);
    const Text text(step.substr(1));
    const int action = control & 3;
    changes.clear();
    std::optional<Value> expectedChange;

    if (action <= 1) {
      const int caret = (control >> 2) - 4;
      field.edit(text, caret);
      if (!model.readOnly) {
        // What the user types into a real field takes every comma as the decimal point.
        model.text = kind == Field::Kind::Real ? rules::withDecimalPoints(text) : text;
        model.caret = std::clamp(caret, 0, static_cast<int>(text.size()));
        expectedChange = model.check();
      }
    } else if (action == 2) {
      Value v = Value::text(text);
      field.setText.fn(v);
      model.text = text;
      model.caret = std::min(model.caret, static_cast<int>(text.size()));
      expectedChange = model.check();
    } else {
      const Value read = field.value.fn();
      const std::optional<Value> expected = model.check();
      FUZZ_CHECK(sameValue(read, expected.value_or(Value())), "%s field \"%s\": read %s", kindName,
                 shown(field.text()).c_str(), shown(read.toText()).c_str());
    }

    FUZZ_CHECK(field.text() == model.text && field.caret() == model.caret,
               "%s field after \"%s\": shows \"%s\" caret %d, expected \"%s\" caret %d", kindName,
               shown(text).c_str(), shown(field.text()).c_str(), field.caret(),
               shown(model.text).c_str(), model.caret);
    // A number field is never left empty; a text field holds whatever it was given.
    FUZZ_CHECK((kind == Field::Kind::Text || !field.text().empty()) && field.caret() >= 0 &&
                   field.caret() <= static_cast<int>(field.text().size()),
               "%s field shows \"%s\" caret %d", kindName, shown(field.text()).c_str(),
               field.caret());
    if (expectedChange) {
      FUZZ_CHECK(changes.size() == 1 && sameValue(changes[0], *expectedChange),
                 "%s field after \"%s\": %zu change events", kindName, shown(text).c_str(),
                 changes.size());
    } else {
      FUZZ_CHECK(changes.empty(), "%s field after \"%s\": change fired with \"%s\"", kindName,
                 shown(text).c_str(), shown(changes[0].toText()).c_str());
    }
    // The syntax functions the field offers agree with the rules.
    FUZZ_CHECK(Field::validFor(Field::Kind::Real, text) == modelReal(text), "real syntax of \"%s\"",
               shown(text).c_str());
    FUZZ_CHECK(Field::parseInteger(text) == modelInteger(text), "integer syntax of \"%s\"",
               shown(text).c_str());
  }
  return 0;
}
