// The catalogue: every id has one row, every key names one text, and the page's markup finds each
// text by its key.
#include "front/texts.h"

#include <gtest/gtest.h>

#include <set>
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

}  // namespace
}  // namespace ledcalc::front
