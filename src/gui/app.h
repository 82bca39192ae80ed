// A whole run of the calculator on a running QApplication: the entry's choice, the window and
// its event loop, returning the exit status; the language it starts in and Qt's texts in it.
#pragma once

#include <QCoreApplication>
#include <QTranslator>
#include <string>
#include <vector>

#include "gui/qt_platform.h"
#include "text/texts.h"

namespace ledcalc::gui {

// Qt's own texts (save dialog, questions, context menus) in Russian whatever the system's
// language, since the whole window is Russian. The translator is owned by app; nullptr when Qt's
// Russian translation is not installed (the texts then stay English).
QTranslator* installRussianQtTexts(QCoreApplication& app);

// Qt's own texts in language: Qt's Russian translation for Russian, none (Qt's English) for
// English. Replaces what the last call installed.
void setQtTexts(text::Language language);

// The language to start in: the one the user chose last, else the system's (the locale
// variables), set for the catalogue and Qt's own texts. Before the form is made, so every
// control takes its caption in it.
void startInChosenLanguage();

int runCalculator(const std::vector<std::string>& args, QtPlatform& platform,
                  std::string webAddress);

}  // namespace ledcalc::gui
