// The page's side of the calculator: JavaScript builds a Page with four callbacks (a control
// changed, a message box, a file to download, the start-up calculation done) and passes the
// user's input, the tolerance panel's settings, the menu's files (as Uint8Array) and the design
// dialogs' typed texts to it; a firmware file's table comes back as rows of texts. Message boxes,
// timers and saved files go through the browser.
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "design/settings.h"
#include "elements/cp1251.h"
#include "front/accessible.h"
#include "front/actions.h"
#include "front/commands.h"
#include "front/design_dialogs.h"
#include "front/guide.h"
#include "front/recent.h"
#include "front/report.h"
#include "front/session.h"
#include "front/tolerance_panel.h"
#include "shell/control_table.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "text/language.h"
#include "text/texts.h"
#include "web/calculator.h"
#include "web/menu.h"

namespace ledcalc::web {
namespace {

using emscripten::val;

// The page's names for the plot's drawing operations and label anchors.
constexpr std::array<std::string_view, 8> kOpNames = {
    "fill", "grid", "label", "clipOn", "clipOff", "segment", "dot", "outline",
};
// plot() uses Op as an index into kOpNames, so the names must stand in the enum's order. The
// assert checks only that Outline has the last index, not that the names before it match.
static_assert(static_cast<std::size_t>(shell::DrawStep::Op::Outline) + 1 == kOpNames.size());
constexpr std::array<std::string_view, 3> kAlignNames = {"topLeft", "topCentre", "rightMiddle"};
// RightMiddle must have the value 2, the last index plot() can look up in the three align names.
static_assert(static_cast<std::size_t>(shell::DrawStep::Align::RightMiddle) + 1 ==
              kAlignNames.size());

class BrowserPlatform : public Platform {
 public:
  // afterTick may be empty. Page gives it the onReady callback, which therefore runs after every
  // timer call and not just after the first.
  BrowserPlatform(val onBox, val onDownload, std::function<void()> afterTick)
      : onBox_(std::move(onBox)),
        onDownload_(std::move(onDownload)),
        afterTick_(std::move(afterTick)) {}

  // The calculator's texts are Windows-1251, while embind reads a std::string as UTF-8, so both
  // are converted before they cross.
  void messageBox(const std::string& caption, const std::string& text) override {
    onBox_(utf8FromCp1251(caption), utf8FromCp1251(text));
  }

  // The page asks a save button's question itself before it clicks (clickQuestion): a page cannot
  // wait inside the core for the user's answer, and it clicks only after a Yes.
  bool question(const std::string&, const std::string&) override { return true; }

  // A page picks no folder: the file goes to the browser's downloads under the window's default
  // name, which the browser may still let the user change.
  std::optional<std::string> saveDialog(const SaveDialogRequest& request) override {
    // Never nullopt: the suggested name comes back at once, unchanged and still in Windows-1251,
    // which writeFile converts.
    return request.fileName;
  }

  // The name is text and is converted; the contents may hold any byte values and go out as they
  // are. The callback's result is not read, so the caller gets a default WriteResult whatever the
  // page does with the file.
  WriteResult writeFile(const std::string& path, const std::string& bytes) override {
    onDownload_(utf8FromCp1251(path), bytesOf(bytes));
    return {};
  }

  // A copy the page owns: a view into WebAssembly memory would not outlive the next allocation.
  static val bytesOf(std::string_view bytes) {
    // The cast makes the view unsigned, so a byte 0xE0 reaches the page as 224 and not as −32.
    // Uint8Array's constructor copies the elements of the view, which is then no longer needed.
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(),
                                            reinterpret_cast<const unsigned char*>(bytes.data())));
  }

  // Delivered by the browser's event loop, as the window's timer is by Qt's.
  void startTimer(int intervalMs, std::function<void()> onTick) override {
    // The callback is stored before the call is scheduled, because fire() takes it from tick_.
    // There is one slot: a second start before the first call replaces the callback, the first
    // call runs the newer one, and the second finds the slot empty.
    tick_ = std::move(onTick);
    emscripten_async_call(&BrowserPlatform::fire, this, intervalMs);
  }

 private:
  // emscripten_async_call takes a plain function and a void pointer, so the object travels as self
  // and is cast back here.
  static void fire(void* self) {
    auto* p = static_cast<BrowserPlatform*>(self);
    // Moved out and cleared before it runs, because a tick may call startTimer again. Its new
    // callback then lands in a free slot; clearing after the call would wipe it, and the function
    // being run would be overwritten under itself.
    auto tick = std::move(p->tick_);
    p->tick_ = nullptr;
    if (tick) tick();
    // Comes last, so the page hears of the tick when its work is done and can read the results at
    // once.
    if (p->afterTick_) p->afterTick_();
  }

