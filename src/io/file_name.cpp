/*
 * Carries file names between bytes and QString: a byte that starts no UTF-8 sequence becomes one
 * code unit, 0xDC00 plus the byte, so 0xE9 becomes U+DCE9, and the text between is converted in
 * whole runs.
 */
#include "io/file_name.h"

#include "elements/cp1251.h"

namespace ledcalc::io {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isEscape(char16_t c) {
  return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF;
}

}  // namespace

QString fileNameFromBytes(std::string_view bytes) {
  QString name;
  std::size_t runStart = 0, i = 0;
  const auto flushRun = [&] {
    name += QString::fromUtf8(bytes.data() + runStart, static_cast<qsizetype>(i - runStart));
  };
  while (i < bytes.size()) {
    if (const std::size_t n = utf8SequenceLength(bytes.substr(i))) {
      i += n;
      continue;
    }
    // flushRun takes i as the end of the run, so it comes before i steps over the odd byte.
    flushRun();
    name += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[i])));
    runStart = ++i;
  }
  flushRun();
  return name;
}

QByteArray fileNameBytes(const QString& name) {
  QByteArray bytes;
  qsizetype runStart = 0;
  for (qsizetype i = 0; i <= name.size(); ++i) {
    // The extra pass at i == name.size() writes the run after the last escape.
    if (i < name.size() && !isEscape(name.at(i).unicode())) continue;
    bytes += QStringView(name).mid(runStart, i - runStart).toUtf8();
    if (i < name.size()) bytes += static_cast<char>(name.at(i).unicode() - kEscapeBase);
    runStart = i + 1;
  }
  return bytes;
}

}  // namespace ledcalc::io
