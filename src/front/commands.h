// In: the small state a front end fills (what can be undone, whether a firmware write can be
// repeated, whether the tolerance panel is shown). Out: every command of the menus, the plot's
// context menu and the dialogs' buttons, in menu order, with its text, access letter and keys,
// and whether it is enabled and checked now; the window and the page build their menus from it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/texts.h"

namespace ledcalc::front {

using text::Text;
using text::utf8;

enum class Command : std::uint8_t {
  New,
  Open,
  Save,
  SaveAs,
  SaveSource,
  SaveHex,
  ImportFirmware,
  WriteFirmware,
  WriteFirmwareAgain,
  SaveReport,
  PrintReport,
  Quit,
  Undo,
  Redo,
  CopyHex,
  CopySource,
  CopyPlot,
  SavePlot,
  FillThresholds,
  SuggestDivider,
  TolerancePanel,
  Guide,
  About,
  Russian,
  English,
};
inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::English) + 1;

enum class Menu : std::uint8_t { File, Edit, View, Help };

// When an item can be chosen, and when a checkable one shows its mark.
// The language rules read the language the user reads now (text::language()).
enum class Rule : std::uint8_t {
  Always,
  CanUndo,
  CanRedo,
  LastWriteExists,
  PanelShown,
  ReadingRussian,
  ReadingEnglish,
};

// What the rules read; each front end fills it from its own history and controls.
struct CommandState {
  bool canUndo = false;
  bool canRedo = false;
  bool lastWriteExists = false;
  bool panelShown = false;
};

enum class RowKind : std::uint8_t { Item, Separator, RecentFiles };

// Texts are the catalogue's ('&' before the access letter, as Qt marks it) and Windows-1251 out
// of the functions below, like every text of the core. Keys are Qt's portable spelling.
struct MenuRow {
  RowKind kind;
  Menu menu;
  Command command = Command::New;
  std::string_view id = {};
  Text text = {};  // items only
  // A button's item takes the button's caption and "…" and clicks the button, its question
  // included, in both front ends without a handler of their own; text then is the caption's word
  // whose first letter is the access letter, marked.
  std::string_view button = {};
  // The keys, the first shown beside the item; both front ends take exactly these, whatever the
  // desktop binds to its standard keys.
  std::array<std::string_view, 3> keys = {};
  bool checkable = false;
  Rule enabled = Rule::Always;
  Rule checked = Rule::Always;
  bool windowOnly = false;
  // Also in the plot's own context menu.
  bool inPlotMenu = false;
  // The page's element of the item.
  std::string_view element = {};
};

struct MenuTitle {
  Menu menu;
  Text text;
  std::string_view element;
};

inline constexpr MenuTitle kMenuTitles[] = {
    {Menu::File, Text::MenuFile, "file"},
    {Menu::Edit, Text::MenuEdit, "edit"},
    {Menu::View, Text::MenuView, "view"},
    {Menu::Help, Text::MenuHelp, "help"},
};

