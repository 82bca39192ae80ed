#include "elements/formula.h"

#include <array>
#include <cmath>
#include <optional>

#include "elements/cp1251.h"
#include "elements/elements.h"
#include "elements/extended.h"

namespace ledcalc::formula {
namespace {

enum class Tok { Number, Placeholder, Plus, Minus, Star, Slash, Caret, LParen, RParen, End, Bad };

struct Fault {
  Status status;
  std::size_t pos;
};

class Evaluator {
 public:
  Evaluator(std::string_view text, int inputCount, const std::function<double(int)>& input)
      : s_(text), inputCount_(inputCount), input_(input) {}

  // Throws nothing; faults are carried in fault_.
  Outcome run() {
    next();
    std::optional<double> v = expression();
    if (v && tok_ != Tok::End) fail(Status::SyntaxError);
    Outcome o;
    if (fault_) {
      o.status = fault_->status;
      locate(fault_->pos, o);
      return o;
    }
    o.value = *v;
    return o;
  }

 private:
  void locate(std::size_t pos, Outcome& o) const {
    o.line = 1;
    o.column = 1;
    for (std::size_t i = 0; i < pos && i < s_.size(); ++i) {
      if (s_[i] == '\n') {
        ++o.line;
        o.column = 1;
      } else {
        ++o.column;
      }
    }
  }

  static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  static bool digit(char c) { return c >= '0' && c <= '9'; }

  void next() {
    while (i_ < s_.size() && blank(s_[i_])) ++i_;
    tokPos_ = i_;
    if (i_ >= s_.size()) {
      tok_ = Tok::End;
      return;
    }
    const char c = s_[i_];
    if (digit(c) || c == '.') {
      std::size_t j = i_;
      bool point = false;
      while (j < s_.size() && (digit(s_[j]) || (s_[j] == '.' && !point))) {
        if (s_[j] == '.') point = true;
        ++j;
      }
      const std::string_view lit = s_.substr(i_, j - i_);
      if (lit == ".") {
        tok_ = Tok::Bad;
        return;
      }
      number_ = rules::textToReal(lit);
      i_ = j;
      tok_ = Tok::Number;
      return;
    }
    if (c == '%') {
      std::size_t j = i_ + 1;
      int n = 0;
      while (j < s_.size() && digit(s_[j]) && n < 100000) n = n * 10 + (s_[j++] - '0');
      if (j == i_ + 1) {
        tok_ = Tok::Bad;
        return;
      }
      placeholder_ = n;
      i_ = j;
      tok_ = Tok::Placeholder;
      return;
    }
    ++i_;
    switch (c) {
      case '+':
        tok_ = Tok::Plus;
        break;
      case '-':
        tok_ = Tok::Minus;
        break;
      case '*':
        tok_ = Tok::Star;
        break;
      case '/':
        tok_ = Tok::Slash;
        break;
      case '^':
        tok_ = Tok::Caret;
        break;
      case '(':
        tok_ = Tok::LParen;
        break;
      case ')':
        tok_ = Tok::RParen;
        break;
      default:
        tok_ = Tok::Bad;
        break;
    }
  }

  std::nullopt_t fail(Status st) {
    if (!fault_) fault_ = Fault{st, tokPos_};
    return std::nullopt;
  }

  // A finished operation: stored as a double, a non-finite result is a calculation fault at the
  // token the evaluation has reached.
  std::optional<double> checked(double d) {
    if (!std::isfinite(d)) return fail(Status::CalcError);
    return d;
  }

  std::optional<double> expression() {
    bool negate = false;
    if (tok_ == Tok::Plus || tok_ == Tok::Minus) {
      negate = tok_ == Tok::Minus;
      next();
    }
    std::optional<double> acc = term();
    if (!acc) return std::nullopt;
    if (negate) acc = -*acc;
    while (tok_ == Tok::Plus || tok_ == Tok::Minus) {
      const bool plus = tok_ == Tok::Plus;
      next();
      const std::optional<double> rhs = term();
      if (!rhs) return std::nullopt;
      acc = checked(plus ? rules::add(*acc, *rhs) : rules::sub(*acc, *rhs));
      if (!acc) return std::nullopt;
    }
    return acc;
  }

  std::optional<double> term() {
    std::optional<double> acc = factor();
    if (!acc) return std::nullopt;
    while (tok_ == Tok::Star || tok_ == Tok::Slash) {
      const bool times = tok_ == Tok::Star;
      next();
      const std::optional<double> rhs = factor();
      if (!rhs) return std::nullopt;
      if (!times && *rhs == 0.0) return fail(Status::CalcError);
      acc = checked(times ? rules::mul(*acc, *rhs) : rules::div(*acc, *rhs));
      if (!acc) return std::nullopt;
    }
    return acc;
  }

