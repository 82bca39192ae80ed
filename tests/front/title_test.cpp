// The frame's title the window and the page both show: the caption alone, or the open file's
// name with the mark a front end gives while modified.
#include "front/title.h"

#include <gtest/gtest.h>

#include "elements/cp1251.h"

namespace ledcalc::front {
namespace {

TEST(FrameTitle, CaptionAloneOrTheFileNameAndMarkBeforeIt) {
  struct Row {
    const char* name;
    std::string caption;  // Windows-1251, as the form holds it
    std::string file;
    std::string_view mark;
    std::string title;
  };
  const Row rows[] = {
      {"no file", cp1251("Калькулятор  "), "", kModifiedMark, "Калькулятор"},
      {"file unchanged", cp1251("Калькулятор"), "board.ledcalc", "", "board.ledcalc — Калькулятор"},
      {"file modified", cp1251("Калькулятор "), "плата.ledcalc", kModifiedMark,
       "плата.ledcalc* — Калькулятор"},
      {"the window's placeholder", cp1251("Калькулятор"), "board.ledcalc", kQtModifiedPlaceholder,
       "board.ledcalc[*] — Калькулятор"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(frameTitle(row.caption, row.file, row.mark), row.title);
  }
}

}  // namespace
}  // namespace ledcalc::front
