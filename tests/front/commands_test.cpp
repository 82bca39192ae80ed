// The command table the window's and the page's menus are built from: its own rules (ids, letters,
// places, keys), the texts it gives, and the enabled and checked rules over a front end's state.
#include "front/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "elements/cp1251.h"

namespace ledcalc::front {
namespace {

// Windows-1251 letters folded to one case: Alt+К and Alt+к are the same key.
char folded(char letter) {
  const auto byte = static_cast<unsigned char>(letter);
  if (byte >= 0xE0) return static_cast<char>(byte - 0x20);
  if (byte == 0xB8) return static_cast<char>(0xA8);
  if (letter >= 'a' && letter <= 'z') return static_cast<char>(letter - 'a' + 'A');
  return letter;
}

// The letter the '&' marks, 0 for none.
char letterOf(std::string_view marked) {
  const std::size_t at = accessLetterAt(marked);
  return at == std::string_view::npos ? 0 : plainText(marked)[at];
}

std::vector<const MenuRow*> itemsOf(Menu menu) {
  std::vector<const MenuRow*> items;
  for (const MenuRow& row : kMenuRows)
    if (row.menu == menu && row.kind == RowKind::Item) items.push_back(&row);
  return items;
}

TEST(CommandTable, EveryCommandHasExactlyOneRowAndItsContractId) {
  // The ids the page's handlers are keyed by.
  const std::map<Command, std::string_view> contract = {
      {Command::New, "file.new"},
      {Command::Open, "file.open"},
      {Command::Save, "file.save"},
      {Command::SaveAs, "file.saveAs"},
      {Command::SaveSource, "file.saveSource"},
      {Command::SaveHex, "file.saveHex"},
      {Command::ImportFirmware, "file.importFirmware"},
      {Command::WriteFirmware, "file.writeFirmware"},
      {Command::WriteFirmwareAgain, "file.writeFirmwareAgain"},
      {Command::SaveReport, "file.saveReport"},
      {Command::PrintReport, "file.printReport"},
      {Command::Quit, "file.quit"},
      {Command::Undo, "edit.undo"},
      {Command::Redo, "edit.redo"},
      {Command::CopyHex, "edit.copyHex"},
      {Command::CopySource, "edit.copySource"},
      {Command::CopyPlot, "edit.copyPlot"},
      {Command::SavePlot, "edit.savePlot"},
      {Command::FillThresholds, "edit.fillThresholds"},
      {Command::SuggestDivider, "edit.suggestDivider"},
      {Command::TolerancePanel, "view.tolerancePanel"},
      {Command::Guide, "help.guide"},
      {Command::About, "help.about"},
      {Command::Russian, "view.russian"},
      {Command::English, "view.english"},
  };
  ASSERT_EQ(contract.size(), kCommandCount);
  std::map<Command, int> rows;
  std::set<std::string_view> elements;
  for (const MenuRow& row : kMenuRows) {
    if (row.kind != RowKind::Item) continue;
    SCOPED_TRACE(std::string(row.id));
    ++rows[row.command];
    EXPECT_EQ(row.id, contract.at(row.command));
    EXPECT_EQ(&rowOf(row.command), &row);
    // The page shows every item but the window's own, each under an element id of its own.
    EXPECT_EQ(row.element.empty(), row.windowOnly);
    if (!row.windowOnly) {
      EXPECT_TRUE(elements.insert(row.element).second) << "element used twice";
    }
  }
  for (const auto& [command, id] : contract) EXPECT_EQ(rows[command], 1) << id;
}

// Alt and a letter reach every menu and every item of the open menu: one letter each, found in
// the text itself, so that the menu shows its own text with one letter underlined.
void everyMenuAndItemHasALetterOfItsOwn() {
  std::set<char> titles;
  for (const MenuTitle& title : kMenuTitles) {
    const char letter = letterOf(markedText(title));
    ASSERT_NE(letter, 0) << utf8(title.text);
    EXPECT_TRUE(titles.insert(folded(letter)).second) << utf8(title.text);
  }
  for (const MenuTitle& title : kMenuTitles) {
    std::set<char> seen;
    for (const MenuRow* row : itemsOf(title.menu)) {
      SCOPED_TRACE(std::string(row->id));
      const std::string marked = markedText(*row);
      const char letter = letterOf(marked);
      ASSERT_NE(letter, 0) << "no access letter";
      EXPECT_NE(plainText(marked).find(letter), std::string::npos);
      EXPECT_TRUE(seen.insert(folded(letter)).second) << "letter used twice in one menu";
    }
  }
}

TEST(CommandTable, EveryMenuAndItemHasALetterOfItsOwn) {
  for (const text::Language language : {text::Language::Russian, text::Language::English}) {
    text::setLanguage(language);
    SCOPED_TRACE(language == text::Language::English ? "English" : "Russian");
    everyMenuAndItemHasALetterOfItsOwn();
  }
  text::setLanguage(text::Language::Russian);
}

// A separator stands between two groups of items: never first, last or doubled in a menu, and
// the place of the recent files stands between two of them.
TEST(CommandTable, SeparatorsOnlyBetweenItems) {
  for (const MenuTitle& title : kMenuTitles) {
    SCOPED_TRACE(std::string(utf8(title.text)));
    std::vector<RowKind> kinds;
    for (const MenuRow& row : kMenuRows)
      if (row.menu == title.menu) kinds.push_back(row.kind);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), RowKind::Item);
    EXPECT_EQ(kinds.back(), RowKind::Item);
    for (std::size_t i = 1; i < kinds.size(); ++i) {
      EXPECT_FALSE(kinds[i] == RowKind::Separator && kinds[i - 1] == RowKind::Separator);
      if (kinds[i] == RowKind::RecentFiles) {
        EXPECT_EQ(kinds[i - 1], RowKind::Separator);
        EXPECT_EQ(kinds.at(i + 1), RowKind::Separator);
      }
    }
  }
  // The rows of one menu stand together, in the menus' order.
  std::vector<Menu> order;
  for (const MenuRow& row : kMenuRows)
    if (order.empty() || order.back() != row.menu) order.push_back(row.menu);
  std::vector<Menu> titles;
  for (const MenuTitle& title : kMenuTitles) titles.push_back(title.menu);
  EXPECT_EQ(order, titles);
}

