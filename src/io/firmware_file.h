// A firmware HEX file on disk given the calculator's EEPROM bytes: read whole, patched, and
// written atomically in its place or to another file. Everything that can refuse the job is
// checked before anything is written; shared by the window and the command-line companion.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "firmware/intel_hex.h"
#include "firmware/patcher.h"
#include "io/file_writer.h"

namespace ledcalc::io {

struct FirmwareFileResult {
  enum class Status {
    Patched,       // written; summary says what changed
    UpToDate,      // the file already holds the bytes: nothing written in place, another
                   // target gets a copy of the file
    ReadFailed,    // the file could not be read; reason
    ParseFailed,   // the file breaks the format; error
    VerifyFailed,  // the patched text did not read back as it must; reason
    WriteFailed,   // the target could not be written, the old file is untouched; reason
  } status = Status::Patched;
  firmware::PatchSummary summary;
  firmware::ReadError error;
  std::string reason;                    // UTF-8
  std::optional<WriteFault> writeFault;  // WriteFailed: the reason as a value
  bool copied = false;  // UpToDate: the file was copied to a target other than itself
  // Written: the target's other hard links, which the write does not reach. The new file takes
  // the name's place, so they keep the old firmware.
  std::size_t otherNames = 0;
};

// Paths are the file system's bytes.
// Patches the file at source and writes the result to target (the same path for in place).
FirmwareFileResult patchFirmwareFile(const std::string& source, const std::string& target,
                                     const firmware::EepromBytes& eeprom);

// The whole text of the file at source, read as the job reads it (regular files only, no size
// limit but the memory), or a ReadFailed result saying why not.
std::variant<std::string, FirmwareFileResult> readFirmwareText(const std::string& source);

// Only the reading and checking part: what patchFirmwareFile would do, without writing; patched
// gets the text a target would hold (the file's own when it is up to date), original the file's
// text as read (when it could be read).
FirmwareFileResult checkFirmwareFile(const std::string& source, const firmware::EepromBytes& eeprom,
                                     std::string* patched = nullptr,
                                     std::string* original = nullptr);

}  // namespace ledcalc::io
