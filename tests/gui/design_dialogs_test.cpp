// The threshold rule and divider dialogs over the started frame: their place in "Правка", the
// preview and the pairs they show, what OK and "Применить" write into the fields, and typed values
// they refuse with nothing written.
#include "gui/design_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "design/bands.h"
#include "front/tolerance_panel.h"
#include "gui/frame_fixture.h"
#include "shell/design_edits.h"

namespace {

using namespace ledcalc;
using ledcalc::testing::Frame;

// Drives both design dialogs through their accessor methods, setting field texts and clicking
// buttons, and then reads the result back from the form they were built on. Each dialog takes its
// opening values from that form and recomputes its table on every change of a field, so a test can
// check the table straight after a setText. The form changes only when OK or the apply button is
// pressed. Most tests build a dialog directly and never run it modally; the undo test goes through
// the menu actions instead. Refusals are tables of typed values, each paired with the message
// expected for it.
std::vector<std::string> thresholdTexts(shell::MainForm& form) {
  std::vector<std::string> texts;
  for (int led = 1; led <= 12; ++led) texts.push_back(form.uinField(led).text());
  return texts;
}

// Separators are dropped, so only the order and texts of the real items count. The texts are
// compared with their & marks, so moving a mnemonic to another letter fails here too.
TEST_F(Frame, DesignItemsFollowTheCopyItemsInTheEditMenu) {
  gui::addDesignActions(*window, form);
  QStringList shown;
  for (QAction* a : window->editMenu()->actions())
    if (!a->isSeparator()) shown << a->text();
  EXPECT_EQ(shown,
            QStringList({"&Отменить", "&Повторить", "&Копировать HEX код",
                         "Копировать &исходный код", "Копировать &график", "Сохранить г&рафик…",
                         "&Заполнить пороги…", "Подобрать &делитель…"}));
}

// Every label of the dialogs shows its text as it is, never as markup.
TEST_F(Frame, DialogLabelsArePlainText) {
  gui::ThresholdFillDialog fill(form);
  gui::DividerDialog divider(form);
  // The list holds base pointers so that one loop can check two different dialog classes; the
  // trace then names the class that failed.
  for (QDialog* dialog : std::initializer_list<QDialog*>{&fill, &divider}) {
    SCOPED_TRACE(dialog->metaObject()->className());
    const auto labels = dialog->findChildren<QLabel*>();
    // Without this check a dialog in which no label is found would pass with nothing compared.
    EXPECT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels)
      EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
  }
}

// The default rule spaces the values evenly: 0.4 to 4.8 over the eleven gaps between twelve LEDs
// is 4.4 / 11 = 0.4 a step. Row 4 is LED 5, so it shows 0.4 + 4 * 0.4 = 2.
TEST_F(Frame, FillPreviewsThenOkWritesTheTwelveThresholds) {
  gui::ThresholdFillDialog dialog(form);
  // Opened on the scale the fields hold: LED 1 and LED 12.
  EXPECT_EQ(dialog.first()->text(), "0.5");
  EXPECT_EQ(dialog.second()->text(), "5");
  dialog.first()->setText("0.4");
  dialog.second()->setText("4.8");
  EXPECT_EQ(dialog.preview()->item(0, 1)->text(), "0.4");
  EXPECT_EQ(dialog.preview()->item(4, 1)->text(), "2");
  EXPECT_EQ(dialog.preview()->item(11, 1)->text(), "4.8");
  EXPECT_EQ(form.uinField(1).text(), "0.5") << "a preview writes nothing";
  dialog.okButton()->click();
  EXPECT_EQ(thresholdTexts(form),
            std::vector<std::string>(
                {"0.4", "0.8", "1.2", "1.6", "2", "2.4", "2.8", "3.2", "3.6", "4", "4.4", "4.8"}));
  // The calculated fields follow the written inputs. The upper resistor is still 0 here, so the
  // whole 4.8 passes the divider.
  EXPECT_EQ(form.uadcField(12).text(), "4.8");
}