  val onBox_;
  val onDownload_;
  std::function<void()> afterTick_;
  std::function<void()> tick_;
};

std::string bytesFrom(const val& bytes) {
  const auto v = emscripten::convertJSArrayToNumberVector<unsigned char>(bytes);
  return std::string(v.begin(), v.end());
}

// {columns, about, basis, note, warnings: [texts], rows: [{cells: [five texts], differs}]}
val tableOf(const FileTable& t) {
  val columns = val::array();
  for (const text::Text heading : t.columns)
    columns.call<void>("push", std::string(text::utf8(heading)));
  val rows = val::array();
  for (const shell::ComparisonRow& r : t.rows) {
    val cells = val::array();
    for (const std::string* cell : {&r.label, &r.inFile, &r.now, &r.thresholdNow, &r.thresholdFile})
      cells.call<void>("push", *cell);
    val row = val::object();
    row.set("cells", cells);
    row.set("differs", r.differs);
    rows.call<void>("push", row);
  }
  val out = val::object();
  out.set("columns", columns);
  out.set("about", t.about);
  out.set("note", t.note);
  val warnings = val::array();
  for (const std::string& w : t.warnings) warnings.call<void>("push", w);
  out.set("warnings", warnings);
  out.set("rows", rows);
  return out;
}

// What the page lends the session. The script answers later (its pickers and dialogs are
// promises): each question carries the number of the step waiting for the answer, which the
// script hands back through Page.resume. A file is named by the name the browser gives it.
class PageHost final : public front::SessionHost {
 public:
  void setForm(shell::MainForm& form) { form_ = &form; }
  void setScript(val script) { script_ = std::move(script); }
  // The answer to question id; an id no step waits for (answered twice) is ignored.
  void resume(int id, val answer) {
    const auto it = waiting_.find(id);
    if (it == waiting_.end()) return;
    auto next = std::move(it->second);
    waiting_.erase(it);
    next(std::move(answer));
  }

  shell::MainForm& form() override { return *form_; }
  void copyLines(const std::vector<std::string>& lines) override {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    script_.call<void>("copy", text);
  }
  std::string shownName(const std::string& file) override { return file; }
  std::string titleName(const std::string& file) override { return file; }
  void askOpenFile(front::FileKind kind, const std::string& suggested,
                   front::Then<std::optional<std::string>> then) override {
    script_.call<void>(
        "askOpenFile", kindName(kind), suggested, wait([then](val picked) {
          then(picked.isString() ? std::optional(picked.as<std::string>()) : std::nullopt);
        }));
  }
  void askSaveFile(front::FileKind kind, const std::string& suggested,
                   front::Then<std::optional<std::string>> then) override {
    script_.call<void>(
        "askSaveFile", kindName(kind), suggested, wait([then](val picked) {
          then(picked.isString() ? std::optional(picked.as<std::string>()) : std::nullopt);
        }));
  }
  // The script answers {bytes} or {missing, reason}.
  void readFile(const std::string& file, front::FileKind kind,
                front::Then<front::FileBytes> then) override {
    script_.call<void>("readFile", file, kindName(kind), wait([then](val read) {
                         const val bytes = read["bytes"];
                         if (!bytes.isNull() && !bytes.isUndefined())
                           return then({bytesFrom(bytes), {}});
                         using K = front::ReadFault::Kind;
                         if (read["declined"].isTrue())
                           return then({std::nullopt, {K::Declined, {}}});
                         // The browser's own message is in its language: its error's name is
                         // worded here.
                         then({std::nullopt,
                               {read["missing"].isTrue() ? K::Missing : K::Unreadable,
                                browserReadReason(read["errorName"].as<std::string>())}});
                       }));
  }
  // The script answers null once written, else why not.
  void writeFile(const std::string& file, front::FileKind kind, const std::string& bytes,
                 front::Then<std::optional<std::string>> then) override {
    script_.call<void>(
        "writeFile", file, kindName(kind), BrowserPlatform::bytesOf(bytes),
        wait([then](val failed) {
          then(failed.isString() ? std::optional(failed.as<std::string>()) : std::nullopt);
        }));
  }
  front::Delivery delivery(const std::string& file) override {
    return script_.call<bool>("inPlace", file) ? front::Delivery::InPlace
                                               : front::Delivery::Download;
  }
  void showBox(text::Text caption, const std::string& text, front::Then<> then) override {
    script_.call<void>("showBox", std::string(text::utf8(caption)), text,
                       wait([then](val) { then(); }));
  }
  void ask(text::Text caption, const std::string& text, front::Then<bool> then) override {
    script_.call<void>("ask", std::string(text::utf8(caption)), text,
                       wait([then](val yes) { then(yes.isTrue()); }));
  }
  void askLeave(text::Text caption, const std::string& text,
                front::Then<front::LeaveChoice> then) override {
    script_.call<void>("askLeave", std::string(text::utf8(caption)), text, wait([then](val choice) {
                         const std::string c = choice.isString() ? choice.as<std::string>() : "";
                         then(c == "save"      ? front::LeaveChoice::Save
                              : c == "discard" ? front::LeaveChoice::Discard
                                               : front::LeaveChoice::Cancel);
                       }));
  }
  void confirmComparison(const front::ComparisonView& view, front::Then<bool> then) override {
    const FileTable table{view.columns, view.intro, view.comparison.rows, view.note,
                          view.comparison.warnings};
    script_.call<void>("confirmComparison", std::string(text::utf8(view.caption)), tableOf(table),
                       view.kind == front::ComparisonKind::Write, view.warning,
                       wait([then](val go) { then(go.isTrue()); }));
  }
  void keepRecent(const std::vector<std::string>& files) override {
    val names = val::array();
    for (const std::string& file : files) names.call<void>("push", file);
    script_.call<void>("keepRecent", names);
  }
  void keepLanguage(text::Language language) override {
    script_.call<void>("keepLanguage", std::string(text::codeOf(language)));
  }
  void configurationReplaced() override { script_.call<void>("configurationReplaced"); }
  void stateChanged() override { script_.call<void>("stateChanged"); }
  void relabel() override { script_.call<void>("relabel"); }
  void clickButton(const std::string& name) override { script_.call<void>("clickButton", name); }

