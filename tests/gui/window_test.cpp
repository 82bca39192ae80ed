// The whole window over the real main scheme: every view where its model says, the stacking,
// the keyboard order, and pixels of the rendered window.
#include "gui/client_area.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "dark_theme.h"
#include "elements/cp1251.h"
#include "io/codec.h"
#include "support/recording_platform.h"

namespace {

using ledcalc::cp1251;
using ledcalc::Value;
using ledcalc::testing::RecordingPlatform;
using namespace ledcalc::shell;
using namespace ledcalc::gui;
using namespace ledcalc::io;

constexpr const char* kWebAddress = "www.example.org";

// Every test gets its own platform, a started form and a window built over that form. Tests act on
// the model through `form`, on the widgets through `view()`, and read pixels through `grab()`. A
// test that needs another start order or no address builds its own set beside this one.
class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    form.start();
    window = std::make_unique<ClientArea>(form);
  }
  // The widgets go while the form and the platform they were built over still exist. The
  // declaration order below would give the same order on destruction.
  void TearDown() override { window.reset(); }

  QWidget* view(const std::string& name) const {
    // EXPECT only records a failure, because ASSERT can't be used in a function that returns a
    // value. The null pointer still reaches the caller, so a test that must survive a missing view
    // checks the result itself.
    QWidget* w = window->view(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // One fixed pixel format lets images from different sources be compared as a whole and colour by
  // colour.
  QImage grab() const { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // The form is constructed with the platform, so the platform has to be declared before it; the
  // window comes last for the same reason.
  RecordingPlatform platform;
  MainForm form{platform, kWebAddress};
  std::unique_ptr<ClientArea> window;
};

QRect rectOf(const Control& c) {
  // The QRect constructor takes width and height, not the right and bottom edges, so the four
  // values pass over unchanged.
  const Rect r = c.rect();
  return {r.left, r.top, r.width, r.height};
}

TEST_F(Window, CaptionSizeAndPlacement) {
  EXPECT_EQ(window->windowTitle(),
            QString::fromUtf8("Калькулятор для универсального индикатора ") + kWebAddress);
  // Equal minimum and maximum sizes are what make the window impossible to resize.
  EXPECT_EQ(window->minimumSize(), QSize(589, 711));
  EXPECT_EQ(window->maximumSize(), QSize(589, 711));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->pos(), QPoint(form.mainWindow().left(), form.mainWindow().top()));
  EXPECT_FALSE(window->windowIcon().isNull());
  // The model's icon, in every size drawn for it.
  EXPECT_EQ(form.mainWindow().icon(), "ICON0");
  EXPECT_EQ(window->windowIcon().availableSizes(),
            (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {256, 256}}));
}

TEST_F(Window, TitleWithoutAnAddressEndsInNoBlank) {
  RecordingPlatform otherPlatform;
  MainForm other(otherPlatform);
  ClientArea noAddress(other);
  EXPECT_EQ(noAddress.windowTitle(),
            QString::fromUtf8("Калькулятор для универсального индикатора"));
}

TEST_F(Window, StaysHiddenUntilTheSchemeStarts) {
  RecordingPlatform otherPlatform;
  MainForm other(otherPlatform);
  ClientArea early(other);
  EXPECT_FALSE(early.isVisible());
  // The window already exists here, so the start has to reach it through the model; the fixture
  // covers the opposite order, with the form started first.
  other.start();
  EXPECT_TRUE(early.isVisible());
}