// What a dialog opened from the menu writes is one edit: one undo brings back every field.
TEST_F(Frame, EachDialogFromTheMenuIsOneUndoStep) {
  gui::addDesignActions(*window, form);
  const auto before = thresholdTexts(form);
  const std::string rUpper = form.rUpperField().text(), rLower = form.rLowerField().text();
  // The timer has to be queued before the action is triggered: the trigger returns only once the
  // modal dialog has closed, and the zero timer fires inside that dialog's own event loop. Queued
  // after the trigger, it would come too late to fill in anything.
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<gui::ThresholdFillDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->first()->setText("0.4");
    dialog->second()->setText("4.8");
    dialog->okButton()->click();
  });
  window->findChild<QAction*>("fillThresholdsAction")->trigger();
  // Both edits are confirmed before any undo. If a dialog had written nothing, the comparisons
  // with the old texts below would hold without an undo having done its work.
  ASSERT_EQ(form.uinField(12).text(), "4.8");
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<gui::DividerDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // The pair is taken from the selected row, so a row is chosen before the button is clicked.
    dialog->pairs()->selectRow(0);
    dialog->applyButton()->click();
  });
  window->findChild<QAction*>("suggestDividerAction")->trigger();
  ASSERT_NE(form.rUpperField().text(), rUpper);

  // Undo runs backwards: the first step returns both resistors together and leaves the thresholds
  // filled, the second returns all twelve thresholds.
  window->action(ledcalc::front::Command::Undo)->trigger();
  EXPECT_EQ(form.rUpperField().text(), rUpper);
  EXPECT_EQ(form.rLowerField().text(), rLower);
  EXPECT_EQ(form.uinField(12).text(), "4.8") << "the fill is a step of its own";
  window->action(ledcalc::front::Command::Undo)->trigger();
  EXPECT_EQ(thresholdTexts(form), before);
  // Two steps empty the history, which shows that the twelve threshold writes were not recorded
  // one by one.
  EXPECT_FALSE(window->action(ledcalc::front::Command::Undo)->isEnabled());
}

TEST_F(Frame, FillShowsTheWarningsTheRuleWouldRaise) {
  gui::ThresholdFillDialog dialog(form);
  // The enum value serves as the combo index, so the rules must stand in the combo in the order of
  // the enum. Under this rule the second field is a step, not the last threshold, and its text
  // changes from 5 to 3.
  dialog.rule()->setCurrentIndex(static_cast<int>(design::SeriesRule::Db));
  EXPECT_EQ(dialog.second()->text(), "3");
  dialog.second()->setText("0.01");  // twelve thresholds a few millivolts apart
  // Stops the test before the first item of a list that might be empty is read.
  ASSERT_GT(dialog.warnings()->count(), 0);
  // The expected warnings are worked out from the texts the preview shows, so the dialog's list is
  // held to the same figures the user sees.
  std::array<std::string, 12> texts;
  for (int row = 0; row < 12; ++row)
    texts[row] = dialog.preview()->item(row, 1)->text().toStdString();
  const auto expected = shell::previewThresholds(form, texts).warnings;
  ASSERT_EQ(dialog.warnings()->count(), static_cast<int>(expected.size()));
  // The counts are already equal; this compares the wording of the first warning with the one the
  // tolerance panel gives.
  EXPECT_EQ(dialog.warnings()->item(0)->text().toStdString(), front::warningText(expected[0]));
}

// One refused input: the index of the rule in the combo, the two texts put in the fields, and the
// whole message expected. The name becomes part of the test's name, so it may hold no spaces.
struct FillRefusal {
  const char* name;
  int rule;
  const char *first, *second;
  const char* says;
};

class FillRefused : public Frame, public ::testing::WithParamInterface<FillRefusal> {};

TEST_P(FillRefused, SaysWhyAndOkWritesNothing) {
  const auto& c = GetParam();
  gui::ThresholdFillDialog dialog(form);
  // The rule goes first, because choosing one can put a new value in the second field and would
  // overwrite the text under test.
  dialog.rule()->setCurrentIndex(c.rule);
  dialog.first()->setText(QString::fromUtf8(c.first));
  dialog.second()->setText(QString::fromUtf8(c.second));
  EXPECT_EQ(dialog.problem()->text(), QString::fromUtf8(c.says));
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  // A refused input blanks the preview but keeps its rows, so no figures from the earlier valid
  // input stay on show beside the message.
  EXPECT_EQ(dialog.preview()->item(0, 1)->text(), "");
  EXPECT_EQ(dialog.warnings()->count(), 0);
}

