// A refusal's words: an enum's value in, its English (the companion) and Russian (the window)
// text out, kept side by side in one table per enum.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace ledcalc::design {

template <class Fault>
struct FaultText {
  Fault fault;
  const char* english;
  const char* russian;  // UTF-8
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
