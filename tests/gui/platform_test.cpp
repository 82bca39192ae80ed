// The Qt platform: message box and save dialog through their test hooks, the event-loop timer,
// file writing, and the "/ih" entry path on it.
#include "gui/qt_platform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "elements/cp1251.h"
#include "gui/app.h"
#include "io/codec.h"

namespace {

using ledcalc::cp1251;
using namespace ledcalc::gui;
using namespace ledcalc::io;

// What one message box was given. The owner is only compared, never followed, since the window may
// be gone when a test looks.
struct Box {
  QString caption, text;
  QWidget* owner;
};

// Both hooks stand in for the user: boxes and dialog setups are recorded, and a dialog is answered
// with whatever the test put in answer.
class QtPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A chosen file moves the process's current folder, so it is noted here and put back in
    // TearDown, or later tests would start elsewhere.
    startDir = QDir::currentPath();
    platform.messageBoxHook = [this](const QString& c, const QString& t, QWidget* owner) {
      boxes.push_back({c, t, owner});
    };
    // An empty answer is a cancelled dialog, a path is the user's choice. The setup is recorded
    // either way.
    platform.dialogHook = [this](const FileDialogSetup& s) -> std::optional<QString> {
      dialogs.push_back(s);
      return answer;
    };
  }
  void TearDown() override { QDir::setCurrent(startDir); }

  // The caption goes in as CP1251 bytes, and "." asks for the current folder, which the save
  // dialog test moves between two calls.
  ledcalc::SaveDialogRequest request(const char* fileName) const {
    return {cp1251("Сохранение конфигурации"), "All|*.*", ".", fileName};
  }

  QtPlatform platform;
  std::vector<Box> boxes;
  std::vector<FileDialogSetup> dialogs;
  std::optional<QString> answer;
  QString startDir;
};

// Display text and pattern alternate between '|'. Each pair becomes one Qt filter, pairs are
// joined by ";;" and the ';' between patterns becomes a space. "All|*.*" becomes "(*)", because
// Qt's "*.*" would hide names without a dot.
TEST(QtNameFilter, FromDisplayPatternPairs) {
  struct Row {
    const char* name;
    const char* filter;
    const char* qt;
  };
  const Row rows[] = {
      {"all files list names without a dot too", "All|*.*", "Все файлы (*)"},
      {"two pairs", "Text|*.txt|All|*.*", "Text (*.txt);;Все файлы (*)"},
      {"several patterns", "Hex|*.hex;*.txt", "Hex (*.hex *.txt)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(qtNameFilter(row.filter), QString(row.qt));
  }
}

TEST_F(QtPlatformTest, MessageBoxDecodesTextAndHasNoOwnerWithoutAWindow) {
  // Sent before any main window is set, so its owner must be null; the second box, sent after,
  // must get the window. The "\r\n" in the text arrives as a single "\n".
  platform.messageBox("String-Debug", cp1251("Ошибка\r\nв формуле"));
  QWidget window;
  platform.setMainWindow(&window);
  platform.messageBox("x", "y");
  // An ASSERT, because the lines below index into the list and must not run on a shorter one.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "String-Debug");
  EXPECT_EQ(boxes[0].text, QString::fromUtf8("Ошибка\nв формуле"));
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_EQ(boxes[1].owner, &window);
}

TEST_F(QtPlatformTest, SaveDialogOpensWithTheDefaultsAndMovesTheCurrentFolder) {
  QTemporaryDir first, second;
  // Starting in a known folder lets the first dialog's "." be checked against it.
  QDir::setCurrent(first.path());
  QWidget window;
  platform.setMainWindow(&window);

  answer = second.filePath("mine.hex");
  const auto chosen = platform.saveDialog(request("Config_EEPROM_Kestrano.txt"));
  ASSERT_TRUE(chosen);
  // The chosen path comes back as CP1251 bytes, so it is decoded before it is compared.
  EXPECT_EQ(fromCp1251(*chosen), QDir(second.path()).absoluteFilePath("mine.hex"));
  // The next dialog opens where the last choice was, with the default name again.
  answer = std::nullopt;
  EXPECT_FALSE(platform.saveDialog(request("Source_code_Kestrano.txt")));

  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].title, QString::fromUtf8("Сохранение конфигурации"));
  // QDir objects are compared rather than strings, so two spellings of one folder, as through a
  // symbolic link, still count as equal.
  EXPECT_EQ(QDir(dialogs[0].folder), QDir(first.path()));
  EXPECT_EQ(dialogs[0].fileName, "Config_EEPROM_Kestrano.txt");
  EXPECT_EQ(dialogs[0].filter, QString::fromUtf8("Все файлы (*)"));
  EXPECT_EQ(dialogs[0].owner, &window);
  EXPECT_EQ(QDir(dialogs[1].folder), QDir(second.path()));
  EXPECT_EQ(dialogs[1].fileName, "Source_code_Kestrano.txt");
  EXPECT_EQ(QDir(QDir::currentPath()), QDir(second.path())) << "cancel leaves the folder";
}