 private:
  static std::string kindName(front::FileKind kind) {
    switch (kind) {
      case front::FileKind::Configuration:
        return "config";
      case front::FileKind::Firmware:
        return "firmware";
      case front::FileKind::FirmwareOrEepromText:
        return "import";
    }
    return "";
  }
  int wait(std::function<void(val)> next) {
    waiting_.emplace(++last_, std::move(next));
    return last_;
  }

  shell::MainForm* form_ = nullptr;
  val script_ = val::null();
  std::map<int, std::function<void(val)>> waiting_;
  int last_ = 0;
};

class Page {
 public:
  Page(val onChange, val onBox, val onDownload, val onReady)
      : platform_(std::move(onBox), std::move(onDownload), [onReady] { onReady(); }),
        calculator_(
            platform_, [onChange](const std::string& name) { onChange(name); }, "", &host_) {
    host_.setForm(calculator_.form());
  }

  // The script that answers the session's questions, and an answer to one of them.
  void setHost(val script) { host_.setScript(std::move(script)); }
  void resume(int id, val answer) { host_.resume(id, std::move(answer)); }
  // A menu command the session carries out (a flow, a button's click, a command of the core);
  // false for one the page draws itself.
  bool runCommand(const std::string& id) {
    const front::MenuRow* row = front::rowWithId(id);
    return row != nullptr && calculator_.session().run(row->command);
  }
  bool lastWriteExists() { return calculator_.session().lastFirmware().has_value(); }
  // "Сохранить" for a flow of the page's own (a link's question), done(saved) at its end; a file
  // of the recent list by name; the list the browser kept from the last visit.
  void saveThen(val done) {
    calculator_.session().save([done](bool saved) { done(saved); });
  }
  void openRecent(const std::string& name) { calculator_.session().openRecent(name); }
  void restoreRecent(val names) {
    calculator_.session().restoreRecent(emscripten::vecFromJSArray<std::string>(names));
  }

