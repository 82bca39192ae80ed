// The views against their models: typing into real widgets gives the model's behaviour, and the
// model's changes show in the widgets.
#include "gui/views.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextDocument>
#include <QWheelEvent>
#include <memory>

#include "elements/cp1251.h"
#include "gui/fonts.h"
#include "io/codec.h"
#include "russian_qt_texts.h"
#include "support/recording_platform.h"

namespace {

using ledcalc::cp1251;
using ledcalc::Runtime;
using ledcalc::Scheme;
using ledcalc::Value;
using ledcalc::WorkPoint;
using ledcalc::testing::RecordingPlatform;
using namespace ledcalc::shell;
using namespace ledcalc::gui;
using namespace ledcalc::io;
using FK = FieldControl::Kind;

// Records every Value fired into it, in order.
struct Recorder {
  // The lambda holds this Recorder's own address, so a linked recorder must stay where it was
  // built for as long as its source can fire.
  WorkPoint in{[this](Value& v) { seen.push_back(v); }};
  std::vector<Value> seen;
};

// One field of a given kind in a live scheme, its change event recorded, shown by a real widget.
class FieldScheme : public Scheme {
 public:
  // Both the field and the recorder must exist before they are linked, so the link is made in the
  // constructor body, after all members are built.
  FieldScheme(Runtime& rt, FK kind, bool readOnly, const std::string& initial)
      : Scheme(rt), field("field", {10, 10, 50, 20}, FontId::F1, kind, readOnly, initial) {
    // Each firing of the field's change event adds one entry to changes.seen, so the size of that
    // vector is the number of events a test counts.
    link(field.onChange, changes.in);
  }
  FieldControl field;
  Recorder changes;
};

// There is no SetUp: a test picks its field by calling make. The window is declared after the
// scheme and the runtime, so the order of destruction too takes the widget away before its model.
class FieldTyping : public ::testing::Test {
 protected:
  // Builds the model, sets the runtime live, then puts a view on the model. A test may call it
  // again for another field, but only after TearDown: assigning a new scheme while the old window
  // stands would destroy the model under its view.
  void make(FK kind, bool readOnly, const std::string& initial) {
    scheme = std::make_unique<FieldScheme>(rt, kind, readOnly, initial);
    rt.setLive(true);
    window = std::make_unique<QWidget>();
    // The window is the Qt parent and so the owner of the view; nothing deletes view by name.
    view = new FieldView(scheme->field, window.get());
    window->show();
  }
  // Table tests also call this by hand after each row. The framework's own call then finds both
  // pointers empty, where reset does nothing. view dangles from here until the next make.
  void TearDown() override {
    window.reset();  // views go before their models
    scheme.reset();
  }