TEST(CommandTable, KeysAreUnique) {
  std::set<std::string_view> keys;
  for (const MenuRow& row : kMenuRows) {
    SCOPED_TRACE(std::string(row.id));
    for (const std::string_view key : row.keys) {
      if (!key.empty()) {
        EXPECT_TRUE(keys.insert(key).second) << key << " used twice";
      }
    }
  }
}

TEST(CommandTable, TextsAsTheWindowShowsThem) {
  struct Row {
    Command command;
    const char* marked;
    const char* plain;
  };
  const Row rows[] = {
      {Command::New, "&Новая конфигурация", "Новая конфигурация"},
      {Command::SaveAs, "Сохранить конфигурацию &как…", "Сохранить конфигурацию как…"},
      // The save buttons' captions and "…", the letter at the word the row names.
      {Command::SaveSource, "Сохранить &исходный код для компилятора…",
       "Сохранить исходный код для компилятора…"},
      {Command::SaveHex, "Сохранить HEX код для файла &прошивки…",
       "Сохранить HEX код для файла прошивки…"},
      {Command::Quit, "В&ыход", "Выход"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.plain);
    EXPECT_EQ(markedText(rowOf(row.command)), cp1251(row.marked));
    EXPECT_EQ(plainText(markedText(rowOf(row.command))), cp1251(row.plain));
  }
  EXPECT_EQ(buttonText(Button::SaveChangesDiscard), cp1251("Не сохранять"));
}

TEST(CommandTable, AccessLetterMarks) {
  constexpr auto npos = std::string_view::npos;
  struct Row {
    const char* name;
    std::string_view marked;
    std::string_view plain;
    char letter;
    std::size_t at;
  };
  const Row rows[] = {
      {"at the start", "&Open", "Open", 'O', 0},
      {"inside a word", "Sa&ve as", "Save as", 'v', 2},
      {"none", "Plain", "Plain", 0, npos},
      {"a doubled mark is an ampersand", "R&&D &notes", "R&D notes", 'n', 4},
      {"a mark at the end marks nothing", "End&", "End&", 0, npos},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(plainText(row.marked), row.plain);
    EXPECT_EQ(letterOf(row.marked), row.letter);
    EXPECT_EQ(accessLetterAt(row.marked), row.at);
  }
}

