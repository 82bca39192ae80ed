// The formula language of FormulaElement: decimal literals, %n placeholders, + - * / ^, parentheses
// and blanks. Parsing and evaluation run together, left to right, so each placeholder is pulled
// when the evaluation first reaches it and a fault names the token the evaluation had reached.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "elements/value.h"

namespace ledcalc::formula {

enum class Status { Ok, SyntaxError, CalcError };

// Placeholders %1 .. %16 at most.
inline constexpr int kMaxInputs = 16;

struct Program;

struct Outcome {
  Status status = Status::Ok;
  double value = 0.0;
  int line = 1;  // 1-based position of the token reached when an error was raised
  int column = 1;
};

// input(n) supplies %n (n from 1) as a real; it is asked once per placeholder per evaluation.
// inputCount bounds n: a placeholder above it is a syntax error.
Outcome evaluate(std::string_view text, int inputCount, const std::function<double(int)>& input);

// The box text for an outcome that failed, Windows-1251.
Text errorText(const Outcome& o);

}  // namespace ledcalc::formula
