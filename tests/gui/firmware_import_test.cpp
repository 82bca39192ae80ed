// "Открыть из файла прошивки…" in the frame's "Файл" menu over the real main scheme and window: a
// firmware file written by the window (or the six-line text its save button writes) read back
// into it, the comparison answered by a script, and files the calculator could not have written
// refused with a box naming the bytes.
#include "gui/firmware_import.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <string>
#include <vector>

#include "firmware/hex_fixtures.h"
#include "firmware/readback_boards.h"
#include "gui/app_window.h"
#include "gui/comparison_dialog.h"
#include "gui/firmware_action.h"
#include "shell/configuration.h"
#include "support/window_fixture.h"

namespace {

using namespace ledcalc::shell;
using namespace ledcalc::gui;
namespace lt = ledcalc::testing;
using ledcalc::testing::WindowInTempFolder;
using lt::kProgram;
using lt::Outputs;
using lt::outputsOf;

class FirmwareImport : public WindowInTempFolder<AppWindow> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WindowInTempFolder::SetUp());
    importAction = addFirmwareImportAction(*window);
    writeAction = addFirmwareAction(*window);
    platform.deliverStartTick();
    start = captureConfiguration(*form);
  }

  static void put(const QString& file, const std::string& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  // Picks the menu item with the dialog answered by file.
  void run(QAction* action, const QString& file) {
    platform.answers.push_back(file);
    action->trigger();
  }
  void edit(FieldControl& field, const std::string& text) { userEdit(field, text); }

  QAction* importAction = nullptr;
  QAction* writeAction = nullptr;
  Configuration start;
};

const QString kCaption = QString::fromUtf8("Открытие из файла прошивки");

TEST_F(FirmwareImport, SitsBesideTheFirmwareWriteAndLeavesTheClientArea) {
  const QList<QAction*> items = window->fileMenu()->actions();
  ASSERT_GE(items.indexOf(importAction), 0);
  EXPECT_EQ(items.indexOf(importAction) + 1, items.indexOf(writeAction));
  EXPECT_EQ(importAction->iconText(), QString::fromUtf8("Открыть из файла прошивки…"));
  EXPECT_EQ(window->client().size(), QSize(589, 711));

  run(importAction, path("missing.hex"));
  ASSERT_EQ(platform.dialogs.size(), 1u);
  EXPECT_EQ(platform.dialogs[0].title, kCaption);
  EXPECT_EQ(
      platform.dialogs[0].filter,
      QString::fromUtf8("Файлы прошивки (*.hex);;Текст HEX кода EEPROM (*.txt);;Все файлы (*)"));
  EXPECT_EQ(platform.dialogs[0].owner, window.get());
}

// The window set up as the board, written through the menu into a firmware file and saved as the
// six-line text; then brought back to its start with only the divider and Vref set, and each file
// imported through the menu: every output byte for byte as written.
TEST_F(FirmwareImport, RoundTripThroughTheWindow) {
  const QString firmware = path("firmware.hex");
  const QString sixLines = path("eeprom.txt");
  for (const lt::Board& b : lt::kBoards) {
    SCOPED_TRACE(b.name);
    applyConfiguration(*form, start);
    lt::applyBoard(*form, b, true, true);
    const Outputs want = outputsOf(*form);
    put(firmware, lt::join(lt::concat({kProgram, lt::eepromRecordsOf("FF"), {lt::kEnd}})));
    run(writeAction, firmware);
    platform.answers.push_back(sixLines);
    window->action(ledcalc::front::Command::SaveHex)->trigger();

    for (const QString& file : {firmware, sixLines}) {
      SCOPED_TRACE(file.toStdString());
      applyConfiguration(*form, start);
      lt::applyBoard(*form, b, true, false);
      platform.boxes.clear();
      platform.comparisons.clear();
      run(importAction, file);
      EXPECT_TRUE(platform.boxes.empty())
          << (platform.boxes.empty() ? "" : platform.boxes[0].text.toStdString());
      ASSERT_EQ(platform.comparisons.size(), 1u);
      EXPECT_EQ(outputsOf(*form), want);
    }
  }
}

