// The calculator for a browser page: the main scheme on the page's platform in, the control table
// as rows to build elements from and each control's current state out; the user's input arrives
// by control name. The tolerance panel's settings arrive as typed; the core's view of the panel
// goes out. It keeps what the window's frame keeps: the whole edits to undo and redo, the open
// configuration file and whether the fields differ from it, giving the title and the question
// before the configuration is replaced. Every text crossing this edge is UTF-8, line breaks in the
// memo are '\n'.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/settings.h"
#include "elements/platform.h"
#include "front/session.h"
#include "front/tolerance_panel.h"
#include "front/tooltips.h"
#include "shell/configuration.h"
#include "shell/edit_history.h"
#include "shell/main_form.h"
#include "shell/plot.h"
#include "text/texts.h"

namespace ledcalc::web {

// What a link's fragment did: hadKey, it named at least one key of a configuration; the box that
// names the values refused beside those taken.
struct FragmentOutcome {
  bool hadKey = false;
  std::optional<std::string> box;
};

// One control as a page places it.
struct ControlInfo {
  std::string name;
  std::string kind;  // "label", "field", "picture", "frame", "combo", "memo", "plot", "button"
  int left = 0, top = 0, width = 0, height = 0;
  int font = 0;  // 1, 2, 3: the window's fonts F1..F3
  bool readOnly = false;
  std::vector<std::string> items;  // a combo's items
  // The on-screen keyboard a field that takes typing asks for: "decimal" (digits and a point)
  // for a number in volts or kOhm, "numeric" for the whole milliseconds; "" for everything else.
  std::string keypad;
};

// What became of an input the page passed on.
enum class InputResult { Done, NoSuchControl, NotEditable, NoSuchItem };

// In the order of InputResult after Done, which says nothing.
inline constexpr std::array<text::Text, 3> kInputMessages = {
    text::Text::InputNoSuchControl,
    text::Text::InputNotEditable,
    text::Text::InputNoSuchItem,
};

inline std::string_view messageOf(InputResult r) {
  if (r == InputResult::Done) return {};
  return text::utf8(kInputMessages[static_cast<std::size_t>(r) - 1]);
}

class Calculator {
 public:
  // changed is called with a control's name whenever its model asks its view to show a change.
  // host: what the page lends the session's flows (none: a host that answers every question
  // with no, for a calculator without a page).
  Calculator(Platform& platform, std::function<void(const std::string&)> changed,
             std::string webAddress = "", front::SessionHost* host = nullptr);
  ~Calculator();
  // The controls' views report to this calculator.
  Calculator(const Calculator&) = delete;
  Calculator& operator=(const Calculator&) = delete;

  // Starts the scheme: the start-up calculation runs when the platform's timer fires.
  void start() { form_.start(); }

  std::vector<ControlInfo> controls() const;
  std::string caption();
  int clientWidth() const { return shell::MainForm::kClientSize.width; }
  int clientHeight() const { return shell::MainForm::kClientSize.height; }

  // A field's text, a memo's, a label's, a button's caption; empty for other kinds or names.
  std::string text(const std::string& name) const;
  int caret(const std::string& name) const;     // a field's caret, in characters
  int selected(const std::string& name) const;  // a combo's item, -1 for other controls
  bool visible(const std::string& name) const;

  // The user replaced a field's or the memo's text; caret in characters after the edit.
  InputResult edit(const std::string& name, const std::string& utf8, int caret);
  InputResult select(const std::string& name, int index);
  InputResult click(const std::string& name);

  // Every control's tooltip as the window shows it in the same state (UTF-8), the tolerance panel
  // shown or not.
  std::vector<front::ControlTip> toolTips(bool panelShown);
  // The same, only those that changed since the last call (all of them on the first).
  std::vector<front::ControlTip> changedToolTips(bool panelShown);

  // The plot's drawing as the window paints it, labels in UTF-8; textWidth measures a UTF-8
  // label in the page's label font, labelHeight is that font's height. Empty for other controls.
  std::vector<shell::DrawStep> plot(const std::string& name,
                                    const std::function<int(const std::string&)>& textWidth,
                                    int labelHeight) const;

