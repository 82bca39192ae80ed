// The window's controls as one table: name, kind, place, font and initial content of each, in
// creation order, which is also stacking order. The main scheme builds its controls from it, and
// so does the start-up yardstick, which shows the same window without a scheme behind it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "elements/cp1251.h"
#include "elements/runtime.h"
#include "shell/controls.h"
#include "shell/plot.h"

namespace ledcalc::shell {

// One control of the window. Texts are UTF-8 here and become Windows-1251 when the control is
// made; combo items are separated by '|'.
struct ControlRow {
  std::string_view name;
  ControlKind kind;
  Rect rect;
  FontId font;
  std::string_view content = {};
  FieldControl::Kind field = FieldControl::Kind::Text;
  bool readOnly = false;
};

std::span<const ControlRow> controlTable();
// The items of a combo row.
std::vector<Text> comboItems(std::string_view list);

// Builds the control of one row through make, called as make(std::type_identity<T>{}, args...)
// with T the control's class and args its constructor's arguments; returns what make returns.
template <class Make>
Control* buildControl(const ControlRow& row, Runtime& rt, Make&& make) {
  const std::string name(row.name);
  switch (row.kind) {
    case ControlKind::Label:
      return make(std::type_identity<LabelControl>{}, name, row.rect, row.font,
                  cp1251(row.content));
    case ControlKind::Field:
      return make(std::type_identity<FieldControl>{}, name, row.rect, row.font, row.field,
                  row.readOnly, cp1251(row.content));
    case ControlKind::Picture:
      return make(std::type_identity<PictureControl>{}, name, row.rect, row.font,
                  std::string(row.content));
    case ControlKind::Frame:
      return make(std::type_identity<FrameControl>{}, name, row.rect, row.font);
    case ControlKind::Combo:
      return make(std::type_identity<ComboControl>{}, name, row.rect, row.font,
                  comboItems(row.content), 0);
    case ControlKind::Memo:
      return make(std::type_identity<MemoControl>{}, rt, name, row.rect, row.font,
                  cp1251(row.content));
    case ControlKind::Plot:
      return make(std::type_identity<PlotControl>{}, name, row.rect, row.font);
    case ControlKind::Button:
      return make(std::type_identity<ButtonControl>{}, name, row.rect, row.font,
                  cp1251(row.content));
  }
  return nullptr;
}

}  // namespace ledcalc::shell
