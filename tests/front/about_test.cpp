// The version box the window and the page show: name and version, the toolkit line when a front
// end has one, then the scheme's info text.
#include "front/about.h"

#include <gtest/gtest.h>

#include "elements/cp1251.h"
#include "shell/entry.h"

namespace ledcalc::front {
namespace {

TEST(AboutBox, NamesTheVersionThenTheToolkitThenTheInfoText) {
  struct Row {
    const char* name;
    std::string_view toolkit;
    std::string head;
  };
  const Row rows[] = {
      {"window", "Qt 6.4.2", "ledcalc " LEDCALC_VERSION "\nQt 6.4.2\n\n"},
      {"page", "", "ledcalc " LEDCALC_VERSION "\n\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(aboutText(row.toolkit), row.head + shell::infoText());
  }
  EXPECT_EQ(aboutCaption(), cp1251("О программе"));
}

}  // namespace
}  // namespace ledcalc::front
