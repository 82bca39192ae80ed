// The catalogue: every id has one row, every key names one text, and the page's markup finds each
// text by its key.
#include "front/texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace ledcalc::front {
namespace {

TEST(TextCatalogue, EveryKeyIsUniqueAndNamesItsOwnText) {
  std::set<std::string_view> keys;
  for (const TextRow& row : kTexts) {
    SCOPED_TRACE(std::string(row.key));
    EXPECT_TRUE(keys.insert(row.key).second) << "a second row with this key";
    EXPECT_FALSE(row.russian.empty());
    ASSERT_EQ(textOfKey(row.key), row.id);
    EXPECT_EQ(utf8(row.id), row.russian);
  }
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
  struct Source {
    const char* file;
    const char* pattern;
  };
  constexpr Source kSources[] = {
      {"src/web/shell.html", R"re(data-text="([^"]*)")re"},
      {"src/web/page_boxes.js", R"re(texts\['([^']*)'\])re"},
      {"src/web/page_files.js", R"re(texts\['([^']*)'\])re"},
  };
  for (const Source& source : kSources) {
    SCOPED_TRACE(source.file);
    std::ifstream in(std::string(LEDCALC_SOURCE_DIR) + "/" + source.file);
    ASSERT_TRUE(in) << "cannot read the file";
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const std::regex named(source.pattern);
    std::size_t keys = 0;
    for (auto m = std::sregex_iterator(all.begin(), all.end(), named); m != std::sregex_iterator();
         ++m, ++keys)
      EXPECT_TRUE(textOfKey((*m)[1].str()).has_value()) << "no text for the key " << (*m)[1];
    EXPECT_GT(keys, 0U) << "the pattern finds no key: the page names its words another way";
  }
}

}  // namespace
}  // namespace ledcalc::front
