// The catalogue itself: every text the user reads, one row each with its id, the page's key and the
// Russian and English words; out come the look-ups by id and by key and the language in force.
#include "text/texts.h"

#include <algorithm>
#include <array>
#include <string>

namespace ledcalc::text {

namespace {

// In the order of Text, so an id is its row's index.
constexpr auto kTexts = std::to_array<TextRow>({
    {Text::AboutCaption, "about.caption", "О программе", "About"},
    {Text::FillTitle, "fill.title", "Заполнить пороги", "Fill thresholds"},
    {Text::FillRule, "fill.rule", "Правило", "Rule"},
    {Text::FillLed, "fill.led", "LED", "LED"},
    {Text::FillThreshold, "fill.threshold", "Порог, В", "Threshold, V"},
    {Text::DividerTitle, "divider.title", "Подобрать делитель", "Suggest divider"},
    {Text::DividerSeries, "divider.series", "Ряд", "Series"},
    {Text::DividerUTop, "divider.uTop", "Верхнее напряжение, В", "Top voltage, V"},
    {Text::DividerHeadroom, "divider.headroom", "Запас до Vref, %", "Headroom to Vref, %"},
    {Text::DividerRMin, "divider.rMin", "Мин. резистор, кОм", "Min. resistor, kOhm"},
    {Text::DividerRMax, "divider.rMax", "Макс. резистор, кОм", "Max. resistor, kOhm"},
    {Text::DividerRUpperColumn, "divider.column.rUpper", "Rв, кОм", "Rupper, kOhm"},
    {Text::DividerRLowerColumn, "divider.column.rLower", "Rн, кОм", "Rlower, kOhm"},
    {Text::DividerRatioColumn, "divider.column.ratio", "Rн/(Rв+Rн)", "Rl/(Ru+Rl)"},
    {Text::DividerUadcColumn, "divider.column.uadc", "Uацп, В", "Uadc, V"},
    {Text::DividerStepColumn, "divider.column.step", "мВ на ед.", "mV per LSB"},
    {Text::DividerCurrentColumn, "divider.column.current", "Ток, мкА", "Current, µA"},
    {Text::DividerParallelColumn, "divider.column.parallel", "Rв∥Rн, кОм", "Ru∥Rl, kOhm"},
    {Text::MenuFile, "menu.file", "&Файл", "&File"},
    {Text::MenuEdit, "menu.edit", "&Правка", "&Edit"},
    {Text::MenuView, "menu.view", "&Вид", "&View"},
    {Text::MenuHelp, "menu.help", "&Справка", "&Help"},
    {Text::CommandNew, "command.file.new", "&Новая конфигурация", "&New configuration"},
    {Text::CommandOpen, "command.file.open", "&Открыть конфигурацию…", "&Open configuration…"},
    {Text::CommandSave, "command.file.save", "&Сохранить конфигурацию", "&Save configuration"},
    {Text::CommandSaveAs, "command.file.saveAs", "Сохранить конфигурацию &как…",
     "Save configuration &as…"},
    {Text::CommandSaveSource, "command.file.saveSource", "&исходный", "&compiler"},
    {Text::CommandSaveHex, "command.file.saveHex", "&прошивки", "&firmware"},
    {Text::CommandImportFirmware, "command.file.importFirmware", "Открыть из &файла прошивки…",
     "Open from firmware f&ile…"},
    {Text::CommandWriteFirmware, "command.file.writeFirmware", "&Записать в файл прошивки…",
     "&Write into firmware file…"},
    {Text::CommandWriteFirmwareAgain, "command.file.writeFirmwareAgain",
     "Записать в файл прошивки сно&ва", "Write into firmware file a&gain"},
    {Text::CommandQuit, "command.file.quit", "В&ыход", "E&xit"},
    {Text::CommandUndo, "command.edit.undo", "&Отменить", "&Undo"},
    {Text::CommandRedo, "command.edit.redo", "&Повторить", "&Redo"},
    {Text::CommandCopyHex, "command.edit.copyHex", "&Копировать HEX код", "Copy &HEX code"},
    {Text::CommandCopySource, "command.edit.copySource", "Копировать &исходный код",
     "Copy &source code"},
    {Text::CommandCopyPlot, "command.edit.copyPlot", "Копировать &график", "Copy &plot"},
    {Text::CommandSavePlot, "command.edit.savePlot", "Сохранить г&рафик…", "Sa&ve plot…"},
    {Text::CommandFillThresholds, "command.edit.fillThresholds", "&Заполнить пороги…",
     "&Fill thresholds…"},
    {Text::CommandSuggestDivider, "command.edit.suggestDivider", "Подобрать &делитель…",
     "Suggest &divider…"},
    {Text::CommandTolerancePanel, "command.view.tolerancePanel", "&Допуски и предупреждения",
     "&Tolerances and warnings"},
    {Text::CommandAbout, "command.help.about", "&О программе", "&About"},
    {Text::ButtonSave, "button.save", "Сохранить", "Save"},
    {Text::ButtonDiscard, "button.discard", "Не сохранять", "Don't save"},
    {Text::ButtonCancel, "button.cancel", "Отмена", "Cancel"},
    {Text::ButtonApply, "button.apply", "Применить", "Apply"},
    {Text::ButtonWrite, "button.write", "Записать", "Write"},
    {Text::ButtonYes, "button.yes", "Да", "Yes"},
    {Text::ButtonNo, "button.no", "Нет", "No"},
    {Text::ButtonOk, "button.ok", "OK", "OK"},
    {Text::ButtonClose, "button.close", "Закрыть", "Close"},
    {Text::NameTitle, "name.title", "Сохранить конфигурацию как", "Save configuration as"},
    {Text::NameField, "name.field", "Имя файла", "File name"},
    {Text::ComparisonWriteTable, "comparison.table.write",
     "Байты EEPROM в файле и те, что будут записаны",
     "EEPROM bytes in the file and those to be written"},
    {Text::ComparisonImportTable, "comparison.table.import",
     "Байты EEPROM в файле и в калькуляторе сейчас",
     "EEPROM bytes in the file and in the calculator now"},
    {Text::ComparisonDiffersNote, "comparison.differsNote", "строки, которые различаются, выделены",
     "rows that differ are highlighted"},
    {Text::ComparisonDiffers, "comparison.differs", "различается", "differs"},
    {Text::FileKindConfig, "file.kind.config", "Конфигурации ledcalc", "ledcalc configurations"},
    {Text::FileKindFirmware, "file.kind.firmware", "Файлы прошивки", "Firmware files"},
    {Text::FileKindEepromText, "file.kind.eepromText", "Текст HEX кода EEPROM",
     "EEPROM HEX code text"},
    {Text::FileKindPng, "file.kind.png", "Изображение PNG", "PNG image"},
    {Text::FileKindSvg, "file.kind.svg", "Рисунок SVG", "SVG drawing"},
    {Text::FileKindAll, "file.kind.all", "Все файлы", "All files"},
    {Text::FileNameNotCp1251, "file.nameNotCp1251",
     "Имя файла или папки содержит знаки, которых нет в кодировке Windows-1251. Выберите другое "
     "имя.",
     "The name of the file or folder holds characters that Windows-1251 does not have. Choose "
     "another name."},
    {Text::PlotNotSaved, "plot.notSaved", "График не сохранён в файл %1:\n%2",
     "The plot was not saved to the file %1:\n%2"},
    {Text::WriteFirmwareTo, "firmware.writeTo", "Записать в файл прошивки %1",
     "Write into firmware file %1"},
    {Text::KeptStateRefused, "page.keptStateRefused",
     "Сохранённое состояние страницы не принято, остались значения по умолчанию: %1",
     "The page's kept state was refused; the defaults stay: %1"},
    // The tolerance panel; a warning's %1 and %2 take its LEDs, %3 the codes' distance, %4 the
    // divider's impedance.
    {Text::PanelLedColumn, "panel.column.led", "LED", "LED"},
    {Text::PanelCodeColumn, "panel.column.code", "Код", "Code"},
    {Text::PanelNominalColumn, "panel.column.nominal", "Номинал, В", "Nominal, V"},
    {Text::PanelLowestColumn, "panel.column.lowest", "Мин., В", "Min., V"},
    {Text::PanelHighestColumn, "panel.column.highest", "Макс., В", "Max., V"},
    {Text::PanelNoWarnings, "panel.noWarnings", "Предупреждений нет", "No warnings"},
    {Text::WarningSameCode, "warning.sameCode", "Светодиоды %1 и %2 загораются вместе",
     "LEDs %1 and %2 light together"},
    {Text::WarningClose, "warning.close",
     "Светодиоды %1 и %2 могут загораться вместе: их коды различаются на %3, в пределах "
     "ошибки АЦП",
     "LEDs %1 and %2 may light together: their codes differ by %3, within the ADC's error"},
    {Text::WarningSourceImpedance, "warning.sourceImpedance",
     "Делитель слишком высокоомный для АЦП: %4 кОм",
     "The divider's impedance is too high for the ADC: %4 kOhm"},
    // The design report and its commands
    {Text::CommandSaveReport, "command.file.saveReport", "Сохранить о&тчёт…", "Save &report…"},
    {Text::CommandPrintReport, "command.file.printReport", "Пе&чать отчёта…", "&Print report…"},
    {Text::FileKindHtml, "file.kind.html", "Отчёт HTML", "HTML report"},
    {Text::FileKindPdf, "file.kind.pdf", "Документ PDF", "PDF document"},
    {Text::ReportTitle, "report.title", "Отчёт о конфигурации индикатора",
     "Indicator design report"},
    {Text::ReportUnnamed, "report.unnamed", "без имени", "unnamed"},
    {Text::ReportConfiguration, "report.configuration", "Конфигурация", "Configuration"},
    {Text::ReportVersion, "report.version", "Программа", "Program"},
    {Text::ReportDate, "report.date", "Дата", "Date"},
    {Text::ReportInputs, "report.inputs", "Делитель, опорное напряжение и время",
     "Divider, reference and times"},
    {Text::ReportRUpper, "report.rUpper", "Верхний резистор, кОм", "Upper resistor, kOhm"},
    {Text::ReportRLower, "report.rLower", "Нижний резистор, кОм", "Lower resistor, kOhm"},
    {Text::ReportVref, "report.vref", "Опорное напряжение Vref, В", "Reference voltage Vref, V"},
    {Text::ReportFilter, "report.filter", "RC-фильтр", "RC filter"},
    {Text::ReportPeakTime, "report.peakTime", "Время удержания пика, мс", "Peak hold time, ms"},
    {Text::ReportTolerances, "report.tolerances", "Допуски", "Tolerances"},
    {Text::ReportLeds, "report.leds", "Светодиоды", "LEDs"},
    {Text::ReportThreshold, "report.threshold", "Порог, В", "Threshold, V"},
    {Text::ReportUadc, "report.uadc", "Uadc, В", "Uadc, V"},
    {Text::ReportSwitching, "report.switching", "Срабатывает, В", "Switches at, V"},
    {Text::ReportWarnings, "report.warnings", "Предупреждения", "Warnings"},
    {Text::ReportVrefRefused, "report.vrefRefused",
     "Vref не принято (красная рамка): коды рассчитаны с последним принятым Vref",
     "Vref is refused (red frame): the codes use the last Vref accepted"},
    {Text::ReportCodesOutOfRange, "report.codesOutOfRange",
     "Uadc выше Vref (красная рамка): код больше 1023 или ограничен",
     "Uadc above Vref (red frame): a code is above 1023 or limited"},
    {Text::ReportPeakTimeRefused, "report.peakTimeRefused", "Время пика не принято (красная рамка)",
     "The peak time is refused (red frame)"},
    {Text::ReportCalculationError, "report.calculationError", "Ошибка расчёта",
     "A calculation failed"},
    {Text::ReportIncomplete, "report.incomplete", "Незаконченный ввод: %1",
     "An incomplete entry: %1"},
    {Text::ReportPlot, "report.plot", "График кодов", "Plot of the codes"},
    {Text::ReportEeprom, "report.eeprom", "EEPROM, 32 байта", "EEPROM, 32 bytes"},
    {Text::ReportHex, "report.hex", "HEX код для файла прошивки", "HEX code for the firmware file"},
    {Text::ReportSource, "report.source", "Исходный код для компилятора",
     "Source text for the compiler"},
    {Text::ReportNotSaved, "report.notSaved", "Отчёт не сохранён в файл %1:\n%2",
     "The report was not saved to %1:\n%2"},
    // Accessible names; %1 takes the LED's number.
    {Text::AccessThreshold, "access.threshold", "Порог, светодиод %1, В", "Threshold, LED %1, V"},
    {Text::AccessUadc, "access.uadc", "Uadc, светодиод %1, В", "Uadc, LED %1, V"},
    {Text::AccessCode, "access.code", "Код EEPROM, светодиод %1", "EEPROM code, LED %1"},
    {Text::AccessRUpper, "access.rUpper", "Верхний резистор делителя, кОм",
     "Upper divider resistor, kOhm"},
    {Text::AccessRLower, "access.rLower", "Нижний резистор делителя, кОм",
     "Lower divider resistor, kOhm"},
    {Text::AccessVref, "access.vref", "Опорное напряжение АЦП Vref, В",
     "ADC reference voltage Vref, V"},
    {Text::AccessFilter, "access.filter", "RC-фильтр", "RC filter"},
    {Text::AccessPeakTime, "access.peakTime", "Время свечения/убывания пикового индикатора, мсек",
     "Peak indicator hold/decay time, ms"},
    {Text::AccessDumpLine, "access.dumpLine", "Код EEPROM, все байты", "EEPROM code, all bytes"},
    {Text::AccessSource, "access.source", "Исходный код для компилятора",
     "Source code for the compiler"},
    {Text::AccessPlot, "access.plot", "График кодов EEPROM по светодиодам",
     "Plot of the EEPROM codes by LED"},
    {Text::AccessMenuBar, "access.menuBar", "Главное меню", "Main menu"},
    // The client area's captions, the window's caption and the language switch.
    {Text::CaptionInput, "caption.input", "Uвх, Вольт", "Uin, V"},
    {Text::CaptionKOhm, "caption.kOhm", "кОм", "kOhm"},
    {Text::CaptionAdc, "caption.adc", "Uadc, Вольт", "Uadc, V"},
    {Text::CaptionCode, "caption.code", "Код EEPROM", "EEPROM code"},
    {Text::CaptionVref, "caption.vref", "Vref,В", "Vref,V"},
    {Text::CaptionFilter, "caption.filter", "RC-фильтр", "RC filter"},
    {Text::CaptionPeakTime, "caption.peakTime", "Время свечения/убывания пикового индикатора",
     "Hold/decay time of the peak indicator"},
    {Text::CaptionMs, "caption.ms", "мсек", "ms"},
    {Text::CaptionSource, "caption.source", "Исходный код для компилятора Proton",
     "Source code for the Proton compiler"},
    {Text::CaptionSaveHex, "caption.saveHex", "Сохранить HEX код для файла прошивки",
     "Save HEX code for the firmware file"},
    {Text::CaptionSaveSource, "caption.saveSource", "Сохранить исходный код для компилятора",
     "Save source code for the compiler"},
    // Followed by the page's address where the build names one.
    {Text::WindowCaption, "window.caption", "Калькулятор для универсального индикатора ",
     "Calculator for the universal indicator "},
    // Each language named in its own words, so a reader finds theirs whatever is shown.
    {Text::CommandRussian, "view.russian", "&Русский", "&Русский"},
    {Text::CommandEnglish, "view.english", "&English", "&English"},
    // The guide
    {Text::CommandGuide, "command.help.guide", "&Руководство", "&Guide"},
    {Text::GuideCaption, "guide.caption", "Руководство", "Guide"},
    {Text::GuideContents, "guide.contents", "Содержание", "Contents"},
    // Words moved in from the layers below the front ends and the companion's own lines.
    {Text::CaptionConfig, "caption.config", "Конфигурация", "Configuration"},
    {Text::CaptionFirmware, "caption.firmware", "Запись в файл прошивки",
     "Writing into firmware file"},
    {Text::CaptionImport, "caption.import", "Открытие из файла прошивки",
     "Opening from firmware file"},
    {Text::FirmwarePatched, "firmware.write.patched",
     "Конфигурация записана в файл прошивки %1.\nЗаписей заменено: %3, разделено: %4, добавлено: "
     "%5.\nИзменено байт: %6 из 64.",
     "The configuration was written into the firmware file %1.\nRecords replaced: %3, split: %4, "
     "added: %5.\nBytes changed: %6 of 64."},
    {Text::FirmwareUpToDate, "firmware.write.upToDate",
     "Файл прошивки %1 уже содержит эту конфигурацию. Ничего не записано.",
     "The firmware file %1 already holds this configuration. Nothing was written."},
    {Text::FirmwareUnreadable, "firmware.write.unreadable",
     "Не удалось прочитать файл прошивки %1 (%2). Ничего не записано.",
     "The firmware file %1 could not be read (%2). Nothing was written."},
    {Text::FirmwareNotHex, "firmware.write.notHex",
     "Файл %1 не является правильным файлом Intel HEX. Ничего не записано.\n%2",
     "The file %1 is no valid Intel HEX file. Nothing was written.\n%2"},
    {Text::FirmwareVerifyFailed, "firmware.write.verifyFailed",
     "Проверка результата не прошла (%2). Файл %1 не изменён.",
     "The check of the result failed (%2). The file %1 is unchanged."},
    {Text::FirmwareWriteFailed, "firmware.write.writeFailed",
     "Не удалось записать файл прошивки %1. Он остался прежним.\n%2",
     "The firmware file %1 could not be written. It stays as it was.\n%2"},
    {Text::FirmwareDownloaded, "firmware.write.downloaded",
     "Браузер не даёт странице записать выбранный файл, поэтому исправленная прошивка загружена "
     "как новый файл под именем %1. Выбранный файл %1 не изменён: замените его загруженным, прежде "
     "чем прошивать устройство.\nЗаписей заменено: %3, разделено: %4, добавлено: %5.\nИзменено "
     "байт: %6 из 64.",
     "The browser does not let the page write the chosen file, so the patched firmware was "
     "downloaded as a new file named %1. The chosen file %1 is unchanged: replace it with the "
     "download before flashing the device.\nRecords replaced: %3, split: %4, added: %5.\nBytes "
     "changed: %6 of 64."},
    {Text::MessageConfigProblem, "message.configProblem", "Файл конфигурации «%1»: %2",
     "Configuration file “%1”: %2"},
    {Text::MessageConfigModified, "message.configModified",
     "Конфигурация %1 изменена.\nСохранить изменения?",
     "The configuration %1 has changed.\nSave the changes?"},
    {Text::MessageSaveIncomplete, "message.saveIncomplete",
     "Конфигурация с незаконченным вводом: %1.\nВсё равно сохранить её в файл %2?",
     "The configuration has an unfinished entry: %1.\nSave it to the file %2 anyway?"},
    {Text::MessageFirmwareNotReady, "message.firmwareNotReady",
     "Конфигурация ещё не рассчитана: текст HEX не даёт образа EEPROM.\n%1",
     "The configuration is not calculated yet: the HEX text gives no EEPROM image.\n%1"},
    {Text::MessageFirmwareWarning, "message.firmwareWarning",
     "Конфигурация с предупреждением: %1.\nВсё равно записать её в файл прошивки %2?",
     "The configuration has a warning: %1.\nWrite it into the firmware file %2 anyway?"},
    {Text::MessageFirmwareFileLine, "message.firmwareFileLine", "Файл прошивки: %1",
     "Firmware file: %1"},
    {Text::MessageEepromTextFileLine, "message.eepromTextFileLine", "Текст HEX кода EEPROM: %1",
     "EEPROM HEX code text: %1"},
    {Text::MessageWriteWithoutBytes, "message.writeWithoutBytes",
     "Байты EEPROM из файла не прочитать (%1); запись впишет все 32 байта.",
     "The file's EEPROM bytes cannot be read (%1); the write puts in all 32 bytes."},
    {Text::MessageWriteQuestion, "message.writeQuestion",
     "Записать конфигурацию из окна в этот файл?",
     "Write the window's configuration into this file?"},
    {Text::MessageApplyQuestion, "message.applyQuestion", "Применить конфигурацию из файла к окну?",
     "Apply the file's configuration to the window?"},
    {Text::MessageImportUnreadable, "message.importUnreadable",
     "Не удалось прочитать файл %1 (%2). Ничего не изменено.",
     "The file %1 could not be read (%2). Nothing was changed."},
    {Text::MessageImportRefused, "message.importRefused",
     "Файл %1 не даёт конфигурации калькулятора. Ничего не изменено.\n%2",
     "The file %1 gives no configuration of the calculator. Nothing was changed.\n%2"},
    {Text::MessageSaveHexWarning, "message.saveHexWarning",
     "Конфигурация с предупреждением: %1.\nВсё равно сохранить HEX код?",
     "The configuration has a warning: %1.\nSave the HEX code anyway?"},
    {Text::MessageSaveSourceWarning, "message.saveSourceWarning",
     "Конфигурация с предупреждением: %1.\nВсё равно сохранить исходный код?",
     "The configuration has a warning: %1.\nSave the source code anyway?"},
    {Text::ReasonVrefRefused, "reason.vrefRefused", "опорное напряжение не принято",
     "the reference voltage is refused"},
    {Text::ReasonCodesOutOfRange, "reason.codesOutOfRange", "код выше 1023 или ограничен",
     "a code is above 1023 or limited"},
    {Text::ReasonPeakTimeRefused, "reason.peakTimeRefused", "время пика не принято",
     "the peak time is refused"},
    {Text::ReasonCalculationError, "reason.calculationError", "ошибка вычисления",
     "a calculation failed"},
    {Text::SettingResistorTolerance, "setting.resistorTolerance", "Допуск резисторов, %",
     "Resistor tolerance, %"},
    {Text::SettingVrefTolerance, "setting.vrefTolerance", "Допуск Vref, %", "Vref tolerance, %"},
    {Text::SettingAdcError, "setting.adcError", "Ошибка АЦП, ед. мл. разряда", "ADC error, LSB"},
    {Text::SettingMaxSourceImpedance, "setting.maxSourceKohm",
     "Макс. сопротивление источника для АЦП, кОм", "Max. ADC source impedance, kOhm"},
    {Text::SettingNoNumber, "setting.fault.noNumber", "не число", "not a number"},
    {Text::SettingTooLarge, "setting.fault.tooLarge", "слишком большое число", "too large"},
    {Text::SettingNegative, "setting.fault.negative", "меньше 0", "below 0"},
    {Text::SettingNotPositive, "setting.fault.notPositive", "должно быть больше 0", "not above 0"},
    {Text::SeriesLinear, "series.linear", "Равные шаги (linear)", "Equal steps (linear)"},
    {Text::SeriesLog, "series.log", "Равные отношения (log)", "Equal ratios (log)"},
    {Text::SeriesDb, "series.db", "Шкала в дБ (db)", "dB scale (db)"},
    {Text::SeriesFrom, "series.from", "От, В", "From, V"},
    {Text::SeriesTo, "series.to", "До, В", "To, V"},
    {Text::SeriesTop, "series.top", "Верхний, В", "Top, V"},
    {Text::SeriesStep, "series.step", "Шаг, дБ", "Step, dB"},
    {Text::SeriesNotThreeParts, "series.fault.notThreeParts", "ожидается правило и два числа",
     "expected RULE:NUMBER:NUMBER, RULE linear, log or db"},
    {Text::SeriesUnknownRule, "series.fault.unknownRule", "правило должно быть linear, log или db",
     "the rule is not linear, log or db"},
    {Text::SeriesFirstNoNumber, "series.fault.firstNoNumber", "первое значение не число",
     "the first number is not a number"},
    {Text::SeriesSecondNoNumber, "series.fault.secondNoNumber", "второе значение не число",
     "the second number is not a number"},
    {Text::SeriesLogNotPositive, "series.fault.logNotPositive",
     "для логарифмической шкалы оба значения должны быть больше 0",
     "log needs FROM and TO above 0"},
    {Text::SeriesTopNotPositive, "series.fault.topNotPositive",
     "верхний порог должен быть больше 0", "db needs TOP above 0"},
    {Text::SeriesStepNotPositive, "series.fault.stepNotPositive", "шаг должен быть больше 0",
     "db needs STEP above 0"},
    {Text::SeriesBeyondRange, "series.fault.beyondRange", "порог выходит за пределы чисел поля",
     "a threshold lies beyond the numbers a field holds"},
    {Text::DividerUnknownSeries, "divider.fault.unknownSeries",
     "ряд должен быть E6, E12, E24, E48 или E96", "the series is not E6, E12, E24, E48 or E96"},
    {Text::DividerNoTopThreshold, "divider.fault.noTopThreshold",
     "ни один порог не содержит числа для верхнего напряжения",
     "no threshold holds a number to take as the top voltage"},
    {Text::DividerUTopNotPositive, "divider.fault.uTopNotPositive",
     "верхнее напряжение должно быть числом больше 0",
     "the top voltage is not a finite number above 0"},
    {Text::DividerHeadroomOutOfRange, "divider.fault.headroomOutOfRange",
     "запас должен быть числом от 0 до менее 100",
     "the headroom is not a number from 0 to below 100"},
    {Text::DividerVrefNotPositive, "divider.fault.vrefNotPositive",
     "Vref должно быть числом больше 0", "Vref is not a number above 0"},
    {Text::DividerRangeNotPositive, "divider.fault.rangeNotPositive",
     "пределы резисторов должны быть числами больше 0", "a resistor limit is not a number above 0"},
    {Text::DividerRangeReversed, "divider.fault.rangeReversed",
     "нижний предел резисторов больше верхнего", "the lowest resistor is above the highest"},
    {Text::DividerRangeBeyondParts, "divider.fault.rangeBeyondParts",
     "пределы резисторов вне 0,001 … 1000000 кОм",
     "the resistor range lies outside 0.001 to 1000000 kOhm"},
    {Text::DividerZMaxNotPositive, "divider.fault.zMaxNotPositive",
     "макс. сопротивление источника должно быть числом больше 0",
     "the largest source impedance is not a number above 0"},
    {Text::DividerNoFeasiblePair, "divider.fault.noFeasiblePair",
     "ни одна пара резисторов ряда в заданных пределах не удерживает вход АЦП ниже Vref с запасом "
     "при допустимом сопротивлении источника",
     "no pair of the series in the range keeps the ADC input below Vref less the headroom with a "
     "source impedance within the limit"},
    // Never shown: an unreadable file is named by the reader's own words.
    {Text::ReadbackUnreadable, "readback.fault.unreadable", "файл нарушает правила Intel HEX",
     "the file breaks the Intel HEX rules"},
    {Text::ReadbackNoEeprom, "readback.fault.noEeprom",
     "в файле нет байтов EEPROM по адресам 4200..423F",
     "the file holds no EEPROM bytes at 4200..423F"},
    {Text::ReadbackPartMissing, "readback.fault.partMissing", "отсутствуют в области EEPROM",
     "missing from the EEPROM range"},
    {Text::ReadbackHighByte, "readback.fault.highByte", "старший байт слова EEPROM не равен 00",
     "the high byte of an EEPROM word is not 00"},
    {Text::ReadbackFixedBytes, "readback.fault.fixedBytes",
     "калькулятор никогда не записывает туда такие значения",
     "the calculator never writes these values there"},
    {Text::ReadbackFilterByte, "readback.fault.filterByte",
     "ни один пункт списка фильтра не даёт такой байт", "no item of the filter list has this byte"},
    {Text::ReadbackUnreachable, "readback.fault.unreachable",
     "никакой порог не даёт этот код при этом делителе и Vref",
     "no threshold gives this code with this divider and Vref"},
    {Text::ReadbackHexBytes, "readback.hexBytes", "Байты HEX %1: %2", "HEX bytes %1: %2"},
    {Text::ReadbackEepromBytes, "readback.eepromBytes", "Байты EEPROM %1: %2",
     "EEPROM bytes %1: %2"},
    {Text::WriteNoName, "write.fault.noName", "Не задано имя файла.", "the name is empty"},
    {Text::WriteNoFolder, "write.fault.noFolder", "Папка для файла не найдена.",
     "the folder does not exist"},
    {Text::WriteIsFolder, "write.fault.isFolder", "На этом месте папка, а не файл.",
     "it is a folder"},
    {Text::WriteNotRegular, "write.fault.notRegular",
     "На этом месте не обычный файл, а устройство или канал.",
     "it is not a regular file (a device or a pipe)"},
    {Text::WriteOpenStream, "write.fault.openStream",
     "Это имя открытого потока программы, а не файла.",
     "it names an open stream of the program, not a file"},
    {Text::WriteWriteProtected, "write.fault.writeProtected", "Файл защищён от записи.",
     "permission denied"},
    {Text::WriteFolderClosed, "write.fault.folderClosed",
     "Нет прав на создание файла в этой папке.",
     "permission denied: the folder takes no new files"},
    {Text::WriteNameTooLong, "write.fault.nameTooLong", "Слишком длинное имя файла.",
     "the name is too long"},
    {Text::WriteTooManyLinks, "write.fault.tooManyLinks", "Слишком много символических ссылок.",
     "too many symbolic links"},
    {Text::WriteNoSpace, "write.fault.noSpace", "Нет места на диске.", "no space left on the disk"},
    {Text::WriteSizeLimit, "write.fault.sizeLimit", "Файл больше разрешённого размера.",
     "the file is larger than the file size limit"},
    {Text::WriteReadOnlyDisk, "write.fault.readOnlyDisk", "Диск доступен только для чтения.",
     "the file system is read-only"},
    {Text::WriteCannotCreate, "write.fault.cannotCreate", "Не удалось открыть файл для записи.",
     "the file cannot be opened for writing"},
    {Text::WriteWriteError, "write.fault.writeError", "Не удалось записать файл: ошибка записи.",
     "write error"},
    {Text::WriteCannotReplace, "write.fault.cannotReplace", "Не удалось сохранить файл.",
     "the file cannot be replaced"},
    {Text::WriteNameNotUtf8, "write.fault.nameNotUtf8",
     "Имя файла не в UTF-8: здесь его не передать файловой системе.",
     "the name is no UTF-8 (node shows such bytes as U+FFFD), so it cannot name the file"},
    {Text::LinkNotInCodePage, "link.notInCodePage", "знак вне кодовой страницы Windows-1251",
     "a character outside the Windows-1251 code page"},
    {Text::LinkNotAnItem, "link.notAnItem", "не номер пункта списка: ожидались цифры",
     "no item number of the list: digits were expected"},
    {Text::LinkQuestion, "link.question",
     "Конфигурация на странице изменена, а ссылка заменит её.\nСохранить изменения?",
     "The configuration on the page has changed, and the link will replace it.\nSave the changes?"},
    {Text::LinkSomeRefused, "link.someRefused", "Значения из адреса страницы приняты не все.",
     "Not all values from the page's address were taken."},
    {Text::LinkTaken, "link.taken", "Приняты: %1.", "Taken: %1."},
    {Text::LinkNoneTaken, "link.noneTaken", "Не принято ни одно.", "None was taken."},
    {Text::LinkRefusedHead, "link.refusedHead",
     "Не приняты, остались значения по умолчанию:", "Refused, the defaults stay:"},
    {Text::LinkSettingField, "link.settingField", "поле «%1»", "field “%1”"},
    {Text::LinkFilterList, "link.filterList", "список «RC-фильтр»", "list “RC filter”"},
    {Text::TipRUpper, "tip.rUpper", "Верхний резистор делителя, кОм",
     "Upper divider resistor, kOhm"},
    {Text::TipRLower, "tip.rLower", "Нижний резистор делителя, кОм",
     "Lower divider resistor, kOhm"},
    {Text::TipVref, "tip.vref", "Опорное напряжение АЦП: от 0.1 до 5 В",
     "ADC reference voltage: 0.1 to 5 V"},
    {Text::TipPeakTime, "tip.peakTime", "Время пикового индикатора: от 0 до 3065 мс",
     "Peak indicator time: 0 to 3065 ms"},
    {Text::TipVrefFrame, "tip.vrefFrame",
     "Vref вне диапазона 0.1 … 5 В: значение не принято, расчёт идёт с прежним",
     "Vref outside 0.1 … 5 V: the value is refused, the calculation keeps the previous one"},
    {Text::TipUadcFrame, "tip.uadcFrame", "Uadc выше Vref или ниже 0: порог вне диапазона АЦП",
     "Uadc above Vref or below 0: a threshold lies outside the ADC's range"},
    {Text::TipPeakTimeFrame, "tip.peakTimeFrame",
     "Время вне диапазона 0 … 3065 мс: значение не принято",
     "Time outside 0 … 3065 ms: the value is refused"},
    {Text::TipThreshold, "tip.threshold", "Порог светодиода %1, В", "Threshold of LED %1, V"},
    {Text::TipBand, "tip.band", "\nС допусками: от %1 до %2 В", "\nWith tolerances: %1 to %2 V"},
    {Text::TipNoBand, "tip.noBand", "\nС допусками: не вычислить",
     "\nWith tolerances: cannot be worked out"},
    {Text::TipRefusedSetting, "tip.refusedSetting", "Не принято: %1; действует %2",
     "Refused: %1; in force: %2"},
    {Text::TipSwitchingUnknown, "tip.switchingUnknown",
     "Напряжение срабатывания не вычислить: нет числа в поле или нижний резистор равен 0",
     "The switching voltage cannot be worked out: a field holds no number or the lower resistor is "
     "0"},
    {Text::TipSwitchesAt, "tip.switchesAt", "Срабатывает при %1 В", "Switches at %1 V"},
    {Text::TipOffset, "tip.offset", ", %1 мВ от порога", ", %1 mV from the threshold"},
    {Text::RefusalEmptyText, "refusal.emptyText", "пустой текст", "an empty text"},
    {Text::RefusalTextNotTaken, "refusal.textNotTaken", "текст, который поле не принимает",
     "a text the field does not take"},
    {Text::RefusalItemOutside, "refusal.itemOutside", "номер %1 вне 0..%2",
     "item %1 outside 0..%2"},
    {Text::CompareLed, "compare.column.led", "Светодиод", "LED"},
    {Text::CompareCodeInFile, "compare.column.codeInFile", "Код в файле", "Code in file"},
    {Text::CompareCodeNow, "compare.column.codeNow", "Код сейчас", "Code now"},
    {Text::CompareThresholdNow, "compare.column.thresholdNow", "Порог сейчас, В",
     "Threshold now, V"},
    {Text::CompareThresholdInFile, "compare.column.thresholdInFile", "Порог из файла, В",
     "Threshold from file, V"},
    {Text::CompareToBeWritten, "compare.column.toBeWritten", "Будет записан", "To be written"},
    {Text::CompareThreshold, "compare.column.threshold", "Порог, В", "Threshold, V"},
    {Text::CompareFilter, "compare.row.filter", "Фильтр", "Filter"},
    {Text::ComparePeakTime, "compare.row.peakTime", "Время пика", "Peak time"},
    {Text::CompareByteRow, "compare.row.byte", "Байт %1", "Byte %1"},
    {Text::CompareByteValue, "compare.byteValue", "байт %1", "byte %1"},
    {Text::CompareMs, "compare.ms", "%1 мс", "%1 ms"},
    {Text::CompareNoChange, "compare.noChange",
     "Изменений нет: файл уже содержит эту конфигурацию.",
     "No changes: the file already holds this configuration."},
    {Text::CompareBasis, "compare.basis",
     "Пороги из файла найдены для делителя и Vref, заданных сейчас: верхний резистор %1 кОм, "
     "нижний %2 кОм, Vref %3 В. Прошивка хранит только коды, делителя и Vref в ней нет.",
     "The file's thresholds were found for the divider and Vref set now: upper resistor %1 kOhm, "
     "lower %2 kOhm, Vref %3 V. The firmware stores only the codes, not the divider or Vref."},
    {Text::ConfigMissing, "config.fault.missing", "файл не найден", "the file is not found"},
    {Text::ConfigFolder, "config.fault.folder", "на этом месте папка, а не файл",
     "it is a folder, not a file"},
    {Text::ConfigNotRegular, "config.fault.notRegular", "не обычный файл, а устройство или канал",
     "not a regular file but a device or a pipe"},
    {Text::ConfigUnreadable, "config.fault.unreadable", "не удалось прочитать: %1",
     "cannot be read: %1"},
    {Text::ConfigUnwritable, "config.fault.unwritable", "не удалось записать: %1",
     "cannot be written: %1"},
    {Text::ConfigEmpty, "config.fault.empty", "файл пуст", "the file is empty"},
    {Text::ConfigTooBig, "config.fault.tooBig", "файл слишком велик для конфигурации",
     "the file is too large for a configuration"},
    {Text::ConfigNotUtf8, "config.fault.notUtf8", "текст не в кодировке UTF-8",
     "the text is not in UTF-8"},
    {Text::ConfigNotJson, "config.fault.notJson", "не JSON, %1", "no JSON, %1"},
    {Text::ConfigNotObject, "config.fault.notObject", "не JSON-объект", "no JSON object"},
    {Text::ConfigNotOurs, "config.fault.notOurs",
     "это не конфигурация ledcalc (нет поля format со значением \"ledcalc-configuration\")",
     "no ledcalc configuration (no field format with the value \"ledcalc-configuration\")"},
    {Text::ConfigBadVersion, "config.fault.badVersion", "не целое число от 1",
     "not a whole number from 1"},
    {Text::ConfigNewerVersion, "config.fault.newerVersion",
     "файл записан более новой версией программы (версия %1, эта программа читает версии 1 и 2)",
     "the file was written by a newer version of the program (version %1, this one reads versions "
     "1 and 2)"},
    {Text::ConfigNoField, "config.fault.noField", "нет поля", "the field is missing"},
    {Text::ConfigNotText, "config.fault.notText", "должен быть текст", "must be a text"},
    {Text::ConfigOutsideCodePage, "config.fault.outsideCodePage",
     "«%1»: знаки вне кодировки Windows-1251", "“%1”: characters outside Windows-1251"},
    {Text::ConfigNotWhole, "config.fault.notWhole", "должно быть целое число",
     "must be a whole number"},
    {Text::ConfigNotNumber, "config.fault.notNumber", "должно быть число", "must be a number"},
    {Text::ConfigRefused, "config.fault.refused", "%1", "%1"},
    {Text::ConfigFieldPrefix, "config.fieldPrefix", "поле %1: %2", "field %1: %2"},
    {Text::ConfigFieldThreshold, "config.field.threshold", "поле «Uвх, Вольт» светодиода %1",
     "field “Uin, Volt” of LED %1"},
    {Text::ConfigFieldRUpper, "config.field.rUpper", "поле верхнего резистора делителя (кОм)",
     "field of the upper divider resistor (kOhm)"},
    {Text::ConfigFieldRLower, "config.field.rLower", "поле нижнего резистора делителя (кОм)",
     "field of the lower divider resistor (kOhm)"},
    {Text::ConfigFieldVref, "config.field.vref", "поле «Vref,В»", "field “Vref, V”"},
    {Text::ConfigFieldPeakTime, "config.field.peakTime", "поле времени пикового индикатора (мсек)",
     "field of the peak indicator time (ms)"},
    {Text::ConfigNoNumber, "config.noNumber", "%1 не содержит числа («%2»)",
     "%1 holds no number (“%2”)"},
    {Text::ConfigQuotedRefusal, "config.quotedRefusal", "«%1»: %2", "“%1”: %2"},
    {Text::JsonPlace, "json.place", "строка %1, столбец %2", "line %1, column %2"},
    {Text::JsonOutOfRange, "json.outOfRange", "число «%1» вне диапазона",
     "the number “%1” is out of range"},
    {Text::JsonUnknown, "json.unknown", "ошибка в записи JSON", "an error in the JSON text"},
    {Text::JsonEndOfInput, "json.endOfInput", "текст кончается раньше, чем закрыты все скобки",
     "the text ends before every bracket is closed"},
    {Text::JsonAfterEnd, "json.afterEnd", "после закрывающей скобки есть ещё текст",
     "there is more text after the closing bracket"},
    {Text::JsonOpenQuote, "json.openQuote", "текст в кавычках не закрыт",
     "a quoted text is not closed"},
    {Text::JsonControl, "json.control",
     "управляющий знак внутри кавычек (перевод строки пишется как \\n)",
     "a control character inside quotes (a line break is written as \\n)"},
    {Text::JsonEscapeU, "json.escapeU", "после \\u должны идти четыре шестнадцатеричные цифры",
     "\\u must be followed by four hex digits"},
    {Text::JsonSurrogate, "json.surrogate", "непарный суррогат UTF-16 после \\u",
     "an unpaired UTF-16 surrogate after \\u"},
    {Text::JsonBackslash, "json.backslash", "недопустимый знак после обратной косой черты",
     "a character not allowed after a backslash"},
    {Text::JsonNumber, "json.number", "неправильно записано число", "a number is written wrongly"},
    {Text::JsonLiteral, "json.literal",
     "непонятное слово: значение пишется текстом в кавычках, числом, true, false или null",
     "an unknown word: a value is a quoted text, a number, true, false or null"},
    {Text::JsonFieldName, "json.fieldName", "ожидалось имя поля в кавычках",
     "a quoted field name was expected"},
    {Text::JsonColon, "json.colon", "после имени поля ожидалось «:»",
     "“:” was expected after the field name"},
    {Text::JsonObjectEnd, "json.objectEnd", "ожидалась «,» или «}»", "“,” or “}” was expected"},
    {Text::JsonArrayEnd, "json.arrayEnd", "ожидалась «,» или «]»", "“,” or “]” was expected"},
    {Text::JsonValue, "json.value", "ожидалось значение", "a value was expected"},
    {Text::CliUsage, "cli.usage",
     R"(Запуск: ledcalc-cli [ДЕЙСТВИЕ]... [--print ЧТО]... [--hex-file ПУТЬ] [--source-file ПУТЬ]
                   [--save-config ПУТЬ] [--report ПУТЬ [--report-date ТЕКСТ]]
                   [--suggest-divider РЯД [ПАРАМЕТР ДЕЛИТЕЛЯ]...]
                   [--patch-firmware ПУТЬ [--firmware-out ВЫХОД] [--force]]
                   [--language ru|en]

Строит схему калькулятора точно так же, как окно, выполняет её расчёт при запуске, применяет
действия в заданном порядке, каждое как одну правку пользователя в окне, и затем записывает
результаты. Правка заменяет весь текст поля на ТЕКСТ сразу, как вставка поверх выделенного
текста: незаконченный ввод (например, "-", "5e" или одиночный "$") остаётся и считается
отсутствием значения, опустевшее поле показывает "0", а текст, равный тексту поля, ничего не
меняет. Текст, который поле вернуло бы назад (не число, десятичная запятая, буквы, число вне
диапазона, знак вне Windows-1251), — ошибка запуска с указанием параметра, текста и причины.

Действия:
  --threshold N=ТЕКСТ  порог светодиода N (от 1 до 12), вольты
  --r-upper ТЕКСТ      верхний резистор делителя, кОм
  --r-lower ТЕКСТ      нижний резистор делителя, кОм
  --vref ТЕКСТ         опорное напряжение АЦП, вольты
  --peak-ms ТЕКСТ      время удержания и спада пикового индикатора, мс
  --filter N           выбрать пункт N (от 0 до 5) списка фильтра: 12 msec, 24 msec, 48 msec,
                       0.1 sec, 0.2 sec, 0.4 sec
  --fill-thresholds ПРАВИЛО
                       заполнить пороги 1–12 по правилу, двенадцатью правками по порядку
                       светодиодов: linear:ОТ:ДО (равные шаги), log:ОТ:ДО (равные отношения,
                       оба больше 0), db:ВЕРХ:ШАГ (светодиод 12 на ВЕРХ, каждый ниже него на
                       ШАГ дБ ниже, оба больше 0); числа в записи полей, каждый порог
                       записывается как "%.3f" без конечных нулей
  --load-config ПУТЬ   открыть файл конфигурации (.ledcalc), как окно: сначала проверяется весь
                       файл, затем его шестнадцать текстов и пункт фильтра применяются правками
                       в порядке полей (пороги 1–12, верхний и нижний резистор, Vref, фильтр,
                       время пика), а из файла версии 2 — и его четыре допуска
  --import-firmware ПУТЬ
                       прочитать конфигурацию из HEX-файла прошивки (или шестистрочного текста
                       EEPROM): каждый порог — кратчайший текст, дающий сохранённый код при
                       нынешних делителе и Vref, пункт фильтра и время пика, применённые
                       правками в порядке полей. Файл, который не прочитать, в котором нет
                       байтов EEPROM или который не воспроизвести, завершает запуск с кодом 2 и
                       одной строкой с названием байтов; ничего не применяется, не выводится и
                       не записывается
  --resistor-tolerance ПРОЦЕНТ
                       допуск обоих резисторов делителя, % (по умолчанию 1)
  --vref-tolerance ПРОЦЕНТ
                       допуск опорного напряжения, % (по умолчанию 1)
  --adc-error ЕМР      ошибка отсчёта АЦП в единицах младшего разряда, допустимы дроби
                       (по умолчанию 1)
  --max-source-kohm K  наибольшее рекомендуемое сопротивление источника для АЦП, кОм, больше 0
                       (по умолчанию 10)
                       Каждый допуск задаётся не больше одного раза числом от 0 в записи полей;
                       он заменяет заданное раньше через --load-config и заменяется заданным
                       позже

Результаты, после всех действий, в заданном порядке (--print можно повторять; без --print:
hex, затем source), UTF-8 в стандартный вывод, строка за строкой:
  --print inputs       шестнадцать полей ввода как "ИМЯ ТЕКСТ" (uinField1 .. uinField12,
                       rUpperField, rLowerField, vrefField, peakTimeField), затем
                       "filterCombo НОМЕР"
  --print uadc         двенадцать полей напряжения на входе АЦП
  --print codes        двенадцать полей кода EEPROM
  --print dump         строка дампа EEPROM
  --print hex          шесть строк текста HEX кода EEPROM
  --print source       строки исходного текста для компилятора
  --print frames       "vrefFrame B", "uadcFrame B", "peakTimeFrame B", B = 1, когда рамка
                       показана, иначе 0
  --print actual       двенадцать напряжений, при которых светодиоды срабатывают на деле, по их
                       кодам: код * Vref / 1023 * (Rupper + Rlower) / Rlower, вольты как "%.3f",
                       или "-", когда в поле нет числа или Rlower равен 0
  --print bands        двенадцать строк "N КОД НОМИНАЛ МИН МАКС": светодиод, текст его поля
                       кода и напряжения срабатывания с точными деталями, наименьшее и
                       наибольшее на плате, собранной в пределах допусков, как "%.3f";
                       "- - -", когда у светодиода нет кода, в поле нет числа, Rlower равен 0,
                       Vref или резистор отрицателен или допуск резисторов 100 % или больше
  --suggest-divider РЯД
                       до пяти строк "RU RL RATIO UADC LSB_MV CURRENT_UA": пары резисторов
                       ряда РЯД (E6, E12, E24, E48 или E96, в любом регистре) с наибольшими
                       отношениями Rlower / (Rupper + Rlower), которые держат вход АЦП при
                       верхнем напряжении не выше Vref за вычетом запаса, а Rupper * Rlower /
                       (Rupper + Rlower) — не выше --max-source-kohm, одна пара на отношение
                       (с большей суммой, если их несколько); RU и RL в кОм, RATIO как "%.6f",
                       UADC при верхнем напряжении как "%.4f", LSB_MV (входное напряжение на
                       шаг кода) и CURRENT_UA (при верхнем напряжении) как "%.3f". Нет такой
                       пары или значение ниже не принято: одна строка в стандартный поток
                       ошибок, код 2, больше ничего не записывается. Параметры делителя, каждый
                       не больше одного раза, в записи полей:
    --u-top V          верхнее напряжение (по умолчанию наибольший порог, содержащий число)
    --headroom ПРОЦЕНТ запас ниже Vref, от 0 и меньше 100 (по умолчанию 5)
    --r-min-kohm K     наименьший резистор (по умолчанию 1), от 0.001
    --r-max-kohm K     наибольший резистор (по умолчанию 1000), до 1000000
  --print warnings     по строке на предупреждение, ни одной, когда их нет: "same-code I J"
                       (светодиоды I и J загораются вместе), "close I J" (их коды различаются
                       не больше чем на удвоенный --adc-error: они могут загораться вместе),
                       "source-impedance Z" (Rupper * Rlower / (Rupper + Rlower) делителя, кОм
                       как "%.3f", выше наибольшего сопротивления источника для АЦП: отсчёт может
                       быть занижен); предупреждения не меняют код завершения
  --compare-firmware ПУТЬ
                       по строке на каждое различие байтов EEPROM файла прошивки ПУТЬ и
                       нынешних: "LED N: file XXXX, now YYYY", "filter: file I, now J",
                       "peak: file B, now C", "byte A: file XX, now YY" (A — байт EEPROM от 0
                       до 31), в этом порядке; код 1, когда есть различия, 2, когда файл не
                       прочитать или в нём нет байтов EEPROM
  --hex-file ПУТЬ      записать текст HEX, как кнопка сохранения в окне (Windows-1251, CR LF)
  --source-file ПУТЬ   записать исходный текст так же
  --save-config ПУТЬ   записать конфигурацию (шестнадцать текстов полей ввода, пункт фильтра и
                       четыре допуска), как "Сохранить конфигурацию как…" в окне, после всех
                       действий
  --report ПУТЬ        записать отчёт о конфигурации, как "Сохранить отчёт…" в окне: одна
                       страница HTML (UTF-8) с полями ввода, допусками, графиком, порогом,
                       Uadc, кодом, напряжением срабатывания и полосой каждого светодиода,
                       предупреждениями, байтами EEPROM, текстом HEX и исходным кодом; в нём
                       названо имя последнего файла конфигурации, открытого или сохранённого
                       при запуске, иначе никакое
  --report-date ТЕКСТ  указать ТЕКСТ как дату отчёта (без него отчёт даты не содержит)

Прошивка, после всех действий:
  --patch-firmware ПУТЬ
                       записать конфигурацию в HEX-файл прошивки ПУТЬ на месте: его записи
                       EEPROM (0x4200–0x423F) заменяются четырьмя записями текста HEX, записи,
                       заходящие за 0x4200 или 0x4240, разделяются, все прочие строки остаются
                       байт в байт; без записей EEPROM четыре записи встают перед записью конца
                       файла. Файл заменяется за один шаг и сохраняет права доступа, а также
                       владельца и группу, где программе это позволено. Одна строка в
                       стандартный поток ошибок говорит, что сделано: сколько записей заменено,
                       разделено и добавлено и сколько из 64 байт изменилось; файл, который уже
                       содержит эти байты, не трогается, и строка говорит об этом.
  --firmware-out ВЫХОД записать исправленную прошивку в ВЫХОД; ПУТЬ остаётся нетронутым. Когда
                       ПУТЬ уже содержит эти байты, ВЫХОД получает его копию, и строка говорит
                       об этом
  --force              записать, даже когда показана рамка предупреждения, вычисление не
                       удалось или в поле незаконченный ввод

Язык сообщений:
  --language ru|en     русский или английский; без параметра язык берётся из окружения
                       (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, первая переменная, называющая
                       язык): русский для русского, украинского, белорусского и казахского и
                       там, где язык не назван (C, POSIX, не задано), английский для прочих.
                       Отчёт (--report) пишется на этом языке; выводимые данные и все прочие
                       записываемые файлы от языка не зависят, байт в байт одни и те же

Каждое окно сообщения, которое показало бы окно, выводится в стандартный поток ошибок одной
строкой: заголовок, ": " и текст, переводы строк в котором записаны пробелами.

Код завершения: 0, когда не показана ни одна рамка предупреждения и не появилось ни одного
сообщения; 1, когда рамка показана или сообщение появилось (результаты всё равно записываются);
2 при ошибке запуска (неизвестный параметр, нет значения, номер светодиода или пункт фильтра вне
диапазона, текст, который поле вернуло бы назад, файл, который не записать, конфигурация, которую
не прочитать или не применить, файл прошивки, который не прочитать или который нарушает правила
Intel HEX, с номером строки): одна строка в стандартный поток ошибок о том, что не так, и больше
ничего не записывается. Каждый записываемый файл проверяется до записи первого: отсутствующая
папка или папка, в которой нельзя создавать файлы, устройство, канал или открытый поток вроде
/dev/stdout, слишком длинное имя. Запись, не удавшаяся после этого (полный диск, предел размера
файла), оставляет прежний файл как был, и её строка называет уже записанные и незаписанные
файлы. Имена файлов берутся как байты файловой системы.
С --patch-firmware показанная рамка, ошибка вычисления или поле с незаконченным вводом без
--force не дают записать ни одного файла (результаты всё равно выводятся), причина выводится
одной строкой в стандартный поток ошибок, код завершения 1. --save-config с полем, в котором
незаконченный ввод, записывает файл, называет поле одной строкой в стандартный поток ошибок и
завершается с кодом 1.

  --help               показать этот текст
  --version            показать версию
)",
     R"(Usage: ledcalc-cli [ACTION]... [--print WHAT]... [--hex-file PATH] [--source-file PATH]
                   [--save-config PATH] [--report PATH [--report-date TEXT]]
                   [--suggest-divider SERIES [DIVIDER OPTION]...]
                   [--patch-firmware PATH [--firmware-out OUT] [--force]]
                   [--language ru|en]

Builds the calculator's scheme exactly as the window does, runs its start-up calculation, applies
the actions in the order given, each as one edit by a user in the window, then writes the outputs.
An edit replaces the field's whole text by TEXT at once, as pasting over the selected text would:
an incomplete one (such as "-", "5e" or a lone "$") stays and counts as no value, an emptied field
shows "0", and a text equal to the field's own changes nothing. A text the field would put back
(not a number, a decimal comma, letters, a number out of range, a character outside Windows-1251)
is a usage error naming the option, the text and why.

Actions:
  --threshold N=TEXT   threshold of LED N (1 to 12), volts
  --r-upper TEXT       upper divider resistor, kOhm
  --r-lower TEXT       lower divider resistor, kOhm
  --vref TEXT          ADC reference voltage, volts
  --peak-ms TEXT       peak indicator hold and decay time, ms
  --filter N           select item N (0 to 5) of the filter list: 12 msec, 24 msec, 48 msec,
                       0.1 sec, 0.2 sec, 0.4 sec
  --fill-thresholds SPEC
                       fill thresholds 1 to 12 from a rule, as twelve edits in LED order:
                       linear:FROM:TO (equal steps), log:FROM:TO (equal ratios, both above 0),
                       db:TOP:STEP (LED 12 at TOP, each LED below it STEP dB lower, both above
                       0); the numbers in the fields' syntax, each threshold written as "%.3f"
                       without trailing zeros
  --load-config PATH   open a configuration file (.ledcalc) as the window does: the whole file
                       is checked first, then its sixteen texts and filter item are applied as
                       edits in field order (thresholds 1 to 12, upper and lower resistor,
                       Vref, filter, peak time) and, from a version 2 file, its four
                       tolerances
  --import-firmware PATH
                       read the configuration back from a firmware HEX file (or the six-line
                       EEPROM text): each threshold the shortest text that gives the stored
                       code with the divider and Vref now, the filter item and the peak time,
                       applied as edits in field order. A file that cannot be read, holds no
                       EEPROM bytes or cannot be reproduced ends the run with exit status 2 and
                       one line naming the bytes; nothing is applied, printed or written
  --resistor-tolerance PCT
                       tolerance of both divider resistors, % (default 1)
  --vref-tolerance PCT tolerance of the reference voltage, % (default 1)
  --adc-error LSB      error of the ADC's reading in least significant bits, fractions allowed
                       (default 1)
  --max-source-kohm K  the ADC's largest recommended source impedance, kOhm, above 0 (default 10)
                       Each tolerance is given at most once, as a number of 0 or more in the
                       fields' syntax; it replaces what an earlier --load-config set and is
                       replaced by a later one

Outputs, after all actions, in the order asked (--print may repeat; without any --print:
hex, then source), UTF-8 on standard output, one line per line:
  --print inputs       the sixteen input fields as "NAME TEXT" (uinField1 .. uinField12,
                       rUpperField, rLowerField, vrefField, peakTimeField), then
                       "filterCombo INDEX"
  --print uadc         the twelve ADC-pin voltage fields
  --print codes        the twelve EEPROM code fields
  --print dump         the EEPROM dump line
  --print hex          the six lines of the EEPROM HEX text
  --print source       the lines of the compiler source text
  --print frames       "vrefFrame B", "uadcFrame B", "peakTimeFrame B", B = 1 when shown, else 0
  --print actual       the twelve voltages at which the LEDs really switch, from their codes:
                       code * Vref / 1023 * (Rupper + Rlower) / Rlower, volts as "%.3f", or "-"
                       when a field holds no number or Rlower is 0
  --print bands        twelve lines "N CODE NOMINAL MIN MAX": the LED, its code field's text and
                       the voltages at which it switches with exact parts, and at the lowest and
                       highest on a board built within the tolerances, as "%.3f"; "- - -" when
                       the LED has no code, a field holds no number, Rlower is 0, Vref or a
                       resistor is negative or the resistor tolerance is 100 % or more
  --suggest-divider SERIES
                       up to five lines "RU RL RATIO UADC LSB_MV CURRENT_UA": the pairs of
                       resistors of SERIES (E6, E12, E24, E48 or E96, either case) with the
                       largest ratios Rlower / (Rupper + Rlower) that keep the ADC input at the
                       top voltage within Vref less the headroom and Rupper * Rlower / (Rupper +
                       Rlower) within --max-source-kohm, one pair per ratio (the larger sum
                       when several give it); RU and RL in kOhm, RATIO as "%.6f", UADC at the
                       top voltage as "%.4f", LSB_MV (the input voltage per code step) and
                       CURRENT_UA (at the top voltage) as "%.3f". No such pair, or a value
                       below refused: one line on standard error, status 2, nothing else
                       written. Divider options, each at most once, in the fields' syntax:
    --u-top V          the top voltage (default: the largest threshold holding a number)
    --headroom PCT     kept below Vref, 0 or more and below 100 (default 5)
    --r-min-kohm K     smallest resistor (default 1), from 0.001
    --r-max-kohm K     largest resistor (default 1000), to 1000000
  --print warnings     one line per warning, none when there are none: "same-code I J" (LEDs I
                       and J light together), "close I J" (their codes differ by at most twice
                       --adc-error: they may light together), "source-impedance Z" (the divider's
                       Rupper * Rlower / (Rupper + Rlower), kOhm as "%.3f", is above the ADC's
                       largest source impedance: it may read low); warnings do not change the
                       exit status
  --compare-firmware PATH
                       one line per difference between the EEPROM bytes of the firmware file
                       PATH and the ones now: "LED N: file XXXX, now YYYY", "filter: file I,
                       now J", "peak: file B, now C", "byte A: file XX, now YY" (A the EEPROM
                       byte 0 to 31), in this order; exit status 1 when any differ, 2 when the
                       file cannot be read or holds no EEPROM bytes
  --hex-file PATH      write the HEX text as the window's save button does (Windows-1251, CR LF)
  --source-file PATH   write the source text the same way
  --save-config PATH   write the configuration (the sixteen input texts, the filter item and the
                       four tolerances) as
                       the window's "Сохранить конфигурацию как…" does, after all actions
  --report PATH        write the design report as the window's "Сохранить отчёт…" does: one
                       HTML page (UTF-8) with the inputs, tolerances, plot, every LED's
                       threshold, Uadc, code, switching voltage and band, the warnings, the
                       EEPROM bytes, the HEX text and the source text; it names the last
                       configuration file loaded or saved by the run, else none
  --report-date TEXT   print TEXT as the report's date (without it the report has none)

Firmware, after all actions:
  --patch-firmware PATH
                       write the configuration into the firmware HEX file PATH, in place: its
                       EEPROM records (0x4200 to 0x423F) are replaced by the four records of the
                       HEX text, records reaching across 0x4200 or 0x4240 are split, every other
                       line stays byte for byte; without EEPROM records the four go before the
                       end-of-file record. The file is replaced in one step and keeps its
                       mode, and its owner and group where the program may set them. One line
                       on standard error says what was done: records replaced, split and added,
                       and how many of the 64 bytes changed; a file that already holds these
                       bytes is left alone and the line says so.
  --firmware-out OUT   write the patched firmware to OUT instead; PATH stays untouched. When PATH
                       already holds these bytes, OUT gets a copy of it and the line says so
  --force              write even when a warning frame is shown, a calculation failed or a field
                       holds an incomplete entry

Language of the messages:
  --language ru|en     Russian or English; without it the language comes from the environment
                       (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, the first that names a language):
                       Russian for Russian, Ukrainian, Belarusian and Kazakh and where none is
                       named (C, POSIX, unset), English for every other. The report (--report)
                       is written in this language; the data printed and every other file
                       written do not depend on it, byte for byte the same

Every message box the window would show goes to standard error as one line: the caption, ": ",
and the text with its line breaks written as spaces.

Exit status: 0 when no warning frame is shown and no message box appeared; 1 when a frame is shown
or a box appeared (the outputs are still written); 2 for a usage error (unknown option, missing
value, LED number or filter item out of range, a text the field would put back, a file that
cannot be written, a configuration that cannot be read or used, a firmware file that cannot be
read or breaks the Intel HEX rules, named with its line number): one line on standard error
saying what is wrong, and nothing else written. Every file to write is checked before the first
is written: a folder that is missing or takes no new files, a device, a pipe or an open stream
such as /dev/stdout, a name too long. A write that fails after that (a full disk, a file size
limit) leaves the old file as it was, and its line names the files already written and those
not written. File names are taken as the file system's bytes.
With --patch-firmware, a frame shown, a calculation error or a field holding an incomplete entry
without --force writes no file at all (the outputs are still printed), says why in one line on
standard error, and exits with 1. --save-config with a field holding an incomplete entry writes
the file, names the field in one line on standard error and exits with 1.

  --help               show this text
  --version            show the version
)"},
    {Text::CliSeeHelp, "cli.seeHelp", "%1 (см. --help)", "%1 (see --help)"},
    {Text::CliNeedsValue, "cli.needsValue", "параметру %1 нужно значение",
     "option %1 needs a value"},
    {Text::CliGivenTwice, "cli.givenTwice", "%1 задан больше одного раза",
     "%1 is given more than once"},
    {Text::CliNotTaken, "cli.notTaken", "%1: «%2» не принято: %3", "%1: '%2' is not taken: %3"},
    {Text::CliNotANumber, "cli.notANumber", "%1: «%2» не число", "%1: '%2' is not a number"},
    {Text::CliThresholdForm, "cli.thresholdForm", "--threshold ожидает N=ТЕКСТ",
     "--threshold needs N=TEXT"},
    {Text::CliLedNumber, "cli.ledNumber", "номер светодиода «%1» не от 1 до 12",
     "LED number '%1' is not 1 to 12"},
    {Text::CliFilterItem, "cli.filterItem", "пункт фильтра «%1» не от 0 до 5",
     "filter item '%1' is not 0 to 5"},
    {Text::CliUnknownOutput, "cli.unknownOutput", "неизвестный вывод «%1»", "unknown output '%1'"},
    {Text::CliUnknownOption, "cli.unknownOption", "неизвестный параметр «%1»",
     "unknown option '%1'"},
    {Text::CliNeeds, "cli.needs", "%1 действует только с %2", "%1 needs %2"},
    {Text::CliBadLanguage, "cli.badLanguage", "--language: «%1» — не ru и не en",
     "--language: '%1' is not ru or en"},
    {Text::CliCannotWrite, "cli.cannotWrite", "не удалось записать %1: %2", "cannot write %1: %2"},
    {Text::CliNameNotCp1251, "cli.nameNotCp1251", "в имени есть знаки вне Windows-1251",
     "the name holds characters outside Windows-1251"},
    {Text::CliTextNotCp1251, "cli.textNotCp1251", "в тексте есть знаки вне Windows-1251",
     "it holds characters outside Windows-1251"},
    {Text::CliWrittenNotWritten, "cli.writtenNotWritten", "%1; записаны: %2; не записаны: %3",
     "%1; written: %2; not written: %3"},
    {Text::CliCannotRead, "cli.cannotRead", "не удалось прочитать %1", "cannot read %1"},
    {Text::CliCannotReadBecause, "cli.cannotReadBecause", "не удалось прочитать %1: %2",
     "cannot read %1: %2"},
    {Text::CliNothingWritten, "cli.nothingWritten", "%1: ничего не записано: %2",
     "%1: nothing written: %2"},
    {Text::CliNoNumber, "cli.noNumber", "в %1 нет числа («%2»)", "%1 holds no number ('%2')"},
    {Text::CliWrote, "cli.wrote", "записан %1: %2", "wrote %1: %2"},
    {Text::CliAlreadyHeld, "cli.alreadyHeld", "записан %1: %2 уже содержал эту конфигурацию",
     "wrote %1: %2 already held this configuration"},
    {Text::CliAlreadyHolds, "cli.alreadyHolds",
     "%1 уже содержит эту конфигурацию; ничего не записано",
     "%1 already holds this configuration; nothing written"},
    {Text::CliNoEepromImage, "cli.noEepromImage", "текст HEX не даёт образа EEPROM: %1",
     "the HEX text is no EEPROM image: %1"},
    {Text::CliNotWritten, "cli.notWritten", "%1 не записан: %2 (--force записывает всё равно)",
     "%1 not written: %2 (--force writes it anyway)"},
    {Text::CliSavedBut, "cli.savedBut", "сохранён %1, но %2", "saved %1, but %2"},
    {Text::CliFieldKeeps, "cli.fieldKeeps", "поле его сохраняет", "the field keeps it"},
    {Text::CliNotWholeNumber, "cli.notWholeNumber", "не целое число", "not a whole number"},
    {Text::CliOutsideWholeRange, "cli.outsideWholeRange", "вне диапазона целых чисел",
     "outside the whole-number range"},
    {Text::PatchSummaryOne, "patch.summary.one",
     "записей заменено: %1, разделено: %2, добавлено: %3; изменено байт: %4 из 64",
     "%1 record replaced, %2 split, %3 added, %4 of 64 bytes changed"},
    {Text::PatchSummary, "patch.summary",
     "записей заменено: %1, разделено: %2, добавлено: %3; изменено байт: %4 из 64",
     "%1 records replaced, %2 split, %3 added, %4 of 64 bytes changed"},
    {Text::SaveTextNotCp1251, "save.textNotCp1251",
     "Текст содержит символы, которые нельзя сохранить в кодовой странице Windows-1251. Файл не "
     "сохранён.",
     "The text holds characters that the Windows-1251 code page cannot store. The file was not "
     "saved."},
    {Text::InfoText, "info.text", "Сделано в Tessarn.", "Made by Tessarn."},
    // The elements' own boxes; the position follows the text.
    {Text::FormulaCalcError, "formula.calcError",
     "Ошибка вычисления в элементе MathParser\r\nОбнаружена в строке:позиции - ",
     "Calculation error in the MathParser element\r\nFound at line:position - "},
    {Text::FormulaSyntaxError, "formula.syntaxError",
     "Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в строке:позиции - ",
     "Syntax error in the MathParser element\r\nFound at line:position - "},
    {Text::ListSaveCaption, "list.saveCaption", "Сохранение конфигурации",
     "Saving the configuration"},
    {Text::ListSaveFailed, "list.saveFailed", "Не удалось сохранить файл ",
     "Could not save the file "},
    // A blank line parts paragraphs; an example is its description line, then its command lines.
    {Text::ManSectionName, "man.section.name", "ИМЯ", "NAME"},
    {Text::ManSectionSynopsis, "man.section.synopsis", "ОБЗОР", "SYNOPSIS"},
    {Text::ManSectionDescription, "man.section.description", "ОПИСАНИЕ", "DESCRIPTION"},
    {Text::ManSectionOptions, "man.section.options", "ПАРАМЕТРЫ", "OPTIONS"},
    {Text::ManSectionExitStatus, "man.section.exitStatus", "КОД ЗАВЕРШЕНИЯ", "EXIT STATUS"},
    {Text::ManSectionFiles, "man.section.files", "ФАЙЛЫ", "FILES"},
    {Text::ManSectionExamples, "man.section.examples", "ПРИМЕРЫ", "EXAMPLES"},
    {Text::ManSectionSeeAlso, "man.section.seeAlso", "СМОТРИТЕ ТАКЖЕ", "SEE ALSO"},
    {Text::ManExitStatusLead, "man.exitStatusLead", "Код завершения: ", "Exit status: "},
    {Text::ManCliSummary, "man.cli.summary", "Калькулятор порогов индикатора без окна",
     "The indicator's threshold calculator without a window"},
    {Text::ManGuiSummary, "man.gui.summary",
     "Калькулятор порогов двенадцатисветодиодного индикатора напряжения",
     "Threshold calculator for a twelve-LED voltage indicator"},
    {Text::ManGuiSynopsis, "man.gui.synopsis", "ledcalc [ФАЙЛ | /ih]", "ledcalc [FILE | /ih]"},
    {Text::ManGuiDescription, "man.gui.description",
     "ledcalc рассчитывает пороги двенадцати светодиодов индикатора напряжения с 10-битным АЦП: "
     "делитель, опорное напряжение, коды EEPROM, фильтр и время пика, и записывает текст HEX "
     "кода EEPROM, исходный текст для компилятора, конфигурацию или отчёт, а также записывает "
     "конфигурацию прямо в файл прошивки.\n\n"
     "Язык окна берётся из окружения (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) и меняется в меню "
     "«Вид». Те же расчёты без окна выполняет ledcalc-cli(1).",
     "ledcalc works out the thresholds of the twelve LEDs of a voltage indicator with a 10-bit "
     "ADC: the divider, the reference voltage, the EEPROM codes, the filter and the peak time, "
     "and writes the HEX text of the EEPROM code, the source text for the compiler, a "
     "configuration or a report, or writes the configuration straight into a firmware file.\n\n"
     "The window's language is taken from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) "
     "and changed in the View menu. ledcalc-cli(1) does the same work without a window."},
    {Text::ManGuiFileTerm, "man.gui.fileTerm", "ФАЙЛ", "FILE"},
    {Text::ManGuiFileOption, "man.gui.fileOption",
     "открыть файл конфигурации (.ledcalc) после расчёта при запуске, как «Открыть "
     "конфигурацию…»; прочие аргументы не учитываются",
     "open a configuration file (.ledcalc) once the start-up calculation has run, as \"Open "
     "configuration…\" does; further arguments are ignored"},
    {Text::ManGuiInfoOption, "man.gui.infoOption",
     "показать окно сведений о программе и завершиться, когда его закроют; окно калькулятора "
     "не открывается",
     "show the program's information box and end when it is closed; the calculator's window "
     "does not open"},
    {Text::ManGuiExitStatus, "man.gui.exitStatus",
     "0, когда окно закрыто или окно сведений закрыто кнопкой OK.",
     "0 when the window is closed, or the information box is closed with OK."},
    {Text::ManFileConfig, "man.file.config",
     "файл конфигурации: тексты шестнадцати полей ввода, пункт фильтра и четыре допуска (JSON, "
     "UTF-8)",
     "a configuration file: the texts of the sixteen input fields, the filter item and the four "
     "tolerances (JSON, UTF-8)"},
    {Text::ManFileFirmware, "man.file.firmware",
     "файл прошивки Intel HEX, чьи записи EEPROM (0x4200–0x423F) хранят конфигурацию",
     "an Intel HEX firmware file whose EEPROM records (0x4200–0x423F) hold the configuration"},
    {Text::ManFilePage, "man.file.page",
     "тот же калькулятор как страница для браузера (Windows, macOS, Linux): откройте файл в "
     "браузере или передайте его",
     "the same calculator as a page for a browser (Windows, macOS, Linux): open the file in a "
     "browser or pass it on"},
    {Text::ManCliExamples, "man.cli.examples",
     "Текст HEX для делителя 1:1 и опорного напряжения 3,3 В, записанный как кнопкой сохранения "
     "в окне:\n"
     "ledcalc-cli --r-upper 10 --r-lower 10 --vref 3.3 --hex-file eeprom.hex\n\n"
     "Изменить два порога и показать коды, строку дампа и рамки предупреждений:\n"
     "ledcalc-cli --threshold 1=0.5 --threshold 12=4.8 --print codes --print dump --print "
     "frames\n\n"
     "Открыть конфигурацию, изменить Vref, сохранить как новую и показать напряжения "
     "срабатывания:\n"
     "ledcalc-cli --load-config board.ledcalc --vref 3.3 --save-config board-3v3.ledcalc "
     "--print actual\n\n"
     "Записать конфигурацию прямо в прошивку, прежний файл оставить нетронутым:\n"
     "ledcalc-cli --load-config board.ledcalc --patch-firmware firmware.hex --firmware-out "
     "patched.hex",
     "The HEX text for a 1:1 divider and a 3.3 V reference, written like the window's save "
     "button:\n"
     "ledcalc-cli --r-upper 10 --r-lower 10 --vref 3.3 --hex-file eeprom.hex\n\n"
     "Change two thresholds and show the codes, the dump line and the warning frames:\n"
     "ledcalc-cli --threshold 1=0.5 --threshold 12=4.8 --print codes --print dump --print "
     "frames\n\n"
     "Open a configuration, change Vref, keep the result as a new one and show the real "
     "switching voltages:\n"
     "ledcalc-cli --load-config board.ledcalc --vref 3.3 --save-config board-3v3.ledcalc "
     "--print actual\n\n"
     "Write the configuration straight into the firmware, leaving the old file as it was:\n"
     "ledcalc-cli --load-config board.ledcalc --patch-firmware firmware.hex --firmware-out "
     "patched.hex"},
    {Text::ManGuiExamples, "man.gui.examples",
     "Открыть сохранённую конфигурацию:\nledcalc board.ledcalc\n\n"
     "Открыть калькулятор по-английски:\nLANGUAGE=en ledcalc",
     "Open a saved configuration:\nledcalc board.ledcalc\n\n"
     "Start the calculator in English:\nLANGUAGE=en ledcalc"},
    {Text::DesktopName, "desktop.name", "Калькулятор для универсального индикатора",
     "LED indicator calculator"},
    {Text::DesktopGenericName, "desktop.genericName", "Калькулятор порогов светодиодов",
     "LED threshold calculator"},
    {Text::DesktopComment, "desktop.comment",
     "Пороги, коды EEPROM и записи прошивки для двенадцатисветодиодного индикатора напряжения",
     "Thresholds, EEPROM codes and firmware records for a twelve-LED voltage indicator"},
    {Text::DesktopKeywords, "desktop.keywords", "светодиод;АЦП;EEPROM;HEX;прошивка;делитель;",
     "LED;ADC;EEPROM;HEX;firmware;divider;"},
    {Text::MimeConfigComment, "mime.configComment",
     "Конфигурация калькулятора для универсального индикатора",
     "LED indicator calculator configuration"},
    {Text::MetainfoDescription, "metainfo.description",
     "Для индикатора напряжения с двенадцатью светодиодами и 10-битным АЦП ledcalc рассчитывает "
     "пороги: делитель, опорное напряжение, коды EEPROM, фильтр и время пика.\n\n"
     "Он записывает текст HEX кода EEPROM, исходный текст для компилятора, конфигурации и "
     "одностраничные отчёты или записывает конфигурацию прямо в файл прошивки. Спутник командной "
     "строки ledcalc-cli делает то же без окна, а в пакете есть и калькулятор как страница для "
     "браузера.",
     "For a voltage indicator with twelve LEDs and a 10-bit ADC, ledcalc works out the "
     "thresholds: the divider, the reference voltage, the EEPROM codes, the filter and the peak "
     "time.\n\n"
     "It writes the HEX text of the EEPROM code, the source text for the compiler, configurations "
     "and one-page design reports, or writes a configuration straight into a firmware file. The "
     "command-line companion ledcalc-cli does the same without a window, and the package carries "
     "the calculator as a page for a browser too."},
    {Text::MetainfoScreenshotCaption, "metainfo.screenshotCaption", "Окно калькулятора",
     "The calculator's window"},
    {Text::ReadMissing, "read.fault.missing", "файл не найден", "no such file"},
    {Text::ReadNotRegular, "read.fault.notRegular", "не обычный файл", "not a regular file"},
    {Text::ReadDenied, "read.fault.denied", "нет прав на чтение", "permission denied"},
    {Text::ReadIoError, "read.fault.ioError", "ошибка ввода-вывода", "input/output error"},
    {Text::ReadNameTooLong, "read.fault.nameTooLong", "слишком длинное имя файла",
     "the name is too long"},
    {Text::ReadTooManyLinks, "read.fault.tooManyLinks", "слишком много символических ссылок",
     "too many symbolic links"},
    {Text::ReadNameNotUtf8, "read.fault.nameNotUtf8", "имя файла не в кодировке UTF-8",
     "the name is not in UTF-8"},
    {Text::ReadNoMemory, "read.fault.noMemory", "не хватает памяти для файла такого размера",
     "not enough memory for a file of this size"},
    {Text::ReadOtherError, "read.fault.other", "ошибка чтения (код %1)", "read error (code %1)"},
    {Text::CliSameFile, "cli.sameFile", "%1 и %2 называют один файл: %3",
     "%1 and %2 name one file: %3"},
    {Text::FirmwareOtherNames, "firmware.write.otherNames",
     "У файла есть другие имена (жёстких ссылок: %1): запись заменила файл новым, и они "
     "по-прежнему хранят старую прошивку.",
     "The file has other names (hard links: %1): the write replaced the file with a new one, and "
     "they still hold the old firmware."},
    {Text::CliOtherNames, "cli.otherNames",
     "другие имена файла (жёстких ссылок: %1) по-прежнему хранят старую прошивку",
     "the file's other names (hard links: %1) still hold the old firmware"},
    {Text::WarningOrder, "warning.order",
     "Светодиод %2 загорается раньше светодиода %1: его код меньше",
     "LED %2 lights before LED %1: its code is lower"},
    {Text::WarningZeroCode, "warning.zeroCode",
     "Светодиод %1 горит при любом напряжении: его код 0",
     "LED %1 is lit at any voltage: its code is 0"},
    {Text::ReportCodesBelowZero, "report.codesBelowZero",
     "Uadc ниже 0 (красная рамка): код ограничен до 0",
     "Uadc below 0 (red frame): a code is limited to 0"},
    {Text::PhoneMenu, "phone.menu", "Меню", "Menu"},
    {Text::PhoneRUpper, "phone.rUpper", "Верхний резистор делителя", "Upper divider resistor"},
    {Text::PhoneRLower, "phone.rLower", "Нижний резистор делителя", "Lower divider resistor"},
    // The firmware reader's faults; %1 to %8 as the ids say.
    {Text::FirmwareFaultLine, "firmware.fault.line", "Строка %1: %2.", "line %1: %2"},
    {Text::FirmwareFaultEmptyFile, "firmware.fault.emptyFile", "файл пуст", "the file is empty"},
    {Text::FirmwareFaultNoColon, "firmware.fault.noColon",
     "запись должна начинаться с «:», а строка начинается с %1",
     "a record starts with ':', this line with %1"},
    {Text::FirmwareFaultNotHex, "firmware.fault.notHex",
     "%1 в позиции %2 не шестнадцатеричная цифра", "%1 at column %2 is not a hex digit"},
    {Text::FirmwareFaultOddDigits, "firmware.fault.oddDigits",
     "нечётное число шестнадцатеричных цифр (%3)", "odd number of hex digits (%3)"},
    {Text::FirmwareFaultTooShort, "firmware.fault.tooShort",
     "в записи должно быть не меньше 5 байт, а здесь %3",
     "a record has at least 5 bytes, this one %3"},
    {Text::FirmwareFaultCountMismatch, "firmware.fault.countMismatch",
     "счётчик байт %5 (%3), а данных в записи %4",
     "byte count is %5 (%3 bytes), the record holds %4"},
    {Text::FirmwareFaultChecksum, "firmware.fault.checksum",
     "контрольная сумма %5, а должна быть %6", "checksum is %5, the record needs %6"},
    {Text::FirmwareFaultUnknownType, "firmware.fault.unknownType",
     "неизвестный тип записи %5 (допустимы 00–05)", "record type %5 is unknown (00 to 05)"},
    {Text::FirmwareFaultWrongLength, "firmware.fault.wrongLength",
     "в записи этого типа должно быть байт данных: %4, а здесь %3",
     "this record type holds %4 data bytes, not %3"},
    {Text::FirmwareFaultWrongOffset, "firmware.fault.wrongOffset",
     "у записи этого типа смещение должно быть 0000, а не %7",
     "this record type has offset 0000, not %7"},
    {Text::FirmwareFaultPastSegmentEnd, "firmware.fault.pastSegmentEnd",
     "данные выходят за смещение FFFF (смещение %7, байт: %4)",
     "the data runs past offset FFFF (offset %7, %4 bytes)"},
    {Text::FirmwareFaultOverlap, "firmware.fault.overlap",
     "адрес %8 уже занят данными из строки %4", "address %8 already has data from line %4"},
    {Text::FirmwareFaultAfterEnd, "firmware.fault.afterEnd",
     "запись после записи конца файла (строка %4)",
     "a record after the end-of-file record of line %4"},
    {Text::FirmwareFaultNoEnd, "firmware.fault.noEnd",
     "файл кончается без записи конца файла (:00000001FF)",
     "the file ends without an end-of-file record (:00000001FF)"},
    {Text::FirmwareFaultNotEeprom, "firmware.fault.notEeprom",
     "это не одна из четырёх 16-байтных записей EEPROM 4200..423F",
     "not one of four 16-byte data records at 4200..423F"},
    {Text::FirmwareFaultUnknown, "firmware.fault.unknown", "нечитаемая запись", "unreadable"},
    {Text::FirmwareCharacter, "firmware.character", "«%1»", "'%1'"},
    {Text::FirmwareByte, "firmware.byte", "байт %1", "byte %1"},
    {Text::InputNoSuchControl, "input.noSuchControl", "нет элемента с таким именем",
     "no control of this name"},
    {Text::InputNotEditable, "input.notEditable", "этот элемент не принимает такого ввода",
     "this control takes no such input"},
    {Text::InputNoSuchItem, "input.noSuchItem", "в списке нет пункта с таким номером",
     "the list has no item of this number"},
});

