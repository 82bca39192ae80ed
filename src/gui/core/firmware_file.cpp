#include "gui/core/firmware_file.h"

#include <QFile>
#include <QFileInfo>
#include <new>

#include "gui/core/codec.h"
#include "gui/core/file_writer.h"

namespace ledcalc::gui {

namespace {

using Status = FirmwareFileResult::Status;

FirmwareFileResult failed(Status status, std::string reason) {
  FirmwareFileResult r;
  r.status = status;
  r.reason = std::move(reason);
  return r;
}

// The reason given when a file is too big for the memory left: the job stops, nothing written.
constexpr const char* kNoMemory = "not enough memory for a file of this size";

FirmwareFileResult check(const QString& source, const firmware::EepromBytes& eeprom,
                         std::string* patched) {
  const QFileInfo info(source);
  if (!info.exists()) return failed(Status::ReadFailed, "no such file");
  // A device or a pipe could block or never end.
  if (!info.isFile()) return failed(Status::ReadFailed, "not a regular file");
  QFile file(source);
  if (!file.open(QIODevice::ReadOnly))
    return failed(Status::ReadFailed, file.errorString().toStdString());
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return failed(Status::ReadFailed, file.errorString().toStdString());

  auto outcome = firmware::patch(std::string_view(bytes.constData(), bytes.size()), eeprom);
  FirmwareFileResult r;
  if (const auto* error = std::get_if<firmware::ReadError>(&outcome)) {
    r.status = Status::ParseFailed;
    r.error = *error;
    r.reason = firmware::describe(*error);
  } else if (std::holds_alternative<firmware::UpToDate>(outcome)) {
    r.status = Status::UpToDate;
  } else if (const auto* bad = std::get_if<firmware::VerifyFailed>(&outcome)) {
    r.status = Status::VerifyFailed;
    r.reason = bad->why;
  } else {
    auto& done = std::get<firmware::Patched>(outcome);
    r.summary = done.summary;
    if (patched != nullptr) *patched = std::move(done.text);
  }
  return r;
}

}  // namespace

FirmwareFileResult checkFirmwareFile(const QString& source, const firmware::EepromBytes& eeprom,
                                     std::string* patched) {
  try {
    return check(source, eeprom, patched);
  } catch (const std::bad_alloc&) {
    return failed(Status::ReadFailed, kNoMemory);
  }
}

FirmwareFileResult patchFirmwareFile(const QString& source, const QString& target,
                                     const firmware::EepromBytes& eeprom) {
  std::string text;
  FirmwareFileResult r = checkFirmwareFile(source, eeprom, &text);
  if (r.status != Status::Patched) return r;
  // No write in place: a failure half way would leave half a firmware.
  WriteResult w;
  try {
    w = writeFileAtomicallyAt(target, text, false);
  } catch (const std::bad_alloc&) {
    w.ok = false;
    w.error = kNoMemory;
  }
  if (!w.ok) {
    r.status = Status::WriteFailed;
    r.reason = fromCp1251(w.error).toStdString();
  }
  return r;
}

}  // namespace ledcalc::gui
