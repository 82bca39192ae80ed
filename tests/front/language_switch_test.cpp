// A language switch at run time: every later box, tooltip, label and refusal of the layers below
// the front ends comes in the language chosen, read when it is shown rather than kept from start.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "design/readback.h"
#include "design/settings.h"
#include "elements/cp1251.h"
#include "elements/elements.h"
#include "elements/formula.h"
#include "front/about.h"
#include "front/tooltips.h"
#include "shell/config_format.h"
#include "shell/firmware_import.h"
#include "shell/messages.h"
#include "support/started_form.h"
#include "text/texts.h"

namespace ledcalc::front {
namespace {

using text::Language;

// Each row's text is worked out anew in each language; both are UTF-8.
struct Row {
  const char* name;
  // Takes the form so that rows about the form and rows about plain functions share one signature.
  // The text must be worked out inside the call: a string made outside and captured would stay in
  // the language in force when the table was built.
  std::function<std::string(shell::MainForm&)> shown;
  std::string russian;
  std::string english;
};

// The form is built once per test, before the body switches anything, so texts asked through it
// must follow a language chosen after it started.
class LanguageSwitch : public ::testing::Test {
 protected:
  // The language is shared by the whole process, so it is put back here, where gtest comes even
  // after a failed assertion. Otherwise later tests expecting Russian text would see English.
  void TearDown() override { text::setLanguage(Language::Russian); }
  testing::StartedForm started;
};

TEST_F(LanguageSwitch, EveryLaterTextFollowsTheLanguageChosen) {
  const Row rows[] = {
      {"a formula's calculation error (String-Debug)",
       [](shell::MainForm&) {
         formula::Outcome failed;
         failed.status = formula::Status::CalcError;
         failed.line = 1;
         failed.column = 22;
         // Functions that return Windows-1251 bytes are converted before the comparison, because
         // both expected texts are UTF-8.
         return utf8FromCp1251(formula::errorText(failed));
       },
       "Ошибка вычисления в элементе MathParser\r\nОбнаружена в строке:позиции - 1:22",
       "Calculation error in the MathParser element\r\nFound at line:position - 1:22"},
      {"a list's failed save", [](shell::MainForm&) { return utf8FromCp1251(saveCaption()); },
       "Сохранение конфигурации", "Saving the configuration"},
      {"box",
       [](shell::MainForm&) {
         return shell::messageText(shell::Message::ConfigModified, {"a.ledcalc"});
       },
       "Конфигурация a.ledcalc изменена.\nСохранить изменения?",
       "The configuration a.ledcalc has changed.\nSave the changes?"},
      {"caption", [](shell::MainForm&) { return std::string(text::utf8(shell::kConfigCaption)); },
       "Конфигурация", "Configuration"},
      {"firmware write with counts",
       [](shell::MainForm&) {
         return shell::firmwareWriteText(shell::FirmwareWrite::UpToDate, "fw.hex");
       },
       "Файл прошивки fw.hex уже содержит эту конфигурацию. Ничего не записано.",
       "The firmware file fw.hex already holds this configuration. Nothing was written."},
      {"warning reasons",
       [](shell::MainForm& form) {
         // Two flags are set at once to cover the joining as well: the reasons come out parted by
         // a comma, the reference voltage first.
         shell::ConfigurationFlags flags;
         flags.vrefRefused = flags.calculationError = true;
         return shell::warningReasons(flags, form);
       },
       "опорное напряжение не принято, ошибка вычисления",
       "the reference voltage is refused, a calculation failed"},
      {"configuration fault with its field",
       [](shell::MainForm&) {
         // Only the words around the key are translated; the key uinField4 itself reads the same
         // in both languages.
         return shell::describe({shell::ConfigFault::Kind::NotText, "uinField4", {}});
       },
       "поле uinField4: должен быть текст", "field uinField4: must be a text"},
      {"field label", [](shell::MainForm&) { return shell::fieldLabel(2); },
       "поле «Uвх, Вольт» светодиода 3", "field “Uin, Volt” of LED 3"},
      {"setting fault",
       [](shell::MainForm&) {
         return std::string(design::textOf(design::SettingFault::Negative).utf8());
       },
       "меньше 0", "below 0"},
      {"setting label",
       [](shell::MainForm&) {
         return std::string(text::utf8(design::infoOf(design::Setting::VrefTolerance).label));
       },
       "Допуск Vref, %", "Vref tolerance, %"},
      {"read-back refusal",
       [](shell::MainForm&) {
         return shell::refusalReason(
             design::ReadbackRefusal{design::ReadbackFault::HighByte, {0x4201}, {}});
       },
       "Байты HEX 4201: старший байт слова EEPROM не равен 00",
       "HEX bytes 4201: the high byte of an EEPROM word is not 00"},
      {"comparison heading",
       [](shell::MainForm&) { return std::string(text::utf8(shell::kWriteColumns[2])); },
       "Будет записан", "To be written"},
      {"fixed tooltip", [](shell::MainForm&) { return utf8FromCp1251(fixedTip("uinField7")); },
       "Порог светодиода 7, В", "Threshold of LED 7, V"},
      {"code field tooltip",
       [](shell::MainForm& form) {
         // The tip goes on with a number, so it is cut at the first digit and only its leading
         // words are compared. Without a digit find_first_of gives npos, and the whole tip is
         // kept.
         const std::string tip = utf8FromCp1251(toolTip(form, "codeField1", false));
         return tip.substr(0, tip.find_first_of("0123456789"));
       },
       "Срабатывает при ", "Switches at "},
      {"about caption", [](shell::MainForm&) { return utf8FromCp1251(aboutCaption()); },
       "О программе", "About"},
  };
  // English comes twice on purpose. A text stored at its first use would pass the first round and
  // fail the second; the third shows that switching back works as well.
  for (const Language language : {Language::English, Language::Russian, Language::English}) {
    text::setLanguage(language);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      EXPECT_EQ(row.shown(started.form), language == Language::English ? row.english : row.russian);
    }
  }
}

}  // namespace
}  // namespace ledcalc::front
