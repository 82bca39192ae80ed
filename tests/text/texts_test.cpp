// The catalogue: every id has one row, every key names one text, and the page's markup finds each
// text by its key.
#include "text/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ledcalc::text {
namespace {

TEST(TextCatalogue, EveryKeyIsUniqueAndNamesItsOwnText) {
  std::set<std::string_view> keys;
  for (const TextRow& row : rows()) {
    SCOPED_TRACE(std::string(row.key));
    EXPECT_TRUE(keys.insert(row.key).second) << "a second row with this key";
    EXPECT_FALSE(row.russian.empty());
    ASSERT_EQ(textOfKey(row.key), row.id);
    EXPECT_EQ(utf8(row.id, Language::Russian), row.russian);
  }
}

// Every text exists in both languages, with the same places to fill and, for a menu's text, one
// access letter in each.
TEST(TextCatalogue, EveryTextHasItsEnglishWithTheSamePlaces) {
  const std::regex place(R"re(%[1-9])re");
  auto places = [&](std::string_view text) {
    std::multiset<std::string> found;
    const std::string s(text);
    for (auto m = std::sregex_iterator(s.begin(), s.end(), place); m != std::sregex_iterator(); ++m)
      found.insert(m->str());
    return found;
  };
  for (const TextRow& row : rows()) {
    SCOPED_TRACE(std::string(row.key));
    EXPECT_FALSE(row.english.empty());
    EXPECT_EQ(places(row.english), places(row.russian));
    EXPECT_EQ(std::count(row.english.begin(), row.english.end(), '&'),
              std::count(row.russian.begin(), row.russian.end(), '&'));
  }
}

// text::fill is the one way a text is filled: a place of another engine ("{n}") would reach the
// user as it is.
TEST(TextCatalogue, NoTextHoldsAPlaceFillNeverFills) {
  const std::regex foreign(R"re(\{[A-Za-z0-9]+\})re");
  for (const TextRow& row : rows()) {
    SCOPED_TRACE(std::string(row.key));
    for (const std::string_view words : {row.russian, row.english})
      EXPECT_FALSE(std::regex_search(std::string(words), foreign)) << words;
  }
}

TEST(TextCatalogue, TheLanguageChosenIsTheOneEveryTextComesIn) {
  EXPECT_EQ(language(), Language::Russian) << "ledcalc's own language until one is chosen";
  setLanguage(Language::English);
  EXPECT_EQ(utf8(Text::ButtonCancel), "Cancel");
  setLanguage(Language::Russian);
  EXPECT_EQ(utf8(Text::ButtonCancel), "Отмена");
}

TEST(TextCatalogue, AKeyItDoesNotHoldNamesNothing) {
  for (const char* key : {"", "fill", "fill.title.", "FILL.TITLE", " fill.title"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(textOfKey(key), std::nullopt);
  }
}

// The page names its words by key: in the markup (data-text="fill.title") and in its script
// (texts['comparison.differs']). A key the catalogue does not hold would show an empty control.
TEST(TextCatalogue, EveryKeyThePageNamesIsInIt) {
  const std::filesystem::path web = std::filesystem::path(LEDCALC_SOURCE_DIR) / "src/web";
  // The markup, then every script of the page, whichever of them names a key.
  std::vector<std::pair<std::filesystem::path, std::regex>> sources{
      {web / "shell.html", std::regex(R"re(data-text="([^"]*)")re")}};
  for (const auto& entry : std::filesystem::directory_iterator(web))
    if (entry.path().extension() == ".js")
      sources.emplace_back(entry.path(), std::regex(R"re(texts\['([^']*)'\])re"));
  std::size_t markupKeys = 0, scriptKeys = 0;
  for (const auto& [file, named] : sources) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file);
    ASSERT_TRUE(in) << "cannot read the file";
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::size_t& keys = file.extension() == ".html" ? markupKeys : scriptKeys;
    for (auto m = std::sregex_iterator(all.begin(), all.end(), named); m != std::sregex_iterator();
         ++m, ++keys)
      EXPECT_TRUE(textOfKey((*m)[1].str()).has_value()) << "no text for the key " << (*m)[1];
  }
  // Either pattern finding nothing means the page names its words another way now.
  EXPECT_GT(markupKeys, 0U);
  EXPECT_GT(scriptKeys, 0U);
}

}  // namespace
}  // namespace ledcalc::text
