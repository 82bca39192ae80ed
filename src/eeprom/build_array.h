// Arrays of elements built in place: an element's links point at its own members, so it must be
// created where it lives and never moved.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace ledcalc::eeprom::detail {

template <class T, class F, std::size_t... I>
std::array<T, sizeof...(I)> buildArray(F& make, std::index_sequence<I...>) {
  return {{make(static_cast<int>(I))...}};
}

// make(i) returns the element for slot i by value; guaranteed elision places it in the array.
template <class T, std::size_t N, class F>
std::array<T, N> buildArray(F make) {
  return buildArray<T>(make, std::make_index_sequence<N>{});
}

}  // namespace ledcalc::eeprom::detail
