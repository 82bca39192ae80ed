/*
 * Bridges a page that names controls and speaks UTF-8 to a form whose control texts are
 * Windows-1251 bytes. Input is looked up by name, converted and handed to the control; the control
 * then reports through its viewChanged callback, which drops reports that would repaint a field
 * unchanged. Undo and redo work on two levels: a record of each field's own typing, shared by
 * edit, undo and redo, and the session's history of whole edits. Operations that write many inputs
 * hold a history step while they write, and update the session's file or edited state only after
 * that step has closed.
 */
#include "web/calculator.h"

#include <algorithm>
#include <utility>

#include "elements/cp1251.h"
#include "elements/value.h"
#include "front/link.h"
#include "front/title.h"
#include "shell/messages.h"
#include "shell/switching_voltage.h"
#include "web/menu.h"

namespace ledcalc::web {

using shell::ControlKind;

namespace {

// Indexed by ControlKind in controls(), so the names must stand in the order of the enumerators.
constexpr std::array<std::string_view, 8> kKindNames = {
    "label", "field", "picture", "frame", "combo", "memo", "plot", "button",
};
// Ties the table's length to Button being the last kind. It checks the count only: two names in
// the wrong order would still compile.
static_assert(static_cast<std::size_t>(ControlKind::Button) + 1 == kKindNames.size());

// Drops a carriage return only when a line feed follows it: "a\r\nb" becomes "a\nb", while a lone
// '\r' is kept.
std::string crlfToNewlines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

// Adds a carriage return only where a line feed lacks one, so mixed input comes out uniform:
// "a\nb\r\n" becomes "a\r\nb\r\n". The check looks at the input, not at what was already written.
std::string newlinesToCrlf(std::string_view text) {
  std::string out;
  // Room for one line break in eight characters; text with more breaks just makes the string grow.
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// A calculator without a page: every picker cancelled, every question answered no.
class QuietHost final : public front::SessionHost {
 public:
  explicit QuietHost(shell::MainForm& form) : form_(form) {}
  shell::MainForm& form() override { return form_; }
  void copyLines(const std::vector<std::string>&) override {}
  std::string shownName(const std::string& file) override { return file; }
  std::string titleName(const std::string& file) override { return file; }
  // Like the other answers of this host, then is called before the method returns, so a caller
  // must be ready for its continuation to run inside its own call.
  void askOpenFile(front::FileKind, const std::string&,
                   front::Then<std::optional<std::string>> then) override {
    then(std::nullopt);
  }
  void askSaveFile(front::FileKind, const std::string&,
                   front::Then<std::optional<std::string>> then) override {
    then(std::nullopt);
  }
  void readFile(const std::string&, front::FileKind, front::Then<front::FileBytes> then) override {
    then({std::nullopt, {front::ReadFault::Kind::Missing, {}}});
  }
  void writeFile(const std::string&, front::FileKind, const std::string&,
                 front::Then<std::optional<std::string>> then) override {
    then(std::string("no page"));
  }
  void showBox(text::Text, const std::string&, front::Then<> then) override { then(); }
  void ask(text::Text, const std::string&, front::Then<bool> then) override { then(false); }
  void askLeave(text::Text, const std::string&, front::Then<front::LeaveChoice> then) override {
    then(front::LeaveChoice::Cancel);
  }
  void confirmComparison(const front::ComparisonView&, front::Then<bool> then) override {
    then(false);
  }
  void keepRecent(const std::vector<std::string>&) override {}
  void keepLanguage(text::Language) override {}
  void configurationReplaced() override {}
  void stateChanged() override {}
  void relabel() override {}

 private:
  // Not owned. Calculator declares its form before this host, so the form is built first and
  // destroyed last.
  shell::MainForm& form_;
};

}  // namespace

// Members are built in the header's order: the form, then the host that refers to it, then the
// session that is given both. Reordering the declarations would hand out references to objects not
// yet built. The quiet host exists only when the caller lends none.
Calculator::Calculator(Platform& platform, std::function<void(const std::string&)> changed,
                       std::string webAddress, front::SessionHost* host)
    : form_(platform, std::move(webAddress)),
      quietHost_(host ? nullptr : std::make_unique<QuietHost>(form_)),
      session_(std::make_unique<front::Session>(form_, host ? *host : *quietHost_)) {
  // One slot per control, not per field, so that i serves both lists. A slot starts empty, and an
  // empty optional equals no ShownField, so a field's first report always reaches the page.
  shownFields_.resize(form_.controls().size());
  for (std::size_t i = 0; i < form_.controls().size(); ++i) {
    shell::Control* c = form_.controls()[i];
    auto* field = dynamic_cast<shell::FieldControl*>(c);
    // The name is captured by value, so the callback needs nothing from this loop. For controls
    // that are not fields, field is null and each report is passed on.
    c->viewChanged = [this, changed, field, i, name = c->name()] {
      // A recalculation sets every field of a column, mostly to the text it already shows; the
      // page repaints only those whose text or visibility moved, and always the field being
      // typed into, whose element holds what was typed even when the field put its text back.
      if (field != nullptr) {
        ShownField now{field->text(), field->visible()};
        if (field != editing_ && shownFields_[i] == now) return;
        // Recorded before the page is told, and for the field being typed into as well, so the
        // next comparison starts from what this report shows.
        shownFields_[i] = std::move(now);
      }
      if (changed) changed(name);
    };
  }
}

Calculator::~Calculator() = default;

// Rows come in the form's own control order.
std::vector<ControlInfo> Calculator::controls() const {
  std::vector<ControlInfo> out;
  for (const shell::Control* c : form_.controls()) {
    ControlInfo info;
    info.name = c->name();
    info.kind = kKindNames[static_cast<std::size_t>(c->kind())];
    const shell::Rect r = c->rect();
    info.left = r.left;
    info.top = r.top;
    info.width = r.width;
    info.height = r.height;
    // The form counts its fonts from zero, the page from one.
    info.font = static_cast<int>(c->font()) + 1;
    // A read-only field, or one that is neither Real nor Integer, keeps the empty keypad.
    if (auto* f = dynamic_cast<const shell::FieldControl*>(c)) {
      info.readOnly = f->readOnly();
      if (!f->readOnly() && f->fieldKind() == shell::FieldControl::Kind::Real)
        info.keypad = "decimal";
      else if (!f->readOnly() && f->fieldKind() == shell::FieldControl::Kind::Integer)
        info.keypad = "numeric";
    }
    if (auto* combo = dynamic_cast<const shell::ComboControl*>(c)) {
      for (const Text& item : combo->items()) info.items.push_back(utf8FromCp1251(item));
    }
    out.push_back(std::move(info));
  }
  return out;
}

std::string Calculator::caption() {
  return front::shownCaption(form_.mainWindow().caption());
}

// An unknown name needs no check of its own: dynamic_cast of a null pointer gives null, so it
// passes all four tests and ends at the empty string. Only the memo holds line breaks to be
// translated; edit() makes the opposite change.
std::string Calculator::text(const std::string& name) const {
  const shell::Control* c = form_.find(name);
  if (auto* f = dynamic_cast<const shell::FieldControl*>(c)) return utf8FromCp1251(f->text());
  if (auto* m = dynamic_cast<const shell::MemoControl*>(c)) {
    return crlfToNewlines(utf8FromCp1251(m->text()));
  }
  if (auto* l = dynamic_cast<const shell::LabelControl*>(c)) return utf8FromCp1251(l->text());
  if (auto* b = dynamic_cast<const shell::ButtonControl*>(c)) return utf8FromCp1251(b->caption());
  return {};
}

// Windows-1251 has one byte per character, so the field's byte position is also a count of
// characters in the UTF-8 text the page holds.
int Calculator::caret(const std::string& name) const {
  auto* f = dynamic_cast<const shell::FieldControl*>(form_.find(name));
  return f ? f->caret() : 0;
}

int Calculator::selected(const std::string& name) const {
  auto* combo = dynamic_cast<const shell::ComboControl*>(form_.find(name));
  return combo ? combo->selected() : -1;
}

// An unknown name counts as hidden.
bool Calculator::visible(const std::string& name) const {
  const shell::Control* c = form_.find(name);
  return c != nullptr && c->visible();
}

// Done means the input was delivered, not that it was accepted: a field may have put its old text
// back. A read-only field falls through to NotEditable.
InputResult Calculator::edit(const std::string& name, const std::string& utf8, int caret) {
  shell::Control* c = form_.find(name);
  if (c == nullptr) return InputResult::NoSuchControl;
  // A character Windows-1251 cannot hold becomes '?', which no number takes: the field puts its
  // text back, as the window's does.
  const auto exact = tryCp1251(utf8);
  const Text bytes = exact ? *exact : cp1251(utf8);
  if (auto* f = dynamic_cast<shell::FieldControl*>(c); f && !f->readOnly()) {
    // Successive typing extends one record. With "10" in the field, typing "12" and then "125"
    // keeps before at "10", so one undo returns there. If something else wrote "7" in between, the
    // record no longer matches and a new one starts from "7".
    Typing* typing = ownTyping(name);
    // Must run before the field is edited, since it takes the present text as before. The pointer
    // stays good because a std::map does not move its entries.
    if (typing == nullptr) typing = &(typing_[name] = Typing{f->text(), f->text(), std::nullopt});
    const int size = static_cast<int>(bytes.size());
    // Set only around the edit, so that viewChanged reports this field even if its text ends up
    // the same. Left set, it would let needless repaints through later.
    editing_ = f;
    // The caret is clamped to the converted text: with three characters, 9 becomes 3 and -2
    // becomes 0.
    f->edit(bytes, caret < 0 ? 0 : caret > size ? size : caret);
    editing_ = nullptr;
    // Read back from the field rather than taken from bytes, because the field may have refused
    // them; ownTyping() compares with what the field really holds.
    typing->typed = f->text();
    // New typing ends the chance to redo typing undone earlier.
    typing->undone.reset();
    return InputResult::Done;
  }
  if (auto* m = dynamic_cast<shell::MemoControl*>(c)) {
    // The memo is told whether characters were lost in the conversion. Its edits make no Typing
    // record, so undo() handles them only through the history.
    m->edit(newlinesToCrlf(bytes),
            exact ? shell::MemoControl::Encoding::Exact : shell::MemoControl::Encoding::Lossy);
    return InputResult::Done;
  }
  return InputResult::NotEditable;
}

InputResult Calculator::select(const std::string& name, int index) {
  shell::Control* c = form_.find(name);
  if (c == nullptr) return InputResult::NoSuchControl;
  auto* combo = dynamic_cast<shell::ComboControl*>(c);
  if (combo == nullptr) return InputResult::NotEditable;
  // Keeps the index within the list, so the page cannot clear a selection by passing -1; an empty
  // list refuses every index.
  if (index < 0 || index >= static_cast<int>(combo->items().size())) {
    return InputResult::NoSuchItem;
  }
  combo->select(index);
  return InputResult::Done;
}

InputResult Calculator::click(const std::string& name) {
  shell::Control* c = form_.find(name);
  if (c == nullptr) return InputResult::NoSuchControl;
  auto* button = dynamic_cast<shell::ButtonControl*>(c);
  if (button == nullptr) return InputResult::NotEditable;
  button->click();
  return InputResult::Done;
}

std::vector<shell::DrawStep> Calculator::plot(
    const std::string& name, const std::function<int(const std::string&)>& textWidth,
    int labelHeight) const {
  auto* plot = dynamic_cast<const shell::PlotControl*>(form_.find(name));
  if (plot == nullptr) return {};
  // Labels are converted before they are measured, so the page measures the same text it will
  // later paint. The steps themselves are converted after drawing.
  std::vector<shell::DrawStep> steps = plot->draw(
      [&](const std::string& label) { return textWidth(utf8FromCp1251(label)); }, labelHeight);
  for (shell::DrawStep& s : steps) s.text = utf8FromCp1251(s.text);
  return steps;
}

std::vector<front::ControlTip> Calculator::toolTips(bool panelShown) {
  std::vector<front::ControlTip> tips = front::toolTips(form_, panelShown);
  for (front::ControlTip& tip : tips) tip.text = utf8FromCp1251(tip.text);
  return tips;
}

std::vector<front::ControlTip> Calculator::changedToolTips(bool panelShown) {
  // tipChanges_ remembers what was handed out, so each call uses up the changes it returns.
  // toolTips() leaves that memory alone and may be called in between.
  std::vector<front::ControlTip> tips = tipChanges_.take(form_, panelShown);
  for (front::ControlTip& tip : tips) tip.text = utf8FromCp1251(tip.text);
  return tips;
}

std::optional<design::SettingFault> Calculator::editSetting(design::Setting s,
                                                            const std::string& utf8) {
  // '?' for a character Windows-1251 cannot hold: no part of a number.
  return front::editSetting(form_, s, cp1251(utf8));
}

front::PanelView Calculator::panel(const front::TypedSettings& typed) {
  front::TypedSettings bytes;
  // Settings without typed text stay unset instead of becoming an empty text.
  for (std::size_t i = 0; i < typed.size(); ++i)
    if (typed[i]) bytes[i] = cp1251(*typed[i]);
  front::PanelView view = front::panelView(form_, bytes);
  // Each text of the view must pass through this once: a second pass would read UTF-8 bytes as
  // Windows-1251 and garble Cyrillic.
  const auto toUtf8 = [](std::string& text) { text = utf8FromCp1251(text); };
  std::for_each(view.headings.begin(), view.headings.end(), toUtf8);
  for (std::size_t i = 0; i < view.settings.size(); ++i) {
    // The view's settings and typed share one order, so i fits both. The typed text is put in
    // after the conversion because it is UTF-8 already.
    front::PanelSetting& setting = view.settings[i];
    for (std::string* text : {&setting.label, &setting.text, &setting.tip}) toUtf8(*text);
    // As typed, also a character the bytes could not hold; a comma as the point.
    if (typed[i]) setting.text = rules::withDecimalPoints(*typed[i]);
  }
  for (front::PanelRow& row : view.rows) std::for_each(row.cells.begin(), row.cells.end(), toUtf8);
  for (front::PanelWarning& w : view.warnings) toUtf8(w.text);
  std::for_each(view.lines.begin(), view.lines.end(), toUtf8);
  return view;
}

// Compares by text, so any other change of the field disables its record without having to
// announce itself. The record is not erased and counts again if the field returns to that same
// text.
Calculator::Typing* Calculator::ownTyping(const std::string& name) {
  const auto it = typing_.find(name);
  auto* f = dynamic_cast<const shell::FieldControl*>(form_.find(name));
  if (it == typing_.end() || f == nullptr || f->text() != it->second.typed) return nullptr;
  return &it->second;
}

// The name must be that of a field, since the cast is not checked; both callers have been through
// ownTyping(), which proves it. The texts are taken by value because callers pass members of this
// same record: undo() hands over typing->typed, which is overwritten before undone is stored.
void Calculator::retype(const std::string& name, Typing& typing, Text text,
                        std::optional<Text> undone) {
  auto& field = *dynamic_cast<shell::FieldControl*>(form_.find(name));
  field.edit(text, static_cast<int>(text.size()));
  typing.typed = field.text();
  typing.undone = std::move(undone);
}

bool Calculator::undo(const std::string& focused) {
  // The field's own typing only while it is the last change, so the key takes back the last
  // change seen wherever the focus is.
  if (Typing* typing = ownTyping(focused);
      typing && typing->typed != typing->before && session_->history().typingInput() &&
      nameOf(shell::kConfigFields[*session_->history().typingInput()]) == focused) {
    // After "10" was typed over with "12", this restores "10" and keeps "12" for redo. Now typed
    // equals before, so the next undo goes on to the history.
    retype(focused, *typing, typing->before, typing->typed);
    return true;
  }
  return wholeEdit(&shell::FormHistory::undo);
}

// Only undo() fills undone. Redoing clears it but leaves before alone, so the same typing can be
// undone again.
bool Calculator::redo(const std::string& focused) {
  if (Typing* typing = ownTyping(focused); typing && typing->undone) {
    retype(focused, *typing, *typing->undone, std::nullopt);
    return true;
  }
  return wholeEdit(&shell::FormHistory::redo);
}

// The member pointer picks the direction. When the history has nothing to give, the typing records
// stay as they are.
bool Calculator::wholeEdit(bool (shell::FormHistory::*go)()) {
  if (!(session_->history().*go)()) return false;
  // A field's typing undone before stays undone: redo goes back through whole edits in order.
  for (auto& [name, typing] : typing_) typing.undone.reset();
  return true;
}

std::optional<std::string> Calculator::openConfiguration(std::string_view name,
                                                         std::string_view bytes) {
  std::optional<std::string> problem;
  {
    // The inner block closes the step before savedAs() runs, so the session settles on the
    // finished edit. The web:: below is needed because the member of the same name hides the free
    // function.
    const auto step = session_->history().oneStep();
    problem = web::openConfiguration(form_, name, bytes);
  }
  // A refused file leaves the earlier file name in place.
  if (!problem) savedAs(name);
  return problem;
}

void Calculator::savedAs(std::string_view name) {
  session_->settle(std::string(name));
}

std::string Calculator::suggestedName() const {
  return fileName().empty() ? std::string(kConfigDefaultName) : fileName();
}

bool Calculator::edited() {
  return session_->edited();
}

bool Calculator::modified() {
  return session_->modified();
}

std::string Calculator::title() {
  return session_->title(modified() ? front::kModifiedMark : "");
}

std::optional<std::string> Calculator::leaveQuestion() {
  return session_->leaveQuestion();
}

void Calculator::keepDefaults() {
  session_->keepDefaults();
}

void Calculator::newConfiguration() {
  session_->startNew();
}

// Settles nothing, unlike openConfiguration(): the restored values take no file name and still
// count as edits.
std::optional<std::string> Calculator::openState(std::string_view bytes) {
  const auto step = session_->history().oneStep();
  return web::openState(form_, bytes);
}

FragmentOutcome Calculator::applyLink(std::string_view fragment) {
  FragmentOutcome outcome;
  {
    // The step must end before markUnedited() below, so that the mark is set on the completed
    // change.
    const auto step = session_->history().oneStep();
    outcome = web::applyFragment(form_, defaults(), fragment);
  }
  // With no file open a link is what the page opened last; over a file its values are unsaved.
  if (fileName().empty()) session_->markUnedited();
  return outcome;
}

// Tests for edits first, so without any the link is not even read. Nothing is applied here;
// applyLink() reads the fragment again for itself.
std::optional<std::string> Calculator::linkQuestion(std::string_view fragment) {
  if (!edited()) return std::nullopt;
  return front::linkQuestion(form_, session_->saved(),
                             front::readLink(form_, defaults(), fragment));
}

}  // namespace ledcalc::web
