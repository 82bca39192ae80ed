// The program's frame: the menu bar above the unchanged client area, the caption, placement and
// showing it takes over, and the menu's actions on real widgets.
#include "gui/app_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <memory>

#include "elements/cp1251.h"
#include "frame_fixture.h"
#include "io/codec.h"
#include "shell/configuration.h"
#include "support/defaults.h"
#include "support/recording_platform.h"
#include "support/scripted_platform.h"
#include "support/window_fixture.h"

namespace {

using ledcalc::cp1251;
using ledcalc::testing::RecordingPlatform;
using namespace ledcalc::shell;
using namespace ledcalc::gui;
using namespace ledcalc::io;

using ledcalc::testing::Frame;
using ledcalc::testing::tipOf;

// The client area's equal minimum and maximum pin it at 589 by 711, so the frame may differ from
// it just by the height of the bar. That height depends on the style and font, so it is read from
// the widget instead of being written as a number.
TEST_F(Frame, MenuBarAboveTheUnchangedClientArea) {
  ClientArea& client = window->client();
  EXPECT_EQ(client.size(), QSize(589, 711));
  EXPECT_EQ(client.minimumSize(), QSize(589, 711));
  EXPECT_EQ(client.maximumSize(), QSize(589, 711));
  const QMenuBar* bar = window->menuBar();
  ASSERT_TRUE(bar->isVisible());
  // Mapping the client's origin into the frame shows that no margin or gap lies around it: x is 0
  // and y is exactly the bar's height.
  EXPECT_EQ(client.mapTo(window.get(), QPoint(0, 0)), QPoint(0, bar->height()));
  EXPECT_EQ(window->size(), QSize(589, 711 + bar->height()));
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the frame is not resizable";

  QStringList titles;
  // The access letters are marked with & inside the text, so the marks are removed and the words
  // alone compared.
  for (QAction* a : bar->actions()) titles << a->text().remove('&');
  EXPECT_EQ(titles, QStringList({"Файл", "Правка", "Вид", "Справка"}));
}

TEST_F(Frame, TakesOverCaptionIconPlacementAndFocus) {
  EXPECT_EQ(window->windowTitle(),
            QString::fromUtf8("Калькулятор для универсального индикатора www.example.org"));
  EXPECT_FALSE(window->windowIcon().isNull());
  EXPECT_TRUE(window->isVisible());
  // The expected position is read from the form, so this checks the hand-over from form to frame
  // and not particular coordinates.
  EXPECT_EQ(window->pos(), QPoint(form.mainWindow().left(), form.mainWindow().top()));
  // focusWidget() names the child that holds the focus within this window even while the window is
  // not active, so no activation is needed here.
  EXPECT_EQ(window->focusWidget(), window->client().view("uinField1"));
}

// Builds its own form and window, because the state before start() has to be seen. The window
// refers to the form and the form to the platform, so this order of declaration also lets each
// outlive its user.
TEST(FrameStart, StaysHiddenUntilTheSchemeStarts) {
  RecordingPlatform platform;
  MainForm form(platform);
  AppWindow window(form);
  EXPECT_FALSE(window.isVisible());
  form.start();
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.client().isVisible());
}

// F10 and a lone Alt open the first menu wherever the focus is, as in the page; Alt held while
// another key goes is no lone Alt.
TEST_F(Frame, F10AndALoneAltOpenTheMenuBar) {
  window->activateWindow();
  // Activation arrives as an event some time after the request. Focus and menu keys depend on it,
  // so no key may be sent before the wait succeeds.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  struct Row {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. Each gets the
    // focused field and sends its keys there, so the frame has to notice them although they are
    // addressed to a child widget.
    void (*press)(QWidget*);
    bool opens;
  };
  const Row rows[] = {
      {"F10", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F10); }, true},
      {"a lone Alt",
       [](QWidget* w) {
         QTest::keyPress(w, Qt::Key_Alt);
         QTest::keyRelease(w, Qt::Key_Alt);
       },
       true},
      {"Alt with Shift between",
       [](QWidget* w) {
         QTest::keyPress(w, Qt::Key_Alt);
         // Shift is sent with the Alt modifier set, as it would arrive while Alt is still held.
         // The release of Alt that follows must then leave the menu closed.
         QTest::keyClick(w, Qt::Key_Shift, Qt::AltModifier);
         QTest::keyRelease(w, Qt::Key_Alt);
       },
       false},
      {"Ctrl+F10", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F10, Qt::ControlModifier); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget* field = window->client().view("uinField1");
    // The focus is set anew for each row, because a menu opened by the row before may have taken
    // it.
    field->setFocus();
    row.press(field);
    EXPECT_EQ(window->fileMenu()->isVisible(), row.opens);
    // Closing the menu and clearing the bar's active action undoes what the row opened. Otherwise
    // the menu left by the lone Alt would make the next row, which expects it closed, fail.
    window->fileMenu()->hide();
    window->menuBar()->setActiveAction(nullptr);
  }
}

TEST_F(Frame, FileMenuOrder) {
  QStringList items;
  for (QAction* a : window->fileMenu()->actions()) {
    // Hidden actions are skipped, so the list is what a user sees. With no icon text set,
    // iconText() is derived from the text without its & marks; the one-character ellipsis stays in
    // it.
    if (a->isVisible()) items << (a->isSeparator() ? "-" : a->iconText());
  }
  EXPECT_EQ(items, QStringList({"Новая конфигурация", "Открыть конфигурацию…",
                                "Сохранить конфигурацию", "Сохранить конфигурацию как…", "-",
                                "Сохранить исходный код для компилятора…",
                                "Сохранить HEX код для файла прошивки…", "-", "Выход"}));
}

