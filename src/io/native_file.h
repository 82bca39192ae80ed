// File names as the file system's bytes in a QString and back, without loss for bytes that are no
// UTF-8; and a file opened for reading only when it is a regular file.
#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>
#include <variant>

namespace ledcalc::io {

// UTF-8 where the bytes are UTF-8; every other byte becomes a lone surrogate U+DC80..U+DCFF, which
// no valid name holds, so fileNameBytes gives the very bytes back.
QString fileNameFromBytes(std::string_view bytes);
QByteArray fileNameBytes(const QString& name);

// Why a file could not be opened for reading; errno for Unreadable.
struct ReadRefusal {
  enum class Kind { Missing, Folder, NotRegular, Unreadable } kind;
  int error = 0;
};

// A descriptor (close-on-exec, owned by the caller) of the regular file at name. A pipe or a
// device is refused without waiting for a writer.
std::variant<int, ReadRefusal> openRegularFile(const QString& name);

}  // namespace ledcalc::io
