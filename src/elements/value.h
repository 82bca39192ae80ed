// The record that travels on every link, and the conversion rules between its kinds.
#pragma once

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ledcalc {

// Texts in the core are single-byte Windows-1251 strings; every character count counts bytes.
using Text = std::string;

class Value {
 public:
  enum class Kind : std::uint8_t { None, Int, Real, Str };

  Value() {}
  // Numbers travel on nearly every link, so the text exists only in a string Value: copying a
  // number copies two words.
  Value(const Value& o) : kind_(o.kind_) {
    if (o.kind_ == Kind::Str)
      new (&s_) Text(o.s_);
    else
      n_ = o.n_;
  }
  Value(Value&& o) noexcept : kind_(o.kind_) {
    if (o.kind_ == Kind::Str)
      new (&s_) Text(std::move(o.s_));
    else
      n_ = o.n_;
  }
  Value& operator=(const Value& o) {
    if (this != &o) *this = Value(o);
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    if (this == &o) return *this;
    if (o.kind_ == Kind::Str && kind_ == Kind::Str) {
      s_ = std::move(o.s_);
      return *this;
    }
    if (o.kind_ == Kind::Str) {
      new (&s_) Text(std::move(o.s_));
    } else {
      dropText();
      n_ = o.n_;
    }
    kind_ = o.kind_;
    return *this;
  }
  ~Value() { dropText(); }

  static Value integer(std::int32_t i) {
    Value v;
    v.kind_ = Kind::Int;
    v.n_.i = i;
    return v;
  }
  static Value real(double r) {
    Value v;
    v.kind_ = Kind::Real;
    v.n_.r = r;
    return v;
  }
  static Value text(Text s) {
    Value v;
    new (&v.s_) Text(std::move(s));
    v.kind_ = Kind::Str;
    return v;
  }

  Kind kind() const { return kind_; }
  bool isNone() const { return kind_ == Kind::None; }
  bool isInt() const { return kind_ == Kind::Int; }
  bool isReal() const { return kind_ == Kind::Real; }

  // Conversions by the table: none gives 0 / 0.0 / empty text.
  std::int32_t toInt() const;
  double toReal() const {
    if (kind_ == Kind::Real) return n_.r;
    return toRealSlow();
  }
  Text toText() const&;
  // A string Value that is used up hands over its text instead of copying it.
  Text toText() &&;

  // The same text read in place for a string Value; the other kinds are converted into spare.
  const Text& textIn(Text& spare) const {
    if (kind_ == Kind::Str) return s_;
    spare = toText();
    return spare;
  }

  // Takes this Value for an input and leaves none behind (the head of the chain is used up).
  Value take() { return std::exchange(*this, Value()); }

  friend bool operator==(const Value& a, const Value& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
      case Kind::None:
        return true;
      case Kind::Int:
        return a.n_.i == b.n_.i;
      case Kind::Real:
        return a.n_.r == b.n_.r;
      case Kind::Str:
        return a.s_ == b.s_;
    }
    return false;
  }

 private:
  double toRealSlow() const;
  void dropText() {
    if (kind_ == Kind::Str) s_.~Text();
    kind_ = Kind::None;
  }

  Kind kind_ = Kind::None;
  union Number {
    std::int32_t i;
    double r;
  } n_{.r = 0.0};
  // Alive only while kind_ is Str.
  union {
    Text s_;
  };
};

namespace rules {

// Nearest integer, ties to even, as a 64-bit integer; nullopt for NaN or a magnitude of 2^63 or
// more, which no 64-bit integer holds.
std::optional<std::int64_t> realToInt64(double x);
// The real-to-integer rule: low 32 bits of realToInt64 (0 when that fails).
std::int32_t realToInt(double x);

std::int32_t textToInt(std::string_view s);
double textToReal(std::string_view s);
// The real-number syntax of the input fields: sign, digits with at most one point, blanks and an
// exponent in either case (Windows-1251 text).
bool isRealText(std::string_view s);
// A number as typed, every comma read as the decimal point ("1,5" gives "1.5"): the numeric
// keypad of a Russian keyboard types a comma there. Any text that enters a number field, or a
// number typed anywhere else, goes through it first; its length and so a caret stay as they are.
Text withDecimalPoints(std::string_view typed);
Text realToText(double x);
Text intToHex(std::int32_t v, int minDigits);
Text intToText(std::int32_t v);

// Rounded to double after an extended-precision operation, as every real operation here is.
double add(double a, double b);
double sub(double a, double b);
double mul(double a, double b);
double div(double a, double b);

}  // namespace rules
}  // namespace ledcalc
