// "Записать в файл прошивки…" in the frame's "Файл" menu, over the real main scheme and window:
// the open dialog, the question and the boxes answered by a script (or the real dialog driven by
// a timer), real firmware files in a temporary folder.
#include "gui/firmware_action.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <QAction>
#include <QApplication>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <memory>

#include "gui/app_window.h"
#include "gui/comparison_dialog.h"
#include "support/defaults.h"
#include "support/started_form.h"
#include "support/window_fixture.h"

namespace {

using namespace ledcalc::shell;
using namespace ledcalc::gui;
using ledcalc::testing::WindowInTempFolder;

// Each line gets the terminator, the last one included, so the expected bytes end in eol just as
// the input files do. Passing "\r\n" gives the same records in a CR LF file.
QByteArray lines(const QStringList& l, const QByteArray& eol = "\n") {
  QByteArray b;
  for (const auto& s : l) b += s.toLatin1() + eol;
  return b;
}

// Valid Intel HEX records: a record's last byte brings the sum of all its bytes to zero modulo
// 256. For kFlash, 10h plus 00h..0Fh (78h) makes 88h, so the checksum is 78h. Changing a digit
// here means recomputing that byte, or the file is refused instead of written.
const QString kLinear0 = ":020000040000FA";
const QString kFlash = ":10000000000102030405060708090A0B0C0D0E0F78";
const QString kEnd = ":00000001FF";
// The four 16-byte records of addresses 4200..423F, every data byte FF, so a byte of the new
// configuration counts as changed unless it is FF itself.
const QStringList kOldEeprom = {
    ":10420000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFBE", ":10421000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFAE",
    ":10422000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF9E", ":10423000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF8E"};
// The four data records of the default HEX lines.
const QStringList kDefaultEeprom = [] {
  // Index 0 is skipped: the data records are elements 1 to 4 of the list. The same slice is taken
  // as records.mid(1, 4) wherever a test reads the form's live lines.
  const std::vector<std::string> hex = ledcalc::testing::defaultHexLines();
  QStringList records;
  for (std::size_t i = 1; i <= 4; ++i) records << QString::fromStdString(hex[i]);
  return records;
}();

// GoogleTest builds a new fixture for each test, but the rows of a loop inside one test share the
// window, the script's records and any edited fields. Loops therefore clear the records they count
// and put back what the next row relies on.
class FirmwareAction : public WindowInTempFolder<AppWindow> {
 protected:
  void SetUp() override {
    // A fatal assertion in a called function returns only from that function, so the wrapper is
    // what stops here if the base setup failed, before window is dereferenced below.
    ASSERT_NO_FATAL_FAILURE(WindowInTempFolder::SetUp());
    action = addFirmwareAction(*window);
    platform.deliverStartTick();
  }

  // A file dated well in the past, so any rewrite shows in its time.
  static void put(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    // setFileTime works only on an open file, hence the call before f goes out of scope. A failed
    // assertion here leaves put alone; the calling test records the failure and carries on.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-400),
                              QFileDevice::FileModificationTime));
  }
  // The marker keeps a missing or unreadable file from comparing equal to an empty one, which
  // matters for the empty-file row among the bad files.
  static QByteArray contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  }
  // QFileInfo caches what it has read, so a new one is made on each call to see the time as it is
  // now.
  static QDateTime modified(const QString& file) { return QFileInfo(file).lastModified(); }
  // Picks the menu item with the dialog answered by file.
  void run(const std::optional<QString>& file) {
    platform.answers.push_back(file);
    action->trigger();
  }

  QAction* action = nullptr;
};

const QString kCaption = QString::fromUtf8("Запись в файл прошивки");

TEST_F(FirmwareAction, SitsInTheFileMenuAfterTheSaveActions) {
  const QList<QAction*> items = window->fileMenu()->actions();
  // indexOf gives -1 for an action that is not in the menu, so presence is asserted before
  // positions are compared; otherwise a missing action would count as standing before Quit.
  const auto at = [&](QAction* a) { return items.indexOf(a); };
  ASSERT_GE(at(action), 0);
  // iconText is derived from the action's text with any mnemonic ampersand removed, so the
  // expected wording holds whichever letter is underlined.
  EXPECT_EQ(action->iconText(), QString::fromUtf8("Записать в файл прошивки…"));
  EXPECT_GT(at(action), at(window->action(ledcalc::front::Command::SaveHex)));
  EXPECT_LT(at(action), at(window->action(ledcalc::front::Command::Quit)));
  EXPECT_EQ(window->client().size(), QSize(589, 711));
}

