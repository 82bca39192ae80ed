// The yardstick for start-up: an empty Qt window of the calculator's client size, ended after
// its first paint in the same way.
#include <QApplication>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QuitAfterFirstPaint quit(QStringLiteral("emptyWindow"));
  app.installEventFilter(&quit);
  QWidget window;
  window.setObjectName(QStringLiteral("emptyWindow"));
  window.setFixedSize(589, 711);
  window.show();
  return QApplication::exec();
}