TEST_F(Window, EveryViewMatchesItsModel) {
  // children() counts every QObject the window owns, so a stray helper object or a layout fails
  // here too. Together with the lookup by name below, this gives one child for each control.
  ASSERT_EQ(window->children().size(), static_cast<qsizetype>(form.controls().size()));
  for (Control* c : form.controls()) {
    SCOPED_TRACE(c->name());
    QWidget* w = view(c->name());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), rectOf(*c));
    // isHidden() tells the widget's own state; isVisible() would also depend on whether the window
    // is shown.
    EXPECT_EQ(!w->isHidden(), c->visible());
    switch (c->kind()) {
      case ControlKind::Label: {
        auto* label = dynamic_cast<QLabel*>(w);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), fromCp1251(static_cast<LabelControl*>(c)->text()));
        // Sized to its text: one pixel more than the text each way.
        const QFontMetrics m(label->font());
        // A text with an advance of 40 pixels needs a label 41 wide. Measuring with the label's
        // own font keeps the check valid whatever face the system supplies.
        EXPECT_EQ(w->width(), m.horizontalAdvance(label->text()) + 1);
        EXPECT_EQ(w->height(), m.height() + 1);
        break;
      }
      case ControlKind::Field: {
        auto* field = dynamic_cast<QLineEdit*>(w);
        auto* model = static_cast<FieldControl*>(c);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), fromCp1251(model->text()));
        EXPECT_EQ(field->isReadOnly(), model->readOnly());
        // alignment() also carries the vertical flags, so they are masked off before the
        // comparison.
        EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        break;
      }
      case ControlKind::Combo: {
        auto* combo = dynamic_cast<QComboBox*>(w);
        auto* model = static_cast<ComboControl*>(c);
        ASSERT_NE(combo, nullptr);
        // The loop below indexes the model's items by the combo's count, so a mismatch has to end
        // the test before it reads past the vector.
        ASSERT_EQ(combo->count(), static_cast<int>(model->items().size()));
        for (int i = 0; i < combo->count(); ++i)
          EXPECT_EQ(combo->itemText(i), fromCp1251(model->items()[i]));
        EXPECT_EQ(combo->currentIndex(), model->selected());
        break;
      }
      case ControlKind::Memo: {
        auto* memo = dynamic_cast<QPlainTextEdit*>(w);
        ASSERT_NE(memo, nullptr);
        // The widget separates lines with a single LF while the model's text has CR LF, so the
        // widget's text is converted before the two are compared.
        EXPECT_EQ(newlinesToCrlf(memo->toPlainText()),
                  fromCp1251(static_cast<MemoControl*>(c)->text()));
        break;
      }
      case ControlKind::Button: {
        auto* button = dynamic_cast<QPushButton*>(w);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), fromCp1251(static_cast<ButtonControl*>(c)->caption()));
        break;
      }
      case ControlKind::Picture: {
        auto* picture = dynamic_cast<QLabel*>(w);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pixmap().size(), QSize(490, 325));
        break;
      }
      // These two kinds have no text to compare; their geometry and visibility were checked above.
      // Without a default label, compilers that warn about unhandled enumerators can point out a
      // new kind.
      case ControlKind::Frame:
      case ControlKind::Plot:
        break;
    }
  }
}

TEST_F(Window, FontsAtNinetySixDpi) {
  struct Row {
    const char* control;
    int pixels;
  };
  const Row rows[] = {{"uinField1", 12}, {"sourceMemo", 13}, {"filterCombo", 11}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    // pixelSize() gives -1 for a font that was set in points, so this also requires the fonts to
    // be set in pixels.
    EXPECT_EQ(view(row.control)->font().pixelSize(), row.pixels);
  }
  // Arial is drawn with a face of the same metrics where it is missing.
  EXPECT_NE(QFontInfo(view("uinField1")->font()).family(), QString());
}

TEST_F(Window, FramesLieBehindWhatTheySurround) {
  // Qt paints siblings in the order of this list, later ones over earlier ones, so a lower index
  // means further back.
  const QObjectList& order = window->children();
  const auto at = [&](const std::string& name) { return order.indexOf(view(name)); };
  struct Row {
    const char* frame;
    std::vector<std::string> covered;
    bool onPicture;  // peakTimeFrame lies below the picture and comes before it
  };
  std::vector<std::string> uadcColumn;
  for (int led = 1; led <= 12; ++led) uadcColumn.push_back("uadcField" + std::to_string(led));
  const Row rows[] = {{"vrefFrame", {"vrefField"}, true},
                      {"peakTimeFrame", {"peakTimeField"}, false},
                      {"uadcFrame", uadcColumn, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.frame);
    for (const auto& name : row.covered) EXPECT_LT(at(row.frame), at(name)) << name;
    if (row.onPicture) {
      // A frame drawn on the picture has to come after it, or the picture would cover it even when
      // the frame is shown.
      EXPECT_GT(at(row.frame), at("skinPicture"));
    }
  }
}