TEST_F(FirmwareAction, WritesTheRecordsAndSaysWhatItDid) {
  struct Row {
    const char* name;
    QByteArray before, after;
    const char* summary;
  };
  // In the first row the old records are replaced where they stand and the other lines stay. Four
  // records of 16 bytes make 64; the old ones are all FF, so 61 changed means three new bytes are
  // FF too. In the second row nothing is there to replace: four records go in before the end
  // record, with the file's own CR LF, and all 64 bytes count as changed.
  const Row rows[] = {
      {"sixteen-byte records, LF",
       lines(QStringList{kLinear0, kFlash} + kOldEeprom + QStringList{kEnd}),
       lines(QStringList{kLinear0, kFlash} + kDefaultEeprom + QStringList{kEnd}),
       "Записей заменено: 4, разделено: 0, добавлено: 0.\nИзменено байт: 61 из 64."},
      {"no EEPROM records, CR LF", lines({kFlash, kEnd}, "\r\n"),
       lines(QStringList{kFlash} + kDefaultEeprom + QStringList{kEnd}, "\r\n"),
       "Записей заменено: 0, разделено: 0, добавлено: 4.\nИзменено байт: 64 из 64."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row expects exactly one box and one dialog, so the previous row's are dropped. The
    // questions are left to pile up, since none may appear in either row.
    platform.boxes.clear();
    platform.dialogs.clear();
    const QString file = path("firmware.hex");
    put(file, row.before);
    run(file);
    EXPECT_EQ(contents(file), row.after);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, kCaption);
    EXPECT_EQ(platform.boxes[0].text, QString::fromUtf8("Конфигурация записана в файл прошивки ") +
                                          QDir::toNativeSeparators(file) + ".\n" +
                                          QString::fromUtf8(row.summary));
    EXPECT_EQ(platform.boxes[0].owner, window.get());
    ASSERT_EQ(platform.dialogs.size(), 1u);
    EXPECT_EQ(platform.dialogs[0].title, kCaption);
    EXPECT_EQ(platform.dialogs[0].filter,
              QString::fromUtf8("Файлы прошивки (*.hex);;Все файлы (*)"));
    // Compared as directories rather than as strings, so a trailing slash or another spelling of
    // the same path does not fail the test.
    EXPECT_EQ(QDir(platform.dialogs[0].folder), QDir(dir.path()));
    EXPECT_EQ(platform.dialogs[0].owner, window.get());
    EXPECT_TRUE(platform.questions.empty());
  }
}

// The write replaces the file, so its other hard links keep the old firmware: the box says so.
TEST_F(FirmwareAction, OtherHardLinksAreNamedInTheBox) {
  const QString file = path("firmware.hex");
  const QByteArray before = lines(QStringList{kLinear0, kFlash} + kOldEeprom + QStringList{kEnd});
  put(file, before);
  // A second name for the same file data. After the write, firmware.hex must be a new file while
  // also.hex still leads to the old data, which is why the two names then read differently.
  ASSERT_EQ(
      ::link(QFile::encodeName(file).constData(), QFile::encodeName(path("also.hex")).constData()),
      0);
  run(file);
  EXPECT_EQ(contents(file),
            lines(QStringList{kLinear0, kFlash} + kDefaultEeprom + QStringList{kEnd}));
  EXPECT_EQ(contents(path("also.hex")), before);
  ASSERT_EQ(platform.boxes.size(), 1u);
  // The count covers the other names only: the file had two, so the box says 1. Only the end is
  // checked, as the start of the text is covered by the test of the plain write.
  EXPECT_TRUE(platform.boxes[0].text.endsWith(
      QString::fromUtf8("Изменено байт: 61 из 64.\nУ файла есть другие имена (жёстких ссылок: 1): "
                        "запись заменила файл новым, и они по-прежнему хранят старую прошивку.")))
      << platform.boxes[0].text.toStdString();
}

