// The language chosen from the environment's locale variables and from a browser's tags.
#include "text/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ledcalc::text {
namespace {

// Table-driven tests compare the Language picked from a set of names with the one expected.
// Variables are tried in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, and an empty or C value
// passes on to the next; tags are tried in list order. The tables expect Russian for ru, uk, be
// and kk and when nothing names a language, and English for the other languages listed.
constexpr Language Ru = Language::Russian;
constexpr Language En = Language::English;

struct EnvironmentCase {
  const char* name;
  std::map<std::string, std::string> variables;
  Language expected;
};

// Where a row sets two variables, they point to different answers, so the result shows which one
// decided. With LC_ALL=C and LANG=de_DE.UTF-8, C names no language, LANG is read next and gives
// English.
const EnvironmentCase kEnvironments[] = {
    {"nothing set", {}, Ru},
    {"C", {{"LANG", "C"}}, Ru},
    {"C.UTF-8", {{"LANG", "C.UTF-8"}}, Ru},
    {"POSIX", {{"LC_ALL", "POSIX"}}, Ru},
    {"empty LANG", {{"LANG", ""}}, Ru},
    {"Russian", {{"LANG", "ru_RU.UTF-8"}}, Ru},
    {"Ukrainian", {{"LANG", "uk_UA.UTF-8"}}, Ru},
    {"Belarusian", {{"LANG", "be_BY.UTF-8"}}, Ru},
    {"Kazakh", {{"LANG", "kk_KZ.UTF-8"}}, Ru},
    {"English", {{"LANG", "en_US.UTF-8"}}, En},
    {"German", {{"LANG", "de_DE.UTF-8"}}, En},
    {"a modifier", {{"LANG", "de_DE@euro"}}, En},
    {"LANGUAGE before LC_ALL", {{"LANGUAGE", "ru:en"}, {"LC_ALL", "en_US.UTF-8"}}, Ru},
    {"LANGUAGE's first entry", {{"LANGUAGE", "de:ru"}}, En},
    {"LC_ALL before LC_MESSAGES", {{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "ru_RU"}}, En},
    {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Ru},
    {"C LC_ALL passes on to LANG", {{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, En},
    {"an empty LANGUAGE passes on", {{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, En},
};

TEST(LanguageOfEnvironment, TheFirstVariableNamingALanguageDecides) {
  for (const EnvironmentCase& c : kEnvironments) {
    SCOPED_TRACE(c.name);
    // Stands in for getenv: null for an unset variable, "" for one set to nothing. The pointer
    // belongs to the table's own map, so it outlives the call.
    const auto variable = [&](const char* name) -> const char* {
      const auto it = c.variables.find(name);
      return it == c.variables.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(languageOfEnvironment(variable), c.expected);
  }
}

TEST(LanguageOfTags, TheFirstTagNamingALanguageDecides) {
  const struct {
    const char* name;
    std::vector<std::string_view> tags;
    Language expected;
  } cases[] = {
      {"none", {}, Ru},
      {"English", {"en-US", "ru"}, En},
      {"Russian first", {"ru-RU", "en"}, Ru},
      {"Ukrainian", {"uk"}, Ru},
      {"upper case", {"RU"}, Ru},
      {"French", {"fr-FR"}, En},
      {"an empty tag passes on", {"", "kk"}, Ru},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(languageOfTags(c.tags), c.expected);
  }
}

// A kept choice counts only as one of the two codes written for it; anything else is no choice.
TEST(LanguageOfCode, OnlyTheTwoCodesAreAChoice) {
  // Matching is exact, unlike that of tags: "RU" is Russian as a tag but no code here.
  const struct {
    const char* code;
    std::optional<Language> expected;
  } cases[] = {
      {"ru", Ru},
      {"en", En},
      {"", std::nullopt},
      {"de", std::nullopt},
      {"RU", std::nullopt},
      {"ru_RU", std::nullopt},
      {"en\n", std::nullopt},
      {"english", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(languageOfCode(c.code), c.expected);
  }
  // What codeOf writes must read back as the same language.
  for (const Language l : {Ru, En}) EXPECT_EQ(languageOfCode(codeOf(l)), l);
}

}  // namespace
}  // namespace ledcalc::text
