// The window's file names (QString) as the file system's bytes and back, without loss for bytes
// that are no UTF-8; the files themselves are handled by bytes below this edge.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace ledcalc::io {

// UTF-8 where the bytes are UTF-8; every other byte becomes a lone surrogate U+DC80..U+DCFF, which
// no valid name holds, so fileNameBytes gives the very bytes back.
QString fileNameFromBytes(std::string_view bytes);
QByteArray fileNameBytes(const QString& name);
inline std::string pathBytes(const QString& name) {
  return fileNameBytes(name).toStdString();
}

}  // namespace ledcalc::io
