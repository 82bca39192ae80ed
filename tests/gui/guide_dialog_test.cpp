// The guide in the window: its item in "Справка" before "О программе", F1 on a focused control
// opening it at that control's section (one dialog, moved on each F1), the contents list choosing
// the text shown, and the texts the core's own.
#include "gui/guide_dialog.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include "front/guide.h"
#include "gui/design_dialogs.h"
#include "gui/frame_fixture.h"

namespace {

using namespace ledcalc;
using ledcalc::testing::Frame;

class GuideFrame : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    action = gui::addGuideAction(*window);
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
  }
  gui::GuideDialog* dialog() const { return window->findChild<gui::GuideDialog*>("guideDialog"); }
  QString shownTitle() const { return dialog()->contents()->currentItem()->text(); }
  QAction* action = nullptr;
};

QString utf8(const std::string& s) {
  return QString::fromStdString(s);
}

TEST_F(GuideFrame, ItsItemStandsBeforeAboutWithF1) {
  QStringList shown;
  for (QAction* a : window->menu(front::Menu::Help)->actions())
    if (!a->isSeparator()) shown << a->text();
  EXPECT_EQ(shown, QStringList({"&Руководство", "&О программе"}));
  EXPECT_EQ(action->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::Key_F1)});
}

TEST_F(GuideFrame, F1OnAFocusedControlOpensItsSection) {
  struct Row {
    const char* control;
    const char* section;
  };
  const Row rows[] = {
      {"vrefField", "vref"},      {"uinField3", "thresholds"}, {"peakTimeField", "peak"},
      {"filterCombo", "filter"},  {"sourceMemo", "source"},    {"codeField12", "code"},
      {"rLowerField", "divider"}, {"dumpLineField", "eeprom"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control);
    auto* control = window->findChild<QWidget*>(row.control);
    ASSERT_NE(control, nullptr);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_F1);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->sectionShown(), row.section);
    const std::string html = front::guide::sectionHtml(row.section);
    QTextDocument expected;
    expected.setHtml(utf8(html));
    EXPECT_EQ(dialog()->text()->toPlainText(), expected.toPlainText());
    // Back to the calculator for the next key: the dialog stays open and moves.
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
  }
  EXPECT_EQ(window->findChildren<gui::GuideDialog*>().size(), 1);
}

// A modal "Правка" dialog keeps the window's item from F1: the dialog's own key opens the guide
// above it at the dialog's section, one guide for each dialog however often the key is pressed.
TEST_F(GuideFrame, F1InTheDesignDialogsOpensTheirSection) {
  gui::ThresholdFillDialog fill(form, window.get());
  gui::DividerDialog divider(form, window.get());
  for (QDialog* d : std::initializer_list<QDialog*>{&fill, &divider}) {
    SCOPED_TRACE(d->objectName().toStdString());
    d->open();
    d->activateWindow();
    QApplication::setActiveWindow(d);
    QApplication::processEvents();
    auto* field = d->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    for (int press = 0; press < 2; ++press) {
      QTest::keyClick(field, Qt::Key_F1);
      const auto guides = d->findChildren<gui::GuideDialog*>();
      ASSERT_EQ(guides.size(), 1);
      EXPECT_TRUE(guides[0]->isVisible());
      EXPECT_EQ(guides[0]->sectionShown(), "design");
      d->activateWindow();
      QApplication::setActiveWindow(d);
    }
    // The window's own guide is not the one opened.
    EXPECT_EQ(window->findChild<gui::GuideDialog*>("guideDialog", Qt::FindDirectChildrenOnly),
              nullptr);
    d->reject();
  }
}

TEST_F(GuideFrame, TheMenuOpensAtTheStartAndTheListChoosesTheText) {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  action->trigger();
  ASSERT_NE(dialog(), nullptr);
  const auto contents = front::guide::contents();
  ASSERT_EQ(dialog()->contents()->count(), static_cast<int>(contents.size()));
  for (int i = 0; i < dialog()->contents()->count(); ++i)
    EXPECT_EQ(dialog()->contents()->item(i)->text(), utf8(contents[i].title));
  EXPECT_EQ(dialog()->sectionShown(), contents.front().id);
  dialog()->contents()->setCurrentRow(12);
  EXPECT_EQ(dialog()->sectionShown(), contents[12].id);
  EXPECT_TRUE(dialog()->text()->toPlainText().startsWith(utf8(contents[12].title)));
  EXPECT_EQ(dialog()->windowTitle(), "Руководство");
}

TEST_F(GuideFrame, AFieldOfThePanelFindsThePanelsSection) {
  window->action(ledcalc::front::Command::TolerancePanel)->trigger();
  auto* field = window->tolerancePanel().findChild<QWidget*>("adcError");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(gui::guideSectionFor(field), "tolerances");
  EXPECT_EQ(gui::guideSectionFor(nullptr), front::guide::kSections[0].id);
}

}  // namespace
