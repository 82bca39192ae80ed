/*
 * Carries file names between raw bytes and QString, and opens files for reading while refusing
 * whatever is not a regular file. Bytes that form no valid UTF-8 are held in the QString as code
 * units from the low surrogate range, which fileNameBytes turns back into the bytes when a file is
 * opened.
 */
#include "gui/core/native_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ledcalc::gui {

namespace {

// The byte's value is added to this: 0xFF becomes 0xDCFF.
constexpr char16_t kEscapeBase = 0xDC00;

// Length of the well-formed UTF-8 sequence at the start of s, or 0: no overlong forms, no
// surrogates, nothing above U+10FFFF.
std::size_t utf8SequenceLength(std::string_view s) {
  // Plain char may be signed, and then comparisons with values such as 0xC2 would go wrong.
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  // Leads 0xC0 and 0xC1 could only begin overlong forms, so two-byte sequences start at 0xC2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    // The second byte alone decides the remaining limits. E0 9F BF would be an overlong U+07FF, so
    // after E0 it starts at A0.
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // The length is tested first, so a sequence cut off at the end never reads past s.
  if (s.size() < n || at(1) < lo || at(1) > hi) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if (at(i) < 0x80 || at(i) > 0xBF) return 0;
  return n;
}

bool isEscape(char16_t c) {
  // Starts at 0x80 because ASCII bytes are valid by themselves and are never escaped.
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
    // For the bytes 61 FF 62 this appends "a", then 0xDCFF, and the next run starts at 62.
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
  // Goes one step past the last character so that the final run is written by the same code.
  for (qsizetype i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !isEscape(name.at(i).unicode())) continue;
    bytes += QStringView(name).mid(runStart, i - runStart).toUtf8();
    if (i < name.size()) bytes += static_cast<char>(name.at(i).unicode() - kEscapeBase);
    runStart = i + 1;
  }
  return bytes;
}

std::variant<int, ReadRefusal> openRegularFile(const QString& name) {
  using Kind = ReadRefusal::Kind;
  // Without O_NONBLOCK, opening a pipe nobody writes to would wait for ever.
  const int fd = ::open(fileNameBytes(name).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ReadRefusal{errno == ENOENT ? Kind::Missing : Kind::Unreadable, errno};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // Saved at once, since close() may overwrite errno.
    const int error = errno;
    ::close(fd);
    // st starts zeroed, so after a failed fstat the mode is 0: not a folder, and reported as
    // Unreadable with the saved error.
    if (S_ISDIR(st.st_mode)) return ReadRefusal{Kind::Folder};
    return st.st_mode != 0 ? ReadRefusal{Kind::NotRegular} : ReadRefusal{Kind::Unreadable, error};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // The caller owns the descriptor and must close it.
  return fd;
}

}  // namespace ledcalc::gui
