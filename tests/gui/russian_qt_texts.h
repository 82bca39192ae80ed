// Qt's own Russian texts for the length of a test, as the program installs them at start.
#pragma once

#include <QCoreApplication>
#include <QTranslator>

#include "gui/app.h"

namespace ledcalc::testing {

class RussianQtTexts {
 public:
  RussianQtTexts() : translator_(gui::installRussianQtTexts(*QCoreApplication::instance())) {}
  RussianQtTexts(const RussianQtTexts&) = delete;
  RussianQtTexts& operator=(const RussianQtTexts&) = delete;
  ~RussianQtTexts() {
    if (translator_ == nullptr) return;
    QCoreApplication::removeTranslator(translator_);
    delete translator_;
  }
  bool loaded() const { return translator_ != nullptr; }

 private:
  QTranslator* translator_;
};

}  // namespace ledcalc::testing
