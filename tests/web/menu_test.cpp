// The page's menu functions on a started form: address fragments read and written (tolerance
// settings among them), a kept state refused without a change, firmware files written and read
// back through the session with the file's table first and applied only when confirmed,
// threshold rules and divider pairs previewed without a change and applied as edits.
#include "web/menu.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "elements/cp1251.h"
#include "front/design_dialogs.h"
#include "front/session.h"
#include "shell/configuration.h"
#include "shell/firmware_config.h"
#include "shell/messages.h"
#include "support/recording_platform.h"
#include "text/texts.h"
#include "web/calculator.h"

namespace {

using ledcalc::design::DividerFault;
using ledcalc::design::ESeries;
using ledcalc::design::SeriesFault;
using ledcalc::design::SeriesRule;
using ledcalc::design::Setting;
using ledcalc::shell::captureConfiguration;
using ledcalc::shell::Configuration;

// A calculator taken past its start-up with no session host passed in, together with the
// configuration it shows then. The tests compare against that copy to prove that a refused
// operation left the form alone.
struct Started {
  // Declared before calc, which is constructed with a reference to it; members are built in this
  // order and destroyed in reverse.
  ledcalc::testing::RecordingPlatform platform;
  ledcalc::web::Calculator calc{platform, nullptr};
  Configuration defaults;
  Started() {
    calc.start();
    // The platform runs no timer by itself, so the test fires it. The defaults are captured after
    // this step, so they describe a page that has finished starting.
    platform.fireTimer();
    defaults = captureConfiguration(calc.form());
  }
};

// The decoding rules a hand-written address can break.
TEST(WebFragment, ValuesAreDecodedOnlyWherePercentNamesAByte) {
  // One address fragment and what it must leave behind. The text 0.5 expected in the refused rows
  // is the default of uinField1, so it shows that the field was left untouched.
  struct Case {
    const char* label;
    const char* fragment;
    const char* field;
    const char* shown;  // the field's text afterwards, UTF-8
    bool refused;
  };
  // %2e is the byte 2E, a full stop, so 0%2e7 becomes 0.7. The filter rows use 6 because 5 is
  // still an accepted item, as the round-trip test below selects it.
  const Case cases[] = {
      {"lower-case digits", "uinField1=0%2e7", "uinField1", "0.7", false},
      {"plus is no space", "uinField1=+1", "uinField1", "+1", false},
      {"stray percent stays and is refused", "uinField1=1%", "uinField1", "0.5", true},
      {"cut escape stays and is refused", "uinField1=1%4", "uinField1", "0.5", true},
      {"no equals sign: an empty text, refused", "uinField1", "uinField1", "0.5", true},
      {"key case matters", "UINFIELD1=0.7", "uinField1", "0.5", false},
      {"filter item beyond the list", "filterCombo=6", "filterCombo", "", true},
      {"filter item not a number", "filterCombo=1.0", "filterCombo", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new page for each row, so a value taken by one fragment cannot hide a failure in the next.
    Started s;
    const auto outcome = ledcalc::web::applyFragment(s.calc.form(), s.defaults, c.fragment);
    EXPECT_EQ(outcome.box.has_value(), c.refused);
    // The filter is a list, so it is checked by its selected index: a refused item must leave the
    // first one, 0, selected. The row's shown text is not used here.
    if (std::string(c.field) == "filterCombo") {
      EXPECT_EQ(s.calc.selected("filterCombo"), 0);
    } else {
      EXPECT_EQ(s.calc.text(c.field), c.shown);
    }
  }
}

// Round trip: one form is edited away from the defaults, written as an address and applied to a
// second, freshly started form. Comparing whole configurations also catches a field that the
// address leaves out.
TEST(WebFragment, TheAddressOfAFormOpensTheSameConfiguration) {
  Started edited;
  ASSERT_EQ(edited.calc.edit("uinField4", "2.25", 4), ledcalc::web::InputResult::Done);
  // A text that stops at its exponent letter is accepted by the field, so the address has to carry
  // it as typed and the other form has to take it without a box.
  ASSERT_EQ(edited.calc.edit("vrefField", "5e", 2), ledcalc::web::InputResult::Done);
  ASSERT_EQ(edited.calc.select("filterCombo", 5), ledcalc::web::InputResult::Done);
  // A value whose shortest text needs all fifteen digits, and one written with an exponent.
  ASSERT_FALSE(edited.calc.editSetting(Setting::ResistorTolerance, "0.123456789012345"));
  // editSetting reports a refusal through its result, so a false result means that the value was
  // taken.
  ASSERT_FALSE(edited.calc.editSetting(Setting::MaxSourceImpedance, "2.5e-7"));
  const std::string address = ledcalc::web::addressFragment(edited.calc.form());
  Started other;
  const auto outcome = ledcalc::web::applyFragment(other.calc.form(), other.defaults, address);
  EXPECT_TRUE(outcome.hadKey);
  // The box is dereferenced only in the failure message, which is evaluated when the expectation
  // fails, that is, when the box does hold a text.
  EXPECT_FALSE(outcome.box.has_value()) << *outcome.box;
  EXPECT_EQ(captureConfiguration(other.calc.form()), captureConfiguration(edited.calc.form()));
}

// Pins the order of the keys and the default values: the four tolerance settings follow
// peakTimeField directly. Renaming or reordering a key, or changing one of these defaults, breaks
// this test.
TEST(WebFragment, TheSettingsFollowTheSeventeenKeys) {
  Started s;
  const std::string address = ledcalc::web::addressFragment(s.calc.form());
  EXPECT_NE(address.find("&peakTimeField=500&resistorTolerance=1&vrefTolerance=1&adcError=1&"
                         "maxSourceKohm=10"),
            std::string::npos)
      << address;
}

TEST(WebFragment, SettingsAreReadAsThePanelReadsThem) {
  struct Case {
    const char* label;
    const char* fragment;
    Setting setting;
    double value;
  };
  // %2B decodes to a plus sign, so 1e%2B2 is read as 1e+2, which is 100. With a repeated key the
  // later value replaces the earlier one: 2 and then 5 gives 5.
  const Case cases[] = {
      {"fraction", "adcError=0.5", Setting::AdcError, 0.5},
      {"zero tolerance", "vrefTolerance=0", Setting::VrefTolerance, 0},
      {"exponent, percent-encoded", "maxSourceKohm=1e%2B2", Setting::MaxSourceImpedance, 100},
      {"the last of a repeated key", "resistorTolerance=2&resistorTolerance=5",
       Setting::ResistorTolerance, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Started s;
    const auto outcome = ledcalc::web::applyFragment(s.calc.form(), s.defaults, c.fragment);
    EXPECT_TRUE(outcome.hadKey);
    EXPECT_FALSE(outcome.box.has_value()) << *outcome.box;
    // Exact comparison works here because 0.5, 0, 100 and 5 all have exact double representations.
    EXPECT_EQ(s.calc.form().tolerances()[c.setting], c.value);
  }
}

TEST(WebFragment, RefusedSettingsAreNamedAndKeepTheirDefaults) {
  struct Case {
    const char* label;
    const char* fragment;
    const char* line;  // the box's line naming it
  };
  // Each expected line quotes the setting's label, the value received and the reason. A decodable
  // character is quoted as itself even if Windows-1251 lacks it, while %FF, which is not valid
  // UTF-8, is quoted in its escaped form. 1e999 is beyond the range of a double.
  const Case cases[] = {
      {"negative", "adcError=-1", "поле «Ошибка АЦП, ед. мл. разряда» = «-1»: меньше 0"},
      {"zero where it must be above", "maxSourceKohm=0",
       "поле «Макс. сопротивление источника для АЦП, кОм» = «0»: должно быть больше 0"},
      {"text", "vrefTolerance=abc", "поле «Допуск Vref, %» = «abc»: не число"},
      {"empty", "resistorTolerance=", "поле «Допуск резисторов, %» = «»: не число"},
      {"infinity", "vrefTolerance=1e999", "поле «Допуск Vref, %» = «1e999»: слишком большое число"},
      {"outside Windows-1251", "adcError=%E2%98%83",
       "поле «Ошибка АЦП, ед. мл. разряда» = «\u2603»: не число"},
      {"no UTF-8", "adcError=%FF", "поле «Ошибка АЦП, ед. мл. разряда» = «%FF»: не число"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Started s;
    // A good value beside the refused one is still taken.
    const auto outcome = ledcalc::web::applyFragment(s.calc.form(), s.defaults,
                                                     std::string(c.fragment) + "&uinField1=0.7");
    ASSERT_TRUE(outcome.box.has_value());
    // The leading newline requires the message to begin a line of its own below the first line of
    // the box.
    EXPECT_NE(outcome.box->find(std::string("\n") + c.line), std::string::npos) << *outcome.box;
    // Compares all the tolerances at once, so a refusal that disturbed a neighbouring setting
    // would fail too.
    EXPECT_EQ(s.calc.form().tolerances(), s.defaults.tolerances);
    EXPECT_EQ(s.calc.text("uinField1"), "0.7");
  }
}

TEST(WebState, ARefusedStateChangesNothing) {
  Started s;
  // Moves the form off its defaults first. Otherwise a refusal that reset the form to the defaults
  // would go unnoticed.
  ASSERT_EQ(s.calc.edit("uinField1", "0.7", 3), ledcalc::web::InputResult::Done);
  const Configuration before = captureConfiguration(s.calc.form());
  const std::string good = ledcalc::web::configurationText(s.calc.form());
  // Nothing at all, an opening brace alone, a real state cut in half, and a well-formed text of
  // the wrong shape. The half state matters most: it begins with good values, and none of them may
  // reach the form before the whole text has been accepted.
  const std::string broken[] = {"", "{", good.substr(0, good.size() / 2), "[]"};
  for (const std::string& state : broken) {
    SCOPED_TRACE(state);
    EXPECT_TRUE(ledcalc::web::openState(s.calc.form(), state).has_value());
    EXPECT_EQ(captureConfiguration(s.calc.form()), before);
  }
}

// The page's side of the session's firmware flows: the one file the user picks, answered once
// the flow has returned (as the page's promises are), what is shown and written noted.
class PickedFile final : public ledcalc::front::SessionHost {
 public:
  using Then = ledcalc::front::Then<>;
  std::string name = "fw.hex";
  std::string bytes;
  // What delivery() answers: whether written bytes go into the picked file itself or into a
  // downloaded copy.
  ledcalc::front::Delivery delivered = ledcalc::front::Delivery::InPlace;
  bool goAhead = false;                                // the table's answer
  std::optional<ledcalc::front::ReadFault> readFault;  // the browser could not read the file

  // Set as soon as the session asks for a file, before any answer is given, so a test can tell
  // that a flow stopped ahead of the picker.
  bool picked = false;
  std::vector<std::string> boxes;
  // The latest comparison shown. It is not cleared between flows, so a test that runs several on
  // one page must reset it if it wants to know that a new table appeared.
  std::optional<ledcalc::front::ComparisonView> table;
  // Holds no value until writeFile's queued step runs, which keeps "nothing written" distinct from
  // "an empty file written".
  std::optional<std::string> written;

  // Must be called before the session asks for form(), which dereferences the pointer. The form
  // belongs to a calculator that is itself constructed with this host, so it cannot be passed to a
  // constructor here.
  void setForm(ledcalc::shell::MainForm& form) { form_ = &form; }
  // Runs the queued answers in the order they were asked for, until a whole flow has played out.
  // Each one is moved out and erased before it is called, because an answer usually makes the
  // session ask the next question, and that pushes onto the same vector.
  void settle() {
    while (!later_.empty()) {
      auto next = std::move(later_.front());
      later_.erase(later_.begin());
      next();
    }
  }

  ledcalc::shell::MainForm& form() override { return *form_; }
  void copyLines(const std::vector<std::string>&) override {}
  std::string shownName(const std::string& file) override { return file; }
  std::string titleName(const std::string& file) override { return file; }
  void askOpenFile(ledcalc::front::FileKind, const std::string&,
                   ledcalc::front::Then<std::optional<std::string>> then) override {
    picked = true;
    // The name is read when the answer runs, not when it is queued; the same holds for the bytes,
    // the read fault and goAhead below.
    later_.push_back([this, then] { then(name); });
  }
  void askSaveFile(ledcalc::front::FileKind, const std::string&,
                   ledcalc::front::Then<std::optional<std::string>> then) override {
    // Answers with no file name, as when a save dialog is closed without a choice.
    later_.push_back([then] { then(std::nullopt); });
  }
  void readFile(const std::string&, ledcalc::front::FileKind,
                ledcalc::front::Then<ledcalc::front::FileBytes> then) override {
    // A configured read fault takes precedence over the bytes, and the session then receives no
    // contents at all.
    later_.push_back([this, then] {
      if (readFault) return then({std::nullopt, *readFault});
      then({bytes, {}});
    });
  }
  void writeFile(const std::string&, ledcalc::front::FileKind, const std::string& out,
                 ledcalc::front::Then<std::optional<std::string>> then) override {
    // The contents are captured by copy, since the caller's string may be gone by the time the
    // queue is run. The empty answer reports a write without an error.
    later_.push_back([this, out, then] {
      written = out;
      then(std::nullopt);
    });
  }
  ledcalc::front::Delivery delivery(const std::string&) override { return delivered; }
  void showBox(ledcalc::text::Text, const std::string& text, Then then) override {
    // The text is noted at once, but the continuation waits in the queue, so whatever follows a
    // box happens during settle().
    boxes.push_back(text);
    later_.push_back(then);
  }
  void ask(ledcalc::text::Text, const std::string&, ledcalc::front::Then<bool> then) override {
    later_.push_back([then] { then(false); });
  }
  void askLeave(ledcalc::text::Text, const std::string&,
                ledcalc::front::Then<ledcalc::front::LeaveChoice> then) override {
    later_.push_back([then] { then(ledcalc::front::LeaveChoice::Cancel); });
  }
  void confirmComparison(const ledcalc::front::ComparisonView& view,
                         ledcalc::front::Then<bool> then) override {
    // The view is copied when it is shown; the answer follows in settle() and is a refusal unless
    // the test has set goAhead.
    table = view;
    later_.push_back([this, then] { then(goAhead); });
  }
  void keepRecent(const std::vector<std::string>&) override {}
  void keepLanguage(ledcalc::text::Language) override {}
  void configurationReplaced() override {}
  void stateChanged() override {}
  void relabel() override {}

 private:
  ledcalc::shell::MainForm* form_ = nullptr;
  // Answers not yet given, oldest first. Some capture this host by pointer, so they must be run or
  // dropped while it exists.
  std::vector<std::function<void()>> later_;
};

// A started page whose menus run the session over a picked file.
struct Picking {
  ledcalc::testing::RecordingPlatform platform;
  PickedFile file;
  // Takes the addresses of both members above, so it has to stay declared after platform and file.
  ledcalc::web::Calculator calc{platform, nullptr, "", &file};
  Configuration defaults;
  // With started false the page stays as it is before its first calculation, and defaults stays a
  // default-constructed configuration that is not meant for comparison.
  explicit Picking(bool started = true) {
    file.setForm(calc.form());
    if (!started) return;
    calc.start();
    platform.fireTimer();
    calc.keepDefaults();
    defaults = captureConfiguration(calc.form());
  }
  // Plays a complete write flow: the session call returns after its first question, and settle()
  // then supplies the answers one after another. When this returns nothing is pending, so the
  // host's fields can be checked directly.
  void writeFirmware(std::string bytes) {
    file.bytes = std::move(bytes);
    calc.session().writeFirmware();
    file.settle();
  }
  // The same for an import. The given name stays in the host afterwards, just as the bytes do.
  void importFirmware(std::string name, std::string bytes) {
    file.name = std::move(name);
    file.bytes = std::move(bytes);
    calc.session().importFirmware();
    file.settle();
  }
};

// The HEX lines as the page copies them, one per line: the six-line text an import reads back.
std::string hexText(ledcalc::web::Calculator& calc) {
  std::string text;
  // Lines are joined by newlines with none after the last. The form keeps them in Windows-1251,
  // hence the conversion before they are used as file contents.
  for (const auto& line : calc.form().hexLines().lines())
    text += (text.empty() ? "" : "\n") + ledcalc::utf8FromCp1251(line);
  return text;
}

TEST(WebFirmware, FilesThatCannotBePatchedWriteNothing) {
  struct Case {
    const char* label;
    std::string file;
    const char* boxStart;
  };
  // Each row breaks a single rule. The record :020000040000FA has a correct checksum (02+04+FA =
  // 100h), so that file fails just for lacking the end record. In the last row the bytes add up to
  // 01, which needs FF as checksum, and the record has FE.
  const Case cases[] = {
      {"empty file", "", "Файл fw.hex не является правильным файлом Intel HEX"},
      {"no end record", ":020000040000FA\n", "Файл fw.hex не является правильным файлом Intel HEX"},
      {"bad checksum", ":0100000000FE\n:00000001FF\n",
       "Файл fw.hex не является правильным файлом Intel HEX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Picking s;
    // The table would be confirmed if it appeared, so an absent write is owed to the refusal and
    // not to the answer.
    s.file.goAhead = true;
    s.writeFirmware(c.file);
    EXPECT_FALSE(s.file.written.has_value());
    EXPECT_FALSE(s.file.table.has_value());
    ASSERT_EQ(s.file.boxes.size(), 1u);
    // rfind from position 0 finds a match only at the very start, so this is a prefix test; the
    // rest of the box is left open.
    EXPECT_EQ(s.file.boxes[0].rfind(c.boxStart, 0), 0u) << s.file.boxes[0];
  }
}

// The session checks the form before it asks for a file. The file offered here is a valid empty
// HEX, so the single box must come from the form's own state, and its text is compared with the
// wording for the very error that eepromBytes returns.
TEST(WebFirmware, BeforeTheFirstCalculationNoFileIsRead) {
  Picking s(false);
  const auto image = ledcalc::shell::eepromBytes(s.calc.form());
  ASSERT_TRUE(std::holds_alternative<ledcalc::firmware::ReadError>(image));
  s.writeFirmware(":00000001FF\n");
  EXPECT_FALSE(s.file.picked);
  EXPECT_FALSE(s.file.written.has_value());
  EXPECT_EQ(s.file.boxes, std::vector<std::string>{ledcalc::shell::firmwareNotReadyText(
                              std::get<ledcalc::firmware::ReadError>(image))});
}

// Before a write the table shows what the file holds beside what will be written; a file with no
// EEPROM bytes yet says so and shows the dash on its side.
TEST(WebFirmware, TheConfirmationComparesTheFileWithWhatIsWritten) {
  struct Case {
    const char* label;
    std::string file;
    const char* about;
    const char* inFile;  // LED 1's code in the file
  };
  Started source;
  ASSERT_EQ(source.calc.edit("uinField1", "0.7", 3), ledcalc::web::InputResult::Done);
  // Its records without the header line: a firmware file of nothing but the EEPROM.
  const std::string records = hexText(source.calc);
  // The second file is the HEX text with everything up to its first newline cut off. It comes from
  // a page where LED 1 is at 0.7, so its code 008F differs from that of the default 0.5 shown on
  // the new page.
  const Case cases[] = {
      {"flash only", ":0100000000FF\n:00000001FF\n",
       "Файл прошивки: fw.hex\nБайты EEPROM из файла не прочитать (в файле нет байтов EEPROM по "
       "адресам 4200..423F); запись впишет все 32 байта.\nЗаписать конфигурацию из окна в этот "
       "файл?",
       "—"},
      {"another configuration's EEPROM", records.substr(records.find('\n') + 1),
       "Файл прошивки: fw.hex\nЗаписать конфигурацию из окна в этот файл?", "008F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Picking s;
    // goAhead is left false, so the flow runs as far as the table and is then declined.
    s.writeFirmware(c.file);
    ASSERT_TRUE(s.file.table.has_value());
    const auto& table = *s.file.table;
    EXPECT_EQ(table.columns, ledcalc::shell::kWriteColumns);
    EXPECT_EQ(table.intro, c.about);
    ASSERT_EQ(table.comparison.rows.size(), 14u);
    // Row 0 is LED 1. Its two sides must come from different sources: the file for inFile, the
    // form's code field for now.
    EXPECT_EQ(table.comparison.rows[0].inFile, c.inFile);
    EXPECT_EQ(table.comparison.rows[0].now, s.calc.text("codeField1"));
    EXPECT_TRUE(table.comparison.rows[0].differs);
    EXPECT_EQ(table.note, "");
    EXPECT_EQ(table.warning, "");
    // Отмена: nothing written, no box.
    EXPECT_FALSE(s.file.written.has_value());
    EXPECT_TRUE(s.file.boxes.empty());
  }
}

// The box after a write says where the bytes went: into the picked file, or, where the browser
// lets no page write it, into a downloaded copy that must replace it. Never "written" for a copy.
TEST(WebFirmware, TheBoxAfterAWriteSaysWhereTheBytesWent) {
  // The picked file holds one data byte, at address 0, so no existing record is replaced or split.
  // The 64 addresses 4200..423F arrive in four new records, and every one of those bytes counts as
  // changed.
  const std::string counts =
      "Записей заменено: 0, разделено: 0, добавлено: 4.\nИзменено байт: 64 из 64.";
  struct Case {
    const char* label;
    ledcalc::front::Delivery delivery;
    std::string box;
    bool again;  // the repeat may write the file again
  };
  const Case cases[] = {
      {"in place", ledcalc::front::Delivery::InPlace,
       "Конфигурация записана в файл прошивки fw.hex.\n" + counts, true},
      {"downloaded", ledcalc::front::Delivery::Download,
       "Браузер не даёт странице записать выбранный файл, поэтому исправленная прошивка "
       "загружена как новый файл под именем fw.hex. Выбранный файл fw.hex не изменён: замените "
       "его загруженным, прежде чем прошивать устройство.\n" +
           counts,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Picking s;
    s.file.delivered = c.delivery;
    s.file.goAhead = true;
    s.writeFirmware(":0100000000FF\n:00000001FF\n");
    ASSERT_TRUE(s.file.written.has_value());
    EXPECT_EQ(s.file.boxes, std::vector<std::string>{c.box});
    // The session remembers the file for a repeated write just after a write in place. After a
    // download the picked file is unchanged, so nothing is remembered.
    EXPECT_EQ(s.calc.session().lastFirmware().has_value(), c.again);
  }
}

// The table before a write lists the design's warnings, with or without EEPROM bytes in the file;
// the table before an import lists none: what it replaces is not what is written.
TEST(WebFirmware, TheWriteTableListsTheDesignsWarnings) {
  Picking s;
  // Lifts LED 4 above LED 5, which puts their codes out of order and yields exactly one warning.
  ASSERT_EQ(s.calc.edit("uinField4", "2.6", 3), ledcalc::web::InputResult::Done);
  const std::string withBytes = hexText(s.calc);
  const std::vector<std::string> order = {
      "Светодиод 5 загорается раньше светодиода 4: его код меньше"};
  // One file with a flash byte and one with nothing but the end record: the warnings come from the
  // form, so the list must be the same for both.
  for (const char* file : {":0100000000FF\n:00000001FF\n", ":00000001FF\n"}) {
    SCOPED_TRACE(file);
    // Both passes share one page, and the table left by the first would satisfy the assertion of
    // the second.
    s.file.table.reset();
    s.writeFirmware(file);
    ASSERT_TRUE(s.file.table.has_value()) << (s.file.boxes.empty() ? "" : s.file.boxes[0]);
    EXPECT_EQ(s.file.table->comparison.warnings, order);
    EXPECT_EQ(s.file.table->warning, "") << "the warnings ask nothing of their own";
  }
  // The imported text carries the same out-of-order thresholds, so the empty list shows that an
  // import leaves warnings out, not that there was nothing to warn about.
  Picking fresh;
  fresh.importFirmware("board.txt", withBytes);
  ASSERT_TRUE(fresh.file.table.has_value());
  EXPECT_TRUE(fresh.file.table->comparison.warnings.empty());
}

// Before an import the table names the divider and Vref the file's thresholds were found with:
// the firmware keeps neither, so a fresh page finds them with the defaults.
TEST(WebImport, TheTableNamesTheDividerAndVrefOfTheReadBack) {
  struct Case {
    const char* label;
    std::vector<std::pair<const char*, const char*>> edits;
    const char* values;
  };
  const Case cases[] = {
      {"fresh page", {}, "верхний резистор 0 кОм, нижний 10 кОм, Vref 5 В"},
      {"another divider and Vref",
       {{"rUpperField", "4.7"}, {"rLowerField", "22"}, {"vrefField", "3.3"}},
       "верхний резистор 4.7 кОм, нижний 22 кОм, Vref 3.3 В"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Picking s;
    // The last argument of edit is the length of the text, as in the calls with literal numbers
    // elsewhere in these tests.
    for (const auto& [field, text] : c.edits)
      ASSERT_EQ(s.calc.edit(field, text, static_cast<int>(std::string(text).size())),
                ledcalc::web::InputResult::Done);
    // The page imports its own HEX text, so the table is certain to appear, and its intro must
    // quote the divider and Vref from the form, since the file has neither.
    s.importFirmware("board.txt", hexText(s.calc));
    ASSERT_TRUE(s.file.table.has_value()) << (s.file.boxes.empty() ? "" : s.file.boxes[0]);
    EXPECT_EQ(s.file.table->intro,
              std::string("Текст HEX кода EEPROM: board.txt\n"
                          "Пороги из файла найдены для делителя и Vref, заданных сейчас: ") +
                  c.values +
                  ". Прошивка хранит только коды, делителя и Vref в ней нет.\n"
                  "Применить конфигурацию из файла к окну?");
  }
}

// A file read back offers its table and changes nothing until applied; a refused one says why
// and applies nothing.
TEST(WebImport, TheTableComesFirstAndApplyGivesTheFilesConfiguration) {
  Started source;
  ASSERT_EQ(source.calc.edit("uinField4", "2.25", 4), ledcalc::web::InputResult::Done);
  ASSERT_EQ(source.calc.select("filterCombo", 3), ledcalc::web::InputResult::Done);
  const std::string file = hexText(source.calc);

  Picking s;
  s.importFirmware("board.txt", file);
  ASSERT_TRUE(s.file.table.has_value());
  EXPECT_EQ(s.file.table->columns, ledcalc::shell::kImportColumns);
  // The first import was declined, because goAhead is false by default; the form must still equal
  // the defaults even though the table was built from the file.
  EXPECT_EQ(captureConfiguration(s.calc.form()), s.defaults);
  // Stays set for the rest of the test, so the third import is confirmed as well.
  s.file.goAhead = true;
  s.importFirmware("board.txt", file);
  EXPECT_TRUE(s.file.boxes.empty());
  // The peak time comes back as its byte's own milliseconds: the same bytes, not the same text.
  EXPECT_EQ(hexText(s.calc), file);
  EXPECT_EQ(s.calc.text("uinField4"), "2.25");
  EXPECT_EQ(s.calc.selected("filterCombo"), 3);
  // Now the file holds what the form has.
  s.importFirmware("board.txt", file);
  EXPECT_EQ(s.file.table->note, ledcalc::text::utf8(ledcalc::shell::kNoChangeText));
}

TEST(WebImport, RefusedFilesSayWhyAndChangeNothing) {
  struct Case {
    const char* label;
    std::string file;
    const char* reason;
  };
  const Case cases[] = {
      {"not HEX", "hello\n", "Строка 2"},
      {"no EEPROM", ":0100000000FF\n:00000001FF\n", "в файле нет байтов EEPROM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Picking s;
    s.file.goAhead = true;
    s.importFirmware("fw.hex", c.file);
    EXPECT_FALSE(s.file.table.has_value());
    ASSERT_EQ(s.file.boxes.size(), 1u);
    EXPECT_EQ(s.file.boxes[0].rfind(
                  "Файл fw.hex не даёт конфигурации калькулятора. Ничего не изменено.\n", 0),
              0u);
    EXPECT_NE(s.file.boxes[0].find(c.reason), std::string::npos) << s.file.boxes[0];
    EXPECT_EQ(captureConfiguration(s.calc.form()), s.defaults);
  }
}

// The threshold fields of LEDs 1 to 12 as text, in the order in which a fill preview lists its
// values, so the two can be compared directly.
std::vector<std::string> thresholdTexts(Started& s) {
  std::vector<std::string> out;
  for (int led = 1; led <= 12; ++led) out.push_back(s.calc.text("uinField" + std::to_string(led)));
  return out;
}

TEST(WebFill, ThePreviewIsWhatOkWritesAndChangesNothingBefore) {
  struct Case {
    const char* label;
    SeriesRule rule;
    const char* first;
    const char* second;
    const char* led1;
    const char* led12;
    const char* firstWarning;  // "" for none
  };
  // For Db the first value is the top voltage and the second the step: LED 1 lies 11 steps of 3 dB
  // below 12, and 12 × 10^(-33/20) gives 0.269. In the last row twelve thresholds share a span of
  // 0.002, about 0.00018 apart, so neighbouring LEDs end up with the same code.
  const Case cases[] = {
      {"equal steps", SeriesRule::Linear, "1", "12", "1", "12", ""},
      // The bar would light from LED 12 upwards: the preview says so before OK.
      {"falling steps", SeriesRule::Linear, "5", "0.5", "5", "0.5", "order 1 2"},
      {"equal ratios", SeriesRule::Log, "0.5", "20", "0.5", "20", ""},
      {"decibels below the top", SeriesRule::Db, "12", "3", "0.269", "12", ""},
      {"exponents as the fields take them", SeriesRule::Linear, "1e0", "1.2e1", "1", "12", ""},
      {"decimal commas as the fields take them", SeriesRule::Linear, "0,5", "5,5", "0.5", "5.5",
       ""},
      {"steps too small for a code each", SeriesRule::Linear, "1", "1.002", "1", "1.002",
       "same-code 1 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Started s;
    const auto preview = ledcalc::front::previewFill(s.calc.form(), c.rule, c.first, c.second);
    ASSERT_TRUE(std::holds_alternative<ledcalc::front::FillPreview>(preview));
    const auto& p = std::get<ledcalc::front::FillPreview>(preview);
    EXPECT_EQ(p.values.front(), c.led1);
    EXPECT_EQ(p.values.back(), c.led12);
    // Compares just the first warning; the loop at the end of the test checks the rest against the
    // panel.
    EXPECT_EQ(p.warnings.empty() ? "" : ledcalc::design::warningLine(p.warnings.front()),
              c.firstWarning);
    EXPECT_EQ(captureConfiguration(s.calc.form()), s.defaults);

    // Takes the rule and its two texts again, not the preview, so this test is what ties the two
    // calculations together. A value in the result would be a fault.
    EXPECT_FALSE(ledcalc::front::applyFill(s.calc.form(), c.rule, c.first, c.second));
    EXPECT_EQ(thresholdTexts(s), std::vector<std::string>(p.values.begin(), p.values.end()));
    const auto shown = s.calc.panel().warnings;
    // Must stop the test on a mismatch, because the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(shown.size(), p.warnings.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
      EXPECT_EQ(shown[i].line, ledcalc::design::warningLine(p.warnings[i]));
  }
}

TEST(WebFill, RefusedRulesSayWhyAndChangeNothing) {
  struct Case {
    const char* label;
    SeriesRule rule;
    const char* first;
    const char* second;
    SeriesFault fault;
  };
  // Log needs both ends above zero, while Db needs a positive top and a positive step. A decimal
  // comma is accepted once in a number, so 1,5,2 is not one.
  const Case cases[] = {
      {"log from zero", SeriesRule::Log, "0", "12", SeriesFault::LogNotPositive},
      {"log to below zero", SeriesRule::Log, "1", "-12", SeriesFault::LogNotPositive},
      {"db top zero", SeriesRule::Db, "0", "3", SeriesFault::TopNotPositive},
      {"db step zero", SeriesRule::Db, "12", "0", SeriesFault::StepNotPositive},
      {"letters", SeriesRule::Linear, "abc", "12", SeriesFault::FirstNoNumber},
      {"two decimal commas", SeriesRule::Linear, "1", "1,5,2", SeriesFault::SecondNoNumber},
      {"empty", SeriesRule::Linear, "1", "", SeriesFault::SecondNoNumber},
      {"a character Windows-1251 lacks", SeriesRule::Linear, "1✓", "12",
       SeriesFault::FirstNoNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Started s;
    const auto preview = ledcalc::front::previewFill(s.calc.form(), c.rule, c.first, c.second);
    ASSERT_TRUE(std::holds_alternative<SeriesFault>(preview));
    EXPECT_EQ(std::get<SeriesFault>(preview), c.fault);
    // Applying must give the same fault as the preview, and the next check shows that it wrote
    // nothing before finding it.
    EXPECT_EQ(ledcalc::front::applyFill(s.calc.form(), c.rule, c.first, c.second), c.fault);
    EXPECT_EQ(captureConfiguration(s.calc.form()), s.defaults);
  }
}

TEST(WebFill, EachRuleStartsFromTheScaleTheFieldsHold) {
  Started s;
  ASSERT_EQ(s.calc.edit("uinField1", "0.7", 3), ledcalc::web::InputResult::Done);
  using Texts = std::array<std::string, 2>;
  // The parentheses keep the comma inside the braces from splitting the macro's arguments. Linear
  // and Log start from the two ends of the scale, 0.7 and 5; Db starts from the top, 5, with a
  // step of 3, so the edited LED 1 does not show in it.
  EXPECT_EQ(ledcalc::front::fillStart(s.calc.form(), SeriesRule::Linear), (Texts{"0.7", "5"}));
  EXPECT_EQ(ledcalc::front::fillStart(s.calc.form(), SeriesRule::Log), (Texts{"0.7", "5"}));
  EXPECT_EQ(ledcalc::front::fillStart(s.calc.form(), SeriesRule::Db), (Texts{"5", "3"}));
}

TEST(WebDivider, StartsFromTheLargestThresholdAndTheSearchDefaults) {
  Started s;
  // Puts the maximum in the middle of the scale, so taking the first or the last field as the
  // largest threshold would fail.
  ASSERT_EQ(s.calc.edit("uinField7", "9.5", 3), ledcalc::web::InputResult::Done);
  const auto f = ledcalc::front::dividerStart(s.calc.form());
  EXPECT_EQ(f.series, ESeries::E24);
  EXPECT_EQ((std::array{f.uTop, f.headroom, f.rMin, f.rMax}),
            (std::array<std::string, 4>{"9.5", "5", "1", "1000"}));
}

// The first row as ledcalc-cli --suggest-divider prints it, and Rupper∥Rlower after it.
TEST(WebDivider, TheFirstPairIsTheCompanions) {
  struct Case {
    const char* label;
    ESeries series;
    const char* uTop;
    ledcalc::shell::ChoiceCells first;
  };
  // Most cells can be checked by hand. For 1.8 over 33 the ratio is 33/34.8 = 0.948276, so 5 V
  // gives 4.7414 V at the tap, the current is 5/34.8 = 143.678 µA and the parallel resistance 1.8
  // × 33/34.8 = 1.707. Both tap voltages stay below 4.75 V, which is the 5 V Vref less the default
  // headroom of 5 percent.
  const Case cases[] = {
      {"E12 at the largest threshold",
       ESeries::E12,
       "5",
       {"1.8", "33", "0.948276", "4.7414", "5.154", "143.678", "1.707"}},
      {"an emptied top voltage is the largest threshold",
       ESeries::E12,
       "",
       {"1.8", "33", "0.948276", "4.7414", "5.154", "143.678", "1.707"}},
      {"E24 at 12 V",
       ESeries::E24,
       "12",
       {"20", "13", "0.393939", "4.7273", "12.407", "363.636", "7.879"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Started s;
    // Begins with the dialog's own starting values, so headroom and resistor range keep their
    // defaults and a row changes just the series and the top voltage.
    auto fields = ledcalc::front::dividerStart(s.calc.form());
    fields.series = c.series;
    fields.uTop = c.uTop;
    const auto found = ledcalc::front::dividerChoices(s.calc.form(), fields);
    ASSERT_TRUE(std::holds_alternative<std::vector<ledcalc::design::DividerChoice>>(found));
    const auto& choices = std::get<std::vector<ledcalc::design::DividerChoice>>(found);
    ASSERT_EQ(choices.size(), 5u);
    EXPECT_EQ(ledcalc::shell::choiceCells(choices.front()), c.first);
  }
}

TEST(WebDivider, RefusedSearchesSayWhyAndChangeNothing) {
  struct Case {
    const char* label;
    const char* field;  // of the dialog
    const char* text;
    DividerFault fault;
  };
  // Each row spoils one field and relies on the defaults of the others: 2000 is reversed against
  // the highest resistor of 1000. With both resistors at least 900 kΩ their parallel value is at
  // least 450, far above the default source limit of 10, so no pair is left.
  const Case cases[] = {
      {"top voltage letters", "uTop", "x", DividerFault::UTopNotPositive},
      {"top voltage zero", "uTop", "0", DividerFault::UTopNotPositive},
      {"headroom letters", "headroom", "abc", DividerFault::HeadroomOutOfRange},
      {"headroom all of Vref", "headroom", "100", DividerFault::HeadroomOutOfRange},
      {"lowest resistor empty", "rMin", "", DividerFault::RangeNotPositive},
      {"lowest above highest", "rMin", "2000", DividerFault::RangeReversed},
      {"beyond the parts", "rMax", "1e7", DividerFault::RangeBeyondParts},
      {"no pair within the impedance", "rMin", "900", DividerFault::NoFeasiblePair},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Started s;
    auto fields = ledcalc::front::dividerStart(s.calc.form());
    // Maps the names used in the rows to the dialog's fields. The pointers refer to the local
    // fields object, so writing through one changes what the search receives.
    const std::pair<const char*, std::string*> named[] = {{"uTop", &fields.uTop},
                                                          {"headroom", &fields.headroom},
                                                          {"rMin", &fields.rMin},
                                                          {"rMax", &fields.rMax}};
    for (const auto& [name, text] : named)
      if (std::string(c.field) == name) *text = c.text;
    const auto before = captureConfiguration(s.calc.form());
    const auto found = ledcalc::front::dividerChoices(s.calc.form(), fields);
    ASSERT_TRUE(std::holds_alternative<DividerFault>(found));
    EXPECT_EQ(std::get<DividerFault>(found), c.fault);
    // Row 0 would be a valid choice after a successful search, so the fault must come from the
    // search that applying depends on, not from the row number.
    const auto applied = ledcalc::front::applyDivider(s.calc.form(), fields, 0);
    ASSERT_TRUE(std::holds_alternative<DividerFault>(applied));
    EXPECT_EQ(std::get<DividerFault>(applied), c.fault);
    EXPECT_EQ(captureConfiguration(s.calc.form()), before);
  }
}

TEST(WebDivider, ApplyWritesTheChosenRowOnly) {
  struct Case {
    const char* label;
    int row;
    bool taken;
  };
  // The search yields five pairs, so 0 and 4 are the ends of the valid range, and 5 and -1 lie
  // just outside it.
  const Case cases[] = {{"first", 0, true},
                        {"last", 4, true},
                        {"past the last", 5, false},
                        {"before the first", -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Started s;
    const auto fields = ledcalc::front::dividerStart(s.calc.form());
    const auto choices = std::get<std::vector<ledcalc::design::DividerChoice>>(
        ledcalc::front::dividerChoices(s.calc.form(), fields));
    const auto applied = ledcalc::front::applyDivider(s.calc.form(), fields, c.row);
    if (!c.taken) {
      // A row outside the list has its own result type, distinct from a search fault, and leaves
      // the form as it was.
      EXPECT_TRUE(std::holds_alternative<ledcalc::front::NoSuchPair>(applied));
      EXPECT_EQ(captureConfiguration(s.calc.form()), s.defaults);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<std::monostate>(applied));
    // The cast to an unsigned index is sound because the rows outside the range, -1 among them,
    // have already left through continue.
    const auto cells = ledcalc::shell::choiceCells(choices[static_cast<std::size_t>(c.row)]);
    // The fields must hold the same text as the table's first two cells, upper resistor first, so
    // the user gets exactly what the row showed.
    EXPECT_EQ(s.calc.text("rUpperField"), cells[0]);
    EXPECT_EQ(s.calc.text("rLowerField"), cells[1]);
  }
}

}  // namespace

namespace {

// The browser's error, in its own language, never reaches the box: its name is worded in the
// language in force.
TEST(WebReadFailure, TheBrowsersErrorIsWordedInTheLanguageInForce) {
  using ledcalc::text::Language;
  // One browser error and its wording in both languages. For a missing file the error name is not
  // passed on, as the fault's kind alone selects the text.
  struct Row {
    const char* name;
    bool gone;
    const char* errorName;
    const char* russian;
    const char* english;
  };
  const Row rows[] = {
      {"gone", true, "NotFoundError", "файл не найден", "the file is not found"},
      {"unreadable", false, "NotReadableError", "не удалось прочитать: ошибка ввода-вывода",
       "cannot be read: input/output error"},
      {"not allowed", false, "NotAllowedError", "не удалось прочитать: нет прав на чтение",
       "cannot be read: permission denied"},
      {"any other", false, "AbortError", "не удалось прочитать: ошибка чтения (код AbortError)",
       "cannot be read: read error (code AbortError)"},
  };
  // What the page's host hands the session for the browser's error, and the box it shows.
  const auto box = [](const Row& row) {
    Picking s;
    using Kind = ledcalc::front::ReadFault::Kind;
    // browserReadReason words the reason at this moment, so the language must be set before the
    // lambda is called. A missing file carries an empty reason.
    s.file.readFault = row.gone
                           ? ledcalc::front::ReadFault{Kind::Missing, {}}
                           : ledcalc::front::ReadFault{
                                 Kind::Unreadable, ledcalc::web::browserReadReason(row.errorName)};
    s.calc.session().openFile("b.ledcalc");
    // The read fault reaches the session here, through the queued answer of readFile; before this
    // call there is no box to look at.
    s.file.settle();
    // The placeholder keeps a flow without a box from indexing an empty vector and makes the
    // failed comparison readable.
    return s.file.boxes.empty() ? std::string("<no box>") : s.file.boxes[0];
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ledcalc::text::setLanguage(Language::Russian);
    EXPECT_EQ(box(row), std::string("Файл конфигурации «b.ledcalc»: ") + row.russian);
    ledcalc::text::setLanguage(Language::English);
    EXPECT_EQ(box(row), std::string("Configuration file “b.ledcalc”: ") + row.english);
  }
  // The language is shared by the whole process, and the other tests here compare Russian texts,
  // so it is put back. The loop uses EXPECT, which does not leave the test early, so a failed
  // comparison still reaches this line.
  ledcalc::text::setLanguage(Language::Russian);
}

}  // namespace
