// The control table's look-ups: the table itself, its captions in the language in force, a combo
// row's items.
#include "shell/control_table.h"

namespace ledcalc::shell {

std::span<const ControlRow> controlTable() {
  return kControlRows;
}

void relabel(std::span<Control* const> controls) {
  for (std::size_t i = 0; i < controls.size() && i < kControlCount; ++i) {
    const ControlRow& row = kControlRows[i];
    if (!row.content.captioned) continue;
    if (auto* label = dynamic_cast<LabelControl*>(controls[i]))
      label->setText(cp1251(row.content.utf8()));
    else if (auto* button = dynamic_cast<ButtonControl*>(controls[i]))
      button->setCaption(cp1251(row.content.utf8()));
  }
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
