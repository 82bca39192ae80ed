#include "shell/control_table.h"

namespace ledcalc::shell {

namespace {

using FK = FieldControl::Kind;

constexpr std::string_view kMemoInitial =
    "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0";

using CK = ControlKind;
using enum FontId;

// Creation order is stacking order: a later control lies over an earlier one.
constexpr ControlRow kControls[] = {
    {"peakTimeFrame", CK::Frame, {462, 335, 63, 30}, F3},
    {"skinPicture", CK::Picture, {5, 5, 485, 325}, F3, "BITMAP0"},
    {"uinField1", CK::Field, {28, 30, 50, 20}, F1, "0.5", FK::Real},
    {"uinLabel", CK::Label, {25, 7, 64, 19}, F1, "Uвх, Вольт"},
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
    {"kOhmLabelLower", CK::Label, {190, 207, 28, 19}, F1, "кОм"},
    {"kOhmLabelUpper", CK::Label, {190, 107, 28, 19}, F1, "кОм"},
    {"uadcLabel", CK::Label, {225, 7, 73, 19}, F1, "Uadc, Вольт"},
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
    {"codeLabel", CK::Label, {500, 7, 79, 19}, F1, "Код EEPROM"},
    {"vrefLabel", CK::Label, {147, 7, 36, 19}, F1, "Vref,В"},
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
    {"filterLabel", CK::Label, {27, 342, 68, 19}, F1, "RC-фильтр"},
    {"peakTimeLabel",
     CK::Label,
     {177, 342, 280, 19},
     F1,
     "Время свечения/убывания пикового индикатора"},
    {"msLabel", CK::Label, {527, 342, 32, 19}, F1, "мсек"},
    {"peakTimeField", CK::Field, {468, 340, 50, 20}, F1, "500", FK::Integer},
    {"dumpLineLabel", CK::Label, {10, 627, 79, 19}, F1, "Код EEPROM"},
    {"saveHexButton", CK::Button, {300, 680, 270, 20}, F3, "Сохранить HEX код для файла прошивки"},
    {"sourceLabel", CK::Label, {350, 377, 226, 19}, F1, "Исходный код для компилятора Proton"},
    {"saveSourceButton",
     CK::Button,
     {10, 680, 270, 20},
     F3,
     "Сохранить исходный код для компилятора"},
};

}  // namespace

std::span<const ControlRow> controlTable() {
  return kControls;
}

std::vector<Text> comboItems(std::string_view list) {
  std::vector<Text> items;
  for (std::size_t from = 0;;) {
    const std::size_t bar = list.find('|', from);
    items.push_back(cp1251(list.substr(from, bar - from)));
    if (bar == std::string_view::npos) return items;
    from = bar + 1;
  }
}

}  // namespace ledcalc::shell