// The page leaves out the window's own "Выход" and the separator before it; the recent files keep
// their place after the firmware items.
TEST(CommandTable, ThePageShowsEveryRowButTheWindowsOwn) {
  const auto shown = [](Menu menu) {
    std::vector<std::string_view> ids;
    for (const MenuRow* row : pageRows(menu))
      ids.push_back(row->kind == RowKind::Item        ? row->id
                    : row->kind == RowKind::Separator ? "-"
                                                      : "recent");
    return ids;
  };
  using Ids = std::vector<std::string_view>;
  EXPECT_EQ(shown(Menu::File),
            (Ids{"file.new", "file.open", "file.save", "file.saveAs", "-", "file.saveSource",
                 "file.saveHex", "file.importFirmware", "file.writeFirmware",
                 "file.writeFirmwareAgain", "-", "file.saveReport", "file.printReport", "recent"}));
  EXPECT_EQ(shown(Menu::Edit), (Ids{"edit.undo", "edit.redo", "-", "edit.copyHex",
                                    "edit.copySource", "-", "edit.copyPlot", "edit.savePlot", "-",
                                    "edit.fillThresholds", "edit.suggestDivider"}));
  EXPECT_EQ(shown(Menu::Help), (Ids{"help.guide", "help.about"}));
}

TEST(CommandTable, EveryButtonHasOneRowAndAnIdOfItsOwn) {
  std::set<std::string_view> ids;
  for (const ButtonRow& row : kButtonRows) {
    EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    EXPECT_EQ(&rowOf(row.button), &row) << row.id;
  }
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(Button::ComparisonCancel) + 1);
}

TEST(CommandRules, EnabledAndCheckedFollowTheState) {
  struct Row {
    const char* name;
    Command command;
    CommandState state;
    bool enabled, checked;
  };
  const CommandState none;
  const CommandState all{
      .canUndo = true, .canRedo = true, .lastWriteExists = true, .panelShown = true};
  const Row rows[] = {
      {"undo with nothing to undo", Command::Undo, none, false, false},
      {"undo after an edit", Command::Undo, {.canUndo = true}, true, false},
      {"redo needs its own state", Command::Redo, {.canUndo = true}, false, false},
      {"redo after an undo", Command::Redo, {.canRedo = true}, true, false},
      {"writing again before any write", Command::WriteFirmwareAgain, none, false, false},
      {"writing again after one",
       Command::WriteFirmwareAgain,
       {.lastWriteExists = true},
       true,
       false},
      {"panel hidden", Command::TolerancePanel, none, true, false},
      {"panel shown", Command::TolerancePanel, {.panelShown = true}, true, true},
      {"an item that is always there", Command::Open, none, true, false},
      {"a plain item shows no mark", Command::Open, all, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(isEnabled(rowOf(row.command), row.state), row.enabled);
    EXPECT_EQ(isChecked(rowOf(row.command), row.state), row.checked);
  }
}

// The language items mark the language the user reads now, whatever the front end's state, and
// each chooses its own language.
TEST(CommandRules, TheLanguageItemsMarkTheLanguageInForce) {
  struct Row {
    const char* name;
    text::Language reading;
    bool russianChecked, englishChecked;
  };
  const Row rows[] = {
      {"reading Russian", text::Language::Russian, true, false},
      {"reading English", text::Language::English, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    text::setLanguage(row.reading);
    EXPECT_EQ(isChecked(rowOf(Command::Russian), {}), row.russianChecked);
    EXPECT_EQ(isChecked(rowOf(Command::English), {}), row.englishChecked);
  }
  text::setLanguage(text::Language::Russian);
  EXPECT_EQ(languageOf(Command::Russian), text::Language::Russian);
  EXPECT_EQ(languageOf(Command::English), text::Language::English);
  EXPECT_EQ(languageOf(Command::About), std::nullopt);
}

}  // namespace
}  // namespace ledcalc::front