// Zero is refused by the rule and not by the field: a logarithmic scale cannot start from 0, and a
// decibel step of 0 would give twelve equal thresholds.
INSTANTIATE_TEST_SUITE_P(
    DesignDialogs, FillRefused,
    ::testing::Values(FillRefusal{"TwoCommas", 0, "0,5,1", "5", "первое значение не число"},
                      FillRefusal{"Letters", 0, "0.5", "пять", "второе значение не число"},
                      FillRefusal{"LogFromZero", 1, "0", "5",
                                  "для логарифмической шкалы оба значения должны быть больше 0"},
                      FillRefusal{"DbStepZero", 2, "5", "0", "шаг должен быть больше 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Typed key by key, a comma in a number field is the decimal point: the field shows the point where
// the comma went, the caret after it, and the dialog reads the number.
TEST_F(Frame, ACommaTypedIntoADialogsFieldIsThePoint) {
  // Real key presses are needed here, since setText would put the comma in without any key event.
  // The last argument moves the caret left that many places after typing.
  const auto typeKeys = [](QLineEdit* field, const char* keys, int left) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(keys));
    for (int i = 0; i < left; ++i) QTest::keyClick(field, Qt::Key_Left);
  };
  gui::ThresholdFillDialog fill(form);
  typeKeys(fill.first(), "0,5", 0);
  // The caret stops between the two fives, so the comma lands in the middle: "55" becomes "5.5"
  // with the caret at 2, just after the point. This catches a field that adds the point at the end
  // or sends the caret there.
  typeKeys(fill.second(), "55", 1);
  QTest::keyClick(fill.second(), ',');
  EXPECT_EQ(fill.first()->text(), "0.5");
  EXPECT_EQ(fill.first()->cursorPosition(), 3);
  EXPECT_EQ(fill.second()->text(), "5.5");
  EXPECT_EQ(fill.second()->cursorPosition(), 2);
  EXPECT_EQ(fill.preview()->item(0, 1)->text(), "0.5");
  EXPECT_EQ(fill.preview()->item(11, 1)->text(), "5.5");
  EXPECT_TRUE(fill.okButton()->isEnabled());

  gui::DividerDialog divider(form);
  typeKeys(divider.uTop(), "12,5", 0);
  EXPECT_EQ(divider.uTop()->text(), "12.5");
  EXPECT_EQ(divider.problem()->text(), "");
  EXPECT_GT(divider.pairs()->rowCount(), 0);
}

// The first row is checked column by column against worked figures: 12 V * 0.393939 = 4.7273 V at
// the tap, 12 V / 33k = 363.636 µA, and 20 * 13 / 33 = 7.879k.
TEST_F(Frame, DividerShowsFivePairsAndAppliesTheChosenOne) {
  gui::DividerDialog dialog(form);
  EXPECT_EQ(dialog.series()->currentText(), "E24");
  EXPECT_EQ(dialog.uTop()->text(), "5");  // the largest threshold
  dialog.uTop()->setText("12");
  ASSERT_EQ(dialog.pairs()->rowCount(), 5);
  // 20k over 13k: 13/33 of 12 V, 12 V / 33k, 20k || 13k.
  const QStringList first = {"20", "13", "0.393939", "4.7273", "12.407", "363.636", "7.879"};
  for (int col = 0; col < first.size(); ++col)
    EXPECT_EQ(dialog.pairs()->item(0, col)->text(), first[col]) << col;
  // The second row is applied, not the first, so a dialog that ignored the selection and wrote its
  // best pair would fail.
  dialog.pairs()->selectRow(1);
  const QString upper = dialog.pairs()->item(1, 0)->text(),
                lower = dialog.pairs()->item(1, 1)->text();
  dialog.applyButton()->click();
  EXPECT_EQ(QString::fromStdString(form.rUpperField().text()), upper);
  EXPECT_EQ(QString::fromStdString(form.rLowerField().text()), lower);
}

// Enter applies the chosen pair, from the table as from a field, as in the page.
TEST_F(Frame, EnterInTheDividerDialogAppliesTheChosenPair) {
  for (const bool fromTable : {true, false}) {
    SCOPED_TRACE(fromTable ? "the table focused" : "a field focused");
    gui::DividerDialog dialog(form);
    dialog.uTop()->setText("12");
    dialog.show();
    dialog.pairs()->selectRow(2);
    const QString upper = dialog.pairs()->item(2, 0)->text();
    // The cast gives both arms of the conditional one pointer type. The table is the harder case,
    // because an item view handles key presses itself before the dialog sees them.
    QWidget* focused = fromTable ? static_cast<QWidget*>(dialog.pairs()) : dialog.rMin();
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(QString::fromStdString(form.rUpperField().text()), upper);
    // Accepted tells that Enter also closed the dialog as a confirmed one, beyond writing the
    // resistor.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
}

// Both dialogs open with their tables whole: every column of the pairs, all twelve rows of the
// preview, no scroll bar to reach either.
TEST_F(Frame, TheDialogsOpenWideEnoughForTheirTables) {
  gui::DividerDialog divider(form);
  divider.show();
  // The sizes mean something only once the window is on screen and its layout has run, so the test
  // waits for that before measuring.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&divider));
  QTableWidget* pairs = divider.pairs();
  // The header's length is the sum of its column widths; a viewport at least that wide shows them
  // all without scrolling.
  EXPECT_GE(pairs->viewport()->width(), pairs->horizontalHeader()->length());
  EXPECT_FALSE(pairs->horizontalScrollBar()->isVisible());

  gui::ThresholdFillDialog fill(form);
  fill.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fill));
  QTableWidget* preview = fill.preview();
  EXPECT_GE(preview->viewport()->width(), preview->horizontalHeader()->length());
  EXPECT_GE(preview->viewport()->height(), preview->verticalHeader()->length());
  EXPECT_FALSE(preview->verticalScrollBar()->isVisible());
}

