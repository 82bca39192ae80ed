// What a screen reader reads from the real widgets (QAccessible on the offscreen platform): each
// control's name, role and read-only state as the core decides them, the dialogs' and the panel's
// names; the Tab key's walk; and a focus mark on every stop the keyboard reaches.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "front/accessible.h"
#include "gui/app_window.h"
#include "gui/design_dialogs.h"
#include "gui/client_area.h"
#include "gui/tolerance_panel.h"
#include "shell/control_table.h"
#include "support/recording_platform.h"
#include "text/texts.h"

namespace {

using ledcalc::testing::RecordingPlatform;
using namespace ledcalc;
using front::Role;
using text::Language;

QAccessibleInterface* said(QWidget* w) {
  return w != nullptr ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

QString nameOf(QWidget* w) {
  QAccessibleInterface* a = said(w);
  return a != nullptr ? a->text(QAccessible::Name) : QString();
}

// The window made in a language, and Russian again after it.
class Accessible : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    text::setLanguage(GetParam());
    form.start();
    window = std::make_unique<gui::ClientArea>(form);
  }
  void TearDown() override {
    window.reset();
    text::setLanguage(Language::Russian);
  }
  QWidget* view(std::string_view name) const {
    QWidget* w = window->view(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  RecordingPlatform platform;
  shell::MainForm form{platform, "www.example.org"};
  std::unique_ptr<gui::ClientArea> window;
};

QAccessible::Role qtRole(Role role) {
  switch (role) {
    case Role::Field:
    case Role::TextArea:
      return QAccessible::EditableText;
    case Role::ComboBox:
      return QAccessible::ComboBox;
    case Role::Button:
      return QAccessible::Button;
    case Role::Graphic:
      return QAccessible::Graphic;
    case Role::None:
      break;
  }
  return QAccessible::NoRole;
}

TEST_P(Accessible, EveryControlIsReadAsTheCoreNamesIt) {
  for (const shell::ControlRow& row : shell::controlTable()) {
    const front::Accessible want = front::accessibleOf(row.name);
    if (want.role == Role::None) continue;
    SCOPED_TRACE(std::string(row.name));
    QWidget* w = view(row.name);
    QAccessibleInterface* a = said(w);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), qtRole(want.role));
    const QString name = want.role == Role::Button ? static_cast<QPushButton*>(w)->text()
                                                   : QString::fromStdString(want.name);
    EXPECT_FALSE(name.isEmpty());
    // On Unix Qt reads a combo's current item as its name, the name set through a relation; the
    // name set is what other platforms read.
    EXPECT_EQ(want.role == Role::ComboBox ? w->accessibleName() : a->text(QAccessible::Name), name);
    EXPECT_EQ(a->state().readOnly, want.readOnly);
  }
}

TEST_P(Accessible, ThePanelAndTheMenuBarAreNamed) {
  gui::AppWindow frame(form);
  EXPECT_EQ(nameOf(&frame.tolerancePanel()),
            QString::fromStdString(front::paneName(front::Pane::TolerancePanel)));
  EXPECT_EQ(nameOf(frame.menuBar()), QString::fromStdString(front::paneName(front::Pane::MenuBar)));
}

INSTANTIATE_TEST_SUITE_P(Languages, Accessible,
                         ::testing::Values(Language::Russian, Language::English));

class AccessibleRussian : public Accessible {};
INSTANTIATE_TEST_SUITE_P(Russian, AccessibleRussian, ::testing::Values(Language::Russian));

TEST_P(AccessibleRussian, NamesAsAScreenReaderSaysThem) {
  struct Row {
    const char* control;
    const char* name;
    bool readOnly;
  };
  const Row rows[] = {
      {"uinField3", "Порог, светодиод 3, В", false},
      {"codeField3", "Код EEPROM, светодиод 3", true},
      {"uadcField12", "Uadc, светодиод 12, В", true},
      {"rLowerField", "Нижний резистор делителя, кОм", false},
      {"vrefField", "Опорное напряжение АЦП Vref, В", false},
      {"dumpLineField", "Код EEPROM, все байты", true},
      {"saveHexButton", "Сохранить HEX код для файла прошивки", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control);
    EXPECT_EQ(nameOf(view(row.control)), QString::fromUtf8(row.name));
    EXPECT_EQ(said(view(row.control))->state().readOnly, row.readOnly);
  }
}

TEST_P(AccessibleRussian, TheDialogsAreNamedByTheirTitles) {
  gui::ThresholdFillDialog fill(form);
  gui::DividerDialog divider(form);
  EXPECT_EQ(nameOf(&fill), QString::fromUtf8("Заполнить пороги"));
  EXPECT_EQ(nameOf(&divider), QString::fromUtf8("Подобрать делитель"));
}

// Tab from the first threshold visits the core's stops in order and comes back round; Shift+Tab
// walks them backwards.
TEST_P(AccessibleRussian, TheTabKeyWalksTheCoresOrder) {
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  std::vector<std::string> want(front::tabOrder().begin(), front::tabOrder().end());
  ASSERT_EQ(want.size(), 20u);
  view("uinField1")->setFocus();
  std::vector<std::string> forward;
  for (std::size_t i = 0; i < want.size(); ++i) {
    forward.push_back(QApplication::focusWidget()->objectName().toStdString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(forward, want);
  EXPECT_EQ(QApplication::focusWidget(), view("uinField1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), view("saveHexButton"));
}

// Each stop looks different with the keyboard's focus than without it: the mark a user follows.
TEST_P(AccessibleRussian, EveryStopShowsAFocusMark) {
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const auto look = [&](QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  for (std::string_view name : front::tabOrder()) {
    SCOPED_TRACE(std::string(name));
    QWidget* w = view(name);
    // Focus on another stop first, so this one is drawn idle.
    view(name == "uinField1" ? "uinField2" : "uinField1")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage idle = look(w);
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(w->hasFocus());
    const QImage focused = look(w);
    // A caret alone is no mark, nor a shade the eye does not tell apart.
    int changed = 0;
    for (int y = 0; y < idle.height(); ++y)
      for (int x = 0; x < idle.width(); ++x) {
        const QColor a = idle.pixelColor(x, y), b = focused.pixelColor(x, y);
        if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                std::abs(a.blue() - b.blue()) >
            90)
          ++changed;
      }
    EXPECT_GE(changed, w->width()) << "a ring at least as long as the control is wide";
  }
}

}  // namespace