// Walks the table at compile time and compares each row's id, as a number, with the row's place.
// utf8 finds a row by position alone and never looks at the id stored in it, so this comparison is
// what ties the two together. It looks at ids and nothing else: keys, words and placeholders of a
// row are not examined here.
constexpr bool inIdOrder() {
  // The first row out of place ends the walk with false. Were the FillRule row, index 2, left out,
  // index 2 would hold FillLed, whose value is 3, and the comparison 3 != 2 fails there. A row
  // given twice or two rows swapped shows up the same way, because from that place on an id and
  // its index no longer agree.
  for (std::size_t i = 0; i < kTexts.size(); ++i)
    if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
  // Reached when every row present sits at its own id. The walk is bounded by the rows, not by the
  // enumeration, so an id added at the end of Text needs its row added at the end of kTexts in the
  // same change.
  return true;
}
// Evaluated by the compiler, so a misplaced row stops the build and costs nothing at run time.
// Without it a swapped pair would still compile, and utf8 would return another text's words for
// both ids. To add a text in the middle, put the enumerator and the row at the same place in both
// lists.
static_assert(inIdOrder(), "kTexts must list the texts in the order of Text");

// The language in force for the whole process, shared by language() and setLanguage() and hidden
// from other files by the unnamed namespace, so setLanguage is its one writer. It starts as
// Russian, which is also what languageOfEnvironment and languageOfTags return when nothing names a
// language. It is a plain variable with no lock: a program that switches language while other
// threads read it has to order those calls itself.
Language current = Language::Russian;
}  // namespace

