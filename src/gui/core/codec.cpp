#include "gui/core/codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace ledcalc::gui {

namespace {
constexpr const char* kCodePage = "windows-1251";
}

QString fromCp1251(std::string_view bytes) {
  QStringDecoder decode(kCodePage);
  return decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

Cp1251Text toCp1251(const QString& text) {
  QStringEncoder encode(kCodePage);
  const QByteArray out = encode(text);
  Cp1251Text result{std::string(out.constData(), static_cast<std::size_t>(out.size())),
                    !encode.hasError()};
  // Some converters substitute silently; a text that does not come back the same was not kept.
  if (result.lossless && fromCp1251(result.bytes) != text) result.lossless = false;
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

}  // namespace ledcalc::gui
