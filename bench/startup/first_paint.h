// Ends the event loop once a widget has been painted for the first time, so that a start-up can
// be timed as a whole process from exec to the first picture on screen.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

class QuitAfterFirstPaint : public QObject {
 public:
  // Watches the top-level widget whose object name is given (an empty name: any top level).
  explicit QuitAfterFirstPaint(QString objectName) : name_(std::move(objectName)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint && !quitting_) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w != nullptr && w->isWindow() && (name_.isEmpty() || w->objectName() == name_)) {
        quitting_ = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  QString name_;
  bool quitting_ = false;
};