namespace rows {
using enum RowKind;
using enum Menu;
using C = Command;

inline constexpr MenuRow kMenuRows[] = {
    {.kind = Item,
     .menu = File,
     .command = C::New,
     .id = "file.new",
     .text = Text::CommandNew,
     .keys = {"Ctrl+N"},
     .element = "newConfig"},
    {.kind = Item,
     .menu = File,
     .command = C::Open,
     .id = "file.open",
     .text = Text::CommandOpen,
     .keys = {"Ctrl+O"},
     .element = "openConfig"},
    {.kind = Item,
     .menu = File,
     .command = C::Save,
     .id = "file.save",
     .text = Text::CommandSave,
     .keys = {"Ctrl+S"},
     .element = "saveConfigCurrent"},
    {.kind = Item,
     .menu = File,
     .command = C::SaveAs,
     .id = "file.saveAs",
     .text = Text::CommandSaveAs,
     .keys = {"Ctrl+Shift+S"},
     .element = "saveConfig"},
    {.kind = Separator, .menu = File},
    // The buttons' own captions: the item does exactly what the button does.
    {.kind = Item,
     .menu = File,
     .command = C::SaveSource,
     .id = "file.saveSource",
     .text = Text::CommandSaveSource,
     .button = "saveSourceButton",
     .element = "saveSourceItem"},
    {.kind = Item,
     .menu = File,
     .command = C::SaveHex,
     .id = "file.saveHex",
     .text = Text::CommandSaveHex,
     .button = "saveHexButton",
     .element = "saveHexItem"},
    {.kind = Item,
     .menu = File,
     .command = C::ImportFirmware,
     .id = "file.importFirmware",
     .text = Text::CommandImportFirmware,
     .element = "importFirmware"},
    {.kind = Item,
     .menu = File,
     .command = C::WriteFirmware,
     .id = "file.writeFirmware",
     .text = Text::CommandWriteFirmware,
     .element = "writeFirmware"},
    {.kind = Item,
     .menu = File,
     .command = C::WriteFirmwareAgain,
     .id = "file.writeFirmwareAgain",
     .text = Text::CommandWriteFirmwareAgain,
     .keys = {"Ctrl+Shift+W"},
     .enabled = Rule::LastWriteExists,
     .element = "writeFirmwareAgain"},
    {.kind = Separator, .menu = File},
    {.kind = Item,
     .menu = File,
     .command = C::SaveReport,
     .id = "file.saveReport",
     .text = Text::CommandSaveReport,
     .element = "saveReport"},
    {.kind = Item,
     .menu = File,
     .command = C::PrintReport,
     .id = "file.printReport",
     .text = Text::CommandPrintReport,
     .keys = {"Ctrl+P"},
     .element = "printReport"},
    {.kind = Separator, .menu = File},
    {.kind = RecentFiles, .menu = File},
    {.kind = Separator, .menu = File},
    {.kind = Item,
     .menu = File,
     .command = C::Quit,
     .id = "file.quit",
     .text = Text::CommandQuit,
     .keys = {"Ctrl+Q"},
     .windowOnly = true},

    // A focused field takes the undo keys first for its own typing; the items undo whole edits.
    {.kind = Item,
     .menu = Edit,
     .command = C::Undo,
     .id = "edit.undo",
     .text = Text::CommandUndo,
     .keys = {"Ctrl+Z", "Alt+Backspace"},
     .enabled = Rule::CanUndo,
     .element = "undo"},
    {.kind = Item,
     .menu = Edit,
     .command = C::Redo,
     .id = "edit.redo",
     .text = Text::CommandRedo,
     .keys = {"Ctrl+Y", "Alt+Shift+Backspace", "Ctrl+Shift+Z"},
     .enabled = Rule::CanRedo,
     .element = "redo"},
    {.kind = Separator, .menu = Edit},
    // Ctrl+C stays with the fields and the source text.
    {.kind = Item,
     .menu = Edit,
     .command = C::CopyHex,
     .id = "edit.copyHex",
     .text = Text::CommandCopyHex,
     .keys = {"Ctrl+Shift+C"},
     .element = "copyHex"},
    {.kind = Item,
     .menu = Edit,
     .command = C::CopySource,
     .id = "edit.copySource",
     .text = Text::CommandCopySource,
     .keys = {"Ctrl+Alt+C"},
     .element = "copySource"},
    {.kind = Separator, .menu = Edit},
    {.kind = Item,
     .menu = Edit,
     .command = C::CopyPlot,
     .id = "edit.copyPlot",
     .text = Text::CommandCopyPlot,
     .inPlotMenu = true,
     .element = "copyPlot"},
    {.kind = Item,
     .menu = Edit,
     .command = C::SavePlot,
     .id = "edit.savePlot",
     .text = Text::CommandSavePlot,
     .inPlotMenu = true,
     .element = "savePlot"},
    {.kind = Separator, .menu = Edit},
    {.kind = Item,
     .menu = Edit,
     .command = C::FillThresholds,
     .id = "edit.fillThresholds",
     .text = Text::CommandFillThresholds,
     .element = "fillThresholds"},
    {.kind = Item,
     .menu = Edit,
     .command = C::SuggestDivider,
     .id = "edit.suggestDivider",
     .text = Text::CommandSuggestDivider,
     .element = "suggestDivider"},

    {.kind = Item,
     .menu = View,
     .command = C::TolerancePanel,
     .id = "view.tolerancePanel",
     .text = Text::CommandTolerancePanel,
     .checkable = true,
     .checked = Rule::PanelShown,
     .element = "showPanel"},
    // Choosing a language re-labels every text at once; the front end remembers the choice.
    {.kind = Separator, .menu = View},
    {.kind = Item,
     .menu = View,
     .command = C::Russian,
     .id = "view.russian",
     .text = Text::CommandRussian,
     .checkable = true,
     .checked = Rule::ReadingRussian,
     .element = "languageRussian"},
    {.kind = Item,
     .menu = View,
     .command = C::English,
     .id = "view.english",
     .text = Text::CommandEnglish,
     .checkable = true,
     .checked = Rule::ReadingEnglish,
     .element = "languageEnglish"},

    // F1 on a focused control opens the guide at that control's section.
    {.kind = Item,
     .menu = Help,
     .command = C::Guide,
     .id = "help.guide",
     .text = Text::CommandGuide,
     .keys = {"F1"},
     .element = "guide"},
    {.kind = Item,
     .menu = Help,
     .command = C::About,
     .id = "help.about",
     .text = Text::CommandAbout,
     .element = "about"},
};
}  // namespace rows
using rows::kMenuRows;