TEST_F(FirmwareAction, CancelDoesNothing) {
  const QString file = path("firmware.hex");
  put(file, lines({kFlash, kEnd}));
  const QDateTime before = modified(file);
  run(std::nullopt);
  EXPECT_TRUE(platform.boxes.empty());
  // The file was dated 400 days back, so any write would have moved its time to today.
  EXPECT_EQ(modified(file), before);
}

TEST_F(FirmwareAction, AlreadyUpToDateWritesNothing) {
  const QString file = path("firmware.hex");
  const QByteArray bytes = lines(QStringList{kFlash} + kDefaultEeprom + QStringList{kEnd});
  put(file, bytes);
  const QDateTime before = modified(file);
  run(file);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text,
            QString::fromUtf8("Файл прошивки ") + QDir::toNativeSeparators(file) +
                QString::fromUtf8(" уже содержит эту конфигурацию. Ничего не "
                                  "записано."));
  EXPECT_EQ(contents(file), bytes);
  // The time is the real check here: rewriting the file with identical bytes would pass the
  // comparison of contents.
  EXPECT_EQ(modified(file), before);
}

// Bad files: one box naming the file and the line, the file as it was (bytes and time), and no
// question first even for a flagged configuration.
TEST_F(FirmwareAction, BadFilesAreNamedWithTheirLine) {
  form->vrefField().edit("6", 1);
  // Without this the last check would prove nothing: a configuration with no warning raises no
  // question whatever the file is.
  ASSERT_TRUE(form->vrefFrame().visible());
  struct Row {
    const char* name;
    QByteArray bytes;
    const char* says;
  };
  const Row rows[] = {
      {"bad checksum",
       lines({kLinear0, kFlash, ":10420000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFAA", kEnd}),
       "Строка 3: контрольная сумма AA, а должна быть BE."},
      {"no end record", lines({kFlash}, "\r\n"),
       "Строка 1: файл кончается без записи конца файла (:00000001FF)."},
      {"empty file", "", "Строка 1: файл пуст."},
      {"non-hex character", lines({":1000000000010203040506070809OA0B0C0D0E0F78", kEnd}),
       "Строка 1: «O» в позиции 30 не шестнадцатеричная цифра."},
      {"data after the end", lines({kFlash, kEnd, kFlash}),
       "Строка 3: запись после записи конца файла (строка 2)."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    platform.boxes.clear();
    const QString file = path("firmware.hex");
    put(file, row.bytes);
    const QDateTime before = modified(file);
    run(file);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text,
              QString::fromUtf8("Файл ") + QDir::toNativeSeparators(file) +
                  QString::fromUtf8(" не является правильным файлом Intel HEX. "
                                    "Ничего не записано.\n") +
                  QString::fromUtf8(row.says));
    EXPECT_EQ(contents(file), row.bytes);
    EXPECT_EQ(modified(file), before);
  }
  // Checked once after the loop: the questions are not cleared between rows, so this covers all of
  // them. The file has to be read and refused before the warning is raised.
  EXPECT_TRUE(platform.questions.empty());
}

