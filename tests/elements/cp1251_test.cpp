// Windows-1251 conversion of the program's own texts and of texts crossing the window boundary.
#include "elements/cp1251.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ledcalc {
namespace {

struct Cp1251Row {
  const char* name;
  const char* utf8;
  std::optional<std::string> bytes;  // tryCp1251
  std::string lenient;               // cp1251
};

class Cp1251 : public ::testing::TestWithParam<Cp1251Row> {};

TEST_P(Cp1251, Converts) {
  const Cp1251Row& r = GetParam();
  EXPECT_EQ(tryCp1251(r.utf8), r.bytes);
  EXPECT_EQ(cp1251(r.utf8), r.lenient);
}

INSTANTIATE_TEST_SUITE_P(
    Cp1251Text, Cp1251,
    ::testing::Values(Cp1251Row{"Ascii", "Vref 5", std::string("Vref 5"), "Vref 5"},
                      Cp1251Row{"Cyrillic", "\xD0\x9A\xD0\xBE\xD0\xB4 \xD1\x91",
                                std::string("\xCA\xEE\xE4 \xB8"), "\xCA\xEE\xE4 \xB8"},
                      Cp1251Row{"EuroSign", "\xE2\x82\xAC", std::string("\x88"), "\x88"},
                      // A character with no byte spoils only itself in the lenient form.
                      Cp1251Row{"UnmappableAmongCyrillic", "\xD0\x9A\xE2\x9C\x93\xD0\xBE",
                                std::nullopt, "\xCA?\xEE"},
                      Cp1251Row{"FourByteCharacter", "a\xF0\x9F\x98\x80z", std::nullopt, "a?z"},
                      Cp1251Row{"TruncatedSequence", "a\xD0", std::nullopt, "a?"},
                      Cp1251Row{"StrayContinuation", "\x80z", std::nullopt, "?z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp1251RoundTrip, EveryAssignedByteComesBack) {
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;  // unassigned
    SCOPED_TRACE(b);
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(tryCp1251(utf8FromCp1251(byte)), byte);
  }
  EXPECT_EQ(utf8FromCp1251("\x98"), "\xEF\xBF\xBD");
}

// Strict UTF-8, as file names and configuration files are checked: the shortest form only, no
// surrogates, nothing past U+10FFFF.
TEST(Utf8Check, TakesOnlyWellFormedSequences) {
  struct Row {
    const char* name;
    std::string bytes;
    std::size_t length;  // of the first sequence, 0 when malformed
  };
  const Row rows[] = {
      {"ascii", "a", 1},
      {"two bytes", "\xD0\x9A", 2},
      {"three bytes", "\xE2\x82\xAC", 3},
      {"four bytes", "\xF0\x9F\x98\x80", 4},
      {"highest code point", "\xF4\x8F\xBF\xBF", 4},
      {"overlong slash", "\xC0\xAF", 0},
      {"overlong three-byte", "\xE0\x80\xAF", 0},
      {"surrogate", "\xED\xA0\x80", 0},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"truncated", "\xE2\x82", 0},
      {"stray continuation", "\x80", 0},
      {"empty", "", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(utf8SequenceLength(row.bytes), row.length);
    if (!row.bytes.empty()) EXPECT_EQ(isUtf8(row.bytes + "z"), row.length != 0);
  }
  EXPECT_TRUE(isUtf8(""));
}

TEST(Cp1251RoundTrip, OneCharacterAtATime) {
  EXPECT_EQ(cp1251Byte(U'\u0401'), '\xA8');  // Ё
  EXPECT_EQ(cp1251Byte(U'\u0098'), std::nullopt);
  EXPECT_EQ(cp1251Byte(0x110000), std::nullopt);
}

}  // namespace
}  // namespace ledcalc
