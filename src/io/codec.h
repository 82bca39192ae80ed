// Windows-1251 at the Qt edge: the core keeps single-byte texts and paths, Qt keeps QString; the
// conversion goes through the core's one table.
#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace ledcalc::io {

QString fromCp1251(std::string_view bytes);

struct Cp1251Text {
  std::string bytes;
  bool lossless = true;  // false when a character had no Windows-1251 byte and was replaced
};
Cp1251Text toCp1251(const QString& text);

// The core's line breaks (CR LF) and a text widget's (newline).
QString crlfToNewlines(QString text);
QString newlinesToCrlf(QString text);

}  // namespace ledcalc::io
