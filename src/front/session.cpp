#include "front/session.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "design/readback.h"
#include "firmware/messages.h"
#include "firmware/patcher.h"
#include "front/recent.h"
#include "front/title.h"
#include "shell/config_format.h"
#include "shell/controls.h"
#include "shell/firmware_config.h"
#include "shell/messages.h"

namespace ledcalc::front {

using shell::kConfigCaption;
using shell::kFirmwareCaption;
using shell::kImportCaption;
using shell::Message;
using Write = shell::FirmwareWrite;

namespace {

std::string configProblem(std::string_view shown, const shell::ConfigFault& fault) {
  return shell::messageText(Message::ConfigProblem, {shown, shell::describe(fault)});
}

shell::ConfigFault configFault(const ReadFault& fault) {
  using K = shell::ConfigFault::Kind;
  switch (fault.kind) {
    case ReadFault::Kind::Missing:
      return {K::Missing, {}, {}};
    case ReadFault::Kind::Folder:
      return {K::Folder, {}, {}};
    case ReadFault::Kind::NotRegular:
      return {K::NotRegular, {}, {}};
    case ReadFault::Kind::Unreadable:
    case ReadFault::Kind::Declined:
      break;
  }
  return {K::Unreadable, {}, fault.reason};
}

// A firmware file's read fault in the words the firmware boxes use: the host's, else the kind's.
std::string firmwareReason(const ReadFault& fault) {
  if (!fault.reason.empty()) return fault.reason;
  switch (fault.kind) {
    case ReadFault::Kind::Missing:
      return "no such file";
    case ReadFault::Kind::Folder:
    case ReadFault::Kind::NotRegular:
      // A device or a pipe could block or never end.
      return "not a regular file";
    case ReadFault::Kind::Unreadable:
    case ReadFault::Kind::Declined:
      break;
  }
  return fault.reason;
}

}  // namespace

void SessionHost::clickButton(const std::string& name) {
  if (auto* button = dynamic_cast<shell::ButtonControl*>(form().find(name))) button->click();
}

Session::Session(shell::MainForm& form, SessionHost& host)
    : form_(form),
      host_(host),
      history_(form),
      defaults_(shell::captureConfiguration(form)),
      saved_(defaults_) {}

void Session::keepDefaults() {
  defaults_ = shell::captureConfiguration(form_);
  if (file_.empty()) saved_ = defaults_;
}

bool Session::edited() const {
  return shell::captureConfiguration(form_) != saved_;
}

bool Session::modified() const {
  return !file_.empty() && edited();
}

void Session::markUnedited() {
  saved_ = shell::captureConfiguration(form_);
}

std::string Session::title(std::string_view modifiedMark) const {
  return frameTitle(form_.mainWindow().caption(), file_.empty() ? "" : host_.titleName(file_),
                    modifiedMark);
}

std::optional<std::string> Session::leaveQuestion() const {
  if (!modified()) return std::nullopt;
  return shell::messageText(Message::ConfigModified, {host_.shownName(file_)});
}

CommandState Session::commandState(bool panelShown) const {
  return {.canUndo = history_.canUndo(),
          .canRedo = history_.canRedo(),
          .lastWriteExists = lastFirmware_.has_value(),
          .panelShown = panelShown};
}

void Session::box(text::Text caption, const std::string& text, bool outcome, const Done& done) {
  host_.showBox(caption, text, [done, outcome] {
    if (done) done(outcome);
  });
}

// ---- configurations --------------------------------------------------------------------------

void Session::mayLeave(Done done) {
  const auto question = leaveQuestion();
  if (!question) return done(true);
  host_.askLeave(kConfigCaption, *question, [this, done](LeaveChoice choice) {
    switch (choice) {
      case LeaveChoice::Save:
        return save(done);
      case LeaveChoice::Discard:
        return done(true);
      case LeaveChoice::Cancel:
        return done(false);
    }
  });
}

void Session::newConfiguration(Done done) {
  mayLeave([this, done](bool go) {
    if (go) {
      startNew();
      host_.configurationReplaced();
      host_.stateChanged();
    }
    if (done) done(go);
  });
}

void Session::startNew() {
  {
    const auto step = history_.oneStep();
    shell::applyConfiguration(form_, defaults_);
  }
  saved_ = defaults_;
  file_.clear();
}

void Session::open(Done done) {
  mayLeave([this, done](bool go) {
    if (!go) return done ? done(false) : void();
    host_.askOpenFile(FileKind::Configuration, file_,
                      [this, done](std::optional<std::string> picked) {
                        if (!picked) return done ? done(false) : void();
                        openFile(*picked, done);
                      });
  });
}

void Session::openFile(const std::string& file, Done done) {
  openRead(file, false, std::move(done));
}

void Session::openRead(const std::string& file, bool forgetWhenGone, Done done) {
  host_.readFile(file, FileKind::Configuration, [this, file, forgetWhenGone, done](FileBytes read) {
    const std::string shown = host_.shownName(file);
    if (!read.bytes && read.fault.kind == ReadFault::Kind::Declined)
      return done ? done(false) : void();
    if (!read.bytes && forgetWhenGone && read.fault.kind == ReadFault::Kind::Missing) forget(file);
    if (!read.bytes)
      return box(kConfigCaption, configProblem(shown, configFault(read.fault)), false, done);
    auto parsed = shell::parseConfiguration(*read.bytes, form_);
    if (const auto* fault = std::get_if<shell::ConfigFault>(&parsed))
      return box(kConfigCaption, configProblem(shown, *fault), false, done);
    {
      const auto step = history_.oneStep();
      shell::applyConfiguration(form_, std::get<shell::Configuration>(parsed));
    }
    settleFile(file);
    host_.configurationReplaced();
    if (done) done(true);
  });
}

void Session::openRecent(const std::string& file, Done done) {
  mayLeave([this, file, done](bool go) {
    if (!go) return done ? done(false) : void();
    // A file that is gone leaves the list; one that is only broken may be mended, so it stays.
    openRead(file, true, done);
  });
}

void Session::save(Done done) {
  if (file_.empty()) return saveAs(std::move(done));
  saveTo(file_, std::move(done));
}

void Session::saveAs(Done done) {
  host_.askSaveFile(FileKind::Configuration, file_,
                    [this, done](std::optional<std::string> picked) {
                      if (!picked || picked->empty()) return done ? done(false) : void();
                      saveTo(*picked, done);
                    });
}

void Session::saveTo(const std::string& file, Done done) {
  const std::string shown = host_.shownName(file);
  const auto write = [this, file, shown, done](bool go) {
    if (!go) return done ? done(false) : void();
    const std::string bytes = shell::formatConfiguration(shell::captureConfiguration(form_));
    host_.writeFile(
        file, FileKind::Configuration, bytes,
        [this, file, shown, done](std::optional<std::string> failed) {
          if (failed) {
            const shell::ConfigFault fault{shell::ConfigFault::Kind::Unwritable, {}, *failed};
            return box(kConfigCaption, configProblem(shown, fault), false, done);
          }
          settleFile(file);
          if (done) done(true);
        });
  };
  // The file keeps the text as shown; opened again, the field reads differently from now.
  if (const auto question = shell::saveIncompleteQuestion(form_, shown))
    return host_.ask(kConfigCaption, *question, write);
  write(true);
}

void Session::settleFile(const std::string& file) {
  saved_ = shell::captureConfiguration(form_);
  file_ = file;
  remember(file);
  host_.stateChanged();
}

void Session::remember(const std::string& file) {
  std::erase(recent_, file);
  recent_.insert(recent_.begin(), file);
  if (recent_.size() > static_cast<std::size_t>(kMaxRecentFiles)) recent_.resize(kMaxRecentFiles);
  host_.keepRecent(recent_);
}

void Session::forget(const std::string& file) {
  std::erase(recent_, file);
  host_.keepRecent(recent_);
}

// ---- firmware --------------------------------------------------------------------------------

void Session::writeFirmware(Done done) {
  // No picker before there is an image to write.
  const auto image = shell::eepromBytes(form_);
  if (const auto* bad = std::get_if<firmware::ReadError>(&image))
    return box(kFirmwareCaption, shell::firmwareNotReadyText(*bad), false, done);
  host_.askOpenFile(FileKind::Firmware, {}, [this, done](std::optional<std::string> picked) {
    if (!picked) return done ? done(false) : void();
    writeFirmwareInto(*picked, done);
  });
}

void Session::writeFirmwareAgain(Done done) {
  if (!lastFirmware_) return done ? done(false) : void();
  const auto image = shell::eepromBytes(form_);
  if (const auto* bad = std::get_if<firmware::ReadError>(&image))
    return box(kFirmwareCaption, shell::firmwareNotReadyText(*bad), false, done);
  writeFirmwareInto(*lastFirmware_, done);
}

void Session::writeFirmwareInto(const std::string& file, Done done) {
  const auto reached = [this, file, done](bool ok) {
    if (ok && (!lastFirmware_ || *lastFirmware_ != file) &&
        host_.delivery(file) == Delivery::InPlace) {
      lastFirmware_ = file;
      host_.stateChanged();
    }
    if (done) done(ok);
  };
  host_.readFile(file, FileKind::Firmware, [this, file, reached](FileBytes read) {
    const std::string shown = host_.shownName(file);
    if (!read.bytes)
      return box(kFirmwareCaption,
                 shell::firmwareWriteText(Write::Unreadable, shown, firmwareReason(read.fault)),
                 false, reached);
    // The image of now: the file is read and checked before the question, so a bad file is
    // named at once.
    const auto image = shell::eepromBytes(form_);
    if (const auto* bad = std::get_if<firmware::ReadError>(&image))
      return box(kFirmwareCaption, shell::firmwareNotReadyText(*bad), false, reached);
    const firmware::PatchOutcome outcome =
        firmware::patch(*read.bytes, std::get<firmware::EepromBytes>(image));
    if (std::holds_alternative<firmware::UpToDate>(outcome))
      return box(kFirmwareCaption, shell::firmwareWriteText(Write::UpToDate, shown), true, reached);
    if (const auto* e = std::get_if<firmware::ReadError>(&outcome))
      return box(
          kFirmwareCaption,
          shell::firmwareWriteText(Write::NotHex, shown, firmware::describe(*e, text::language())),
          false, reached);
    if (const auto* v = std::get_if<firmware::VerifyFailed>(&outcome))
      return box(kFirmwareCaption, shell::firmwareWriteText(Write::VerifyFailed, shown, v->why),
                 false, reached);
    const auto& patched = std::get<firmware::Patched>(outcome);

    ComparisonView view;
    view.kind = ComparisonKind::Write;
    view.caption = kFirmwareCaption;
    view.columns = shell::kWriteColumns;
    view.warning =
        shell::firmwareWarningQuestion(shell::configurationFlags(form_), form_, shown).value_or("");
    // No EEPROM bytes yet: the write adds them, and the text above the table says why the file's
    // column is empty.
    const auto decoded = design::decodeFirmware(*read.bytes);
    const auto* eeprom = std::get_if<design::Eeprom>(&decoded);
    view.comparison = shell::compareBeforeWrite(form_, eeprom);
    view.intro = shell::writeComparisonText(shown, *read.bytes);
    if (view.comparison.equal) view.note = std::string(text::utf8(shell::kNoChangeText));
    host_.confirmComparison(view, [this, file, shown, text = patched.text,
                                   summary = patched.summary, reached](bool go) {
      if (!go) return reached(false);
      const std::size_t others = host_.otherNames(file);
      host_.writeFile(
          file, FileKind::Firmware, text,
          [this, file, shown, summary, others, reached](std::optional<std::string> failed) {
            if (failed)
              return box(kFirmwareCaption,
                         shell::firmwareWriteText(Write::WriteFailed, shown, *failed), false,
                         reached);
            const Write how =
                host_.delivery(file) == Delivery::InPlace ? Write::Patched : Write::Downloaded;
            std::string said = shell::firmwareWriteText(how, shown, {}, summary);
            // Other hard links keep the old firmware: the new file takes the name's place.
            if (others != 0) said += "\n" + shell::firmwareOtherNamesText(others);
            box(kFirmwareCaption, said, true, reached);
          });
    });
  });
}

void Session::importFirmware(Done done) {
  host_.askOpenFile(
      FileKind::FirmwareOrEepromText, {}, [this, done](std::optional<std::string> picked) {
        if (!picked) return done ? done(false) : void();
        host_.readFile(
            *picked, FileKind::FirmwareOrEepromText, [this, file = *picked, done](FileBytes read) {
              const std::string shown = host_.shownName(file);
              const auto refuse = [&](const std::string& why) {
                box(kImportCaption, shell::messageText(Message::ImportRefused, {shown, why}), false,
                    done);
              };
              if (!read.bytes)
                return box(kImportCaption,
                           shell::messageText(Message::ImportUnreadable,
                                              {shown, firmwareReason(read.fault)}),
                           false, done);
              const std::string& text = *read.bytes;
              const auto decoded = design::decodeFirmware(text);
              if (const auto* refusal = std::get_if<design::ReadbackRefusal>(&decoded))
                return refuse(shell::refusalReason(*refusal));
              const design::Eeprom& eeprom = std::get<design::Eeprom>(decoded);
              auto imported = shell::importedConfiguration(form_, eeprom);
              if (const auto* refusal = std::get_if<design::ReadbackRefusal>(&imported))
                return refuse(shell::refusalReason(*refusal));
              shell::Configuration config = std::get<shell::Configuration>(std::move(imported));
              if (const auto refused = shell::refusalOf(form_, config))
                return refuse(shell::refusalReason(*refused));

              ComparisonView view;
              view.kind = ComparisonKind::Import;
              view.caption = kImportCaption;
              view.columns = shell::kImportColumns;
              view.comparison = shell::compareWithFile(form_, eeprom, &config);
              view.intro = shell::importComparisonText(form_, shown, text);
              if (view.comparison.equal) view.note = std::string(text::utf8(shell::kNoChangeText));
              host_.confirmComparison(view, [this, config = std::move(config), done](bool go) {
                if (go) {
                  {
                    const auto step = history_.oneStep();
                    shell::applyConfiguration(form_, config);
                  }
                  host_.configurationReplaced();
                  host_.stateChanged();
                }
                if (done) done(go);
              });
            });
      });
}

// ---- language and commands -------------------------------------------------------------------

void Session::chooseLanguage(text::Language language) {
  host_.keepLanguage(language);
  if (language != text::language()) {
    text::setLanguage(language);
    form_.relabel();
    host_.relabel();
  }
  // Choosing the item in force again only takes its mark away: the rules put it back.
  host_.stateChanged();
}

bool Session::carries(Command command) {
  using C = Command;
  switch (command) {
    case C::New:
    case C::Open:
    case C::Save:
    case C::SaveAs:
    case C::ImportFirmware:
    case C::WriteFirmware:
    case C::WriteFirmwareAgain:
    case C::Undo:
    case C::Redo:
      return true;
    default:
      break;
  }
  return languageOf(command) || !rowOf(command).button.empty() || carriedInCore(command);
}

bool Session::run(Command command) {
  using C = Command;
  switch (command) {
    case C::New:
      return newConfiguration(), true;
    case C::Open:
      return open(), true;
    case C::Save:
      return save(), true;
    case C::SaveAs:
      return saveAs(), true;
    case C::ImportFirmware:
      return importFirmware(), true;
    case C::WriteFirmware:
      return writeFirmware(), true;
    case C::WriteFirmwareAgain:
      return writeFirmwareAgain(), true;
    case C::Undo:
      return history_.undo(), true;
    case C::Redo:
      return history_.redo(), true;
    default:
      break;
  }
  if (const auto language = languageOf(command)) {
    chooseLanguage(*language);
    return true;
  }
  const MenuRow& row = rowOf(command);
  if (!row.button.empty()) {
    host_.clickButton(std::string(row.button));
    return true;
  }
  if (carriedInCore(command)) {
    front::run(command, host_);
    return true;
  }
  return false;
}

}  // namespace ledcalc::front