  void start() { calculator_.start(); }
  val controls() const {
    val list = val::array();
    for (const ControlInfo& c : calculator_.controls()) {
      val row = val::object();
      row.set("name", c.name);
      row.set("kind", c.kind);
      row.set("left", c.left);
      row.set("top", c.top);
      row.set("width", c.width);
      row.set("height", c.height);
      row.set("font", c.font);
      row.set("readOnly", c.readOnly);
      row.set("keypad", c.keypad);
      val items = val::array();
      for (const std::string& item : c.items) items.call<void>("push", item);
      row.set("items", items);
      list.call<void>("push", row);
    }
    return list;
  }
  std::string caption() { return calculator_.caption(); }
  int clientWidth() const { return calculator_.clientWidth(); }
  int clientHeight() const { return calculator_.clientHeight(); }
  std::string text(const std::string& name) const { return calculator_.text(name); }
  int caret(const std::string& name) const { return calculator_.caret(name); }
  int selected(const std::string& name) const { return calculator_.selected(name); }
  bool visible(const std::string& name) const { return calculator_.visible(name); }
  // Each input gives back "" when done, else why not.
  std::string edit(const std::string& name, const std::string& text, int caret) {
    return std::string(messageOf(calculator_.edit(name, text, caret)));
  }
  std::string select(const std::string& name, int index) {
    return std::string(messageOf(calculator_.select(name, index)));
  }
  std::string click(const std::string& name) {
    return std::string(messageOf(calculator_.click(name)));
  }
  // The question a click on the control asks first, {caption, text}, or null: the page asks it and
  // clicks only after a Yes.
  val clickQuestion(const std::string& name) {
    const auto text = shell::clickQuestion(calculator_.form(), name);
    if (!text) return val::null();
    val out = val::object();
    out.set("caption", utf8FromCp1251(saveCaption()));
    out.set("text", utf8FromCp1251(*text));
    return out;
  }
  // The tooltips that changed since the last call (all of them on the first) as {control: text},
  // and the hint to show at a field after the user's edit typed text ("" for none).
  val toolTips(bool panelShown) {
    val out = val::object();
    for (const front::ControlTip& tip : calculator_.changedToolTips(panelShown))
      out.set(tip.control, tip.text);
    return out;
  }
  // A number typed into a dialog's field as the dialog shows it: a comma as the point.
  static std::string shownNumber(const std::string& typed) { return front::shownNumber(typed); }
  // The menu's functions; "" stands for none.
  val configurationText() {
    return BrowserPlatform::bytesOf(web::configurationText(calculator_.form()));
  }
  // The design report's bytes, naming the open configuration file, and the name to save it as.
  val report() {
    return BrowserPlatform::bytesOf(
        front::reportHtml(calculator_.form(), {calculator_.fileName(), std::nullopt}));
  }
  std::string reportFileName() const { return std::string(front::kReportDefaultName); }
  // The name "как…" offers.
  std::string suggestedName() const { return calculator_.suggestedName(); }
  // A typed name as "как…" saves under it ("" for none).
  std::string configurationFileName(const std::string& typed) const {
    return web::configurationFileName(typed);
  }
  std::string plotFileName() const { return kPlotDefaultName; }
  // The recent list: how many it keeps, and the item of the index-th (from 0).
  int maxRecentFiles() const { return front::kMaxRecentFiles; }
  std::string recentItemText(int index, const std::string& name) const {
    return front::recentItemText(index, name);
  }
  // The frame's title: the caption, the open file and its mark.
  std::string title() { return calculator_.title(); }
  // Whole edits; focused is the id of the field that has the focus, "" for none.
  bool undo(const std::string& focused) { return calculator_.undo(focused); }
  bool redo(const std::string& focused) { return calculator_.redo(focused); }
  bool canUndo() const { return calculator_.canUndo(); }
  bool canRedo() const { return calculator_.canRedo(); }
  // The configuration after the start-up calculation, which an address fragment goes over.
  void keepDefaults() { calculator_.keepDefaults(); }
  std::string openState(const std::string& text) {
    return calculator_.openState(text).value_or("");
  }
  std::string addressFragment() { return web::addressFragment(calculator_.form()); }
  val applyFragment(const std::string& fragment) {
    const FragmentOutcome outcome = calculator_.applyLink(fragment);
    val out = val::object();
    out.set("hadKey", outcome.hadKey);
    out.set("box", outcome.box.value_or(""));
    return out;
  }
  // The question before the fragment replaces unsaved edits; "" for none.
  std::string linkQuestion(const std::string& fragment) {
    return calculator_.linkQuestion(fragment).value_or("");
  }
  // The menu bar, from the command table as the page shows it: [{title, letterAt, element,
  // items: [{kind: "item" | "separator" | "recent", id, element, text, letterAt, keys: [{key}],
  // checkable, button, core}]}]; texts without their '&', letterAt the access letter's place,
  // button the control whose click the item is (or ""), core whether the core carries it out.
  static val menus() {
    val list = val::array();
    for (const front::MenuTitle& title : front::kMenuTitles) {
      val menu = marked(front::markedText(title));
      menu.set("element", std::string(title.element));
      menu.set("items", menuItems(front::pageRows(title.menu)));
      list.call<void>("push", menu);
    }
    return list;
  }
  // The plot's context menu: its items as menus() gives them.
  static val plotMenu() { return menuItems(front::plotMenuRows()); }
  // Each command's {enabled, checked} by its id, from the page's state {canUndo, canRedo,
  // lastWriteExists, panelShown}.
  static val commandStates(val facts) {
    const auto fact = [&facts](const char* name) { return facts[name].isTrue(); };
    const front::CommandState state{.canUndo = fact("canUndo"),
                                    .canRedo = fact("canRedo"),
                                    .lastWriteExists = fact("lastWriteExists"),
                                    .panelShown = fact("panelShown")};
    val out = val::object();
    for (const front::MenuRow& row : front::kMenuRows) {
      if (row.kind != front::RowKind::Item) continue;
      val one = val::object();
      one.set("enabled", front::isEnabled(row, state));
      one.set("checked", front::isChecked(row, state));
      out.set(std::string(row.id), one);
    }
    return out;
  }
  // The boxes' captions the window shows too, kept with the shell's messages.
  static val captions() {
    val out = val::object();
    out.set("config", std::string(text::utf8(shell::kConfigCaption)));
    out.set("firmware", std::string(text::utf8(shell::kFirmwareCaption)));
    out.set("import", std::string(text::utf8(shell::kImportCaption)));
    return out;
  }
  // The dialogs' button captions by their ids ("comparison.write": "Записать", …).
  static val buttons() {
    val out = val::object();
    for (const front::ButtonRow& row : front::kButtonRows)
      out.set(std::string(row.id), utf8FromCp1251(front::buttonText(row.button)));
    return out;
  }