// Gives the whole catalogue for callers that walk it instead of asking for one text. Rows come in
// id order, so the position in the span is the numeric value of the row's id, and each row carries
// both languages whatever language is in force.
std::span<const TextRow> rows() {
  // The array converts to a span, a pointer and a count, so no row is copied. kTexts has static
  // storage, so the span can be kept as long as the program runs, and its elements are const, so a
  // caller cannot alter a text through it.
  return kTexts;
}

// Looks a text up by id in the language the caller names. It does not read the language in force:
// a caller that wants that one passes language(), and one that needs a fixed language, or both
// side by side, passes it directly without touching the shared state. The words come back exactly
// as the row holds them, with the placeholders %1 to %9 unfilled and the menu marks such as the &
// in "&File" still in place; putting arguments in is the work of fill.
std::string_view utf8(Text id, Language language) {
  // The id serves directly as the index, with no search and no range check, so it has to be an id
  // that has a row; a number cast to Text from outside must be checked against rows().size()
  // first. For example FillTitle has the value 1, so row 1 is taken, the one holding "Fill
  // thresholds". The reference avoids copying the row.
  const TextRow& row = kTexts[static_cast<std::size_t>(id)];
  // English is tested for and any other value falls to Russian, the same split codeOf makes. A
  // third language would therefore need its own branch here as well as its own column in the rows,
  // or it would read as Russian without any error. The view returned points at the literal in the
  // table, so it stays valid after a later setLanguage.
  return language == Language::English ? row.english : row.russian;
}

