#include "io/file_writer.h"

#include <fcntl.h>
#ifndef __EMSCRIPTEN__
#include <linux/magic.h>
#endif
#include <signal.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <variant>

#include "elements/cp1251.h"
#include "io/native_file.h"

namespace ledcalc::io {

namespace {

// The box's sentence in Russian; in English the phrase the companion's line ends with.
struct FaultText {
  WriteFault fault;
  text::Text text;
};

constexpr FaultText kFaultTexts[] = {
    {WriteFault::NoName, text::Text::WriteNoName},
    {WriteFault::NoFolder, text::Text::WriteNoFolder},
    {WriteFault::IsFolder, text::Text::WriteIsFolder},
    {WriteFault::NotRegular, text::Text::WriteNotRegular},
    {WriteFault::OpenStream, text::Text::WriteOpenStream},
    {WriteFault::WriteProtected, text::Text::WriteWriteProtected},
    {WriteFault::FolderClosed, text::Text::WriteFolderClosed},
    {WriteFault::NameTooLong, text::Text::WriteNameTooLong},
    {WriteFault::TooManyLinks, text::Text::WriteTooManyLinks},
    {WriteFault::NoSpace, text::Text::WriteNoSpace},
    {WriteFault::SizeLimit, text::Text::WriteSizeLimit},
    {WriteFault::ReadOnlyDisk, text::Text::WriteReadOnlyDisk},
    {WriteFault::CannotCreate, text::Text::WriteCannotCreate},
    {WriteFault::WriteError, text::Text::WriteWriteError},
    {WriteFault::CannotReplace, text::Text::WriteCannotReplace},
    {WriteFault::NameNotUtf8, text::Text::WriteNameNotUtf8},
};

const FaultText& textOf(WriteFault fault) {
  for (const auto& t : kFaultTexts)
    if (t.fault == fault) return t;
  return kFaultTexts[0];
}

WriteFault faultOfErrno(int error, WriteFault otherwise) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return WriteFault::NoSpace;
    case EFBIG:
      return WriteFault::SizeLimit;
    case EROFS:
      return WriteFault::ReadOnlyDisk;
    case ENAMETOOLONG:
      return WriteFault::NameTooLong;
    case ELOOP:
      return WriteFault::TooManyLinks;
    case ENOENT:
    case ENOTDIR:
      return WriteFault::NoFolder;
    default:
      return otherwise;
  }
}

#ifndef __EMSCRIPTEN__
// A size limit otherwise ends the process in the middle of the write, before it can be reported.
class SizeLimitSignalIgnored {
 public:
  SizeLimitSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old_);
  }
  ~SizeLimitSignalIgnored() { sigaction(SIGXFSZ, &old_, nullptr); }
  SizeLimitSignalIgnored(const SizeLimitSignalIgnored&) = delete;
  SizeLimitSignalIgnored& operator=(const SizeLimitSignalIgnored&) = delete;

 private:
  struct sigaction old_ {};
};
#else
// Under node the signal is the runtime's own business: a write past the limit fails with EFBIG.
struct SizeLimitSignalIgnored {
  SizeLimitSignalIgnored() {}
};
#endif

#ifndef __EMSCRIPTEN__
// A temporary file removed when the process is ended by a signal while it is being written: it can
// hold the whole firmware and would stay beside the target for good. The handler only unlinks the
// names kept here, puts back the signal's old action and raises the signal again, so the process
// ends (or the program's own handler runs) as it would have without the write.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGPIPE};
constexpr std::size_t kSlots = 8;  // writes in flight at once, one per thread that writes

struct TemporarySlot {
  std::atomic<bool> claimed{false};  // by a write, which fills the name
  std::atomic<bool> armed{false};    // the name is complete: the handler removes it
  char name[PATH_MAX] = {};
};
TemporarySlot temporarySlots[kSlots];
struct sigaction previousActions[std::size(kEndingSignals)];

void removeTemporariesAndRaise(int signal) {
  const int saved = errno;
  for (auto& slot : temporarySlots)
    if (slot.armed.load()) ::unlink(slot.name);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
    if (kEndingSignals[i] == signal) sigaction(signal, &previousActions[i], nullptr);
  errno = saved;
  // Blocked inside this handler, so delivered once it returns, under the action put back.
  ::raise(signal);
}

std::mutex guardsMutex;
int guardsInForce = 0;

