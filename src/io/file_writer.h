// Writing a saved file so that a failure never leaves half a file: the bytes go to a temporary
// file beside the target, are written out to the disk and checked, and then replace it in one
// step; a signal that ends the process (TERM, HUP, INT, PIPE) meanwhile removes the temporary file.
// In: a name and bytes; out: success or the fault, worded in the language the user reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "elements/platform.h"
#include "text/texts.h"

namespace ledcalc::io {

enum class WriteFault {
  NoName,
  NoFolder,
  IsFolder,
  NotRegular,
  OpenStream,
  WriteProtected,
  FolderClosed,
  NameTooLong,
  TooManyLinks,
  NoSpace,
  SizeLimit,
  ReadOnlyDisk,
  CannotCreate,
  WriteError,
  CannotReplace,
  NameNotUtf8,  // only under node, which names files by Unicode strings
};

// UTF-8, in the language asked for or the one the user reads now.
std::string_view reasonOf(WriteFault fault, text::Language language);
std::string_view reasonOf(WriteFault fault);

// What would refuse a write of name, found without touching anything (the writer's own first
// step). Disk space and size limits show only when writing.
std::optional<WriteFault> targetFault(const std::string& name, bool directWriteFallback = true);

// path and the returned reason are Windows-1251. On failure the old file, if any, is untouched.
WriteResult writeFileAtomically(const std::string& path, const std::string& bytes);
// The same for a name given as the file system's bytes, which need not fit Windows-1251. A replaced
// file keeps its mode bits, and its owner and group where the process may set them; a symbolic link
// is written through. Where the folder forbids new files, the file itself is written in place
// unless directWriteFallback is false (then such a write fails and the old file stays whole); in
// place, the space is reserved before the first byte, which spares the old file on a full disk
// where the file system can reserve.
WriteResult writeFileAtomicallyAt(const std::string& path, const std::string& bytes,
                                  bool directWriteFallback = true);
// The fault itself, for callers that word it their own way.
std::optional<WriteFault> writeFile(const std::string& path, std::string_view bytes,
                                    bool directWriteFallback = true);

}  // namespace ledcalc::io