// Items added after the window's own, in whatever order, stand where the command table has them,
// each group after one separator.
TEST_F(Frame, AddedCommandsTakeTheirPlaceInTheTable) {
  using ledcalc::front::Command;
  // The commands are given out of table order and mixed between the two menus: the repeated write
  // comes before the write itself, and the divider before the thresholds. The empty handlers
  // suffice, since only place and state are looked at.
  for (const Command command :
       {Command::SuggestDivider, Command::WriteFirmwareAgain, Command::ImportFirmware,
        Command::FillThresholds, Command::WriteFirmware})
    window->addCommand(command, [] {});
  const auto shown = [](QMenu* menu) {
    QStringList items;
    for (QAction* a : menu->actions())
      if (a->isVisible()) items << (a->isSeparator() ? "-" : a->iconText());
    return items;
  };
  // Import, write and write again join the group of the two existing export items without a
  // separator of their own, and Quit stays last.
  EXPECT_EQ(
      shown(window->fileMenu()),
      QStringList({"Новая конфигурация", "Открыть конфигурацию…", "Сохранить конфигурацию",
                   "Сохранить конфигурацию как…", "-", "Сохранить исходный код для компилятора…",
                   "Сохранить HEX код для файла прошивки…", "Открыть из файла прошивки…",
                   "Записать в файл прошивки…", "Записать в файл прошивки снова", "-", "Выход"}));
  // The two added edit commands form a new group, so exactly one separator appears before them
  // although they were added at different times.
  EXPECT_EQ(shown(window->editMenu()),
            QStringList({"Отменить", "Повторить", "-", "Копировать HEX код",
                         "Копировать исходный код", "-", "Копировать график", "Сохранить график…",
                         "-", "Заполнить пороги…", "Подобрать делитель…"}));
  // Until a write has reached a file there is nothing to write again.
  EXPECT_FALSE(window->action(Command::WriteFirmwareAgain)->isEnabled());
  EXPECT_EQ(window->action(Command::WriteFirmwareAgain)->shortcut(),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
}

// Alt and a letter reach every menu and every item in it; the letter is one of the text's own, so
// what the menu shows is the same text with one letter underlined.
TEST_F(Frame, EveryMenuAndItemHasItsOwnAccessLetter) {
  // Checks one set of actions that are shown together. Hidden items and separators are left out,
  // as no letter is needed to reach them.
  const auto checkLetters = [](const QList<QAction*>& actions) {
    QSet<QKeySequence> seen;
    for (QAction* a : actions) {
      if (a->isSeparator() || !a->isVisible()) continue;
      SCOPED_TRACE(a->text().toStdString());
      const QKeySequence letter = QKeySequence::mnemonic(a->text());
      // An empty sequence means that the text has no & mark. The assertion leaves this lambda
      // only, so the menus after it are still checked.
      ASSERT_FALSE(letter.isEmpty()) << "no access letter";
      EXPECT_FALSE(seen.contains(letter)) << "letter used twice in one menu";
      seen.insert(letter);
    }
  };
  // The bar's titles are one set and each menu is a set of its own: a letter may come back in
  // another menu but not twice in the same one.
  checkLetters(window->menuBar()->actions());
  for (QAction* menu : window->menuBar()->actions()) checkLetters(menu->menu()->actions());

  // Here separators are not replaced by "-": they have no text and so show up as empty strings in
  // the expected list.
  QStringList shown;
  // "Правка", "Вид" and "Справка"; "Файл" has its own test.
  for (QAction* menu : window->menuBar()->actions().mid(1))
    for (QAction* a : menu->menu()->actions()) shown << a->iconText();
  EXPECT_EQ(shown,
            QStringList({"Отменить", "Повторить", "", "Копировать HEX код",
                         "Копировать исходный код", "", "Копировать график", "Сохранить график…",
                         "Допуски и предупреждения", "", "Русский", "English", "О программе"}));
}

// When the screen's free area is smaller than the frame would need, the client area keeps its
// size and scrolls, the buttons at its foot within reach. Rooms are given relative to the whole
// frame (client area and menu bar).
TEST_F(Frame, ClientAreaScrollsWhenTheFrameDoesNotFit) {
  QScrollArea* scroll = window->scrollArea();
  ASSERT_NE(scroll, nullptr);
  const int bar = window->menuBar()->height();
  const QSize whole(589, 711 + bar);
  // A scroll bar takes this much from the other direction, so the expected frame sizes depend on
  // it. It is asked of the style, as the thickness differs between styles.
  const int extent = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  struct Row {
    const char* name;
    QSize roomChange;
    bool vertical, horizontal;
    QSize frame;
  };
  // One pixel too low needs a vertical bar; that bar takes width, and with no spare width a
  // horizontal bar has to follow. With 100 spare pixels beside, the frame widens by the bar's
  // thickness instead and the second bar is not needed. Too narrow by 189 gives 589 - 189 = 400
  // wide, and the frame grows downwards by the horizontal bar. When both directions are short, the
  // frame fills the room exactly.
  const Row rows[] = {
      {"ExactFit", {0, 0}, false, false, whole},
      {"OnePixelTooLowNeedsBoth", {0, -1}, true, true, whole - QSize(0, 1)},
      {"TooLowWithRoomBeside", {100, -300}, true, false, {589 + extent, whole.height() - 300}},
      {"TooNarrowWithRoomBelow", {-189, 100}, false, true, {400, whole.height() + extent}},
      {"TooSmallBothWays", {-189, -300}, true, true, whole - QSize(189, 300)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QSize room = whole + row.roomChange;
    window->fitInto(room);
    // Layout and the showing of scroll bars are partly done through posted events, so sizes and
    // visibility are read after these have run.
    QApplication::processEvents();
    EXPECT_EQ(window->size(), row.frame);
    // expandedTo() takes the larger width and the larger height, so the result equals the room
    // just when the frame exceeds it in neither direction.
    EXPECT_TRUE(room.expandedTo(window->size()) == room) << "the frame fits the room";
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), row.vertical);
    EXPECT_EQ(scroll->horizontalScrollBar()->isVisible(), row.horizontal);
    EXPECT_EQ(window->client().size(), QSize(589, 711));
    // The scroll ranges reach every edge of the client area.
    const QSize viewport = scroll->viewport()->size();
    // The range is the part of the client area that does not fit. In the row that is 300 too low
    // with room beside, the viewport is 711 - 300 = 411 high, so the maximum is 300; where both
    // bars are shown, each also adds its thickness to the other's range.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), std::max(0, 711 - viewport.height()));
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), std::max(0, 589 - viewport.width()));
    for (const char* name : {"saveHexButton", "saveSourceButton"}) {
      SCOPED_TRACE(name);
      QWidget* view = window->client().view(name);
      ASSERT_NE(view, nullptr);
      scroll->ensureWidgetVisible(view, 0, 0);
      // The button's rectangle in viewport coordinates must lie wholly inside the viewport; a
      // button cut off at the edge would fail.
      const QRect seen(view->mapTo(scroll->viewport(), QPoint(0, 0)), view->size());
      EXPECT_TRUE(scroll->viewport()->rect().contains(seen)) << "scrolled into view";
    }
  }
  // The last row left the area scrolled down to the buttons. With full room again the offset has
  // to return to zero too, or the top of the client area would stay out of reach without bars.
  window->fitInto(whole);
  QApplication::processEvents();
  EXPECT_EQ(window->client().mapTo(window.get(), QPoint(0, 0)), QPoint(0, bar))
      << "room again: no bars, nothing scrolled";
  EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
}

