// What a screen reader is told about each control, and the keyboard's order through the client
// area, as both front ends hand them on.
#include "front/accessible.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/control_table.h"
#include "text/texts.h"

namespace ledcalc::front {
namespace {

using text::Language;

// The language for one test's span, and Russian again after it.
struct ReadIn {
  explicit ReadIn(Language language) { text::setLanguage(language); }
  ~ReadIn() { text::setLanguage(Language::Russian); }
};

TEST(AccessibleNames, EachControlByRoleNameAndWhetherItOnlyShows) {
  struct Row {
    const char* control;
    Role role;
    const char* name;
    bool readOnly;
  };
  const Row rows[] = {
      {"uinField1", Role::Field, "Порог, светодиод 1, В", false},
      {"uinField3", Role::Field, "Порог, светодиод 3, В", false},
      {"uinField12", Role::Field, "Порог, светодиод 12, В", false},
      {"uadcField1", Role::Field, "Uadc, светодиод 1, В", true},
      {"uadcField12", Role::Field, "Uadc, светодиод 12, В", true},
      {"codeField3", Role::Field, "Код EEPROM, светодиод 3", true},
      {"codeField10", Role::Field, "Код EEPROM, светодиод 10", true},
      {"rUpperField", Role::Field, "Верхний резистор делителя, кОм", false},
      {"rLowerField", Role::Field, "Нижний резистор делителя, кОм", false},
      {"vrefField", Role::Field, "Опорное напряжение АЦП Vref, В", false},
      {"filterCombo", Role::ComboBox, "RC-фильтр", false},
      {"peakTimeField", Role::Field, "Время свечения/убывания пикового индикатора, мсек", false},
      {"dumpLineField", Role::Field, "Код EEPROM, все байты", true},
      {"sourceMemo", Role::TextArea, "Исходный код для компилятора", false},
      {"thresholdPlot", Role::Graphic, "График кодов EEPROM по светодиодам", false},
      // A button's caption is its name.
      {"saveHexButton", Role::Button, "", false},
      {"saveSourceButton", Role::Button, "", false},
      // Read as text, or decoration.
      {"uinLabel", Role::None, "", false},
      {"vrefFrame", Role::None, "", false},
      {"skinPicture", Role::None, "", false},
      {"noSuchControl", Role::None, "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control);
    const Accessible a = accessibleOf(row.control);
    EXPECT_EQ(a.role, row.role);
    EXPECT_EQ(a.name, row.name);
    EXPECT_EQ(a.readOnly, row.readOnly);
  }
}

// Every control a screen reader can reach has a name of its own in either language (a button
// by its caption), so no two fields are read alike.
class AccessibleNamesIn : public testing::TestWithParam<Language> {};

TEST_P(AccessibleNamesIn, EveryReachableControlHasADistinctName) {
  const ReadIn language(GetParam());
  std::set<std::string> names;
  for (const shell::ControlRow& row : shell::controlTable()) {
    const Accessible a = accessibleOf(row.name);
    if (a.role == Role::None || a.role == Role::Button) continue;
    SCOPED_TRACE(std::string(row.name));
    EXPECT_FALSE(a.name.empty());
    EXPECT_EQ(a.name.find('{'), std::string::npos);
    EXPECT_TRUE(names.insert(a.name).second) << a.name;
  }
  EXPECT_EQ(names.size(), 12u * 3 + 8);
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessibleNamesIn,
                         testing::Values(Language::Russian, Language::English));

TEST(AccessibleNames, FollowTheLanguageReadNow) {
  const ReadIn english(Language::English);
  EXPECT_EQ(accessibleOf("uinField3").name, "Threshold, LED 3, V");
  EXPECT_EQ(accessibleOf("codeField3").name, "EEPROM code, LED 3");
  EXPECT_EQ(paneName(Pane::TolerancePanel), "Tolerances and warnings");
}

TEST(AccessibleNames, PanesWithoutATitle) {
  EXPECT_EQ(paneName(Pane::MenuBar), "Главное меню");
  // The panel is named as the menu item that shows it, without the access letter's mark.
  EXPECT_EQ(paneName(Pane::TolerancePanel), "Допуски и предупреждения");
}

// The keyboard walks every input once (the thresholds, the divider, Vref, the filter, the peak
// time, the source text, the two buttons) and never a result, which only shows.
TEST(TabOrder, HoldsEveryInputOnceAndNoResult) {
  std::set<std::string_view> stops(tabOrder().begin(), tabOrder().end());
  EXPECT_EQ(stops.size(), tabOrder().size());
  for (const shell::ControlRow& row : shell::controlTable()) {
    const Accessible a = accessibleOf(row.name);
    const bool input = a.role != Role::None && a.role != Role::Graphic && !a.readOnly;
    EXPECT_EQ(stops.contains(row.name), input) << row.name;
  }
}

}  // namespace
}  // namespace ledcalc::front