  // The tolerance panel: a typed setting by its configuration key, true when taken; the panel as
  // the core lays it out, the fields holding what typed gives by key (a field it leaves out shows
  // the value in force): {headings, settings: [{key, label, text, refused, tip}],
  // rows: [{cells, marked}], warnings: [{line, text}], lines}.
  bool editSetting(const std::string& key, const std::string& text) {
    const auto s = settingOf(key);
    return s && !calculator_.editSetting(*s, text);
  }
  val panel(const val& typed) {
    front::TypedSettings texts;
    for (const auto& info : design::kSettings) {
      const val text = typed[std::string(info.key)];
      if (text.isString()) texts[static_cast<std::size_t>(info.setting)] = text.as<std::string>();
    }
    const front::PanelView view = calculator_.panel(texts);
    val settings = val::array();
    for (const front::PanelSetting& s : view.settings) {
      val row = val::object();
      row.set("key", std::string(design::infoOf(s.setting).key));
      row.set("label", s.label);
      row.set("text", s.text);
      row.set("refused", s.refused);
      row.set("tip", s.tip);
      settings.call<void>("push", row);
    }
    val rows = val::array();
    for (const front::PanelRow& r : view.rows) {
      val row = val::object();
      row.set("cells", strings(r.cells));
      row.set("marked", r.marked);
      rows.call<void>("push", row);
    }
    val warnings = val::array();
    for (const front::PanelWarning& w : view.warnings)
      warnings.call<void>("push", warningRow(w.line, w.text));
    val out = val::object();
    out.set("headings", strings(view.headings));
    out.set("settings", settings);
    out.set("rows", rows);
    out.set("warnings", warnings);
    out.set("lines", strings(view.lines));
    return out;
  }

  // The threshold rules as {name, title, first, second} (the list's items, the two labels), the
  // numbers a rule starts from, its preview {problem, values, warnings: [{line, text}]}, and OK:
  // "" when applied, else why not.
  val fillRules() const {
    val list = val::array();
    for (const auto& r : design::kSeriesRules) {
      val row = val::object();
      row.set("name", std::string(r.name));
      row.set("title", std::string(text::utf8(r.title)));
      row.set("first", std::string(text::utf8(r.first)));
      row.set("second", std::string(text::utf8(r.second)));
      list.call<void>("push", row);
    }
    return list;
  }
  val fillStart(int rule) {
    val out = val::array();
    if (const auto r = ruleOf(rule))
      for (const std::string& text : front::fillStart(calculator_.form(), *r))
        out.call<void>("push", text);
    return out;
  }
  val previewFill(int rule, const std::string& first, const std::string& second) {
    val out = val::object();
    val values = val::array();
    val warnings = val::array();
    const auto r = ruleOf(rule);
    const auto preview =
        r ? front::previewFill(calculator_.form(), *r, first, second)
          : std::variant<front::FillPreview, design::SeriesFault>(design::SeriesFault::UnknownRule);
    if (const auto* p = std::get_if<front::FillPreview>(&preview)) {
      for (const std::string& v : p->values) values.call<void>("push", v);
      for (const design::Warning& w : p->warnings)
        warnings.call<void>("push", warningRow(design::warningLine(w), front::warningText(w)));
      out.set("problem", std::string());
    } else {
      out.set("problem", faultWords(std::get<design::SeriesFault>(preview)));
    }
    out.set("values", values);
    out.set("warnings", warnings);
    return out;
  }
  std::string applyFill(int rule, const std::string& first, const std::string& second) {
    const auto r = ruleOf(rule);
    if (!r) return faultWords(design::SeriesFault::UnknownRule);
    const auto step = calculator_.oneStep();
    const auto fault = front::applyFill(calculator_.form(), *r, first, second);
    return fault ? faultWords(*fault) : std::string();
  }

