#include "eeprom/byte_sum.h"

#include "eeprom/pairs.h"

namespace ledcalc::eeprom {

TClassMultiElement_4B3DE60::TClassMultiElement_4B3DE60(Scheme& parent) : TClassMultiBase(parent) {
  doAdd.fn = [this](Value& v) { add(v); };
  link(recordTextOut, recordText);
  nextPosition.fn = [this] { return nextPosition_; };
  sum.fn = [this] { return sum_; };
}

std::int32_t TClassMultiElement_4B3DE60::parsePair(std::string_view pair) {
  return rules::hexToInt(pair);
}

void TClassMultiElement_4B3DE60::add(Value& arriving) {
  if (!cutPair(arriving)) return;
  parsePair();
  if (!advancePosition()) return;
  if (!addByte()) return;
  onSum.fire(sum_);
}

// pairCut: the record text, then the position; an empty text stops the link.
bool TClassMultiElement_4B3DE60::cutPair(Value& arriving) {
  const Text text = read::text(recordText, Text(), arriving);
  if (text.empty()) return false;
  const std::int32_t p = read::integer(position, kOwnPosition, arriving);
  pair_ = Text(pairAt(text, p));
  return true;
}

// pairText keeps the pair, hexParse reads it, byteValue keeps the number.
void TClassMultiElement_4B3DE60::parsePair() {
  byte_ = parsePair(pair_);
}

// positionAdder, started by byteValue with the byte: position + 2. With data 1 unlinked its first
// operand is that byte.
bool TClassMultiElement_4B3DE60::advancePosition() {
  Value arriving = Value::integer(byte_);
  const double p = read::real(position, 0.0, arriving);
  const auto r = arithmetic(ArithOp::Add, p, kPositionStep, ResultKind::Integer);
  nextPosition_ = r ? Value::integer(rules::realToInt(*r)) : Value();
  return r.has_value();
}

// sumAdder, started by positionAdder with the next position: sumIn + byte.
bool TClassMultiElement_4B3DE60::addByte() {
  Value arriving = nextPosition_;
  const double in = read::real(sumIn, 0.0, arriving);
  const auto r = arithmetic(ArithOp::Add, in, static_cast<double>(byte_), ResultKind::Integer);
  sum_ = r ? Value::integer(rules::realToInt(*r)) : Value();
  return r.has_value();
}

}  // namespace ledcalc::eeprom
