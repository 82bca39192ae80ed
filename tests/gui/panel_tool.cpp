// Developer and test tool: prints, as JSON on stdout, what the window's tolerance panel shows,
// read from the real widgets on the offscreen platform after the first calculation and the given
// edits, the panel shown:
//   ledcalc_panel [NAME=TEXT]...
//   {"settings": [{"label", "text", "tip", "refused"}], "headings": [...],
//    "rows": [{"cells": [...], "marked": false}], "lines": [...]}
// A NAME of a tolerance setting (its configuration key, "adcError") is typed into the panel's
// field key by key; any other NAME is a field of the form, its TEXT applied as one edit. The
// browser page test compares its panel with this.
#include <QApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <cstdio>
#include <string>

#include "gui/tolerance_panel.h"
#include "io/codec.h"
#include "tool_frame.h"

namespace {

QLineEdit* settingField(ledcalc::gui::TolerancePanel& panel, const std::string& key) {
  for (const auto& info : ledcalc::design::kSettings)
    if (key == info.key) return panel.settingField(info.setting);
  return nullptr;
}

QJsonObject shown(ledcalc::gui::TolerancePanel& panel) {
  auto* form = qobject_cast<QFormLayout*>(panel.layout()->itemAt(0)->layout());
  QJsonArray settings;
  for (const auto& info : ledcalc::design::kSettings) {
    QLineEdit* field = panel.settingField(info.setting);
    auto* label = qobject_cast<QLabel*>(form->labelForField(field));
    settings.append(QJsonObject{{"label", label ? label->text() : QString()},
                                {"text", field->text()},
                                {"tip", field->toolTip()},
                                {"refused", !field->styleSheet().isEmpty()}});
  }
  QTableWidget* table = panel.table();
  QJsonArray headings;
  for (int col = 0; col < table->columnCount(); ++col)
    headings.append(table->horizontalHeaderItem(col)->text());
  QJsonArray rows;
  for (int row = 0; row < table->rowCount(); ++row) {
    QJsonArray cells;
    for (int col = 0; col < table->columnCount(); ++col)
      cells.append(table->item(row, col)->text());
    rows.append(QJsonObject{{"cells", cells},
                            {"marked", table->item(row, 0)->background().style() != Qt::NoBrush}});
  }
  QJsonArray lines;
  for (int i = 0; i < panel.warnings()->count(); ++i)
    lines.append(panel.warnings()->item(i)->text());
  return QJsonObject{
      {"settings", settings}, {"headings", headings}, {"rows", rows}, {"lines", lines}};
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ledcalc::testing::ToolFrame frame;
  if (!frame.valid()) return 1;
  // Shown, as a user sees it: the panel draws itself again only while visible.
  frame.window->show();
  if (!frame.window->action(ledcalc::front::Command::TolerancePanel)->isChecked())
    frame.window->action(ledcalc::front::Command::TolerancePanel)->trigger();
  ledcalc::gui::TolerancePanel& panel = frame.window->tolerancePanel();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const QString text = QString::fromStdString(arg.substr(eq == std::string::npos ? 0 : eq + 1));
    if (QLineEdit* setting = eq == std::string::npos ? nullptr : settingField(panel, name)) {
      setting->setFocus();
      setting->selectAll();
      QTest::keyClicks(setting, text);
      continue;
    }
    auto* field = eq == std::string::npos
                      ? nullptr
                      : dynamic_cast<ledcalc::shell::FieldControl*>(frame.form.find(name));
    if (field == nullptr) {
      std::fprintf(stderr, "not a field or setting edit: %s\n", arg.c_str());
      return 2;
    }
    const std::string bytes = ledcalc::io::toCp1251(text).bytes;
    field->edit(bytes, static_cast<int>(bytes.size()));
  }
  QApplication::processEvents();
  const QByteArray json = QJsonDocument(shown(panel)).toJson(QJsonDocument::Indented);
  return std::fwrite(json.constData(), 1, json.size(), stdout) == std::size_t(json.size()) ? 0 : 1;
}
