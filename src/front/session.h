// In: the form, the answers of the front end's host (files picked, read and written, questions
// answered, the kept recent list). Out: what every command does that is not drawing, written once
// for the window and the page: the session's state (the open file, what it holds, the defaults,
// the undo history, the last firmware file, the recent list) and its flows. A flow is a chain of
// steps: each asks the host something and goes on in the continuation the host calls with the
// answer, at once (the window's modal dialogs) or later (the page's promises).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "front/actions.h"
#include "front/commands.h"
#include "shell/configuration.h"
#include "shell/edit_history.h"
#include "shell/firmware_import.h"
#include "shell/main_form.h"
#include "text/language.h"

namespace ledcalc::front {

template <class... T>
using Then = std::function<void(T...)>;

// What kind of file a picker offers, a read expects and a write replaces.
enum class FileKind { Configuration, Firmware, FirmwareOrEepromText };

// Why a file could not be read; reason is the system's words for Unreadable (UTF-8). Declined:
// the user did not let the page read it again, which needs no box.
struct ReadFault {
  enum class Kind { Missing, Folder, NotRegular, Unreadable, Declined } kind = Kind::Unreadable;
  std::string reason;
};
struct FileBytes {
  std::optional<std::string> bytes;  // none: fault says why
  ReadFault fault;
};

// The answers to the question about unsaved changes.
enum class LeaveChoice { Save, Discard, Cancel };

// Where the patched firmware went: into the picked file, or, where the page may not write one, a
// download the user must put in its place.
enum class Delivery { InPlace, Download };

enum class ComparisonKind { Write, Import };

// The table before a firmware write or import, with every text a front end lays out: the window
// shows intro above the table (and asks warning first), the page about, basis and note around it
// with warning above.
struct ComparisonView {
  ComparisonKind kind = ComparisonKind::Write;
  text::Text caption = text::Text::CaptionFirmware;
  std::string intro;  // the file, what it holds and the question, above the table
  std::string note;
  std::string warning;
  shell::Columns columns{};
  shell::Comparison comparison;
};

// What a front end lends the session. Every text is UTF-8; a file is the host's own key for it
// (the window's path as the file system's bytes, the page's name or handle), named in boxes by
// shownName and in the title by titleName.
class SessionHost : public CommandHost {
 public:
  virtual std::string shownName(const std::string& file) = 0;
  virtual std::string titleName(const std::string& file) = 0;
  // suggested: the name or folder to start in; nothing when the user cancels.
  virtual void askOpenFile(FileKind kind, const std::string& suggested,
                           Then<std::optional<std::string>> then) = 0;
  virtual void askSaveFile(FileKind kind, const std::string& suggested,
                           Then<std::optional<std::string>> then) = 0;
  virtual void readFile(const std::string& file, FileKind kind, Then<FileBytes> then) = 0;
  // The failure's reason, nothing once written.
  virtual void writeFile(const std::string& file, FileKind kind, const std::string& bytes,
                         Then<std::optional<std::string>> then) = 0;
  virtual Delivery delivery(const std::string& /*file*/) { return Delivery::InPlace; }
  // The other hard links of a file about to be replaced, which keep its old bytes.
  virtual std::size_t otherNames(const std::string& /*file*/) { return 0; }
  virtual void showBox(text::Text caption, const std::string& text, Then<> then) = 0;
  // Yes/No, No the default.
  virtual void ask(text::Text caption, const std::string& text, Then<bool> then) = 0;
  virtual void askLeave(text::Text caption, const std::string& text, Then<LeaveChoice> then) = 0;
  virtual void confirmComparison(const ComparisonView& view, Then<bool> then) = 0;
  // The kept recent list (files, most recent first) and language.
  virtual void keepRecent(const std::vector<std::string>& files) = 0;
  virtual void keepLanguage(text::Language language) = 0;
  // After the configuration was replaced whole (a new one, a file, an import): the views and
  // the panel's fields; after any change of the session's state: the title and the items.
  virtual void configurationReplaced() = 0;
  virtual void stateChanged() = 0;
  // Every text shown again in the language now in force (the form's controls are relabelled).
  virtual void relabel() = 0;
  // An item that does what a button does: the button pressed, its question included.
  virtual void clickButton(const std::string& name);
};

class Session {
 public:
  using Done = Then<bool>;

  Session(shell::MainForm& form, SessionHost& host);

  // What the form holds now becomes the defaults of "Новая конфигурация" (and, with no file
  // open, what counts as unchanged).
  void keepDefaults();
  const shell::Configuration& defaults() const { return defaults_; }
  void restoreRecent(std::vector<std::string> files) { recent_ = std::move(files); }

  const std::string& file() const { return file_; }
  const std::vector<std::string>& recent() const { return recent_; }
  const std::optional<std::string>& lastFirmware() const { return lastFirmware_; }
  shell::FormHistory& history() { return history_; }
  // The fields differ from what was last opened, saved or started with; modified: so while a
  // file is open, which the title's mark and the question before leaving read.
  bool edited() const;
  bool modified() const;
  // What was last opened or saved now holds what the fields hold (a link over no file).
  void markUnedited();
  const shell::Configuration& saved() const { return saved_; }
  // A file the front end opened or saved itself now is the session's, holding what the fields
  // hold; and the start-up values applied as one step, with no file (the question asked before).
  void settle(const std::string& file) { settleFile(file); }
  void startNew();
  std::string title(std::string_view modifiedMark) const;
  // The question before the configuration is replaced, while modified.
  std::optional<std::string> leaveQuestion() const;
  CommandState commandState(bool panelShown) const;

  // The flows; done, when given, hears whether the flow reached its end.
  void mayLeave(Done done);
  void newConfiguration(Done done = {});
  void open(Done done = {});
  void openFile(const std::string& file, Done done = {});
  void openRecent(const std::string& file, Done done = {});
  void save(Done done = {});
  void saveAs(Done done = {});
  void saveTo(const std::string& file, Done done = {});
  void writeFirmware(Done done = {});
  void writeFirmwareAgain(Done done = {});
  void importFirmware(Done done = {});
  void chooseLanguage(text::Language language);
  // The command's flow by the command table: true when the session carries it out (a flow, a
  // button's click, a command of the core), false when it is a front end's own drawing.
  bool run(Command command);
  static bool carries(Command command);

  // A configuration applied whole and settled as one step (a kept state, a link).
  template <class Apply>
  void applyAsOneStep(Apply&& apply) {
    {
      const auto step = history_.oneStep();
      apply();
    }
    host_.configurationReplaced();
    host_.stateChanged();
  }

 private:
  void openRead(const std::string& file, bool forgetWhenGone, Done done);
  void settleFile(const std::string& file);
  void remember(const std::string& file);
  void forget(const std::string& file);
  void writeFirmwareInto(const std::string& file, Done done);
  void box(text::Text caption, const std::string& text, bool outcome, const Done& done);

  shell::MainForm& form_;
  SessionHost& host_;
  shell::FormHistory history_;
  shell::Configuration defaults_;
  shell::Configuration saved_;
  std::string file_;
  std::vector<std::string> recent_;
  std::optional<std::string> lastFirmware_;
};

}  // namespace ledcalc::front