  RecordingPlatform platform;
  Runtime rt{platform};
  std::unique_ptr<FieldScheme> scheme;
  std::unique_ptr<QWidget> window;
  FieldView* view = nullptr;
};

// Keys: '\b' backspace, '\a' select all, '<' the caret one left, anything else typed as is; the
// caret starts at the end.
void type(QWidget* w, const std::string& keys) {
  // One key event for each character, so a model that judges the text after every edit sees each
  // intermediate text, not just the final one.
  for (char c : keys) {
    if (c == '\b')
      QTest::keyClick(w, Qt::Key_Backspace);
    else if (c == '<')
      QTest::keyClick(w, Qt::Key_Left);
    else if (c == '\a')
      QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    else
      QTest::keyClick(w, c);
  }
}

// One row is one fresh field: its starting text, the keys typed at its end, and what both the view
// and the model must hold afterwards.
struct TypingRow {
  const char* name;
  FK kind;
  const char* initial;
  const char* keys;
  const char* text;                          // shown and kept by the model afterwards
  int caret;                                 // -1: not checked
  int changes;                               // change events fired
  // Left out where the row fires nothing or where the value is of no interest; the test then
  // compares only the number of events.
  std::optional<Value> last = std::nullopt;  // Value of the last change event
};

// Runs each row from a new field through real key events, then compares the text and caret on both
// sides and the events fired. The two sides are checked separately because a refused key changes
// the widget first and has to be put back.
TEST_F(FieldTyping, KeysGiveTheModelsBehaviour) {
  // The event counts follow the texts passed through. In "\a$1F4" the lone "$" fires nothing, then
  // "$1", "$1F" and "$1F4" fire once each: 3 events, the last 1*256 + 15*16 + 4 = 500. In "4.25"
  // with "\b\b," the texts "4.2" and "4." fire, and the comma, a second point, is undone to "4."
  // with the caret at 2.
  const TypingRow rows[] = {
      {"digit appended", FK::Real, "1", "2", "12", 2, 1, Value::real(12.0)},
      {"comma typed as the point", FK::Real, "1", ",5", "1.5", 3, 2, Value::real(1.5)},
      {"comma typed before the last digit", FK::Real, "15", "<,", "1.5", 2, 1, Value::real(1.5)},
      {"comma alone waits as a point", FK::Real, "7", "\a,", ".", 1, 0},
      {"second point by a comma puts back the initial text and caret", FK::Real, "0.5", ",", "0.5",
       0, 0},
      {"second point by a comma puts back the last valid caret", FK::Real, "4.25", "\b\b,", "4.", 2,
       2},
      {"emptied field shows 0", FK::Real, "4", "\b", "0", 0, 0},
      {"digit after emptying replaces the 0", FK::Real, "4", "\b3", "3", 1, 1, Value::real(3.0)},
      {"all selected and replaced by a digit", FK::Real, "4.5", "\a\b7", "7", 1, 1,
       Value::real(7.0)},
      {"exponent letter waits", FK::Real, "5", "e", "5e", 2, 0},
      {"exponent completed", FK::Real, "5", "e3", "5e3", 3, 1, Value::real(5000.0)},
      {"lone minus waits", FK::Real, "7", "\a-", "-", 1, 0},
      {"negative number", FK::Real, "7", "\a-2", "-2", 2, 1, Value::real(-2.0)},
      {"letters refused", FK::Real, "2.5", "V", "2.5", 0, 0},
      {"dollar hex", FK::Integer, "500", "\a$1F4", "$1F4", 4, 3, Value::integer(500)},
      {"0x hex lower case", FK::Integer, "500", "\a0x1f4", "0x1f4", 5, 4, Value::integer(500)},
      {"0X hex upper case", FK::Integer, "500", "\a0X1F4", "0X1F4", 5, 4, Value::integer(500)},
      {"plus sign", FK::Integer, "500", "\a+500", "+500", 4, 3, Value::integer(500)},
      {"point refused in an integer", FK::Integer, "5", ".", "5", 0, 0},
      {"comma refused in an integer", FK::Integer, "5", ",", "5", 0, 0},
      {"emptied integer field shows 0", FK::Integer, "5", "\b", "0", 0, 0},
      {"digit after emptying an integer field", FK::Integer, "5", "\b3", "3", 1, 1,
       Value::integer(3)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    make(row.kind, false, row.initial);
    view->setFocus();
    // This moves the caret in the widget only. The model's caret is still 0 until an edit is
    // accepted, which is why rows whose first key is refused expect the caret at 0 and not at the
    // end.
    view->end(false);
    type(view, row.keys);
    EXPECT_EQ(view->text().toStdString(), row.text);
    EXPECT_EQ(scheme->field.text(), row.text);
    if (row.caret >= 0) {
      EXPECT_EQ(view->cursorPosition(), row.caret);
      EXPECT_EQ(scheme->field.caret(), row.caret);
    }
    EXPECT_EQ(static_cast<int>(scheme->changes.seen.size()), row.changes);
    // The count above is an EXPECT, so the test goes on after a mismatch; the check for an empty
    // vector keeps back() from being called without an event.
    if (row.last && !scheme->changes.seen.empty()) {
      EXPECT_EQ(scheme->changes.seen.back(), *row.last);
    }
    // Ends the row here, so that the next make does not replace the scheme while this row's view
    // still points to it.
    TearDown();
  }
}

// Only the widget's selection differs from the model's behaviour: the "0" is selected, the caret
// before it, nothing remembered or fired beyond what the model does.
TEST_F(FieldTyping, TheZeroOfAnEmptiedFieldIsSelected) {
  // Both kinds of number field go through the same steps, as the replacement of an empty text by
  // "0" applies to each.
  for (FK kind : {FK::Real, FK::Integer}) {
    SCOPED_TRACE(kind == FK::Real ? "real" : "integer");
    make(kind, false, "45");
    view->setFocus();
    view->end(false);
    // The first backspace gives "4" and fires; the second empties the field, which becomes "0"
    // without an event.
    type(view, "\b\b");
    EXPECT_EQ(view->text(), "0");
    EXPECT_EQ(view->selectedText(), "0");
    // The selection runs backwards, from behind the "0" to before it, so the widget's caret agrees
    // with the model's 0 although a character is selected.
    EXPECT_EQ(view->cursorPosition(), 0);
    EXPECT_EQ(scheme->field.text(), "0");
    EXPECT_EQ(scheme->field.caret(), 0);
    ASSERT_EQ(scheme->changes.seen.size(), 1u) << "only the 4 fired";
    // A key that does not change the text leaves the selection to the widget as usual.
    QTest::keyClick(view, Qt::Key_End);
    // End drops the selection and puts the caret behind the "0". The next digit is therefore
    // appended, giving "02", where with the selection still there it would have replaced the "0".
    EXPECT_FALSE(view->hasSelectedText());
    type(view, "2");
    EXPECT_EQ(view->text(), "02") << "with the caret moved by the user, the digit is appended";
    TearDown();
  }
}

// A result field takes the focus from a click, so its selection can be copied, but Tab passes it.
TEST_F(FieldTyping, ReadOnlyFieldIgnoresKeysAndTakesFocusOnlyByClick) {
  make(FK::Real, true, "0");
  EXPECT_EQ(view->focusPolicy(), Qt::ClickFocus);
  // A widget reports the focus only while its window is active, and activation arrives through the
  // event loop, so the test waits for it before clicking.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::mouseClick(view, Qt::LeftButton);
  EXPECT_TRUE(view->hasFocus());
  // Covers both an insertion and a deletion: neither may alter the text or fire a change event,
  // even with the focus in the field.
  type(view, "12\b");
  EXPECT_EQ(view->text(), "0");
  EXPECT_TRUE(scheme->changes.seen.empty());
}

TEST_F(FieldTyping, SchemeSetTextShowsAndKeepsTheCaret) {
  make(FK::Real, false, "0.5");
  // Puts the caret between "0" and the point, so that the typed digit lands in the middle and the
  // caret to be kept is neither the start nor the end of the text.
  view->setCursorPosition(1);
  type(view, "1");  // "01.5", caret 2
  ASSERT_EQ(scheme->field.caret(), 2);
  Value v = Value::real(102.3);
  // Calls the work point's function directly, standing in for an event from another element. It
  // takes a Value by reference, hence the named variable.
  scheme->field.setText.fn(v);
  EXPECT_EQ(view->text(), "102.3");
  // The caret stays at 2 within the new five-character text; showing a text from the scheme must
  // not send it to the end, where setting a line edit's text would leave it.
  EXPECT_EQ(view->cursorPosition(), 2);
  // The same text again is a change again; the widget must not loop it back as an edit.
  Value again = Value::real(102.3);
  scheme->field.setText.fn(again);
  // One event from the typed digit and one from each of the two setText calls. A fourth would mean
  // that the view had sent the shown text back to the model as an edit.
  ASSERT_EQ(scheme->changes.seen.size(), 3u);
  EXPECT_EQ(scheme->changes.seen[1], Value::real(102.3));
  EXPECT_EQ(scheme->changes.seen[2], Value::real(102.3));
}

TEST_F(FieldTyping, CyrillicTextFromTheSchemeIsDecoded) {
  make(FK::Text, true, "0");
  // Texts inside the scheme are Windows-1251 bytes, while this source is UTF-8; the view has to
  // decode them, or the Cyrillic letters would come out as other characters.
  Value v = Value::text(cp1251("Код 0A"));
  scheme->field.setText.fn(v);
  EXPECT_EQ(view->text(), QString::fromUtf8("Код 0A"));
}

// The other interactive controls in one small live scheme.
class ControlsScheme : public Scheme {
 public:
  // The positions and sizes given here matter to the tests: the combo's width of 65 and the
  // frame's rectangle are checked on the widgets, and the window is sized to hold all the
  // controls.
  explicit ControlsScheme(Runtime& rt)
      : Scheme(rt),
        combo("filterCombo", {100, 340, 65, 21}, FontId::F3,
              {"12 msec", "24 msec", "48 msec", "0.1 sec", "0.2 sec", "0.4 sec"}, 0),
        memo(rt, "sourceMemo", {350, 400, 220, 220}, FontId::F2, "0\r\n0"),
        button("saveHexButton", {300, 680, 270, 20}, FontId::F3, cp1251("Сохранить")),
        frame("vrefFrame", {132, 25, 63, 30}, FontId::F3) {
    // Each control gets its own recorder, so a test can tell which of them fired; the frame only
    // receives values here and needs none.
    link(combo.onChange, comboChanges.in);
    link(memo.onChange, memoChanges.in);
    link(button.onClick, clicks.in);
  }
  ComboControl combo;
  MemoControl memo;
  ButtonControl button;
  FrameControl frame;
  Recorder comboChanges, memoChanges, clicks;
};

// One scheme with a view on each of its controls, built anew for every test. The view pointers do
// not own anything: the window deletes the views as its children.
class ControlViews : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.setLive(true);
    combo = new ComboView(scheme.combo, window.get());
    memo = new MemoView(scheme.memo, window.get());
    button = new ButtonView(scheme.button, window.get());
    frame = new FrameView(scheme.frame, window.get());
    // Large enough for the lowest and rightmost controls: the button ends at 680 + 20 = 700 down,
    // and it and the memo both end at 570 across.
    window->resize(600, 700);
    window->show();
  }
  // Only the window goes here. The scheme is a member and lives until the fixture is destroyed, so
  // the views are gone before their models.
  void TearDown() override { window.reset(); }