TEST_F(Frame, SaveActionsDoWhatTheButtonsDo) {
  // Cancelled dialogs: each action opens its button's dialog and writes nothing.
  for (QAction* action : {window->action(ledcalc::front::Command::SaveSource),
                          window->action(ledcalc::front::Command::SaveHex)}) {
    SCOPED_TRACE(action->text().toStdString());
    // Comparing with the count before the trigger ties each dialog to one action. The assertion on
    // it also guards the indexing of dialogs[0] and dialogs[1] after the loop.
    const std::size_t before = platform.dialogs.size();
    action->trigger();
    ASSERT_EQ(platform.dialogs.size(), before + 1);
  }
  EXPECT_NE(platform.dialogs[0].fileName, platform.dialogs[1].fileName);
  EXPECT_TRUE(platform.files.empty());

  // The same requests as a click on the buttons.
  RecordingPlatform other;
  // A second form without a frame, on a platform of its own: the dialogs recorded there come from
  // the buttons alone. Source and then HEX are clicked in the order of the actions above, so equal
  // indexes belong together.
  MainForm plain(other, "www.example.org");
  plain.start();
  other.fireTimer();
  plain.saveSourceButton().click();
  plain.saveHexButton().click();
  ASSERT_EQ(other.dialogs.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(platform.dialogs[i].title, other.dialogs[i].title);
    EXPECT_EQ(platform.dialogs[i].fileName, other.dialogs[i].fileName);
    EXPECT_EQ(platform.dialogs[i].filter, other.dialogs[i].filter);
  }
}

TEST_F(Frame, CopyActionsPutTheTextsOnTheClipboard) {
  // Each line is followed by a break and the last break is cut off again, so the clipboard text
  // must not end in one. Five breaks therefore stand for six lines.
  QString hex;
  for (const auto& line : form.hexLines().lines()) hex += fromCp1251(line) + "\n";
  hex.chop(1);
  window->action(ledcalc::front::Command::CopyHex)->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), hex);
  EXPECT_EQ(hex.count('\n'), 5);

  auto* memo = qobject_cast<QPlainTextEdit*>(window->client().view("sourceMemo"));
  ASSERT_NE(memo, nullptr);
  window->action(ledcalc::front::Command::CopySource)->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), memo->toPlainText());
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("$00,$66,_   ; 0.5v, 0%, 10%\n"));
}

TEST_F(Frame, AboutBoxNamesProgramVersionsAndMaker) {
  window->action(ledcalc::front::Command::About)->trigger();
  // The size is asserted first because the box is indexed right after. Its caption and text are
  // held in code page 1251, hence the conversions on both sides of the comparisons.
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].caption, cp1251("О программе"));
  const QString text = fromCp1251(platform.boxes[0].text);
  EXPECT_TRUE(text.startsWith("ledcalc 1.0.0\n")) << text.toStdString();
  // qVersion() gives the version of the Qt library loaded at run time, so the box has to name that
  // one and not the version compiled against.
  EXPECT_TRUE(text.contains(QString("Qt ") + qVersion()));
  EXPECT_TRUE(text.endsWith(QString::fromUtf8("Сделано в Tessarn.")));
}

// ---- Configuration files through the menu -------------------------------------------------------

