// A link read against the started form: the box names every value by the window's labels, those
// taken and those refused with why; the question comes only when the link would replace edits.
#include "front/link.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "support/started_form.h"

namespace ledcalc::front {
namespace {

using testing::StartedForm;

TEST(LinkBox, NamesWhatWasTakenAndWhatWasRefusedAndWhy) {
  const std::string head = "Значения из адреса страницы приняты не все.\n";
  const std::string refusedHead = "\nНе приняты, остались значения по умолчанию:\n";
  struct Row {
    const char* name;
    const char* fragment;
    std::optional<std::string> box;
  };
  const Row rows[] = {
      {"every value taken", "uinField3=1.2&vrefField=3.3&filterCombo=2", std::nullopt},
      // Labels hold commas of their own, so the values taken are parted by semicolons.
      {"two taken beside one refused", "uinField1=0.7&vrefField=3.3&filterCombo=x",
       head + "Приняты: поле «Uвх, Вольт» светодиода 1 = «0.7»; поле «Vref,В» = «3.3»." +
           refusedHead + "список «RC-фильтр» = «x»: не номер пункта списка: ожидались цифры"},
      {"a threshold and the filter refused beside one taken",
       "uinField3=abc&uinField4=1.1&filterCombo=9",
       head + "Приняты: поле «Uвх, Вольт» светодиода 4 = «1.1»." + refusedHead +
           "поле «Uвх, Вольт» светодиода 3 = «abc»: текст, который поле не принимает\n"
           "список «RC-фильтр» = «9»: номер 9 вне 0..5"},
      {"nothing taken", "vrefField=%E2%98%83",
       head + "Не принято ни одно." + refusedHead +
           "поле «Vref,В» = «\u2603»: знак вне кодовой страницы Windows-1251"},
      {"bytes that are no UTF-8 named as written", "rLowerField=%FF&rUpperField=2.2",
       head + "Приняты: поле верхнего резистора делителя (кОм) = «2.2»." + refusedHead +
           "поле нижнего резистора делителя (кОм) = «%FF»: знак вне кодовой страницы "
           "Windows-1251"},
      {"a tolerance by its panel label", "adcError=-1&peakTimeField=100",
       head + "Приняты: поле времени пикового индикатора (мсек) = «100»." + refusedHead +
           "поле «Ошибка АЦП, ед. мл. разряда» = «-1»: меньше 0"},
      {"the last of a repeated key is the one named", "uinField1=abc&uinField1=0.7", std::nullopt},
      // A decimal comma is the point: named as the field and the panel take it.
      {"decimal commas named as points", "uinField1=0,7&adcError=0%2C5&vrefField=3,3,3",
       head +
           "Приняты: поле «Uвх, Вольт» светодиода 1 = «0.7»; поле «Ошибка АЦП, ед. мл. "
           "разряда» = «0.5»." +
           refusedHead + "поле «Vref,В» = «3,3,3»: текст, который поле не принимает"},
      {"unknown keys are no part of it", "top&foo=1", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    StartedForm s;
    const auto defaults = shell::captureConfiguration(s.form);
    const Link link = readLink(s.form, defaults, row.fragment);
    EXPECT_EQ(linkBox(link), row.box);
  }
}

// A repeated key: its last value counts, taken or refused, and the box says so. A refused last
// value leaves the default even where an earlier value of the key would have been taken.
TEST(LinkRepeatedKey, TheLastValueIsTheOneApplied) {
  const std::string head = "Значения из адреса страницы приняты не все.\n";
  const std::string refusedHead = "\nНе приняты, остались значения по умолчанию:\n";
  struct Row {
    const char* name;
    const char* fragment;
    std::optional<std::string> box;
    std::function<void(const shell::Configuration& link, const shell::Configuration& defaults)>
        check;
  };
  const Row rows[] = {
      {"a field: taken, then refused", "uinField1=0.7&uinField1=abc",
       head + "Не принято ни одно." + refusedHead +
           "поле «Uвх, Вольт» светодиода 1 = «abc»: текст, который поле не принимает",
       [](const auto& link, const auto& defaults) { EXPECT_EQ(link.texts[0], defaults.texts[0]); }},
      {"a field: refused, then taken", "uinField1=abc&uinField1=0.7", std::nullopt,
       [](const auto& link, const auto&) { EXPECT_EQ(link.texts[0], "0.7"); }},
      {"a field taken twice", "uinField1=0.7&uinField1=0.8", std::nullopt,
       [](const auto& link, const auto&) { EXPECT_EQ(link.texts[0], "0.8"); }},
      {"the filter: taken, then refused", "filterCombo=2&filterCombo=9",
       head + "Не принято ни одно." + refusedHead + "список «RC-фильтр» = «9»: номер 9 вне 0..5",
       [](const auto& link, const auto& defaults) { EXPECT_EQ(link.filter, defaults.filter); }},
      {"a tolerance: taken, then refused", "adcError=2&adcError=-1",
       head + "Не принято ни одно." + refusedHead +
           "поле «Ошибка АЦП, ед. мл. разряда» = «-1»: меньше 0",
       [](const auto& link, const auto& defaults) {
         EXPECT_EQ(link.tolerances, defaults.tolerances);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    StartedForm s;
    const auto defaults = shell::captureConfiguration(s.form);
    const Link link = readLink(s.form, defaults, row.fragment);
    EXPECT_EQ(linkBox(link), row.box);
    row.check(link.config, defaults);
  }
}

// The values a link gives with decimal commas, as the fields and the panel hold them: a link of
// points and one of commas give the same configuration.
TEST(LinkValues, DecimalCommasAreThePoint) {
  StartedForm s;
  const auto defaults = shell::captureConfiguration(s.form);
  const Link commas = readLink(s.form, defaults, "uinField3=1,6&rUpperField=4%2C7&adcError=0,5");
  const Link points = readLink(s.form, defaults, "uinField3=1.6&rUpperField=4.7&adcError=0.5");
  EXPECT_EQ(commas.config, points.config);
  EXPECT_EQ(commas.config.texts[2], "1.6");
  EXPECT_EQ(commas.config.tolerances[design::Setting::AdcError], 0.5);
  // The peak time takes whole numbers only, as before.
  const Link peak = readLink(s.form, defaults, "peakTimeField=5,0");
  EXPECT_EQ(peak.config, defaults);
}

// Only edits the link would replace are asked about: not the page as last opened, and not a page
// that already holds what the link gives.
TEST(LinkQuestion, AsksOnlyBeforeReplacingEdits) {
  struct Row {
    const char* name;
    const char* typed;  // into LED 1's threshold; none: as opened
    const char* fragment;
    bool asks;
  };
  const Row rows[] = {
      {"as opened", nullptr, "uinField1=0.9", false},
      {"edited", "0.7", "uinField1=0.9", true},
      {"edited to what the link gives", "0.9", "uinField1=0.9", false},
      {"edited, a link without a key", "0.7", "top", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    StartedForm s;
    const auto opened = shell::captureConfiguration(s.form);
    if (row.typed != nullptr) testing::typeInto(s.form.uinField(1), row.typed);
    const auto question = linkQuestion(s.form, opened, readLink(s.form, opened, row.fragment));
    ASSERT_EQ(question.has_value(), row.asks);
    if (row.asks) {
      EXPECT_EQ(*question,
                "Конфигурация на странице изменена, а ссылка заменит её.\nСохранить изменения?");
    }
  }
}

}  // namespace
}  // namespace ledcalc::front