TEST_F(Window, TabOrderFollowsTheScreenAndStartsInTheFirstThreshold) {
  std::vector<std::string> expected;
  for (int led = 1; led <= 12; ++led) expected.push_back("uinField" + std::to_string(led));
  for (const char* name : {"rUpperField", "rLowerField", "vrefField", "filterCombo",
                           "peakTimeField", "sourceMemo", "saveSourceButton", "saveHexButton"})
    expected.push_back(name);

  // focusWidget() is the child that has, or would get, the focus in this window, so the check
  // doesn't need the window to be active.
  EXPECT_EQ(window->focusWidget(), view("uinField1"));
  std::vector<std::string> chain;
  QWidget* w = view("uinField1");
  // The focus chain is a ring, so the walk ends on returning to its first widget. A do-while is
  // needed because the start and the end are the same widget.
  do {
    // The chain also holds widgets that Tab skips and the inner parts of compound widgets. Only
    // direct children with the Tab bit count, so a result field that gained this bit would show up
    // as an extra entry.
    if ((w->focusPolicy() & Qt::TabFocus) && w->parentWidget() == window.get())
      chain.push_back(w->objectName().toStdString());
    w = w->nextInFocusChain();
  } while (w != view("uinField1"));
  EXPECT_EQ(chain, expected);
}

TEST_F(Window, FramesHideAndShowOnValues) {
  struct Row {
    const char* name;
    FrameControl& frame;
  };
  const Row rows[] = {{"vrefFrame", form.vrefFrame()},
                      {"uadcFrame", form.uadcFrame()},
                      {"peakTimeFrame", form.peakTimeFrame()}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget* w = view(row.name);
    EXPECT_FALSE(w->isVisible());
    Value one = Value::integer(1);
    // The value goes in through the model's frame, and the widget has to follow at once: no events
    // are processed before the check.
    row.frame.show.fn(one);
    EXPECT_TRUE(w->isVisible());
    Value zero = Value::integer(0);
    row.frame.show.fn(zero);
    EXPECT_FALSE(w->isVisible());
  }
}

// Picture pixels go to the client area 5 pixels right and down.
QPoint client(int pictureX, int pictureY) {
  return {pictureX + 5, pictureY + 5};
}

TEST_F(Window, RenderedPixels) {
  const QImage picture = QImage(":/BITMAP0.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(picture.isNull());

  struct Row {
    const char* name;
    QPoint at;
    QColor colour;
  };
  std::vector<Row> rows;
  const QColor groups[] = {QColor(0, 255, 33), QColor(255, 216, 0), QColor(255, 0, 0)};
  // Row keeps only a char pointer, so the strings have to outlive the rows; names built inside the
  // loop would leave dangling pointers.
  static const std::string ledNames[] = {"LED 1", "LED 2", "LED 3", "LED 4",  "LED 5",  "LED 6",
                                         "LED 7", "LED 8", "LED 9", "LED 10", "LED 11", "LED 12"};
  // The LEDs are 24 pixels apart. LED 1 is read at picture point (420, 34), client point (425,
  // 39), and LED 12 at picture height 34 + 24 * 11 = 298. Integer division gives the colour group:
  // LEDs 1 to 4 take the first colour, 5 to 8 the second, 9 to 12 the third.
  for (int k = 1; k <= 12; ++k)
    rows.push_back({ledNames[k - 1].c_str(), client(420, 34 + 24 * (k - 1)), groups[(k - 1) / 4]});
  rows.push_back({"MCU box outline", client(313, 100), QColor(0, 0, 0)});
  // Client point (134, 27) is picture point (129, 22) after the shift of 5, so the hidden frame
  // must let exactly this pixel through.
  rows.push_back({"hidden Vref frame shows the picture", {134, 27}, picture.pixelColor(129, 22)});

  // Taken before the frame is shown, since the rows describe the window with the frame hidden.
  const QImage hidden = grab();
  ASSERT_EQ(hidden.size(), QSize(589, 711));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(hidden.pixelColor(row.at), row.colour);
  }

  Value one = Value::integer(1);
  form.vrefFrame().show.fn(one);
  const QImage shown = grab();
  // The same point that showed the picture above now has the frame's colour.
  EXPECT_EQ(shown.pixelColor(134, 27), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(132, 25), QColor(0, 0, 0)) << "outline";
  EXPECT_EQ(shown.pixelColor(194, 54), QColor(0, 0, 0)) << "outline";
  // This point lies midway between the two outline points, where the field has to cover the frame.
  EXPECT_NE(shown.pixelColor(163, 40), QColor(255, 0, 0)) << "the field lies over the frame";
}