// What the comparison says before an import: the file named with its kind, the divider and Vref
// the thresholds were found with (the window's, which the firmware does not store), the import's
// columns, the differing rows, and no change when the window already holds the file's bytes.
TEST_F(FirmwareImport, TheComparisonNamesTheFileAndWhatDiffers) {
  const QString firmware = path("firmware.hex");
  put(firmware, lt::join(lt::concat({kProgram, lt::defaultEepromRecords(), {lt::kEnd}})));
  const QString sixLines = path("eeprom.txt");
  put(sixLines, lt::join(lt::defaultHexLines(), "\r\n"));
  platform.goAhead = false;

  run(importAction, firmware);
  edit(form->uinField(3), "1.7");
  run(importAction, sixLines);
  ASSERT_EQ(platform.comparisons.size(), 2u);
  const ComparisonRequest& same = platform.comparisons[0].request;
  EXPECT_EQ(same.caption, kCaption);
  EXPECT_EQ(same.intro,
            QString::fromUtf8("Файл прошивки: ") + QDir::toNativeSeparators(firmware) +
                QString::fromUtf8("\nПороги из файла найдены для делителя и Vref, заданных сейчас: "
                                  "верхний резистор 0 кОм, нижний 10 кОм, Vref 5 В. Прошивка "
                                  "хранит только коды, делителя и Vref в ней нет.\n"
                                  "Применить конфигурацию из файла к окну?"));
  EXPECT_EQ(same.columns, kImportColumns);
  EXPECT_EQ(same.acceptText, QString::fromUtf8("Применить"));
  EXPECT_TRUE(same.comparison.equal);
  EXPECT_EQ(platform.comparisons[0].owner, window.get());

  const ComparisonRequest& changed = platform.comparisons[1].request;
  EXPECT_TRUE(changed.intro.startsWith(QString::fromUtf8("Текст HEX кода EEPROM: ") +
                                       QDir::toNativeSeparators(sixLines)));
  EXPECT_FALSE(changed.comparison.equal);
  std::vector<std::string> differing;
  for (const auto& row : changed.comparison.rows)
    if (row.differs) differing.push_back(row.label);
  EXPECT_EQ(differing, std::vector<std::string>{"3"});
  EXPECT_EQ(changed.comparison.rows[2].thresholdFile, "1.5");
  EXPECT_EQ(changed.comparison.rows[2].thresholdNow, "1.7");
}

// Отмена in the comparison: nothing applied, the title keeps no unsaved change.
TEST_F(FirmwareImport, CancelAppliesNothing) {
  ASSERT_TRUE(window->saveConfigurationFile(path("board.ledcalc")));
  const QString sixLines = path("eeprom.txt");
  edit(form->uinField(4), "2.2");
  platform.answers.push_back(sixLines);
  window->action(ledcalc::front::Command::SaveHex)->trigger();
  edit(form->uinField(4), "2");
  ASSERT_TRUE(window->saveConfigurationFile(path("board.ledcalc")));
  const Configuration before = captureConfiguration(*form);
  const Outputs outputs = outputsOf(*form);

  platform.goAhead = false;
  run(importAction, sixLines);
  ASSERT_EQ(platform.comparisons.size(), 1u);
  EXPECT_EQ(captureConfiguration(*form), before);
  EXPECT_EQ(outputsOf(*form), outputs);
  EXPECT_FALSE(window->isWindowModified());

  platform.goAhead = true;
  run(importAction, sixLines);
  EXPECT_EQ(form->uinField(4).text(), "2.2");
  EXPECT_TRUE(window->isWindowModified()) << "an import is an edit the file does not hold yet";

  // The whole import is one edit to undo and redo.
  window->action(ledcalc::front::Command::Undo)->trigger();
  EXPECT_EQ(captureConfiguration(*form), before);
  EXPECT_EQ(outputsOf(*form), outputs);
  window->action(ledcalc::front::Command::Redo)->trigger();
  EXPECT_EQ(form->uinField(4).text(), "2.2");
}

// An import that changes only the filter still shows the unsaved change in the title.
TEST_F(FirmwareImport, AFilterOnlyImportMarksTheTitle) {
  const QString sixLines = path("eeprom.txt");
  form->filterCombo().select(4);
  platform.answers.push_back(sixLines);
  window->action(ledcalc::front::Command::SaveHex)->trigger();
  form->filterCombo().select(0);
  ASSERT_TRUE(window->saveConfigurationFile(path("board.ledcalc")));
  ASSERT_FALSE(window->isWindowModified());
  run(importAction, sixLines);
  EXPECT_EQ(form->filterCombo().selected(), 4);
  EXPECT_TRUE(window->isWindowModified());
}