  RecordingPlatform platform;
  Runtime rt{platform};
  ControlsScheme scheme{rt};
  // Declared after the scheme, so it would be destroyed first even without TearDown; keep this
  // order when adding members.
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  ComboView* combo = nullptr;
  MemoView* memo = nullptr;
  ButtonView* button = nullptr;
  FrameView* frame = nullptr;
};

TEST_F(ControlViews, ComboSelectionByTheUser) {
  EXPECT_EQ(combo->count(), 6);
  EXPECT_EQ(combo->maxVisibleItems(), 6);
  EXPECT_FALSE(combo->isEditable());
  combo->setFocus();
  // The combo starts at item 0, so two presses go through 1 to 2. Each step fires its own event
  // with the new index, also the one passed on the way.
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(scheme.combo.selected(), 2);
  ASSERT_EQ(scheme.comboChanges.seen.size(), 2u);
  EXPECT_EQ(scheme.comboChanges.seen[0], Value::integer(1));
  EXPECT_EQ(scheme.comboChanges.seen[1], Value::integer(2));
  EXPECT_EQ(combo->currentText(), "48 msec");
}

// Scrolling the page past the list must not change the filter (and recalculate) by accident.
TEST_F(ControlViews, WheelChangesTheComboOnlyWhenItHasTheFocus) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // One notch of the wheel towards the user, sent straight to the combo at its centre. Whether it
  // takes effect must then depend on the focus alone, as the position is the same both times.
  const auto wheelDown = [&] {
    const QPointF at(combo->width() / 2.0, combo->height() / 2.0);
    QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
  };
  // Gives the focus to another control explicitly, so the first half does not depend on which
  // widget the window would have focused by itself.
  button->setFocus();
  wheelDown();
  EXPECT_EQ(scheme.combo.selected(), 0);
  EXPECT_TRUE(scheme.comboChanges.seen.empty());
  EXPECT_FALSE(combo->hasFocus()) << "the wheel does not take the focus";

  combo->setFocus();
  wheelDown();
  // One notch moves the selection by one item and fires one event, just as a Down key does.
  EXPECT_EQ(scheme.combo.selected(), 1);
  ASSERT_EQ(scheme.comboChanges.seen.size(), 1u);
  EXPECT_EQ(scheme.comboChanges.seen[0], Value::integer(1));
}

