#include "io/config_file.h"

#include "elements/cp1251.h"
#include "io/file_writer.h"
#include "io/native_file.h"
#include "shell/messages.h"

namespace ledcalc::io {

namespace {

using Kind = shell::ConfigFault::Kind;

// A path as one line of a message: control characters are spelt out, every other byte stays, so a
// name's bytes that are no UTF-8 reach the message as they are.
std::string oneLine(const std::string& path) {
  std::string line;
  for (const char c : path) {
    // Without the cast, where char is signed, a UTF-8 byte such as 0xD0 would be negative, fall
    // below 0x20 and be spelt out like a control character.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      line += shell::oneLine(std::string(1, c));
    else
      line += c;
  }
  return line;
}

ConfigProblem problem(const std::string& path, const shell::ConfigFault& fault) {
  return {
      shell::messageText(shell::Message::ConfigProblem, {oneLine(path), shell::describe(fault)})};
}

ConfigProblem problem(const std::string& path, Kind kind, const std::string& detail = {}) {
  return problem(path, shell::ConfigFault{kind, {}, detail});
}

std::variant<std::string, ConfigProblem> readBytes(const std::string& path) {
  const auto opened = openRegularFile(path);
  if (const auto* refused = std::get_if<ReadRefusal>(&opened)) {
    switch (refused->kind) {
      case ReadRefusal::Kind::Missing:
        return problem(path, Kind::Missing);
      case ReadRefusal::Kind::Folder:
        return problem(path, Kind::Folder);
      case ReadRefusal::Kind::NotRegular:
        return problem(path, Kind::NotRegular);
      case ReadRefusal::Kind::Unreadable:
        return problem(path, Kind::Unreadable, readErrorReason(refused->error));
    }
  }
  // One byte past the limit tells a file too big from one just at it.
  auto read = readAndClose(std::get<int>(opened), shell::kMaxConfigSize + 1);
  if (const int* error = std::get_if<int>(&read))
    return problem(path, Kind::Unreadable, readErrorReason(*error));
  return std::get<std::string>(std::move(read));
}

}  // namespace

std::variant<shell::Configuration, ConfigProblem> readConfiguration(const std::string& path,
                                                                    shell::MainForm& form) {
  auto bytes = readBytes(path);
  // The message already names the path, so it is passed on as it is and not wrapped a second time.
  if (auto* bad = std::get_if<ConfigProblem>(&bytes)) return std::move(*bad);
  auto parsed = shell::parseConfiguration(std::get<std::string>(bytes), form);
  if (auto* fault = std::get_if<shell::ConfigFault>(&parsed)) return problem(path, *fault);
  return std::get<shell::Configuration>(std::move(parsed));
}

std::optional<ConfigProblem> openConfiguration(const std::string& path, shell::MainForm& form) {
  auto read = readConfiguration(path, form);
  if (auto* bad = std::get_if<ConfigProblem>(&read)) return *bad;
  shell::applyConfiguration(form, std::get<shell::Configuration>(read));
  return std::nullopt;
}

std::optional<ConfigProblem> saveConfiguration(const std::string& path, shell::MainForm& form) {
  const std::string json = shell::formatConfiguration(shell::captureConfiguration(form));
  // Never in place: a save cut short there would leave a file that no longer opens.
  const WriteResult written = writeFileAtomicallyAt(path, json, false);
  if (!written.ok) return problem(path, Kind::Unwritable, utf8FromCp1251(written.error));
  return std::nullopt;
}

}  // namespace ledcalc::io
