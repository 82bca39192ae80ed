// Text ids in; the words the user reads out (UTF-8), one catalogue for the window, the page and
// the companion's lines that repeat a box. A front end names a text by its id (C++) or its key
// (the page's markup: data-text="fill.title"), never by a literal of its own. The texts of the
// files ledcalc writes stay with their formats.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ledcalc::front {

// The values are left implicit, so they count up from 0 and double as row numbers: AboutCaption is
// 0, FillTitle 1, MenuFile 18. A new id therefore needs its row at the same place in kTexts, and
// moving an id means moving its row with it.
enum class Text : std::uint16_t {
  AboutCaption,
  FillTitle,
  FillRule,
  // Reads "LED", as PanelLedColumn does, but has its own row and key, so either wording can change
  // without touching the other.
  FillLed,
  FillThreshold,
  DividerTitle,
  DividerSeries,
  DividerUTop,
  DividerHeadroom,
  DividerRMin,
  DividerRMax,
  DividerRUpperColumn,
  DividerRLowerColumn,
  DividerRatioColumn,
  DividerUadcColumn,
  DividerStepColumn,
  DividerCurrentColumn,
  DividerParallelColumn,
  // From here to CommandAbout each text carries one "&" before its shortcut letter, the way Qt
  // menus mark it. utf8() hands the mark out with the words, so a place that shows plain words has
  // to drop it.
  MenuFile,
  MenuEdit,
  MenuView,
  MenuHelp,
  // The marked letters of the command.file rows all differ (н, о, с, к, и, п, ф, з, в, ы), which
  // is why some sit inside a word, as in "сно&ва". A new command in this group needs a letter not
  // yet taken, or the two would share a shortcut.
  CommandNew,
  CommandOpen,
  CommandSave,
  CommandSaveAs,
  // This row and the next hold a single lower-case word each, not a full phrase like the commands
  // around them.
  CommandSaveSource,
  CommandSaveHex,
  CommandImportFirmware,
  CommandWriteFirmware,
  CommandWriteFirmwareAgain,
  CommandQuit,
  CommandUndo,
  CommandRedo,
  CommandCopyHex,
  CommandCopySource,
  CommandCopyPlot,
  // Marks "р" in "г&рафик" because CommandCopyPlot already uses "г" within the command.edit group.
  CommandSavePlot,
  CommandFillThresholds,
  CommandSuggestDivider,
  CommandTolerancePanel,
  CommandAbout,
  // The button texts carry no "&", unlike the menu rows above.
  ButtonSave,
  ButtonDiscard,
  ButtonCancel,
  ButtonApply,
  ButtonWrite,
  ButtonYes,
  ButtonNo,
  ButtonOk,
  ButtonClose,
  NameTitle,
  NameField,
  ComparisonWriteTable,
  ComparisonImportTable,
  ComparisonDiffersNote,
  ComparisonDiffers,
  // The file kind rows hold only the words for a kind; file name patterns are not part of them and
  // have to come from whoever builds a picker's filter.
  FileKindConfig,
  FileKindFirmware,
  FileKindEepromText,
  FileKindPng,
  FileKindSvg,
  FileKindAll,
  FileNameNotCp1251,
  // Takes two values: %1 is the file and %2, on a line of its own, what follows the colon. utf8()
  // returns the slots unfilled, so the caller puts the values in.
  PlotNotSaved,
  WriteFirmwareTo,
  KeptStateRefused,
  // The tolerance panel.
  PanelLedColumn,
  PanelCodeColumn,
  PanelNominalColumn,
  PanelLowestColumn,
  PanelHighestColumn,
  PanelNoWarnings,
  // The warnings use slots in braces, not the %1 style of the rows above, so a routine that fills
  // one style leaves the other as it stands.
  WarningSameCode,
  // Unlike WarningSameCode it also has "{n}": codes 500 and 501 on LEDs 5 and 6 would fill it with
  // 5, 6 and 1.
  WarningClose,
  WarningSourceImpedance,
};

