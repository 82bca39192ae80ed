// The program's frame over the started scheme, with fresh settings for each test, and the tooltip
// a widget shows when asked.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QSettings>
#include <memory>

#include "gui/app_window.h"
#include "support/recording_platform.h"

namespace ledcalc::testing {

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test program keeps settings in its own temporary folder; each test starts afresh.
    QSettings(QSettings::UserScope, "ledcalc", "ledcalc").clear();
    form.start();
    window = std::make_unique<gui::AppWindow>(form);
    platform.fireTimer();
  }
  void TearDown() override { window.reset(); }

  RecordingPlatform platform;
  shell::MainForm form{platform, "www.example.org"};
  std::unique_ptr<gui::AppWindow> window;
};

inline QString tipOf(QWidget* w) {
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(w, &help);
  return w->toolTip();
}

}  // namespace ledcalc::testing