// The label is drawn into the style's edit field, one pixel in from each side.
TEST_F(ControlViews, EveryComboItemFitsBesideTheArrow) {
  // The substitutes must be in place before the font is set, as the widths measured below depend
  // on the font actually found.
  installFontSubstitutes();
  combo->setFont(fontFor(FontId::F3));
  // initFrom fills in only what is common to all widgets, such as the rectangle and the font
  // metrics. What the style needs to know about a combo box is set by hand after it.
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = false;
  option.frame = true;
  const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, combo);
  const QRect arrow =
      combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
  EXPECT_EQ(combo->width(), 65);
  EXPECT_GE(arrow.width(), 8) << "the arrow is still there";
  // QRect::right() is the last pixel inside the rectangle, so equality here would be an overlap of
  // a single pixel column and is let through.
  EXPECT_LE(field.right(), arrow.left());
  for (int i = 0; i < combo->count(); ++i) {
    SCOPED_TRACE(combo->itemText(i).toStdString());
    // The 2 is the pixel left free on each side of the label: a text 40 pixels wide needs an edit
    // field of at least 42.
    EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(i)) + 2, field.width());
  }
}

TEST_F(ControlViews, MemoShowsLinesAndReportsEdits) {
  // The model separates lines with CR LF, the widget with a single newline; the comparisons in
  // these tests cross that border in both directions.
  EXPECT_EQ(memo->toPlainText(), "0\n0");
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(Qt::white));

  Value line = Value::text(cp1251("Symbol Порог"));
  scheme.memo.addLine.fn(line);
  EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("0\n0\nSymbol Порог"));

  memo->setFocus();
  memo->moveCursor(QTextCursor::End);
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "x");
  // Shows the way back: the Return typed in the widget reaches the model as CR LF, the Cyrillic as
  // single bytes, and no break is added after the last line.
  EXPECT_EQ(scheme.memo.text(), cp1251("0\r\n0\r\nSymbol Порог\r\nx"));
  EXPECT_FALSE(scheme.memo.unencodable());
  EXPECT_EQ(scheme.memoChanges.seen.size(), 3u);  // the added line, Return, x
}