TEST_F(FirmwareAction, AFlaggedConfigurationIsWrittenOnlyWhenConfirmed) {
  form->vrefField().edit("4", 1);  // the codes go above 1023
  // Makes sure the configuration really is flagged, so that the question below has its cause.
  ASSERT_TRUE(form->uadcFrame().visible());
  const QString file = path("firmware.hex");
  const QByteArray old = lines(QStringList{kFlash} + kOldEeprom + QStringList{kEnd});
  put(file, old);
  const QDateTime before = modified(file);

  platform.yes = false;
  run(file);
  ASSERT_EQ(platform.questions.size(), 1u);
  EXPECT_EQ(platform.questions[0].caption, kCaption);
  EXPECT_EQ(platform.questions[0].text,
            QString::fromUtf8("Конфигурация с предупреждением: код выше 1023 или ограничен.\n"
                              "Всё равно записать её в файл прошивки ") +
                QDir::toNativeSeparators(file) + "?");
  EXPECT_EQ(platform.questions[0].owner, window.get());
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(contents(file), old);
  EXPECT_EQ(modified(file), before);

  // The records are not cleared between the two runs: the refused run left one question and no
  // box, so the totals after this one are two and one.
  platform.yes = true;
  run(file);
  EXPECT_EQ(platform.questions.size(), 2u);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_TRUE(platform.boxes[0].text.startsWith(QString::fromUtf8("Конфигурация записана")))
      << platform.boxes[0].text.toStdString();
  // The codes have changed with Vref, so the expected records come from the form as it is now and
  // not from kDefaultEeprom.
  QStringList records;
  for (const auto& l : form->hexLines().lines()) records << QString::fromLatin1(l.c_str());
  EXPECT_EQ(contents(file), lines(QStringList{kFlash} + records.mid(1, 4) + QStringList{kEnd}));
}

// An entry still being typed leaves the codes at the value before it: the question names the field
// and what it shows, and only a yes writes.
TEST_F(FirmwareAction, AnIncompleteEntryIsNamedBeforeWriting) {
  struct Row {
    const char* name;
    // A function and not a reference, because the table has no form at hand when it is built; the
    // loop passes in the fixture's. Lambdas without captures convert to this pointer type.
    FieldControl& (*field)(MainForm&);
    std::string typed;
    const char* named;
  };
  // Each text is the beginning of a number that is not one yet: a sign alone, an exponent with no
  // digits, a hex prefix with no digits.
  const Row rows[] = {
      {"Threshold3", [](MainForm& f) -> FieldControl& { return f.uinField(3); }, "-",
       "поле «Uвх, Вольт» светодиода 3 не содержит числа («-»)"},
      {"VrefExponent", [](MainForm& f) -> FieldControl& { return f.vrefField(); }, "1e",
       "поле «Vref,В» не содержит числа («1e»)"},
      {"PeakHexPrefix", [](MainForm& f) -> FieldControl& { return f.peakTimeField(); }, "$",
       "поле времени пикового индикатора (мсек) не содержит числа («$»)"},
  };
  const QString file = path("firmware.hex");
  const QByteArray old = lines(QStringList{kFlash} + kOldEeprom + QStringList{kEnd});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FieldControl& field = row.field(*form);
    const std::string before = field.text();
    const std::string codes = form->dumpLineField().text();
    field.edit(row.typed, static_cast<int>(row.typed.size()));
    // The field must keep the unfinished text as typed. Were it refused or put right, there would
    // be nothing for the question to name.
    ASSERT_EQ(field.text(), row.typed);
    // The displayed codes no longer match what the field shows, and a write takes the codes, which
    // is why the user has to confirm.
    EXPECT_EQ(form->dumpLineField().text(), codes) << "the codes keep the earlier value";
    // The row before ended with a confirmed write, so the old records are put back before this
    // one.
    put(file, old);
    platform.questions.clear();
    platform.boxes.clear();

    platform.yes = false;
    run(file);
    ASSERT_EQ(platform.questions.size(), 1u);
    // The two-argument form of arg fills both places in one pass, so a percent sign and digit in
    // the field's text or in the path is not taken for another place marker.
    EXPECT_EQ(platform.questions[0].text,
              QString::fromUtf8("Конфигурация с предупреждением: %1.\n"
                                "Всё равно записать её в файл прошивки %2?")
                  .arg(QString::fromUtf8(row.named), QDir::toNativeSeparators(file)));
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(contents(file), old);

    platform.yes = true;
    run(file);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_TRUE(platform.boxes[0].text.startsWith(QString::fromUtf8("Конфигурация записана")));
    // Agreeing writes the codes of the earlier value; the unfinished text does not block the
    // write.
    EXPECT_NE(contents(file), old);
    // Restores the number, so that the next row's question names its own field alone.
    field.edit(before, static_cast<int>(before.size()));
  }
}

