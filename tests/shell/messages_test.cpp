// The message tables and the fill that names files in them: every row says something and gets
// every argument it names, and a file's name reaches the text byte for byte.
#include "shell/messages.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

namespace shell = ledcalc::shell;

// "%" and a digit left in a text: a placeholder no argument filled.
bool hasPlaceholder(const std::string& text) {
  return std::regex_search(text, std::regex("%[0-9]"));
}

TEST(MessagesTest, EveryFirmwareWriteOutcomeHasItsTextFilled) {
  for (std::size_t i = 0; i < shell::kFirmwareWriteTexts.size(); ++i) {
    const auto outcome = static_cast<shell::FirmwareWrite>(i);
    SCOPED_TRACE(i);
    const std::string text = shell::firmwareWriteText(outcome, "fw.hex", "why", {1, 2, 3, 4});
    EXPECT_FALSE(ledcalc::text::utf8(shell::kFirmwareWriteTexts[i]).empty());
    EXPECT_NE(text.find("fw.hex"), std::string::npos);
    EXPECT_FALSE(hasPlaceholder(text)) << text;
  }
}

TEST(MessagesTest, EveryMessageHasItsTextFilled) {
  for (std::size_t i = 0; i < shell::kMessageTexts.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string text =
        shell::messageText(static_cast<shell::Message>(i), {"first", "second"});
    EXPECT_FALSE(ledcalc::text::utf8(shell::kMessageTexts[i]).empty());
    EXPECT_FALSE(hasPlaceholder(text)) << text;
  }
}

TEST(MessagesTest, FillReplacesEachPlaceholderOnce) {
  struct Case {
    const char* name;
    std::string_view pattern;
    std::initializer_list<std::string_view> args;
    std::string_view expected;
  };
  const Case cases[] = {
      {"in any order", "%2 (%1)", {"a", "b"}, "b (a)"},
      {"a placeholder in a name stays",
       "Файл %1: %2 из %3",
       {"a%2%3.hex", "5", "64"},
       "Файл a%2%3.hex: 5 из 64"},
      {"one without its argument stays", "%1 и %2", {"a"}, "a и %2"},
      {"a lone percent and %0 stay", "100% %0 %", {"a"}, "100% %0 %"},
      {"UTF-8 around it untouched", "«%1»", {"имя"}, "«имя»"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shell::fill(c.pattern, c.args), c.expected);
  }
}

TEST(MessagesTest, PatchedNamesTheFileAsGivenBeforeTheCounts) {
  const std::string text =
      shell::firmwareWriteText(shell::FirmwareWrite::Patched, "C:\\a%3.hex", {}, {4, 0, 1, 12});
  EXPECT_EQ(text,
            "Конфигурация записана в файл прошивки C:\\a%3.hex.\n"
            "Записей заменено: 4, разделено: 0, добавлено: 1.\nИзменено байт: 12 из 64.");
}

}  // namespace