// Keeps one temporary's name for the handler while it lives; a signal the program ignores stays
// ignored.
class TemporaryGuard {
 public:
  explicit TemporaryGuard(const std::string& name) {
    if (name.size() >= PATH_MAX) return;
    for (auto& slot : temporarySlots) {
      bool expected = false;
      if (slot.claimed.compare_exchange_strong(expected, true)) {
        slot_ = &slot;
        break;
      }
    }
    if (slot_ == nullptr) return;
    std::memcpy(slot_->name, name.c_str(), name.size() + 1);
    const std::lock_guard lock(guardsMutex);
    if (guardsInForce++ == 0) {
      for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        sigaction(kEndingSignals[i], nullptr, &previousActions[i]);
        if (previousActions[i].sa_handler == SIG_IGN) continue;
        struct sigaction cleanup {};
        cleanup.sa_handler = removeTemporariesAndRaise;
        sigemptyset(&cleanup.sa_mask);
        for (const int other : kEndingSignals) sigaddset(&cleanup.sa_mask, other);
        sigaction(kEndingSignals[i], &cleanup, nullptr);
      }
    }
    slot_->armed.store(true);
  }
  ~TemporaryGuard() {
    if (slot_ == nullptr) return;
    slot_->armed.store(false);
    {
      const std::lock_guard lock(guardsMutex);
      if (--guardsInForce == 0) {
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
          if (previousActions[i].sa_handler != SIG_IGN)
            sigaction(kEndingSignals[i], &previousActions[i], nullptr);
      }
    }
    slot_->claimed.store(false);
  }
  TemporaryGuard(const TemporaryGuard&) = delete;
  TemporaryGuard& operator=(const TemporaryGuard&) = delete;

 private:
  TemporarySlot* slot_ = nullptr;
};

// Holds the ending signals back from the creation of a temporary until its guard knows the name:
// one delivered in between would end the process before the handler could remove the file.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kEndingSignals) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_{};
};
#else
// Under node a signal ends the runtime, not this code.
struct TemporaryGuard {
  explicit TemporaryGuard(const std::string&) {}
};
struct EndingSignalsHeld {};
#endif

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The file a write of path lands on, symbolic links followed; st is set when it exists.
struct Target {
  std::string path;
  std::string folder;
  std::optional<struct stat> st;
};

bool writable(const std::string& path, int* error) {
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return true;
  *error = errno;
  return false;
}

// A folder that cannot hold the target. /dev/stdout and its kind lead to a stream the program
// holds, such as a log opened for appending; replacing what it points to would lose that file's
// earlier lines.
std::optional<WriteFault> folderFault(const std::string& folder) {
#ifndef __EMSCRIPTEN__
  struct statfs fs {};
  if (::statfs(folder.c_str(), &fs) != 0) return faultOfErrno(errno, WriteFault::NoFolder);
  if (fs.f_type == PROC_SUPER_MAGIC) return WriteFault::OpenStream;
#else
  // The runtime's statfs answers for any name with made-up figures, so the folder is looked at
  // itself and the process file system known by where Linux mounts it.
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return faultOfErrno(errno, WriteFault::NoFolder);
  if (!S_ISDIR(st.st_mode)) return WriteFault::NoFolder;
  char resolved[PATH_MAX];
  if (::realpath(folder.c_str(), resolved) != nullptr &&
      (std::string_view(resolved) == "/proc" || std::string_view(resolved).starts_with("/proc/")))
    return WriteFault::OpenStream;
#endif
  return std::nullopt;
}

std::variant<Target, WriteFault> resolve(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    Target t{path, folderOf(path), std::nullopt};
    if (path.ends_with('/')) return WriteFault::IsFolder;
    if (const auto fault = folderFault(t.folder)) return *fault;
    const long nameMax = ::pathconf(t.folder.c_str(), _PC_NAME_MAX);
    const auto slash = path.rfind('/');
    const std::size_t nameLength =
        slash == std::string::npos ? path.size() : path.size() - slash - 1;
    if (path.size() >= PATH_MAX || (nameMax > 0 && nameLength > static_cast<std::size_t>(nameMax)))
      return WriteFault::NameTooLong;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno != ENOENT) return faultOfErrno(errno, WriteFault::CannotCreate);
      return t;
    }
    if (S_ISLNK(st.st_mode)) {
      std::string link(PATH_MAX, '\0');
      const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
      if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return WriteFault::CannotCreate;
      link.resize(static_cast<std::size_t>(n));
      path = link.starts_with('/') ? link : t.folder + '/' + link;
      continue;
    }
    if (S_ISDIR(st.st_mode)) return WriteFault::IsFolder;
    if (!S_ISREG(st.st_mode)) return WriteFault::NotRegular;
    t.st = st;
    return t;
  }
  return WriteFault::TooManyLinks;
}

// The checked target, or the fault; inPlace tells that the file is to be written where it is.
std::variant<Target, WriteFault> checkedTarget(const std::string& name, bool directWriteFallback,
                                               bool* inPlace) {
  if (name.empty()) return WriteFault::NoName;
  if (!passableName(name)) return WriteFault::NameNotUtf8;
  auto resolved = resolve(name);
  auto* t = std::get_if<Target>(&resolved);
  if (t == nullptr) return resolved;
  int error = 0;
  // A rename would replace a write-protected file, so its protection is honoured here.
  if (t->st && !writable(t->path, &error)) return faultOfErrno(error, WriteFault::WriteProtected);
  *inPlace = false;
  if (!writable(t->folder, &error)) {
    if (!t->st || !directWriteFallback) return faultOfErrno(error, WriteFault::FolderClosed);
    *inPlace = true;
  }
  return resolved;
}