// The limit comes from the form's tolerances, not from a field of the dialog. With 0.5k allowed,
// 1k over 1k is the one pair left: 1 * 1 / (1 + 1) = 0.500k, so a pair exactly at the limit is
// still offered.
TEST_F(Frame, DividerFollowsTheSourceLimitOfTheTolerances) {
  form.tolerances()[design::Setting::MaxSourceImpedance] = 0.5;
  gui::DividerDialog dialog(form);
  dialog.uTop()->setText("9.5");
  ASSERT_EQ(dialog.pairs()->rowCount(), 1);
  EXPECT_EQ(dialog.pairs()->item(0, 0)->text(), "1");
  EXPECT_EQ(dialog.pairs()->item(0, 6)->text(), "0.500");
}

// Four field texts and the start of the message they must bring. Only the start is compared, so
// the rest of the wording is free to change.
struct DividerRefusal {
  const char* name;
  const char *uTop, *headroom, *rMin, *rMax;
  const char* says;
};

class DividerRefused : public Frame, public ::testing::WithParamInterface<DividerRefusal> {};

TEST_P(DividerRefused, SaysWhyAndCannotApply) {
  const auto& c = GetParam();
  gui::DividerDialog dialog(form);
  dialog.uTop()->setText(QString::fromUtf8(c.uTop));
  dialog.headroom()->setText(QString::fromUtf8(c.headroom));
  dialog.rMin()->setText(QString::fromUtf8(c.rMin));
  dialog.rMax()->setText(QString::fromUtf8(c.rMax));
  EXPECT_TRUE(dialog.problem()->text().startsWith(QString::fromUtf8(c.says)))
      << dialog.problem()->text().toStdString();
  EXPECT_EQ(dialog.pairs()->rowCount(), 0);
  EXPECT_FALSE(dialog.applyButton()->isEnabled());
  // Clicking a disabled button does nothing in Qt, so the upper resistor keeps its starting 0.
  dialog.applyButton()->click();
  EXPECT_EQ(form.rUpperField().text(), "0");
}

// An empty headroom gets the same message as one out of range. In the last row both limits are 1,
// which leaves only 1 over 1: it halves 12 V to 6 V and is turned down, while 9.5 V, halved to
// 4.75 V, is given that same pair in the test of the source limit.
INSTANTIATE_TEST_SUITE_P(
    DesignDialogs, DividerRefused,
    ::testing::Values(
        DividerRefusal{"TopNotANumber", "12 В", "5", "1", "1000", "верхнее напряжение"},
        DividerRefusal{"HeadroomOfAHundred", "12", "100", "1", "1000", "запас должен быть"},
        DividerRefusal{"HeadroomEmpty", "12", "", "1", "1000", "запас должен быть"},
        DividerRefusal{"RangeReversed", "12", "5", "100", "10", "нижний предел"},
        DividerRefusal{"RangeBeyondParts", "12", "5", "0.0001", "10", "пределы резисторов вне"},
        DividerRefusal{"NoPairInTheRange", "12", "5", "1", "1", "ни одна пара"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
