// Locale names and language tags in; Russian or English out, by the first language they name.
#include "text/language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace ledcalc::text {
namespace {

// The readers of these languages read Russian more readily than English.
constexpr std::array<std::string_view, 4> kRussianReaders = {"ru", "uk", "be", "kk"};

}  // namespace

std::optional<Language> languageOfName(std::string_view name) {
  const std::string_view code = name.substr(0, name.find_first_of("_-.@"));
  if (code.empty() || code == "C" || code == "POSIX") return std::nullopt;
  std::string lower(code);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool russian =
      std::find(kRussianReaders.begin(), kRussianReaders.end(), lower) != kRussianReaders.end();
  return russian ? Language::Russian : Language::English;
}

Language languageOfEnvironment(const std::function<const char*(const char*)>& variable) {
  for (const char* name : kLocaleVariables) {
    const char* value = variable(name);
    if (value == nullptr) continue;
    std::string_view text(value);
    // LANGUAGE lists languages by preference, separated by colons.
    if (std::string_view(name) == "LANGUAGE") text = text.substr(0, text.find(':'));
    if (const auto language = languageOfName(text)) return *language;
  }
  return Language::Russian;
}

Language languageOfTags(std::span<const std::string_view> tags) {
  for (const std::string_view tag : tags)
    if (const auto language = languageOfName(tag)) return *language;
  return Language::Russian;
}

}  // namespace ledcalc::text
