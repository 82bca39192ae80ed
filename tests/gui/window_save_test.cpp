// Saving from the real window: the real buttons and memo over the real main scheme, the Qt
// platform with its save dialog answered by a script (or a real dialog driven by a timer), and
// real files in a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <memory>

#include "elements/cp1251.h"
#include "gui/client_area.h"
#include "gui/qt_platform.h"
#include "russian_qt_texts.h"
#include "support/defaults.h"
#include "support/window_fixture.h"

namespace {

using ledcalc::cp1251;
using namespace ledcalc::shell;
using namespace ledcalc::gui;

// Ends every line with CR LF, the last one too: "a" and "b" give the six bytes of "a\r\nb\r\n",
// and an empty list gives no bytes at all.
QByteArray crlfLines(const std::vector<std::string>& lines) {
  QByteArray bytes;
  // fromStdString copies the bytes as they are, so lines in Windows-1251 stay in that encoding.
  for (const auto& l : lines) bytes += QByteArray::fromStdString(l) + "\r\n";
  return bytes;
}

const QByteArray& defaultHexFile() {
  // Built at the first call and kept to the end of the run, so the returned reference may be
  // stored in the rows of a test table.
  static const QByteArray bytes = crlfLines(ledcalc::testing::defaultHexLines());
  return bytes;
}

const QByteArray& defaultSourceFile() {
  static const QByteArray bytes = crlfLines(ledcalc::testing::kDefaultSourceLines);
  return bytes;
}

using ledcalc::testing::WindowInTempFolder;

// An unreadable or missing file gives a marker and not an empty array, so that a test expecting a
// zero-length file cannot pass when there is no file.
QByteArray contents(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
  return f.readAll();
}

// The ASSERTs leave only this helper: the test is marked as failed but its next statement still
// runs. The file is closed, and its bytes written out, when f goes out of scope.
void writeOld(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// Types text as key presses, also characters that have no key of their own.
void typeText(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    // The character travels as the text of the event, with no key code, which is enough for a text
    // widget to insert it. Letters such as Cyrillic ones and "✓" can be typed this way.
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Adds to the shared fixture the way a user reaches the saves: controls found by name, and clicks
// whose dialog answers are queued beforehand.
class WindowSave : public WindowInTempFolder<ClientArea> {
 protected:
  template <class W>
  W* widget(const char* name) const {
    // The cast gives null both for an unknown name and for a widget of another type. The failure
    // is recorded but the null is still returned, so a wrong name here ends in a crash at the
    // caller.
    auto* w = dynamic_cast<W*>(window->view(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QString dumpLine() const { return widget<QLineEdit>("dumpLineField")->text(); }

  // A click on a save button whose dialog is answered with file.
  void save(const char* button, const QString& file) {
    // The answer must be queued before the click, because the dialog is asked for while the click
    // is handled. A save that opens no dialog leaves it in the queue for the next one.
    platform.answers.push_back(file);
    // Returns only when the whole save is over, so the file and the recorded boxes can be checked
    // straight away.
    QTest::mouseClick(widget<QPushButton>(button), Qt::LeftButton);
  }
};

constexpr const char* kHexButton = "saveHexButton";
constexpr const char* kSourceButton = "saveSourceButton";

TEST_F(WindowSave, DumpLineShowsTheImageAfterTheStartTick) {
  // Before the start tick nothing has been calculated, and the field still shows its initial text.
  EXPECT_EQ(dumpLine(), "0");
  platform.deliverStartTick();
  EXPECT_EQ(dumpLine(), QString::fromStdString(ledcalc::testing::kDefaultDumpLine));
}

TEST_F(WindowSave, ButtonsWriteTheirTextsByteForByte) {
  platform.deliverStartTick();
  struct Row {
    const char* button;
    const char* file;
    // A reference, bound to the arrays that defaultHexFile and defaultSourceFile keep for the
    // whole run; a temporary array would not do here.
    const QByteArray& bytes;
  };
  const Row rows[] = {{kHexButton, "config.txt", defaultHexFile()},
                      {kSourceButton, "source.txt", defaultSourceFile()}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    save(row.button, path(row.file));
    EXPECT_EQ(contents(path(row.file)), row.bytes);
    // Again over the same file, and over a longer old file whose tail must not survive.
    save(row.button, path(row.file));
    EXPECT_EQ(contents(path(row.file)), row.bytes);
    writeOld(path(row.file), QByteArray(4096, 'x'));
    save(row.button, path(row.file));
    EXPECT_EQ(contents(path(row.file)), row.bytes);
  }
  // A save that succeeds says nothing: any box recorded during the saves above would be an error
  // message.
  EXPECT_TRUE(platform.boxes.empty());
}

// A peak time beyond its range leaves the last accepted byte in the HEX lines: the save asks first,
// in a question the window owns, and No writes nothing and opens no dialog.
TEST_F(WindowSave, ARedFrameAsksBeforeTheDialog) {
  platform.deliverStartTick();
  auto* peak = widget<QLineEdit>("peakTimeField");
  // With the old value selected, the first digit replaces it. The field then passes through 3, 30
  // and 307 before it holds 3070.
  peak->selectAll();
  typeText(peak, "3070");
  const QString reasons =
      QString::fromUtf8("Конфигурация с предупреждением: время пика не принято.");
  struct Row {
    const char* button;
    const char* asks;  // the question's last line
  };
  const Row rows[] = {{kHexButton, "Всё равно сохранить HEX код?"},
                      {kSourceButton, "Всё равно сохранить исходный код?"}};
  for (const auto& row : rows) {
    // No comes first, so that the file found after Yes can only come from the second pass.
    for (const bool yes : {false, true}) {
      SCOPED_TRACE(std::string(row.button) + (yes ? " yes" : " no"));
      platform.questions.clear();
      platform.dialogs.clear();
      // After a No the answer queued by save has not been taken, as no dialog was opened. Left
      // there, it would be used by a later one.
      platform.answers.clear();
      platform.yes = yes;
      save(row.button, path("out.txt"));
      // An ASSERT, as the lines below read the first question and would be out of range without
      // one.
      ASSERT_EQ(platform.questions.size(), 1u);
      EXPECT_EQ(platform.questions[0].caption, QString::fromUtf8("Сохранение конфигурации"));
      EXPECT_EQ(platform.questions[0].text, reasons + "\n" + QString::fromUtf8(row.asks));
      EXPECT_EQ(platform.questions[0].owner, window.get());
      EXPECT_EQ(platform.dialogs.size(), yes ? 1u : 0u);
      EXPECT_EQ(QFile::exists(path("out.txt")), yes);
      // Takes away the file of a Yes, so that the next button's No pass starts without one. After
      // a No there is nothing to remove, and the call just returns false.
      QFile::remove(path("out.txt"));
    }
  }
}

// Both buttons share one remembered folder but each offers its own default name. The first dialog
// opens in the temporary folder; the choice of chosen/mine.hex moves the next one to "chosen"; the
// cancel after that changes nothing, so the third opens in "chosen" as well.
TEST_F(WindowSave, EachDialogOpensWithTheDefaultNameWhereTheLastChoiceWas) {
  platform.deliverStartTick();
  ASSERT_TRUE(QDir(dir.path()).mkdir("chosen"));
  const QString chosenFolder = dir.filePath("chosen");

  save(kHexButton, chosenFolder + "/mine.hex");
  // An empty optional stands for a cancelled dialog. It is queued by hand because save takes only
  // a file name.
  platform.answers.push_back(std::nullopt);  // cancel
  QTest::mouseClick(widget<QPushButton>(kSourceButton), Qt::LeftButton);
  save(kHexButton, path("again.txt"));

  // Keeps the loop below within the three rows of the table, as it runs over the recorded dialogs.
  ASSERT_EQ(platform.dialogs.size(), 3u);
  struct Row {
    const char* name;
    QString folder;
    const char* fileName;
  };
  const Row rows[] = {
      {"first hex dialog", dir.path(), "Config_EEPROM_Kestrano.txt"},
      {"source dialog after the hex choice", chosenFolder, "Source_code_Kestrano.txt"},
      {"hex dialog after a cancel", chosenFolder, "Config_EEPROM_Kestrano.txt"}};
  for (std::size_t i = 0; i < platform.dialogs.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(platform.dialogs[i].title, QString::fromUtf8("Сохранение конфигурации"));
    // Compared as QDir objects and not as strings, so that two spellings of the same folder count
    // as equal.
    EXPECT_EQ(QDir(platform.dialogs[i].folder), QDir(rows[i].folder));
    EXPECT_EQ(platform.dialogs[i].fileName, rows[i].fileName);
    EXPECT_EQ(platform.dialogs[i].filter, QString::fromUtf8("Все файлы (*)"));
    EXPECT_EQ(platform.dialogs[i].owner, window.get());
  }
  EXPECT_EQ(contents(chosenFolder + "/mine.hex"), defaultHexFile());
  EXPECT_EQ(contents(path("again.txt")), defaultHexFile());
  EXPECT_FALSE(QFile::exists(chosenFolder + "/Source_code_Kestrano.txt")) << "cancel wrote";
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(WindowSave, EmptyTextsGiveZeroLengthFiles) {
  // Before the start tick the HEX list has never been filled.
  writeOld(path("early.txt"), "old content\r\n");
  // The old file is there to show that an empty text still replaces it: skipping the write because
  // there are no bytes would leave "old content".
  save(kHexButton, path("early.txt"));
  EXPECT_EQ(contents(path("early.txt")), QByteArray());

  platform.deliverStartTick();
  auto* memo = widget<QPlainTextEdit>("sourceMemo");
  memo->setFocus();
  // Emptied through the keyboard, so the model learns of it from the widget, as it would from a
  // user.
  QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_Delete);
  // Makes sure the memo really is empty; otherwise the file check below would blame the save for
  // keys that did not work.
  ASSERT_EQ(memo->toPlainText(), "");
  writeOld(path("source.txt"), defaultSourceFile());
  save(kSourceButton, path("source.txt"));
  EXPECT_EQ(contents(path("source.txt")), QByteArray());
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(WindowSave, TypedLastLineWithoutBreakStillEndsWithCrLf) {
  platform.deliverStartTick();
  auto* memo = widget<QPlainTextEdit>("sourceMemo");
  memo->setFocus();
  memo->moveCursor(QTextCursor::End);
  // Return starts a new last line and the text follows without a break of its own, so the CR LF
  // expected at the end of the file has to come from the save.
  QTest::keyClick(memo, Qt::Key_Return);
  typeText(memo, QString::fromUtf8("; Порог"));
  save(kSourceButton, path("source.txt"));
  // The expected line is in Windows-1251, one byte for each letter; the same text in UTF-8 would
  // be longer and the comparison would fail.
  EXPECT_EQ(contents(path("source.txt")),
            defaultSourceFile() + QByteArray::fromStdString(cp1251("; Порог")) + "\r\n");
}

// Every refused or failed save shows one box naming what went wrong and leaves the disk as it
// was; the texts to save stay as they were too.
TEST_F(WindowSave, FailedSavesAreReportedAndTouchNothing) {
  platform.deliverStartTick();
  const QByteArray old = "old file, must survive\r\n";
  struct Row {
    const char* name;
    const char* button;
    const char* file;           // relative to the temporary folder
    bool oldFileThere;          // an old file at that path before the save
    bool folderInTheWay;        // a folder at that path
    bool unencodableMemo;       // "✓" typed into the memo first
    const char* textFragment;   // the box text names this, besides the file
    // Last and with a default, so that only the row for the pipe has to mention it.
    bool pipeInTheWay = false;  // a pipe with no reader at that path
  };
  // The rows share one window, and the "✓" typed in the fourth stays in the memo. The row after it
  // saves the HEX lines and is not affected; a new row for the source button belongs before it.
  const Row rows[] = {
      {"missing folder", kHexButton, "no-such-folder/config.txt", false, false, false,
       "Папка для файла не найдена."},
      {"a folder in the way", kHexButton, "in-the-way", false, true, false,
       "На этом месте папка, а не файл."},
      {"source into a missing folder", kSourceButton, "no-such-folder/source.txt", false, false,
       false, "Папка для файла не найдена."},
      {"memo text outside the code page", kSourceButton, "source.txt", true, false, true,
       "Windows-1251"},
      {"a pipe in the way", kHexButton, "pipe.txt", false, false, false,
       "На этом месте не обычный файл, а устройство или канал.", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row expects exactly one box, so those of the row before are dropped.
    platform.boxes.clear();
    const QString file = path(row.file);
    if (row.oldFileThere) writeOld(file, old);
    if (row.pipeInTheWay) {
      // Opening a pipe for writing waits until somebody reads from it, so a save that simply
      // opened this path would hang the test instead of failing.
      ASSERT_EQ(mkfifo(QFile::encodeName(file).constData(), 0644), 0);
    }
    if (row.folderInTheWay) {
      ASSERT_TRUE(QDir(dir.path()).mkdir(row.file));
      // A file inside the folder shows afterwards that the folder was left alone, and not emptied
      // or replaced by another of the same name.
      writeOld(file + "/inside.txt", old);
    }
    auto* memo = widget<QPlainTextEdit>("sourceMemo");
    if (row.unencodableMemo) {
      memo->setFocus();
      memo->moveCursor(QTextCursor::End);
      typeText(memo, QString::fromUtf8(" ✓"));
      ASSERT_TRUE(memo->toPlainText().endsWith(QString::fromUtf8("✓")));
    }
    // Taken after the "✓" has been typed, so that the comparison at the end covers the save alone.
    const std::string memoBefore = form->sourceMemo().text();
    const auto hexBefore = form->hexLines().lines();

    save(row.button, file);

    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, QString::fromUtf8("Сохранение конфигурации"));
    EXPECT_TRUE(platform.boxes[0].text.contains(QString::fromUtf8(row.textFragment)))
        << platform.boxes[0].text.toStdString();
    // The message about the encoding concerns the text and not the place, so this row does not
    // require the path in it.
    if (!row.unencodableMemo) {
      EXPECT_TRUE(platform.boxes[0].text.contains(QDir::cleanPath(file)))
          << platform.boxes[0].text.toStdString();
    }
    EXPECT_EQ(platform.boxes[0].owner, window.get());
    // What must be left depends on what stood at the path before: the old bytes, the folder with
    // its file, the pipe still a pipe, or nothing at all.
    if (row.oldFileThere) {
      EXPECT_EQ(contents(file), old);
    } else if (row.folderInTheWay) {
      EXPECT_TRUE(QFileInfo(file).isDir());
      EXPECT_EQ(contents(file + "/inside.txt"), old);
    } else if (row.pipeInTheWay) {
      EXPECT_TRUE(QFileInfo(file).exists() && !QFileInfo(file).isFile());
    } else {
      EXPECT_FALSE(QFileInfo::exists(file));
    }
    // A name with a leading dot counts as hidden and is listed only with QDir::Hidden. Such a file
    // would be the remains of a save that writes beside the target first.
    EXPECT_EQ(QDir(dir.path()).entryList({".*"}, QDir::Files | QDir::Hidden).size(), 0)
        << "a temporary file was left behind";
    EXPECT_EQ(form->sourceMemo().text(), memoBefore);
    EXPECT_EQ(form->hexLines().lines(), hexBefore);
  }
}

// The real box and the real dialog, each closed by a timer as a user would close it.
class RealDialogs : public WindowSave {
 protected:
  // Runs the base SetUp first, then takes away the scripted answers, so that the platform opens
  // its real box and dialog.
  void SetUp() override {
    WindowSave::SetUp();
    platform.messageBoxHook = nullptr;
    platform.dialogHook = nullptr;
    // A step that did not close its dialog would hang the run; fail instead.
    QObject::connect(&watchdog, &QTimer::timeout, [] {
      // Rejecting the dialog ends its nested event loop, so the blocked click returns and the test
      // can finish as failed. Without this the click would never come back.
      if (auto* stuck = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "a modal dialog stayed open: " << stuck->windowTitle().toStdString();
        stuck->reject();
      }
    });
    // Every 10 seconds, not once: if a question lies over a file dialog, one round closes the
    // question and the next one the dialog.
    watchdog.start(10000);
  }
  void TearDown() override {
    // The pending timers have this object as their context, and Qt drops their calls when it is
    // destroyed. A step left waiting would otherwise run later with references to locals that are
    // gone.
    steps.reset();  // a step still waiting for its modal widget must not outlive the test
    WindowSave::TearDown();
  }
  // Runs act on the next modal widget that opens while click runs.
  template <class W>
  void onNextModal(std::function<void(W*)> act) {
    // Must be called before the action that opens the dialog: that action blocks in the dialog's
    // own event loop, and it is this loop that runs the timer. The function is captured by value,
    // since this call returns long before it is used.
    QTimer::singleShot(0, steps.get(), [this, act] {
      // Null when no modal widget is up and also when the one on top is of another type, so a step
      // waiting for a file dialog sits out a message box that is still closing.
      auto* modal = dynamic_cast<W*>(QApplication::activeModalWidget());
      if (modal == nullptr) {
        // Not up yet: look again shortly.
        onNextModal<W>(act);
        return;
      }
      act(modal);
    });
  }
  QTimer watchdog;
  std::unique_ptr<QObject> steps = std::make_unique<QObject>();
};

TEST_F(RealDialogs, DialogOpensWithDefaultsAndItsChoiceIsWritten) {
  platform.deliverStartTick();
  ASSERT_TRUE(QDir(dir.path()).mkdir("chosen"));
  const QString chosen = dir.filePath("chosen/typed name");  // no extension is added

  // Copies of what the dialog showed, taken while it is open; the dialog itself may be gone once
  // the click has returned.
  struct Seen {
    QString title, folder, name;
    QWidget* parent = nullptr;
  };
  std::vector<Seen> seen;
  // Records the dialog before anything is typed into it and hands back its name field. The field
  // is found by the object name Qt gives it in its own dialog, and the result is null if there is
  // none.
  const auto look = [&](QFileDialog* d) {
    auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
    seen.push_back({d->windowTitle(), d->directory().absolutePath(),
                    edit != nullptr ? edit->text() : QString(), d->parentWidget()});
    return edit;
  };
  onNextModal<QFileDialog>([&](QFileDialog* d) {
    if (QLineEdit* edit = look(d)) {
      // A full path in the name field overrides the folder shown, and Return accepts the dialog as
      // the save button would.
      edit->setText(chosen);
      QTest::keyClick(edit, Qt::Key_Return);
    }
  });
  QTest::mouseClick(widget<QPushButton>(kHexButton), Qt::LeftButton);
  EXPECT_EQ(contents(chosen), defaultHexFile());

  onNextModal<QFileDialog>([&](QFileDialog* d) {
    look(d);
    // Cancelling the second dialog must write nothing, but its opening state has already been
    // recorded.
    d->reject();
  });
  QTest::mouseClick(widget<QPushButton>(kSourceButton), Qt::LeftButton);

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].title, QString::fromUtf8("Сохранение конфигурации"));
  EXPECT_EQ(QDir(seen[0].folder), QDir(dir.path()));
  EXPECT_EQ(seen[0].name, "Config_EEPROM_Kestrano.txt");
  EXPECT_EQ(seen[0].parent, window.get());
  // The second dialog belongs to the other button, yet it opens where the first choice was made:
  // the folder is shared also with the real dialog.
  EXPECT_EQ(QDir(seen[1].folder), QDir(dir.filePath("chosen")));
  EXPECT_EQ(seen[1].name, "Source_code_Kestrano.txt");
  EXPECT_FALSE(QFile::exists(dir.filePath("chosen/Source_code_Kestrano.txt")));
}

TEST_F(RealDialogs, OverwriteIsAskedAndNoKeepsTheDialogOpen) {
  platform.deliverStartTick();
  writeOld(path("config.txt"), "old\r\n");
  int questions = 0;
  // The nested steps write to these locals by reference. This holds because the click on the
  // button does not return before the dialog is closed.
  bool dialogStayedOpen = false;
  // Return with an existing file's name asks; No goes back to the dialog, Return and Yes save.
  onNextModal<QFileDialog>([&](QFileDialog* d) {
    auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
    // An ASSERT in a lambda leaves only the lambda. The dialog would then stay open until the
    // watchdog rejects it.
    ASSERT_NE(edit, nullptr);
    edit->setText(path("config.txt"));
    // Armed before Return is pressed, because that key press does not come back until the
    // overwrite question has been answered.
    onNextModal<QMessageBox>([&](QMessageBox* question) {
      ++questions;
      ASSERT_NE(question->button(QMessageBox::No), nullptr);
      question->button(QMessageBox::No)->click();
      // Waits for the question to close and for the file dialog to be the active modal widget
      // again, which it is only if No did not close it as well.
      onNextModal<QFileDialog>([&](QFileDialog* stillOpen) {
        dialogStayedOpen = stillOpen->isVisible();
        onNextModal<QMessageBox>([&](QMessageBox* again) {
          ++questions;
          ASSERT_NE(again->button(QMessageBox::Yes), nullptr);
          again->button(QMessageBox::Yes)->click();
        });
        // Return with the name still in the field asks a second time; the step armed just above
        // answers Yes, and the save goes through.
        QTest::keyClick(stillOpen->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
      });
    });
    QTest::keyClick(edit, Qt::Key_Return);
  });
  QTest::mouseClick(widget<QPushButton>(kHexButton), Qt::LeftButton);
  // One question answered with No and one with Yes. A single one would mean that the No had ended
  // the dialog or that the second Return had overwritten without asking.
  EXPECT_EQ(questions, 2);
  EXPECT_TRUE(dialogStayedOpen);
  EXPECT_EQ(contents(path("config.txt")), defaultHexFile());
}

TEST_F(RealDialogs, FailureShowsARealBoxOwnedByTheWindow) {
  platform.deliverStartTick();
  // Only the choice of the file is scripted again, with a folder that does not exist; the box that
  // reports the failure stays a real one.
  platform.dialogHook = [this](const FileDialogSetup&) -> std::optional<QString> {
    return path("no-such-folder/config.txt");
  };
  QString caption, text;
  QWidget* parent = nullptr;
  onNextModal<QMessageBox>([&](QMessageBox* box) {
    caption = box->windowTitle();
    text = box->text();
    parent = box->parentWidget();
    // Closes the box so that the click can return; what is checked below was copied out first.
    box->accept();
  });
  QTest::mouseClick(widget<QPushButton>(kHexButton), Qt::LeftButton);
  EXPECT_EQ(caption, QString::fromUtf8("Сохранение конфигурации"));
  EXPECT_TRUE(text.contains(path("no-such-folder/config.txt"))) << text.toStdString();
  EXPECT_EQ(parent, window.get());
  // A failed save must not create the missing folder on its way.
  EXPECT_FALSE(QFileInfo::exists(path("no-such-folder")));
}

// With Qt's Russian texts installed, as the program does at start, the dialog and its overwrite
// question speak Russian like the window.
TEST_F(RealDialogs, TheDialogAndItsQuestionAreRussian) {
  // Has to be in place before the dialog is opened, as its widgets look up their texts when they
  // are built.
  const ledcalc::testing::RussianQtTexts russian;
  ASSERT_TRUE(russian.loaded()) << "Qt's Russian translation (qt6-translations-l10n) is missing";
  platform.deliverStartTick();
  writeOld(path("config.txt"), "old\r\n");
  QStringList dialogTexts, questionTexts;
  onNextModal<QFileDialog>([&](QFileDialog* d) {
    // These are the object names of the labels in Qt's own dialog. A label that is not found is
    // skipped here and shows up later as a missing text.
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
      if (auto* label = d->findChild<QLabel*>(name)) dialogTexts << label->text();
    if (auto* box = d->findChild<QDialogButtonBox*>())
      for (QAbstractButton* b : box->buttons()) dialogTexts << b->text();
    auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(path("config.txt"));
    onNextModal<QMessageBox>([&](QMessageBox* question) {
      // The question's text goes in before the names of its buttons, and the check of front()
      // below relies on that.
      questionTexts << question->text();
      for (QAbstractButton* b : question->buttons()) questionTexts << b->text();
      question->button(QMessageBox::No)->click();
      // After the No the file dialog is still open and would block the click for good, so this
      // last step cancels it.
      onNextModal<QFileDialog>([](QFileDialog* stillOpen) { stillOpen->reject(); });
    });
    QTest::keyClick(edit, Qt::Key_Return);
  });
  QTest::mouseClick(widget<QPushButton>(kHexButton), Qt::LeftButton);

  // Checks that each wanted text is present and ignores the rest, so further buttons or labels do
  // no harm; a failure prints the whole list.
  const auto hasAll = [](const QStringList& texts, std::initializer_list<const char*> wanted) {
    for (const char* want : wanted)
      EXPECT_TRUE(texts.contains(QString::fromUtf8(want)))
          << want << " in " << texts.join(" | ").toStdString();
  };
  hasAll(dialogTexts, {"Перейти к:", "&Имя файла:", "Сохранить", "Отмена"});
  // front() on an empty list is undefined, and the list is empty if the question never came up.
  ASSERT_FALSE(questionTexts.isEmpty());
  EXPECT_TRUE(questionTexts.front().contains(QString::fromUtf8("уже существует")))
      << questionTexts.front().toStdString();
  hasAll(questionTexts, {"&Да", "&Нет"});
  // Neither the No nor the cancel may touch the file that was there.
  EXPECT_EQ(contents(path("config.txt")), QByteArray("old\r\n"));
}

}  // namespace