// CP1251 has the Cyrillic letters of this name but not the check mark. The dialog then gives no
// path, reports once under its own caption and leaves the current folder where it was.
TEST_F(QtPlatformTest, SaveDialogRefusesANameTheCodePageCannotHold) {
  QTemporaryDir dir;
  answer = dir.filePath(QString::fromUtf8("файл ✓.txt"));
  EXPECT_FALSE(platform.saveDialog(request("a.txt")));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, QString::fromUtf8("Сохранение конфигурации"));
  EXPECT_EQ(QDir(QDir::currentPath()), QDir(startDir));
}

TEST_F(QtPlatformTest, WritesFilesWithCyrillicNames) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QString::fromUtf8("Конфиг.txt"));
  // The name is passed in CP1251 and the file opened again by its Unicode name, so a wrong
  // decoding shows up as a failed open. Reading without text mode keeps the "\r\n" visible.
  const auto r = platform.writeFile(toCp1251(name).bytes, "line\r\n");
  EXPECT_TRUE(r.ok);
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("line\r\n"));
}

TEST_F(QtPlatformTest, TimerTicksOnlyThroughTheEventLoop) {
  int ticks = 0, cancelled = 0;
  platform.startTimer(20, [&] { ++ticks; });
  // The callback must not run inside startTimer itself, even though the timer is already set.
  EXPECT_EQ(ticks, 0);
  QElapsedTimer clock;
  clock.start();
  // The loop ends at the first tick; the 5 seconds only bound the wait when no tick comes.
  while (ticks == 0 && clock.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(ticks, 1);
  // The clock starts after the timer and Qt may fire slightly early, so 15 ms is asked for instead
  // of the full 20.
  EXPECT_GE(clock.elapsed(), 15);

  platform.startTimer(10, [&] { ++cancelled; });
  // No events are processed between the start and this call, so the 10 ms timer cannot have fired
  // yet. The 100 ms wait below is ten times its interval.
  platform.cancelTimers();
  clock.restart();
  while (clock.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(ticks, 1) << "one-shot";
}

TEST_F(QtPlatformTest, InformationSwitchShowsOnlyTheBox) {
  // Nothing here is set to close a window, so the call must come back by itself. The second
  // argument does not change what the switch does.
  const int status = runCalculator({"/ih", "more"}, platform, "www.example.org");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(platform.mainWindow(), nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Tessarn Info");
  EXPECT_EQ(boxes[0].text, QString::fromUtf8("Сделано в Tessarn."));
  EXPECT_EQ(boxes[0].owner, nullptr);
}

// A normal run: the window appears, its start tick fills the results, closing it ends the run.
TEST_F(QtPlatformTest, ClosingTheWindowEndsTheRun) {
  QString codeAfterTick;
  bool closed = false;
  // The window exists only while runCalculator is running, so it is looked up when the timer
  // fires. If it is not visible, nothing is closed and the safety timer ends the run instead.
  const auto closeWindow = [&] {
    QWidget* window = platform.mainWindow();
    if (window == nullptr || !window->isVisible()) return;
    if (auto* code = window->findChild<QLineEdit*>("codeField12")) codeAfterTick = code->text();
    closed = window->close();
  };
  // Both timers are set before runCalculator, which does not return until the run ends; they fire
  // inside its event loop. The 1.5 seconds leave time for the start tick.
  QTimer::singleShot(1500, closeWindow);
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::quit(); });
  safety.start(10000);

  // Capitals do not match the "/ih" switch, so this is an ordinary run, and no information box may
  // appear.
  EXPECT_EQ(runCalculator({"/IH"}, platform, ""), 0);
  EXPECT_TRUE(closed);
  // A single-shot timer turns inactive once it fires, so being still active shows that 10 seconds
  // never passed.
  EXPECT_TRUE(safety.isActive()) << "the run ended by the close, not the safety timer";
  EXPECT_NE(codeAfterTick, "0") << "the start tick ran the first calculation";
  EXPECT_TRUE(boxes.empty());
}

// A first argument naming a configuration opens it after the start tick; a missing one is
// reported in a box owned by the window, and the run goes on.
TEST_F(QtPlatformTest, ConfigurationNamedAtStartOpensAfterTheStartTick) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString good = dir.filePath("board.ledcalc");
  {
    // The inner block closes the file, and so flushes it, before a run reads it.
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The object is left open here; the loop adds twelve input fields, from "0.4" for LED 1 to
    // "4.8" for LED 12, and the closing brace comes with the write.
    QByteArray json = R"({"format": "ledcalc-configuration", "version": 1, "filterCombo": 1,
      "rUpperField": "4.7", "rLowerField": "10", "vrefField": "5", "peakTimeField": "500")";
    for (int led = 1; led <= 12; ++led)
      json += QStringLiteral(", \"uinField%1\": \"%2\"").arg(led).arg(led * 0.4).toUtf8();
    file.write(json + "}");
  }
  struct Row {
    const char* name;
    QString arg;
    QString rUpper;
    std::size_t boxes;
  };
  // "0" is what the field shows when no configuration was loaded, so "4.7" can only come from the
  // file.
  const Row rows[] = {{"Opens", good, "4.7", 0},
                      {"MissingIsReported", dir.filePath("gone.ledcalc"), "0", 1},
                      {"OtherArgumentsAreIgnored", "-style", "0", 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one fixture, so boxes from the row before must be dropped for the count to be
    // right.
    boxes.clear();
    QString rUpper, code12;
    // The fields are read before the close, while their widgets exist. The captured locals outlive
    // the call because the run ends within this pass of the loop.
    QTimer::singleShot(1500, [&] {
      QWidget* window = platform.mainWindow();
      if (window == nullptr) return;
      if (auto* f = window->findChild<QLineEdit*>("rUpperField")) rUpper = f->text();
      if (auto* f = window->findChild<QLineEdit*>("codeField12")) code12 = f->text();
      window->close();
    });
    EXPECT_EQ(runCalculator({row.arg.toStdString()}, platform, ""), 0);
    EXPECT_EQ(rUpper, row.rUpper);
    EXPECT_NE(code12, "0") << "the start tick ran";
    ASSERT_EQ(boxes.size(), row.boxes);
    if (row.boxes == 1) {
      EXPECT_TRUE(boxes[0].text.contains("gone.ledcalc")) << boxes[0].text.toStdString();
      EXPECT_NE(boxes[0].owner, nullptr);
    }
  }
}

