// The commands the core carries out whole, through what a front end lends them: the HEX lines to
// the clipboard as the form shows them, the version box through the form's platform; any other
// command is left to the front ends.
#include "front/actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/cp1251.h"
#include "front/about.h"
#include "support/started_form.h"

namespace ledcalc::front {
namespace {

struct LentHost final : CommandHost {
  explicit LentHost(shell::MainForm& f) : lent(f) {}
  shell::MainForm& form() override { return lent; }
  void copyLines(const std::vector<std::string>& lines) override { copied.push_back(lines); }
  std::string toolkitLine() override { return "Qt 6.4.2"; }
  shell::MainForm& lent;
  std::vector<std::vector<std::string>> copied;
};

TEST(CoreCommands, TheHexLinesGoToTheClipboardAsTheFormShowsThem) {
  testing::StartedForm started;
  LentHost host(started.form);
  ASSERT_TRUE(carriedInCore(Command::CopyHex));
  run(Command::CopyHex, host);
  ASSERT_EQ(host.copied.size(), 1u);
  std::vector<std::string> shown;
  for (const auto& line : started.form.hexLines().lines()) shown.push_back(utf8FromCp1251(line));
  EXPECT_EQ(host.copied[0], shown);
  EXPECT_EQ(shown.size(), 6u);
  EXPECT_TRUE(started.platform.boxes.empty());
}

TEST(CoreCommands, TheVersionBoxNamesTheFrontEndsToolkit) {
  testing::StartedForm started;
  LentHost host(started.form);
  ASSERT_TRUE(carriedInCore(Command::About));
  run(Command::About, host);
  ASSERT_EQ(started.platform.boxes.size(), 1u);
  EXPECT_EQ(started.platform.boxes[0].caption, aboutCaption());
  EXPECT_EQ(started.platform.boxes[0].text, aboutText("Qt 6.4.2"));
  EXPECT_TRUE(host.copied.empty());
}

// A command with a dialog or a file of a front end's own is not the core's: run leaves it.
TEST(CoreCommands, EveryOtherCommandIsLeftToTheFrontEnds) {
  testing::StartedForm started;
  LentHost host(started.form);
  for (const MenuRow& row : kMenuRows) {
    if (row.kind != RowKind::Item || row.command == Command::CopyHex ||
        row.command == Command::About)
      continue;
    SCOPED_TRACE(std::string(row.id));
    EXPECT_FALSE(carriedInCore(row.command));
    run(row.command, host);
  }
  EXPECT_TRUE(host.copied.empty());
  EXPECT_TRUE(started.platform.boxes.empty());
}

}  // namespace
}  // namespace ledcalc::front