std::string withRecord(int index, const std::string& body) {
  lt::Lines l = lt::defaultEepromRecords();
  l[static_cast<std::size_t>(index)] = lt::rec(body);
  return lt::join(lt::concat({kProgram, l, {lt::kEnd}}));
}

// What stands at the file's path.
enum class Put { Bytes, Nothing, Folder };

struct Refused {
  const char* name;
  std::string bytes;  // the file's
  const char* says;   // after the file's name
  void (*setup)(MainForm&) = nullptr;
  Put put = Put::Bytes;
};

const Refused kRefused[] = {
    {"NoEepromRecords", lt::join(lt::concat({kProgram, {lt::kEnd}})),
     " не даёт конфигурации калькулятора. Ничего не изменено.\n"
     "в файле нет байтов EEPROM по адресам 4200..423F"},
    {"PartMissing",
     lt::join(lt::concat({kProgram,
                          {lt::defaultEepromRecords()[0], lt::defaultEepromRecords()[1],
                           lt::defaultEepromRecords()[2]},
                          {lt::kEnd}})),
     " не даёт конфигурации калькулятора. Ничего не изменено.\n"
     "Байты HEX 4230..423F: отсутствуют в области EEPROM"},
    // Rlower 0: every threshold gives code 0, and LED 1 is the only one the file has above it.
    {"UnreachableCode",
     lt::join(
         lt::concat({kProgram,
                     {lt::rec(":1042000000006600" + lt::times("00", 12)),
                      lt::rec(":10421000" + lt::times("00", 16)),
                      lt::rec(":10422000" + lt::times("00", 16)), lt::defaultEepromRecords()[3]},
                     {lt::kEnd}})),
     " не даёт конфигурации калькулятора. Ничего не изменено.\n"
     "Байты EEPROM 0, 1: никакой порог не даёт этот код при этом делителе и Vref",
     [](MainForm& f) {
       userEdit(f.rUpperField(), "10");
       userEdit(f.rLowerField(), "0");
     }},
    {"ForeignFilterByte", withRecord(3, ":10423000000000000000000003002A00FF00FF00"),
     " не даёт конфигурации калькулятора. Ничего не изменено.\n"
     "Байты EEPROM 28: ни один пункт списка фильтра не даёт такой байт"},
    {"OtherFixedBytes", withRecord(3, ":10423000000000000500000001002A00FF00FE00"),
     " не даёт конфигурации калькулятора. Ничего не изменено.\n"
     "Байты EEPROM 26, 31: калькулятор никогда не записывает туда такие значения"},
    {"BrokenChecksum", ":10420000000066000000CD000100330001009900AE\n:00000001FF\n",
     " не даёт конфигурации калькулятора. Ничего не изменено.\n"
     "Строка 1: контрольная сумма AE, а должна быть AD."},
    {"Missing", "", " (файл не найден). Ничего не изменено.", nullptr, Put::Nothing},
    {"Folder", "", " (не обычный файл). Ничего не изменено.", nullptr, Put::Folder},
};

// Each refused file: one box naming it and the bytes, no comparison, and the window as it was.
TEST_F(FirmwareImport, RefusedFilesChangeNothing) {
  for (const Refused& r : kRefused) {
    SCOPED_TRACE(r.name);
    applyConfiguration(*form, start);
    edit(form->uinField(6), "3.3");
    if (r.setup != nullptr) r.setup(*form);
    const Configuration before = captureConfiguration(*form);
    const Outputs outputs = outputsOf(*form);
    platform.boxes.clear();
    const QString file = path(r.name);
    if (r.put == Put::Bytes) put(file, r.bytes);
    if (r.put == Put::Folder) {
      ASSERT_TRUE(QDir(dir.path()).mkdir(r.name));
    }
    run(importAction, file);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, kCaption);
    const QString lead = r.put != Put::Bytes ? QString::fromUtf8("Не удалось прочитать файл ")
                                             : QString::fromUtf8("Файл ");
    EXPECT_EQ(platform.boxes[0].text.toStdString(),
              (lead + QDir::toNativeSeparators(file)).toStdString() + r.says);
    EXPECT_TRUE(platform.comparisons.empty());
    EXPECT_EQ(captureConfiguration(*form), before);
    EXPECT_EQ(outputsOf(*form), outputs);
  }
}