  // The guide in the language in force: its contents [{id, title}], a section's HTML (the core's
  // escaped text and its own tags alone) and the section of a control ("" for none).
  static val guideContents() {
    val list = val::array();
    for (const auto& entry : front::guide::contents()) {
      val item = val::object();
      item.set("id", entry.id);
      item.set("title", entry.title);
      list.call<void>("push", item);
    }
    return list;
  }
  static std::string guideSection(const std::string& id) { return front::guide::sectionHtml(id); }
  static std::string guideSectionOf(const std::string& control) {
    return std::string(front::guide::sectionOf(control).value_or(""));
  }
  static std::string guideFirstSection() { return std::string(front::guide::kSections[0].id); }

  // What a screen reader is told, as the window tells it: {controls: {name: {name, role,
  // readOnly}}, tabOrder: [names], panes: {menuBar, tolerancePanel}}; a button's name is its
  // caption, so it has none here.
  static val accessibility() {
    static constexpr std::array<const char*, 6> kRoles = {"none",     "field",  "textarea",
                                                          "combobox", "button", "graphic"};
    val controls = val::object();
    for (const shell::ControlRow& row : shell::controlTable()) {
      const front::Accessible said = front::accessibleOf(row.name);
      val entry = val::object();
      entry.set("name", said.name);
      entry.set("role", std::string(kRoles[static_cast<std::size_t>(said.role)]));
      entry.set("readOnly", said.readOnly);
      controls.set(std::string(row.name), entry);
    }
    val order = val::array();
    for (std::string_view name : front::tabOrder()) order.call<void>("push", std::string(name));
    val panes = val::object();
    panes.set("menuBar", front::paneName(front::Pane::MenuBar));
    panes.set("tolerancePanel", front::paneName(front::Pane::TolerancePanel));
    val out = val::object();
    out.set("controls", controls);
    out.set("tabOrder", order);
    out.set("panes", panes);
    return out;
  }

  // The language the user reads, by its code ("ru", "en"): chosen, the one in force, and the one
  // the browser's preferred tags (navigator.languages) ask for.
  static void setLanguage(const std::string& code) {
    text::setLanguage(text::languageOfName(code).value_or(text::Language::Russian));
  }
  static std::string language() { return std::string(text::codeOf(text::language())); }
  // The kept choice when it is one of the two codes, else the browser's tags.
  static std::string startLanguage(const std::string& kept, val tags) {
    if (const auto language = text::languageOfCode(kept))
      return std::string(text::codeOf(*language));
    return languageOfTags(tags);
  }
  static std::string languageOfTags(val tags) {
    const auto strings = emscripten::vecFromJSArray<std::string>(tags);
    const std::vector<std::string_view> views(strings.begin(), strings.end());
    return std::string(text::codeOf(text::languageOfTags(views)));
  }
  // The window's caption and the client area's captions in the language in force.
  void relabel() { calculator_.form().relabel(); }

  // The shared palette's colours by the CSS variable the page's style sheet names them with.
  static val palette() {
    val out = val::object();
    for (const shell::palette::CssColour& c : shell::palette::kCssColours)
      out.set(std::string(c.name), shell::palette::cssColour(c.colour));
    return out;
  }

  // The catalogue's texts by key, for the page's markup (data-text="key") and its script.
  static val texts() {
    val out = val::object();
    for (const text::TextRow& row : text::rows())
      out.set(std::string(row.key), std::string(text::utf8(row.id)));
    return out;
  }