// A box with a short text and a longer caption ("/ih") is made wide enough that the title bar
// can show the whole caption beside its buttons.
TEST(MessageBoxWidth, RoomForTheWholeCaption) {
  // The caption is measured in the font Qt holds for window titles, made bold so that the width
  // asked for also covers a bold title bar.
  QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  titleFont.setBold(true);
  for (const char* caption : {"Tessarn Info", "String-Debug", "Сохранение конфигурации"}) {
    SCOPED_TRACE(caption);
    const QString text = QString::fromUtf8(caption);
    auto box = makeMessageBox(text, QString::fromUtf8("Сделано в Tessarn."), nullptr);
    // The width is final only after the box has been shown and its layout events handled.
    box->show();
    QCoreApplication::processEvents();
    EXPECT_GE(box->width(), QFontMetrics(titleFont).horizontalAdvance(text) + kTitleBarRoom);
    EXPECT_EQ(box->windowTitle(), text);
    box->hide();
  }
}

// The question about unsaved changes speaks Russian whether or not Qt's translation is there;
// each button gives its own answer, and a box closed without one counts as Cancel.
TEST(SaveChangesBox, RussianButtonsAndTheirAnswers) {
  struct Row {
    const char* name;
    QMessageBox::StandardButton button;
    const char* text;
    SaveChoice choice;
  };
  const Row rows[] = {{"Save", QMessageBox::Save, "Сохранить", SaveChoice::Save},
                      {"Discard", QMessageBox::Discard, "Не сохранять", SaveChoice::Discard},
                      {"Cancel", QMessageBox::Cancel, "Отмена", SaveChoice::Cancel}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a new box, since a click leaves its answer in the box.
    auto box = makeSaveChangesBox("Конфигурация", "Сохранить изменения?", nullptr);
    EXPECT_EQ(box->buttons().size(), 3);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Save));
    // The escape button is what the Esc key presses, so leaving that way also means Cancel.
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
    QAbstractButton* button = box->button(row.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(row.text));
    // The click alone records the answer, so the box need not be run as a modal dialog.
    button->click();
    EXPECT_EQ(saveChoiceOf(*box), row.choice);
  }
  const auto unanswered = makeSaveChangesBox("Конфигурация", "?", nullptr);
  EXPECT_EQ(saveChoiceOf(*unanswered), SaveChoice::Cancel);
}

// A file name that looks like markup is shown as the name it is, in every kind of box.
TEST(BoxText, MarkupInANameIsShownAsItIs) {
  // Qt's automatic text format would take this name for rich text and draw a large red heading.
  const QString name = "<h1><font color=red>BIG</font></h1>.ledcalc";
  const QString text = "Файл конфигурации «" + name + "»: файл не найден";
  struct Row {
    const char* name;
    std::function<std::unique_ptr<QMessageBox>()> make;
  };
  const Row rows[] = {
      {"message", [&] { return makeMessageBox("Конфигурация", text, nullptr); }},
      {"question", [&] { return makeQuestionBox("Конфигурация", text, nullptr); }},
      {"unsaved changes", [&] { return makeSaveChangesBox("Конфигурация", text, nullptr); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto box = row.make();
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    // This is the name QMessageBox gives its inner text label. Checking it shows that the plain
    // format reached the widget that draws the text.
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), text);
  }
  // The question keeps No as its default: Enter alone never says yes.
  const auto question = makeQuestionBox("?", text, nullptr);
  EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::No));
}

}  // namespace
