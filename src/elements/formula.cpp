#include "elements/formula.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "elements/cp1251.h"
#include "elements/elements.h"
#include "elements/extended.h"

namespace ledcalc::formula {

namespace {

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

using Tok = Lexed::Tok;

bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool digit(char c) {
  return c >= '0' && c <= '9';
}

// The one-character tokens; any other character is bad.
Tok operatorToken(char c) {
  constexpr std::pair<char, Tok> kOperators[] = {
      {'+', Tok::Plus},  {'-', Tok::Minus},  {'*', Tok::Star},  {'/', Tok::Slash},
      {'^', Tok::Caret}, {'(', Tok::LParen}, {')', Tok::RParen}};
  for (const auto& [ch, tok] : kOperators)
    if (ch == c) return tok;
  return Tok::Bad;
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
      t.tok = operatorToken(c);
      if (t.tok == Tok::Bad) {
        out.tokens.push_back(t);
        return out;
      }
    }
    out.tokens.push_back(t);
  }
}

}  // namespace

// A formula read once into the steps its evaluation takes, in the order it takes them: reading
// and computing run together left to right, so a step list that stops at the first syntax
// fault faults where the reading would have, after the same pulls and computations before it.
struct Program {
  enum class Op : std::uint8_t { Push, Pull, Negate, Arith, Power, SyntaxFault };
  struct Step {
    Op op;
    // Where the reading had got to when the step ran: a fault of the step is reported there.
    std::size_t pos;
    double number = 0.0;           // Push
    int input = 0;                 // Pull: the placeholder's n
    ArithOp arith = ArithOp::Add;  // Arith
  };
  std::vector<Step> steps;
  std::size_t depth = 0;  // the most numbers the steps hold at once
};

namespace {

class Compiler {
 public:
  Compiler(const Lexed& lexed, int inputCount) : tokens_(lexed.tokens), inputCount_(inputCount) {}

  Program compile() {
    next();
    if (expression() && tok_ != Tok::End) fault();
    return std::move(program_);
  }

 private:
  // The reading never moves past an end or a bad token, which close the token list.
  void next() {
    const Lexed::Token& t = tokens_[at_];
    if (at_ + 1 < tokens_.size()) ++at_;
    tok_ = t.tok;
    pos_ = t.pos;
    number_ = t.number;
    placeholder_ = t.placeholder;
  }

  // held: how the count of numbers held changes.
  void emit(Program::Op op, int held, double number = 0.0, int input = 0,
            ArithOp arith = ArithOp::Add) {
    program_.steps.push_back({op, pos_, number, input, arith});
    held_ += held;
    program_.depth = std::max(program_.depth, static_cast<std::size_t>(held_));
  }
  // A syntax fault ends the reading: nothing after it is ever evaluated.
  bool fault() {
    emit(Program::Op::SyntaxFault, 0);
    return false;
  }

  bool expression() {
    bool negate = false;
    if (tok_ == Tok::Plus || tok_ == Tok::Minus) {
      negate = tok_ == Tok::Minus;
      next();
    }
    if (!term()) return false;
    if (negate) emit(Program::Op::Negate, 0);
    while (tok_ == Tok::Plus || tok_ == Tok::Minus) {
      const bool plus = tok_ == Tok::Plus;
      next();
      if (!term()) return false;
      emit(Program::Op::Arith, -1, 0.0, 0, plus ? ArithOp::Add : ArithOp::Sub);
    }
    return true;
  }

  bool term() {
    if (!factor()) return false;
    while (tok_ == Tok::Star || tok_ == Tok::Slash) {
      const bool times = tok_ == Tok::Star;
      next();
      if (!factor()) return false;
      emit(Program::Op::Arith, -1, 0.0, 0, times ? ArithOp::Mul : ArithOp::Div);
    }
    return true;
  }

  bool factor() {
    if (!primary()) return false;
    while (tok_ == Tok::Caret) {
      next();
      if (!primary()) return false;
      emit(Program::Op::Power, -1);
    }
    return true;
  }

  bool primary() {
    switch (tok_) {
      case Tok::Number:
        emit(Program::Op::Push, 1, number_);
        next();
        return true;
      case Tok::Placeholder:
        if (placeholder_ < 1 || placeholder_ > inputCount_) return fault();
        emit(Program::Op::Pull, 1, 0.0, placeholder_);
        next();
        return true;
      case Tok::LParen:
        next();
        if (!expression()) return false;
        if (tok_ != Tok::RParen) return fault();
        next();
        return true;
      default:
        return fault();
    }
  }