// The real dialog: the headings, one row each, differing rows bold, every text within its column,
// Отмена the default; shown modally, each button gives its answer.
TEST_F(FirmwareImport, TheRealDialogShowsTheRows) {
  ledcalc::design::Eeprom inFile = *eepromOf(*form);
  inFile[3] = 0xCE;  // LED 2
  inFile[ledcalc::design::kFilterByte] = 0x03;
  for (const bool equal : {false, true}) {
    SCOPED_TRACE(equal ? "equal" : "differs");
    const ComparisonRequest request{kCaption, QStringLiteral("intro"), kImportColumns,
                                    compareWithFile(*form, equal ? *eepromOf(*form) : inFile),
                                    QStringLiteral("Применить")};
    ComparisonDialog dialog(request, window.get());
    dialog.show();
    QTableWidget* table = dialog.table();
    ASSERT_EQ(table->rowCount(), static_cast<int>(request.comparison.rows.size()));
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(
          table->horizontalHeaderItem(c)->text(),
          QString::fromUtf8(ledcalc::text::utf8(kImportColumns[c]).data(),
                            static_cast<qsizetype>(ledcalc::text::utf8(kImportColumns[c]).size())));
    for (int r = 0; r < table->rowCount(); ++r)
      for (int c = 0; c < 5; ++c) {
        const QTableWidgetItem* item = table->item(r, c);
        EXPECT_EQ(item->font().bold(), request.comparison.rows[r].differs) << r << "," << c;
        EXPECT_LE(QFontMetrics(item->font()).horizontalAdvance(item->text()), table->columnWidth(c))
            << item->text().toStdString();
      }
    EXPECT_GE(table->width(), table->horizontalHeader()->length());
    EXPECT_EQ(dialog.noChange()->isVisible(), equal);
    EXPECT_FALSE(dialog.warnings()->isVisible()) << "an import shows no design's warnings";
    EXPECT_EQ(dialog.noChange()->text(), QString::fromUtf8(ledcalc::text::utf8(kNoChangeText)));
    EXPECT_TRUE(dialog.cancelButton()->isDefault());
    EXPECT_EQ(dialog.acceptButton()->text(), QString::fromUtf8("Применить"));
  }

  // The intro names the file: a name that looks like markup is shown as it is.
  {
    const QString intro = "Файл «<h1><font color=red>BIG</font></h1>.hex»";
    const ComparisonRequest request{kCaption, intro, kImportColumns, compareWithFile(*form, inFile),
                                    QStringLiteral("Применить")};
    ComparisonDialog dialog(request, window.get());
    EXPECT_EQ(dialog.intro()->text(), intro);
    for (const QLabel* label : dialog.findChildren<QLabel*>())
      EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
  }

  // Before a write the design's warnings stand above the table, one a line, as plain text.
  {
    ledcalc::shell::Comparison warned = compareWithFile(*form, inFile);
    warned.warnings = {"Светодиод 5 загорается раньше светодиода 4: его код меньше", "<b>1</b>"};
    ComparisonDialog dialog(
        {kCaption, QStringLiteral("intro"), kWriteColumns, warned, QStringLiteral("Записать")},
        window.get());
    dialog.show();
    EXPECT_TRUE(dialog.warnings()->isVisible());
    EXPECT_EQ(dialog.warnings()->text(),
              QString::fromUtf8("Светодиод 5 загорается раньше светодиода 4: его код меньше\n"
                                "<b>1</b>"));
    EXPECT_EQ(dialog.warnings()->textFormat(), Qt::PlainText);
    EXPECT_LT(dialog.warnings()->y(), dialog.table()->y());
  }

  platform.comparisonHook = nullptr;
  const ComparisonRequest request{kCaption, QStringLiteral("intro"), kImportColumns,
                                  compareWithFile(*form, inFile), QStringLiteral("Применить")};
  for (const bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "accept" : "cancel");
    QWidget* owner = nullptr;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto* d = dynamic_cast<ComparisonDialog*>(QApplication::activeModalWidget())) {
        owner = d->parentWidget();
        (accept ? d->acceptButton() : d->cancelButton())->click();
      }
    });
    poll.start();
    EXPECT_EQ(platform.confirmComparison(request), accept);
    EXPECT_EQ(owner, window.get());
  }
}

}  // namespace