std::optional<WriteFault> writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return faultOfErrno(n < 0 ? errno : EIO, WriteFault::WriteError);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

// fsync and close both report what the page cache held back (a full disk among others).
std::optional<WriteFault> syncAndClose(int fd) {
  const int synced = ::fsync(fd);
  const int syncError = errno;
  const int closed = ::close(fd);
  if (synced != 0) return faultOfErrno(syncError, WriteFault::WriteError);
  if (closed != 0) return faultOfErrno(errno, WriteFault::WriteError);
  return std::nullopt;
}

// The old file's owner, group and mode on the new one; the mode last, as a change of owner
// clears the set-user-ID and set-group-ID bits. An owner the process may not give is left out.
std::optional<WriteFault> carryOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0)
    (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  if (::fchmod(fd, old.st_mode & 07777) != 0) return WriteFault::CannotReplace;
  return std::nullopt;
}

// A random 32-bit number in base 36, lower case.
std::string randomTag() {
  static std::mt19937 generator{std::random_device{}()};
  std::uint32_t n = static_cast<std::uint32_t>(generator());
  std::string tag;
  do {
    tag.insert(tag.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36]);
    n /= 36;
  } while (n != 0);
  return tag;
}

std::optional<WriteFault> replaceThroughTemporary(const Target& t, std::string_view bytes) {
  std::string temporary;
  int fd = -1;
  std::optional<EndingSignalsHeld> held(std::in_place);
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    // Short and fixed in length, so a target with the longest name still has a temporary.
    temporary = t.folder + "/.ledcalc-" + randomTag() + ".tmp";
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return faultOfErrno(errno, WriteFault::CannotCreate);
  }
  if (fd < 0) return WriteFault::CannotCreate;
  const TemporaryGuard removedOnSignal(temporary);
  held.reset();  // a signal that came meanwhile is delivered now and finds the name kept
  auto fault = writeAll(fd, bytes);
  if (!fault && t.st) fault = carryOwnerAndMode(fd, *t.st);
  if (fault) {
    ::close(fd);
  } else {
    fault = syncAndClose(fd);
  }
  if (!fault && ::rename(temporary.c_str(), t.path.c_str()) != 0)
    fault = faultOfErrno(errno, WriteFault::CannotReplace);
  if (fault) {
    ::unlink(temporary.c_str());
    return fault;
  }
  // The rename itself reaches the disk with the folder.
  if (const int dir = ::open(t.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

std::optional<WriteFault> writeInPlace(const Target& t, std::string_view bytes) {
  const int fd = ::open(t.path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return faultOfErrno(errno, WriteFault::CannotCreate);
  const auto size = static_cast<off_t>(bytes.size());
  // Space reserved up front: a full disk or a size limit then fails before the old bytes go.
  if (size > t.st->st_size) {
    const int reserved = ::posix_fallocate(fd, 0, size);
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
      ::close(fd);
      return faultOfErrno(reserved, WriteFault::WriteError);
    }
  }
  auto fault = writeAll(fd, bytes);
  if (!fault && ::ftruncate(fd, size) != 0) fault = faultOfErrno(errno, WriteFault::WriteError);
  // Writing clears the set-user-ID bits; the owner may set them again.
  if (!fault) (void)::fchmod(fd, t.st->st_mode & 07777);
  if (fault) {
    ::close(fd);
    return fault;
  }
  return syncAndClose(fd);
}

WriteResult result(std::optional<WriteFault> fault) {
  if (!fault) return {};
  return {false, cp1251(reasonOf(*fault))};
}

}  // namespace

std::string_view reasonOf(WriteFault fault, text::Language language) {
  return text::utf8(textOf(fault).text, language);
}

std::string_view reasonOf(WriteFault fault) {
  return reasonOf(fault, text::language());
}

std::optional<WriteFault> targetFault(const std::string& name, bool directWriteFallback) {
  bool inPlace = false;
  const auto checked = checkedTarget(name, directWriteFallback, &inPlace);
  if (const auto* fault = std::get_if<WriteFault>(&checked)) return *fault;
  return std::nullopt;
}

std::optional<WriteFault> writeFile(const std::string& path, std::string_view bytes,
                                    bool directWriteFallback) {
  bool inPlace = false;
  const auto checked = checkedTarget(path, directWriteFallback, &inPlace);
  if (const auto* fault = std::get_if<WriteFault>(&checked)) return *fault;
  const SizeLimitSignalIgnored quiet;
  const Target& target = std::get<Target>(checked);
  return inPlace ? writeInPlace(target, bytes) : replaceThroughTemporary(target, bytes);
}

WriteResult writeFileAtomically(const std::string& path, const std::string& bytes) {
  return writeFileAtomicallyAt(utf8FromCp1251(path), bytes);
}

WriteResult writeFileAtomicallyAt(const std::string& path, const std::string& bytes,
                                  bool directWriteFallback) {
  return result(writeFile(path, bytes, directWriteFallback));
}

}  // namespace ledcalc::io