// Ctrl+C copies from the field the user selected in, result fields included.
// A keystroke repaints only what it changed (the text areas of the fields, the changed source
// lines, the plot): what is on the screen afterwards must be what a whole repaint draws.
TEST_F(Window, TheScreenAfterAnEditIsAWholeRepaint) {
  if (QGuiApplication::platformName() != QLatin1String("offscreen"))
    GTEST_SKIP() << "reads the offscreen platform's screen";
  struct Row {
    const char* name;
    const char* field;
    const char* text;
    bool typeIntoSourceFirst;
  };
  // All rows run on one window and each edit stays in place for the next. The out-of-range 9
  // therefore has to come right before the 0.5 that brings the same field back.
  const Row rows[] = {
      {"a threshold", "uinField3", "1.6", false},
      {"the reference: every code", "vrefField", "4.5", false},
      {"a threshold out of range", "uinField1", "9", false},
      {"back in range", "uinField1", "0.5", false},
      {"a line typed into the source text, then a threshold", "uinField12", "4.9", true},
  };
  platform.fireTimer();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.typeIntoSourceFirst) {
      auto* memo = static_cast<QPlainTextEdit*>(view("sourceMemo"));
      memo->moveCursor(QTextCursor::End);
      memo->insertPlainText(QStringLiteral("\n; typed"));
      // The typed line is painted by itself first, so the threshold edit that follows causes a
      // separate repaint.
      QApplication::processEvents();
    }
    auto* field = static_cast<QLineEdit*>(view(row.field));
    // With everything selected, insert() replaces the old text; otherwise it would add the new
    // digits at the cursor.
    field->selectAll();
    field->insert(QString::fromLatin1(row.text));
    QApplication::processEvents();
    // This reads what the partial repaints have left on the screen, while grab() below renders all
    // the widgets anew. A region that an edit changed but did not repaint makes the two images
    // differ.
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(window->winId())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen, grab());
  }
}

TEST_F(Window, ASelectionInAResultFieldIsWhatCtrlCCopies) {
  platform.fireTimer();
  window->activateWindow();
  // Keyboard focus needs an active window, and activation may arrive late, so the test waits for
  // it and stops if it doesn't come.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  for (const char* name : {"uadcField3", "codeField3", "dumpLineField"}) {
    SCOPED_TRACE(name);
    auto* field = dynamic_cast<QLineEdit*>(view(name));
    ASSERT_NE(field, nullptr);
    // Focus and clipboard are reset for each field, so that nothing left by the previous one can
    // satisfy the checks.
    view("uinField1")->setFocus();
    QApplication::clipboard()->clear();
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_NE(field->text(), "0") << "the start tick filled it";
    EXPECT_EQ(QApplication::clipboard()->text(), field->text());
  }
}

