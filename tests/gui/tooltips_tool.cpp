// Developer and test tool: prints, as JSON on stdout, the tooltip each control of the window shows
// when the mouse rests on it, asked of the real widgets on the offscreen platform after the first
// calculation and the given edits:
//   ledcalc_tooltips [--panel] [CONTROL=TEXT]...
//   {"uinField1": "Порог светодиода 1, В", "codeField1": "Срабатывает при …", ...}
// Each CONTROL=TEXT is typed into that field as one edit, in order; --panel shows the tolerance
// panel first. Controls without a tooltip are left out. The browser page test compares its
// tooltips with this.
#include <QApplication>
#include <QHelpEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <string>

#include "gui/client_area.h"
#include "io/codec.h"
#include "tool_frame.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ledcalc::testing::ToolFrame frame;
  if (!frame.valid()) return 1;
  ledcalc::shell::MainForm& form = frame.form;
  ledcalc::gui::AppWindow& window = *frame.window;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--panel") {
      if (!window.action(ledcalc::front::Command::TolerancePanel)->isChecked()) window.action(ledcalc::front::Command::TolerancePanel)->trigger();
      continue;
    }
    const auto eq = arg.find('=');
    auto* field = eq == std::string::npos
                      ? nullptr
                      : dynamic_cast<ledcalc::shell::FieldControl*>(form.find(arg.substr(0, eq)));
    if (field == nullptr) {
      std::fprintf(stderr, "not a field edit: %s\n", arg.c_str());
      return 2;
    }
    const std::string text =
        ledcalc::io::toCp1251(QString::fromStdString(arg.substr(eq + 1))).bytes;
    field->edit(text, static_cast<int>(text.size()));
  }
  QApplication::processEvents();
  QJsonObject tips;
  for (const ledcalc::shell::Control* control : form.controls()) {
    QWidget* view = window.client().view(control->name());
    if (view == nullptr) {
      std::fprintf(stderr, "no view for control %s\n", control->name().c_str());
      return 1;
    }
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), view->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(view, &help);
    if (!view->toolTip().isEmpty()) tips.insert(view->objectName(), view->toolTip());
  }
  const QByteArray json = QJsonDocument(tips).toJson(QJsonDocument::Indented);
  return std::fwrite(json.constData(), 1, json.size(), stdout) == std::size_t(json.size()) ? 0 : 1;
}
