// The environment's locale variables, or a browser's language tags, in; the language ledcalc
// speaks out: Russian for Russian, Ukrainian, Belarusian and Kazakh readers and where no language
// is named (C, POSIX, unset: ledcalc's own default), English for every other.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "text/texts.h"

namespace ledcalc::text {

// One locale name or language tag ("ru_RU.UTF-8", "de-DE", "en", "C"); nothing where it names
// no language (empty, "C", "C.UTF-8", "POSIX").
std::optional<Language> languageOfName(std::string_view name);

// The locale variables that name a language, in the order they decide.
inline constexpr std::array<const char*, 4> kLocaleVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                                                "LANG"};

// LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG: the first that names a language decides.
// `variable` returns a variable's value or nullptr where it is unset.
Language languageOfEnvironment(const std::function<const char*(const char*)>& variable);

// The browser's preferred tags (navigator.languages), the first that names a language deciding.
Language languageOfTags(std::span<const std::string_view> tags);

// How a front end keeps the user's choice ("ru", "en"); languageOfCode reads it back.
constexpr std::string_view codeOf(Language language) {
  return language == Language::English ? "en" : "ru";
}

// A kept choice read back: only the two codes codeOf writes count. Anything else (a damaged or a
// foreign setting) is no choice, so the locale or the browser decides as on a first start.
constexpr std::optional<Language> languageOfCode(std::string_view code) {
  if (code == codeOf(Language::Russian)) return Language::Russian;
  if (code == codeOf(Language::English)) return Language::English;
  return std::nullopt;
}

}  // namespace ledcalc::text
