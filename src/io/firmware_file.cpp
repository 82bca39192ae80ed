#include "io/firmware_file.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <limits>
#include <new>

#include "io/file_writer.h"
#include "io/native_file.h"

namespace ledcalc::io {

namespace {

using Status = FirmwareFileResult::Status;

FirmwareFileResult failed(Status status, std::string reason) {
  FirmwareFileResult r;
  r.status = status;
  r.reason = std::move(reason);
  return r;
}

// The reason given when a file is too big for the memory left: the job stops, nothing written.
std::string noMemory() {
  return std::string(text::utf8(text::Text::ReadNoMemory));
}

// An output named apart from its source may still be the source itself (a link, "./").
bool sameFile(const std::string& source, const std::string& target) {
  const auto canonical = [](const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
  };
  struct stat st {};
  // A target that does not exist yet cannot be the source, so an up-to-date file still gets copied
  // to it.
  if (::stat(target.c_str(), &st) != 0) return false;
  const std::string t = canonical(target);
  // A path that cannot be resolved gives an empty string, and two of those would compare equal,
  // hence the test for empty.
  return !t.empty() && canonical(source) == t;
}

std::variant<std::string, FirmwareFileResult> readText(const std::string& source) {
  const auto opened = openRegularFile(source);
  if (const auto* refused = std::get_if<ReadRefusal>(&opened)) {
    // A device or a pipe could block or never end, so it is refused as no regular file.
    return failed(Status::ReadFailed, readReason(*refused));
  }
  auto read = readAndClose(std::get<int>(opened), std::numeric_limits<std::size_t>::max());
  if (const int* error = std::get_if<int>(&read))
    return failed(Status::ReadFailed, readErrorReason(*error));
  return std::get<std::string>(std::move(read));
}

FirmwareFileResult check(const std::string& source, const firmware::EepromBytes& eeprom,
                         std::string* patched, std::string* original = nullptr) {
  auto read = readText(source);
  if (auto* failure = std::get_if<FirmwareFileResult>(&read)) return std::move(*failure);
  const std::string& bytes = std::get<std::string>(read);
  // Taken before the patch, so the caller has the source text even when the patch is then refused.
  if (original != nullptr) *original = bytes;

  auto outcome = firmware::patch(bytes, eeprom);
  FirmwareFileResult r;
  if (const auto* error = std::get_if<firmware::ReadError>(&outcome)) {
    r.status = Status::ParseFailed;
    r.error = *error;
    r.reason = firmware::describe(*error);
  } else if (std::holds_alternative<firmware::UpToDate>(outcome)) {
    r.status = Status::UpToDate;
    // The unchanged text is handed over as well, because patchFirmwareFile writes it when the
    // target is another file.
    if (patched != nullptr) *patched = bytes;
  } else if (const auto* bad = std::get_if<firmware::VerifyFailed>(&outcome)) {
    r.status = Status::VerifyFailed;
    r.reason = bad->why;
  } else {
    // The status needs no setting here, as a new result starts out as Patched.
    auto& done = std::get<firmware::Patched>(outcome);
    r.summary = done.summary;
    if (patched != nullptr) *patched = std::move(done.text);
  }
  return r;
}

}  // namespace

std::variant<std::string, FirmwareFileResult> readFirmwareText(const std::string& source) {
  try {
    return readText(source);
  } catch (const std::bad_alloc&) {
    return failed(Status::ReadFailed, noMemory());
  }
}

FirmwareFileResult checkFirmwareFile(const std::string& source, const firmware::EepromBytes& eeprom,
                                     std::string* patched, std::string* original) {
  try {
    return check(source, eeprom, patched, original);
  } catch (const std::bad_alloc&) {
    return failed(Status::ReadFailed, noMemory());
  }
}

FirmwareFileResult patchFirmwareFile(const std::string& source, const std::string& target,
                                     const firmware::EepromBytes& eeprom) {
  std::string text;
  FirmwareFileResult r = checkFirmwareFile(source, eeprom, &text);
  if (r.status == Status::UpToDate && sameFile(source, target)) return r;
  if (r.status != Status::Patched && r.status != Status::UpToDate) return r;
  // The writer goes through a symbolic link to the file, as stat does.
  struct stat old {};
  const std::size_t otherNames =
      ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && old.st_nlink > 1
          ? static_cast<std::size_t>(old.st_nlink - 1)
          : 0;
  // No write in place: a failure half way would leave half a firmware.
  try {
    r.writeFault = writeFile(target, text, false);
  } catch (const std::bad_alloc&) {
    r.status = Status::WriteFailed;
    r.reason = noMemory();
    return r;
  }
  if (r.writeFault) {
    r.status = Status::WriteFailed;
    r.reason = reasonOf(*r.writeFault);
  } else {
    r.copied = r.status == Status::UpToDate;
    r.otherNames = otherNames;
  }
  return r;
}

}  // namespace ledcalc::io
