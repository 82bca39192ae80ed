// Look-ups over the catalogue: by key for the page's markup, in Windows-1251 for the core; the
// language the user reads now.
#include "text/texts.h"

#include <algorithm>
#include <string>

#include "elements/cp1251.h"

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

std::string cp1251Of(Text id) {
  return cp1251(utf8(id));
}

std::optional<Text> textOfKey(std::string_view key) {
  const auto* row =
      std::find_if(kTexts.begin(), kTexts.end(), [key](const TextRow& r) { return r.key == key; });
  if (row == kTexts.end()) return std::nullopt;
  return row->id;
}

}  // namespace ledcalc::text