// The row of a command (every command has exactly one).
const MenuRow& rowOf(Command command);
// The item of that id ("file.save"); nothing for any other id.
const MenuRow* rowWithId(std::string_view id);

// The item's text with its '&', in Windows-1251; a menu title's likewise.
std::string markedText(const MenuRow& row);
std::string markedText(const MenuTitle& title);
// The same without the '&' ("&&" stays one '&').
std::string plainText(std::string_view marked);
// Where the letter the '&' marked stands in the plain text; npos for none.
std::size_t accessLetterAt(std::string_view marked);

// The rows of menu the page shows, in order: the window's own rows left out, and a separator only
// where it stands between two items.
std::vector<const MenuRow*> pageRows(Menu menu);
// The rows of the plot's context menu, in order.
std::vector<const MenuRow*> plotMenuRows();

bool isEnabled(const MenuRow& row, const CommandState& state);
bool isChecked(const MenuRow& row, const CommandState& state);

// The language a language item chooses; nothing for every other command.
std::optional<text::Language> languageOf(Command command);

// ---- Dialog buttons -----------------------------------------------------------------------------

enum class Dialog : std::uint8_t { SaveChanges, SuggestDivider, Comparison };

enum class Button : std::uint8_t {
  SaveChangesSave,
  SaveChangesDiscard,
  SaveChangesCancel,
  DividerApply,
  ComparisonWrite,
  ComparisonApply,
  ComparisonCancel,
};

// What choosing the button does with what the dialog holds.
enum class ButtonRole : std::uint8_t { Accept, Discard, Reject };

struct ButtonRow {
  Button button;
  std::string_view id;  // the page's name of the button
  Dialog dialog;
  Text text;
  ButtonRole role;
};

// The comparison goes ahead with "Записать" before a firmware write, "Применить" before an
// import.
inline constexpr ButtonRow kButtonRows[] = {
    {Button::SaveChangesSave, "saveChanges.save", Dialog::SaveChanges, Text::ButtonSave,
     ButtonRole::Accept},
    {Button::SaveChangesDiscard, "saveChanges.discard", Dialog::SaveChanges, Text::ButtonDiscard,
     ButtonRole::Discard},
    {Button::SaveChangesCancel, "saveChanges.cancel", Dialog::SaveChanges, Text::ButtonCancel,
     ButtonRole::Reject},
    {Button::DividerApply, "divider.apply", Dialog::SuggestDivider, Text::ButtonApply,
     ButtonRole::Accept},
    {Button::ComparisonWrite, "comparison.write", Dialog::Comparison, Text::ButtonWrite,
     ButtonRole::Accept},
    {Button::ComparisonApply, "comparison.apply", Dialog::Comparison, Text::ButtonApply,
     ButtonRole::Accept},
    {Button::ComparisonCancel, "comparison.cancel", Dialog::Comparison, Text::ButtonCancel,
     ButtonRole::Reject},
};

const ButtonRow& rowOf(Button button);
// The button's caption in Windows-1251.
std::string buttonText(Button button);

}  // namespace ledcalc::front
