// A file opened for reading only when it is a regular file. In: the name as the file system's
// bytes; out: a descriptor or why it was refused.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace ledcalc::io {

// Why a file could not be opened for reading; errno for Unreadable.
struct ReadRefusal {
  enum class Kind { Missing, Folder, NotRegular, Unreadable } kind;
  int error = 0;
};

// Why a read failed, in the language the user reads now, for a message in that language: the
// refusal's kind, or the errno of a failed open or read.
std::string readReason(const ReadRefusal& refusal);
std::string readErrorReason(int error);

// Whether two names lead to one file: the same text, the same file (device and inode) where it
// exists, else the same name in the same folder. Symbolic links are followed.
bool namesOneFile(const std::string& a, const std::string& b);

// Whether name can be handed to the file system as it is. Natively any bytes can; node decodes
// the command line and names files by Unicode strings, so there a byte that is no UTF-8 arrives
// as U+FFFD and the name would reach another file.
bool passableName(std::string_view name);

// A descriptor (close-on-exec, owned by the caller) of the regular file at name. A pipe or a
// device is refused without waiting for a writer.
std::variant<int, ReadRefusal> openRegularFile(const std::string& name);

// The whole file behind fd, at most limit bytes, and closes fd; errno on a read error.
std::variant<std::string, int> readAndClose(int fd, std::size_t limit);

}  // namespace ledcalc::io