// Meant to be asked at the moment a text is needed, as the usual second argument of utf8: the
// value is a copy, and one kept from earlier does not follow a later switch.
Language language() {
  return current;
}

// Changes which language later calls of language() report and does nothing else. No one is
// notified, and words already fetched through utf8 or built by fill stay in the language they were
// taken in, so the caller has to fetch and show its texts again after the switch.
void setLanguage(Language language) {
  // A plain store: setting the language already in force changes nothing, and the value is not
  // checked or kept beyond the run. Saving the user's choice is left to the caller, with codeOf
  // and languageOfCode for the two directions.
  current = language;
}

// std::format is missing from both the host's library and the page's, so placeholders are Qt's.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  // The result is built in one pass from left to right, and what an argument puts in is never
  // scanned again. With the pattern "The plot was not saved to the file %1:\n%2" and the arguments
  // "a%2.png" and "disk full", the file name keeps its own "%2" and the reason appears once, after
  // the colon. Replacing %1 first and then %2 over the whole text would break up such a name. The
  // string owns its characters, so the pattern and the argument views need to live no longer than
  // the call.
  std::string out;
  // Goes byte by byte although the texts are UTF-8. That works because each byte of a multi-byte
  // character is 0x80 or above and so can't equal '%' or a digit; Cyrillic letters fall through to
  // the copying branch and come out whole. An empty pattern skips the loop and gives an empty
  // string.
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Looks one byte ahead for the digit. At the last byte there is nothing to look at, and
    // indexing a string_view past its end is undefined, so '\0' stands in and fails the digit test
    // below. That is how a text ending in a percent sign, such as "Rule, %", keeps it.
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    // Turns the digit into a zero-based argument index: '1' gives 0 and '9' gives 8. It is worked
    // out before anyone knows that next is a digit, so for other characters the number is
    // meaningless; a space, 32 - 49 = -17, wraps to a huge unsigned value. The digit test in the
    // condition below has to stay with it for that reason.
    const auto n = static_cast<std::size_t>(next - '1');
    // A placeholder is '%' with exactly one digit from 1 to 9 that has an argument. "%0" and
    // "%.3f" are left as they are, and "%10" reads as %1 followed by a 0. A number with no
    // argument also stays: with two arguments a "%3" remains visible in the output, and no error
    // is raised. There is no escape for the percent sign: in "%%1" the first one is copied and the
    // "%1" after it is still replaced.
    if (pattern[i] == '%' && next >= '1' && next <= '9' && n < args.size()) {
      // The digit names the argument's place, not the order of appearance, so a text may use its
      // arguments in any order, repeat one or leave one out. "LED %2 lights before LED %1" with
      // "3" and "4" gives "LED 4 lights before LED 3". The text firmware.write.patched uses %1 and
      // %3 to %6, so its caller must still pass something in second place, or the counts shift by
      // one. An initializer_list has no index operator, hence the step from begin(), which the
      // size test in the condition keeps inside the list.
      out += *(args.begin() + n);
      // Steps over the digit, which together with the loop's own increment moves past both bytes
      // of the placeholder. Without it the digit would be copied as ordinary text on the next
      // turn, and "Byte %1" filled with "7" would read "Byte 71".
      ++i;
    } else {
      // Copies a single byte, also for a '%' that starts no placeholder. The byte after it is not
      // skipped but examined on the next turn in its own right, which matters when that byte is
      // itself a '%'.
      out += pattern[i];
    }
  }
  // Nothing checks that every argument was used: a surplus one is dropped silently. A translation
  // that loses a placeholder therefore loses that piece of information for the reader, so both
  // languages of a row should be compared when one is edited.
  return out;
}