// A frame whose settings live in a temporary folder and whose dialogs and boxes a test answers.
class ConfigMenu : public Frame {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    Frame::SetUp();
    // The hooks go in before a test can trigger anything, so dialogs and questions are answered by
    // the lists below. The window is then made active, since shortcuts are delivered to an active
    // window.
    hook(*window);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // Takes the window as a parameter because some tests build a second one; its questions and
  // problems land in the same lists.
  void hook(AppWindow& w) {
    w.fileDialogHook = [this](AppWindow::FileDialog kind,
                              const QString& suggested) -> std::optional<QString> {
      // The request is noted before an answer is looked for, so a cancelled dialog counts as asked
      // too. Answers are used up from the front, and an empty list means that the user cancels.
      asked.push_back({kind == AppWindow::FileDialog::Save, suggested});
      if (answers.empty()) return std::nullopt;
      QString a = answers.front();
      answers.erase(answers.begin());
      return a;
    };
    w.problemHook = [this](const QString& text) { problems << text; };
    w.saveChangesHook = [this](const QString& text) {
      saveQuestions << text;
      return saveChoice;
    };
  }
  void type(const char* field, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(window->client().view(field));
    ASSERT_NE(edit, nullptr);
    // Selecting everything first makes the keys replace the old text. They arrive one at a time,
    // so for "1.6" the field passes through "1" and "1." and the form handles each of these
    // states.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  QString title() const { return window->windowTitle(); }
  QString shownTitle() const {
    // What the title bar shows: the mark in place of "[*]" while modified.
    QString t = window->windowTitle();
    // windowTitle() returns the text with the placeholder still in it: "board.ledcalc[*] — ..."
    // reads as "board.ledcalc* — ..." while modified and as "board.ledcalc — ..." otherwise.
    return t.replace("[*]", window->isWindowModified() ? "*" : "");
  }

  QTemporaryDir dir;
  // The first value is true for a save dialog and false for an open one; the second is the name
  // suggested to the user.
  std::vector<std::pair<bool, QString>> asked;
  std::vector<QString> answers;
  QStringList problems;
  QStringList saveQuestions;
  // With Cancel as the default, a test that does not expect the question stops at it instead of
  // losing or writing a configuration unnoticed.
  SaveChoice saveChoice = SaveChoice::Cancel;
};

const QString kCaption =
    QString::fromUtf8("Калькулятор для универсального индикатора www.example.org");

TEST_F(ConfigMenu, ShortcutsTriggerTheirActions) {
  struct Row {
    const char* name;
    QKeySequence keys;
    QAction* action;
  };
  // For "Save as" and "Quit" the keys are taken from the action itself. In these rows the check is
  // that there are keys at all and that they fire; the other rows also fix which keys they are.
  const Row rows[] = {
      {"New", QKeySequence::New, window->action(ledcalc::front::Command::New)},
      {"Open", QKeySequence::Open, window->action(ledcalc::front::Command::Open)},
      {"Save", QKeySequence::Save, window->action(ledcalc::front::Command::Save)},
      {"SaveAs", window->action(ledcalc::front::Command::SaveAs)->shortcut(),
       window->action(ledcalc::front::Command::SaveAs)},
      {"Quit", window->action(ledcalc::front::Command::Quit)->shortcut(),
       window->action(ledcalc::front::Command::Quit)},
      {"CopyHex", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
       window->action(ledcalc::front::Command::CopyHex)},
      {"CopySource", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C),
       window->action(ledcalc::front::Command::CopySource)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_FALSE(row.keys.isEmpty()) << "every platform gets keys";
    EXPECT_EQ(row.action->shortcut(), row.keys);
    // The counter is local to the round and the connected lambda refers to it, so the connection
    // has to be cut before the round ends. No dialog answers are set, so the open and save actions
    // ask, are cancelled and leave the configuration as it was.
    int triggered = 0;
    const auto c = QObject::connect(row.action, &QAction::triggered, [&] { ++triggered; });
    // Quit closes the frame; it is shown again for the next row.
    QTest::keySequence(window.get(), row.keys);
    EXPECT_EQ(triggered, 1);
    QObject::disconnect(c);
    if (!window->isVisible()) {
      // A closed window gets no shortcuts, so it must be both shown and active again before the
      // next row sends its keys.
      window->show();
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
  }
  // Copy in a field keeps its own Ctrl+C.
  type("uinField1", "0.45");
  auto* field = qobject_cast<QLineEdit*>(window->client().view("uinField1"));
  field->selectAll();
  // The same letter with more modifiers copies the HEX code or the source. Plain Ctrl+C must still
  // reach the field and copy its selection, here the whole text.
  QTest::keySequence(field, QKeySequence::Copy);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.45");
}

TEST_F(ConfigMenu, TitleShowsTheFileAndUnsavedChanges) {
  EXPECT_EQ(title(), kCaption) << "no file: the calculator's own caption";
  const QString path = dir.filePath("board.ledcalc");

  answers = {dir.filePath("board")};  // the extension is added
  QTest::keySequence(window.get(), QKeySequence::Save);
  ASSERT_EQ(asked.size(), 1u) << "Save without a file asks for one";
  EXPECT_TRUE(asked[0].first);
  ASSERT_TRUE(QFile::exists(path));
  // The dialog answered "board" without an extension; the current file, the file on disk and the
  // title all have to carry the completed name.
  EXPECT_EQ(window->configurationFile(), path);
  EXPECT_EQ(shownTitle(), "board.ledcalc — " + kCaption);

  type("uinField3", "1.6");
  EXPECT_EQ(shownTitle(), "board.ledcalc* — " + kCaption);
  QTest::keySequence(window.get(), QKeySequence::Save);
  EXPECT_EQ(asked.size(), 1u) << "Save with a file writes it at once";
  EXPECT_EQ(shownTitle(), "board.ledcalc — " + kCaption);

  type("uinField3", "1.7");
  auto* combo = qobject_cast<QComboBox*>(window->client().view("filterCombo"));
  combo->activated(2);  // as a user's choice in the list
  EXPECT_TRUE(window->isWindowModified());
  answers = {path};
  // The window has unsaved changes, so opening asks first. Discard lets it go on; the default
  // Cancel would leave the fields as they are.
  saveChoice = SaveChoice::Discard;
  window->action(ledcalc::front::Command::Open)->trigger();
  EXPECT_FALSE(window->isWindowModified()) << "opened: the fields are the file's";
  // 1.6 is what the second save wrote and 1.7 was typed after it. Both the field and the filter
  // list must return to the file's state, although the same file was open already.
  EXPECT_EQ(form.uinField(3).text(), "1.6");
  EXPECT_EQ(form.filterCombo().selected(), 0);
  EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

// A name that is there already keeps its own: a device is refused by the file writer, not
// turned into a new file beside it.
TEST_F(ConfigMenu, SavingToADeviceIsRefusedNotRenamed) {
  answers = {"/dev/full"};
  window->action(ledcalc::front::Command::SaveAs)->trigger();
  ASSERT_EQ(problems.size(), 1);
  EXPECT_TRUE(problems[0].contains("/dev/full")) << problems[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists("/dev/full.ledcalc"));
  // A save that fails must not make its target the current file, or the title and the next plain
  // save would refer to something never written.
  EXPECT_TRUE(window->configurationFile().isEmpty());
}

// A user's choice in the filter list, by keyboard as by mouse: the index changes first, then the
// list hands the choice on. The mark follows each choice at once, back to none on the file's item.
TEST_F(ConfigMenu, FilterChoiceAloneShowsTheMarkAtOnce) {
  // Saving first makes item 0 the file's choice, so the mark has something to be compared with in
  // the steps that follow.
  ASSERT_TRUE(window->saveConfigurationFile(dir.filePath("board.ledcalc")));
  auto* combo = qobject_cast<QComboBox*>(window->client().view("filterCombo"));
  ASSERT_NE(combo, nullptr);
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(form.filterCombo().selected(), 1);
  EXPECT_TRUE(window->isWindowModified()) << "another item";
  QTest::keyClick(combo, Qt::Key_Up);
  EXPECT_EQ(form.filterCombo().selected(), 0);
  EXPECT_FALSE(window->isWindowModified()) << "the file's item again";
}

TEST_F(ConfigMenu, ABadFileIsShownAndChangesNothing) {
  const QString path = dir.filePath("bad.ledcalc");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // This is well-formed JSON with a format name and a version but no inputs, so the refusal has to
  // come from checking the contents and not from the parser.
  file.write("{\"format\": \"ledcalc-configuration\", \"version\": 1}");
  file.close();
  answers = {path};
  window->action(ledcalc::front::Command::Open)->trigger();
  ASSERT_EQ(problems.size(), 1);
  EXPECT_TRUE(problems[0].contains("bad.ledcalc")) << problems[0].toStdString();
  EXPECT_EQ(title(), kCaption);
  // A file enters the recent list after it has been opened successfully, not when it is merely
  // chosen.
  EXPECT_TRUE(window->recentFiles().isEmpty());
}

// A configuration with an entry still being typed: the file would keep the text, but opened again
// the field reads differently from what the outputs show now. The user is told which field and
// may still keep the work.
class IncompleteSave : public ledcalc::testing::WindowInTempFolder<AppWindow> {
 protected:
  void SetUp() override {
    // A fatal failure in the base SetUp() returns from that function alone. The wrapper stops this
    // one as well, before the window is used.
    ASSERT_NO_FATAL_FAILURE(WindowInTempFolder::SetUp());
    platform.deliverStartTick();
    // Only the file dialog is replaced, and it gives the same name each time. The question about
    // the unfinished entry still goes to the platform, where the test reads and answers it.
    window->fileDialogHook = [this](AppWindow::FileDialog,
                                    const QString&) -> std::optional<QString> {
      return path("board.ledcalc");
    };
  }
};

TEST_F(IncompleteSave, AsksNamingTheFieldAndSavesOnlyOnYes) {
  const QString file = path("board.ledcalc");
  // A lone minus sign is how a negative number begins, but it is not a number yet, so the field
  // counts as incomplete.
  form->uinField(3).edit("-", 1);

  // The refusal comes first, while no file exists: afterwards there must be neither a file on disk
  // nor a current file. Saying yes to the second question then writes under the very same name.
  platform.yes = false;
  window->action(ledcalc::front::Command::SaveAs)->trigger();
  ASSERT_EQ(platform.questions.size(), 1u);
  EXPECT_EQ(platform.questions[0].caption, QString::fromUtf8("Конфигурация"));
  EXPECT_EQ(platform.questions[0].text,
            QString::fromUtf8("Конфигурация с незаконченным вводом: поле «Uвх, Вольт» светодиода "
                              "3 не содержит числа («-»).\nВсё равно сохранить её в файл %1?")
                .arg(QDir::toNativeSeparators(file)));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(window->configurationFile().isEmpty());

  platform.yes = true;
  window->action(ledcalc::front::Command::SaveAs)->trigger();
  EXPECT_EQ(platform.questions.size(), 2u);
  EXPECT_EQ(window->configurationFile(), file);
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The file keeps the text of the field and not a number made from it, so the unfinished entry
  // comes back as it was typed.
  EXPECT_TRUE(saved.readAll().contains("\"uinField3\": \"-\"")) << "kept as shown";
  EXPECT_TRUE(platform.boxes.empty());

  // Completed, the next save asks nothing.
  form->uinField(3).edit("-1", 2);
  // "-1" is a number, so the count of questions stays at two, and the file is written directly
  // because it is now the current one.
  window->action(ledcalc::front::Command::Save)->trigger();
  EXPECT_EQ(platform.questions.size(), 2u);
  EXPECT_FALSE(window->isWindowModified());
}

// Without hooks of its own the frame shows its boxes and questions like every other box: through
// the window program's platform, owned by the frame.
class FrameOverPlatform : public ledcalc::testing::WindowInTempFolder<AppWindow> {
 protected:
  void SetUp() override {
    WindowInTempFolder::SetUp();
    platform.deliverStartTick();
  }
};

TEST_F(FrameOverPlatform, ProblemBoxGoesThroughThePlatform) {
  const QString path = dir.filePath("bad.ledcalc");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{\"format\": \"ledcalc-configuration\", \"version\": 1}");
  file.close();

  // Called directly instead of through the menu, so the return value can be checked: a refused
  // file gives false in addition to the box.
  EXPECT_FALSE(window->openConfigurationFile(path));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].caption, QString::fromUtf8("Конфигурация"));
  EXPECT_TRUE(platform.boxes[0].text.contains("bad.ledcalc"))
      << platform.boxes[0].text.toStdString();
  // With the frame as its owner the box belongs to this window and not to the desktop.
  EXPECT_EQ(platform.boxes[0].owner, window.get());
}

TEST_F(ConfigMenu, RecentListSurvivesARestart) {
  // The order matters: "b" is saved last and must therefore come first in the list.
  for (const char* name : {"a.ledcalc", "b.ledcalc"}) {
    answers = {dir.filePath(name)};
    window->action(ledcalc::front::Command::SaveAs)->trigger();
  }
  const QStringList expected = {dir.filePath("b.ledcalc"), dir.filePath("a.ledcalc")};
  EXPECT_EQ(window->recentFiles(), expected);

  // The first window is gone before the second is built, so the list the second one shows can only
  // come from what was stored.
  window.reset();
  RecordingPlatform other;
  MainForm again(other, "www.example.org");
  again.start();
  AppWindow restarted(again);
  hook(restarted);
  EXPECT_EQ(restarted.recentFiles(), expected);
  QStringList items;
  // Nothing is filtered out here, so a position in the texts is also the position in actions();
  // the trigger below relies on that. The & before the number makes it the entry's access key.
  for (QAction* a : restarted.fileMenu()->actions()) items << a->text();
  const auto at = items.indexOf("&1 b.ledcalc");
  ASSERT_NE(at, -1) << items.join('|').toStdString();
  EXPECT_EQ(items[at + 1], "&2 a.ledcalc");
  EXPECT_LT(
      at, restarted.fileMenu()->actions().indexOf(restarted.action(ledcalc::front::Command::Quit)));

  // Choosing an entry opens it.
  restarted.fileMenu()->actions()[at + 1]->trigger();
  // Opening "a" from the second place moves it to the front, as saving does.
  EXPECT_EQ(restarted.configurationFile(), dir.filePath("a.ledcalc"));
  EXPECT_EQ(restarted.recentFiles().front(), dir.filePath("a.ledcalc"));
}

TEST_F(ConfigMenu, DroppedConfigurationOpens) {
  // The file is written by a separate form whose lower resistor is changed to 22. That value can
  // reach the tested form only through the drop.
  RecordingPlatform otherPlatform;
  MainForm source(otherPlatform, "www.example.org");
  source.start();
  otherPlatform.fireTimer();
  userEdit(source.rLowerField(), "22");
  const QString path = dir.filePath("dropped.ledcalc");
  {
    AppWindow writer(source);
    hook(writer);
    ASSERT_TRUE(writer.saveConfigurationFile(path));
  }

  struct Row {
    const char* name;
    QList<QUrl> urls;
    bool opens;
  };
  // In the row with two files both addresses name the good configuration, so it is their number
  // that leads to the refusal. The text file is never created, so its name alone has to be enough.
  const Row rows[] = {{"OtherExtension", {QUrl::fromLocalFile(dir.filePath("x.txt"))}, false},
                      {"TwoFiles", {QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)}, false},
                      {"Configuration", {QUrl::fromLocalFile(path)}, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QMimeData data;
    data.setUrls(row.urls);
    const QPoint at = window->client().geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_EQ(enter.isAccepted(), row.opens);
    // Qt sends a drop only after the window has accepted the drag, so for a refused row there is
    // no second event to try.
    if (!row.opens) continue;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
  }
  EXPECT_EQ(form.rLowerField().text(), "22");
  EXPECT_EQ(window->configurationFile(), path);
}

// ---- Unsaved changes
// -----------------------------------------------------------------------------

// The configuration board.ledcalc holds threshold 3 at 1.6 while the field shows 1.7 (the title's
// mark), and other.ledcalc, in the recent list, holds 1.9. Each way of closing the window or
// opening another configuration asks first.
class UnsavedChanges : public ConfigMenu {
 protected:
  void SetUp() override {
    ConfigMenu::SetUp();
    type("uinField3", "1.9");
    // Saving puts other.ledcalc into the recent list, where recentEntry() looks for it later.
    ASSERT_TRUE(window->saveConfigurationFile(other));
  }
  void editBoard() {
    // The round before may have closed the window or opened other.ledcalc. Showing it again and
    // saving under the board's name brings each round back to the same start.
    if (!window->isVisible()) {
      window->show();
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    type("uinField3", "1.6");
    ASSERT_TRUE(window->saveConfigurationFile(board));
    type("uinField3", "1.7");
    ASSERT_TRUE(window->isWindowModified());
    // Cleared at the very end, so that the counts checked afterwards belong to the way of leaving
    // alone and not to this preparation.
    saveQuestions.clear();
    asked.clear();
  }
  QByteArray boardFile() const {
    QFile f(board);
    // A file that cannot be opened reads as empty, so a search for a value in it simply finds
    // nothing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void drop(const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = window->client().geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &event);
  }
  QAction* recentEntry(const QString& name) const {
    // The number in front depends on the position, so the end of the text is compared. After
    // editBoard() the board is first and the text is "&2 other.ledcalc"; the space before the name
    // rules out longer names with the same ending. With no such entry the result is null.
    for (QAction* a : window->fileMenu()->actions())
      if (a->text().endsWith(" " + name)) return a;
    return nullptr;
  }

  // The base class is constructed first, so dir already exists when these two paths are built from
  // it.
  const QString board = dir.filePath("board.ledcalc");
  const QString other = dir.filePath("other.ledcalc");
};

// One way out of the current configuration. Plain function pointers capture nothing, so the window
// and the recent entry are passed in; the ways that don't need the entry ignore it.
struct Leaving {
  const char* name;
  bool closes;  // else opens other.ledcalc
  bool dialog;  // asks for the file to open, after the question
  void (*run)(AppWindow& window, QAction* recent);
};

const Leaving kLeavings[] = {
    {"QuitKeys", true, false,
     [](AppWindow& w, QAction*) {
       QTest::keySequence(&w, w.action(ledcalc::front::Command::Quit)->shortcut());
     }},
    {"TitleBarClose", true, false, [](AppWindow& w, QAction*) { w.close(); }},
    {"OpenAction", false, true,
     [](AppWindow& w, QAction*) { w.action(ledcalc::front::Command::Open)->trigger(); }},
    {"RecentEntry", false, false, [](AppWindow&, QAction* recent) { recent->trigger(); }},
};

TEST_F(UnsavedChanges, EachWayOutAsksAndFollowsTheAnswer) {
  struct Answer {
    const char* name;
    SaveChoice choice;
    bool proceeds;
    bool savesBoard;
  };
  const Answer answersTable[] = {{"Save", SaveChoice::Save, true, true},
                                 {"Discard", SaveChoice::Discard, true, false},
                                 {"Cancel", SaveChoice::Cancel, false, false}};
  for (const Leaving& leaving : kLeavings) {
    // Four ways by three answers give twelve rounds, each starting from a fresh editBoard(). The
    // trace names the pair, for example "RecentEntry/Cancel".
    for (const Answer& answer : answersTable) {
      SCOPED_TRACE(std::string(leaving.name) + "/" + answer.name);
      editBoard();
      saveChoice = answer.choice;
      // Set in each round, because it is used up only where a file dialog opens; an answer left
      // over from another way is replaced here.
      answers = {other};
      leaving.run(*window, recentEntry("other.ledcalc"));

      ASSERT_EQ(saveQuestions.size(), 1);
      EXPECT_TRUE(saveQuestions[0].contains(QDir::toNativeSeparators(board)))
          << saveQuestions[0].toStdString();
      // editBoard() wrote 1.6, so 1.7 can be in the file only if this round saved it. Discard and
      // Cancel must both leave the file untouched.
      EXPECT_EQ(boardFile().contains("\"1.7\""), answer.savesBoard);
      if (leaving.closes) {
        EXPECT_EQ(window->isVisible(), !answer.proceeds);
      } else {
        // The dialog may open just for the "Open" action, and only once the user has decided to go
        // on. Saving adds none, as the board already has a file.
        EXPECT_EQ(asked.size(), answer.proceeds && leaving.dialog ? 1u : 0u)
            << "the file dialog comes after the question";
        // After Save and Discard alike the other file is open with its 1.9. After Cancel neither
        // the current file nor the typed 1.7 has changed.
        EXPECT_EQ(window->configurationFile(), answer.proceeds ? other : board);
        EXPECT_EQ(form.uinField(3).text(), answer.proceeds ? "1.9" : "1.7");
      }
      if (!answer.proceeds) {
        EXPECT_TRUE(window->isWindowModified()) << "nothing lost";
      }
    }
  }
  EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

TEST_F(UnsavedChanges, ADroppedFileAsksToo) {
  // Cancel must leave the board open; the next round edits it again and lets the dropped file
  // replace it.
  for (const SaveChoice choice : {SaveChoice::Cancel, SaveChoice::Discard}) {
    editBoard();
    saveChoice = choice;
    drop(other);
    EXPECT_EQ(saveQuestions.size(), 1);
    EXPECT_EQ(window->configurationFile(), choice == SaveChoice::Cancel ? board : other);
  }
}

TEST_F(UnsavedChanges, NoMarkNoQuestion) {
  for (const Leaving& leaving : kLeavings) {
    SCOPED_TRACE(leaving.name);
    editBoard();
    type("uinField3", "1.6");  // back to what the file holds
    // The mark follows a comparison with the file and not the mere fact of an edit: from 1.6 to
    // 1.7 and back to 1.6 is no change, so there is nothing to ask about.
    ASSERT_FALSE(window->isWindowModified());
    answers = {other};
    leaving.run(*window, recentEntry("other.ledcalc"));
    EXPECT_TRUE(saveQuestions.isEmpty());
    if (leaving.closes)
      EXPECT_FALSE(window->isVisible());
    else
      EXPECT_EQ(window->configurationFile(), other);
  }
}

// "Новая конфигурация" asks like every way out, then brings back the start-up inputs and
// tolerances with no file; one undo brings the configuration back.
TEST_F(UnsavedChanges, NewConfigurationAsksThenStartsFromTheDefaults) {
  for (const SaveChoice choice : {SaveChoice::Cancel, SaveChoice::Discard}) {
    editBoard();
    // A tolerance is moved off its default as well; otherwise the later comparison with default
    // settings would hold even if the command left the tolerances alone.
    auto tolerances = form.tolerances();
    tolerances[ledcalc::design::Setting::AdcError] = 3;
    form.tolerances() = tolerances;
    saveChoice = choice;
    window->action(ledcalc::front::Command::New)->trigger();
    EXPECT_EQ(saveQuestions.size(), 1);
    if (choice == SaveChoice::Cancel) {
      EXPECT_EQ(form.uinField(3).text(), "1.7") << "nothing lost";
      EXPECT_EQ(window->configurationFile(), board);
      continue;
    }
    // 1.5 is the start-up value of threshold 3, different from the file's 1.6 and the typed 1.7.
    // The HEX lines show that the outputs were computed anew and not just the fields refilled.
    EXPECT_EQ(form.uinField(3).text(), "1.5");
    EXPECT_EQ(form.hexLines().lines(), ledcalc::testing::defaultHexLines());
    EXPECT_EQ(form.tolerances(), ledcalc::design::Settings{});
    EXPECT_TRUE(window->configurationFile().isEmpty());
    EXPECT_EQ(title(), kCaption);
    EXPECT_FALSE(window->isWindowModified());
    // Starting over must itself be a step that can be undone, and it has to bring back the typed
    // 1.7 and not the 1.6 last saved.
    ASSERT_TRUE(window->action(ledcalc::front::Command::Undo)->isEnabled());
    window->action(ledcalc::front::Command::Undo)->trigger();
    EXPECT_EQ(form.uinField(3).text(), "1.7");
  }
  // Untitled and unchanged: no question, and still nothing counts as unsaved.
  saveQuestions.clear();
  window->action(ledcalc::front::Command::New)->trigger();
  EXPECT_TRUE(saveQuestions.isEmpty());
  EXPECT_FALSE(window->isWindowModified());
}

TEST_F(UnsavedChanges, AFailedSaveKeepsTheWindowAndTheChanges) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("gone"));
  const QString inGone = dir.filePath("gone/board.ledcalc");
  ASSERT_TRUE(window->saveConfigurationFile(inGone));
  type("uinField3", "1.7");
  // With its folder gone the file cannot be written, whatever rights the test runs with. The
  // earlier save succeeded, so the window still holds this path as its current file.
  ASSERT_TRUE(QDir(dir.filePath("gone")).removeRecursively());
  saveChoice = SaveChoice::Save;
  window->action(ledcalc::front::Command::Quit)->trigger();
  EXPECT_EQ(saveQuestions.size(), 1);
  EXPECT_EQ(problems.size(), 1) << "the failed save is shown";
  // The user chose to save, so closing after the failure would lose 1.7. A failed save therefore
  // has to stop the closing as Cancel does.
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isWindowModified());
  EXPECT_EQ(form.uinField(3).text(), "1.7");
}

