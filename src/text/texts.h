// Text ids and a language in; the words the user reads out (UTF-8), one catalogue for every layer,
// the window, the page and the companion's lines that repeat a box. A front end names a text by its
// id (C++) or its key (the page's markup: data-text="fill.title"), never by a literal of its own.
// The texts of the files ledcalc writes stay with their formats and never follow the language.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ledcalc::text {

// Russian is ledcalc's own language: the one every text was first written in.
enum class Language : std::uint8_t { Russian, English };

// The values are implicit and start at 0, because each one doubles as an index into kTexts:
// AboutCaption is 0, FillTitle 1, GuideContents 78. No enumerator may be given a value by hand. A
// new text needs an enumerator here and a row at the same position in kTexts. Inserting one in the
// middle shifts the number of every text after it, so outside the program a text is better named
// by its key than by its number.
enum class Text : std::uint16_t {
  AboutCaption,
  FillTitle,
  FillRule,
  FillLed,
  FillThreshold,
  DividerTitle,
  DividerSeries,
  DividerUTop,
  DividerHeadroom,
  // The unit belongs to the wording here and in the column headings below, so the number beside it
  // must already be scaled to it: 4.7 under a kOhm label means 4700 Ohm. Changing the unit in a
  // row changes what the number means, with nothing in the types to notice.
  DividerRMin,
  DividerRMax,
  DividerRUpperColumn,
  DividerRLowerColumn,
  DividerRatioColumn,
  DividerUadcColumn,
  DividerStepColumn,
  DividerCurrentColumn,
  DividerParallelColumn,
  // From here to CommandAbout the stored words carry an ampersand before the letter that serves as
  // the menu's access key, which can differ between the languages. The lookup returns it
  // unchanged, so these texts suit menus and not plain labels.
  MenuFile,
  MenuEdit,
  MenuView,
  MenuHelp,
  CommandNew,
  CommandOpen,
  CommandSave,
  CommandSaveAs,
  // This text and the next are single lower-case words, not whole commands; they make sense only
  // together with words around them that say what is being saved.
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
  CommandSavePlot,
  CommandFillThresholds,
  CommandSuggestDivider,
  CommandTolerancePanel,
  // It differs from AboutCaption only by the ampersand. The two stay separate because a caption
  // must not show the access-key mark; CommandGuide and GuideCaption are paired the same way.
  CommandAbout,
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
  // The wording begins in lower case in both languages, since it reads as a remark attached to
  // other text and not as a sentence of its own.
  ComparisonDiffersNote,
  ComparisonDiffers,
  FileKindConfig,
  FileKindFirmware,
  FileKindEepromText,
  FileKindPng,
  FileKindSvg,
  FileKindAll,
  FileNameNotCp1251,
  // The row holds the markers %1, for the file, and %2, on a line of its own below. The catalogue
  // never fills them in: whoever shows the text must, and a reworded row has to keep both markers
  // in both languages.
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
  WarningSameCode,
  // With codes 500 and 502 the marker {n} takes 2. These markers are in braces, unlike the %1 of
  // the texts above, so the two groups need different substitution.
  WarningClose,
  // The unit kOhm follows {z} in the row, so the value put there is a bare number in kOhm: 12000
  // Ohm goes in as 12.
  WarningSourceImpedance,
  // The guide
  CommandGuide,
  GuideCaption,
  GuideContents,
};

// The views do not own their characters. They point at string literals, which live as long as the
// program, so a looked-up text never dangles; a row must not be built from a temporary string. The
// three views share one type, so swapping the Russian and English words still compiles. Page
// markup refers to a key as plain text, so renaming one means changing the markup too.
struct TextRow {
  Text id;
  std::string_view key;
  std::string_view russian;
  std::string_view english;
};

// In the order of Text, so an id is its row's index.
inline constexpr auto kTexts = std::to_array<TextRow>({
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
    {Text::CommandSaveSource, "command.file.saveSource", "&исходный", "&source"},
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
    // The tolerance panel; a warning's "{1}" and "{2}" take its LEDs, "{n}" the codes' distance,
    // "{z}" the divider's impedance.
    {Text::PanelLedColumn, "panel.column.led", "LED", "LED"},
    {Text::PanelCodeColumn, "panel.column.code", "Код", "Code"},
    {Text::PanelNominalColumn, "panel.column.nominal", "Номинал, В", "Nominal, V"},
    {Text::PanelLowestColumn, "panel.column.lowest", "Мин., В", "Min., V"},
    {Text::PanelHighestColumn, "panel.column.highest", "Макс., В", "Max., V"},
    {Text::PanelNoWarnings, "panel.noWarnings", "Предупреждений нет", "No warnings"},
    {Text::WarningSameCode, "warning.sameCode", "Светодиоды {1} и {2} загораются вместе",
     "LEDs {1} and {2} light together"},
    {Text::WarningClose, "warning.close",
     "Светодиоды {1} и {2} могут загораться вместе: их коды различаются на {n}, в пределах "
     "ошибки АЦП",
     "LEDs {1} and {2} may light together: their codes differ by {n}, within the ADC's error"},
    {Text::WarningSourceImpedance, "warning.sourceImpedance",
     "Делитель слишком высокоомный для АЦП: {z} кОм",
     "The divider's impedance is too high for the ADC: {z} kOhm"},
    // The guide
    {Text::CommandGuide, "command.help.guide", "&Руководство", "&Guide"},
    {Text::GuideCaption, "guide.caption", "Руководство", "Guide"},
    {Text::GuideContents, "guide.contents", "Содержание", "Contents"},
});

// Runs at compile time through the static_assert below. It compares ids with positions only and
// does not look at keys or wording.
constexpr bool inIdOrder() {
  // If the rows of FillTitle and FillRule were swapped, i = 1 would find id 2 and the build would
  // stop.
  for (std::size_t i = 0; i < kTexts.size(); ++i)
    if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
  return true;
}
static_assert(inIdOrder(), "kTexts must list the texts in the order of Text");

// Takes the language explicitly and ignores the current one, so it also works in constant
// expressions. The result is a view into the catalogue, with nothing copied.
constexpr std::string_view utf8(Text id, Language language) {
  // There is no search and no range check: the id must be a real enumerator that has its row.
  const TextRow& row = kTexts[static_cast<std::size_t>(id)];
  // Anything other than English yields Russian. A further language therefore needs its own field
  // in TextRow, words in each row and a branch here. An empty translation would come back empty,
  // not replaced by the other language.
  return language == Language::English ? row.english : row.russian;
}

// The language the user reads now: Russian until a front end chooses another.
Language language();
// Views handed out earlier keep pointing at the old language's words, so text already on display
// has to be looked up again after a change.
void setLanguage(Language language);

// The text in the language the user reads now.
inline std::string_view utf8(Text id) {
  // The language is asked for on each call, so the next lookup follows a change without any cache
  // to clear.
  return utf8(id, language());
}
// The same text in the core's Windows-1251.
std::string cp1251Of(Text id);
// The text a key names; nothing for a key the catalogue does not hold.
std::optional<Text> textOfKey(std::string_view key);

}  // namespace ledcalc::text