// Goes from a key in text form to the id, for callers that know a text by its name instead of the
// enumerator; utf8 then gives the words, so "fill.title" leads to FillTitle and on to "Fill
// thresholds". The comparison is exact, with case and dots: "Fill.Title" finds nothing. Keys are
// thus an interface of their own, and renaming one here breaks whoever still asks by the old name,
// which the compiler cannot notice.
std::optional<Text> textOfKey(std::string_view key) {
  // A linear search, since the rows are ordered by id and not by key; a caller that needs the same
  // text often can keep the id instead of searching again. The first match wins and inIdOrder does
  // not compare keys, so a new row needs a key no other row has, or the later of the two can't be
  // reached by key. Writing auto* relies on the library's array iterator being a plain pointer;
  // where it is a class type, this needs plain auto.
  const auto* row =
      std::find_if(kTexts.begin(), kTexts.end(), [key](const TextRow& r) { return r.key == key; });
  // An unknown key has to be caught before row is read, because end() points one past the last
  // row. It comes back as nullopt and not as some default id, since every value from 0 up is a
  // real text: 0, for instance, is AboutCaption. What to show for an unknown key is the caller's
  // decision.
  if (row == kTexts.end()) return std::nullopt;
  // The id is copied out of the row, so the result does not refer to the table or to the key
  // passed in. Having come from a row, it always meets the condition utf8 sets for its index.
  return row->id;
}

}  // namespace ledcalc::text