  // The divider dialog: the series' names, its fields {series, uTop, headroom, rMin, rMax} as it
  // opens, the pairs {problem, pairs: [seven cells]} of fields as typed, and "Применить" for a
  // row: "" when applied, else why not.
  val dividerSeries() const {
    val list = val::array();
    for (const auto& s : design::kESeries) list.call<void>("push", std::string(s.name));
    return list;
  }
  val dividerStart() {
    const front::DividerFields f = front::dividerStart(calculator_.form());
    val out = val::object();
    out.set("series", static_cast<int>(f.series));
    out.set("uTop", f.uTop);
    out.set("headroom", f.headroom);
    out.set("rMin", f.rMin);
    out.set("rMax", f.rMax);
    return out;
  }
  val suggestDivider(val fields) {
    val out = val::object();
    val pairs = val::array();
    const auto f = dividerFields(fields);
    const auto found =
        f ? front::dividerChoices(calculator_.form(), *f) : design::DividerFault::UnknownSeries;
    if (const auto* choices = std::get_if<std::vector<design::DividerChoice>>(&found)) {
      for (const auto& c : *choices) {
        val cells = val::array();
        for (const std::string& cell : shell::choiceCells(c)) cells.call<void>("push", cell);
        pairs.call<void>("push", cells);
      }
      out.set("problem", std::string());
    } else {
      out.set("problem", faultWords(std::get<design::DividerFault>(found)));
    }
    out.set("pairs", pairs);
    return out;
  }
  std::string applyDivider(val fields, int row) {
    const auto f = dividerFields(fields);
    if (!f) return faultWords(design::DividerFault::UnknownSeries);
    const auto step = calculator_.oneStep();
    const auto outcome = front::applyDivider(calculator_.form(), *f, row);
    if (const auto* fault = std::get_if<design::DividerFault>(&outcome)) return faultWords(*fault);
    if (std::holds_alternative<front::NoSuchPair>(outcome))
      return std::string(messageOf(InputResult::NoSuchItem));
    return {};
  }

  // measure(label) gives a UTF-8 label's width in pixels.
  val plot(const std::string& name, val measure, int labelHeight) const {
    val list = val::array();
    // The page is asked because it alone knows its font. The call happens in the middle of the
    // drawing, so measure must return a number at once and not a promise.
    const auto width = [&](const std::string& label) { return measure(label).as<int>(); };
    for (const shell::DrawStep& s : calculator_.plot(name, width, labelHeight)) {
      val row = val::object();
      row.set("op", std::string(kOpNames[static_cast<std::size_t>(s.op)]));
      row.set("x1", s.x1);
      row.set("y1", s.y1);
      row.set("x2", s.x2);
      row.set("y2", s.y2);
      row.set("text", s.text);
      row.set("align", std::string(kAlignNames[static_cast<std::size_t>(s.align)]));
      // An empty text tells the page to use its own button face colour. Otherwise red 255, green
      // 128 and blue 0 give "rgb(255,128,0)".
      row.set("colour", s.useButtonFace ? std::string()
                                        : "rgb(" + std::to_string(s.colour.r) + "," +
                                              std::to_string(s.colour.g) + "," +
                                              std::to_string(s.colour.b) + ")");
      row.set("width", s.width);
      list.call<void>("push", row);
    }
    return list;
  }

 private:
  static std::optional<design::Setting> settingOf(const std::string& key) {
    for (const auto& info : design::kSettings)
      if (key == info.key) return info.setting;
    return std::nullopt;
  }

  // With n rules, 0 to n−1 pass, while −1 and n give nullopt. The rule is taken from the table
  // entry and not cast from the index, so the list need not follow the enum's order.
  static std::optional<design::SeriesRule> ruleOf(int index) {
    if (index < 0 || index >= static_cast<int>(design::kSeriesRules.size())) return std::nullopt;
    return design::kSeriesRules[static_cast<std::size_t>(index)].rule;
  }

  // A dialog's refusal in the language in force.
  template <typename Fault>
  static std::string faultWords(Fault fault) {
    return std::string(design::textOf(fault).utf8());
  }

  static val warningRow(const std::string& line, const std::string& text) {
    val row = val::object();
    row.set("line", line);
    row.set("text", text);
    return row;
  }

  template <class Texts>
  static val strings(const Texts& texts) {
    val list = val::array();
    for (const std::string& text : texts) list.call<void>("push", text);
    return list;
  }

  // The dialog's fields from the page; nullopt when the series is none of the list's.
  static std::optional<front::DividerFields> dividerFields(const val& fields) {
    const int series = fields["series"].as<int>();
    if (series < 0 || series >= static_cast<int>(design::kESeries.size())) return std::nullopt;
    return front::DividerFields{static_cast<design::ESeries>(series),
                                fields["uTop"].as<std::string>(),
                                fields["headroom"].as<std::string>(),
                                fields["rMin"].as<std::string>(), fields["rMax"].as<std::string>()};
  }

  // A menu text with its '&' as {text, letterAt}; letterAt is -1 for none. Windows-1251 has one
  // byte a character, as the page's string has one unit, so the place carries over.
  static val marked(const std::string& text) {
    val out = val::object();
    out.set("text", utf8FromCp1251(front::plainText(text)));
    const std::size_t at = front::accessLetterAt(text);
    out.set("letterAt", at == std::string::npos ? -1 : static_cast<int>(at));
    return out;
  }