TEST_F(ControlViews, MemoKeepsCharactersTheCodePageLacks) {
  memo->setFocus();
  memo->moveCursor(QTextCursor::End);
  // Inserted at the widget, so it reaches the model as a user's edit. The check mark has no code
  // in Windows-1251: the model can only flag it, while the widget must go on showing it.
  memo->insertPlainText(QString::fromUtf8(" ✓"));
  EXPECT_TRUE(scheme.memo.unencodable());
  EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("0\n0 ✓"));
  // Clearing from the scheme replaces it all.
  Value none;
  scheme.memo.clear.fn(none);
  EXPECT_EQ(memo->toPlainText(), "");
  // The flag belongs to the text, not to the memo: once the character is gone it must go too.
  EXPECT_FALSE(scheme.memo.unencodable());
}

// During one input of the user the text area shows the model's text once, at the end, by
// replacing only what differs; the result must be exactly the text a fresh setPlainText gives.
TEST_F(ControlViews, MemoShowsTheModelTextWhenTheInputEnds) {
  struct Row {
    const char* name;
    std::vector<const char*> before;
    std::vector<const char*> after;
  };
  const Row rows[] = {
      {"a number in the middle of a line",
       {"$00,$66,_   ; 0.5v", "$01,$47,_   ; 1.6v, 24%, 32%", "$03,$FF,_"},
       {"$00,$66,_   ; 0.5v", "$01,$33,_   ; 1.5v, 22%, 30%", "$03,$FF,_"}},
      {"several changes, the last at the line's end", {"a 24%, 32%", "b"}, {"a 22%, 30!", "b"}},
      {"the whole line and the next", {"12", "34", "5"}, {"98", "76", "5"}},
      {"a longer line ending otherwise", {"x", "1.5v", "y"}, {"x", "1.25v!", "y"}},
      {"a shorter line", {"1.25v, 10%", "z"}, {"1v", "z"}},
      {"the last line changed", {"a", "$00,$01,$2A"}, {"a", "$00,$02,$2B"}},
      {"a line added", {"a", "b"}, {"a", "b", "c"}},
      {"a line taken away", {"a", "b", "c"}, {"a", "c"}},
      {"an empty line between", {"a", "b"}, {"a", "", "b"}},
      {"emptied", {"a", "b"}, {}},
      {"filled from empty", {}, {"a", "b"}},
      {"a no-break space kept", {"a b"}, {"a\u00A0b"}},
      {"nothing changed", {"a", "b"}, {"a", "b"}},
  };
  // Replaces the whole text as the scheme does, by a clear and then one addLine for each line.
  // Without an input scope around it, the view would follow each of these steps.
  const auto fill = [&](const std::vector<const char*>& lines) {
    Value none;
    scheme.memo.clear.fn(none);
    for (const char* line : lines) {
      Value v = Value::text(cp1251(line));
      scheme.memo.addLine.fn(v);
    }
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fill(row.before);
    // Moves the caret away from the start, so that finding it at 0 afterwards proves that the
    // update put it there.
    memo->moveCursor(QTextCursor::End);
    {
      // The scope ends with this block, which is when the view catches up; the checks below have
      // to stand outside it.
      const InputScope scope;
      fill(row.after);
    }
    // The expected text comes from the model and not from row.after, so that the test compares the
    // view with what the model really holds.
    const QString want = crlfToNewlines(fromCp1251(scheme.memo.text()));
    QPlainTextEdit fresh;
    fresh.setPlainText(want);
    // toRawText and not toPlainText: the latter turns no-break spaces into ordinary ones, and the
    // row that changes just such a space would pass without any update.
    EXPECT_EQ(memo->document()->toRawText(), fresh.document()->toRawText());
    EXPECT_EQ(memo->document()->blockCount(), fresh.document()->blockCount());
    // The remaining checks are the side effects of setPlainText that a partial replacement does
    // not have by itself: the caret at the start, nothing selected and no undo history.
    EXPECT_EQ(memo->textCursor().position(), 0);
    EXPECT_FALSE(memo->textCursor().hasSelection());
    EXPECT_FALSE(memo->document()->isUndoAvailable());
  }
}