// The real open dialog and the real box, each closed as a user would.
TEST_F(FirmwareAction, RealDialogAndBox) {
  // With a hook cleared the real window is shown. The hook for the comparison table stays set, so
  // the table is still answered by the script and only two dialogs need closing here.
  platform.openDialogHook = nullptr;
  platform.messageBoxHook = nullptr;
  const QString file = path("firmware.hex");
  put(file, lines({kFlash, kEnd}));
  QString dialogTitle, boxText;
  QWidget* boxParent = nullptr;
  QTimer watchdog;
  // trigger() blocks while a modal dialog is open, so a dialog that the poll fails to close would
  // hang the run. The timer repeats, so it also gets rid of a second one after the first is
  // rejected.
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    if (auto* stuck = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ADD_FAILURE() << "a modal dialog stayed open: " << stuck->windowTitle().toStdString();
      stuck->reject();
    }
  });
  watchdog.start(10000);
  std::function<void()> step;
  QTimer poll;
  poll.setInterval(20);
  // These ticks arrive in the modal dialog's own event loop, inside trigger(), so the timer has to
  // be running before the action is triggered. Each tick deals with whichever dialog is on top at
  // that moment.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* d = qobject_cast<QFileDialog*>(modal)) {
      dialogTitle = d->windowTitle();
      // This object name belongs to the line edit of Qt's own file dialog; a native platform
      // dialog has no such child. The assertion below leaves only this callback, and the watchdog
      // then closes the dialog.
      auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(edit, nullptr);
      edit->setText(file);
      QTest::keyClick(edit, Qt::Key_Return);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      // Text and parent are copied before accept(), because the box may be gone once trigger()
      // returns. The parent is later compared only as a pointer.
      boxText = box->text();
      boxParent = box->parentWidget();
      box->accept();
    }
  });
  poll.start();
  action->trigger();
  poll.stop();
  EXPECT_EQ(dialogTitle, kCaption);
  EXPECT_TRUE(boxText.contains(QString::fromUtf8("добавлено: 4"))) << boxText.toStdString();
  EXPECT_EQ(boxParent, window.get());
  EXPECT_EQ(contents(file), lines(QStringList{kFlash} + kDefaultEeprom + QStringList{kEnd}));
}

// Plain UTF-8 strings can be joined with the Cyrillic literals directly and are readable in a
// failure message.
std::string textOf(const QString& s) {
  return s.toStdString();
}

