#include "io/codec.h"

#include <QList>

#include "elements/cp1251.h"

namespace ledcalc::io {

QString fromCp1251(std::string_view bytes) {
  return QString::fromStdString(utf8FromCp1251(bytes));
}

Cp1251Text toCp1251(const QString& text) {
  Cp1251Text result;
  result.bytes.reserve(static_cast<std::size_t>(text.size()));
  // toUcs4 gives U+FFFD for a lone surrogate, which has no byte either.
  for (const char32_t c : text.toUcs4()) {
    const auto byte = cp1251Byte(c);
    // SUB for a character that is lost, one per character, as a converter does for a single-byte
    // code page; the field then refuses the text.
    result.bytes += byte.value_or('\x1A');
    result.lossless = result.lossless && byte.has_value();
  }
  return result;
}

QString crlfToNewlines(QString text) {
  text.replace(QStringLiteral("\r\n"), "\n");
  // A lone CR also ends a line for the core (a save splits there), so the widget shows it so.
  return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString newlinesToCrlf(QString text) {
  text.replace(QStringLiteral("\r\n"), "\n");
  return text.replace(QStringLiteral("\n"), "\r\n");
}

}  // namespace ledcalc::io