TEST_F(Window, InputFieldsAndFramesExplainThemselves) {
  struct Row {
    const char* control;
    std::vector<const char*> says;  // parts of the tooltip: meaning, range, unit
  };
  const Row rows[] = {
      {"uinField1", {"Порог", "1", "В"}},
      {"uinField12", {"Порог", "12", "В"}},
      {"rUpperField", {"Верхний", "кОм"}},
      {"rLowerField", {"Нижний", "кОм"}},
      {"vrefField", {"0.1", "5 В"}},
      {"peakTimeField", {"0", "3065 мс"}},
      {"vrefFrame", {"0.1", "5 В", "не принято"}},
      {"uadcFrame", {"Uadc", "Vref"}},
      {"peakTimeFrame", {"3065 мс", "не принято"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    // The parts are looked for independently, so the wording and order of a tooltip may change as
    // long as these pieces remain.
    const QString tip = view(row.control)->toolTip();
    for (const char* part : row.says)
      EXPECT_TRUE(tip.contains(QString::fromUtf8(part))) << part << " in " << tip.toStdString();
  }
}

// The source text's border turns the colour a focused field's border has.
TEST_F(Window, TheSourceTextShowsFocusLikeTheFields) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QWidget* field = view("rUpperField");
  QWidget* memo = view("sourceMemo");
  // Each call grabs the window again, so the colour belongs to the focus state at that moment. The
  // pixel is in the widget's leftmost column at half its height; for a height of 20 that is 10
  // rows down.
  const auto leftBorder = [&](QWidget* w) {
    return grab().pixelColor(w->x(), w->y() + w->height() / 2);
  };
  field->setFocus();
  const QColor focusedField = leftBorder(field);
  // Read while the field still has the focus, which makes it the memo's idle colour.
  const QColor idleMemo = leftBorder(memo);
  memo->setFocus();
  ASSERT_TRUE(memo->hasFocus());
  EXPECT_EQ(leftBorder(memo), focusedField);
  // Without this, a border that never changes colour would pass the comparison above.
  EXPECT_NE(idleMemo, focusedField);
  EXPECT_EQ(leftBorder(field), idleMemo) << "an idle field's border is the idle memo's";
}

// A desktop with a dark theme: the window keeps the light colours it is designed in.
TEST(WindowTheme, ADarkDesktopThemeLeavesTheWindowLight) {
  // The palette belongs to the whole application, so it is kept here and put back at the end for
  // the tests that follow.
  const QPalette desktop = QApplication::palette();
  QApplication::setPalette(ledcalc::testing::darkDesktopPalette());
  RecordingPlatform platform;
  MainForm form(platform, kWebAddress);
  form.start();
  auto window = std::make_unique<ClientArea>(form);
  platform.fireTimer();
  const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QColor face(240, 240, 240);

  const auto darkest = [&](const QRect& r) {
    // Brightness is the sum of the three channels, from 0 for black to 765 for white, so the
    // search starts at white. QRect's bottom() and right() are the last pixels inside, hence the
    // inclusive loops.
    int least = 255 * 3;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        least = std::min(least, c.red() + c.green() + c.blue());
      }
    return least;
  };
  struct Row {
    const char* name;
    QPoint at;
    QColor colour;
  };
  const Row rows[] = {
      {"window face between controls", {5, 345}, face},
      {"plot margin", {12, 367}, face},
      {"label background (Uin heading)", {26, 8}, face},
      {"label background over the picture (kOhm)", {216, 209}, face},
      {"field background", {30, 32}, QColor(Qt::white)},
      {"source text background", {565, 615}, QColor(Qt::white)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(image.pixelColor(row.at), row.colour);
  }
  // Texts in black: the darkest pixel of a label and of the plot's Y labels is near black.
  const QWidget* label = window->findChild<QWidget*>("uinLabel");
  ASSERT_NE(label, nullptr);
  // The limit of 192 means less than 64 per channel on average. It leaves room for smoothed glyph
  // edges that never reach pure black.
  EXPECT_LT(darkest(label->geometry()), 3 * 64) << "label text";
  EXPECT_LT(darkest(QRect(10, 365, 22, 240)), 3 * 64) << "plot labels";
  EXPECT_EQ(window->palette().color(QPalette::Window), face);
  // The window goes before the desktop palette returns, so it never sees that change.
  window.reset();
  QApplication::setPalette(desktop);
}

}  // namespace