// A write that changes the file shows what the file holds beside what will be written first;
// Отмена leaves the file as it was (bytes and time), Записать writes.
TEST_F(FirmwareAction, TheTableComesBeforeAWrite) {
  struct Row {
    const char* name;
    QByteArray before;
    const char* line;        // the intro's line after the file's
    const char* led2InFile;  // LED 2's code as the file holds it
    std::vector<std::string> differing;
  };
  // The default first record with CD turned into CE and the checksum lowered from AD to AC to
  // match. Every EEPROM byte is followed by a 00 in the record and codes are stored high byte
  // first, so 00 00 CE 00 is code 00CE, the second one, which belongs to LED 2.
  const QString changedLed2 = ":10420000000066000000CE000100330001009900AC";
  // In the first row one code differs, so one label is listed. In the second the file offers
  // nothing to compare with, so all fourteen rows differ: twelve LEDs, the filter and the peak
  // time. The 64 record bytes hold 32 EEPROM bytes, the number the intro gives.
  const Row rows[] = {
      {"one code differs",
       lines(QStringList{kFlash, changedLed2} + kDefaultEeprom.mid(1) + QStringList{kEnd}),
       "Записать конфигурацию из окна в этот файл?",
       "00CE",
       {"2"}},
      {"no EEPROM records yet",
       lines({kFlash, kEnd}),
       "Байты EEPROM из файла не прочитать (в файле нет байтов EEPROM по адресам 4200..423F); "
       "запись впишет все 32 байта.\nЗаписать конфигурацию из окна в этот файл?",
       "—",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "Фильтр", "Время пика"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString file = path("firmware.hex");
    put(file, row.before);
    const QDateTime before = modified(file);
    platform.comparisons.clear();
    platform.boxes.clear();

    platform.goAhead = false;
    run(file);
    ASSERT_EQ(platform.comparisons.size(), 1u);
    // Used only before the second run, which records another comparison and may move the stored
    // ones.
    const ComparisonRequest& shown = platform.comparisons[0].request;
    EXPECT_EQ(shown.caption, kCaption);
    EXPECT_EQ(textOf(shown.intro),
              "Файл прошивки: " + textOf(QDir::toNativeSeparators(file)) + "\n" + row.line);
    EXPECT_EQ(shown.columns, kWriteColumns);
    EXPECT_EQ(shown.acceptText, QString::fromUtf8("Записать"));
    EXPECT_EQ(platform.comparisons[0].owner, window.get());
    // Rows start with LED 1, so index 1 is LED 2. Its code in the window is the default 00CD in
    // both cases.
    EXPECT_EQ(shown.comparison.rows[1].inFile, row.led2InFile);
    EXPECT_EQ(shown.comparison.rows[1].now, "00CD");
    std::vector<std::string> differing;
    for (const auto& r : shown.comparison.rows)
      if (r.differs) differing.push_back(r.label);
    EXPECT_EQ(differing, row.differing);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(contents(file), row.before);
    EXPECT_EQ(modified(file), before);

    platform.goAhead = true;
    run(file);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_TRUE(platform.boxes[0].text.startsWith(QString::fromUtf8("Конфигурация записана")));
    EXPECT_NE(contents(file), row.before);
  }
}

// The table before a write lists the design's warnings in their words, above its rows; they ask
// nothing of their own: the write asks only what it asked before.
TEST_F(FirmwareAction, TheTableListsTheDesignsWarnings) {
  struct Row {
    const char* name;
    std::vector<std::pair<const char*, const char*>> edits;
    std::vector<std::string> warnings;
  };
  // Edits are not undone between rows, so LED 4 still has 2.6 in the last one. No reversed pair is
  // reported there even so: with a lower resistor of 0 every code is 0, and LED 5's is no longer
  // less than LED 4's.
  const Row rows[] = {
      {"none", {}, {}},
      {"a reversed pair",
       {{"uinField4", "2.6"}},
       {"Светодиод 5 загорается раньше светодиода 4: его код меньше"}},
      {"no lower resistor",
       {{"rUpperField", "10"}, {"rLowerField", "0"}},
       [] {
         std::vector<std::string> all;
         for (int led = 1; led <= 12; ++led)
           all.push_back("Светодиод " + std::to_string(led) +
                         " горит при любом напряжении: его код 0");
         return all;
       }()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The cast to a reference throws std::bad_cast if the name belongs to another kind of control,
    // so a wrong name in the table ends the test instead of being ignored.
    for (const auto& [field, text] : row.edits)
      ledcalc::testing::typeInto(dynamic_cast<FieldControl&>(*form->find(field)), text);
    // The warnings concern the window's configuration and not the file, so they must be the same
    // whether or not the file has EEPROM records to compare with.
    for (const bool readable : {true, false}) {
      const QString file = path("firmware.hex");
      put(file, readable ? lines(QStringList{kFlash} + kOldEeprom + QStringList{kEnd})
                         : lines({kFlash, kEnd}));
      platform.comparisons.clear();
      platform.questions.clear();
      // Declining the table is enough here, since the checks look only at what was shown before
      // the write.
      platform.goAhead = false;
      run(file);
      EXPECT_TRUE(platform.questions.empty());
      ASSERT_EQ(platform.comparisons.size(), 1u);
      EXPECT_EQ(platform.comparisons[0].request.comparison.warnings, row.warnings);
    }
  }
}

// The warning's question comes first; a no ends the write before the table.
TEST_F(FirmwareAction, TheWarningIsAskedBeforeTheTable) {
  form->vrefField().edit("4", 1);
  const QString file = path("firmware.hex");
  const QByteArray old = lines(QStringList{kFlash} + kOldEeprom + QStringList{kEnd});
  put(file, old);
  // Two separate answers control a write: yes answers the warning's question and goAhead answers
  // the table. Refusing the first must keep the table from being shown at all.
  platform.yes = false;
  run(file);
  EXPECT_EQ(platform.questions.size(), 1u);
  EXPECT_TRUE(platform.comparisons.empty());
  platform.yes = true;
  platform.goAhead = false;
  run(file);
  // The question is asked afresh on each run, giving two, while the table was reached only on the
  // second; declining it still leaves the file alone.
  EXPECT_EQ(platform.questions.size(), 2u);
  EXPECT_EQ(platform.comparisons.size(), 1u);
  EXPECT_EQ(contents(file), old);
}

// Finds the action by object name among the window's children and gives null if there is none, so
// the first test that uses it asserts on the result.
QAction* againAction(const AppWindow& window) {
  return window.findChild<QAction*>("firmwareAgainAction");
}

// The repeat waits for a write that reached a file: written, or found already up to date.
TEST_F(FirmwareAction, WriteAgainWaitsForAWriteThatReachedAFile) {
  QAction* again = againAction(*window);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
  EXPECT_EQ(window->fileMenu()->actions().indexOf(again),
            window->fileMenu()->actions().indexOf(action) + 1);
  EXPECT_EQ(window->client().size(), QSize(589, 711));
  struct Row {
    const char* name;
    QByteArray bytes;
    bool answered;  // the dialog names the file
    bool goAhead;
    bool enabled;
  };
  // The one row that enables the repeat must stay last, because the rows share a window and the
  // action would remain enabled after it. Each refusal has a single cause: the bad file, for
  // instance, is given with both answers favourable.
  const Row rows[] = {
      {"dialog cancelled", lines({kFlash, kEnd}), false, true, false},
      {"table cancelled", lines({kFlash, kEnd}), true, false, false},
      {"bad file", lines({kFlash}), true, true, false},
      {"already up to date", lines(QStringList{kFlash} + kDefaultEeprom + QStringList{kEnd}), true,
       true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A separate file for each row, so the status tip checked after the loop shows which one was
    // remembered.
    const QString file = path(row.name);
    put(file, row.bytes);
    platform.goAhead = row.goAhead;
    run(row.answered ? std::optional<QString>(file) : std::nullopt);
    EXPECT_EQ(again->isEnabled(), row.enabled);
  }
  EXPECT_EQ(again->statusTip(), QString::fromUtf8("Записать в файл прошивки ") +
                                    QDir::toNativeSeparators(path("already up to date")));
}

// The repeat writes the window as it is now into the same file, with no dialog and the same
// question and table.
TEST_F(FirmwareAction, WriteAgainUsesTheSameFileAndAsksTheSame) {
  const QString file = path("firmware.hex");
  put(file, lines(QStringList{kFlash} + kOldEeprom + QStringList{kEnd}));
  run(file);
  ASSERT_TRUE(againAction(*window)->isEnabled());
  // The first write opened a dialog of its own, so the repeat is checked against this count and
  // not against zero.
  const std::size_t dialogs = platform.dialogs.size();

  // Two changes after the first write: the repeat must take the window as it is now, and the Vref
  // change must bring the warning's question, which the first write did not have.
  userEdit(form->uinField(2), "1.1");
  form->vrefField().edit("4", 1);  // a warning: the codes go above 1023
  platform.comparisons.clear();
  platform.boxes.clear();
  againAction(*window)->trigger();
  EXPECT_EQ(platform.dialogs.size(), dialogs);
  ASSERT_EQ(platform.questions.size(), 1u);
  EXPECT_TRUE(platform.questions[0].text.endsWith(QDir::toNativeSeparators(file) + "?"));
  ASSERT_EQ(platform.comparisons.size(), 1u);
  EXPECT_TRUE(platform.comparisons[0].request.intro.contains(QDir::toNativeSeparators(file)));
  // The file holds the default codes from the first write, so LED 2's row differs after the edit.
  // This shows that the file was read again for the table.
  EXPECT_TRUE(platform.comparisons[0].request.comparison.rows[1].differs);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_TRUE(platform.boxes[0].text.startsWith(QString::fromUtf8("Конфигурация записана")));
  QStringList records;
  for (const auto& l : form->hexLines().lines()) records << QString::fromLatin1(l.c_str());
  EXPECT_EQ(contents(file), lines(QStringList{kFlash} + records.mid(1, 4) + QStringList{kEnd}));
}

}  // namespace