  const std::vector<Lexed::Token>& tokens_;
  int inputCount_;
  std::size_t at_ = 0;
  Tok tok_ = Tok::End;
  std::size_t pos_ = 0;
  double number_ = 0.0;
  int placeholder_ = 0;
  int held_ = 0;
  Program program_;
};

// Line and column (from 1) of a position in the formula text.
void locate(std::string_view s, std::size_t pos, Outcome& o) {
  o.line = 1;
  o.column = 1;
  for (std::size_t i = 0; i < pos && i < s.size(); ++i) {
    if (s[i] == '\n') {
      ++o.line;
      o.column = 1;
    } else {
      ++o.column;
    }
  }
}

// Runs the steps; each placeholder is asked once per run, when first reached. Every finished
// operation is stored as a double, and one that is not finite is a calculation fault.
template <class Input>
Outcome runProgram(std::string_view text, const Program& program, Input& input) {
  using Op = Program::Op;
  constexpr std::size_t kSmall = 32;
  std::array<double, kSmall> small;
  std::vector<double> large;
  double* stack = small.data();
  if (program.depth > kSmall) {
    large.resize(program.depth);
    stack = large.data();
  }
  std::size_t top = 0;  // numbers held
  std::array<std::optional<double>, kMaxInputs> pulled{};
  Outcome o;
  const auto fail = [&](Status status, std::size_t pos) {
    o.status = status;
    locate(text, pos, o);
    return o;
  };
  for (const Program::Step& step : program.steps) {
    switch (step.op) {
      case Op::Push:
        stack[top++] = step.number;
        continue;
      case Op::Pull: {
        auto& slot = pulled[static_cast<std::size_t>(step.input - 1)];
        if (!slot) slot = input(step.input);
        stack[top++] = *slot;
        continue;
      }
      case Op::Negate:
        stack[top - 1] = -stack[top - 1];
        continue;
      case Op::SyntaxFault:
        return fail(Status::SyntaxError, step.pos);
      default:
        break;
    }
    const double b = stack[--top];
    const double a = stack[top - 1];
    const std::optional<double> r = step.op == Op::Arith
                                        ? arithmetic(step.arith, a, b, ResultKind::Real)
                                        : extended::power<Extended>(a, b);
    // Division by 0 and a result that is not finite are calculation faults.
    if (!r || !std::isfinite(*r)) return fail(Status::CalcError, step.pos);
    stack[top - 1] = *r;
  }
  o.value = stack[0];
  return o;
}

Program compile(std::string_view text, int inputCount) {
  return Compiler(lex(text), std::min(inputCount, kMaxInputs)).compile();
}

}  // namespace

Outcome evaluate(std::string_view text, int inputCount, const std::function<double(int)>& input) {
  const Program program = compile(text, inputCount);
  return runProgram(text, program, input);
}

Text errorText(const Outcome& o) {
  // In the language the user reads when the box shows.
  return text::cp1251Of(o.status == Status::CalcError ? text::Text::FormulaCalcError
                                                      : text::Text::FormulaSyntaxError) +
         std::to_string(o.line) + ":" + std::to_string(o.column);
}

}  // namespace ledcalc::formula

namespace ledcalc {

FormulaElement::FormulaElement(Runtime& rt, std::string formula, int inputCount, ResultKind kind,
                               double defaultResult)
    : inputs(static_cast<std::size_t>(inputCount)),
      rt_(rt),
      formula_(std::move(formula)),
      program_(std::make_unique<formula::Program>(formula::compile(formula_, inputCount))),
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
  formula::Outcome o = formula::runProgram(formula_, *program_, pull);
  if (o.status == formula::Status::Ok && kind_ == ResultKind::Integer &&
      !rules::realToInt64(o.value)) {
    // No 64-bit integer holds the result: a calculation error at the end of the formula.
    o.status = formula::Status::CalcError;
    formula::locate(formula_, formula_.size(), o);
  }
  if (o.status != formula::Status::Ok) {
    if (!failed_) rt_.countFailedFormula(1);
    failed_ = true;
    const Text message = formula::errorText(o);
    if (onError.linked())
      onError.fire(Value::text(message));
    else
      rt_.messageBox("String-Debug", message);
    return false;
  }
  if (failed_) rt_.countFailedFormula(-1);
  failed_ = false;
  last_ = o.value;
  onResult.fire(resultValue());
  return true;
}

}  // namespace ledcalc