// The views point at string literals, which live as long as the program, so rows and the views
// taken from them can be copied freely.
struct TextRow {
  // Lookup by id goes by position and does not read this field; it is here so that inIdOrder() can
  // compare it with the row's index.
  Text id;
  // Markup refers to this spelling, so renaming a key means changing each place that names it.
  // Keys must stay unique for textOfKey to have one answer; inIdOrder() looks at ids only.
  std::string_view key;
  std::string_view russian;
};

// In the order of Text, so an id is its row's index.
inline constexpr auto kTexts = std::to_array<TextRow>({
    {Text::AboutCaption, "about.caption", "О программе"},
    {Text::FillTitle, "fill.title", "Заполнить пороги"},
    {Text::FillRule, "fill.rule", "Правило"},
    {Text::FillLed, "fill.led", "LED"},
    {Text::FillThreshold, "fill.threshold", "Порог, В"},
    {Text::DividerTitle, "divider.title", "Подобрать делитель"},
    {Text::DividerSeries, "divider.series", "Ряд"},
    {Text::DividerUTop, "divider.uTop", "Верхнее напряжение, В"},
    {Text::DividerHeadroom, "divider.headroom", "Запас до Vref, %"},
    {Text::DividerRMin, "divider.rMin", "Мин. резистор, кОм"},
    {Text::DividerRMax, "divider.rMax", "Макс. резистор, кОм"},
    {Text::DividerRUpperColumn, "divider.column.rUpper", "Rв, кОм"},
    {Text::DividerRLowerColumn, "divider.column.rLower", "Rн, кОм"},
    {Text::DividerRatioColumn, "divider.column.ratio", "Rн/(Rв+Rн)"},
    {Text::DividerUadcColumn, "divider.column.uadc", "Uацп, В"},
    {Text::DividerStepColumn, "divider.column.step", "мВ на ед."},
    {Text::DividerCurrentColumn, "divider.column.current", "Ток, мкА"},
    {Text::DividerParallelColumn, "divider.column.parallel", "Rв∥Rн, кОм"},
    {Text::MenuFile, "menu.file", "&Файл"},
    {Text::MenuEdit, "menu.edit", "&Правка"},
    {Text::MenuView, "menu.view", "&Вид"},
    {Text::MenuHelp, "menu.help", "&Справка"},
    {Text::CommandNew, "command.file.new", "&Новая конфигурация"},
    {Text::CommandOpen, "command.file.open", "&Открыть конфигурацию…"},
    {Text::CommandSave, "command.file.save", "&Сохранить конфигурацию"},
    {Text::CommandSaveAs, "command.file.saveAs", "Сохранить конфигурацию &как…"},
    {Text::CommandSaveSource, "command.file.saveSource", "&исходный"},
    {Text::CommandSaveHex, "command.file.saveHex", "&прошивки"},
    {Text::CommandImportFirmware, "command.file.importFirmware", "Открыть из &файла прошивки…"},
    {Text::CommandWriteFirmware, "command.file.writeFirmware", "&Записать в файл прошивки…"},
    {Text::CommandWriteFirmwareAgain, "command.file.writeFirmwareAgain",
     "Записать в файл прошивки сно&ва"},
    {Text::CommandQuit, "command.file.quit", "В&ыход"},
    {Text::CommandUndo, "command.edit.undo", "&Отменить"},
    {Text::CommandRedo, "command.edit.redo", "&Повторить"},
    {Text::CommandCopyHex, "command.edit.copyHex", "&Копировать HEX код"},
    {Text::CommandCopySource, "command.edit.copySource", "Копировать &исходный код"},
    {Text::CommandCopyPlot, "command.edit.copyPlot", "Копировать &график"},
    {Text::CommandSavePlot, "command.edit.savePlot", "Сохранить г&рафик…"},
    {Text::CommandFillThresholds, "command.edit.fillThresholds", "&Заполнить пороги…"},
    {Text::CommandSuggestDivider, "command.edit.suggestDivider", "Подобрать &делитель…"},
    {Text::CommandTolerancePanel, "command.view.tolerancePanel", "&Допуски и предупреждения"},
    {Text::CommandAbout, "command.help.about", "&О программе"},
    {Text::ButtonSave, "button.save", "Сохранить"},
    {Text::ButtonDiscard, "button.discard", "Не сохранять"},
    {Text::ButtonCancel, "button.cancel", "Отмена"},
    {Text::ButtonApply, "button.apply", "Применить"},
    {Text::ButtonWrite, "button.write", "Записать"},
    {Text::ButtonYes, "button.yes", "Да"},
    {Text::ButtonNo, "button.no", "Нет"},
    {Text::ButtonOk, "button.ok", "OK"},
    {Text::ButtonClose, "button.close", "Закрыть"},
    {Text::NameTitle, "name.title", "Сохранить конфигурацию как"},
    {Text::NameField, "name.field", "Имя файла"},
    {Text::ComparisonWriteTable, "comparison.table.write",
     "Байты EEPROM в файле и те, что будут записаны"},
    {Text::ComparisonImportTable, "comparison.table.import",
     "Байты EEPROM в файле и в калькуляторе сейчас"},
    {Text::ComparisonDiffersNote, "comparison.differsNote",
     "строки, которые различаются, выделены"},
    {Text::ComparisonDiffers, "comparison.differs", "различается"},
    {Text::FileKindConfig, "file.kind.config", "Конфигурации ledcalc"},
    {Text::FileKindFirmware, "file.kind.firmware", "Файлы прошивки"},
    {Text::FileKindEepromText, "file.kind.eepromText", "Текст HEX кода EEPROM"},
    {Text::FileKindPng, "file.kind.png", "Изображение PNG"},
    {Text::FileKindSvg, "file.kind.svg", "Рисунок SVG"},
    {Text::FileKindAll, "file.kind.all", "Все файлы"},
    {Text::FileNameNotCp1251, "file.nameNotCp1251",
     "Имя файла или папки содержит знаки, которых нет в кодировке Windows-1251. Выберите другое "
     "имя."},
    {Text::PlotNotSaved, "plot.notSaved", "График не сохранён в файл %1:\n%2"},
    {Text::WriteFirmwareTo, "firmware.writeTo", "Записать в файл прошивки %1"},
    {Text::KeptStateRefused, "page.keptStateRefused",
     "Сохранённое состояние страницы не принято, остались значения по умолчанию: %1"},
    // The tolerance panel; a warning's "{1}" and "{2}" take its LEDs, "{n}" the codes' distance,
    // "{z}" the divider's impedance.
    {Text::PanelLedColumn, "panel.column.led", "LED"},
    {Text::PanelCodeColumn, "panel.column.code", "Код"},
    {Text::PanelNominalColumn, "panel.column.nominal", "Номинал, В"},
    {Text::PanelLowestColumn, "panel.column.lowest", "Мин., В"},
    {Text::PanelHighestColumn, "panel.column.highest", "Макс., В"},
    {Text::PanelNoWarnings, "panel.noWarnings", "Предупреждений нет"},
    {Text::WarningSameCode, "warning.sameCode", "Светодиоды {1} и {2} загораются вместе"},
    {Text::WarningClose, "warning.close",
     "Светодиоды {1} и {2} могут загораться вместе: их коды различаются на {n}, в пределах "
     "ошибки АЦП"},
    {Text::WarningSourceImpedance, "warning.sourceImpedance",
     "Делитель слишком высокоомный для АЦП: {z} кОм"},
});

// Being constexpr, it can run inside the static_assert below, so the check costs nothing at run
// time.
constexpr bool inIdOrder() {
  // Walks the rows, not the ids. With the FillRule row left out, index 2 would hold FillLed, whose
  // value is 3, and the result is false.
  for (std::size_t i = 0; i < kTexts.size(); ++i)
    if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
  return true;
}
// Two swapped rows would otherwise compile and show each other's words; here they stop the build.
static_assert(inIdOrder(), "kTexts must list the texts in the order of Text");

// Plain indexing without a search, usable in constant expressions. The id must be one that has a
// row, since the index is not checked against the table's size.
constexpr std::string_view utf8(Text id) {
  return kTexts[static_cast<std::size_t>(id)].russian;
}
// The same text in the core's Windows-1251.
std::string cp1251Of(Text id);
// The text a key names; nothing for a key the catalogue does not hold.
std::optional<Text> textOfKey(std::string_view key);

}  // namespace ledcalc::front
