// A Value as a test log writes it: "int 3", "real 0.5", "text 'FF'" or "none" (the kind is part
// of what a stage hands on).
#pragma once

#include <string>

#include "elements/value.h"

namespace ledcalc::testing {

inline std::string show(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::None:
      return "none";
    case Value::Kind::Int:
      return "int " + v.toText();
    case Value::Kind::Real:
      return "real " + v.toText();
    case Value::Kind::Str:
      return "text '" + v.toText() + "'";
  }
  return "?";
}

}  // namespace ledcalc::testing
