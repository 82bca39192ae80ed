// "Правка" on real widgets: a focused field keeps its own Ctrl+Z while the menu undoes and redoes
// whole edits of the inputs, and the plot copied or saved as the picture the window shows, with
// the failures of a save in their own table.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSvgRenderer>
#include <QTest>

#include "gui/app_window.h"
#include "gui/plot_image.h"
#include "gui/views.h"
#include "support/defaults.h"
#include "support/window_fixture.h"

namespace {

using namespace ledcalc::gui;
using ledcalc::testing::WindowInTempFolder;

// Runs the whole application window in a temporary folder and checks the edit commands from both
// ends: keys and menu actions go in, and the widgets, the form behind them and the calculated HEX
// lines are read back. The fixture's platform object answers file dialogs from a queue and records
// dialogs and message boxes, so nothing waits for a user. The base set-up must run first because
// it creates the window; the start tick, showing and activation follow. Focus and shortcuts work
// only in an active window, so every test starts after that wait.
class EditMenu : public WindowInTempFolder<AppWindow> {
 protected:
  void SetUp() override {
    WindowInTempFolder::SetUp();
    platform.deliverStartTick();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // Looks a widget up by its control name; the result is null when that view is not a line edit.
  QLineEdit* field(const char* name) const {
    return qobject_cast<QLineEdit*>(window->client().view(name));
  }
  // Selecting the old text first makes the keys replace it. Each key changes the field, so "1.6"
  // passes through "1" and "1." on its way, yet the menu has to treat the run as one step.
  void type(const char* name, const QString& text) {
    QLineEdit* edit = field(name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // Needs an image with at least one pixel, so callers check for a null image first.
  PlotWidget& plot() const { return *window->plot(); }
  // More than one colour: the grid and labels are there, not an empty fill.
  static bool drawn(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != first) return true;
    return false;
  }
  QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files); }
};

TEST_F(EditMenu, FocusedFieldUndoesItsOwnTypingTheMenuTheWholeEdit) {
  type("uinField3", "1.6");
  type("uinField4", "2.2");
  QLineEdit* four = field("uinField4");
  ASSERT_TRUE(four->hasFocus());
  // The field is asked first whether it wants the keys, and takes them from the menu.
  QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
  QGuiApplication::sendEvent(four, &override);
  EXPECT_TRUE(override.isAccepted());
  // Counts how often the menu action fires, since the texts alone cannot tell which of the two
  // histories did the undo.
  int menuUndos = 0;
  QObject::connect(window->action(ledcalc::front::Command::Undo), &QAction::triggered,
                   [&] { ++menuUndos; });
  QTest::keySequence(four, QKeySequence::Undo);
  EXPECT_EQ(menuUndos, 0);
  EXPECT_EQ(four->text(), "2");
  EXPECT_EQ(form->uinField(4).text(), "2") << "the field's own undo reaches its model";
  EXPECT_EQ(form->uinField(3).text(), "1.6");

  // Field 4 is back where it started, so the menu's one step is field 3's whole "1.6".
  ASSERT_TRUE(window->action(ledcalc::front::Command::Undo)->isEnabled());
  // One trigger takes field 3 from "1.6" to its starting 1.5 with no stop at "1." or "1". The HEX
  // lines are compared too, because they must be recalculated along with the text.
  window->action(ledcalc::front::Command::Undo)->trigger();
  EXPECT_EQ(field("uinField3")->text(), "1.5");
  EXPECT_EQ(form->hexLines().lines(), ledcalc::testing::defaultHexLines());
  EXPECT_FALSE(window->action(ledcalc::front::Command::Undo)->isEnabled());
  ASSERT_TRUE(window->action(ledcalc::front::Command::Redo)->isEnabled());
  window->action(ledcalc::front::Command::Redo)->trigger();
  EXPECT_EQ(field("uinField3")->text(), "1.6");
  EXPECT_FALSE(window->action(ledcalc::front::Command::Redo)->isEnabled());
}

// A field's typing from before another edit is no longer the last change: the keys take back
// the last change wherever the focus is, and a second press the one before.
TEST_F(EditMenu, TheUndoKeyTakesBackTheLastChangeSeenInAnyField) {
  type("uinField3", "1.6");
  type("uinField4", "2.2");
  QLineEdit* three = field("uinField3");
  // Field 3 gets the focus although field 4 was edited last. Left to itself, the line edit would
  // undo its own older 1.6, so the first Ctrl+Z must pass over that and return field 4 to 2.
  three->setFocus();
  ASSERT_TRUE(three->isUndoAvailable()) << "the field still holds typing of its own";
  QTest::keyClick(three, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->uinField(4).text(), "2");
  EXPECT_EQ(form->uinField(3).text(), "1.6");
  // The next step back is now field 3's own edit, which returns it to 1.5 and the HEX lines to
  // their defaults.
  QTest::keyClick(three, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->uinField(3).text(), "1.5");
  EXPECT_EQ(form->hexLines().lines(), ledcalc::testing::defaultHexLines());
  // Ctrl+Y brings them back in order, in the field as outside it.
  QTest::keyClick(three, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form->uinField(3).text(), "1.6");
  // The second redo is sent to a button, so both routes are covered: through a field with typing
  // of its own and through a widget that has none.
  QTest::keyClick(window->client().view("saveHexButton"), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form->uinField(4).text(), "2.2");
}

// The keys are the command table's, shown and taken alike whatever the desktop binds.
TEST_F(EditMenu, RedoShowsAndTakesCtrlY) {
  // The keys are spelled out and not taken from Qt's standard sequences, because the standard redo
  // differs between desktops: Ctrl+Y on some, Ctrl+Shift+Z on others.
  EXPECT_EQ(window->action(ledcalc::front::Command::Redo)->shortcut(),
            QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_EQ(window->action(ledcalc::front::Command::Undo)->shortcut(),
            QKeySequence(Qt::CTRL | Qt::Key_Z));
  type("uinField3", "1.6");
  QWidget* button = window->client().view("saveHexButton");
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(form->uinField(3).text(), "1.5");
  QTest::keyClick(button, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form->uinField(3).text(), "1.6");
}

TEST_F(EditMenu, KeysOutsideAFieldReachTheMenu) {
  type("uinField3", "1.6");
  QWidget* button = window->client().view("saveHexButton");
  button->setFocus();
  // If the focus had stayed in the field, its own undo could give the same 1.5 and the menu would
  // go untested.
  ASSERT_TRUE(button->hasFocus());
  QTest::keySequence(button, QKeySequence::Undo);
  EXPECT_EQ(form->uinField(3).text(), "1.5");
  // Redo is sent as the action's own shortcut, since the desktop's standard redo may be another
  // key.
  QTest::keySequence(button, window->action(ledcalc::front::Command::Redo)->shortcut());
  EXPECT_EQ(form->uinField(3).text(), "1.6");
}

TEST_F(EditMenu, FilterChoiceIsUndoneToo) {
  auto* combo = qobject_cast<QComboBox*>(window->client().view("filterCombo"));
  // The choice is made in the form, not in the combo box, so the final check also shows that the
  // widget follows the form when the undo changes it. The first undo takes back the 0.6, the
  // second the filter.
  form->filterCombo().select(2);
  type("uinField1", "0.6");
  window->action(ledcalc::front::Command::Undo)->trigger();
  window->action(ledcalc::front::Command::Undo)->trigger();
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(form->hexLines().lines(), ledcalc::testing::defaultHexLines());
}

// The history holds the typed edits, then New, then Open. Undoing Open must bring back all the
// defaults New set, 0.5 and 5 together, and undoing New must bring back 0.6 and 4.8 together.
TEST_F(EditMenu, AnOpenedConfigurationIsOneStep) {
  type("uinField1", "0.6");
  type("vrefField", "4.8");
  ASSERT_TRUE(window->saveConfigurationFile(path("board.ledcalc")));
  window->action(ledcalc::front::Command::New)->trigger();
  // Confirms that New really changed the fields; otherwise opening the file would load the values
  // already there and leave nothing to undo.
  ASSERT_EQ(form->vrefField().text(), "5");
  ASSERT_TRUE(window->openConfigurationFile(path("board.ledcalc")));
  window->action(ledcalc::front::Command::Undo)->trigger();
  EXPECT_EQ(form->uinField(1).text(), "0.5");
  EXPECT_EQ(form->vrefField().text(), "5");
  window->action(ledcalc::front::Command::Undo)->trigger();
  EXPECT_EQ(form->uinField(1).text(), "0.6") << "one step back before New";
  EXPECT_EQ(form->vrefField().text(), "4.8");
}

// ---- the plot as a picture ------------------------------------------------------------------

TEST_F(EditMenu, PlotHasACopyAndSaveContextMenu) {
  // Under this policy Qt builds the context menu from the widget's own action list. The list must
  // hold the very actions of the edit menu, in this order, so both menus share one state and one
  // handler.
  EXPECT_EQ(plot().contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_EQ(plot().actions(), QList<QAction*>({window->action(ledcalc::front::Command::CopyPlot),
                                               window->action(ledcalc::front::Command::SavePlot)}));
}

TEST_F(EditMenu, CopyPutsThePlotAsShownOnTheClipboard) {
  // Cleared first, so an image found afterwards can only come from this command.
  QGuiApplication::clipboard()->clear();
  window->action(ledcalc::front::Command::CopyPlot)->trigger();
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), plot().size());
  EXPECT_TRUE(drawn(copied));
}

struct SavedPlot {
  const char* name;
  const char* answer;  // what the save dialog gives back
  const char* file;    // what is written
  PlotFormat format;
};

// The suffix decides the format whatever its case, and the name keeps its capitals. A name without
// a suffix is saved as PNG and gains one: "plot" becomes "plot.png".
const SavedPlot kSavedPlots[] = {
    {"Png", "plot.png", "plot.png", PlotFormat::Png},
    {"Svg", "plot.svg", "plot.svg", PlotFormat::Svg},
    {"SvgInCapitals", "Plot.SVG", "Plot.SVG", PlotFormat::Svg},
    {"NoSuffixIsPng", "plot", "plot.png", PlotFormat::Png},
};

TEST_F(EditMenu, SavedAsTheFormatTheNameGives) {
  for (const SavedPlot& row : kSavedPlots) {
    SCOPED_TRACE(row.name);
    // Each save asks once, so one answer is put in place for each row.
    platform.answers = {path(row.answer)};
    window->action(ledcalc::front::Command::SavePlot)->trigger();
    ASSERT_EQ(platform.dialogs.size(), 1u);
    EXPECT_EQ(platform.dialogs.back().filter,
              QStringLiteral("Изображение PNG (*.png);;Рисунок SVG (*.svg)"));
    // Emptied so that the next row again counts exactly one dialog.
    platform.dialogs.clear();
    EXPECT_TRUE(platform.boxes.empty());
    QFile file(path(row.file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (row.format == PlotFormat::Png) {
      const QImage image = QImage::fromData(bytes, "PNG");
      ASSERT_FALSE(image.isNull());
      EXPECT_EQ(image.size(), plot().size());
      EXPECT_TRUE(drawn(image));
      // Both pictures are brought to one pixel format, because images in different formats compare
      // as unequal even when they look the same.
      EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
                plot().grab().toImage().convertToFormat(QImage::Format_RGB32));
    } else {
      QSvgRenderer svg(bytes);
      EXPECT_TRUE(svg.isValid());
      // The drawing's coordinates start at 0,0 and span the widget, so it is neither shifted nor
      // cut off when scaled.
      EXPECT_EQ(svg.viewBox(), QRect(QPoint(0, 0), plot().size()));
      // A bitmap wrapped in SVG would also be valid, so the file must hold real line elements.
      EXPECT_TRUE(bytes.contains("<path") || bytes.contains("<polyline")) << "drawn as lines";
    }
  }
}

// No answer is queued, which the platform treats as a cancelled dialog. Giving up is not a
// failure, so no message appears either.
TEST_F(EditMenu, CancelledDialogWritesNothing) {
  window->action(ledcalc::front::Command::SavePlot)->trigger();
  EXPECT_TRUE(filesInFolder().isEmpty());
  EXPECT_TRUE(platform.boxes.empty());
}

// One way for a save to fail: a step that prepares the temporary folder and the path, relative to
// it, that is then saved to.
struct FailedSave {
  const char* name;
  void (*prepare)(const QString& folder);
  const char* file;
};

const FailedSave kFailedSaves[] = {
    {"MissingFolder", [](const QString&) {}, "gone/plot.png"},
    {"FolderInItsPlace", [](const QString& folder) { QDir(folder).mkdir("plot.svg"); }, "plot.svg"},
    {"UnwritableFolder",
     [](const QString& folder) {
       // The folder can be read and entered but not written to, so creating a file in it fails
       // while the test can still list it afterwards.
       QDir(folder).mkdir("locked");
       QFile::setPermissions(folder + "/locked", QFile::ReadOwner | QFile::ExeOwner);
     },
     "locked/plot.png"},
};

TEST_F(EditMenu, AFailedSaveSaysWhyAndLeavesNoFile) {
  for (const FailedSave& row : kFailedSaves) {
    SCOPED_TRACE(row.name);
    // Permissions do not stop the superuser.
    if (std::string_view(row.name) == "UnwritableFolder" && geteuid() == 0) continue;
    // The obstacle must be in place before the save. The rows share one temporary folder, so what
    // an earlier row made is still there for the next.
    row.prepare(dir.path());
    platform.boxes.clear();
    // Called with a path directly, so no file dialog takes part, and the single box counted below
    // is the failure message.
    EXPECT_FALSE(window->savePlotFile(path(row.file)));
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_TRUE(platform.boxes[0].text.contains(QDir::toNativeSeparators(path(row.file))))
        << platform.boxes[0].text.toStdString();
    // Asks for a file and not for mere existence, because in one row a folder of that name is
    // there on purpose.
    EXPECT_FALSE(QFileInfo(path(row.file)).isFile());
    const QString folder = QFileInfo(path(row.file)).absolutePath();
    // Looks at the whole target folder, so a leftover under another name, such as a half-written
    // temporary file, is caught as well. A folder that does not exist has nothing to list and
    // passes.
    EXPECT_TRUE(!QDir(folder).exists() || QDir(folder).entryList(QDir::Files).isEmpty());
  }
}

}  // namespace