  static val menuItems(const std::vector<const front::MenuRow*>& rows) {
    val items = val::array();
    for (const front::MenuRow* row : rows) {
      constexpr std::string_view kKinds[] = {"item", "separator", "recent"};
      val item =
          row->kind == front::RowKind::Item ? marked(front::markedText(*row)) : val::object();
      item.set("kind", std::string(kKinds[static_cast<std::size_t>(row->kind)]));
      item.set("id", std::string(row->id));
      item.set("element", std::string(row->element));
      item.set("checkable", row->checkable);
      item.set("button", std::string(row->button));
      item.set("session",
               row->kind == front::RowKind::Item && front::Session::carries(row->command));
      val keys = val::array();
      for (const std::string_view key : row->keys) {
        if (key.empty()) continue;
        val k = val::object();
        k.set("key", std::string(key));
        keys.call<void>("push", k);
      }
      item.set("keys", keys);
      items.call<void>("push", item);
    }
    return items;
  }

  BrowserPlatform platform_;
  PageHost host_;
  Calculator calculator_;
};

}  // namespace
}  // namespace ledcalc::web

EMSCRIPTEN_BINDINGS(ledcalc) {
  using ledcalc::web::Page;
  emscripten::class_<Page>("Page")
      .constructor<emscripten::val, emscripten::val, emscripten::val, emscripten::val>()
      .function("start", &Page::start)
      .function("controls", &Page::controls)
      .function("caption", &Page::caption)
      .function("clientWidth", &Page::clientWidth)
      .function("clientHeight", &Page::clientHeight)
      .function("text", &Page::text)
      .function("caret", &Page::caret)
      .function("selected", &Page::selected)
      .function("visible", &Page::visible)
      .function("edit", &Page::edit)
      .function("select", &Page::select)
      .function("click", &Page::click)
      .function("clickQuestion", &Page::clickQuestion)
      .function("toolTips", &Page::toolTips)
      .function("plot", &Page::plot)
      .function("editSetting", &Page::editSetting)
      .function("panel", &Page::panel)
      .function("configurationText", &Page::configurationText)
      .function("report", &Page::report)
      .function("reportFileName", &Page::reportFileName)
      .function("keepDefaults", &Page::keepDefaults)
      .function("suggestedName", &Page::suggestedName)
      .function("configurationFileName", &Page::configurationFileName)
      .function("plotFileName", &Page::plotFileName)
      .function("maxRecentFiles", &Page::maxRecentFiles)
      .function("recentItemText", &Page::recentItemText)
      .function("title", &Page::title)
      .function("undo", &Page::undo)
      .function("redo", &Page::redo)
      .function("canUndo", &Page::canUndo)
      .function("canRedo", &Page::canRedo)
      .function("openState", &Page::openState)
      .function("addressFragment", &Page::addressFragment)
      .function("applyFragment", &Page::applyFragment)
      .function("linkQuestion", &Page::linkQuestion)
      .function("setHost", &Page::setHost)
      .function("resume", &Page::resume)
      .function("runCommand", &Page::runCommand)
      .function("lastWriteExists", &Page::lastWriteExists)
      .function("saveThen", &Page::saveThen)
      .function("openRecent", &Page::openRecent)
      .function("restoreRecent", &Page::restoreRecent)
      .function("fillRules", &Page::fillRules)
      .function("fillStart", &Page::fillStart)
      .function("previewFill", &Page::previewFill)
      .function("applyFill", &Page::applyFill)
      .function("dividerSeries", &Page::dividerSeries)
      .function("dividerStart", &Page::dividerStart)
      .function("suggestDivider", &Page::suggestDivider)
      .function("applyDivider", &Page::applyDivider)
      .class_function("menus", &Page::menus)
      .class_function("plotMenu", &Page::plotMenu)
      .class_function("commandStates", &Page::commandStates)
      .class_function("buttons", &Page::buttons)
      .function("relabel", &Page::relabel)
      .class_function("setLanguage", &Page::setLanguage)
      .class_function("language", &Page::language)
      .class_function("startLanguage", &Page::startLanguage)
      .class_function("languageOfTags", &Page::languageOfTags)
      .class_function("texts", &Page::texts)
      .class_function("palette", &Page::palette)
      .class_function("accessibility", &Page::accessibility)
      .class_function("guideContents", &Page::guideContents)
      .class_function("guideSection", &Page::guideSection)
      .class_function("guideSectionOf", &Page::guideSectionOf)
      .class_function("guideFirstSection", &Page::guideFirstSection)
      .class_function("captions", &Page::captions)
      .class_function("shownNumber", &Page::shownNumber);
}
