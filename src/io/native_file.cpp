#include "io/native_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "elements/cp1251.h"
#include "text/texts.h"

namespace ledcalc::io {

namespace {

struct ErrorText {
  int error;
  text::Text text;
};

// The errors a read meets in practice; any other is named by its number, never by the C library's
// English words.
constexpr ErrorText kErrorTexts[] = {
    {ENOENT, text::Text::ReadMissing},     {ENOTDIR, text::Text::ReadMissing},
    {EACCES, text::Text::ReadDenied},      {EPERM, text::Text::ReadDenied},
    {EIO, text::Text::ReadIoError},        {ENAMETOOLONG, text::Text::ReadNameTooLong},
    {ELOOP, text::Text::ReadTooManyLinks}, {EILSEQ, text::Text::ReadNameNotUtf8},
    {ENOMEM, text::Text::ReadNoMemory},    {EISDIR, text::Text::ReadNotRegular},
};

}  // namespace

bool namesOneFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa {
  }, sb{};
  const bool aExists = ::stat(a.c_str(), &sa) == 0;
  const bool bExists = ::stat(b.c_str(), &sb) == 0;
  if (aExists || bExists)
    return aExists && bExists && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  // Neither exists yet: one name in one folder is one file to be ("out.hex", "./out.hex").
  const auto split = [](const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return std::pair<std::string, std::string>(".", path);
    return std::pair<std::string, std::string>(slash == 0 ? "/" : path.substr(0, slash),
                                               path.substr(slash + 1));
  };
  const auto [folderA, nameA] = split(a);
  const auto [folderB, nameB] = split(b);
  if (nameA != nameB || nameA.empty()) return false;
  struct stat fa {
  }, fb{};
  return ::stat(folderA.c_str(), &fa) == 0 && ::stat(folderB.c_str(), &fb) == 0 &&
         fa.st_dev == fb.st_dev && fa.st_ino == fb.st_ino;
}

std::string readErrorReason(int error) {
  for (const auto& row : kErrorTexts)
    if (row.error == error) return std::string(text::utf8(row.text));
  return text::filled(text::Text::ReadOtherError, {std::to_string(error)});
}

std::string readReason(const ReadRefusal& refusal) {
  switch (refusal.kind) {
    case ReadRefusal::Kind::Missing:
      return std::string(text::utf8(text::Text::ReadMissing));
    case ReadRefusal::Kind::Folder:
    case ReadRefusal::Kind::NotRegular:
      return std::string(text::utf8(text::Text::ReadNotRegular));
    case ReadRefusal::Kind::Unreadable:
      break;
  }
  return readErrorReason(refusal.error);
}

bool passableName(std::string_view name) {
#ifdef __EMSCRIPTEN__
  return isUtf8(name) && name.find("\xEF\xBF\xBD") == std::string_view::npos;
#else
  (void)name;
  return true;
#endif
}

std::variant<int, ReadRefusal> openRegularFile(const std::string& name) {
  using Kind = ReadRefusal::Kind;
  if (!passableName(name)) return ReadRefusal{Kind::Unreadable, EILSEQ};
#ifdef __EMSCRIPTEN__
  // Node opens without O_NONBLOCK whatever it is asked, so a pipe is refused before it is opened.
  if (struct stat st{}; ::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return ReadRefusal{S_ISDIR(st.st_mode) ? Kind::Folder : Kind::NotRegular};
#endif
  // Without O_NONBLOCK, opening a pipe nobody writes to would wait for ever.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ReadRefusal{errno == ENOENT ? Kind::Missing : Kind::Unreadable, errno};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = errno;
    ::close(fd);
    if (S_ISDIR(st.st_mode)) return ReadRefusal{Kind::Folder};
    return st.st_mode != 0 ? ReadRefusal{Kind::NotRegular} : ReadRefusal{Kind::Unreadable, error};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::variant<std::string, int> readAndClose(int fd, std::size_t limit) {
  std::string bytes;
  struct stat st {};
  // The size is a hint only: the file may grow or shrink while it is read.
  if (::fstat(fd, &st) == 0 && st.st_size > 0)
    bytes.reserve(std::min(limit, static_cast<std::size_t>(st.st_size)));
  char buf[65536];
  while (bytes.size() < limit) {
    const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace ledcalc::io
