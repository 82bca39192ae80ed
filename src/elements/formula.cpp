#include "elements/formula.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "elements/cp1251.h"
#include "elements/elements.h"
#include "elements/extended.h"

namespace ledcalc::formula {

// The tokens of a formula text, up to and including its end or its first bad token. Reading a
// token depends on the text alone, so a formula that runs again and again is read once.
struct Lexed {
  enum class Tok { Number, Placeholder, Plus, Minus, Star, Slash, Caret, LParen, RParen, End, Bad };
  struct Token {
    Tok tok;
    std::size_t pos;
    double number;    // a Number's value
    int placeholder;  // a Placeholder's n
  };
  std::vector<Token> tokens;
};

namespace {

using Tok = Lexed::Tok;

struct Fault {
  Status status;
  std::size_t pos;
};

bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool digit(char c) {
  return c >= '0' && c <= '9';
}

Lexed lex(std::string_view s) {
  Lexed out;
  std::size_t i = 0;
  for (;;) {
    while (i < s.size() && blank(s[i])) ++i;
    Lexed::Token t{Tok::End, i, 0.0, 0};
    if (i >= s.size()) {
      out.tokens.push_back(t);
      return out;
    }
    const char c = s[i];
    if (digit(c) || c == '.') {
      std::size_t j = i;
      bool point = false;
      while (j < s.size() && (digit(s[j]) || (s[j] == '.' && !point))) {
        if (s[j] == '.') point = true;
        ++j;
      }
      const std::string_view lit = s.substr(i, j - i);
      if (lit == ".") {
        t.tok = Tok::Bad;
        out.tokens.push_back(t);
        return out;
      }
      t.tok = Tok::Number;
      t.number = rules::textToReal(lit);
      i = j;
    } else if (c == '%') {
      std::size_t j = i + 1;
      int n = 0;
      while (j < s.size() && digit(s[j]) && n < 100000) n = n * 10 + (s[j++] - '0');
      if (j == i + 1) {
        t.tok = Tok::Bad;
        out.tokens.push_back(t);
        return out;
      }
      t.tok = Tok::Placeholder;
      t.placeholder = n;
      i = j;
    } else {
      ++i;
      switch (c) {
        case '+':
          t.tok = Tok::Plus;
          break;
        case '-':
          t.tok = Tok::Minus;
          break;
        case '*':
          t.tok = Tok::Star;
          break;
        case '/':
          t.tok = Tok::Slash;
          break;
        case '^':
          t.tok = Tok::Caret;
          break;
        case '(':
          t.tok = Tok::LParen;
          break;
        case ')':
          t.tok = Tok::RParen;
          break;
        default:
          t.tok = Tok::Bad;
          out.tokens.push_back(t);
          return out;
      }
    }
    out.tokens.push_back(t);
  }
}

template <class Input>
class Evaluator {
 public:
  Evaluator(std::string_view text, const Lexed& lexed, int inputCount, Input& input)
      : s_(text), tokens_(lexed.tokens), inputCount_(inputCount), input_(input) {}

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

  // The parser never moves past an end or a bad token, which close the token list.
  void next() {
    const Lexed::Token& t = tokens_[at_];
    if (at_ + 1 < tokens_.size()) ++at_;
    tok_ = t.tok;
    tokPos_ = t.pos;
    number_ = t.number;
    placeholder_ = t.placeholder;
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
  const std::vector<Lexed::Token>& tokens_;
  int inputCount_;
  Input& input_;
  std::size_t at_ = 0;
  std::size_t tokPos_ = 0;
  Tok tok_ = Tok::End;
  double number_ = 0.0;
  int placeholder_ = 0;
  std::array<std::optional<double>, kMaxInputs> pulled_{};
  std::optional<Fault> fault_;
};

}  // namespace

Outcome evaluate(std::string_view text, int inputCount, const std::function<double(int)>& input) {
  if (inputCount > kMaxInputs) inputCount = kMaxInputs;
  const Lexed lexed = lex(text);
  return Evaluator<const std::function<double(int)>>(text, lexed, inputCount, input).run();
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
      lexed_(std::make_unique<formula::Lexed>(formula::lex(formula_))),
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
  auto pull = [this](int n) { return inputs[static_cast<std::size_t>(n - 1)].pull().toReal(); };
  const int inputCount = std::min(static_cast<int>(inputs.size()), formula::kMaxInputs);
  formula::Outcome o =
      formula::Evaluator<decltype(pull)>(formula_, *lexed_, inputCount, pull).run();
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
