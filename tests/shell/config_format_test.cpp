// The configuration format without files: the exact text a save writes, and the texts a reader
// refuses with the words the window and the companion show.
#include "shell/config_format.h"

#include <gtest/gtest.h>

#include <string>

#include "support/started_form.h"

namespace {

using namespace ledcalc::shell;

using Started = ledcalc::testing::StartedForm;

// A saved file of the default fields, byte for byte: sorted keys, four-space indents, LF ends.
TEST(ConfigFormat, DefaultsAreWrittenAsEver) {
  Started s;
  EXPECT_EQ(formatConfiguration(captureConfiguration(s.form)), std::string(R"({
    "adcError": 1,
    "filterCombo": 0,
    "format": "ledcalc-configuration",
    "maxSourceKohm": 10,
    "peakTimeField": "500",
    "rLowerField": "10",
    "rUpperField": "0",
    "resistorTolerance": 1,
    "uinField1": "0.5",
    "uinField10": "4.5",
    "uinField11": "4.75",
    "uinField12": "5",
    "uinField2": "1",
    "uinField3": "1.5",
    "uinField4": "2",
    "uinField5": "2.5",
    "uinField6": "3",
    "uinField7": "3.5",
    "uinField8": "4",
    "uinField9": "4.25",
    "version": 2,
    "vrefField": "5",
    "vrefTolerance": 1
}
)"));
}

std::string valid() {
  Started s;
  return formatConfiguration(captureConfiguration(s.form));
}

// The text with the line holding key replaced (or removed when line is empty).
std::string withLineIn(std::string text, const std::string& key, const std::string& line) {
  const auto at = text.find("    \"" + key + "\"");
  const auto end = text.find('\n', at);
  std::string replacement = line.empty() ? "" : "    " + line + (text[end - 1] == ',' ? "," : "");
  text.replace(at, end - at + (line.empty() ? 1 : 0), replacement);
  return text;
}

std::string withLine(const std::string& key, const std::string& line) {
  return withLineIn(valid(), key, line);
}

struct Refused {
  const char* name;
  std::string text;
  std::string says;  // the whole of describe()
};

void PrintTo(const Refused& row, std::ostream* os) {
  *os << row.name;
}

class ConfigFormatRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(ConfigFormatRefuses, WithItsWords) {
  Started s;
  const auto parsed = parseConfiguration(GetParam().text, s.form);
  ASSERT_TRUE(std::holds_alternative<ConfigFault>(parsed));
  EXPECT_EQ(describe(std::get<ConfigFault>(parsed)), GetParam().says);
}

INSTANTIATE_TEST_SUITE_P(
    ConfigFormat, ConfigFormatRefuses,
    ::testing::Values(
        Refused{"Empty", "", "файл пуст"},
        Refused{"OneByteTooBig", std::string(kMaxConfigSize + 1, ' '),
                "файл слишком велик для конфигурации"},
        Refused{"OverlongUtf8", "{\"format\": \"\xC0\xAF\"}", "текст не в кодировке UTF-8"},
        Refused{"EncodedSurrogate", "{\"format\": \"\xED\xA0\x80\"}", "текст не в кодировке UTF-8"},
        // Deep nesting is refused, not followed until the stack runs out.
        Refused{"DeeplyNested",
                std::string(kMaxConfigSize / 2, '[') + std::string(kMaxConfigSize / 2, ']'),
                "не JSON-объект"},
        Refused{"FormatNotAText", withLine("format", "\"format\": 1"),
                "это не конфигурация ledcalc (нет поля format со значением "
                "\"ledcalc-configuration\")"},
        Refused{"VersionZero", withLine("version", "\"version\": 0"),
                "поле version: не целое число от 1"},
        Refused{"VersionHuge", withLine("version", "\"version\": 1e300"),
                "поле version: не целое число от 1"},
        Refused{"NewerVersion", withLine("version", "\"version\": 7"),
                "поле version: файл записан более новой версией программы (версия 7, эта "
                "программа читает версии 1 и 2)"},
        Refused{"ToleranceMissing", withLine("adcError", ""), "поле adcError: нет поля"},
        Refused{"ToleranceAsText", withLine("vrefTolerance", "\"vrefTolerance\": \"1\""),
                "поле vrefTolerance: должно быть число"},
        Refused{"ToleranceNegative", withLine("resistorTolerance", "\"resistorTolerance\": -0.5"),
                "поле resistorTolerance: меньше 0"},
        Refused{"SourceImpedanceZero", withLine("maxSourceKohm", "\"maxSourceKohm\": 0"),
                "поле maxSourceKohm: должно быть больше 0"},
        Refused{"FilterMissing", withLine("filterCombo", ""), "поле filterCombo: нет поля"},
        Refused{"FilterAsText", withLine("filterCombo", "\"filterCombo\": \"2\""),
                "поле filterCombo: должно быть целое число"},
        // Still no number with the commas as points: the file's own text is quoted.
        Refused{"TwoDecimalCommas", withLine("uinField3", "\"uinField3\": \"1,5,2\""),
                "поле uinField3: «1,5,2»: текст, который поле не принимает"},
        Refused{"EscapedCharacterOutsideTheCodePage",
                withLine("vrefField", "\"vrefField\": \"5\\u4e00\\u0001\""),
                "поле vrefField: «5\xE4\xB8\x80\\u0001»: знаки вне кодировки Windows-1251"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file with several faults names the first in the order of the configuration's keys.
TEST(ConfigFormat, OfSeveralFaultsTheFirstKeyIsNamed) {
  struct Row {
    const char* name;
    const char* first;
    const char* second;
    std::string says;
  };
  const Row rows[] = {
      {"a threshold before the Vref", "vrefField", "uinField1", "поле uinField1: нет поля"},
      {"the filter before peakTimeField", "peakTimeField", "filterCombo",
       "поле filterCombo: нет поля"},
      {"the fields before the tolerances", "resistorTolerance", "peakTimeField",
       "поле peakTimeField: нет поля"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Started s;
    const auto parsed =
        parseConfiguration(withLineIn(withLine(row.first, ""), row.second, ""), s.form);
    ASSERT_TRUE(std::holds_alternative<ConfigFault>(parsed));
    EXPECT_EQ(describe(std::get<ConfigFault>(parsed)), row.says);
  }
}

// A key naming two values would make a file, a link and the kept state ambiguous.
TEST(ConfigFormat, EveryKeyNamesOneValue) {
  for (const ConfigKey& k : kConfigKeys) {
    SCOPED_TRACE(std::string(k.key));
    const auto found = configKeyOf(k.key);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->kind, k.kind);
    EXPECT_EQ(found->index, k.index);
  }
  EXPECT_FALSE(configKeyOf("format"));
  EXPECT_FALSE(configKeyOf(""));
}

// Text that is no JSON: where the parser stopped, as an editor counts (lines from 1, columns in
// characters), and why, in Russian.
TEST(ConfigFormat, NotJsonSaysWhereAndWhyInRussian) {
  struct Row {
    const char* name;
    std::string text;
    std::string says;  // the whole of describe()
  };
  const Row rows[] = {
      {"line break inside a text", "{\"a\": \"x\ny\"}",
       "не JSON, строка 1, столбец 9: управляющий знак внутри кавычек (перевод строки пишется "
       "как \\n)"},
      {"text after the object", valid() + "x",
       "не JSON, строка 26, столбец 1: после закрывающей скобки есть ещё текст"},
      {"cut short after a comma", "{\n    \"adcError\": 1,\n",
       "не JSON, строка 3, столбец 1: текст кончается раньше, чем закрыты все скобки"},
      {"cut short inside a text", "{\"format\": \"ledc",
       "не JSON, строка 1, столбец 17: текст в кавычках не закрыт"},
      {"key as a number", "{1: 2}", "не JSON, строка 1, столбец 2: ожидалось имя поля в кавычках"},
      {"no colon", "{\"format\" \"x\"}",
       "не JSON, строка 1, столбец 13: после имени поля ожидалось «:»"},
      // Columns count characters, not bytes: the key's Cyrillic letters are two bytes each.
      {"no comma after a Cyrillic key", "{\n  \"ключ\": 1 2}",
       "не JSON, строка 2, столбец 13: ожидалась «,» или «}»"},
      {"no comma in an array", "[1 2]", "не JSON, строка 1, столбец 4: ожидалась «,» или «]»"},
      {"trailing comma in an array", "[1,]", "не JSON, строка 1, столбец 4: ожидалось значение"},
      {"misspelt word", "{\"a\": tru}",
       "не JSON, строка 1, столбец 10: непонятное слово: значение пишется текстом в кавычках, "
       "числом, true, false или null"},
      {"minus without digits", "{\"a\": -x}",
       "не JSON, строка 1, столбец 8: неправильно записано число"},
      {"short escape", "{\"a\": \"\\u12\"}",
       "не JSON, строка 1, столбец 12: после \\u должны идти четыре шестнадцатеричные цифры"},
      // The parser names no place for a number beyond a double's range.
      {"number beyond a double", "{\"format\": 1e999}", "не JSON, число «1e999» вне диапазона"},
      {"negative number beyond a double", "[-1e400]", "не JSON, число «-1e400» вне диапазона"},
  };
  Started s;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto parsed = parseConfiguration(row.text, s.form);
    ASSERT_TRUE(std::holds_alternative<ConfigFault>(parsed));
    EXPECT_EQ(describe(std::get<ConfigFault>(parsed)), row.says);
  }
}

// A decimal comma in a field's text is read as the fields take it, so the configuration holds the
// point and equals the form once applied; the peak time keeps whole numbers only.
TEST(ConfigFormat, DecimalCommasAreReadAsPoints) {
  Started s;
  std::string text = withLine("uinField3", "\"uinField3\": \"1,6\"");
  text = withLineIn(text, "vrefField", "\"vrefField\": \"4,096\"");
  const auto parsed = parseConfiguration(text, s.form);
  ASSERT_TRUE(std::holds_alternative<Configuration>(parsed));
  const Configuration& config = std::get<Configuration>(parsed);
  EXPECT_EQ(config.texts[2], "1.6");
  EXPECT_EQ(config.texts[14], "4.096");
  applyConfiguration(s.form, config);
  EXPECT_EQ(captureConfiguration(s.form), config);

  const auto peak =
      parseConfiguration(withLine("peakTimeField", "\"peakTimeField\": \"5,0\""), s.form);
  ASSERT_TRUE(std::holds_alternative<ConfigFault>(peak));
  EXPECT_EQ(describe(std::get<ConfigFault>(peak)),
            "поле peakTimeField: «5,0»: текст, который поле не принимает");
}

TEST(ConfigFormat, WholeNumbersInAnyJsonFormAreAccepted) {
  Started s;
  for (const char* version : {"1", "1.0", "1e0", "10e-1"}) {
    SCOPED_TRACE(version);
    const auto parsed =
        parseConfiguration(withLine("version", std::string("\"version\": ") + version), s.form);
    EXPECT_TRUE(std::holds_alternative<Configuration>(parsed));
  }
}

// The tolerances go through a file unchanged, and a file from before them opens with the defaults.
TEST(ConfigFormat, TolerancesAcrossVersions) {
  Started s;
  Configuration config = captureConfiguration(s.form);
  config.tolerances.values = {0.1, 2.5, 0.25, 47};
  const auto back = parseConfiguration(formatConfiguration(config), s.form);
  ASSERT_TRUE(std::holds_alternative<Configuration>(back));
  EXPECT_EQ(std::get<Configuration>(back), config);

  // As version 1 wrote it: no tolerance keys, the Vref field last.
  std::string older = withLine("version", "\"version\": 1");
  for (const char* key : {"adcError", "maxSourceKohm", "resistorTolerance", "vrefTolerance"})
    older = withLineIn(older, key, "");
  older.replace(older.find("\"5\",\n}"), 6, "\"5\"\n}");
  const auto opened = parseConfiguration(older, s.form);
  ASSERT_TRUE(std::holds_alternative<Configuration>(opened));
  EXPECT_EQ(std::get<Configuration>(opened).tolerances, ledcalc::design::Settings{});
}

TEST(ConfigFormat, OneLineEscapesOnlyControlCharacters) {
  EXPECT_EQ(oneLine("a\tb\x7F\xD0\x9A\r\n"), "a\\u0009b\\u007f\xD0\x9A\\u000d\\u000a");
}

}  // namespace