// A box shown in the middle of a recalculation runs an event loop: the text is due there.
TEST_F(ControlViews, MemoShowsPendingTextWhenTheEventLoopRuns) {
  // Stays open to the end of the test, so the text seen below can only have been shown by the
  // event loop and not by the end of the input.
  const InputScope scope;
  Value line = Value::text(cp1251("; added"));
  scheme.memo.addLine.fn(line);
  QCoreApplication::processEvents();
  EXPECT_EQ(memo->toPlainText(), "0\n0\n; added");
}

TEST_F(ControlViews, MemoGoneWhileItsTextIsPending) {
  {
    const InputScope scope;
    Value line = Value::text(cp1251("; added"));
    scheme.memo.addLine.fn(line);
    // The view dies between the change and the moment its text is due. Deleting it also takes it
    // off the window's list of children, so TearDown does not delete it again.
    delete memo;
    memo = nullptr;
  }
  // Gives an update left in the event queue its chance to run, after the end of the scope has
  // already had its own.
  QCoreApplication::processEvents();
  EXPECT_EQ(scheme.memo.text(), cp1251("0\r\n0\r\n; added"));
}

TEST_F(ControlViews, ButtonClickFiresNone) {
  EXPECT_EQ(button->text(), QString::fromUtf8("Сохранить"));
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(scheme.clicks.seen.size(), 1u);
  EXPECT_TRUE(scheme.clicks.seen[0].isNone());
}

