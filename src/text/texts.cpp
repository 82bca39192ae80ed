// Look-ups over the catalogue: by key for the page's markup, in Windows-1251 for the core; the
// language the user reads now.
#include "text/texts.h"

#include <algorithm>
#include <string>

namespace ledcalc::text {

namespace {
Language current = Language::Russian;
}  // namespace

Language language() {
  return current;
}

void setLanguage(Language language) {
  current = language;
}

// std::format is missing from both the host's library and the page's, so placeholders are Qt's.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const auto n = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && n < args.size()) {
      out += *(args.begin() + n);
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::optional<Text> textOfKey(std::string_view key) {
  const auto* row =
      std::find_if(kTexts.begin(), kTexts.end(), [key](const TextRow& r) { return r.key == key; });
  if (row == kTexts.end()) return std::nullopt;
  return row->id;
}

}  // namespace ledcalc::text