  std::optional<double> factor() {
    std::optional<double> acc = primary();
    if (!acc) return std::nullopt;
    while (tok_ == Tok::Caret) {
      next();
      const std::optional<double> rhs = primary();
      if (!rhs) return std::nullopt;
      acc = power(*acc, *rhs);
      if (!acc) return std::nullopt;
    }
    return acc;
  }

  std::optional<double> power(double base, double exponent) {
    const std::optional<double> r = extended::power<Extended>(base, exponent);
    if (!r) return fail(Status::CalcError);
    return checked(*r);
  }

  std::optional<double> primary() {
    switch (tok_) {
      case Tok::Number: {
        const double v = number_;
        next();
        return v;
      }
      case Tok::Placeholder: {
        const int n = placeholder_;
        if (n < 1 || n > inputCount_) return fail(Status::SyntaxError);
        auto& slot = pulled_[static_cast<std::size_t>(n - 1)];
        if (!slot) slot = input_(n);
        next();
        return *slot;
      }
      case Tok::LParen: {
        next();
        std::optional<double> v = expression();
        if (!v) return std::nullopt;
        if (tok_ != Tok::RParen) return fail(Status::SyntaxError);
        next();
        return v;
      }
      default:
        return fail(Status::SyntaxError);
    }
  }

  std::string_view s_;
  int inputCount_;
  const std::function<double(int)>& input_;
  std::size_t i_ = 0;
  std::size_t tokPos_ = 0;
  Tok tok_ = Tok::End;
  double number_ = 0.0;
  int placeholder_ = 0;
  std::array<std::optional<double>, 16> pulled_{};
  std::optional<Fault> fault_;
};

}  // namespace

Outcome evaluate(std::string_view text, int inputCount, const std::function<double(int)>& input) {
  if (inputCount > 16) inputCount = 16;
  return Evaluator(text, inputCount, input).run();
}

Text errorText(const Outcome& o) {
  static const Text calc =
      cp1251("Ошибка вычисления в элементе MathParser\r\nОбнаружена в строке:позиции - ");
  static const Text syntax =
      cp1251("Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в строке:позиции - ");
  return (o.status == Status::CalcError ? calc : syntax) + std::to_string(o.line) + ":" +
         std::to_string(o.column);
}

}  // namespace ledcalc::formula

namespace ledcalc {

FormulaElement::FormulaElement(Runtime& rt, std::string formula, int inputCount, ResultKind kind,
                               double defaultResult)
    : inputs(static_cast<std::size_t>(inputCount)),
      rt_(rt),
      formula_(std::move(formula)),
      kind_(kind),
      last_(defaultResult) {
  calc.fn = [this](Value&) { run(); };
  result.fn = [this] { return resultValue(); };
}

FormulaElement::~FormulaElement() {
  if (failed_) rt_.countFailedFormula(-1);
}

Value FormulaElement::resultValue() const {
  if (failed_) return {};
  if (kind_ == ResultKind::Integer) return Value::integer(rules::realToInt(last_));
  return Value::real(last_);
}

bool FormulaElement::run() {
  const std::function<double(int)> pull = [this](int n) {
    return inputs[static_cast<std::size_t>(n - 1)].pull().toReal();
  };
  formula::Outcome o = formula::evaluate(formula_, static_cast<int>(inputs.size()), pull);
  if (o.status == formula::Status::Ok && kind_ == ResultKind::Integer &&
      !rules::realToInt64(o.value)) {
    // No 64-bit integer holds the result: a calculation error at the end of the formula.
    o.status = formula::Status::CalcError;
    const std::string_view s = formula_;
    o.line = 1;
    o.column = 1;
    for (char c : s) {
      if (c == '\n') {
        ++o.line;
        o.column = 1;
      } else {
        ++o.column;
      }
    }
  }
  if (o.status != formula::Status::Ok) {
    if (!failed_) rt_.countFailedFormula(1);
    failed_ = true;
    const Text message = formula::errorText(o);
    if (onError.linked())
      onError.fire(Value::text(message));
    else
      rt_.platform().messageBox("String-Debug", message);
    return false;
  }
  if (failed_) rt_.countFailedFormula(-1);
  failed_ = false;
  last_ = o.value;
  onResult.fire(resultValue());
  return true;
}

}  // namespace ledcalc