// Return and the keypad's Enter must press the button, but only without Ctrl. The keypad key
// always comes with KeypadModifier, so a test for no modifiers at all would wrongly refuse it.
TEST_F(ControlViews, EnterPressesAFocusedButtonAsSpaceDoes) {
  struct Row {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int clicks;
  };
  const Row rows[] = {
      {"Space", Qt::Key_Space, Qt::NoModifier, 1},
      {"Return", Qt::Key_Return, Qt::NoModifier, 1},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
      {"Ctrl+Return is not a press", Qt::Key_Return, Qt::ControlModifier, 0},
      {"another key", Qt::Key_X, Qt::NoModifier, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The recorder lasts for the whole test, so each row starts its count again at zero.
    scheme.clicks.seen.clear();
    button->setFocus();
    QTest::keyClick(button, row.key, row.modifiers);
    EXPECT_EQ(static_cast<int>(scheme.clicks.seen.size()), row.clicks);
  }
  // Held down, Enter presses once.
  scheme.clicks.seen.clear();
  QTest::sendKeyEvent(QTest::KeyAction::Press, button, Qt::Key_Return, '\r', Qt::NoModifier);
  // The last argument marks the event as an auto-repeat, as the keyboard sends while a key is
  // held. It is built by hand because the QTest helpers send only fresh presses.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
  QApplication::sendEvent(button, &repeat);
  QTest::sendKeyEvent(QTest::KeyAction::Release, button, Qt::Key_Return, '\r', Qt::NoModifier);
  EXPECT_EQ(scheme.clicks.seen.size(), 1u);
}

TEST_F(ControlViews, QtsOwnTextsAreRussian) {
  // Holds the translation for the length of the test; it has to come before the menu, whose texts
  // are looked up when it is created.
  const ledcalc::testing::RussianQtTexts russian;
  ASSERT_TRUE(russian.loaded()) << "Qt's Russian translation (qt6-translations-l10n) is missing";
  // This scheme is local and dies at the end of the test body, while the window lives until
  // TearDown. That is why the field is deleted by hand below: otherwise it would outlive its
  // model.
  FieldScheme fieldScheme(rt, FK::Real, false, "1");
  auto* field = new FieldView(fieldScheme.field, window.get());
  QMenu* menu = field->createStandardContextMenu();  // a child of the field
  QStringList texts;
  // The text of a menu action may carry its shortcut behind a tab, as in "Copy, tab, Ctrl+C"; only
  // the part before the tab is compared.
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
  for (const char* want : {"&Отменить действие", "&Копировать", "В&ставить", "Выделить всё"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(want)))
        << want << " in " << texts.join(", ").toStdString();
  delete field;
}

TEST_F(ControlViews, FrameShowsOnAnyValueButIntegerZero) {
  // The window is already shown, so this is the frame's own state: it starts hidden until a value
  // arrives.
  EXPECT_TRUE(frame->isHidden());
  struct Row {
    const char* name;
    Value value;
    bool shown;
  };
  // The order matters: each row expects the opposite of the one before it, so a value that was
  // simply ignored would fail. Real 0 and none show the frame, as only the integer 0 hides it.
  const Row rows[] = {
      {"integer 1", Value::integer(1), true},
      {"integer 0", Value::integer(0), false},
      {"real 0", Value::real(0.0), true},
      {"integer 0 again", Value::integer(0), false},
      {"none", Value(), true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Value v = row.value;
    scheme.frame.show.fn(v);
    // isVisible also needs the parent window to be shown, which SetUp has done.
    EXPECT_EQ(frame->isVisible(), row.shown);
  }
  EXPECT_EQ(frame->geometry(), QRect(132, 25, 63, 30));
}

}  // namespace
