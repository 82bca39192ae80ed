// Windows-1251 at the window's edge: the core keeps single-byte texts and paths, Qt keeps QString.
#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace ledcalc::gui {

QString fromCp1251(std::string_view bytes);

struct Cp1251Text {
  std::string bytes;
  bool lossless = true;  // false when a character had no Windows-1251 byte and was replaced
};
Cp1251Text toCp1251(const QString& text);

// The core's line breaks (CR LF) and a text widget's (newline).
QString crlfToNewlines(QString text);
QString newlinesToCrlf(QString text);

}  // namespace ledcalc::gui
