// The command table's look-ups: a row by its command or id, its text in Windows-1251 with and
// without the access letter's mark, and the rules evaluated over a front end's state.
#include "front/commands.h"

#include <algorithm>
#include <stdexcept>

#include "elements/cp1251.h"
#include "shell/control_table.h"

namespace ledcalc::front {

namespace {

// A button's caption as the control table gives it (UTF-8).
std::string_view captionOf(std::string_view button) {
  for (const shell::ControlRow& control : shell::rows::kControlRows)
    if (control.name == button) return control.content.utf8();
  throw std::logic_error("no control " + std::string(button));
}

bool holds(Rule rule, const CommandState& state) {
  switch (rule) {
    case Rule::Always:
      return true;
    case Rule::CanUndo:
      return state.canUndo;
    case Rule::CanRedo:
      return state.canRedo;
    case Rule::LastWriteExists:
      return state.lastWriteExists;
    case Rule::PanelShown:
      return state.panelShown;
    case Rule::ReadingRussian:
      return text::language() == text::Language::Russian;
    case Rule::ReadingEnglish:
      return text::language() == text::Language::English;
  }
  return false;
}

}  // namespace

const MenuRow& rowOf(Command command) {
  // Separators and the recent files' place keep the default Command::New, so the kind is tested
  // too and the match does not rest on the order of the rows.
  const auto* row = std::find_if(
      std::begin(kMenuRows), std::end(kMenuRows),
      [command](const MenuRow& r) { return r.kind == RowKind::Item && r.command == command; });
  if (row == std::end(kMenuRows)) throw std::logic_error("command without a row");
  return *row;
}

const MenuRow* rowWithId(std::string_view id) {
  // Rows that are not items have an empty id; the kind test keeps an empty id from finding one of
  // them.
  for (const MenuRow& row : kMenuRows)
    if (row.kind == RowKind::Item && row.id == id) return &row;
  return nullptr;
}

std::string markedText(const MenuRow& row) {
  if (row.button.empty()) return cp1251Of(row.text);
  std::string text(captionOf(row.button));
  // The catalogue text is '&' and the word, so the word starts at 1: "&hex" with the caption "Save
  // hex" would be found at 5 and give "Save &hex…". A caption without the word stays unmarked.
  const std::string_view word = utf8(row.text).substr(1);
  if (const auto at = text.find(word); at != std::string::npos) text.insert(at, 1, '&');
  return cp1251(text + "…");
}

std::string markedText(const MenuTitle& title) {
  return cp1251Of(title.text);
}

std::string plainText(std::string_view marked) {
  std::string plain;
  for (std::size_t i = 0; i < marked.size(); ++i) {
    // The byte after a '&' is copied without being looked at, so "A&&B" gives "A&B"; a '&' at the
    // very end stays.
    if (marked[i] == '&' && i + 1 < marked.size()) ++i;
    plain += marked[i];
  }
  return plain;
}

std::size_t accessLetterAt(std::string_view marked) {
  std::size_t doubled = 0;
  for (std::size_t i = 0; i + 1 < marked.size(); ++i) {
    if (marked[i] != '&') continue;
    // Each "&&" before the mark is one byte shorter in the plain text: in "A&&B&C" the mark is at
    // 4 with one pair before it, and C stands at 3 in "A&BC".
    if (marked[i + 1] != '&') return i - doubled;
    ++doubled;
    ++i;
  }
  return std::string_view::npos;
}

std::vector<const MenuRow*> plotMenuRows() {
  std::vector<const MenuRow*> rows;
  for (const MenuRow& row : kMenuRows)
    if (row.inPlotMenu) rows.push_back(&row);
  return rows;
}

std::vector<const MenuRow*> pageRows(Menu menu) {
  std::vector<const MenuRow*> shown;
  bool itemBefore = false;
  const MenuRow* separator = nullptr;
  // A separator is held back until an item follows it. In the File menu the recent files' place
  // follows the printing item without a line, and the separator after it is dropped because Quit,
  // the window's own, is skipped.
  for (const MenuRow& row : kMenuRows) {
    if (row.menu != menu || row.windowOnly) continue;
    if (row.kind == RowKind::Separator) {
      if (itemBefore) separator = &row;
      continue;
    }
    // The recent files' place stays with the group before it.
    if (row.kind == RowKind::Item && separator != nullptr) shown.push_back(separator);
    if (row.kind == RowKind::Item) separator = nullptr;
    shown.push_back(&row);
    itemBefore = true;
  }
  return shown;
}

bool isEnabled(const MenuRow& row, const CommandState& state) {
  return holds(row.enabled, state);
}

bool isChecked(const MenuRow& row, const CommandState& state) {
  // The rule of a row that names none is Always, so without the checkable test every plain item
  // would count as checked.
  return row.checkable && holds(row.checked, state);
}

std::optional<text::Language> languageOf(Command command) {
  switch (command) {
    case Command::Russian:
      return text::Language::Russian;
    case Command::English:
      return text::Language::English;
    default:
      return std::nullopt;
  }
}

const ButtonRow& rowOf(Button button) {
  // The result is used without a test for the end, so a new Button needs its row in kButtonRows.
  return *std::find_if(std::begin(kButtonRows), std::end(kButtonRows),
                       [button](const ButtonRow& r) { return r.button == button; });
}

std::string buttonText(Button button) {
  return cp1251Of(rowOf(button).text);
}

}  // namespace ledcalc::front
