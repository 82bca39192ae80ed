// A refusal's words: an enum's value in, its catalogue text out (in the language the user reads
// now, or the one asked for), kept in one table per enum.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "text/texts.h"

namespace ledcalc::design {

template <class Fault>
struct FaultText {
  Fault fault;
  text::Text text;

  std::string_view utf8() const { return text::utf8(text); }
  std::string_view utf8(text::Language language) const { return text::utf8(text, language); }
};

template <class Fault, std::size_t N>
constexpr bool inEnumOrder(const std::array<FaultText<Fault>, N>& table) {
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<std::size_t>(table[i].fault) != i) return false;
  return true;
}

// The table lists every value in the enum's order.
template <class Fault>
const FaultText<Fault>& faultText(std::span<const FaultText<Fault>> table, Fault fault) {
  return table[static_cast<std::size_t>(fault)];
}

}  // namespace ledcalc::design
