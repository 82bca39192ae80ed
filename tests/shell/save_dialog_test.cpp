/*
 * Checks that running the save dialog element asks the platform for a file name and passes the
 * answer on: a path goes to one event, a cancel to the other. The answers are scripted in advance
 * and used up in order, and the platform keeps each request for inspection.
 */
#include "shell/save_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "elements/cp1251.h"
#include "support/recording_platform.h"

namespace {

using ledcalc::Runtime;
using ledcalc::SaveDialogRequest;
using ledcalc::Value;
using ledcalc::WorkPoint;
using ledcalc::shell::SaveDialogElement;
using ledcalc::testing::RecordingPlatform;

class SaveDialogTest : public ::testing::Test {
 protected:
  SaveDialogTest() {
    rt.setLive(true);
    chosen.fn = [this](Value& v) { log.push_back(v); };
    // The prefix tells a cancel from a path in the shared log, and shows that the cancel carries
    // no text.
    cancelled.fn = [this](Value& v) { log.push_back(Value::text("cancelled:" + v.toText())); };
    ledcalc::link(rt, dialog.onChosen, chosen);
    ledcalc::link(rt, dialog.onCancelled, cancelled);
  }
  void execute() {
    Value none;
    dialog.execute.fn(none);
  }
  RecordingPlatform platform;
  Runtime rt{platform};
  SaveDialogElement dialog{
      rt,
      {ledcalc::cp1251("Сохранение конфигурации"), "All|*.*", ".", "Config_EEPROM_Kestrano.txt"}};
  WorkPoint chosen, cancelled;
  std::vector<Value> log;
};

TEST_F(SaveDialogTest, OkFiresThePathAndCancelFiresNone) {
  platform.dialogAnswers = {"/home/u/a.txt", std::nullopt, "/home/u/b.txt"};
  execute();
  execute();
  execute();
  const std::vector<Value> expected = {Value::text("/home/u/a.txt"), Value::text("cancelled:"),
                                       Value::text("/home/u/b.txt")};
  EXPECT_EQ(log, expected);
}

// The first answer names another file and folder, so a dialog that remembered it would fail on the
// second request.
TEST_F(SaveDialogTest, EveryOpeningAsksWithTheDefaultName) {
  platform.dialogAnswers = {"/elsewhere/other.txt", std::nullopt};
  execute();
  execute();
  ASSERT_EQ(platform.dialogs.size(), 2u);
  for (const SaveDialogRequest& r : platform.dialogs) {
    EXPECT_EQ(r.title, ledcalc::cp1251("Сохранение конфигурации"));
    EXPECT_EQ(r.filter, "All|*.*");
    EXPECT_EQ(r.initialDir, ".");
    EXPECT_EQ(r.fileName, "Config_EEPROM_Kestrano.txt");
  }
}

}  // namespace