TEST_F(FrameOverPlatform, SaveQuestionGoesThroughThePlatform) {
  const QString path = dir.filePath("board.ledcalc");
  ASSERT_TRUE(window->saveConfigurationFile(path));
  auto* field = qobject_cast<QLineEdit*>(window->client().view("rLowerField"));
  ASSERT_NE(field, nullptr);
  field->selectAll();
  QTest::keyClicks(field, "22");
  ASSERT_TRUE(window->isWindowModified());

  platform.saveChoice = SaveChoice::Cancel;
  // close() returns false when the window refuses the close event, which is how Cancel shows here.
  EXPECT_FALSE(window->close());
  ASSERT_EQ(platform.saveQuestions.size(), 1u);
  EXPECT_EQ(platform.saveQuestions[0].caption, QString::fromUtf8("Конфигурация"));
  EXPECT_EQ(platform.saveQuestions[0].text,
            QString::fromUtf8("Конфигурация %1 изменена.\nСохранить изменения?")
                .arg(QDir::toNativeSeparators(path)));
  EXPECT_EQ(platform.saveQuestions[0].owner, window.get());
}

// ---- The recent list ----------------------------------------------------------------------------

TEST_F(ConfigMenu, ARecentFileThatIsGoneLeavesTheList) {
  struct Row {
    const char* name;
    void (*spoil)(const QString& path);
    bool listed;
  };
  // A file that no longer exists can't be opened from the list again, so its entry goes. One that
  // is there but unreadable keeps its entry, since its contents may yet be put right.
  const Row rows[] = {
      {"Deleted", [](const QString& p) { QFile::remove(p); }, false},
      {"Broken",
       [](const QString& p) {
         QFile f(p);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         f.write("{");
       },
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString path = dir.filePath(QString::fromUtf8(row.name) + ".ledcalc");
    ASSERT_TRUE(window->saveConfigurationFile(path));
    // A second save makes another file current, so the spoiled one is in the list but not open. It
    // also leaves no unsaved changes that would bring up a question before the entry opens.
    ASSERT_TRUE(window->saveConfigurationFile(dir.filePath("current.ledcalc")));
    row.spoil(path);
    problems.clear();
    QAction* entry = nullptr;
    for (QAction* a : window->fileMenu()->actions())
      if (a->text().endsWith(QFileInfo(path).fileName())) entry = a;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_EQ(problems.size(), 1) << "the failure is shown";
    EXPECT_EQ(window->recentFiles().contains(path), row.listed);
    // The menu is checked besides the stored list, because the entry has to leave both at once and
    // not just after a restart.
    bool inMenu = false;
    for (QAction* a : window->fileMenu()->actions())
      inMenu = inMenu || a->text().endsWith(QFileInfo(path).fileName());
    EXPECT_EQ(inMenu, row.listed);
    // The failed opening must not take the place of the configuration that is open.
    EXPECT_EQ(window->configurationFile(), dir.filePath("current.ledcalc"));
  }
}

// ---- Where the LEDs really switch ---------------------------------------------------------------

struct Divider {
  // The values are kept as text because they are typed into the fields; the test turns the same
  // strings into numbers for its own calculation.
  const char* name;
  const char* vref;
  const char* rUpper;
  const char* rLower;
};

class SwitchingTips : public Frame, public ::testing::WithParamInterface<Divider> {};

TEST_P(SwitchingTips, EachCodeFieldTellsItsVoltage) {
  userEdit(form.vrefField(), cp1251(GetParam().vref));
  userEdit(form.rUpperField(), cp1251(GetParam().rUpper));
  userEdit(form.rLowerField(), cp1251(GetParam().rLower));
  const double vref = std::stod(GetParam().vref);
  const double upper = std::stod(GetParam().rUpper);
  const double lower = std::stod(GetParam().rLower);
  for (int led = 1; led <= 12; ++led) {
    SCOPED_TRACE(led);
    const double threshold = std::stod(form.uinField(led).text());
    // The code field shows a hexadecimal number, hence base 16: "66" is 102.
    const int code = std::stoi(form.codeField(led).text(), nullptr, 16);
    // The code the scheme chose, turned back into the voltage at the divider's input.
    const double volts = code * vref / 1023.0 * (upper + lower) / lower;
    char expected[128];
    // With 5 V and no upper resistor, code 102 gives 102 * 5 / 1023 = 0.4985 V. Against a
    // threshold of 0.5 V the text reads 0.499 В and -1.5 мВ. The difference is taken before
    // rounding; from the rounded 0.499 it would come out as -1.0.
    std::snprintf(expected, sizeof expected, "Срабатывает при %.3f В, %+.1f мВ от порога", volts,
                  (volts - threshold) * 1000);
    QString want = QString::fromUtf8(expected);
    // A difference that rounds to zero would print with a sign, but the tip shows it without one.
    // The sign has to stand right before "0.0 ", so "+10.0 " is left alone.
    want.replace("+0.0 ", "0.0 ").replace("-0.0 ", "0.0 ");
    EXPECT_EQ(tipOf(window->client().view("codeField" + std::to_string(led))), want);
    // One code step, carried back through the divider, is the most that rounding to a whole code
    // may cost. With 5 V and two equal resistors it is 5 / 1023 * 2, about 9.8 mV.
    EXPECT_LT(std::abs(volts - threshold), vref / 1023 * (upper + lower) / lower)
        << "within one code step";
  }
}

// The names become part of the test names, where GoogleTest accepts letters and digits but no
// spaces. The dividers range from a factor of 1 without an upper resistor to 5.7 for 4.7 over 1.
INSTANTIATE_TEST_SUITE_P(Frame, SwitchingTips,
                         ::testing::Values(Divider{"NoUpperResistor", "5", "0", "10"},
                                           Divider{"HalvingDivider", "5", "10", "10"},
                                           Divider{"LowReference", "2.56", "4.7", "1"},
                                           Divider{"OddValues", "4.096", "33", "15"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frame, SwitchingTipSaysWhenItCannotBeComputed) {
  const struct {
    const char* name;
    const char* field;
    const char* text;
  } rows[] = {{"LowerResistorZero", "rLowerField", "0"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a platform, form and window of its own, so a field spoiled by one row can't
    // affect another or the fixture's window.
    RecordingPlatform p;
    MainForm f(p);
    f.start();
    p.fireTimer();
    AppWindow w(f);
    // find() returns the general control type. The cast holds as long as the rows name input
    // fields, so a row for a button or a list would need other handling.
    userEdit(*static_cast<FieldControl*>(f.find(row.field)), row.text);
    // The voltage is divided by the lower resistor, so at 0 there is no result; the tip must say
    // so instead of showing an infinite or undefined number.
    EXPECT_EQ(tipOf(w.client().view("codeField5")),
              QString::fromUtf8(
                  "Напряжение срабатывания не вычислить: нет числа в поле или нижний резистор "
                  "равен 0"));
  }
}

}  // namespace