  // The tolerance panel: a typed value taken into the form or refused (the form then keeps its
  // value), and the core's view of the panel with the fields holding typed (UTF-8, texts out in
  // UTF-8).
  std::optional<design::SettingFault> editSetting(design::Setting s, const std::string& utf8);
  front::PanelView panel(const front::TypedSettings& typed = {});

  // Undo and redo of whole edits, as the window's "Правка" menu and keys do them. focused names
  // the field that has the focus ("" for none): a field holding typing of its own (typed since
  // anything else last changed its text) undoes that typing first, and redoes it after, as the
  // window's fields take these keys; otherwise the whole last edit goes. False when nothing went.
  bool undo(const std::string& focused = "");
  bool redo(const std::string& focused = "");
  bool canUndo() const { return session_->history().canUndo(); }
  bool canRedo() const { return session_->history().canRedo(); }
  // Whatever writes several inputs at once (an opened or imported configuration, a link, a
  // dialog's result) holds one around it, so it is undone in one step.
  shell::FormHistory::Step oneStep() { return session_->history().oneStep(); }
  // The session the page's menus run.
  front::Session& session() { return *session_; }

  // The configuration file the page has open, by name as the browser gives it ("" for none). An
  // opened file is one step and becomes the page's; so does a name the page saved under.
  std::optional<std::string> openConfiguration(std::string_view name, std::string_view bytes);
  void savedAs(std::string_view name);
  const std::string& fileName() const { return session_->file(); }
  // The name "как…" offers: the open file's, else the window's default.
  std::string suggestedName() const;
  // The fields differ from what the page last started with, opened (a file, or with no file open
  // a link) or saved; the kept state is not saved anywhere, so it counts: the page's one notion of
  // changed. A link asks before it replaces such edits, file or not.
  bool edited();
  // Edited with a file open, as the window counts it: the title's mark and the question before a
  // file is opened or "Новая конфигурация" read it.
  bool modified();
  // The frame's title: the caption, and with a file its name and "*" while modified.
  std::string title();
  // The question before the configuration is replaced while modified (Сохранить / Не сохранять
  // / Отмена); nothing when it may simply go.
  std::optional<std::string> leaveQuestion();
  // The inputs the page started with, for "Новая конфигурация" and the address fragment; taken
  // once the start-up calculation has run.
  void keepDefaults();
  const shell::Configuration& defaults() const { return session_->defaults(); }
  // The start-up values as one step, with no file.
  void newConfiguration();
  // The state the page kept from its last visit, one step over the start-up values; the box when
  // it cannot be read.
  std::optional<std::string> openState(std::string_view bytes);
  // A link's fragment over the start-up values, one step; the open file stays, so what the link
  // changed counts as unsaved; with no file open the link is what the page holds unedited.
  FragmentOutcome applyLink(std::string_view fragment);
  // The question before a link replaces edits: only while edited, and not when the link names
  // no key or gives what the fields hold already, since it then replaces nothing.
  std::optional<std::string> linkQuestion(std::string_view fragment);

  shell::MainForm& form() { return form_; }

 private:
  // A field's own typing, as an input box keeps it for its own undo: the text before it and the
  // text it gave; undone holds what a redo types again.
  struct Typing {
    Text before, typed;
    std::optional<Text> undone;
  };
  // The field's own typing while its text is still what that typing gave.
  Typing* ownTyping(const std::string& name);
  // The field's text replaced whole by text, the caret at its end, as its own typing; undone is
  // what a redo then types again.
  void retype(const std::string& name, Typing& typing, Text text, std::optional<Text> undone);
  bool wholeEdit(bool (shell::FormHistory::*go)());

  shell::MainForm form_;
  std::unique_ptr<front::SessionHost> quietHost_;
  std::unique_ptr<front::Session> session_;
  std::map<std::string, Typing> typing_;
  front::TipChanges tipChanges_;
  // What the page was last told to show of each field (by the form's control order), and the
  // field an edit is typing into.
  struct ShownField {
    Text text;
    bool visible = false;
    bool operator==(const ShownField&) const = default;
  };
  std::vector<std::optional<ShownField>> shownFields_;
  const shell::FieldControl* editing_ = nullptr;
};

}  // namespace ledcalc::web
