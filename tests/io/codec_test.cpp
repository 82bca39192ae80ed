#include "io/codec.h"

#include <gtest/gtest.h>

#include "elements/cp1251.h"

namespace {

using ledcalc::cp1251;
using namespace ledcalc::io;

TEST(Codec, CyrillicAndSignsRoundTrip) {
  const std::string utf8 = "Калькулятор Ёё №5 €, «кОм»";
  const std::string bytes = cp1251(utf8);
  const QString text = fromCp1251(bytes);
  EXPECT_EQ(text, QString::fromUtf8(utf8.c_str()));
  const Cp1251Text back = toCp1251(text);
  EXPECT_TRUE(back.lossless);
  EXPECT_EQ(back.bytes, bytes);
}

TEST(Codec, EveryAssignedByteRoundTrips) {
  std::string all;
  for (int b = 1; b < 256; ++b)
    if (b != 0x98) all += static_cast<char>(b);  // 0x98 has no character in Windows-1251
  const Cp1251Text back = toCp1251(fromCp1251(all));
  EXPECT_TRUE(back.lossless);
  EXPECT_EQ(back.bytes, all);
}

TEST(Codec, CharactersOutsideTheCodePageAreReported) {
  struct Row {
    const char* name;
    const char* utf8;
  };
  const Row rows[] = {{"check mark", "ok ✓"}, {"Chinese", "电压"}, {"emoji", "x😀"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Cp1251Text out = toCp1251(QString::fromUtf8(row.utf8));
    EXPECT_FALSE(out.lossless);
  }
}

// A lost character leaves one SUB byte in its place, whatever its UTF-16 length; a lone surrogate
// is lost too.
TEST(Codec, LostCharactersLeaveOneSubByteEach) {
  struct Row {
    const char* name;
    QString text;
    std::string bytes;
  };
  const Row rows[] = {
      {"check mark", QString::fromUtf8("ok \u2713"), "ok \x1A"},
      {"emoji between letters", QString::fromUtf8("x\U0001F600y"), "x\x1Ay"},
      {"lone surrogate", QString(QChar(0xD800)) + "z", "\x1Az"},
      {"unassigned byte's code point", QString(QChar(0x98)), "\x1A"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Cp1251Text out = toCp1251(row.text);
    EXPECT_FALSE(out.lossless);
    EXPECT_EQ(out.bytes, row.bytes);
  }
}

// The one table decides for the window as for the core: 0x98 stands for no character.
TEST(Codec, UnassignedByteShowsAsReplacementCharacter) {
  EXPECT_EQ(fromCp1251("a\x98"), QString::fromUtf8("a\uFFFD"));
}

TEST(Codec, LineBreaksBetweenCoreAndWidget) {
  struct Row {
    const char* name;
    QString core;
    QString widget;
  };
  const Row rows[] = {
      {"CR LF", "0\r\n1\r\n2", "0\n1\n2"},
      {"trailing break", "a\r\n", "a\n"},
      {"empty line kept", "a\r\n\r\nb", "a\n\nb"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(crlfToNewlines(row.core), row.widget);
    EXPECT_EQ(newlinesToCrlf(row.widget), row.core);
  }
  // A lone CR is a line end for the core's save as well.
  EXPECT_EQ(crlfToNewlines("a\rb"), QString("a\nb"));
}

}  // namespace
