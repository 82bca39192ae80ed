// Developer and test tool: prints, as JSON on stdout, where the window places each control after
// the first calculation, from the real widgets on the offscreen platform:
//   [{"name": "uinField1", "x": 28, "y": 30, "width": 50, "height": 20, "visible": true}, ...]
// Positions are relative to the client area, in the control table's order. The browser page test
// compares its elements with this. LEDCALC_LANGUAGE=en shows the window in English.
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "gui/client_area.h"
#include "support/recording_platform.h"
#include "tool_language.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ledcalc::testing::useToolLanguage();
  ledcalc::testing::RecordingPlatform platform;
  ledcalc::shell::MainForm form(platform, "www.example.org");
  form.start();
  ledcalc::gui::ClientArea window(form);
  platform.fireTimer();
  QApplication::processEvents();
  QJsonArray controls;
  for (const ledcalc::shell::Control* control : form.controls()) {
    const QWidget* view = window.view(control->name());
    // A control without a view would be a fault of the window, not a control to leave out.
    if (view == nullptr) {
      std::fprintf(stderr, "no view for control %s\n", control->name().c_str());
      return 1;
    }
    const QRect r = view->geometry();
    controls.append(QJsonObject{{"name", view->objectName()},
                                {"x", r.x()},
                                {"y", r.y()},
                                {"width", r.width()},
                                {"height", r.height()},
                                {"visible", view->isVisibleTo(&window)}});
  }
  const QByteArray json = QJsonDocument(controls).toJson(QJsonDocument::Indented);
  return std::fwrite(json.constData(), 1, json.size(), stdout) == std::size_t(json.size()) ? 0 : 1;
}
