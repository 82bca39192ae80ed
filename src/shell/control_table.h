// The window's controls as one table: name, kind, place, font and initial content of each, in
// creation order, which is also stacking order. The main scheme builds its controls from it, and
// so does the start-up yardstick, which shows the same window without a scheme behind it.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "elements/cp1251.h"
#include "elements/runtime.h"
#include "shell/controls.h"
#include "shell/plot.h"
#include "text/texts.h"

namespace ledcalc::shell {

// What a control shows first: a fixed text (a number, a resource's name, combo items separated by
// '|'), or a caption of the catalogue, which follows the language the user reads.
struct Content {
  constexpr Content() = default;
  constexpr Content(const char* literal) : literal(literal) {}
  constexpr Content(std::string_view literal) : literal(literal) {}
  constexpr Content(text::Text caption) : caption(caption), captioned(true) {}

  // UTF-8, in the language in force for a caption.
  std::string_view utf8() const { return captioned ? text::utf8(caption) : literal; }

  std::string_view literal = {};
  text::Text caption = {};
  bool captioned = false;
};

// One control of the window. Texts are UTF-8 here and become Windows-1251 when the control is
// made.
struct ControlRow {
  std::string_view name;
  ControlKind kind;
  Rect rect;
  FontId font;
  Content content = {};
  FieldControl::Kind field = FieldControl::Kind::Text;
  bool readOnly = false;
};

namespace rows {
using FK = FieldControl::Kind;

inline constexpr std::string_view kMemoInitial =
    "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0";

using CK = ControlKind;
using enum FontId;
using T = text::Text;

// Creation order is stacking order: a later control lies over an earlier one.
inline constexpr ControlRow kControlRows[] = {
    {"peakTimeFrame", CK::Frame, {462, 335, 63, 30}, F3},
    {"skinPicture", CK::Picture, {5, 5, 485, 325}, F3, "BITMAP0"},
    {"uinField1", CK::Field, {28, 30, 50, 20}, F1, "0.5", FK::Real},
    {"uinLabel", CK::Label, {25, 7, 64, 19}, F1, T::CaptionInput},
    {"uinField2", CK::Field, {28, 55, 50, 20}, F1, "1", FK::Real},
    {"uinField3", CK::Field, {28, 80, 50, 20}, F1, "1.5", FK::Real},
    {"uinField4", CK::Field, {28, 105, 50, 20}, F1, "2", FK::Real},
    {"uinField5", CK::Field, {28, 130, 50, 20}, F1, "2.5", FK::Real},
    {"uinField6", CK::Field, {28, 155, 50, 20}, F1, "3", FK::Real},
    {"uinField7", CK::Field, {28, 180, 50, 20}, F1, "3.5", FK::Real},
    {"uinField8", CK::Field, {28, 205, 50, 20}, F1, "4", FK::Real},
    {"uinField9", CK::Field, {28, 230, 50, 20}, F1, "4.25", FK::Real},
    {"uinField10", CK::Field, {28, 255, 50, 20}, F1, "4.5", FK::Real},
    {"uinField11", CK::Field, {28, 280, 50, 20}, F1, "4.75", FK::Real},
    {"uinField12", CK::Field, {28, 305, 50, 20}, F1, "5", FK::Real},
    {"rUpperField", CK::Field, {133, 105, 50, 20}, F1, "0", FK::Real},
    {"rLowerField", CK::Field, {133, 205, 50, 20}, F1, "10", FK::Real},
    {"kOhmLabelLower", CK::Label, {190, 207, 28, 19}, F1, T::CaptionKOhm},
    {"kOhmLabelUpper", CK::Label, {190, 107, 28, 19}, F1, T::CaptionKOhm},
    {"uadcLabel", CK::Label, {225, 7, 73, 19}, F1, T::CaptionAdc},
    {"codeField1", CK::Field, {515, 30, 50, 20}, F1, "0", FK::Text, true},
    {"codeField2", CK::Field, {515, 55, 50, 20}, F1, "0", FK::Text, true},
    {"codeField3", CK::Field, {515, 80, 50, 20}, F1, "0", FK::Text, true},
    {"codeField4", CK::Field, {515, 105, 50, 20}, F1, "0", FK::Text, true},
    {"codeField5", CK::Field, {515, 130, 50, 20}, F1, "0", FK::Text, true},
    {"codeField6", CK::Field, {515, 155, 50, 20}, F1, "0", FK::Text, true},
    {"codeField7", CK::Field, {515, 180, 50, 20}, F1, "0", FK::Text, true},
    {"codeField8", CK::Field, {515, 205, 50, 20}, F1, "0", FK::Text, true},
    {"codeField9", CK::Field, {515, 230, 50, 20}, F1, "0", FK::Text, true},
    {"codeField10", CK::Field, {515, 255, 50, 20}, F1, "0", FK::Text, true},
    {"codeField11", CK::Field, {515, 280, 50, 20}, F1, "0", FK::Text, true},
    {"codeField12", CK::Field, {515, 305, 50, 20}, F1, "0", FK::Text, true},
    {"codeLabel", CK::Label, {500, 7, 79, 19}, F1, T::CaptionCode},
    {"vrefLabel", CK::Label, {147, 7, 36, 19}, F1, T::CaptionVref},
    {"vrefFrame", CK::Frame, {132, 25, 63, 30}, F3},
    {"vrefField", CK::Field, {138, 30, 50, 20}, F1, "5", FK::Real},
    {"ledLabel1", CK::Label, {475, 32, 11, 19}, F1, "1"},
    {"ledLabel2", CK::Label, {475, 57, 11, 19}, F1, "2"},
    {"ledLabel3", CK::Label, {475, 82, 11, 19}, F1, "3"},
    {"ledLabel4", CK::Label, {475, 102, 11, 19}, F1, "4"},
    {"ledLabel5", CK::Label, {475, 127, 11, 19}, F1, "5"},
    {"ledLabel6", CK::Label, {475, 152, 11, 19}, F1, "6"},
    {"ledLabel7", CK::Label, {475, 177, 11, 19}, F1, "7"},
    {"ledLabel8", CK::Label, {475, 197, 11, 19}, F1, "8"},
    {"ledLabel9", CK::Label, {475, 222, 11, 19}, F1, "9"},
    {"ledLabel10", CK::Label, {470, 247, 18, 19}, F1, "10"},
    {"ledLabel11", CK::Label, {470, 272, 18, 19}, F1, "11"},
    {"ledLabel12", CK::Label, {470, 297, 18, 19}, F1, "12"},
    {"thresholdPlot", CK::Plot, {10, 365, 305, 255}, F3},
    {"sourceMemo", CK::Memo, {350, 400, 220, 220}, F2, kMemoInitial},
    {"dumpLineField", CK::Field, {10, 650, 560, 20}, F1, "0", FK::Text, true},
    {"uadcFrame", CK::Frame, {227, 25, 63, 305}, F3},
    {"uadcField12", CK::Field, {233, 305, 50, 20}, F1, "0", FK::Real, true},
    {"uadcField1", CK::Field, {233, 30, 50, 20}, F1, "0", FK::Real, true},
    {"uadcField2", CK::Field, {233, 55, 50, 20}, F1, "0", FK::Real, true},
    {"uadcField3", CK::Field, {233, 80, 50, 20}, F1, "0", FK::Real, true},
    {"uadcField4", CK::Field, {233, 105, 50, 20}, F1, "0", FK::Real, true},
    {"uadcField5", CK::Field, {233, 130, 50, 20}, F1, "0", FK::Real, true},
    {"uadcField6", CK::Field, {233, 155, 50, 20}, F1, "0", FK::Real, true},
    {"uadcField7", CK::Field, {233, 180, 50, 20}, F1, "0", FK::Real, true},
    {"uadcField8", CK::Field, {233, 205, 50, 20}, F1, "0", FK::Real, true},
    {"uadcField9", CK::Field, {233, 230, 50, 20}, F1, "0", FK::Real, true},
    {"uadcField10", CK::Field, {233, 255, 50, 20}, F1, "0", FK::Real, true},
    {"uadcField11", CK::Field, {233, 280, 50, 20}, F1, "0", FK::Real, true},
    {"filterCombo",
     CK::Combo,
     {100, 340, 65, 21},
     F3,
     "12 msec|24 msec|48 msec|0.1 sec|0.2 sec|0.4 sec"},
    {"filterLabel", CK::Label, {27, 342, 68, 19}, F1, T::CaptionFilter},
    {"peakTimeLabel", CK::Label, {177, 342, 280, 19}, F1, T::CaptionPeakTime},
    {"msLabel", CK::Label, {527, 342, 32, 19}, F1, T::CaptionMs},
    {"peakTimeField", CK::Field, {468, 340, 50, 20}, F1, "500", FK::Integer},
    {"dumpLineLabel", CK::Label, {10, 627, 79, 19}, F1, T::CaptionCode},
    {"saveHexButton", CK::Button, {300, 680, 270, 20}, F3, T::CaptionSaveHex},
    {"sourceLabel", CK::Label, {350, 377, 226, 19}, F1, T::CaptionSource},
    {"saveSourceButton", CK::Button, {10, 680, 270, 20}, F3, T::CaptionSaveSource},
};
}  // namespace rows
using rows::kControlRows;

std::span<const ControlRow> controlTable();

// The control classes in the order of ControlKind.
using ControlClasses = std::tuple<LabelControl, FieldControl, PictureControl, FrameControl,
                                  ComboControl, MemoControl, PlotControl, ButtonControl>;
template <ControlKind K>
using ControlClass = std::tuple_element_t<static_cast<std::size_t>(K), ControlClasses>;

// A control of the table, typed by the class it is built as: the scheme and the companion hold
// these rather than looking controls up by name. controlRef and controlRefs make them and stop
// the build when the table has no row of that name and kind.
template <class T>
struct ControlRef {
  std::size_t row = 0;
};

template <class T>
constexpr std::string_view nameOf(ControlRef<T> ref) {
  return kControlRows[ref.row].name;
}

namespace detail {
template <class T>
consteval ControlKind kindOf() {
  if constexpr (std::is_same_v<T, LabelControl>) return ControlKind::Label;
  if constexpr (std::is_same_v<T, FieldControl>) return ControlKind::Field;
  if constexpr (std::is_same_v<T, PictureControl>) return ControlKind::Picture;
  if constexpr (std::is_same_v<T, FrameControl>) return ControlKind::Frame;
  if constexpr (std::is_same_v<T, ComboControl>) return ControlKind::Combo;
  if constexpr (std::is_same_v<T, MemoControl>) return ControlKind::Memo;
  if constexpr (std::is_same_v<T, PlotControl>) return ControlKind::Plot;
  if constexpr (std::is_same_v<T, ButtonControl>) return ControlKind::Button;
}

// Whether name is prefix followed by number in decimal ("uinField" and 12: "uinField12").
consteval bool isNumbered(std::string_view name, std::string_view prefix, std::size_t number) {
  if (!name.starts_with(prefix)) return false;
  std::string_view digits = name.substr(prefix.size());
  if (digits.empty()) return false;
  for (std::size_t i = digits.size(); i-- > 0; number /= 10)
    if (digits[i] != static_cast<char>('0' + number % 10)) return false;
  return number == 0;
}

template <ControlKind... K>
consteval bool classesMatchKinds() {
  return ((kindOf<ControlClass<K>>() == K) && ...);
}
static_assert(classesMatchKinds<ControlKind::Label, ControlKind::Field, ControlKind::Picture,
                                ControlKind::Frame, ControlKind::Combo, ControlKind::Memo,
                                ControlKind::Plot, ControlKind::Button>());

template <class T>
consteval ControlRef<T> checkedRef(std::size_t row) {
  if (kControlRows[row].kind != kindOf<T>())
    throw "the control table builds this row as another class";
  return {row};
}
}  // namespace detail

template <class T>
consteval ControlRef<T> controlRef(std::string_view name) {
  for (std::size_t row = 0; row < std::size(kControlRows); ++row)
    if (kControlRows[row].name == name) return detail::checkedRef<T>(row);
  throw "the control table has no row of this name";
}

// The controls prefix1 .. prefixN, in the order of their numbers.
template <class T, std::size_t N>
consteval std::array<ControlRef<T>, N> controlRefs(std::string_view prefix) {
  std::array<ControlRef<T>, N> refs{};
  for (std::size_t n = 1; n <= N; ++n) {
    std::size_t row = 0;
    while (row < std::size(kControlRows) && !detail::isNumbered(kControlRows[row].name, prefix, n))
      ++row;
    if (row == std::size(kControlRows)) throw "the control table has no row of this name";
    refs[n - 1] = detail::checkedRef<T>(row);
  }
  return refs;
}

// The controls the scheme's wiring, the configurations and the companion reach.
namespace control {
inline constexpr auto uinField = controlRefs<FieldControl, 12>("uinField");
inline constexpr auto uadcField = controlRefs<FieldControl, 12>("uadcField");
inline constexpr auto codeField = controlRefs<FieldControl, 12>("codeField");
inline constexpr auto rUpperField = controlRef<FieldControl>("rUpperField");
inline constexpr auto rLowerField = controlRef<FieldControl>("rLowerField");
inline constexpr auto vrefField = controlRef<FieldControl>("vrefField");
inline constexpr auto peakTimeField = controlRef<FieldControl>("peakTimeField");
inline constexpr auto dumpLineField = controlRef<FieldControl>("dumpLineField");
inline constexpr auto vrefFrame = controlRef<FrameControl>("vrefFrame");
inline constexpr auto uadcFrame = controlRef<FrameControl>("uadcFrame");
inline constexpr auto peakTimeFrame = controlRef<FrameControl>("peakTimeFrame");
inline constexpr auto filterCombo = controlRef<ComboControl>("filterCombo");
inline constexpr auto sourceMemo = controlRef<MemoControl>("sourceMemo");
inline constexpr auto thresholdPlot = controlRef<PlotControl>("thresholdPlot");
inline constexpr auto saveHexButton = controlRef<ButtonControl>("saveHexButton");
inline constexpr auto saveSourceButton = controlRef<ButtonControl>("saveSourceButton");
inline constexpr auto skinPicture = controlRef<PictureControl>("skinPicture");
}  // namespace control

// The items of a combo row.
std::vector<Text> comboItems(std::string_view list);

// Every captioned control given its caption in the language in force, as the table names it.
// controls are the table's, in its order.
void relabel(std::span<Control* const> controls);

// Calls f with the constructor arguments of T for the control of row and returns what f returns,
// so a control can be built in place, as a member, without being moved.
template <class T, class F>
decltype(auto) withControlArgs(const ControlRow& row, Runtime& rt, F&& f) {
  std::string name(row.name);
  if constexpr (std::is_same_v<T, LabelControl> || std::is_same_v<T, ButtonControl>)
    return f(std::move(name), row.rect, row.font, cp1251(row.content.utf8()));
  else if constexpr (std::is_same_v<T, FieldControl>)
    return f(std::move(name), row.rect, row.font, row.field, row.readOnly,
             cp1251(row.content.utf8()));
  else if constexpr (std::is_same_v<T, PictureControl>)
    return f(std::move(name), row.rect, row.font, std::string(row.content.utf8()));
  else if constexpr (std::is_same_v<T, ComboControl>)
    return f(std::move(name), row.rect, row.font, comboItems(row.content.utf8()), 0);
  else if constexpr (std::is_same_v<T, MemoControl>)
    return f(rt, std::move(name), row.rect, row.font, cp1251(row.content.utf8()));
  else {
    static_assert(std::is_same_v<T, FrameControl> || std::is_same_v<T, PlotControl>);
    return f(std::move(name), row.rect, row.font);
  }
}

// Builds the control of one row through make, called as make(std::type_identity<T>{}, args...)
// with T the control's class and args its constructor's arguments; returns what make returns.
template <class Make>
Control* buildControl(const ControlRow& row, Runtime& rt, Make&& make) {
  const auto build = [&]<class T>(std::type_identity<T> type) -> Control* {
    return withControlArgs<T>(
        row, rt, [&](auto&&... args) { return make(type, std::forward<decltype(args)>(args)...); });
  };
  switch (row.kind) {
    case ControlKind::Label:
      return build(std::type_identity<LabelControl>{});
    case ControlKind::Field:
      return build(std::type_identity<FieldControl>{});
    case ControlKind::Picture:
      return build(std::type_identity<PictureControl>{});
    case ControlKind::Frame:
      return build(std::type_identity<FrameControl>{});
    case ControlKind::Combo:
      return build(std::type_identity<ComboControl>{});
    case ControlKind::Memo:
      return build(std::type_identity<MemoControl>{});
    case ControlKind::Plot:
      return build(std::type_identity<PlotControl>{});
    case ControlKind::Button:
      return build(std::type_identity<ButtonControl>{});
  }
  return nullptr;
}

inline constexpr std::size_t kControlCount = std::size(kControlRows);

// The control of one row, held by value.
template <std::size_t Row>
struct ControlSlot {
  using Class = ControlClass<kControlRows[Row].kind>;
  explicit ControlSlot(Runtime& rt)
      : control(withControlArgs<Class>(kControlRows[Row], rt, [](auto&&... args) {
          return Class(std::forward<decltype(args)>(args)...);
        })) {}
  Class control;
};

template <class Rows>
class ControlSetOf;

// Every control of the table as a plain subobject. Bases are built in the order they are listed
// and destroyed in reverse, so the controls come to life in table order and die in reverse.
template <std::size_t... Row>
class ControlSetOf<std::index_sequence<Row...>> : private ControlSlot<Row>... {
 public:
  explicit ControlSetOf(Runtime& rt) : ControlSlot<Row>(rt)... {}
  ControlSetOf(const ControlSetOf&) = delete;
  ControlSetOf& operator=(const ControlSetOf&) = delete;

  // In creation order, which is the table's order.
  const std::array<Control*, sizeof...(Row)>& all() const { return all_; }

 private:
  std::array<Control*, sizeof...(Row)> all_{&static_cast<ControlSlot<Row>&>(*this).control...};
};
using ControlSet = ControlSetOf<std::make_index_sequence<kControlCount>>;

}  // namespace ledcalc::shell
