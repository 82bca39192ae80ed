// The language switch on the real widgets: every text the window shows follows the choice at once
// (client area, title, menus, panel, Qt's own texts), the labels fit the client area in English,
// Russian comes back byte for byte and in the same places, and the choice is remembered.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <vector>

#include "frame_fixture.h"
#include "front/tolerance_panel.h"
#include "front/tooltips.h"
#include "gui/app.h"
#include "io/codec.h"
#include "text/texts.h"

namespace ledcalc::testing {
namespace {

using front::Command;
using text::Language;

// Everything the window shows as text, with where the client area's controls stand.
QStringList shownTexts(gui::AppWindow& window) {
  QStringList texts{window.windowTitle()};
  for (QAction* menu : window.menuBar()->actions()) {
    texts << menu->text();
    for (QAction* item : menu->menu()->actions()) texts << item->text();
  }
  for (QWidget* w : window.client().findChildren<QWidget*>()) {
    const QRect r = w->geometry();
    const QString place =
        QStringLiteral(" @%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text() + place;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text() + place;
  }
  QTableWidget* table = window.tolerancePanel().table();
  for (int col = 0; col < table->columnCount(); ++col)
    texts << table->horizontalHeaderItem(col)->text();
  return texts;
}

// The panel's labels of the settings.
QStringList settingLabels(gui::AppWindow& window) {
  QStringList texts;
  for (QLabel* label : window.tolerancePanel().findChildren<QLabel*>()) texts << label->text();
  return texts;
}

// The fixed tooltips the client area's controls carry and the panel's labels, each as the core
// words it now.
void expectWordsOfTheCore(gui::AppWindow& window, shell::MainForm& form) {
  QStringList labels;
  for (const front::PanelSetting& setting : front::panelView(form).settings)
    labels << io::fromCp1251(setting.label);
  EXPECT_EQ(settingLabels(window), labels);
  for (const shell::Control* control : form.controls()) {
    const std::string tip = front::fixedTip(control->name());
    if (tip.empty()) continue;
    EXPECT_EQ(window.client().view(control->name())->toolTip(), io::fromCp1251(tip))
        << control->name();
  }
}

class LanguageSwitch : public Frame {
 protected:
  void TearDown() override {
    Frame::TearDown();
    // The next test starts as every test does: Russian, and none of Qt's translations installed.
    text::setLanguage(Language::Russian);
    gui::setQtTexts(Language::English);
  }
  QString textOf(const char* name) const {
    QWidget* w = window->client().view(name);
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    return qobject_cast<QAbstractButton*>(w)->text();
  }
  void choose(Command command) { window->action(command)->trigger(); }
};

TEST_F(LanguageSwitch, EveryVisibleTextFollowsAndRussianComesBackByteForByte) {
  window->action(ledcalc::front::Command::TolerancePanel)->trigger();
  const QStringList russian = shownTexts(*window);
  const QStringList russianLabels = settingLabels(*window);

  choose(Command::English);
  struct Row {
    const char* name;
    const char* russian;
    const char* english;
  };
  const Row controls[] = {
      {"uinLabel", "Uвх, Вольт", "Uin, V"},
      {"kOhmLabelLower", "кОм", "kOhm"},
      {"kOhmLabelUpper", "кОм", "kOhm"},
      {"uadcLabel", "Uadc, Вольт", "Uadc, V"},
      {"codeLabel", "Код EEPROM", "EEPROM code"},
      {"vrefLabel", "Vref,В", "Vref,V"},
      {"filterLabel", "RC-фильтр", "RC filter"},
      {"peakTimeLabel", "Время свечения/убывания пикового индикатора",
       "Hold/decay time of the peak indicator"},
      {"msLabel", "мсек", "ms"},
      {"dumpLineLabel", "Код EEPROM", "EEPROM code"},
      {"sourceLabel", "Исходный код для компилятора Proton", "Source code for the Proton compiler"},
      {"saveHexButton", "Сохранить HEX код для файла прошивки",
       "Save HEX code for the firmware file"},
      {"saveSourceButton", "Сохранить исходный код для компилятора",
       "Save source code for the compiler"},
      {"ledLabel12", "12", "12"},
  };
  for (const Row& row : controls) EXPECT_EQ(textOf(row.name), QString(row.english)) << row.name;
  EXPECT_EQ(window->windowTitle(), "Calculator for the universal indicator www.example.org");
  QStringList titles;
  for (QAction* menu : window->menuBar()->actions()) titles << menu->text();
  EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&View", "&Help"}));
  EXPECT_EQ(window->action(ledcalc::front::Command::SaveHex)->text(), "Save HEX code for the &firmware file…");
  EXPECT_EQ(window->action(ledcalc::front::Command::TolerancePanel)->text(), "&Tolerances and warnings");
  EXPECT_EQ(window->tolerancePanel().table()->horizontalHeaderItem(0)->text(),
            QString::fromUtf8(text::utf8(text::Text::PanelLedColumn, Language::English)));
  EXPECT_TRUE(window->action(Command::English)->isChecked());
  EXPECT_FALSE(window->action(Command::Russian)->isChecked());
  // Nothing of the Russian words is left anywhere but in the item that chooses Russian.
  expectWordsOfTheCore(*window, form);
  for (const QString& shown : shownTexts(*window)) {
    if (shown == "&Русский") continue;
    EXPECT_FALSE(shown.contains(QRegularExpression("[а-яА-Я]"))) << shown.toStdString();
  }

  choose(Command::Russian);
  for (const Row& row : controls) EXPECT_EQ(textOf(row.name), QString(row.russian)) << row.name;
  EXPECT_EQ(shownTexts(*window), russian);
  EXPECT_EQ(settingLabels(*window), russianLabels);
  expectWordsOfTheCore(*window, form);
  EXPECT_TRUE(window->action(Command::Russian)->isChecked());
}

// Each label is as wide as its text, as when it was made, and in English too every label lies
// inside the client area and clear of every field, list, button and other label.
TEST_F(LanguageSwitch, EnglishLabelsFitTheClientArea) {
  choose(Command::English);
  const QRect client(QPoint(0, 0), window->client().size());
  EXPECT_EQ(client.size(), QSize(589, 711));
  std::vector<QWidget*> solid;
  for (QWidget* w : window->client().findChildren<QWidget*>())
    if (w->parentWidget() == &window->client() && w->isVisible() &&
        !w->objectName().endsWith("Frame") && w->objectName() != "skinPicture")
      solid.push_back(w);
  for (QLabel* label : window->client().findChildren<QLabel*>()) {
    if (label->parentWidget() != &window->client() || label->objectName() == "skinPicture")
      continue;
    SCOPED_TRACE(label->objectName().toStdString());
    const QFontMetrics metrics(label->font());
    EXPECT_EQ(label->width(), metrics.horizontalAdvance(label->text()) + 1);
    EXPECT_TRUE(client.contains(label->geometry()));
    for (QWidget* other : solid) {
      if (other == label) continue;
      EXPECT_FALSE(label->geometry().intersects(other->geometry()))
          << other->objectName().toStdString();
    }
  }
  for (const char* name : {"saveHexButton", "saveSourceButton"}) {
    auto* button = qobject_cast<QPushButton*>(window->client().view(name));
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8) << name;
  }
}

// The choice outlives the window, and Qt's own dialogs speak it.
TEST_F(LanguageSwitch, TheChoiceIsRememberedAndQtFollows) {
  EXPECT_EQ(gui::rememberedLanguage(), std::nullopt);
  choose(Command::English);
  EXPECT_EQ(gui::rememberedLanguage(), Language::English);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
  choose(Command::Russian);
  EXPECT_EQ(gui::rememberedLanguage(), Language::Russian);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Отмена");
  // A setting that is neither code is no choice: the locale decides, as on a first start.
  for (const char* foreign : {"de", "RU", "ru_RU", ""}) {
    QSettings(QSettings::UserScope, "ledcalc", "ledcalc").setValue("language", foreign);
    EXPECT_EQ(gui::rememberedLanguage(), std::nullopt) << foreign;
  }
  choose(Command::Russian);
  // Choosing the language in force again keeps its mark.
  choose(Command::Russian);
  EXPECT_TRUE(window->action(Command::Russian)->isChecked());
  EXPECT_EQ(text::language(), Language::Russian);
}

}  // namespace
}  // namespace ledcalc::testing
