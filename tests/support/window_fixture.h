// The real main scheme over a scripted platform with a window of type Window, working in a
// temporary folder: the save and open dialogs start in the process's current folder, so that is
// where the test's files go.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "shell/main_form.h"
#include "support/scripted_platform.h"

namespace ledcalc::testing {

template <class Window>
class WindowInTempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    startDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    form = std::make_unique<shell::MainForm>(platform, "www.example.org");
    form->start();
    window = std::make_unique<Window>(*form);
    platform.setMainWindow(window.get());
  }
  void TearDown() override {
    platform.setMainWindow(nullptr);
    window.reset();
    form.reset();
    QDir::setCurrent(startDir);
  }

  QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

  QTemporaryDir dir;
  QString startDir;
  ScriptedPlatform platform;
  std::unique_ptr<shell::MainForm> form;
  std::unique_ptr<Window> window;
};

}  // namespace ledcalc::testing
