/*
 * Puts EEPROM contents into a firmware file's text and writes the result to a target path.
 * checkFirmwareFile reads the source and runs firmware::patch without writing anything, so it also
 * serves as a dry run. patchFirmwareFile calls it first and writes only when the outcome is
 * usable, passing the text through the string that the check fills.
 */
#include "gui/core/firmware_file.h"

#include <QFile>
#include <QFileInfo>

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

// An output named apart from its source may still be the source itself (a link, "./").
bool sameFile(const QString& source, const QString& target) {
  // The existence test must come first: canonicalFilePath() is empty for a missing file, so two
  // missing files would otherwise compare equal.
  const QFileInfo t(target);
  return t.exists() && QFileInfo(source).canonicalFilePath() == t.canonicalFilePath();
}

}  // namespace

// patched may be null when only the verdict is wanted. It is filled when the text was patched or
// already up to date, and left alone on every failure.
FirmwareFileResult checkFirmwareFile(const QString& source, const firmware::EepromBytes& eeprom,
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

  const auto outcome = firmware::patch(std::string_view(bytes.constData(), bytes.size()), eeprom);
  FirmwareFileResult r;
  if (const auto* error = std::get_if<firmware::ReadError>(&outcome)) {
    r.status = Status::ParseFailed;
    r.error = *error;
    r.reason = firmware::describe(*error);
  } else if (std::holds_alternative<firmware::UpToDate>(outcome)) {
    r.status = Status::UpToDate;
    // The source's own bytes are handed back, so that patchFirmwareFile can still produce the
    // target as a plain copy.
    if (patched != nullptr) patched->assign(bytes.constData(), bytes.size());
  } else if (const auto* bad = std::get_if<firmware::VerifyFailed>(&outcome)) {
    r.status = Status::VerifyFailed;
    r.reason = bad->why;
  } else {
    const auto& done = std::get<firmware::Patched>(outcome);
    // The status stays as a fresh result has it, which patchFirmwareFile counts on being Patched.
    r.summary = done.summary;
    if (patched != nullptr) *patched = done.text;
  }
  return r;
}

FirmwareFileResult patchFirmwareFile(const QString& source, const QString& target,
                                     const firmware::EepromBytes& eeprom) {
  std::string text;
  FirmwareFileResult r = checkFirmwareFile(source, eeprom, &text);
  // Already up to date and written onto itself leaves nothing to do. With a different target the
  // copy is still made.
  if (r.status == Status::UpToDate && sameFile(source, target)) return r;
  if (r.status != Status::Patched && r.status != Status::UpToDate) return r;
  // No write in place: a failure half way would leave half a firmware.
  const WriteResult w = writeFileAtomicallyAt(target, text, false);
  if (!w.ok) {
    r.status = Status::WriteFailed;
    r.reason = fromCp1251(w.error).toStdString();
  } else {
    // Tells a plain copy of an up-to-date source from a text that was really changed.
    r.copied = r.status == Status::UpToDate;
  }
  return r;
}

}  // namespace ledcalc::gui
