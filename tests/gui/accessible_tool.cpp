// Test tool: prints, as JSON on stdout, what a screen reader reads from the window's real widgets
// on the offscreen platform and where Tab goes, for the browser page test to compare with:
//   {"controls": [{"name": "uinField1", "accessibleName": "Порог, светодиод 1, В",
//                  "readOnly": false}, ...], "tabOrder": ["uinField1", ...]}
// Only the controls the core gives a role (no labels, frames or the picture); a combo's name is
// the one set on it, which Qt on Unix hands on through a relation.
#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>
#include <cstdio>

#include "front/accessible.h"
#include "gui/client_area.h"
#include "tool_frame.h"
#include "tool_language.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ledcalc::testing::useToolLanguage();
  ledcalc::testing::ToolFrame frame;
  if (!frame.valid()) return 1;
  QApplication::processEvents();
  ledcalc::gui::ClientArea& window = frame.window->client();
  QJsonArray controls;
  for (const ledcalc::shell::Control* control : frame.form.controls()) {
    if (ledcalc::front::accessibleOf(control->name()).role == ledcalc::front::Role::None) continue;
    QWidget* view = window.view(control->name());
    if (view == nullptr) return 1;
    QAccessibleInterface* said = QAccessible::queryAccessibleInterface(view);
    if (said == nullptr) return 1;
    const bool combo = said->role() == QAccessible::ComboBox;
    controls.append(QJsonObject{
        {"name", view->objectName()},
        {"accessibleName", combo ? view->accessibleName() : said->text(QAccessible::Name)},
        {"readOnly", bool(said->state().readOnly)}});
  }
  // The focus chain from the first stop round to it again, the client area's stops only.
  QJsonArray order;
  QWidget* first = window.view("uinField1");
  QWidget* w = first;
  do {
    if ((w->focusPolicy() & Qt::TabFocus) && w->parentWidget() == &window)
      order.append(w->objectName());
    w = w->nextInFocusChain();
  } while (w != first);
  const QByteArray json = QJsonDocument(QJsonObject{{"controls", controls}, {"tabOrder", order}})
                              .toJson(QJsonDocument::Indented);
  return std::fwrite(json.constData(), 1, json.size(), stdout) == std::size_t(json.size()) ? 0 : 1;
}
