// The window of a developer and test tool on the offscreen platform, after the first
// calculation: a fresh settings folder keeps the user's own (whether the panel is shown, the
// recent files) out. Made after the QApplication.
#pragma once

#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "gui/app_window.h"
#include "support/recording_platform.h"

namespace ledcalc::testing {

struct ToolFrame {
  ToolFrame() {
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, settings.path());
    form.start();
    window = std::make_unique<gui::AppWindow>(form);
    platform.fireTimer();
  }
  bool valid() const { return settings.isValid(); }

  QTemporaryDir settings;
  RecordingPlatform platform;
  shell::MainForm form{platform, "www.example.org"};
  std::unique_ptr<gui::AppWindow> window;
};

}  // namespace ledcalc::testing
