/*
 * Splits combo lists at '|' and exposes the control rows as a span.
 */
#include "shell/control_table.h"

namespace ledcalc::shell {

std::span<const ControlRow> controlTable() {
  return kControlRows;
}

std::vector<Text> comboItems(std::string_view list) {
  std::vector<Text> items;
  for (std::size_t from = 0;;) {
    const std::size_t bar = list.find('|', from);
    // An empty list gives one empty item, and "a||b" gives three.
    items.push_back(cp1251(list.substr(from, bar - from)));
    if (bar == std::string_view::npos) return items;
    from = bar + 1;
  }
}

}  // namespace ledcalc::shell
